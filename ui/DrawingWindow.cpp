/*
 * Shows the element drawing of the current case in one window owned by the main frame, and prints
 * it or writes it as PDF or SVG. showElementDrawing reuses the window found by its object name, or
 * makes one, and redraws it. The case is copied and solved, and the drawing's SVG is kept as text
 * and loaded into one renderer that the on-screen view reads. Printing and PDF go through render,
 * where the renderer lays the shapes and the painter sets the texts; SVG export writes the kept
 * text unchanged.
 */
#include "ui/DrawingWindow.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <QWidget>
#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "app/Language.h"
#include "drawing/DrawingTexts.h"
#include "drawing/ElementDrawing.h"
#include "engine/Solver.h"
#include "ui/DialogService.h"
#include "ui/MainFrame.h"

namespace deprimo {
namespace {

// The length is passed, so the view needs no terminating zero.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr Texts kCloseButton{"Fechar", "Close", "Fermer", "Cerrar"};
constexpr Texts kNotWritten{"Não foi possível gravar o arquivo", "The file could not be written",
                            "Le fichier n'a pas pu être écrit", "No se pudo grabar el archivo"};

// A text of the drawing as its document places it.
struct PlacedText {
  QPointF at;  // baseline, user units
  // The font-size attribute; zero when missing or unreadable, and such texts are skipped when
  // drawn.
  double size = 0;
  // The text-anchor as written: "middle" and "end" shift the text left of its point, anything else
  // starts it there.
  QString anchor;
  // The fill attribute; invalid when missing, and black is used then.
  QColor colour;
  bool bold = false;
  QString text;
};

// Collects every text element with its attributes, in document order. When readNextStartElement
// stops at an end element it returns false, and the loop goes on until the reader is at the end,
// so elements at every depth are visited. readElementText takes the content and moves past the end
// tag. Attributes given by other means, such as a style attribute, are not read.
std::vector<PlacedText> textsOf(const QByteArray& svg) {
  std::vector<PlacedText> out;
  QXmlStreamReader xml(svg);
  while (xml.readNextStartElement() || !xml.atEnd()) {
    if (!xml.isStartElement() || xml.name() != QLatin1String("text")) continue;
    const QXmlStreamAttributes a = xml.attributes();
    PlacedText t;
    t.at = QPointF(a.value("x").toDouble(), a.value("y").toDouble());
    t.size = a.value("font-size").toDouble();
    t.anchor = a.value("text-anchor").toString();
    t.colour = QColor(a.value("fill").toString());
    t.bold = a.value("font-weight") == QLatin1String("bold");
    t.text = xml.readElementText();
    out.push_back(t);
  }
  return out;
}

// Qt's SVG renderer turns texts into outlines on a PDF page; there the
// shapes come from it and the texts are set by the painter, so a PDF keeps
// them as text that can be searched and copied.
void renderWithTexts(const QByteArray& svg, QPainter& p, const QRectF& target) {
  // Only lines beginning with "<text" are dropped, so each text element must start a line and end
  // on it to be left out of the shapes.
  QByteArray shapes;
  for (const QByteArray& line : svg.split('\n'))
    if (!line.startsWith("<text")) shapes += line + '\n';
  QSvgRenderer renderer(shapes);
  renderer.render(&p, target);
  // An empty view box gives no scale for the texts, so then only the shapes are drawn.
  const QRectF box = renderer.viewBoxF();
  if (box.isEmpty()) return;
  p.save();
  // Maps user units onto the target the way the renderer stretches its view box: a 1000×500 box in
  // a 2000×1000 target scales by 2 on each axis.
  p.translate(target.topLeft());
  p.scale(target.width() / box.width(), target.height() / box.height());
  for (const PlacedText& t : textsOf(svg)) {
    if (t.size <= 0) continue;
    // Set at 100 px and scaled down: font sizes are whole pixels.
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(100);
    font.setBold(t.bold);
    p.save();
    p.translate(t.at);
    // A size of 12 gives a factor of 0.12, so the 100 px font appears 12 user units high.
    p.scale(t.size / 100, t.size / 100);
    p.setFont(font);
    p.setPen(t.colour.isValid() ? t.colour : QColor(Qt::black));
    // Measured in the 100 px font inside the same scaled coordinates as the text, so the shift
    // needs no further scaling: a text 300 wide anchored "middle" starts at −150.
    const double w = p.fontMetrics().horizontalAdvance(t.text);
    const double dx = t.anchor == QLatin1String("middle") ? -w / 2 : t.anchor == QLatin1String("end") ? -w : 0;
    p.drawText(QPointF(dx, 0), t.text);
    p.restore();
  }
  p.restore();
}

// The drawing scaled to fit, keeping its proportions, on white.
class DrawingView : public QWidget {
 public:
  // picDesenho is the name redraw looks up to repaint the view.
  DrawingView(QSvgRenderer& renderer, QWidget* parent) : QWidget(parent), renderer_(renderer) {
    setObjectName("picDesenho");
    setMinimumSize(400, 260);
  }

  // The largest rectangle of the drawing's proportions inside the area, centred in it; with either
  // size empty the whole area is returned. A 200×100 drawing in a 300×300 area gives k = min(1.5,
  // 3) = 1.5, so 300×150 with 75 free above and below.
  static QRectF fitted(const QSizeF& drawing, const QRectF& area) {
    if (drawing.isEmpty() || area.isEmpty()) return area;
    const double k = std::min(area.width() / drawing.width(), area.height() / drawing.height());
    QRectF r(0, 0, drawing.width() * k, drawing.height() * k);
    r.moveCenter(area.center());
    return r;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // White under the whole widget; the drawing is fitted 6 px inside each edge.
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    renderer_.render(&p, fitted(renderer_.viewBoxF().size(), QRectF(rect()).adjusted(6, 6, -6, -6)));
  }

