#pragma once
// Whole-number powers by multiplication: the coefficient equations are full of
// β⁴, β⁸, β¹⁶ and std::pow does not reduce them.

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

}  // namespace deprimo
