// A case the application saved runs in the calculator unchanged: the
// application's own member is read and left aside, the uncertainty inputs it
// kept give the sweep.

#include <gtest/gtest.h>

#include <string>

#include "tests/cli/CalcRun.h"

namespace deprimo::testing {
namespace {

std::string sample() { return readFile(DEPRIMO_SAMPLES_DIR "/gas-orifice.json"); }

// The sample with members added before its closing brace.
std::string withMembers(const std::string& members) {
  std::string text = sample();
  text.insert(text.rfind('}'), "," + members);
  return text;
}

TEST(SavedCase, TheApplicationMemberChangesNothingInTheResult) {
  const CalcRun plain = runCalc({}, sample());
  ASSERT_EQ(plain.status, 0) << plain.err;
  const CalcRun saved = runCalc(
      {}, withMembers(R"("application":{"version":"0.1.0","saved":"2026-12-14T08:00:00Z",)"
                      R"("screens":{"Form2":{"txtRTag":"FE-101"},"Form6":{"txtDiam":"202.74"}}})"));
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, plain.out);
}

TEST(SavedCase, AMalformedApplicationMemberIsAnInputErrorNamingIt) {
  const CalcRun r = runCalc({}, withMembers(R"("application":{"screens":{"Form6":[]}})"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("application.screens.Form6"), std::string::npos) << r.err;
}

// What the document parser would build too deep, or lose (the last of two
// equal keys wins), is named where it is and for what it is.
TEST(SavedCase, DeepNestingAndRepeatedKeysUnderTheApplicationAreNamed) {
  const struct {
    const char* members;
    const char* message;
  } rows[] = {
      {R"("application":{"screens":{"Form6":{"txtDiam":"1","txtDiam":"2"}}})",
       "application.screens.Form6.txtDiam: given more than once"},
      {R"("application":{"screens":{"Form6":{"a":"1"},"Form6":{"b":"2"}}})",
       "application.screens.Form6: given more than once"},
      {R"("application":{"version":"1","version":"2"})", "application.version: given more than once"},
      {R"("application":{"screens":{"Form6":{"a":[[[[[[["x"]]]]]]]}}})",
       "application.screens.Form6.a: nested deeper than 8 levels"},
      {R"("application":{"x":[[[[[[[[[[1]]]]]]]]]]})", "application.x: nested deeper than 8 levels"},
      {R"("uncertainty":{"uncZ":1,"uncZ":2})", "uncertainty.uncZ: given more than once"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.members);
    const CalcRun r = runCalc({}, withMembers(row.members));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace deprimo::testing
