// Point in loop and loop orientation: a square loop of four p-lines, with the point inside,
// outside, on an edge, on a corner (two hits) and across a gap; the turning sense both ways; a
// circle, with points nearer to it than its sampled chords are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrMathVector2D.h"
#include "KyrOrientationLoop.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPositionPtLoop.h"

namespace {

constexpr double kTol = 1e-3;
constexpr double kPi = std::numbers::pi;

// The square [0, 2] x [0, 2] as four p-lines, counterclockwise; `gapOnTop` shortens the top
// edge so that it starts at u = 1.5: a gap from (2, 2) to (1.5, 2), closed by the join.
class KyrSquareLoop : public ::testing::Test {
 protected:
  void Build(bool gapOnTop, bool clockwise) {
    plane_ = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
    std::vector<KyrSurParam> corners = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    if (clockwise) corners = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
    for (int i = 0; i < 4; ++i) {
      KyrSurParam from = corners[i];
      const KyrSurParam to = corners[(i + 1) % 4];
      // The top edge starts at (1.5, 2) instead of (2, 2): a gap of 0.5 along the top.
      if (gapOnTop && i == 2) from = KyrSurParam(1.5, 2);
      curves_.push_back(factory_.CreatePLine(plane_, from, to));
      starts_.emplace_back(0.0);
      ends_.emplace_back(1.0);
    }
  }
  KyrPositionPtLoop* Make(const KyrSurParam& point) {
    return KyrCreatePositionPtLoop(&factory_, nullptr, point, 4, curves_.data(), starts_.data(),
                                   ends_.data(), kTol, 0);
  }
  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
  std::vector<KyrPCurve*> curves_;
  std::vector<KyrCrvParam> starts_, ends_;
};

struct PositionRow {
  const char* name;
  bool gapOnTop;
  KyrSurParam point;
  int result;
  std::vector<int> hits;        // every p-curve the point lies on
  std::vector<double> params;   // the point's parameter on each
  int simpleIndex;              // -1 when not on the frontier
  bool inGap;
};

void PrintTo(const PositionRow& row, std::ostream* os) { *os << row.name; }

class KyrPositionPtLoopTest : public KyrSquareLoop,
                              public ::testing::WithParamInterface<PositionRow> {};

TEST_P(KyrPositionPtLoopTest, Position_MatchesRow) {
  const PositionRow& row = GetParam();
  Build(row.gapOnTop, false);
  KyrPositionPtLoop* op = Make(row.point);
  op->SetBoxUV(KyrSurLimits(0, 0, 2, 2));
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetResult(), row.result);
  EXPECT_EQ(op->IsInGap(), row.inGap);
  int index = -7;
  KyrCrvParam param;
  EXPECT_EQ(op->GetSimpleHit(index, param), row.inGap);
  EXPECT_EQ(index, row.simpleIndex);
  std::vector<int> hits;
  std::vector<KyrCrvParam> params;
  EXPECT_EQ(op->GetAllHits(factory_.GetResolution(), hits, params),
            static_cast<int>(row.hits.size()));
  EXPECT_EQ(hits, row.hits);
  for (size_t k = 0; k < params.size() && k < row.params.size(); ++k)
    EXPECT_NEAR(params[k].GetParam(), row.params[k], 1e-9) << "hit " << k;
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(
    Square, KyrPositionPtLoopTest,
    ::testing::Values(
        PositionRow{"Inside", false, {1, 1}, 1, {}, {}, -1, false},
        PositionRow{"OutsideBeyondEdge", false, {3, 1}, -1, {}, {}, -1, false},
        PositionRow{"OutsideBelowCorner", false, {2.5, -0.5}, -1, {}, {}, -1, false},
        PositionRow{"OutsideBoxNearEdge", false, {-0.01, 1}, -1, {}, {}, -1, false},
        PositionRow{"InsideNearEdge", false, {1, 0.01}, 1, {}, {}, -1, false},
        PositionRow{"OnBottomEdge", false, {0.5, 0}, 0, {0}, {0.25}, 0, false},
        PositionRow{"OnRightEdgeWithinTolerance", false, {2 + 0.5 * kTol, 1}, 0, {1}, {0.5}, 1,
                    false},
        PositionRow{"OnCornerTwoHits", false, {2, 2}, 0, {1, 2}, {1.0, 0.0}, 1, false},
        PositionRow{"OnFirstCorner", false, {0, 0}, 0, {0, 3}, {0.0, 1.0}, 0, false},
        PositionRow{"AcrossGapNearTopEdge", true, {1.6, 2}, 0, {}, {}, 2, true},
        PositionRow{"AcrossGapNearRightEdge", true, {1.9, 2}, 0, {}, {}, 1, true},
        PositionRow{"InsideLoopWithGap", true, {1.8, 1.5}, 1, {}, {}, -1, false},
        PositionRow{"OnEdgeOfLoopWithGap", true, {1, 2}, 0, {2}, {1.0 / 3.0}, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrSquareLoop, SetSurParam_RunsAgainForAnotherPoint) {
  Build(false, false);
  KyrPositionPtLoop* op = Make(KyrSurParam(1, 1));
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetResult(), 1);
  op->SetSurParam(KyrSurParam(5, 5));
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetResult(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetResult(), -1);
  op->Remove();
}

TEST_F(KyrSquareLoop, Gaps_CountedOnlyWhenLongerThanTolerance) {
  Build(true, false);
  KyrPositionPtLoop* op = Make(KyrSurParam(1, 1));
  EXPECT_EQ(op->GetNumberOfGaps(), 1);
  op->Remove();
}

TEST_F(KyrSquareLoop, NullArguments_RaiseBadArgument) {
  Build(false, false);
  std::vector<KyrPCurve*> withNull = curves_;
  withNull[2] = nullptr;
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrCreatePositionPtLoop(&factory_, nullptr, KyrSurParam(), 4, withNull.data(),
                                      starts_.data(), ends_.data(), kTol, 0);
            }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrCreatePositionPtLoop(nullptr, nullptr, KyrSurParam(), 4, curves_.data(),
                                      starts_.data(), ends_.data(), kTol, 0);
            }),
            KyrGeoOperatorsError::kBadArgument);
}

