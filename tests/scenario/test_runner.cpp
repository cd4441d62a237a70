#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "tools/scenario/ScenarioRunner.h"

namespace deprimo::scenario {
namespace {

ScenarioResult runOne(const std::string& json) {
  const auto results = runScenarioText(json, "inline");
  EXPECT_EQ(results.size(), 1u);
  return results.empty() ? ScenarioResult{} : results.front();
}

TEST(ScenarioRunner, FailingExpectationNamesTheStepAndExitsWithOne) {
  QTemporaryDir dir;
  const std::string good = (dir.path() + "/good.json").toStdString();
  const std::string bad = (dir.path() + "/bad.json").toStdString();
  std::ofstream(good) << R"({"name": "fine", "steps": [{"expect": {"screen": "Form0"}}]})";
  std::ofstream(bad) << R"({"name": "wrong caption", "defaults": {"language": 2},
    "steps": [{"click": "CmdCont"}, {"expect": {"text": {"mnuArq": "&Arquivo"}}}]})";

  QProcess run;
  run.start(DEPRIMO_SCENARIO_PATH, {QString::fromStdString(good), QString::fromStdString(bad)});
  ASSERT_TRUE(run.waitForFinished(60000));
  const std::string out = run.readAllStandardOutput().toStdString();
  EXPECT_EQ(run.exitCode(), 1) << out;
  EXPECT_NE(out.find("\"wrong caption\": step 2 "), std::string::npos) << out;
  EXPECT_NE(out.find("text of mnuArq: expected \"&Arquivo\", actual \"&Files\""), std::string::npos) << out;
  EXPECT_EQ(out.find("fine"), std::string::npos) << out;
  EXPECT_NE(out.find("scenarios: 1 passed, 1 failed"), std::string::npos) << out;

  run.start(DEPRIMO_SCENARIO_PATH, {QString::fromStdString(good)});
  ASSERT_TRUE(run.waitForFinished(60000));
  EXPECT_EQ(run.exitCode(), 0);
  EXPECT_EQ(run.readAllStandardOutput().toStdString(), "scenarios: 1 passed, 0 failed\n");
}

struct RunnerCase {
  const char* what;
  const char* scenario;
  bool passes;
  const char* failure;  // part of the failure line
};

