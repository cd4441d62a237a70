#pragma once
// Cases walked through the screens as a user does it, shared by the tests
// that take a case at the results screen.

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <string>
#include <vector>

#include "tests/ui/ShellFixture.h"

namespace deprimo::testing {

// One step as a scenario file says it: click, focus, keys, menu, select
// (the item index in `arg2`), answer.
struct Step {
  const char* action;
  const char* arg;
  int index = -1;
};

struct WalkedCase {
  const char* name;
  int language;
  int unitSystem;
  const char* locale;
  std::vector<Step> steps;
};

inline void PrintTo(const WalkedCase& w, std::ostream* os) { *os << w.name; }

class WalkingFixture : public ShellFixture {
 protected:
  void walk(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(s.action) + " " + s.arg);
      run(s);
      flushDeletes();
      QCoreApplication::processEvents();
      if (::testing::Test::HasFailure()) return;
    }
  }

  void run(const Step& s) {
    const QString arg = s.arg;
    const std::string action = s.action;
    if (action == "click") {
      click(arg);
    } else if (action == "focus") {
      QWidget* w = find(arg);
      ASSERT_NE(w, nullptr) << s.arg;
      w->window()->activateWindow();
      w->setFocus(Qt::OtherFocusReason);
    } else if (action == "keys") {
      type(arg);
    } else if (action == "menu") {
      pick(arg);
    } else if (action == "select") {
      auto* box = find<QComboBox>(arg);
      ASSERT_NE(box, nullptr) << s.arg;
      box->setCurrentIndex(s.index);
      emit box->activated(s.index);
    } else if (action == "answer") {
      dialogs.queueAnswer(arg == "Yes" ? DialogAnswer::Yes : DialogAnswer::OK);
    } else {
      FAIL() << "unknown step " << action;
    }
  }

  // Keys to the open pop-up or the focused control; {Enter}, {Backspace}, {Space}.
  void type(const QString& keys) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
      Qt::Key key = Qt::Key_unknown;
      QString text = keys.mid(i, 1);
      if (keys[i] == '{') {
        const qsizetype close = keys.indexOf('}', i);
        const QString name = keys.mid(i + 1, close - i - 1);
        i = close;
        if (name == "Enter") key = Qt::Key_Return, text = "\r";
        else if (name == "Backspace") key = Qt::Key_Backspace, text = "\b";
        else if (name == "Space") key = Qt::Key_Space, text = " ";
        else FAIL() << "unknown key " << name.toStdString();
      } else {
        key = static_cast<Qt::Key>(QKeySequence(text)[0].key());
      }
      QWidget* target = QApplication::activePopupWidget();
      if (!target) target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr);
      QTest::sendKeyEvent(QTest::Click, target, key, text, Qt::NoModifier);
      flushDeletes();
      QCoreApplication::processEvents();
    }
  }

  static QAction* actionIn(const QList<QAction*>& actions, const QString& name) {
    for (QAction* a : actions) {
      if (a->objectName() == name && !a->menu()) return a;
      if (a->menu())
        if (QAction* found = actionIn(a->menu()->actions(), name)) return found;
    }
    return nullptr;
  }

  // An item of the open pop-up or of the front screen's menus.
  void pick(const QString& name) {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* item = popup ? actionIn(popup->actions(), name) : nullptr;
    if (!item) {
      popup = nullptr;
      auto* screen = find<ChildScreen>(front());
      ASSERT_NE(screen, nullptr);
      QList<QAction*> bar;
      for (QMenu* m : screen->menus()) bar << m->menuAction();
      item = actionIn(bar, name);
    }
    ASSERT_NE(item, nullptr) << name.toStdString();
    ASSERT_TRUE(item->isVisible() && item->isEnabled()) << name.toStdString();
    if (popup) popup->close();
    item->trigger();
  }

  void closePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }

  void startWith(const WalkedCase& w) {
    DefaultsRecord r;
    r.language = static_cast<std::int16_t>(w.language);
    r.unitSystem = static_cast<std::int16_t>(w.unitSystem);
    // Metric cases in kPa, and Pa (mbar in French); US cases on the built-in units.
    if (w.unitSystem == 1) {
      r.pressureUnitIndex = 1;
      r.dpUnitIndex = w.language == 3 ? 2 : 1;
    }
    writeDefaultsBytes(encodeDefaultsRecord(r));
    if (*w.locale) QLocale::setDefault(QLocale(w.locale));
    start();
  }

  // Starts the case's session and walks it to its results screen; callers
  // wrap it in ASSERT_NO_FATAL_FAILURE.
  void walkToResults(const WalkedCase& w) {
    startWith(w);
    walk(w.steps);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(front(), "Form9");
  }

};

