#pragma once
// Number-to-text rules shared by the screens and the calculator.

#include <string>
#include <string_view>

namespace deprimo {

// A double held in single precision; values beyond the float range become
// infinities instead of being undefined.
float toSingle(double x);

// The value rounded to n significant digits; 0 stays 0 (shown as an empty box).
double roundSignificant(double x, int n);

// Plain single-precision conversion: 7 significant digits, trailing zeros
// dropped, `sep` as decimal separator; exponent form ("1.234568E+07", "1E-06")
// from 1E+07 up and below 1E-05.
std::string plainNumber(double x, char sep = '.');

// roundSignificant as text: "" for 0, else the plain conversion of the rounded value.
std::string roundSignificantText(double x, int n, char sep = '.');

// The range-message form: "." always, a blank before a non-negative number and
// no zero before the point (0.5 -> " .5", -0.25 -> "-.25").
std::string rangeMessageNumber(double x);

// Picture formatting with the screens' patterns ("#.#####", "#.###", "0.00",
// "0.##", "##.##"): '0' is a digit always written, '#' one written only when
// needed, '.' the place of `sep`. The exact binary value is rounded half away
// from zero to the pattern's decimals. As in the classic Basic Format, the
// separator is written even when no decimal follows: 12 with "0.##" gives "12.",
// 0 with "#.#####" gives ".". A value that rounds to zero carries no sign.
// Throws std::invalid_argument for any other pattern character.
std::string formatPattern(double value, std::string_view pattern, char sep = '.');

}  // namespace deprimo
