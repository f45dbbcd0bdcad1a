// The edge curves made for the topology: simple edge curves over a curve and its twins, merged
// curves in their three forms, and intersection curves carrying one p-curve per plane; their
// hierarchical types and the copies that keep their kind.

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrEdgeCurveFixture.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeoFactoryProtected.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrGeometricTypes.h"
#include "KyrIntersectionCurve.h"
#include "KyrLine.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrMathTransformation.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrTransfoManager.h"

namespace {
class KyrEdgeCurveCreationTest : public KyrCubeEdgeFixture {
 protected:
  void SetUp() override {
    KyrCubeEdgeFixture::SetUp();
    // Same sense as the edge: x = u on the front face.
    frontForward_ = factory_.CreatePLine(front_, KyrSurParam(0, 0), KyrSurParam(1, 0));
    ASSERT_NE(frontForward_, nullptr);
  }
  // Every parameter of `from` in `limits` reads, through `merged`, the same point on `to`.
  void ExpectRunsAlong(const KyrEdgeCurve* merged, KyrCurve* from, KyrCurve* to, double low,
                       double high) {
    for (double ratio : {0.0, 0.25, 0.5, 1.0}) {
      const KyrCrvParam t(low + ratio * (high - low));
      KyrCrvParam s(-99);
      ASSERT_TRUE(merged->ConvertParam(from, t, to, s));
      ExpectNear(to->EvalPoint(s), from->EvalPoint(t), 1e-12);
    }
  }
  KyrGeoFactoryProtected protected_{&factory_};
  KyrPLine* frontForward_ = nullptr;
};
}  // namespace

TEST_F(KyrEdgeCurveCreationTest, SimCurve_IsAnEdgeCurveOverTheCurveWithItsParameter) {
  KyrSimCurve* sim = protected_.CreateSimCurve(line_);
  ASSERT_NE(sim, nullptr);
  EXPECT_EQ(sim->GetVolatileType(), KyrGeometricTypes::kSimCurve);
  EXPECT_EQ(sim->IsATypeOf(KyrGeometricTypes::kEdgeCurve), 1);
  EXPECT_EQ(sim->IsATypeOf(KyrGeometricTypes::kIntersectionCurve), 0);
  EXPECT_EQ(sim->GetNumberOfCurves(), 1);
  EXPECT_EQ(sim->GetReferenceCurve(), line_);
  EXPECT_TRUE(sim->GetMap(1).IsIdentity());
  EXPECT_EQ(sim->GetFactory(), &factory_);
  for (double t : {-2.0, 0.0, 0.5, 3.0}) {
    ExpectNear(sim->EvalPoint(KyrCrvParam(t)), line_->EvalPoint(KyrCrvParam(t)));
  }
}

TEST_F(KyrEdgeCurveCreationTest, SimCurve_RefusesNullAndEmptyCurves) {
  NullReportCounter reports;
  EXPECT_EQ(protected_.CreateSimCurve(nullptr), nullptr);
  EXPECT_EQ(reports.Count(), 1);
  const int before = factory_.Size();
  KyrEdgeCurve* empty = new KyrEdgeCurve(&factory_);
  EXPECT_EQ(protected_.CreateSimCurve(empty), nullptr);
  // The refused simple edge curve does not stay in the factory.
  EXPECT_EQ(factory_.Size(), before + 1);
}

namespace {
struct TwinRow {
  const char* name;
  std::vector<int> curves;  // 0 line, 1 p-line on the bottom, 2 front p-line against, 3 forward,
                            // -1 null
  double tolerance;
  bool made;
  long nullReports;
};
void PrintTo(const TwinRow& row, std::ostream* os) { *os << row.name; }
class KyrSimCurveTwinTest : public KyrEdgeCurveCreationTest,
                            public ::testing::WithParamInterface<TwinRow> {};
}  // namespace

