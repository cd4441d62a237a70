// A saved case refills its screens: each walked case is taken at the results
// screen, the frame starts the case's screens afresh from the saved texts,
// and every screen must show what it showed, the results must come out the
// same, and Continue on the fluid data and selection screens must hand on
// the saved case field by field. Nothing may be asked on the way.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <map>

#include "engine/CaseFields.h"
#include "tests/ui/ShellFixture.h"
#include "ui/OptionsPanel.h"

namespace deprimo::testing {
namespace {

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

void PrintTo(const WalkedCase& w, std::ostream* os) { *os << w.name; }

// Object name -> what it shows, for every named control under `root`.
using Snapshot = std::map<QString, QString>;

QString yes(bool b) { return b ? "1" : "0"; }

QString colours(const QWidget* w, QPalette::ColorRole a, QPalette::ColorRole b) {
  return w->palette().color(a).name() + "/" + w->palette().color(b).name();
}

Snapshot snapshot(const QWidget* root) {
  Snapshot s;
  const auto add = [&s](const QString& kind, const QObject* o, const QString& state) {
    if (o->objectName().isEmpty() || o->objectName().startsWith("qt_") || o->objectName().startsWith("_q_")) return;
    QString key = kind + ":" + o->objectName();
    for (int n = 2; s.count(key); ++n) key = kind + ":" + o->objectName() + "#" + QString::number(n);
    s[key] = state;
  };
  s["caption"] = root->windowTitle();
  for (const QLineEdit* e : root->findChildren<QLineEdit*>())
    add("edit", e,
        e->text() + " | enabled " + yes(e->isEnabled()) + " hidden " + yes(e->isHidden()) + " read-only " +
            yes(e->isReadOnly()) + " " + colours(e, QPalette::Base, QPalette::Text));
  for (const QLabel* l : root->findChildren<QLabel*>())
    add("label", l, l->text() + " | hidden " + yes(l->isHidden()) + " " + colours(l, QPalette::Window, QPalette::WindowText));
  for (const QComboBox* c : root->findChildren<QComboBox*>())
    add("list", c, c->currentText() + " | " + QString::number(c->currentIndex()) + " enabled " + yes(c->isEnabled()) +
                        " hidden " + yes(c->isHidden()));
  for (const QAction* a : root->findChildren<QAction*>())
    add("action", a, a->text() + " | checked " + yes(a->isChecked()) + " visible " + yes(a->isVisible()) +
                         " enabled " + yes(a->isEnabled()));
  for (const QWidget* w : root->findChildren<QWidget*>())
    if (w->inherits("deprimo::Chooser")) add("chooser", w, "enabled " + yes(w->isEnabled()) + " hidden " + yes(w->isHidden()));
  return s;
}

void expectSameSnapshot(const Snapshot& before, const Snapshot& after, const QString& screen) {
  for (const auto& [name, state] : before) {
    const auto it = after.find(name);
    if (it == after.end()) {
      ADD_FAILURE() << screen.toStdString() << " " << name.toStdString() << " is gone";
      continue;
    }
    EXPECT_EQ(it->second, state) << screen.toStdString() << " " << name.toStdString();
  }
  EXPECT_EQ(after.size(), before.size()) << screen.toStdString();
}

QString fieldText(const CalcCase& c, const CaseField& f) {
  if (const auto n = getNumber(c, f)) return QString::number(*n, 'g', 17);
  if (const std::string* s = getText(c, f)) return QString::fromStdString(*s);
  if (const Composition* comp = getComposition(c, f)) {
    QStringList items;
    for (float v : *comp) items << QString::number(v, 'g', 9);
    return items.join(' ');
  }
  return "(empty)";
}

void expectSameCase(const CalcCase& want, const CalcCase& got) {
  for (const CaseField& f : caseFields()) EXPECT_EQ(fieldText(got, f), fieldText(want, f)) << f.name;
}

class SavedScreens : public ShellFixture, public ::testing::WithParamInterface<WalkedCase> {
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

  Snapshot screen(const char* name) const {
    QWidget* w = frame().clientArea()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    return w ? snapshot(w) : Snapshot{};
  }

