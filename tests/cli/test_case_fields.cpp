// The one table of case fields, and that the calculator reads and writes every
// field through it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/CaseFields.h"
#include "tests/cli/CalcRun.h"

namespace deprimo::testing {
namespace {

using nlohmann::json;

// Counts the members of an aggregate: the most initializers it accepts.
struct AnyMember {
  // AnyMember converts to a reference of any type, so it can initialize any member. It is only
  // declared, because it is used only inside an unevaluated requires.
  template <typename T>
  operator T&() const&&;
};
template <typename T, typename... Seen>
constexpr std::size_t memberCount() {
  // Each step tries one more initializer and stops at the first count that no longer compiles. An
  // aggregate of 3 members accepts 3 AnyMember and rejects 4, giving 3.
  if constexpr (requires { T{Seen{}..., AnyMember{}}; }) return memberCount<T, Seen..., AnyMember>();
  else return sizeof...(Seen);
}

TEST(cli_fields, TableHasEveryMemberOnce) {
  // A member added to CalcCase without a table entry makes the two counts differ.
  EXPECT_EQ(caseFields().size(), memberCount<CalcCase>()) << "a CalcCase member is missing from the table";
  std::set<std::string_view> names;
  for (const auto& f : caseFields()) {
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    // findCaseField must return the table's own entry, not a copy, for each name.
    EXPECT_EQ(findCaseField(f.name), &f) << f.name;
  }
  // Lookup is by exact name: a missing suffix, a changed letter case or an empty name all give
  // nullptr.
  EXPECT_EQ(findCaseField("pipeDiam"), nullptr);
  EXPECT_EQ(findCaseField("PipeDiam20"), nullptr);
  EXPECT_EQ(findCaseField(""), nullptr);
}

TEST(cli_fields, AccessorsReachTheNamedMember) {
  CalcCase c;
  // The lambda dereferences findCaseField without a check, so every name passed to it must exist
  // in the table.
  const auto set = [&](std::string_view name, double v) { return setNumber(c, *findCaseField(name), v); };
  ASSERT_EQ(set("massFlowNor", 1234.5), FieldError::None);
  ASSERT_EQ(set("massFlowFE", 2345.5), FieldError::None);
  ASSERT_EQ(set("elementType", 21), FieldError::None);
  ASSERT_EQ(set("volFlowMin", 7), FieldError::None);
  ASSERT_EQ(set("gasSelected", 1), FieldError::None);
  EXPECT_EQ(c.massFlowNor, 1234.5);
  EXPECT_EQ(c.massFlowFE, 2345.5f);
  EXPECT_EQ(c.elementType, 21);
  EXPECT_EQ(c.volFlowMin, 7.0);
  EXPECT_TRUE(c.gasSelected);
  EXPECT_EQ(getNumber(c, *findCaseField("massFlowFE")), 2345.5);
  // Clearing an optional leaves it without a value, and getNumber then reports nullopt rather than
  // 0.
  EXPECT_EQ(setEmpty(c, *findCaseField("volFlowMin")), FieldError::None);
  EXPECT_FALSE(c.volFlowMin.has_value());
  EXPECT_EQ(getNumber(c, *findCaseField("volFlowMin")), std::nullopt);

  ASSERT_EQ(setText(c, *findCaseField("pipeMaterialName"), "Aço carbono"), FieldError::None);
  EXPECT_EQ(c.pipeMaterialName, "Aço carbono");
  const double items[] = {90.5, 5.25, 4.25};
  ASSERT_EQ(setComposition(c, *findCaseField("industrialGasComposition"), items), FieldError::None);
  EXPECT_EQ(c.industrialGasComposition[1], 5.25f);
  // Three items fill indices 0 to 2; every later entry is 0.
  EXPECT_EQ(c.industrialGasComposition[3], 0.0f);
}

TEST(cli_fields, RefusedValues) {
  CalcCase c;
  const auto field = [](std::string_view name) -> const CaseField& { return *findCaseField(name); };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each call runs on c while the table is built; the loop at 679 only compares the stored
  // results.
  const struct {
    const char* what;
    FieldError got;
    FieldError expected;
  } table[] = {
      {"fraction for a code", setNumber(c, field("direction"), 1.5), FieldError::NotInteger},
      {"code beyond 16 bits", setNumber(c, field("direction"), 32768), FieldError::OutOfRange},
      {"code below 16 bits", setNumber(c, field("direction"), -32769), FieldError::OutOfRange},
      {"single overflow", setNumber(c, field("pipeDiam20"), 1e39), FieldError::OutOfRange},
      {"NaN", setNumber(c, field("massFlowNor"), nan), FieldError::NotFinite},
      {"infinity in an optional", setNumber(c, field("flowDensity"), HUGE_VAL), FieldError::NotFinite},
      {"flag 2", setNumber(c, field("densityStale"), 2), FieldError::OutOfRange},
      {"number for text", setNumber(c, field("tagText"), 1), FieldError::WrongKind},
      {"empty for a single", setEmpty(c, field("pipeDiam20")), FieldError::WrongKind},
      {"text into a number", setText(c, field("pipeDiam20"), "1"), FieldError::WrongKind},
      {"13 characters", setText(c, field("tagText"), "ABCDEFGHIJKLM"), FieldError::TooLong},
      {"not UTF-8", setText(c, field("tagText"), "\xc3\x28"), FieldError::InvalidText},
      {"overlong UTF-8", setText(c, field("tagText"), "\xc0\xaf"), FieldError::InvalidText},
      {"33 components", setComposition(c, field("naturalGasComposition"), std::vector<double>(33, 1.0)),
       FieldError::TooLong},
      {"component overflow", setComposition(c, field("naturalGasComposition"), std::vector<double>{1e40}),
       FieldError::OutOfRange},
  };
  for (const auto& t : table) EXPECT_EQ(t.got, t.expected) << t.what;
  // Limits count characters, not bytes.
  EXPECT_EQ(setText(c, field("tagText"), "ÇÇÇÇÇÇÇÇÇÇÇÇ"), FieldError::None);
  // A refused value leaves the field as it was.
  EXPECT_EQ(c.direction, 0);
  EXPECT_EQ(c.pipeDiam20, 0.0f);
}

TEST(cli_fields, OutputCaseHasEveryFieldInTableOrder) {
  const CalcRun r = runCalc({}, R"({"fluidState": 1})");
  ASSERT_EQ(r.status, 0) << r.err;
  // The ordered_json keeps the members in the order written.
  const auto c = nlohmann::ordered_json::parse(r.out).at("case");
  std::vector<std::string> written;
  for (const auto& [name, value] : c.items()) written.push_back(name);
  std::vector<std::string> table;
  for (const auto& f : caseFields()) table.emplace_back(f.name);
  EXPECT_EQ(written, table);
}

// A distinct value of the field's kind; every text, single and double differs.
// Plain texts take the calculator's quick path, the others its full JSON parser.
json distinctValue(const CaseField& f, int i, bool plainTexts) {
  switch (f.kind) {
    case FieldKind::Code:
      return 100 + i;
    case FieldKind::Single:
      return 0.1 * i + 1.0 / 3.0;  // not exact in binary: tests the single rounding
    case FieldKind::Double:
      return 1e6 / 7 + i;
    case FieldKind::Optional:
      // Every third optional is null, so both the empty and the filled form are written and read
      // back.
      return i % 3 == 0 ? json(nullptr) : json(2.0 / 3.0 + i);
    case FieldKind::Flag:
      return i % 2 == 0;
    case FieldKind::Text: {
      // The non-plain texts alternate between a tab and non-ASCII with a quote and a backslash.
      // Both need escaping, and "Aço ¼\"\\ç" plus two digits is 10 characters, within the 12
      // tagText accepts.
      std::string text = plainTexts ? "T" : i % 2 ? "Tag\t" : "Aço ¼\"\\ç";
      text += std::to_string(i);
      return text;
    }
    case FieldKind::Composition: {
      json a = json::array();
      // 32 entries is the most a composition accepts (33 are refused in RefusedValues).
      for (int k = 0; k < 32; ++k) a.push_back(0.01 * (k + i) + 1e-7);
      return a;
    }
  }
  return nullptr;
}

void expectSameValue(const CaseField& f, const json& in, const json& out) {
  // Singles and compositions are stored as floats, so they are compared after rounding to float;
  // every other kind must come back exactly equal.
  if (f.kind == FieldKind::Single) {
    EXPECT_EQ(static_cast<float>(out.get<double>()), static_cast<float>(in.get<double>())) << f.name;
  } else if (f.kind == FieldKind::Composition) {
    ASSERT_EQ(out.size(), 32u) << f.name;
    for (std::size_t k = 0; k < 32; ++k)
      EXPECT_EQ(static_cast<float>(out[k].get<double>()), static_cast<float>(in[k].get<double>())) << f.name << k;
  } else {
    EXPECT_EQ(out, in) << f.name;
  }
}

TEST(cli_fields, EveryFieldRoundTripsThroughTheCalculator) {
  for (const bool plainTexts : {true, false}) {
    SCOPED_TRACE(plainTexts ? "plain texts" : "texts with escapes and non-ASCII");
    json input;
    int i = 0;
    // i grows with each field, so no two fields of one kind get the same value.
    for (const auto& f : caseFields()) input[std::string(f.name)] = distinctValue(f, i++, plainTexts);
    // A case that runs almost nothing: no element, and steam, whose property
    // steps need a density mode this case does not name; codes the steps read
    // are kept in range, and the pipe does not expand.
    input["elementType"] = 0;
    input["fluidState"] = 3;
    input["direction"] = 1;
    input["flowKind"] = 2;
    input["pipeExpansion"] = 0;
    input["pipeDiamFlow"] = input["pipeDiam20"];

    const CalcRun r = runCalc({}, input.dump());
    ASSERT_EQ(r.status, 0) << r.err;
    const json out = r.json().at("case");
    // Equal sizes mean the output case holds no members beyond the table's.
    EXPECT_EQ(out.size(), caseFields().size());
    for (const auto& f : caseFields()) {
      const std::string name(f.name);
      ASSERT_TRUE(out.contains(name)) << name;
      expectSameValue(f, input.at(name), out.at(name));
    }
  }
}

}  // namespace
}  // namespace deprimo::testing