 private:
  QSvgRenderer& renderer_;
};

class DrawingWindow : public QWidget {
 public:
  // A separate window parented to the frame, which is how showElementDrawing finds it; it is
  // deleted when closed, so the next call makes a new one.
  explicit DrawingWindow(MainFrame& frame) : QWidget(&frame, Qt::Window), frame_(frame) {
    setObjectName("frmDesenho");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* view = new DrawingView(renderer_, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The buttons get their texts in redraw, which runs before every show.
    for (const char* name : {"cmdImprimir", "cmdPDF", "cmdSVG", "cmdFechar"}) {
      auto* b = new QPushButton(this);
      b->setObjectName(name);
      buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view, 1);
    layout->addLayout(buttons);
    // button finds each by the object name set above, so the names must match.
    connect(button("cmdImprimir"), &QPushButton::clicked, this, [this] { print(); });
    connect(button("cmdPDF"), &QPushButton::clicked, this, [this] { exportPdf(); });
    connect(button("cmdSVG"), &QPushButton::clicked, this, [this] { exportSvg(); });
    connect(button("cmdFechar"), &QPushButton::clicked, this, &QWidget::close);
    resize(960, 700);
  }

  // Draws the current case afresh, solved on a copy as the results screen solves it.
  void redraw() {
    CalcCase c = frame_.calc();
    // The drawing is made whatever the solution's status.
    const Solution s = solve(c);
    svg_ = drawing::elementDrawingSvg(c, s, frame_.shell().separator());
    // svg_ keeps the text for page output and SVG export; the renderer gets the same bytes for the
    // view.
    renderer_.load(QByteArray::fromStdString(svg_));
    const int lang = frame_.calc().language;
    const QString tag = qs(frame_.calc().tagText).trimmed();
    setWindowTitle(qs(drawing::texts::title.screen(lang)) + (tag.isEmpty() ? QString() : " - " + tag));
    button("cmdImprimir")->setText(qs(words::printButton.screen(lang)));
    button("cmdPDF")->setText(QString::fromUtf8("PDF\u2026"));
    button("cmdSVG")->setText(QString::fromUtf8("SVG\u2026"));
    button("cmdFechar")->setText(qs(kCloseButton.screen(lang)));
    update();
    if (QWidget* v = findChild<QWidget*>("picDesenho")) v->update();
  }

 private:
  QPushButton* button(const char* name) const { return findChild<QPushButton*>(name); }
  int language() const { return frame_.calc().language; }
  DialogService& dialogs() const { return frame_.dialogs(); }

  // A name for a file of the case in the data folder's cases folder, made
  // when missing so the dialog opens there.
  QString suggestedFile(const QString& extension) const {
    const QString folder = QString::fromStdString((frame_.shell().dataFolder / "cases").string());
    QDir().mkpath(folder);
    QString base = qs(frame_.calc().tagText).trimmed();
    // A TAG may hold characters no file name can.
    for (QChar& ch : base)
      if (!ch.isLetterOrNumber() && ch != '-' && ch != '_' && ch != '.') ch = '_';
    // An empty or all-blank TAG gives "Desenho.<extension>"; the TAG "FT 101/A" gives "FT_101_A".
    if (base.isEmpty()) base = "Desenho";
    return QDir(folder).filePath(base + "." + extension);
  }

  QString askFile(const QString& title, const QString& extension, const QString& filter) {
    // Empty when the dialog is cancelled; every caller stops then.
    return dialogs().saveFileName(FileRequest{title, suggestedFile(extension), filter});
  }

  // An error box in the case's language, with the file name on a second line.
  void notWritten(const QString& file) {
    dialogs().ask(DialogIcon::Critical, DialogButtons::OK, qs(words::errorTitle.screen(language())),
                  qs(kNotWritten.screen(language())) + "\n" + file);
  }

  // The drawing on a page, as vectors.
  bool render(QPrinter& printer) {
    // The window title becomes the printed document's name.
    printer.setDocName(windowTitle());
    QPainter painter;
    // begin fails when the printer or output file cannot be opened; the caller then reports the
    // file.
    if (!painter.begin(&printer)) return false;
    // The printable area in device pixels at the printer's resolution; the drawing is fitted to
    // its size from its own origin.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    renderWithTexts(QByteArray::fromStdString(svg_), painter,
                    DrawingView::fitted(renderer_.viewBoxF().size(), QRectF(QPointF(0, 0), page.size())));
    // end tells whether the page was finished.
    return painter.end();
  }

  static void setUpPage(QPrinter& printer) {
    // Landscape A4 with 10 mm margins, for printing and PDF alike.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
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
    // outputFileName is the chosen PDF, or whatever the print dialog set.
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

  void exportSvg() {
    const QString file = askFile("SVG", "svg", "SVG (*.svg)");
    if (file.isEmpty()) return;
    QFile out(file);
    const QByteArray bytes = QByteArray::fromStdString(svg_);
    // Truncate replaces any content of an existing file; failing to open or writing fewer bytes
    // than the text holds are both reported.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) notWritten(file);
  }

  MainFrame& frame_;
  QSvgRenderer renderer_;
  std::string svg_;
};

}  // namespace

// Only a direct child named frmDesenho counts; the cast gives null for any other widget of that
// name, and a new window is made then. raise and activateWindow bring an open window to the front.
void showElementDrawing(MainFrame& frame) {
  auto* window = dynamic_cast<DrawingWindow*>(frame.findChild<QWidget*>("frmDesenho", Qt::FindDirectChildrenOnly));
  if (!window) window = new DrawingWindow(frame);
  window->redraw();
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace deprimo