TEST(ScenarioRunner, StepsAndExpectationsPassAndFailAsTheyShould) {
  const RunnerCase cases[] = {
      {"dialog without a queued answer",
       R"({"steps": [{"click": "CmdCont"}, {"menu": "mnuSair"}, {"expect": {"screen": "Form12"}}]})", false,
       "step 2 {\"menu\":\"mnuSair\"}: unexpected message"},
      {"unknown control", R"({"steps": [{"click": "cmdNada"}]})", false, "step 1 {\"click\":\"cmdNada\"}: unknown control \"cmdNada\""},
      {"control of a screen not in front", R"({"steps": [{"click": "CmdCont"}, {"click": "CmdCont"}]})", false,
       "step 2 {\"click\":\"CmdCont\"}: unknown control"},
      {"explicit screen name reaches it", R"({"steps": [{"click": "CmdCont"}, {"expect": {"visible": {"Form0.CmdCont": false}}}]})",
       true, ""},
      {"disabled menu item", R"({"steps": [{"click": "CmdCont"}, {"menu": "mnuCalc"}]})", false,
       "menu mnuEdit: expected visible and enabled, actual disabled"},
      {"hidden menu item", R"({"steps": [{"click": "CmdCont"}, {"menu": "mnuDeft"}]})", false, "actual hidden"},
      {"menu of a screen not in front", R"({"steps": [{"menu": "mnuNovo"}]})", false, "no menu item \"mnuNovo\" in the menus of \"Form0\""},
      {"answer left unused", R"({"steps": [{"answer": ["OK"]}, {"click": "CmdCont"}]})", false, "1 answer(s) never used"},
      {"answer that is not a button",
       R"({"steps": [{"click": "CmdCont"}, {"answer": "OK"}, {"menu": "mnuSair"}]})", false, "answer OK is not a button"},
      {"dialogs compared in order, named keys only",
       R"({"defaults": {"language": 4}, "steps": [{"click": "CmdCont"}, {"answer": ["No"]}, {"menu": "mnuSair"},
          {"expect": {"dialogs": [{"text": "¿Desea Salir del programa?", "buttons": ["Yes", "No"]}], "screen": "Form12"}},
          {"expect": {"dialogs": []}}]})",
       true, ""},
      {"dialog text differs",
       R"({"steps": [{"click": "CmdCont"}, {"answer": ["No"]}, {"menu": "mnuSair"}, {"expect": {"dialogs": [{"text": "Sair?"}]}}]})",
       false, "dialogs: expected [{\"text\":\"Sair?\"}], actual [{\"text\":\"Você deseja sair do programa?\"}]"},
      {"case numbers to five significant digits", R"({"defaults": {"unitSystem": 2}, "steps": [{"expect": {"case": {"unitSystem": 2.00001}}}]})",
       true, ""},
      {"case number beyond five digits", R"({"steps": [{"expect": {"case": {"unitSystem": 1.0002}}}]})", false,
       "case.unitSystem: expected 1.0002, actual 1"},
      {"unknown case field", R"({"steps": [{"expect": {"case": {"noSuchField": 1}}}]})", false, "case: no field"},
      {"unknown defaults field", R"({"defaults": {"langage": 2}})", false, "defaults: unknown field \"langage\""},
      {"raw defaults bytes", R"({"defaultsFile": "AgACAA==", "steps": [{"expect": {"case": {"language": 2, "unitSystem": 2},
          "file": {"DEPRARQ/DEPRIMO.INI": {"exists": true, "size": 4}}}}]})", true, ""},
      {"file outside the data root", R"({"steps": [{"expect": {"file": {"../x": {"exists": false}}}}]})", false, "not under the data root"},
      {"every mismatch of an expect is listed",
       R"({"steps": [{"expect": {"screen": "Form12", "caption": "X"}}]})", false,
       "screen: expected \"Form12\", actual \"Form0\"; caption: expected \"X\", actual \"DEPRIMO\""},
      {"unknown key", R"({"steps": [{"expect": {"colour": {}}}]})", false, "expect: unknown key \"colour\""},
      {"unknown action", R"({"steps": [{"tap": "CmdCont"}]})", false, "no known action"},
      {"unknown key name", R"({"steps": [{"focus": "CmdCont"}, {"keys": "{Enter}{F13}"}]})", false, "unknown key {F13}"},
      {"keys reach the focused control", R"({"steps": [{"focus": "CmdCont"}, {"keys": "{Space}"}, {"expect": {"screen": "Form12"}}]})",
       true, ""},
  };
  for (const RunnerCase& k : cases) {
    SCOPED_TRACE(k.what);
    const ScenarioResult r = runOne(k.scenario);
    EXPECT_EQ(r.passed, k.passes) << r.failure;
    if (!k.passes) {
      EXPECT_NE(r.failure.find(k.failure), std::string::npos) << r.failure;
    }
  }
}

TEST(ScenarioRunner, FileWithSeveralScenariosCountsEach) {
  std::ostringstream out;
  QTemporaryDir dir;
  const std::string file = (dir.path() + "/two.json").toStdString();
  std::ofstream(file) << R"([{"name": "a"}, {"name": "b", "steps": [{"expect": {"screen": "Form9"}}]}])";
  EXPECT_EQ(runScenarioFiles({file, dir.path().toStdString() + "/missing.json"}, out), 2);
  EXPECT_NE(out.str().find("\"b\": step 1"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("cannot read the file"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("scenarios: 1 passed, 2 failed"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace deprimo::scenario
