/*
 * Shows the report of the current case as rich text in one window owned by the main frame, and
 * prints it, writes it as PDF or saves its HTML. refresh copies and solves the case, sweeps the
 * frame's uncertainty input, stamps the date and builds the report HTML. The element drawing,
 * which Qt's rich text cannot show, goes in as a text object drawn by an SVG renderer. The same
 * HTML and drawing object serve the screen view and each printer document laid out afresh, while
 * the HTML export asks for the report without the image the object replaces.
 */
#include "ui/ReportWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Language.h"
#include "casefile/AtomicFile.h"
#include "drawing/ElementDrawing.h"
#include "engine/Solver.h"
#include "installation/Uncertainty.h"
#include "report/Report.h"
#include "report/ReportTexts.h"
#include "ui/DialogService.h"
#include "ui/MainFrame.h"

namespace deprimo {
namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr Texts kCloseButton{"Fechar", "Close", "Fermer", "Cerrar"};
constexpr Texts kNotWritten{"Não foi possível gravar o arquivo", "The file could not be written",
                            "Le fichier n'a pas pu être écrit", "No se pudo grabar el archivo"};

// Qt's rich text shows no inline SVG: the report leaves an image of this name
// where the drawing goes, and the document gets a text object in its place
// that renders the SVG itself, so a PDF keeps it as vectors.
constexpr char kDrawingSource[] = "deprimo-drawing";
// The object type the document layout hands to SvgObject; values from UserObject up are free for
// the application's own objects.
constexpr int kSvgObjectType = QTextFormat::UserObject + 1;
// As wide as the report's own page style makes it.
constexpr double kDrawingWidthMm = 118;

// One object per window draws the loaded SVG wherever kSvgObjectType appears; it is registered as
// handler in the view's document and in each printer document.
class SvgObject : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
 public:
  explicit SvgObject(QObject* parent) : QObject(parent) {}
  void load(const std::string& svg) { renderer_.load(QByteArray::fromStdString(svg)); }

  // The width is fixed at 118 mm at the layout device's horizontal logical DPI, the height follows
  // the view box. At 96 dpi that is 118/25.4×96 ≈ 446 px, and a 400×200 box gives ≈ 223 px of
  // height; without a view box the object is one pixel high, and without a paint device 96 dpi is
  // assumed.
  QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat&) override {
    const QPaintDevice* device = doc->documentLayout()->paintDevice();
    const double dpi = device ? device->logicalDpiX() : 96.0;
    const QSizeF box = renderer_.viewBoxF().size();
    const double width = kDrawingWidthMm / 25.4 * dpi;
    return box.isEmpty() ? QSizeF(width, 1) : QSizeF(width, width * box.height() / box.width());
  }

  // Stretches the view box over the rect the layout made from intrinsicSize.
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat&) override {
    renderer_.render(painter, rect);
  }

 private:
  QSvgRenderer renderer_;
};

// Puts the drawing object where the report left its image.
void placeDrawing(QTextDocument& doc, SvgObject& svg) {
  // The handler belongs to this document's layout, so each document that shows the drawing needs
  // it.
  doc.documentLayout()->registerHandler(kSvgObjectType, &svg);
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QTextCharFormat format = f.charFormat();
      // Only the image named kDrawingSource is replaced; any other image stays.
      if (!format.isImageFormat() || format.toImageFormat().name() != kDrawingSource) continue;
      // The image fragment is selected and typed over with one object replacement character
      // carrying the object format, so the drawing takes the image's place.
      QTextCursor cursor(&doc);
      cursor.setPosition(f.position());
      cursor.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
      QTextCharFormat object;
      object.setObjectType(kSvgObjectType);
      cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
      // Only the first such image is replaced.
      return;
    }
  }
}

