// Macro points: adding, removing and walking their points, the best point, the references they
// hold and the freeze guard.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "platform/geometry/curves/KyrEdgeCurveFixture.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVq_FREEZE.h"

class KyrMacroPointTest : public KyrCubeEdgeFixture {
 protected:
  void SetUp() override {
    KyrCubeEdgeFixture::SetUp();
    macro_ = factory_.CreateMacroPoint();
    atStart_ = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0), edgeCurve_);
    atStartOnFront_ = factory_.CreatePointOnEdgeCurve(onFront_, KyrCrvParam(1), edgeCurve_);
    corner_ = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  }
  KyrMacroPoint* macro_ = nullptr;
  KyrPointOnEdgeCurve* atStart_ = nullptr;
  KyrPointOnEdgeCurve* atStartOnFront_ = nullptr;
  KyrCartesianPoint* corner_ = nullptr;
};

// Makes, for each order in which `count` points can be added (every permutation, once), a macro
// point of the points that `make` gives for the indices 0 to count - 1 in that order, and hands
// it to `check` with the order's number; expects more than one order.
void ForEveryOrderOfAddition(KyrGeoFactory& factory, size_t count,
                             const std::function<KyrPoint*(int)>& make,
                             const std::function<void(KyrMacroPoint*, int)>& check) {
  std::vector<int> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
  int orders = 0;
  do {
    KyrMacroPoint* macro = factory.CreateMacroPoint();
    for (int i : order) ASSERT_TRUE(macro->AddPoint(make(i)));
    check(macro, orders++);
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_GT(orders, 1);
}

TEST_F(KyrMacroPointTest, AddAndWalk_KeepTheOrderOfAddition) {
  EXPECT_EQ(macro_->GetNumberOfPoints(), 0);
  EXPECT_TRUE(macro_->AddPoint(atStart_));
  EXPECT_TRUE(macro_->AddPoint(corner_));
  EXPECT_TRUE(macro_->AddPoint(atStartOnFront_));
  ASSERT_EQ(macro_->GetNumberOfPoints(), 3);
  EXPECT_EQ(macro_->GetPoint(1), atStart_);
  EXPECT_EQ(macro_->GetPoint(2), corner_);
  EXPECT_EQ(macro_->GetPoint(3), atStartOnFront_);
  int walked = 0;
  for (KyrPoint* point : macro_->GetPoints()) {
    ++walked;
    ExpectNear(point->GetMathPoint(), KyrMathPoint(0, 0, 0));
  }
  EXPECT_EQ(walked, 3);
  EXPECT_EQ(macro_->Locate(atStartOnFront_), 3);
}

TEST_F(KyrMacroPointTest, AddPoint_RefusesDuplicatesMacroPointsAndNull) {
  ASSERT_TRUE(macro_->AddPoint(atStart_));
  EXPECT_FALSE(macro_->AddPoint(atStart_));
  KyrMacroPoint* other = factory_.CreateMacroPoint();
  EXPECT_FALSE(macro_->AddPoint(other));
  EXPECT_FALSE(macro_->AddPoint(macro_));
  NullReportCounter reports;
  EXPECT_FALSE(macro_->AddPoint(nullptr));
  EXPECT_EQ(reports.Count(), 1);
  EXPECT_EQ(macro_->GetNumberOfPoints(), 1);
}

TEST_F(KyrMacroPointTest, BestPoint_IsTheSmallestCartesianPointElseTheFirstAtItsPosition) {
  EXPECT_EQ(macro_->GetBestPoint(), nullptr);
  macro_->AddPoint(atStartOnFront_);
  macro_->AddPoint(atStart_);
  EXPECT_EQ(macro_->GetBestPoint(), atStartOnFront_);
  KyrCartesianPoint* moved = factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0.0001));
  macro_->AddPoint(moved);
  EXPECT_EQ(macro_->GetBestPoint(), moved);
  EXPECT_EQ(macro_->GetMathPoint(), KyrMathPoint(0, 0, 0.0001));
  macro_->AddPoint(corner_);
  EXPECT_EQ(macro_->GetBestPoint(), corner_);
  EXPECT_EQ(macro_->GetMathPoint(), KyrMathPoint(0, 0, 0));
  macro_->RemovePoint(corner_);
  EXPECT_EQ(macro_->GetBestPoint(), moved);
  macro_->RemovePoint(moved);
  EXPECT_EQ(macro_->GetBestPoint(), atStartOnFront_);
}

TEST_F(KyrMacroPointTest, EmptyMacroPoint_PositionIsANullReport) {
  NullReportCounter reports;
  EXPECT_EQ(macro_->GetMathPoint(), KyrMathPoint());
  EXPECT_EQ(reports.Count(), 1);
}

