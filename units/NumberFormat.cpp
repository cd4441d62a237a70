#include "units/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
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

void replacePoint(std::string& s, char sep) {
  for (auto& ch : s)
    if (ch == '.') ch = sep;
}

}  // namespace

float toSingle(double x) {
  // Half an ulp above FLT_MAX is where round-to-nearest reaches infinity.
  static const double overflow = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
  if (std::fabs(x) >= overflow) return static_cast<float>(std::copysign(HUGE_VAL, x));
  if (std::fabs(x) > FLT_MAX) return x > 0 ? FLT_MAX : -FLT_MAX;
  return static_cast<float>(x);
}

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
  if (std::isnan(x)) return "NaN";
  const float f = toSingle(x);
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  if (f == 0) return "0";

  // Seven significant digits and the decimal exponent after rounding to them.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6e", std::fabs(static_cast<double>(f)));
  std::string digits{buf[0]};
  digits.append(buf + 2, 6);
  const int exp = std::atoi(buf + 9);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string s = f < 0 ? "-" : "";
  if (exp >= 7 || exp < -5) {
    s += digits[0];
    if (digits.size() > 1) s += '.' + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    s += e;
  } else if (exp >= 0) {
    const auto intDigits = static_cast<std::size_t>(exp) + 1;
    if (digits.size() <= intDigits) {
      s += digits + std::string(intDigits - digits.size(), '0');
    } else {
      s += digits.substr(0, intDigits) + '.' + digits.substr(intDigits);
    }
  } else {
    s += "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
  }
  replacePoint(s, sep);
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

std::string formatPattern(double value, std::string_view pattern, char sep) {
  const auto point = pattern.find('.');
  const std::string_view intPart = pattern.substr(0, point);
  const std::string_view fracPart =
      point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
  for (const std::string_view part : {intPart, fracPart})
    if (part.find_first_not_of("#0") != std::string_view::npos)
      throw std::invalid_argument("unsupported number pattern: " + std::string(pattern));
  if (!std::isfinite(value)) return plainNumber(value, sep);

  const std::size_t minInt = static_cast<std::size_t>(std::count(intPart.begin(), intPart.end(), '0'));
  const std::size_t maxFrac = fracPart.size();
  const auto lastZero = fracPart.find_last_of('0');
  const std::size_t minFrac = lastZero == std::string_view::npos ? 0 : lastZero + 1;

  // Every double has a finite decimal expansion of at most 1074 decimals, so
  // this text is exact and the rounding below sees the true binary value.
  std::string exact(1500, '\0');
  exact.resize(static_cast<std::size_t>(
      std::snprintf(exact.data(), exact.size(), "%.1074f", std::fabs(value))));
  const auto dot = exact.find('.');
  std::string digits = exact.substr(0, dot) + exact.substr(dot + 1, maxFrac);
  std::size_t intLen = dot;
  if (exact[dot + 1 + maxFrac] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      ++intLen;
    } else {
      ++digits[i - 1];
    }
  }

  std::string intDigits = digits.substr(0, intLen);
  std::string fracDigits = digits.substr(intLen);
  intDigits.erase(0, std::min(intDigits.find_first_not_of('0'), intDigits.size()));
  if (intDigits.size() < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
  while (fracDigits.size() > minFrac && fracDigits.back() == '0') fracDigits.pop_back();

  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string s = value < 0 && !zero ? "-" : "";
  s += intDigits;
  if (point != std::string_view::npos) s += sep + fracDigits;
  return s;
}

}  // namespace deprimo