TEST_P(KyrSimCurveTwinTest, ListForm_TakesTwinsThatRunAlongTheReference) {
  const TwinRow& row = GetParam();
  KyrCurve* const pool[] = {line_, onBottom_, onFront_, frontForward_};
  KyrListPtrKyrCurve curves;
  for (int index : row.curves) curves.Append(index < 0 ? nullptr : pool[index]);
  const int before = factory_.Size();
  NullReportCounter reports;
  KyrSimCurve* sim = protected_.CreateSimCurve(curves, row.tolerance);
  EXPECT_EQ(sim != nullptr, row.made);
  EXPECT_EQ(reports.Count(), row.nullReports);
  EXPECT_EQ(factory_.Size(), before + (row.made ? 1 : 0));
  if (sim) {
    ASSERT_EQ(sim->GetNumberOfCurves(), static_cast<int>(row.curves.size()));
    for (int i = 1; i <= sim->GetNumberOfCurves(); ++i) {
      EXPECT_EQ(sim->GetCurve(i), pool[row.curves[i - 1]]);
      EXPECT_TRUE(sim->GetMap(i).IsIdentity());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSimCurveTwinTest,
    ::testing::Values(TwinRow{"PCurveAlone", {1}, 0.0, true, 0},
                      TwinRow{"PCurveAndTwin", {1, 3}, 0.0, true, 0},
                      TwinRow{"LineAndTwoTwins", {0, 1, 3}, 0.0, true, 0},
                      TwinRow{"TwinAgainstTheReference", {1, 2}, 0.0, false, 0},
                      TwinRow{"Empty", {}, 0.0, false, 0},
                      TwinRow{"NullTwin", {1, -1}, 0.0, false, 1},
                      TwinRow{"ToleranceAtResolution", {1, 3}, 1e-3, true, 0}),
    [](const ::testing::TestParamInfo<TwinRow>& info) { return std::string(info.param.name); });

// A tolerance above the resolution takes the twins that stray within it, and the simple curve
// keeps the largest distance as its gap; a twin farther than the tolerance is still refused.
TEST_F(KyrEdgeCurveCreationTest, SimCurve_ToleranceAboveResolutionKeepsTheGap) {
  KyrLine* reference = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrLine* near = factory_.CreateLine(KyrMathPoint(0, 0.02, 0), KyrMathPoint(1, 0.05, 0));
  KyrLine* exact = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrListPtrKyrCurve curves;
  curves.Append(reference);
  curves.Append(exact);
  curves.Append(near);
  ForgetOwedMembersMet();
  KyrSimCurve* sim = protected_.CreateSimCurve(curves, 0.1);
  ASSERT_NE(sim, nullptr);
  EXPECT_EQ(sim->GetNumberOfCurves(), 3);
  EXPECT_NEAR(sim->GetGap(), 0.05, 1e-12);
  const int before = factory_.Size();
  EXPECT_EQ(protected_.CreateSimCurve(curves, 0.04), nullptr);
  EXPECT_EQ(protected_.CreateSimCurve(curves, 0.0), nullptr);
  EXPECT_EQ(factory_.Size(), before);
  // Twins within the resolution leave no gap.
  KyrListPtrKyrCurve close;
  close.Append(reference);
  close.Append(exact);
  sim = protected_.CreateSimCurve(close, 0.1);
  ASSERT_NE(sim, nullptr);
  EXPECT_EQ(sim->GetGap(), 0.0);
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {
struct MergeRow {
  const char* name;
  // The second curve: a line from `from` to `to`.
  KyrMathPoint from;
  KyrMathPoint to;
  double low1, high1, low2, high2;
  bool made;
  short orientation;  // of the second curve in the merged curve
};
void PrintTo(const MergeRow& row, std::ostream* os) { *os << row.name; }
class KyrMergedCurveTest : public KyrEdgeCurveCreationTest,
                           public ::testing::WithParamInterface<MergeRow> {};
}  // namespace

// The edge's line runs from (0, 0, 0) at 0 to (1, 0, 0) at 1.
TEST_P(KyrMergedCurveTest, LimitsForm_MapsTheEndsWhereTheCurvesMeet) {
  const MergeRow& row = GetParam();
  KyrLine* other = factory_.CreateLine(row.from, row.to);
  ASSERT_NE(other, nullptr);
  const KyrCrvLimits limits1(KyrCrvParam(row.low1), KyrCrvParam(row.high1));
  const KyrCrvLimits limits2(KyrCrvParam(row.low2), KyrCrvParam(row.high2));
  const int before = factory_.Size();
  KyrEdgeCurve* merged = protected_.CreateMergedCurve(line_, limits1, other, limits2);
  EXPECT_EQ(merged != nullptr, row.made);
  EXPECT_EQ(factory_.Size(), before + (row.made ? 1 : 0));
  if (!merged) return;
  EXPECT_EQ(merged->GetReferenceCurve(), line_);
  EXPECT_TRUE(merged->GetMap(1).IsIdentity());
  EXPECT_EQ(merged->GetOrientation(other), row.orientation);
  EXPECT_EQ(merged->IsSameDirection(other), row.orientation);
  ExpectRunsAlong(merged, line_, other, row.low1, row.high1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrMergedCurveTest,
    ::testing::Values(
        MergeRow{"SameSenseSameSpeed", {0, 0, 0}, {1, 0, 0}, 0, 1, 0, 1, true, 1},
        MergeRow{"SameSenseOtherSpeed", {-1, 0, 0}, {3, 0, 0}, 0.25, 0.75, 0.3125, 0.4375, true, 1},
        MergeRow{"OppositeSense", {2, 0, 0}, {0, 0, 0}, 0, 1, 0.5, 1, true, -1},
        MergeRow{"EndsDoNotMeet", {0, 1, 0}, {1, 1, 0}, 0, 1, 0, 1, false, 0},
        MergeRow{"OnlyOneEndMeets", {0, 0, 0}, {1, 1, 0}, 0, 1, 0, 1, false, 0},
        MergeRow{"FirstLimitsWithoutLength", {0, 0, 0}, {1, 0, 0}, 0.5, 0.5, 0, 1, false, 0},
        MergeRow{"SecondLimitsWithoutLength", {0, 0, 0}, {1, 0, 0}, 0, 1, 0.5, 0.5, false, 0}),
    [](const ::testing::TestParamInfo<MergeRow>& info) { return std::string(info.param.name); });

// One curve given twice (two edges of one edge curve found overlapping) merges nothing: over
// one stretch an edge curve answers itself and a plain curve a new edge curve of that curve
// alone; over two stretches that differ the curve does not overlap itself there.
TEST_F(KyrEdgeCurveCreationTest, LimitsForm_OneCurveTwiceOverOneStretch_IsThatCurve) {
  const struct {
    const char* name;
    bool edgeCurve;
    double low2, high2;
    bool made;
  } rows[] = {
      {"the edge curve over one stretch", true, 0.25, 0.75, true},
      {"the line over one stretch", false, 0.25, 0.75, true},
      {"the edge curve over another stretch", true, 0.5, 1.0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCurve* curve = row.edgeCurve ? static_cast<KyrCurve*>(edgeCurve_) : line_;
    const KyrCrvLimits limits1(KyrCrvParam(0.25), KyrCrvParam(0.75));
    const KyrCrvLimits limits2(KyrCrvParam(row.low2), KyrCrvParam(row.high2));
    const int before = factory_.Size();
    KyrEdgeCurve* merged = protected_.CreateMergedCurve(curve, limits1, curve, limits2);
    ASSERT_EQ(merged != nullptr, row.made);
    if (!merged) {
      EXPECT_EQ(factory_.Size(), before);
      continue;
    }
    if (row.edgeCurve) {
      EXPECT_EQ(merged, edgeCurve_);
      EXPECT_EQ(factory_.Size(), before);
    } else {
      EXPECT_EQ(factory_.Size(), before + 1);
      EXPECT_EQ(merged->GetNumberOfCurves(), 1);
      EXPECT_EQ(merged->GetReferenceCurve(), line_);
    }
  }
}

// The map form takes one curve given twice as the limits form does: the edge-curve
// computation hands it the same curve on both sides when two confused edges lie on one curve.
TEST_F(KyrEdgeCurveCreationTest, MapForm_OneCurveTwiceOverOneStretch_IsThatCurve) {
  const struct {
    const char* name;
    bool edgeCurve;
    KyrMapX map;
    bool made;
  } rows[] = {
      {"the edge curve onto itself", true, KyrMapX(), true},
      {"the line onto itself", false, KyrMapX(), true},
      {"the edge curve shifted along itself", true, KyrMapX(1.0, 0.25), false},
      {"the edge curve run backwards", true, KyrMapX(-1.0, 1.0), false},
  };
  const KyrCrvLimits limits(KyrCrvParam(0.25), KyrCrvParam(0.75));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCurve* curve = row.edgeCurve ? static_cast<KyrCurve*>(edgeCurve_) : line_;
    const int before = factory_.Size();
    KyrEdgeCurve* merged = protected_.CreateMergedCurve(curve, limits, curve, row.map);
    ASSERT_EQ(merged != nullptr, row.made);
    if (!merged) {
      EXPECT_EQ(factory_.Size(), before);
    } else if (row.edgeCurve) {
      EXPECT_EQ(merged, edgeCurve_);
      EXPECT_EQ(factory_.Size(), before);
    } else {
      EXPECT_EQ(factory_.Size(), before + 1);
      EXPECT_EQ(merged->GetNumberOfCurves(), 1);
      EXPECT_EQ(merged->GetReferenceCurve(), line_);
    }
  }
}

TEST_F(KyrEdgeCurveCreationTest, MapForm_TakesTheGivenMapWhenTheEndsMeet) {
  KyrLine* other = factory_.CreateLine(KyrMathPoint(2, 0, 0), KyrMathPoint(0, 0, 0));
  const KyrCrvLimits limits(KyrCrvParam(0.0), KyrCrvParam(1.0));
  KyrEdgeCurve* merged = protected_.CreateMergedCurve(line_, limits, other, KyrMapX(-0.5, 1.0));
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetMap(2), KyrMapX(-0.5, 1.0));
  ExpectRunsAlong(merged, line_, other, 0.0, 1.0);
  EXPECT_EQ(protected_.CreateMergedCurve(line_, limits, other, KyrMapX(0.5, 0.0)), nullptr);
  EXPECT_EQ(protected_.CreateMergedCurve(line_, limits, other, KyrMapX(0.0, 1.0)), nullptr);
  NullReportCounter reports;
  EXPECT_EQ(protected_.CreateMergedCurve(nullptr, limits, other, KyrMapX()), nullptr);
  EXPECT_EQ(reports.Count(), 1);
}

namespace {
// Two edge curves along the cube edge: the fixture's (x = t) and one over a line drawn from
// (1, 0, 0) to (0, 0, 0) (x = 1 - s), with points at both ends of each.
class KyrMergedFromPointsTest : public KyrEdgeCurveCreationTest {
 protected:
  void SetUp() override {
    KyrEdgeCurveCreationTest::SetUp();
    back_ = factory_.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 0, 0));
    other_ = protected_.CreateSimCurve(back_);
    ASSERT_NE(other_, nullptr);
    start1_ = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.25), edgeCurve_);
    end1_ = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.75), edgeCurve_);
    start2_ = factory_.CreatePointOnEdgeCurve(back_, KyrCrvParam(0.75), other_);
    end2_ = factory_.CreatePointOnEdgeCurve(back_, KyrCrvParam(0.25), other_);
    ASSERT_TRUE(start1_ && end1_ && start2_ && end2_);
  }
  KyrLine* back_ = nullptr;
  KyrSimCurve* other_ = nullptr;
  KyrPointOnEdgeCurve* start1_ = nullptr;
  KyrPointOnEdgeCurve* end1_ = nullptr;
  KyrPointOnEdgeCurve* start2_ = nullptr;
  KyrPointOnEdgeCurve* end2_ = nullptr;
};
}  // namespace