class ReportWindow : public QWidget {
 public:
  // svg_ is a child of the window, so it lives as long as the view and every printer document made
  // here.
  explicit ReportWindow(MainFrame& frame) : QWidget(&frame, Qt::Window), frame_(frame), svg_(new SvgObject(this)) {
    setObjectName("frmRelatorio");
    setAttribute(Qt::WA_DeleteOnClose);
    view_ = new QTextBrowser(this);
    view_->setObjectName("txtRelatorio");
    // Links are not followed, so clicking one leaves the report in place.
    view_->setOpenLinks(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char* name : {"cmdImprimir", "cmdPDF", "cmdHTML", "cmdFechar"}) {
      auto* b = new QPushButton(this);
      b->setObjectName(name);
      buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    connect(button("cmdImprimir"), &QPushButton::clicked, this, [this] { print(); });
    connect(button("cmdPDF"), &QPushButton::clicked, this, [this] { exportPdf(); });
    connect(button("cmdHTML"), &QPushButton::clicked, this, [this] { exportHtml(); });
    connect(button("cmdFechar"), &QPushButton::clicked, this, &QWidget::close);
    resize(880, 940);
  }

  // The report of the case as it is now: solved on a copy as the results
  // screen solves it, with the last uncertainty sweep.
  void refresh() {
    const CalcCase& current = frame_.calc();
    // calc_ keeps the solved copy when the run ends Ok; otherwise it is reset to the frame's case
    // and the report is made without a solution.
    calc_ = current;
    solution_ = solve(calc_);
    solved_ = solution_.status == SolveStatus::Ok;
    if (!solved_) calc_ = current;  // a run that does not finish leaves the case as it was
    sweep_.clear();
    // Without an input or a solution the sweep stays empty.
    uncertaintyInput_ = frame_.uncertaintyInput();
    if (solved_ && uncertaintyInput_) {
      try {
        sweep_ = uncertainty::sweep(calc_, *uncertaintyInput_);
      } catch (const std::invalid_argument&) {
        sweep_.clear();
      }
    }
    // Local time to the minute, taken at each refresh and reused by print and export, so all of
    // them show the same date.
    date_ = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm").toStdString();
    // The drawing is rebuilt only for a solved case.
    if (solved_) svg_->load(drawing::elementDrawingSvg(calc_, solution_, separator()));

    view_->document()->setDocumentMargin(12);
    view_->setHtml(qs(html(true)));
    // setHtml rebuilds the document, so the drawing object is placed again on every refresh.
    placeDrawing(*view_->document(), *svg_);

    const int lang = language();
    const QString tag = qs(calc_.tagText).trimmed();
    setWindowTitle(qs(report::texts::title.screen(lang)) + (tag.isEmpty() ? QString() : " - " + tag));
    button("cmdImprimir")->setText(qs(words::printButton.screen(lang)));
    button("cmdPDF")->setText(QString::fromUtf8("PDF\u2026"));
    button("cmdHTML")->setText(QString::fromUtf8("HTML\u2026"));
    button("cmdFechar")->setText(qs(kCloseButton.screen(lang)));
  }

 private:
  QPushButton* button(const char* name) const { return findChild<QPushButton*>(name); }
  // The language of the copy taken by refresh.
  int language() const { return calc_.language; }
  char separator() const { return frame_.shell().separator(); }
  DialogService& dialogs() const { return frame_.dialogs(); }

  // For a Qt document the drawing is left to the text object.
  std::string html(bool forQt) const {
    report::ReportInput in;
    in.calc = &calc_;
    // Without an Ok status the report gets no solution.
    in.solution = solved_ ? &solution_ : nullptr;
    in.separator = separator();
    in.date = date_;
    in.version = DEPRIMO_VERSION;
    in.uncertaintyInput = uncertaintyInput_;
    in.sweep = sweep_;
    // Only Qt documents get the image name that placeDrawing replaces.
    if (forQt) in.drawingImage = kDrawingSource;
    return report::reportHtml(in);
  }

  // A file of the case in the data folder's cases folder, made when missing
  // so the dialog opens there.
  QString askFile(const QString& title, const QString& extension, const QString& filter) {
    const QString folder = QString::fromStdString((frame_.shell().dataFolder / "cases").string());
    QDir().mkpath(folder);
    QString base = qs(calc_.tagText).trimmed();
    // A TAG may hold characters no file name can.
    for (QChar& ch : base)
      if (!ch.isLetterOrNumber() && ch != '-' && ch != '_' && ch != '.') ch = '_';
    // An empty TAG gives "Relatorio.<extension>"; the TAG "FT 101/A" gives "FT_101_A". Cancelling
    // the dialog gives an empty name.
    if (base.isEmpty()) base = "Relatorio";
    return dialogs().saveFileName(FileRequest{title, QDir(folder).filePath(base + "." + extension), filter});
  }

  void notWritten(const QString& file) {
    dialogs().ask(DialogIcon::Critical, DialogButtons::OK, qs(words::errorTitle.screen(language())),
                  qs(kNotWritten.screen(language())) + "\n" + file);
  }

  static void setUpPage(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Portrait A4 with 12 mm margins.
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
  }

  // The report laid out on the printer's page, text as text and the drawing
  // as vectors; a report longer than the page is shrunk onto it.
  bool render(QPrinter& printer) {
    printer.setDocName(windowTitle());
    QTextDocument doc;
    // The layout measures on the printer, so fonts and the drawing's 118 mm come out in printer
    // pixels.
    doc.documentLayout()->setPaintDevice(&printer);
    // No margin of its own: the printer's margins already frame the page.
    doc.setDocumentMargin(0);
    doc.setHtml(qs(html(true)));
    placeDrawing(doc, *svg_);
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    double scale = 1;
    // Each round enlarges the layout page by 1/0.94, shrinking the content about 6 %, until the
    // report fits one page, for at most twelve rounds. A report 1.1 pages tall that does not
    // reflow fits after two rounds, at 0.94² ≈ 0.88.
    for (int step = 0; step < 12; ++step) {
      doc.setPageSize(page / scale);
      if (doc.pageCount() <= 1) break;
      scale *= 0.94;
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter scales the enlarged page back onto the real one, and only the first page's area
    // is drawn.
    painter.scale(scale, scale);
    doc.drawContents(&painter, QRectF(QPointF(0, 0), page / scale));
    return painter.end();
  }

  // With a printer the print dialog, run through the dialog service, decides where the page goes;
  // cancelling either dialog stops without output.
  void print() {
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer);
    if (dialogs().printerAvailable()) {
      QPrintDialog dialog(&printer, this);
      dialog.setObjectName("dlgPrint");
      if (dialogs().runModal(dialog) != QDialog::Accepted) return;
    } else {
      // No printer: the page goes to a PDF file.
      const QString file = askFile(qs(words::printButton.screen(language())), "pdf", "PDF (*.pdf)");
      if (file.isEmpty()) return;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(file);
    }
    if (!render(printer)) notWritten(printer.outputFileName());
  }

  void exportPdf() {
    const QString file = askFile("PDF", "pdf", "PDF (*.pdf)");
    if (file.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    if (!render(printer)) notWritten(file);
  }

  void exportHtml() {
    const QString file = askFile("HTML", "html", "HTML (*.html *.htm)");
    if (file.isEmpty()) return;
    // A non-empty result from writeFileAtomically counts as a failure.
    if (!casefile::writeFileAtomically(file.toStdString(), html(false)).empty()) notWritten(file);
  }

  MainFrame& frame_;
  SvgObject* svg_;
  QTextBrowser* view_ = nullptr;
  // The case as last refreshed; print and export use it, not the frame's case, so they match what
  // the window shows.
  CalcCase calc_;
  Solution solution_;
  bool solved_ = false;
  std::optional<uncertainty::Input> uncertaintyInput_;
  // Empty when there is no input, no solution, or the sweep threw.
  std::vector<uncertainty::Point> sweep_;
  std::string date_;
};

}  // namespace

// Only a direct child named frmRelatorio counts; the cast gives null for any other widget of that
// name, and a new window is made then.
void showReport(MainFrame& frame) {
  auto* window = dynamic_cast<ReportWindow*>(frame.findChild<QWidget*>("frmRelatorio", Qt::FindDirectChildrenOnly));
  if (!window) window = new ReportWindow(frame);
  window->refresh();
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace deprimo

#include "ReportWindow.moc"