TEST_F(KyrMacroPointTest, RemovePoint_LetsGoOfItsReference) {
  corner_->AddRef();
  const unsigned long held = corner_->GetRefCount();
  ASSERT_TRUE(macro_->AddPoint(corner_));
  EXPECT_EQ(corner_->GetRefCount(), held + 1);
  EXPECT_TRUE(macro_->RemovePoint(corner_));
  EXPECT_EQ(corner_->GetRefCount(), held);
  EXPECT_FALSE(macro_->RemovePoint(corner_));
  EXPECT_FALSE(macro_->RemovePoint(nullptr));
  EXPECT_EQ(macro_->GetNumberOfPoints(), 0);
  corner_->Release();
}

TEST_F(KyrMacroPointTest, PointsRemovedFromTheFactory_LiveOnInTheMacroPoint) {
  macro_->AddPoint(corner_);
  factory_.Remove(corner_);
  EXPECT_EQ(corner_->GetRefCount(), 1u);
  EXPECT_TRUE(corner_->IsBeingRemoved());
  EXPECT_EQ(macro_->GetMathPoint(), KyrMathPoint(0, 0, 0));
}

TEST_F(KyrMacroPointTest, FrozenMacroPoint_RefusesChangesWithTheFreezeError) {
  macro_->AddPoint(corner_);
  macro_->SetStateBits(KyrOrxObject::kFrozen2);
  EXPECT_FALSE(macro_->IsModifiable());
  EXPECT_THROW(macro_->AddPoint(atStart_), KyrOrxFrozenObjectError);
  EXPECT_THROW(macro_->RemovePoint(corner_), KyrOrxFrozenObjectError);
  // A point it holds already changes nothing, and is no change of a frozen object.
  EXPECT_FALSE(macro_->AddPoint(corner_));
  EXPECT_EQ(macro_->GetNumberOfPoints(), 1);
  macro_->SetStateBits(KyrOrxObject::kTemporaryChange1 | KyrOrxObject::kTemporaryChange2);
  EXPECT_TRUE(macro_->AddPoint(atStart_));
  EXPECT_TRUE(macro_->RemovePoint(corner_));
}

TEST_F(KyrMacroPointTest, Factory_ClosesOverMacroPointsAndTheirPoints) {
  // Objects that hold each other are all let go when the factory closes (sanitizer builds check
  // that nothing leaks or is freed twice).
  macro_->AddPoint(atStart_);
  macro_->AddPoint(atStartOnFront_);
  macro_->AddPoint(corner_);
  factory_.Close();
  EXPECT_EQ(factory_.Size(), 0);
}

// The best point of points placed along the x axis at `positions` (no cartesian point): the
// position it gives, whatever the order in which the points were added.
struct BestPointCase {
  const char* name;
  std::vector<double> positions;
  double best;
};

void PrintTo(const BestPointCase& c, std::ostream* os) { *os << c.name; }

class KyrMacroPointBestPointTest : public KyrCubeEdgeFixture,
                                   public ::testing::WithParamInterface<BestPointCase> {};

TEST_P(KyrMacroPointBestPointTest, AnyOrderOfAddition_GivesTheSamePosition) {
  const BestPointCase& c = GetParam();
  ForEveryOrderOfAddition(
      factory_, c.positions.size(),
      [&](int i) {
        return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(c.positions[i]), edgeCurve_);
      },
      [&](KyrMacroPoint* macro, int order) {
        EXPECT_EQ(macro->GetMathPoint(), KyrMathPoint(c.best, 0, 0)) << "order " << order;
      });
}

// 0.999 and 0.99900000000000011 are one corner read from two edges run in opposite senses
// (0.999 and 2 + (0.999 - 2)): they stand at one position only within a rounding.
INSTANTIATE_TEST_SUITE_P(
    Positions, KyrMacroPointBestPointTest,
    ::testing::Values(
        BestPointCase{"TwoApart_TheSmaller", {1.0, 0.999}, 0.999},
        BestPointCase{"EquallyShared_TheSmaller", {1.0, 0.999, 1.0, 0.999}, 0.999},
        BestPointCase{"SharedBeforeALonePoint", {1.0, 1.0, 1.0, 0.999}, 1.0},
        BestPointCase{"LeastSharedStillCounts", {1.0, 1.0, 1.0, 0.999, 0.999}, 0.999},
        BestPointCase{"RoundingIsOnePosition", {0.999, 2 + (0.999 - 2), 1.0}, 0.999},
        BestPointCase{"ThreeApart_TheSmallest", {0.5, 0.25, 0.75}, 0.25}),
    [](const ::testing::TestParamInfo<BestPointCase>& info) { return info.param.name; });

