/*
 * Placeholder screens show their caption as a large heading, a note that the screen is being
 * prepared, and a row of buttons along the bottom. Subclasses add buttons through addButton, which
 * finds the row by its object name, and may bind Escape to one of them. continueWith returns
 * control to the main screen, sets its menus, hides this screen and only then runs the next
 * command.
 */
#include "ui/PlaceholderScreens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/ShellTexts.h"
#include "ui/MainFrame.h"

namespace deprimo {
namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

PlaceholderScreen::PlaceholderScreen(MainFrame& frame, const char* layoutName, TwipsSize size)
    : ChildScreen(frame, layoutName, size) {
  applyScreenLook(*this);
  // The caption comes from the layout name in the case's language; the heading repeats it.
  setWindowTitle(qs(screenCaption(layoutName, language())));
  auto* heading = new QLabel(windowTitle(), this);
  heading->setObjectName("lblCaption");
  heading->setAlignment(Qt::AlignCenter);
  QFont f = heading->font();
  f.setPointSizeF(f.pointSizeF() * 1.4);
  heading->setFont(f);
  auto* note = new QLabel(qs(kScreenInPreparation.screen(language())), this);
  note->setObjectName("lblNote");
  note->setAlignment(Qt::AlignCenter);

  auto* layout = new QVBoxLayout(this);
  // 240 twips, a sixth of an inch, on each side.
  layout->setContentsMargins(px(240), px(240), px(240), px(240));
  // Stretches of 1 above and 2 below put the heading and note a third of the free height from the
  // top.
  layout->addStretch(1);
  layout->addWidget(heading);
  layout->addWidget(note);
  layout->addStretch(2);
  auto* buttons = new QHBoxLayout;
  buttons->setObjectName("buttons");
  // The leading stretch pushes the buttons to the right end.
  buttons->addStretch(1);
  layout->addLayout(buttons);
}

QPushButton* PlaceholderScreen::addButton(const char* name, const Texts& caption) {
  auto* b = new QPushButton(qs(caption.screen(language())), this);
  b->setObjectName(name);
  // At least 1400 twips wide, just under an inch.
  b->setMinimumWidth(px(1400));
  findChild<QHBoxLayout*>("buttons")->addWidget(b);
  return b;
}

void PlaceholderScreen::setEscapeButton(QPushButton* button) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Escape acts while the focus is anywhere within this screen.
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, button, &QPushButton::click);
}

void PlaceholderScreen::continueWith(MenuMoment moment, MenuCommand next) {
  frame().showMainScreen();
  frame().applyMenuMoment(moment);
  hide();
  frame().performMenuCommand(next);
}

UncertaintyScreen::UncertaintyScreen(MainFrame& frame) : PlaceholderScreen(frame, kLayoutName, {10200, 7350}) {
  QPushButton* exit = addButton("Command2", words::exitButton);
  // this-> reaches the member function, since inside the constructor the name frame is the
  // parameter.
  connect(exit, &QPushButton::clicked, this, [this] {
    this->frame().discardScreen(kLayoutName);
    this->frame().showMainScreen();
  });
}

}  // namespace deprimo
