#pragma once
// Every CalcCase field by name, with its kind and a generic accessor, so that
// readers and writers of cases by name (the calculator's JSON, scenarios) share
// one list. No JSON here: values go in and out as numbers, texts and arrays.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/CalcCase.h"

namespace deprimo {

enum class FieldKind {
  Code,         // 16-bit integer
  Single,       // float
  Double,       // double
  Optional,     // double or empty
  Flag,         // bool, 0 or 1 as a number
  Text,         // string with a maximum length in characters
  Composition,  // 32 singles
};

using Composition = std::array<float, 32>;

using FieldMember = std::variant<std::int16_t CalcCase::*, float CalcCase::*, double CalcCase::*,
                                 Optional CalcCase::*, bool CalcCase::*, std::string CalcCase::*,
                                 Composition CalcCase::*>;

// A code of a coded field and what it stands for.
struct CodeName {
  std::int16_t code;
  std::string_view name;
};

struct CaseField {
  std::string_view name;  // the member name
  FieldKind kind;
  FieldMember member;
  std::size_t maxLength = 0;  // Text: characters (code points)
  // For the reference of the calculator's members.
  std::string_view unit;     // internal unit; "-" for a pure number
  std::string_view range;    // what a calculation accepts; "result" when the run writes it
  std::string_view meaning;
  // The codes the case itself names; elementType takes the catalogue's and the
  // unit codes the unit tables'.
  std::span<const CodeName> codes = {};
};

// All fields in declaration order; never more than kMaxCaseFields.
constexpr std::size_t kMaxCaseFields = 128;
std::span<const CaseField> caseFields();
// nullptr for a name that is not a field.
const CaseField* findCaseField(std::string_view name);

// Why a value was refused.
enum class FieldError {
  None,
  WrongKind,    // e.g. a text for a number field
  NotFinite,
  NotInteger,   // a fraction for a code or a flag
  OutOfRange,   // beyond the 16-bit or single range, or a flag other than 0/1
  TooLong,      // text longer than the field holds, or more than 32 array items
  InvalidText,  // not UTF-8
};
std::string_view fieldErrorText(FieldError e);

// Numbers: codes, flags (0/1), singles, doubles, optionals. An empty optional
// reads as nullopt; text and composition fields read as nullopt too.
std::optional<double> getNumber(const CalcCase& c, const CaseField& f);
FieldError setNumber(CalcCase& c, const CaseField& f, double v);
// Empties an optional; any other kind is WrongKind.
FieldError setEmpty(CalcCase& c, const CaseField& f);

// Text fields only.
const std::string* getText(const CalcCase& c, const CaseField& f);
FieldError setText(CalcCase& c, const CaseField& f, std::string_view s);

// Bytes of the UTF-8 sequence that starts at s[i]; 0 when it is not valid UTF-8
// (text limits count characters, not bytes).
std::size_t utf8SequenceLength(std::string_view s, std::size_t i);

// Composition fields only. Items after the given ones become 0.
const Composition* getComposition(const CalcCase& c, const CaseField& f);
FieldError setComposition(CalcCase& c, const CaseField& f, std::span<const double> items);

}  // namespace deprimo
