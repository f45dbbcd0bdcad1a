// The turning sense of loops of p-lines on closed surfaces that are drawn across the seam: a
// p-line starting a whole period away from where the one before it ends is read a period
// further, so that the loop's sense is that of the region it bounds; loops drawn in one period,
// and loops whose pieces meet only across a pole or an apex, keep the sense they are drawn with.
// Each row is also run backwards (each p-line reversed, in the opposite order), which turns the
// sense.

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrOrientationLoop.h"
#include "KyrPLine.h"
#include "KyrSphere.h"
#include "KyrTorus.h"

namespace {

constexpr double kPi = std::numbers::pi;

enum class On { kSphere, kCylinder, kCone, kTorus };

struct SeamRow {
  const char* name;
  On on;
  std::vector<std::pair<KyrSurParam, KyrSurParam>> lines;  // each p-line's (u, v) ends
  int orientation;                                         // as drawn
};
void PrintTo(const SeamRow& row, std::ostream* os) { *os << row.name; }

KyrSurface* SurfaceOf(KyrGeoFactory& factory, On on) {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(1, -2, 3), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  switch (on) {
    case On::kSphere:
      return factory.CreateSphere(axis, 2.0);
    case On::kCylinder:
      return factory.CreateCylinder(axis, 1.5);
    case On::kCone:
      return factory.CreateCone(axis, 1.0, kPi / 4);
    case On::kTorus:
      return factory.CreateTorus(axis, 3.0, 1.0);
  }
  return nullptr;
}

const double kTurn = 2 * kPi;
const double kHalf = kPi / 2;

const SeamRow kRows[] = {
    // A quarter of the sphere above the equator between the meridians 0 and pi, its meridian 0
    // drawn at 2 pi: up the meridian pi, across the pole, down the meridian 2 pi, along the
    // equator from 0 to pi.
    {"SphereQuarterWithItsMeridianDrawnAcrossTheSeam",
     On::kSphere,
     {{{kPi, 0}, {kPi, kHalf}}, {{kTurn, kHalf}, {kTurn, 0}}, {{0, 0}, {kPi, 0}}},
     1},
    // The same quarter drawn in one period.
    {"SphereQuarterInOnePeriod",
     On::kSphere,
     {{{kPi, 0}, {kPi, kHalf}}, {{0, kHalf}, {0, 0}}, {{0, 0}, {kPi, 0}}},
     1},
    // A band of the cylinder from u = 5.5 over the seam to u = 0.8, its arcs drawn in both
    // periods.
    {"CylinderBandAcrossTheSeam",
     On::kCylinder,
     {{{5.5, 0}, {kTurn, 0}},
      {{0, 0}, {0.8, 0}},
      {{0.8, 0}, {0.8, 1}},
      {{0.8, 1}, {0, 1}},
      {{kTurn, 1}, {5.5, 1}},
      {{5.5, 1}, {5.5, 0}}},
     1},
    {"CylinderRectangleInOnePeriod",
     On::kCylinder,
     {{{1, 0}, {2, 0}}, {{2, 0}, {2, 1}}, {{2, 1}, {1, 1}}, {{1, 1}, {1, 0}}},
     1},
    // A patch of the torus over both seams: u from 6 to 0.5, v from 6 to 0.4.
    {"TorusPatchAcrossBothSeams",
     On::kTorus,
     {{{6, 6}, {kTurn, 6}},
      {{0, 6}, {0.5, 6}},
      {{0.5, 6}, {0.5, kTurn}},
      {{0.5, 0}, {0.5, 0.4}},
      {{0.5, 0.4}, {0, 0.4}},
      {{kTurn, 0.4}, {6, 0.4}},
      {{6, 0.4}, {6, 0}},
      {{6, kTurn}, {6, 6}}},
     1},
    // The side of a cone round its apex (v = -1): down the seam at 0, across the apex, up the
    // seam at 2 pi, back along the circle v = 1. The apex join goes a whole period in u, but at
    // the apex every u is one point: the loop is read as drawn.
    {"ConeSideRoundItsApex",
     On::kCone,
     {{{0, 1}, {0, -1}}, {{kTurn, -1}, {kTurn, 1}}, {{kTurn, 1}, {0, 1}}},
     1},
    // A lune between two meridians from pole to pole: its pieces meet only across the poles,
    // and it bounds the lune it is drawn round, whichever of the two that is.
    {"SphereLuneDrawnBetweenPiAndZero",
     On::kSphere,
     {{{kPi, -kHalf}, {kPi, kHalf}}, {{0, kHalf}, {0, -kHalf}}},
     1},
    {"SphereLuneDrawnBetweenPiAndTwoPi",
     On::kSphere,
     {{{kPi, -kHalf}, {kPi, kHalf}}, {{kTurn, kHalf}, {kTurn, -kHalf}}},
     -1},
};

class KyrOrientationLoopSeamTest : public ::testing::TestWithParam<SeamRow> {};

TEST_P(KyrOrientationLoopSeamTest, LoopAcrossTheSeam_TurnsAsTheRegionItBounds) {
  const SeamRow& row = GetParam();
  KyrGeoFactory factory;
  KyrSurface* surface = SurfaceOf(factory, row.on);
  ASSERT_NE(surface, nullptr);
  for (const bool backwards : {false, true}) {
    SCOPED_TRACE(backwards ? "backwards" : "as drawn");
    std::vector<KyrPCurve*> curves;
    for (const auto& [from, to] : row.lines) {
      curves.push_back(factory.CreatePLine(surface, from, to));
      ASSERT_NE(curves.back(), nullptr);
    }
    std::vector<KyrCrvParam> starts(curves.size(), KyrCrvParam(0.0));
    std::vector<KyrCrvParam> ends(curves.size(), KyrCrvParam(1.0));
    if (backwards) {
      std::reverse(curves.begin(), curves.end());
      std::swap(starts, ends);
    }
    auto* op = new KyrOrientationLoop(&factory, nullptr, static_cast<int>(curves.size()),
                                      curves.data(), starts.data(), ends.data());
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetOrientation(), backwards ? -row.orientation : row.orientation);
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrOrientationLoopSeamTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
