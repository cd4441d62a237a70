#pragma once
// Test tables are written with "." for the decimal separator under test.

#include <string>

namespace deprimo::testing {

inline std::string withSeparator(std::string s, char sep) {
  for (auto& ch : s)
    if (ch == '.') ch = sep;
  return s;
}

}  // namespace deprimo::testing