// The fluid data of each case, typed as the user types them.
inline const std::vector<Step> kLiquidBore{
    {"click", "CmdCont"}, {"menu", "mnuNovo"},     {"click", "btnSend"},  {"focus", "txtRTag"},
    {"keys", "FT-7{Enter}"}, {"click", "cmdCont"},  {"select", "cboMaTu", 3}, {"select", "cboMaEP", 2},
    {"focus", "txtAlt"},  {"keys", "800{Enter}"}, {"click", "cmdCont"},  {"focus", "cboDiam"},
    {"menu", "mnuLiq"},   {"select", "cboDiam", 72}, {"focus", "txtVaMi"}, {"keys", "5"},
    {"focus", "txtVaNo"}, {"keys", "10"},         {"focus", "txtVaMa"},  {"keys", "12"},
    {"focus", "txtVaFE"}, {"keys", "15"},         {"focus", "txtPresDifFE"}, {"keys", "{Backspace}2500"},
    {"focus", "txtTemFlx"}, {"keys", "20"},       {"focus", "txtDenRef"}, {"keys", "0.8"},
    {"focus", "txtDenFlx"}, {"keys", "0.8"},      {"focus", "txtViscFlx"}, {"keys", "1"},
    {"click", "cmdCont"}, {"menu", "mnuFTI98"},   {"keys", "{Enter}"},   {"menu", "mnuSem"},
    {"click", "cmdCont"}};

inline const std::vector<Step> kNaturalGasDrain{
    {"click", "CmdCont"}, {"menu", "mnuNovo"},   {"click", "btnSend"},   {"focus", "txtRTag"},
    {"keys", "FE-101{Enter}"}, {"click", "cmdCont"}, {"click", "cmdCont"}, {"focus", "cboDiam"},
    {"menu", "mnugas"},   {"select", "cboDiam", 23}, {"focus", "txtVaMi"}, {"keys", "5000"},
    {"focus", "txtVaNo"}, {"keys", "20000"},     {"focus", "txtVaMa"},   {"keys", "23000"},
    {"focus", "txtVaFE"}, {"keys", "25000"},     {"focus", "txtPresDifFE"}, {"keys", "{Backspace}25000"},
    {"focus", "txtTemFlx"}, {"keys", "15"},      {"focus", "txtPresFlx"}, {"keys", "4000"},
    {"focus", "picDen"},  {"keys", "{Space}"},   {"menu", "mnuAGA8"},
    {"keys", "2{Enter}1{Enter}{Enter}{Enter}{Enter}90{Enter}5{Enter}2{Enter}"},
    {"click", "cmdCont"}, {"focus", "txtCoefk"}, {"keys", "{Backspace}1.3"}, {"focus", "txtViscFlx"},
    {"keys", "{Backspace}0.0108"}, {"click", "cmdCont"}, {"menu", "mnuFTI98"}, {"keys", "{Enter}"},
    {"menu", "mnuDreCal"}, {"click", "cmdCont"}};

inline const std::vector<Step> kIndustrialGas{
    {"click", "CmdCont"}, {"menu", "mnuNovo"},   {"click", "btnSend"},   {"click", "cmdCont"},
    {"click", "cmdCont"}, {"focus", "cboDiam"},  {"menu", "mnugas"},     {"select", "cboDiam", 23},
    {"focus", "txtVaMi"}, {"keys", "5000"},      {"focus", "txtVaNo"},   {"keys", "20000"},
    {"focus", "txtVaMa"}, {"keys", "23000"},     {"focus", "txtVaFE"},   {"keys", "25000"},
    {"focus", "txtPresDifFE"}, {"keys", "{Backspace}25000"}, {"focus", "txtTemFlx"}, {"keys", "30"},
    {"focus", "txtPresFlx"}, {"keys", "4000"},   {"focus", "picDen"},    {"keys", "{Space}"},
    {"menu", "mnuGasComp"},
    {"keys", "{Enter}{Enter}80{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
             "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}20{Enter}"},
    {"keys", "{Enter}"},  {"click", "cmdCont"},  {"menu", "mnuFTI98"},   {"keys", "{Enter}"},
    {"menu", "mnuDreCal"}, {"click", "cmdCont"}};

