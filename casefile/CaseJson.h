#pragma once
// The calculator's JSON: a case object in, the case and results out.

#include <optional>
#include <string>
#include <string_view>

#include "engine/CalcCase.h"
#include "engine/Solver.h"

namespace deprimo::casefile {

// What is wrong with an input, and with which member ("" when no member can be named).
struct InputIssue {
  std::string member;
  std::string reason;
};

std::string describe(const InputIssue& issue);

// A NUL byte in the input, which JSON parsers may take for its end.
std::optional<InputIssue> nulByteIssue(std::string_view text);

// Reads one JSON object of case members into c, which holds the values that
// members left out keep. Returns the first problem found, if any.
std::optional<InputIssue> readCase(std::string_view text, CalcCase& c);

// Appends {"case":{...},"results":{...}}; a null solution gives results that are all null.
// moreResults, members written as ,"name":value..., closes the results object.
void writeOutput(std::string& out, const CalcCase& c, const Solution* solution, std::string_view moreResults = {});

// Appends {"error":{"code":N,"message":"..."}}.
void writeError(std::string& out, int code, std::string_view message);

// Appends s as a JSON string; bytes that are not UTF-8 become U+FFFD.
void appendJsonString(std::string& out, std::string_view s);

// A text fit for one line of a message: valid UTF-8, no control characters,
// at most maxChars characters (then "...").
std::string printable(std::string_view s, std::size_t maxChars);

// The reason given for a JSON parser's error message (its what()).
std::string invalidJsonReason(std::string_view parserMessage);

}  // namespace deprimo::casefile
