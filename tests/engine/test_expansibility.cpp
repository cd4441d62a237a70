// Expansibility factor of every formula family, both pressure-tap bases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/Expansibility.h"

namespace deprimo {
namespace {

using F = ExpansibilityFamily;

constexpr F kFamilies[] = {F::O91, F::O98, F::PT, F::SG, F::IS, F::CE};

struct EpsCase {
  F family;
  double beta, kappa, P;
  int basis;
  double dp, eps;
};

std::ostream& operator<<(std::ostream& os, const EpsCase& c) {
  return os << "family " << static_cast<int>(c.family) << " beta " << c.beta << " basis " << c.basis << " dp " << c.dp;
}

class Expansibility : public ::testing::TestWithParam<EpsCase> {};

TEST_P(Expansibility, MatchesHandComputedValue) {
  const auto& p = GetParam();
  EXPECT_NEAR(expansibilityFactor(p.family, p.beta, p.kappa, p.P, p.basis, p.dp), p.eps, 1e-10);
}

// Each family once with the pressure at the upstream tap (basis 1 or 2) and
// once at the downstream tap (3 to 6), where the factor √(1 + Δp/P) applies.
const EpsCase kEpsCases[] = {
    {ExpansibilityFamily::O91, 0.5, 1.4, 500, 1, 25000, 0.984575892857},
    {ExpansibilityFamily::O91, 0.7, 1.3, 200, 3, 50000, 1.03305738542},
    {ExpansibilityFamily::O98, 0.5, 1.4, 500, 2, 25000, 0.986666478739},
    {ExpansibilityFamily::O98, 0.6, 1.3, 150, 4, 40000, 1.0506514352},
    {ExpansibilityFamily::PT, 0.4, 1.4, 300, 1, 30000, 0.962535745173},
    {ExpansibilityFamily::PT, 0.6, 1.31, 300, 3, 30000, 0.988728329425},
    {ExpansibilityFamily::SG, 0.6, 1.4, 250, 1, 20000, 0.97696},
    {ExpansibilityFamily::SG, 0.5, 1.2, 250, 5, 20000, 1.01509403579},
    {ExpansibilityFamily::IS, 0.5, 1.4, 500, 1, 25000, 0.970563399218},
    {ExpansibilityFamily::IS, 0.7, 1.3, 200, 3, 60000, 0.931059374828},
    {ExpansibilityFamily::CE, 0.3, 1.4, 300, 1, 30000, 0.957446330641},
    {ExpansibilityFamily::CE, 0.3, 1.4, 300, 6, 30000, 1.0083020575},
};

INSTANTIATE_TEST_SUITE_P(AllFamilies, Expansibility, ::testing::ValuesIn(kEpsCases));

TEST(Expansibility, NoDifferentialPressureGivesOne) {
  for (F f : kFamilies) {
    for (int basis : {1, 3}) {
      SCOPED_TRACE(::testing::Message() << "family " << static_cast<int>(f) << " basis " << basis);
      EXPECT_DOUBLE_EQ(expansibilityFactor(f, 0.6, 1.3, 300, basis, 0), 1.0);
      EXPECT_NEAR(expansibilityFactor(f, 0.6, 1.3, 300, basis, 0.01), 1.0, 1e-7);
    }
  }
}

TEST(Expansibility, DownstreamBasisGivesTheLargerFactor) {
  for (F f : kFamilies) {
    for (double dp : {2000.0, 20000.0, 80000.0}) {
      SCOPED_TRACE(::testing::Message() << "family " << static_cast<int>(f) << " dp " << dp);
      const double up = expansibilityFactor(f, 0.5, 1.4, 200, 1, dp);
      const double down = expansibilityFactor(f, 0.5, 1.4, 200, 3, dp);
      EXPECT_LT(up, 1.0);
      EXPECT_GT(down, up);
    }
  }
}

TEST(Expansibility, GaugeAndOtherBasisCodesFollowTheirTap) {
  for (F f : kFamilies) {
    const double upstream = expansibilityFactor(f, 0.55, 1.3, 250, 1, 30000);
    EXPECT_DOUBLE_EQ(expansibilityFactor(f, 0.55, 1.3, 250, 2, 30000), upstream);
    const double downstream = expansibilityFactor(f, 0.55, 1.3, 250, 3, 30000);
    for (int basis : {4, 5, 6}) EXPECT_DOUBLE_EQ(expansibilityFactor(f, 0.55, 1.3, 250, basis, 30000), downstream);
  }
}

TEST(Expansibility, ConicalEntranceIsTheMeanOfIsentropicAndOrifice) {
  for (int basis : {1, 3}) {
    for (double dp : {5000.0, 40000.0}) {
      const double o91 = expansibilityFactor(F::O91, 0.25, 1.35, 180, basis, dp);
      const double is = expansibilityFactor(F::IS, 0.25, 1.35, 180, basis, dp);
      const double ce = expansibilityFactor(F::CE, 0.25, 1.35, 180, basis, dp);
      EXPECT_NEAR(ce, (o91 + is) / 2, 1e-14);
      EXPECT_GT(ce, std::min(o91, is));
      EXPECT_LT(ce, std::max(o91, is));
    }
  }
}

// The isentropic formula at a small pressure ratio, worked by hand:
// κ = 1.4, β = 0, p1 = 100, p2 = 50 (τ = 0.5).
TEST(Expansibility, IsentropicAtLargePressureDrop) {
  EXPECT_NEAR(expansibilityFactor(F::IS, 0, 1.4, 100, 1, 50000), 0.683532084932, 1e-11);
}

// The whole pressure as differential (τ = 0): the isentropic factor is 0, not
// the 0/0 of τ over its power.
TEST(Expansibility, IsentropicWithNothingLeftDownstreamIsZero) {
  EXPECT_EQ(expansibilityFactor(F::IS, 0.5, 1.4, 100, 1, 100000), 0.0);
}

// A differential pressure above the absolute pressure at the upstream tap
// leaves a negative pressure downstream: no factor exists, whichever family
// (the linear formulas used to give one, even a negative one).
TEST(Expansibility, NoFactorWhenTheDifferentialPressureExceedsTheUpstreamPressure) {
  for (F f : kFamilies) {
    for (double dp : {100001.0, 150000.0, 400000.0}) {
      SCOPED_TRACE(::testing::Message() << "family " << static_cast<int>(f) << " dp " << dp);
      EXPECT_TRUE(std::isnan(expansibilityFactor(f, 0.6, 1.3, 100, 1, dp)));
      EXPECT_TRUE(std::isnan(expansibilityFactor(f, 0.6, 1.3, 100, 2, dp)));
      // Measured downstream, the upstream pressure is that plus the differential.
      EXPECT_GT(expansibilityFactor(f, 0.6, 1.3, 100, 3, dp), 0);
    }
  }
}

// The factors keep their powers of τ for the last few (τ, κ): a value must be
// the one a first evaluation gives, whatever came before it. Neighbours share
// τ but not κ, or both but not beta; more pairs than the cache holds.
TEST(Expansibility, DoesNotDependOnTheEvaluationsBeforeIt) {
  struct Point {
    F family;
    double beta, kappa, dp;
  };
  std::vector<Point> points;
  for (F f : {F::O98, F::IS, F::CE})
    for (double dp : {5000.0, 40000.0, 90000.0})
      for (double beta : {0.3, 0.7})
        for (double kappa : {1.3, 1.4}) points.push_back({f, beta, kappa, dp});
  auto eps = [](const Point& p) { return expansibilityFactor(p.family, p.beta, p.kappa, 200, 1, p.dp); };
  auto first = [&](const Point& p) {
    double v = 0;
    std::thread([&] { v = eps(p); }).join();
    return v;
  };
  for (bool forward : {true, false}) {
    for (std::size_t k = 0; k < points.size(); ++k) {
      const Point& p = points[forward ? k : points.size() - 1 - k];
      SCOPED_TRACE(::testing::Message() << "family " << static_cast<int>(p.family) << " beta " << p.beta << " kappa "
                                        << p.kappa << " dp " << p.dp);
      EXPECT_EQ(eps(p), first(p));
    }
  }
}

TEST(Expansibility, NoFamilyMeansNoCorrection) {
  EXPECT_DOUBLE_EQ(expansibilityFactor(F::None, 0.5, 1.4, 200, 1, 50000), 1.0);
}

}  // namespace
}  // namespace deprimo