TEST_F(KyrMergedFromPointsTest, WithoutMapping_TheMapSendsStartToStartAndEndToEnd) {
  KyrEdgeCurve* merged = protected_.CreateMergedCurve(start1_, end1_, start2_, end2_, nullptr, 0.0);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetReferenceCurve(), edgeCurve_);
  EXPECT_EQ(merged->GetMap(2), KyrMapX(-1.0, 1.0));
  EXPECT_EQ(merged->GetOrientation(back_), -1);
  // Nested members are reached through the composed maps.
  EXPECT_EQ(merged->GetOrientation(onFront_), -1);
  ExpectRunsAlong(merged, line_, back_, 0.25, 0.75);
  ExpectRunsAlong(merged, onFront_, back_, 0.25, 0.75);
}

TEST_F(KyrMergedFromPointsTest, LinearMapping_IsAcceptedWithinItsTolerance) {
  KyrMathSetOfPointsND mapping(2, 15);
  for (int i = 0; i < 15; ++i) {
    const double s = 0.25 + 0.5 * i / 14.0;
    mapping.AddPoint(s, 1.0 - s + (i % 2 ? 1e-7 : -1e-7));
  }
  EXPECT_NE(protected_.CreateMergedCurve(start1_, end1_, start2_, end2_, &mapping, 1e-6), nullptr);
  // Samples off the map by more than the tolerance: no linear map holds them.
  EXPECT_THROW(protected_.CreateMergedCurve(start1_, end1_, start2_, end2_, &mapping, 1e-8),
               KyrTopObjInternalError);
}