inline const std::vector<Step> kGasFlowUS{
    {"click", "CmdCont"}, {"menu", "mnuNovo"},   {"click", "btnSenQ"},   {"click", "cmdCont"},
    {"click", "cmdCont"}, {"focus", "cboDiam"},  {"menu", "mnugas"},     {"select", "cboDiam", 13},
    {"focus", "txtPresDifNo"}, {"keys", "50"},   {"focus", "txtPresDifFE"}, {"keys", "{Backspace}100"},
    {"focus", "txtDor20"}, {"keys", "2"},        {"focus", "txtTemFlx"}, {"keys", "68"},
    {"focus", "txtPresFlx"}, {"keys", "100"},    {"focus", "txtDenRef"}, {"keys", "0.6"},
    {"focus", "txtZFlx"}, {"keys", "{Backspace}0.99"}, {"focus", "txtCoefk"}, {"keys", "{Backspace}1.3"},
    {"focus", "txtViscFlx"}, {"keys", "{Backspace}0.011"}, {"click", "cmdCont"}, {"menu", "mnuFTI98"},
    {"keys", "{Enter}"},  {"menu", "mnuSem"},    {"click", "cmdCont"}};

inline const std::vector<Step> kSteamDp{
    {"click", "CmdCont"}, {"menu", "mnuNovo"},   {"click", "btnSenh"},   {"click", "cmdCont"},
    {"click", "cmdCont"}, {"focus", "cboDiam"},  {"menu", "mnuVapor"},   {"select", "cboDiam", 72},
    {"focus", "txtVaNo"}, {"keys", "5000"},      {"focus", "txtVaFE"},   {"keys", "6000"},
    {"focus", "txtDor20"}, {"keys", "60"},       {"focus", "txtTemFlx"}, {"keys", "200"},
    {"focus", "txtPresFlx"}, {"keys", "1000"},   {"focus", "picDen"},    {"keys", "{Space}"},
    {"menu", "mnuVapSup"}, {"click", "cmdCont"}, {"menu", "mnuFTI98"},   {"keys", "{Enter}"},
    {"menu", "mnuSem"},   {"click", "cmdCont"}};

// Saturated steam from its pressure: the temperature box is the equations'.
inline const std::vector<Step> kSaturatedSteamBore{
    {"click", "CmdCont"}, {"menu", "mnuNovo"},   {"click", "btnSend"},   {"click", "cmdCont"},
    {"click", "cmdCont"}, {"focus", "cboDiam"},  {"menu", "mnuVapor"},   {"select", "cboDiam", 0},
    {"focus", "txtDiam"}, {"keys", "150"},       {"focus", "txtVaNo"},   {"keys", "8000"},
    {"focus", "txtVaFE"}, {"keys", "10000"},     {"focus", "txtPresDifFE"}, {"keys", "{Backspace}20000"},
    {"focus", "txtPresFlx"}, {"keys", "1000"},   {"focus", "picDen"},    {"keys", "{Space}"},
    {"menu", "mnuVapSatP"}, {"click", "cmdCont"}, {"menu", "mnuFTI98"},  {"keys", "{Enter}"},
    {"menu", "mnuDreEsp"}, {"keys", "4{Enter}"}, {"click", "cmdCont"}};

// The six walked cases, one per state, direction, unit system and language
// mix, for the suites that run every one of them.
inline const std::vector<WalkedCase> kWalkedCases{
    {"LiquidBoreCataloguePipe", 1, 1, "", kLiquidBore},
    {"NaturalGasAga8CalculatedDrain", 2, 1, "", kNaturalGasDrain},
    {"IndustrialGasComposition", 2, 1, "", kIndustrialGas},
    {"GasFlowDirectionUSUnits", 2, 2, "", kGasFlowUS},
    {"SuperheatedSteamDpDirectionFrench", 3, 1, "fr_FR", kSteamDp},
    {"SaturatedSteamSpecifiedDrainSpanish", 4, 1, "", kSaturatedSteamBore}};

inline std::string walkedCaseName(const ::testing::TestParamInfo<WalkedCase>& info) { return info.param.name; }

}  // namespace deprimo::testing