  Snapshot panel() const {
    Snapshot s;
    if (const OptionsPanel* p = frame().loaded<OptionsPanel>())
      for (const QString& line : OptionsPanel::lineNames()) s[line] = p->line(line);
    return s;
  }
};

constexpr const char* kScreens[] = {"Form2", "Form3", "Form6", "Form15", "Form21", "Form8"};

TEST_P(SavedScreens, RefilledScreensShowWhatTheyShowedAndHandOnTheSameCase) {
  const WalkedCase& w = GetParam();
  startWith(w);
  walk(w.steps);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(front(), "Form9");
  ASSERT_EQ(dialogs.pendingReplies(), 0u);

  const CalcCase saved = calc();
  const MainFrame::ScreenTexts texts = frame().savedScreenTexts();
  std::map<QString, Snapshot> before;
  for (const char* name : kScreens) before[name] = screen(name);
  const Snapshot results = screen("Form9");
  const Snapshot lines = panel();
  EXPECT_FALSE(before["Form6"].empty());

  // Loaded under other defaults: gases now start on a natural-gas
  // composition, whose screen must not open while the case refills.
  shell().defaults.gasDensityModeIndex = 2;
  dialogs.clearSeen();
  const int beeps = dialogs.beeps();
  frame().refillScreens(saved, texts);
  flushDeletes();
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown().first().request.text.toStdString();
  EXPECT_EQ(dialogs.beeps(), beeps);
  EXPECT_EQ(front(), "Form12");

  for (const char* name : kScreens) expectSameSnapshot(before[name], screen(name), name);
  EXPECT_EQ(panel(), lines);
  expectSameCase(saved, calc());

  frame().runMenuCommand(MenuCommand::ShowResults);
  flushDeletes();
  ASSERT_EQ(front(), "Form9");
  expectSameSnapshot(results, screen("Form9"), "Form9");

  // Continue on the fluid data and the selection screens hands on the saved
  // case. The results are left without their OK, which keeps the normal
  // differential pressure for the next showing.
  frame().discardScreen("Form9");
  frame().showMainScreen();
  choose("mnuEntDad");
  ASSERT_EQ(front(), "Form6");
  // Back where the user left it, on its Continue, and no menu opened.
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "cmdCont");
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  click("cmdCont");
  ASSERT_EQ(front(), "Form8");
  closePopups();
  click("cmdCont");
  ASSERT_EQ(front(), "Form9");
  EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown().first().request.text.toStdString();
  expectSameCase(saved, calc());
  expectSameSnapshot(results, screen("Form9"), "Form9");
}

// The fluid data of each case, typed as the user types them.
const std::vector<Step> kLiquidBore{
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

const std::vector<Step> kNaturalGasDrain{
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

const std::vector<Step> kIndustrialGas{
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

const std::vector<Step> kGasFlowUS{
    {"click", "CmdCont"}, {"menu", "mnuNovo"},   {"click", "btnSenQ"},   {"click", "cmdCont"},
    {"click", "cmdCont"}, {"focus", "cboDiam"},  {"menu", "mnugas"},     {"select", "cboDiam", 13},
    {"focus", "txtPresDifNo"}, {"keys", "50"},   {"focus", "txtPresDifFE"}, {"keys", "{Backspace}100"},
    {"focus", "txtDor20"}, {"keys", "2"},        {"focus", "txtTemFlx"}, {"keys", "68"},
    {"focus", "txtPresFlx"}, {"keys", "100"},    {"focus", "txtDenRef"}, {"keys", "0.6"},
    {"focus", "txtZFlx"}, {"keys", "{Backspace}0.99"}, {"focus", "txtCoefk"}, {"keys", "{Backspace}1.3"},
    {"focus", "txtViscFlx"}, {"keys", "{Backspace}0.011"}, {"click", "cmdCont"}, {"menu", "mnuFTI98"},
    {"keys", "{Enter}"},  {"menu", "mnuSem"},    {"click", "cmdCont"}};

const std::vector<Step> kSteamDp{
    {"click", "CmdCont"}, {"menu", "mnuNovo"},   {"click", "btnSenh"},   {"click", "cmdCont"},
    {"click", "cmdCont"}, {"focus", "cboDiam"},  {"menu", "mnuVapor"},   {"select", "cboDiam", 72},
    {"focus", "txtVaNo"}, {"keys", "5000"},      {"focus", "txtVaFE"},   {"keys", "6000"},
    {"focus", "txtDor20"}, {"keys", "60"},       {"focus", "txtTemFlx"}, {"keys", "200"},
    {"focus", "txtPresFlx"}, {"keys", "1000"},   {"focus", "picDen"},    {"keys", "{Space}"},
    {"menu", "mnuVapSup"}, {"click", "cmdCont"}, {"menu", "mnuFTI98"},   {"keys", "{Enter}"},
    {"menu", "mnuSem"},   {"click", "cmdCont"}};

// Saturated steam from its pressure: the temperature box is the equations'.
const std::vector<Step> kSaturatedSteamBore{
    {"click", "CmdCont"}, {"menu", "mnuNovo"},   {"click", "btnSend"},   {"click", "cmdCont"},
    {"click", "cmdCont"}, {"focus", "cboDiam"},  {"menu", "mnuVapor"},   {"select", "cboDiam", 0},
    {"focus", "txtDiam"}, {"keys", "150"},       {"focus", "txtVaNo"},   {"keys", "8000"},
    {"focus", "txtVaFE"}, {"keys", "10000"},     {"focus", "txtPresDifFE"}, {"keys", "{Backspace}20000"},
    {"focus", "txtPresFlx"}, {"keys", "1000"},   {"focus", "picDen"},    {"keys", "{Space}"},
    {"menu", "mnuVapSatP"}, {"click", "cmdCont"}, {"menu", "mnuFTI98"},  {"keys", "{Enter}"},
    {"menu", "mnuDreEsp"}, {"keys", "4{Enter}"}, {"click", "cmdCont"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedScreens,
    ::testing::Values(WalkedCase{"LiquidBoreCataloguePipe", 1, 1, "", kLiquidBore},
                      WalkedCase{"NaturalGasAga8CalculatedDrain", 2, 1, "", kNaturalGasDrain},
                      WalkedCase{"IndustrialGasComposition", 2, 1, "", kIndustrialGas},
                      WalkedCase{"GasFlowDirectionUSUnits", 2, 2, "", kGasFlowUS},
                      WalkedCase{"SuperheatedSteamDpDirectionFrench", 3, 1, "fr_FR", kSteamDp},
                      WalkedCase{"SaturatedSteamSpecifiedDrainSpanish", 4, 1, "", kSaturatedSteamBore}),
    [](const ::testing::TestParamInfo<WalkedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deprimo::testing