// Two edge curves on one small circle (radius 0.01, the parameter an angle): a sampled
// correspondence off the affine map by 1e-5 in angle moves the points by 1e-7 only and fits
// within the tolerance 1e-6 in space; off by 1e-3 it moves them by 1e-5 and no affine map
// holds it.
TEST_F(KyrEdgeCurveCreationTest, PointsForm_MappingOffTheMapInParameterButNotInSpace) {
  const KyrMathPoint centre(0, 0, 0);
  const KyrMathDirection normal(0, 0, 1);
  KyrCircle* first = factory_.CreateCircle(centre, normal, 0.01);
  KyrCircle* second = factory_.CreateCircle(centre, normal, 0.01);
  KyrSimCurve* one = protected_.CreateSimCurve(first);
  KyrSimCurve* two = protected_.CreateSimCurve(second);
  ASSERT_TRUE(one && two);
  KyrPointOnEdgeCurve* s1 = factory_.CreatePointOnEdgeCurve(first, KyrCrvParam(0.5), one);
  KyrPointOnEdgeCurve* e1 = factory_.CreatePointOnEdgeCurve(first, KyrCrvParam(1.5), one);
  KyrPointOnEdgeCurve* s2 = factory_.CreatePointOnEdgeCurve(second, KyrCrvParam(0.5), two);
  KyrPointOnEdgeCurve* e2 = factory_.CreatePointOnEdgeCurve(second, KyrCrvParam(1.5), two);
  ASSERT_TRUE(s1 && e1 && s2 && e2);
  auto mapping = [](double off) {
    KyrMathSetOfPointsND samples(2, 15);
    for (int i = 0; i < 15; ++i) {
      const double s = 0.5 + i / 14.0;
      samples.AddPoint(s, s + (i % 2 ? off : -off));
    }
    return samples;
  };
  const KyrMathSetOfPointsND near = mapping(1e-5);
  ForgetOwedMembersMet();
  KyrEdgeCurve* merged = protected_.CreateMergedCurve(s1, e1, s2, e2, &near, 1e-6);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetOrientation(second), 1);
  const KyrMathSetOfPointsND far = mapping(1e-3);
  EXPECT_THROW(protected_.CreateMergedCurve(s1, e1, s2, e2, &far, 1e-6), KyrTopObjInternalError);
}