// The best point of points read on lines of the z = 0 plane (no cartesian point), whatever the
// order in which they were added: a corner O = (0.5, 4e-4, 0) where two lines of one body meet
// (a steep line and the diagonal, neither through C), and its cut C = (0.5, 0, 0) on the x axis
// of the other body, within the resolution of it. Each entry is one point: on the x axis at C
// ('c'), on the steep line ('s') or the diagonal ('d') at O, on the anti-diagonal through C
// ('a'), which misses O, or at O on the line through O and C ('b': the side of one body that
// crosses the other's edge at C, so that lines meet at both). How many
// points stand at C follows how many edges the boolean left on the x axis there, which depends
// on the order of its operands: a position where one line alone was cut gives way to a position
// where two lines meet, however many points stand at it, and between two such positions the
// count of points does not decide.
struct ReadingsCase {
  const char* name;
  const char* points;
  bool atCorner;  // the corner O, else the cut C
};

void PrintTo(const ReadingsCase& c, std::ostream* os) { *os << c.name; }

class KyrMacroPointReadingsTest : public KyrCubeEdgeFixture,
                                  public ::testing::WithParamInterface<ReadingsCase> {};

TEST_P(KyrMacroPointReadingsTest, AnyOrderOfAddition_GivesTheSamePosition) {
  const ReadingsCase& c = GetParam();
  const KyrMathPoint corner(0.5, 4e-4, 0), cut(0.5, 0, 0);
  KyrLine* steep = factory_.CreateLine(corner, KyrMathPoint(0.6, 1.0004, 0));
  KyrLine* diagonal = factory_.CreateLine(corner, KyrMathPoint(1.5, 1.0004, 0));
  KyrLine* antiDiagonal = factory_.CreateLine(cut, KyrMathPoint(1.5, -1, 0));
  KyrLine* throughBoth = factory_.CreateLine(corner, KyrMathDirection(0, -1, 0));
  const std::string points = c.points;
  ForEveryOrderOfAddition(
      factory_, points.size(),
      [&](int i) {
        KyrLine* line = points[i] == 'c'   ? line_
                        : points[i] == 's' ? steep
                        : points[i] == 'd' ? diagonal
                        : points[i] == 'b' ? throughBoth
                                           : antiDiagonal;
        const double param = line == line_ ? 0.5 : 0.0;
        return factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(param),
                                               factory_.CreateEdgeCurve(line));
      },
      [&](KyrMacroPoint* macro, int order) {
        const KyrMathPoint at = macro->GetMathPoint();
        EXPECT_LT(at.DistanceTo(c.atCorner ? corner : cut), 1e-12) << "order " << order;
      });
}

INSTANTIATE_TEST_SUITE_P(
    Lines, KyrMacroPointReadingsTest,
    ::testing::Values(
        ReadingsCase{"LoneCut_TheCorner", "csd", true},
        ReadingsCase{"CutHeldTwice_TheCorner", "ccsd", true},
        ReadingsCase{"CutHeldTwiceCornerThrice_TheCorner", "ccssd", true},
        ReadingsCase{"CornerOnOneLineOnly_TheSmaller", "ccss", false},
        ReadingsCase{"TwoLinesAtEach_TheSmaller", "casd", false},
        // Lines meet at C and at O: the cut is the smaller whether it holds one point or two.
        ReadingsCase{"CutOnceWhereLinesMeet_TheSmaller", "cbs", false},
        ReadingsCase{"CutTwiceWhereLinesMeet_TheSmaller", "ccbs", false},
        ReadingsCase{"CutOnceCornerThrice_TheSmaller", "cbbs", false}),
    [](const ::testing::TestParamInfo<ReadingsCase>& info) { return info.param.name; });

// Points along the x axis at `spread` times the resolution (no cartesian point): the position the
// macro point gives, in resolutions, whatever the order in which the points were added. Two
// cuts read as one on an edge both lie near are gathered 1.04 resolutions apart: the middle of
// the points lies within the resolution of each of them, hence of every surface through them.
struct SpreadCase {
  const char* name;
  std::vector<double> spread;
  double at;
};

void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }

class KyrMacroPointSpreadTest : public KyrCubeEdgeFixture,
                                public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(KyrMacroPointSpreadTest, AnyOrderOfAddition_GivesTheSamePosition) {
  const SpreadCase& c = GetParam();
  const double r = factory_.GetResolution();
  ASSERT_GT(r, 0);
  ForEveryOrderOfAddition(
      factory_, c.spread.size(),
      [&](int i) {
        return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(c.spread[i] * r), edgeCurve_);
      },
      [&](KyrMacroPoint* macro, int order) {
        const KyrMathPoint at = macro->GetMathPoint();
        EXPECT_NEAR(at.GetX(), c.at * r, 1e-15) << "order " << order;
        EXPECT_EQ(at.GetY(), 0.0);
        EXPECT_EQ(at.GetZ(), 0.0);
      });
}

INSTANTIATE_TEST_SUITE_P(
    Spreads, KyrMacroPointSpreadTest,
    ::testing::Values(
        SpreadCase{"WithinTheResolution_TheSmaller", {0.0, 1.0}, 0.0},
        SpreadCase{"TwoCutsJoined_TheMiddle", {0.0, 0.0, 0.0, 1.04, 1.04}, 0.52},
        SpreadCase{"ThreeApart_TheMiddle", {0.0, 1.1, 1.8}, 0.9},
        SpreadCase{"AtTwiceTheResolution_TheMiddle", {0.0, 2.0}, 1.0},
        SpreadCase{"BeyondTwiceTheResolution_TheSmaller", {0.0, 2.5}, 0.0},
        SpreadCase{"OneFarPoint_TheSmaller", {0.0, 0.5, 3.0}, 0.0}),
    [](const ::testing::TestParamInfo<SpreadCase>& info) { return info.param.name; });

TEST_F(KyrMacroPointTest, SpreadPointsWithACartesianPoint_GiveTheCartesianPoint) {
  const double r = factory_.GetResolution();
  macro_->AddPoint(atStart_);
  macro_->AddPoint(factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(1.5 * r), edgeCurve_));
  EXPECT_NEAR(macro_->GetMathPoint().GetX(), 0.75 * r, 1e-15);
  macro_->AddPoint(corner_);
  EXPECT_EQ(macro_->GetMathPoint(), KyrMathPoint(0, 0, 0));
}

// Cartesian points at `cartesians` among points on the x axis at `onAxis`: the position the
// macro point gives, whatever the order in which the points were added (a vertex merged from
// two that each had a cartesian point, met in either order of the operands).
struct CartesianCase {
  const char* name;
  std::vector<KyrMathPoint> cartesians;
  std::vector<double> onAxis;
  KyrMathPoint best;
};

void PrintTo(const CartesianCase& c, std::ostream* os) { *os << c.name; }

class KyrMacroPointCartesianTest : public KyrCubeEdgeFixture,
                                   public ::testing::WithParamInterface<CartesianCase> {};

TEST_P(KyrMacroPointCartesianTest, AnyOrderOfAddition_GivesTheSamePosition) {
  const CartesianCase& c = GetParam();
  const int cartesians = static_cast<int>(c.cartesians.size());
  ForEveryOrderOfAddition(
      factory_, c.cartesians.size() + c.onAxis.size(),
      [&](int i) -> KyrPoint* {
        if (i < cartesians) return factory_.CreateCartesianPoint(c.cartesians[i]);
        return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(c.onAxis[i - cartesians]),
                                               edgeCurve_);
      },
      [&](KyrMacroPoint* macro, int order) {
        EXPECT_EQ(macro->GetMathPoint(), c.best) << "order " << order;
      });
}

INSTANTIATE_TEST_SUITE_P(
    Positions, KyrMacroPointCartesianTest,
    ::testing::Values(
        CartesianCase{"TwoApart_TheSmallerX",
                      {KyrMathPoint(1, 0, 0), KyrMathPoint(0.999, 0, 0)},
                      {},
                      KyrMathPoint(0.999, 0, 0)},
        CartesianCase{"SameX_TheSmallerY",
                      {KyrMathPoint(0.5, 1e-4, 0), KyrMathPoint(0.5, 0, 1e-4)},
                      {},
                      KyrMathPoint(0.5, 0, 1e-4)},
        CartesianCase{"SameXAndY_TheSmallerZ",
                      {KyrMathPoint(0.5, 0, 1e-4), KyrMathPoint(0.5, 0, 0)},
                      {0.5},
                      KyrMathPoint(0.5, 0, 0)},
        CartesianCase{"AmongSharedPointsOnACurve_TheSmallerCartesian",
                      {KyrMathPoint(1e-4, 0, 0), KyrMathPoint(0, 0, 1e-4)},
                      {1e-4, 1e-4},
                      KyrMathPoint(0, 0, 1e-4)}),
    [](const ::testing::TestParamInfo<CartesianCase>& info) { return info.param.name; });
