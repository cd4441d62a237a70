#pragma once
// The data screens of a case whose contents are still being built. Each has
// its layout name, caption and buttons, and walks the case on as its own
// "Continuar" and exit buttons do, so the shell can be used end to end.

#include "app/Language.h"
#include "ui/ChildScreen.h"

class QPushButton;

namespace deprimo {

class PlaceholderScreen : public ChildScreen {
  Q_OBJECT
 protected:
  PlaceholderScreen(MainFrame& frame, const char* layoutName, TwipsSize size);
  QPushButton* addButton(const char* name, const Texts& caption);
  // The Escape key presses this button.
  void setEscapeButton(QPushButton* button);
  // Hides this screen and carries out the next main-menu command.
  void continueWith(MenuMoment moment, MenuCommand next);
};

// Form24: the uncertainty estimate; discarded when left.
class UncertaintyScreen : public PlaceholderScreen {
  Q_OBJECT
 public:
  static constexpr const char* kLayoutName = "Form24";
  explicit UncertaintyScreen(MainFrame& frame);
};

}  // namespace deprimo
