// Height of the segmental opening from the equivalent diameter ratio.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/Coefficients.h"

namespace deprimo {
namespace {

// Open area of a segment of height h (relative to the pipe bore) cut from a
// circle of diameter ds, over the pipe area: exact geometry, independent of
// the solver's area function.
double openAreaRatio(double h, double ds) {
  const double R = ds / 2;
  const double theta = std::acos((R - h) / R);
  const double area = R * R * theta - (R - h) * std::sqrt(R * R - (R - h) * (R - h));
  return area / (std::numbers::pi / 4);
}

struct HeightCase {
  int code;
  double beta;
  double heightRatio;  // H/D of the exact geometry
};

TEST(SegmentHeight, OpenAreaMatchesBetaSquared) {
  const HeightCase cases[] = {
      {13, 0.2, 0.0836137483}, {13, 0.3, 0.1455067357}, {13, 0.5, 0.2980136234}, {13, 0.75, 0.5491667366},
      {13, 0.8, 0.6108711471}, {13, 0.9, 0.7550058093}, {26, 0.2, 0.0842201990}, {26, 0.3, 0.1466233876},
      {26, 0.5, 0.3006905809}, {26, 0.75, 0.5561589830}, {26, 0.8, 0.6195951023}, {26, 0.9, 0.7704865320},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << " beta " << c.beta);
    const auto r = solveSegmentHeight(c.code, c.beta);
    ASSERT_TRUE(r.converged);
    EXPECT_GT(r.steps, 0);
    EXPECT_LE(r.steps, 100);
    const double ds = c.code == 26 ? 0.98 : 1.0;
    // The iteration stops once the area residual is within 1e-4.
    EXPECT_NEAR(openAreaRatio(r.heightRatio, ds), c.beta * c.beta, 1.01e-4);
    EXPECT_NEAR(r.heightRatio, c.heightRatio, 2e-4);
  }
}

TEST(SegmentHeight, HalfOpenPipeIsCutAtTheCentre) {
  const auto r = solveSegmentHeight(13, std::sqrt(0.5));
  ASSERT_TRUE(r.converged);
  EXPECT_NEAR(r.heightRatio, 0.5, 1e-5);
}

// The smaller segment circle must be cut deeper for the same open area.
TEST(SegmentHeight, SmallerSegmentCircleNeedsAHigherOpening) {
  for (double beta : {0.3, 0.5, 0.7}) {
    const auto full = solveSegmentHeight(13, beta);
    const auto reduced = solveSegmentHeight(26, beta);
    ASSERT_TRUE(full.converged && reduced.converged);
    EXPECT_GT(reduced.heightRatio, full.heightRatio) << beta;
  }
}

TEST(SegmentHeight, GrowsWithBeta) {
  double prev = 0;
  for (double beta = 0.25; beta <= 0.85; beta += 0.01) {
    const auto r = solveSegmentHeight(13, beta);
    ASSERT_TRUE(r.converged) << beta;
    EXPECT_GT(r.heightRatio, prev) << beta;
    prev = r.heightRatio;
  }
}

}  // namespace
}  // namespace deprimo
