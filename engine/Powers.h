#pragma once
// Whole-number powers by multiplication: the coefficient equations are full of
// β⁴, β⁸, β¹⁶ and std::pow does not reduce them. Powers of other exponents,
// kept for the last base.

#include <cmath>
#include <limits>

namespace deprimo {

template <int N>
constexpr double ipow(double x) {
  static_assert(N >= 0);
  if constexpr (N == 0) {
    return 1.0;
  } else if constexpr (N % 2 == 0) {
    const double h = ipow<N / 2>(x);
    return h * h;
  } else {
    return x * ipow<N - 1>(x);
  }
}

// std::pow(x, e) for one exponent, remembered for the last x: the bore
// iteration evaluates many betas at one Reynolds number, the other levels and
// directions one beta at many. Meant as a thread_local in the routine using it.
class LastPow {
 public:
  constexpr explicit LastPow(double exponent) : e_(exponent) {}
  double operator()(double x) {
    if (x != x_) x_ = x, value_ = std::pow(x, e_);  // NaN never matches: computed afresh
    return value_;
  }

 private:
  double e_;
  double x_ = std::numeric_limits<double>::quiet_NaN();
  double value_ = 0;
};

}  // namespace deprimo
