#pragma once
// The main screen Form12: a picture, the version label and the main menu.

#include <QList>
#include <QString>

#include "ui/ChildScreen.h"

class QAction;
class QLabel;
class QMenu;

namespace deprimo {

class MainScreen : public ChildScreen {
  Q_OBJECT
 public:
  static constexpr const char* kLayoutName = "Form12";
  explicit MainScreen(MainFrame& frame);

  void activate() override;
  QList<QMenu*> menus() const override { return menus_; }

  // A menu or item by layout name; nullptr when there is none.
  QAction* item(const QString& name) const;
  QMenu* menu(const QString& name) const;
  void setItemEnabled(const QString& name, bool enabled);
  // The enabled state an item keeps, hidden items included (Qt reports a
  // hidden action as disabled).
  bool isItemEnabled(const QString& name) const;
  void applyMenuMoment(MenuMoment moment);

 private:
  void buildMenus();
  void applyLanguage();

  QList<QMenu*> menus_;
  QLabel* Label7 = nullptr;
};

}  // namespace deprimo
