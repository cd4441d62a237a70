#include "engine/Expansibility.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/Powers.h"

namespace deprimo {
namespace {

// The last few results of a routine, replaced oldest first: the solvers ask
// for the same pressure ratios at many betas.
template <class Slot>
struct RecentSlots {
  std::array<Slot, 4> slots{};
  std::size_t next = 0;

  template <class Matches>
  const Slot* find(Matches matches) const {
    for (const Slot& s : slots)
      if (matches(s)) return &s;
    return nullptr;
  }
  Slot& oldest() {
    Slot& s = slots[next];
    next = (next + 1) % slots.size();
    return s;
  }
};

// τ^e for the last few (τ, e).
double tauPower(double tau, double e) {
  struct Slot {
    double tau = -1, e = 0, value = 0;
  };
  thread_local RecentSlots<Slot> recent;
  if (const Slot* s = recent.find([&](const Slot& x) { return x.tau == tau && x.e == e; })) return s->value;
  Slot& s = recent.oldest();
  s = {tau, e, std::pow(tau, e)};
  return s.value;
}

double orifice91(double beta, double kappa, double x) { return 1 - (0.41 + 0.35 * ipow<4>(beta)) * x / kappa; }

// The factors of the isentropic ε that depend on τ and κ alone.
struct IsentropicTerms {
  double tau = std::numeric_limits<double>::quiet_NaN(), kappa = 0;  // NaN: no slot matches before use
  double t2k = 0;   // τ^(2/κ)
  double lead = 0;  // κ·τ^(2/κ)/(κ − 1)
  double tail = 0;  // (1 − τ^((κ−1)/κ))/(1 − τ)
};

// Remembered for the last few (τ, κ), as tauPower is.
const IsentropicTerms& isentropicTerms(double tau, double kappa) {
  thread_local RecentSlots<IsentropicTerms> recent;
  if (const IsentropicTerms* s =
          recent.find([&](const IsentropicTerms& x) { return x.tau == tau && x.kappa == kappa; }))
    return *s;
  IsentropicTerms& s = recent.oldest();
  // τ^(2/κ) = (τ / τ^((κ−1)/κ))², from the one power: a last-bit error there
  // only scales the factor, while 1 − τ^((κ−1)/κ) would magnify it near τ = 1.
  const double tk1k = std::pow(tau, (kappa - 1) / kappa);
  const double root = tau / tk1k;  // τ^(1/κ); 0/0 for τ = 0, where it is 0
  s.tau = tau, s.kappa = kappa;
  s.t2k = tk1k != 0 ? root * root : 0;
  s.lead = kappa * s.t2k / (kappa - 1);
  s.tail = (1 - tk1k) / (1 - tau);
  return s;
}

double isentropic(double beta, double kappa, double tau) {
  // tau -> 1 is the no-flow limit, where the factor tends to 1.
  if (tau == 1) return 1;
  const double b4 = ipow<4>(beta);
  const IsentropicTerms& t = isentropicTerms(tau, kappa);
  return std::sqrt(t.lead * ((1 - b4) / (1 - b4 * t.t2k)) * t.tail);
}

}  // namespace

double expansibilityFactor(ExpansibilityFamily family, double beta, double kappa, double P, int pressureBasis,
                           double dp) {
  const double dpk = dp / 1000;
  const bool upstream = pressureBasis == 1 || pressureBasis == 2;
  const double p1 = upstream ? P : P + dpk;
  const double p2 = upstream ? P - dpk : P;
  // No fluid expands to a negative absolute pressure.
  if (family != ExpansibilityFamily::None && p2 < 0) return std::numeric_limits<double>::quiet_NaN();
  const double x = dpk / p1;
  const double tau = p2 / p1;
  double eps;
  switch (family) {
    case ExpansibilityFamily::O91:
      eps = orifice91(beta, kappa, x);
      break;
    case ExpansibilityFamily::O98:
      eps = 1 - (0.351 + 0.256 * ipow<4>(beta) + 0.93 * ipow<8>(beta)) * (1 - tauPower(tau, 1 / kappa));
      break;
    case ExpansibilityFamily::PT:
      eps = 1 - (0.333 + 1.145 * (beta * beta + 0.7 * ipow<5>(beta) + 12 * ipow<13>(beta))) * x / kappa;
      break;
    case ExpansibilityFamily::SG:
      eps = 1 - (0.315 + 0.245 * beta * beta) * x / kappa;
      break;
    case ExpansibilityFamily::IS:
      eps = isentropic(beta, kappa, tau);
      break;
    case ExpansibilityFamily::CE:
      // Both members carry the same downstream-basis factor, so it applies to the mean alike.
      eps = (isentropic(beta, kappa, tau) + orifice91(beta, kappa, x)) / 2;
      break;
    default:
      return 1;
  }
  if (!upstream) eps *= std::sqrt(1 + dpk / P);
  return eps;
}

}  // namespace deprimo
