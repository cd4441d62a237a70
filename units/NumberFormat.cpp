#include "units/NumberFormat.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace deprimo {

namespace {

// 10^k exactly as pow(10, k) gives it, from a table in the common range.
double powerOfTen(int k) {
  static const auto table = [] {
    std::array<double, 81> t{};
    for (int i = 0; i < 81; ++i) t[i] = std::pow(10.0, i - 40);
    return t;
  }();
  if (k >= -40 && k <= 40) return table[k + 40];
  return std::pow(10.0, k);
}

}  // namespace

double roundSignificant(double x, int n) {
  if (x == 0 || !std::isfinite(x)) return x == 0 ? 0 : x;
  const double a = std::fabs(x);
  // nearbyint rounds an exact half to even under the default rounding mode.
  const double k = std::nearbyint(n - (std::log(a) / std::log(10.0) + 0.5));
  const double p = powerOfTen(static_cast<int>(k));
  const double r = std::floor(a * p + 0.5) / p;
  return x < 0 ? -r : r;
}

std::string plainNumber(double x, char sep) {
  if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x > 0 ? "Infinity" : "-Infinity");
  const float f = static_cast<float>(x);
  if (f == 0) return "0";
  char buf[64];
  const double a = std::fabs(static_cast<double>(f));
  if (a >= 1e15 || a < 1e-5) {
    std::snprintf(buf, sizeof buf, "%.6E", static_cast<double>(f));
    // Drop trailing zeros of the mantissa: 1.500000E+20 -> 1.5E+20.
    std::string s(buf);
    const auto e = s.find('E');
    std::string mant = s.substr(0, e), exp = s.substr(e);
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
    s = mant + exp;
    for (auto& ch : s)
      if (ch == '.') ch = sep;
    return s;
  }
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
  std::string s(buf);
  if (s.find('e') != std::string::npos) {
    // %g chose an exponent for a value in the plain range; print it fixed.
    const int digits = 7 - 1 - static_cast<int>(std::floor(std::log10(a)));
    std::snprintf(buf, sizeof buf, "%.*f", digits > 0 ? digits : 0, static_cast<double>(f));
    s = buf;
  }
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  for (auto& ch : s)
    if (ch == '.') ch = sep;
  return s;
}

std::string roundSignificantText(double x, int n, char sep) {
  const double r = roundSignificant(x, n);
  return r == 0 ? std::string() : plainNumber(r, sep);
}

std::string rangeMessageNumber(double x) {
  std::string s = plainNumber(x, '.');
  const bool negative = !s.empty() && s[0] == '-';
  std::string body = negative ? s.substr(1) : s;
  if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
  return (negative ? "-" : " ") + body;
}

}  // namespace deprimo
