#pragma once
// Number-to-text rules shared by the screens and the calculator.

#include <string>

namespace deprimo {

// The value rounded to n significant digits; 0 stays 0 (shown as an empty box).
double roundSignificant(double x, int n);

// Plain single-precision conversion: up to 7 significant digits, no exponent in
// the ordinary range, trailing zeros dropped, `sep` as decimal separator.
std::string plainNumber(double x, char sep = '.');

// roundSignificant as text: "" for 0, else the plain conversion of the rounded value.
std::string roundSignificantText(double x, int n, char sep = '.');

// The range-message form: "." always, a blank before a non-negative number and
// no zero before the point (0.5 -> " .5", -0.25 -> "-.25").
std::string rangeMessageNumber(double x);

}  // namespace deprimo