// Points of one edge curve on both sides: the edge curve itself when both pairs stand at the
// same parameters, null when the second pair runs the other way.
TEST_F(KyrMergedFromPointsTest, PointsOfOneEdgeCurve_GiveThatEdgeCurve) {
  KyrPointOnEdgeCurve* start =
      factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.25), edgeCurve_);
  KyrPointOnEdgeCurve* end = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.75), edgeCurve_);
  ASSERT_TRUE(start && end);
  const int before = factory_.Size();
  EXPECT_EQ(protected_.CreateMergedCurve(start1_, end1_, start, end, nullptr, 0.0), edgeCurve_);
  EXPECT_EQ(protected_.CreateMergedCurve(start1_, end1_, end, start, nullptr, 0.0), nullptr);
  EXPECT_EQ(factory_.Size(), before);
}

TEST_F(KyrMergedFromPointsTest, Refusals_AnswerNull) {
  KyrMathSetOfPointsND wrongDimension(3);
  KyrPointOnEdgeCurve* sameParam =
      factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0.25), edgeCurve_);
  KyrPointOnEdgeCurve* elsewhere = factory_.CreatePointOnEdgeCurve(back_, KyrCrvParam(0.5), other_);
  struct Row {
    const char* name;
    KyrPointOnEdgeCurve *s1, *e1, *s2, *e2;
    const KyrMathSetOfPointsND* mapping;
    long nullReports;
  };
  const Row rows[] = {
      {"NullPoint", start1_, nullptr, start2_, end2_, nullptr, 1},
      {"EndsOnAnotherEdgeCurve", start1_, end2_, start2_, end1_, nullptr, 0},
      {"StartAndEndAtOneParameter", start1_, sameParam, start2_, end2_, nullptr, 0},
      {"EndsDoNotMeet", start1_, end1_, start2_, elsewhere, nullptr, 0},
      {"StartsSwapped", start1_, end1_, end2_, start2_, nullptr, 0},
      {"MappingOfDimensionThree", start1_, end1_, start2_, end2_, &wrongDimension, 0},
  };
  for (const Row& row : rows) {
    NullReportCounter reports;
    EXPECT_EQ(protected_.CreateMergedCurve(row.s1, row.e1, row.s2, row.e2, row.mapping, 0.0),
              nullptr)
        << row.name;
    EXPECT_EQ(reports.Count(), row.nullReports) << row.name;
  }
}