TEST_F(KyrSquareLoop, ReversedParameters_TurnTheOrientation) {
  Build(false, false);
  struct Row {
    const char* name;
    bool reversed;
    int orientation;
  };
  for (const Row& row : {Row{"Forward", false, 1}, Row{"Reversed", true, -1}}) {
    std::vector<KyrPCurve*> curves = curves_;
    std::vector<KyrCrvParam> starts = starts_, ends = ends_;
    if (row.reversed) {
      // Each p-line run backwards, in the opposite order: the same square turned clockwise.
      std::reverse(curves.begin(), curves.end());
      std::swap(starts, ends);
    }
    auto* op = new KyrOrientationLoop(&factory_, nullptr, 4, curves.data(), starts.data(),
                                      ends.data());
    ASSERT_EQ(op->Run(), 0) << row.name;
    EXPECT_EQ(op->GetOrientation(), row.orientation) << row.name;
    op->Remove();
  }
}

TEST(KyrOrientationLoopTest, ClockwiseAndFlatLoops_AnswerMinusOneAndZero) {
  KyrGeoFactory factory;
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  // Clockwise triangle, then a loop going to (1, 0) and back: no area.
  std::vector<KyrPCurve*> clockwise = {factory.CreatePLine(plane, {0, 0}, {0, 1}),
                                       factory.CreatePLine(plane, {0, 1}, {1, 0}),
                                       factory.CreatePLine(plane, {1, 0}, {0, 0})};
  std::vector<KyrPCurve*> flat = {factory.CreatePLine(plane, {0, 0}, {1, 0}),
                                  factory.CreatePLine(plane, {1, 0}, {0, 0})};
  const std::vector<KyrCrvParam> starts(3, KyrCrvParam(0.0)), ends(3, KyrCrvParam(1.0));
  auto* cw = new KyrOrientationLoop(&factory, nullptr, 3, clockwise.data(), starts.data(),
                                    ends.data());
  ASSERT_EQ(cw->Run(), 0);
  EXPECT_EQ(cw->GetOrientation(), -1);
  cw->Remove();
  auto* none =
      new KyrOrientationLoop(&factory, nullptr, 2, flat.data(), starts.data(), ends.data());
  ASSERT_EQ(none->Run(), 0);
  EXPECT_EQ(none->GetOrientation(), 0);
  none->Remove();
}

// A closed circle of radius 2 as one p-circle: its chords in a sampling of 64 stray from it by
// 2.4e-3, far more than the tolerance 5e-4, and a point between a chord and its arc (just inside
// the circle, at the middle of a chord's arc, angle pi / 64) was outside. Inside or outside is
// the circle's; the frontier is the band about the sampled polygon (a point at a sample, angle
// 0, within the tolerance of the circle is on it).
TEST(KyrPositionPtLoopCircleTest, PointsBetweenAChordAndItsArc_TakeTheArcsSide) {
  KyrGeoFactory factory;
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPCurve* circle = factory.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(2, 0),
                                            KyrMathVector2D(0, 2));
  ASSERT_NE(circle, nullptr);
  const KyrCrvParam start(0.0), end(2 * kPi);
  const double tolerance = 5e-4;
  struct Row {
    const char* name;
    double angle, radius;
    int result;
  };
  const double chord = kPi / 64;
  for (const Row& row : {Row{"InsideByTwiceTheToleranceMidChord", chord, 2 - 1e-3, 1},
                         Row{"InsideByAFifthOfTheToleranceMidChord", chord, 2 - 1e-4, 1},
                         Row{"OutsideByAFifthOfTheToleranceMidChord", chord, 2 + 1e-4, -1},
                         Row{"OutsideByTwiceTheToleranceMidChord", chord, 2 + 1e-3, -1},
                         Row{"InsideWithinTheToleranceAtASample", 0, 2 - 4e-4, 0},
                         Row{"OutsideWithinTheToleranceAtASample", 0, 2 + 4e-4, 0},
                         Row{"InsideByTwiceTheToleranceAtASample", 0, 2 - 1e-3, 1},
                         Row{"OutsideByTwiceTheToleranceAtASample", 0, 2 + 1e-3, -1},
                         Row{"FarInside", 1, 1, 1},
                         Row{"FarOutside", 1, 3, -1}}) {
    const KyrSurParam point(row.radius * std::cos(row.angle), row.radius * std::sin(row.angle));
    KyrPositionPtLoop* op =
        KyrCreatePositionPtLoop(&factory, nullptr, point, 1, &circle, &start, &end, tolerance, 1);
    op->SetBoxUV(KyrSurLimits(-2, -2, 2, 2));
    ASSERT_EQ(op->Run(), 0) << row.name;
    EXPECT_EQ(op->GetResult(), row.result) << row.name;
    std::vector<int> hits;
    std::vector<KyrCrvParam> params;
    EXPECT_EQ(op->GetAllHits(tolerance, hits, params), row.result == 0 ? 1 : 0) << row.name;
    if (row.result == 0 && params.size() == 1) {
      // The circle's parameter runs once round: angle 0 is also its end, 2 pi.
      EXPECT_NEAR(std::remainder(params[0].GetParam() - row.angle, 2 * kPi), 0.0, 1e-3)
          << row.name;
    }
    op->Remove();
  }
}

}  // namespace
