/*
 * Child screens sit hidden at the top left of the frame's client area, at a fixed size converted
 * from twips at the widget's horizontal logical DPI; the case, shell state, dialogs and language
 * all come through the frame.
 */
#include "ui/ChildScreen.h"

#include "ui/MainFrame.h"

namespace deprimo {

ChildScreen::ChildScreen(MainFrame& frame, const char* layoutName, TwipsSize size)
    : QWidget(frame.clientArea()), frame_(frame), size_(size) {
  setObjectName(layoutName);
  setFixedSize(px(size.width), px(size.height));
  move(0, 0);
  hide();
}

void ChildScreen::activate() { frame_.activateScreen(*this); }

int ChildScreen::px(double twips) const { return twipsToPixels(twips, logicalDpiX()); }

CalcCase& ChildScreen::calc() const { return frame_.calc(); }
ShellState& ChildScreen::shell() const { return frame_.shell(); }
DialogService& ChildScreen::dialogs() const { return frame_.dialogs(); }
int ChildScreen::language() const { return frame_.calc().language; }

// Fills the ground with light grey and makes the font bold; child widgets inherit both unless they
// set their own.
void applyScreenLook(QWidget& w) {
  w.setAutoFillBackground(true);
  QPalette pal = w.palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  w.setPalette(pal);
  QFont f = w.font();
  f.setBold(true);
  w.setFont(f);
}

}  // namespace deprimo