TEST_F(KyrEdgeCurveCreationTest, IntersectionCurve_CarriesOnePCurvePerPlane) {
  KyrIntersectionCurve* curve = factory_.CreateIntersectionCurve(onBottom_, frontForward_);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetNumberOfCurves(), 2);
  EXPECT_EQ(curve->GetReferenceCurve(), onBottom_);
  EXPECT_TRUE(curve->GetMap(2).IsIdentity());
  ExpectRunsAlong(curve, onBottom_, frontForward_, -1.0, 2.0);
  // The p-curve on a given plane is found by the iterator's required surface.
  KyrEdgeCurveIterator walk(curve, 1);
  walk.SetRequiredSurface(front_);
  EXPECT_EQ(walk.Next(), frontForward_);
  EXPECT_EQ(walk.Next(), nullptr);
}

TEST_F(KyrEdgeCurveCreationTest, IntersectionCurve_RefusesWhatIsNotOneCurveOnTwoSurfaces) {
  KyrPLine* secondOnBottom = factory_.CreatePLine(bottom_, KyrSurParam(0, 0), KyrSurParam(2, 0));
  const int before = factory_.Size();
  EXPECT_EQ(factory_.CreateIntersectionCurve(onBottom_, secondOnBottom), nullptr);
  EXPECT_EQ(factory_.CreateIntersectionCurve(onBottom_, onFront_), nullptr);
  KyrPLine* blank = new KyrPLine(&factory_);
  EXPECT_EQ(factory_.CreateIntersectionCurve(onBottom_, blank), nullptr);
  EXPECT_EQ(factory_.Size(), before + 1);
  NullReportCounter reports;
  EXPECT_EQ(factory_.CreateIntersectionCurve(nullptr, onFront_), nullptr);
  EXPECT_EQ(reports.Count(), 1);
}

TEST_F(KyrEdgeCurveCreationTest, TypeTests_AreHierarchical) {
  KyrIntersectionCurve* intersection = factory_.CreateIntersectionCurve(onBottom_, frontForward_);
  KyrSimCurve* sim = protected_.CreateSimCurve(line_);
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(), KyrMathDirection(0, 0, 1), 1.0);
  struct Row {
    const KyrOrxObject* object;
    unsigned code;
    int expected;
  };
  const Row rows[] = {
      {intersection, KyrGeometricTypes::kIntersectionCurve, 1},
      {intersection, KyrGeometricTypes::kEdgeCurve, 1},
      {intersection, KyrGeometricTypes::kCurve, 1},
      {intersection, KyrGeometricTypes::kSimCurve, 0},
      {intersection, KyrGeometricTypes::kPCurve, 0},
      {sim, KyrGeometricTypes::kSimCurve, 1},
      {sim, KyrGeometricTypes::kEdgeCurve, 1},
      {sim, KyrGeometricTypes::kIntersectionCurve, 0},
      {circle, KyrGeometricTypes::kCircle, 1},
      {circle, KyrGeometricTypes::kConic, 1},
      {circle, KyrGeometricTypes::kCurve, 1},
      {circle, KyrGeometricTypes::kPCircle, 0},
      {onBottom_, KyrGeometricTypes::kPCurve, 1},
      {onBottom_, KyrGeometricTypes::kPLine, 1},
      {onBottom_, KyrGeometricTypes::kLine, 0},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.object, nullptr);
    EXPECT_EQ(row.object->IsATypeOf(row.code), row.expected)
        << std::hex << row.object->GetVolatileType() << " against " << row.code;
  }
}

// A copy of an intersection curve or a simple edge curve is of the same kind.
TEST_F(KyrEdgeCurveCreationTest, Copies_KeepTheKindOfEdgeCurve) {
  KyrIntersectionCurve* intersection = factory_.CreateIntersectionCurve(onBottom_, frontForward_);
  KyrSimCurve* sim = protected_.CreateSimCurve(line_);
  KyrGeoFactory target;
  KyrTransfoManager manager(KyrMathTransformation::Translation({0, 0, 2}), &target,
                            KyrTransfoManager::kCopyType, nullptr);
  manager.Add(intersection);
  manager.Add(sim);
  manager.Run();
  KyrOrxObject* intersectionCopy = manager.ReadImage(intersection);
  KyrOrxObject* simCopy = manager.ReadImage(sim);
  ASSERT_NE(intersectionCopy, nullptr);
  ASSERT_NE(simCopy, nullptr);
  EXPECT_NE(dynamic_cast<KyrIntersectionCurve*>(intersectionCopy), nullptr);
  EXPECT_NE(dynamic_cast<KyrSimCurve*>(simCopy), nullptr);
  ExpectNear(static_cast<KyrCurve*>(simCopy)->EvalPoint(KyrCrvParam(0.5)), KyrMathPoint(0.5, 0, 2));
}
