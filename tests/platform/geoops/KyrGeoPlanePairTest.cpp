// The tangency rule of two planes, run through every operator that applies it: the identical-
// surface test and its pre-filter, the surface/surface intersection, the crossing and signature
// of a curve on both planes, and the canonical filter. Each row is run in both operand orders;
// the operators must agree with the row and with each other (a filter that answers "cannot
// meet" rules out identical planes and any surface/surface solution; identical planes have no
// transversal crossing).

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrCrossingAndSignature.h"
#include "KyrCrvLimits.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFilterUtils.h"
#include "KyrGeoPlanePair.h"
#include "KyrIdenticalSurSur.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMathBox.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqFace.h"

namespace {

/// Plane 1 is z = 0 over the square [0, 10] x [0, 10] of (x, y). Plane 2 is plane 1 turned by
/// `angle` about the line y = `axis` of plane 1 and raised by `offset` along z; its limits are
/// the same square of its own (u, v), so that it faces plane 1's square. The curve given to the
/// crossing and signature is the p-line v = 5 of each plane.
struct PlanePairRow {
  const char* name;
  double angle;
  double offset;
  double axis;
  bool tangent;    // tangent (parallel or identical) over the squares
  bool identical;  // identical over the squares
  bool crossing;   // a surface/surface curve solution
};

void PrintTo(const PlanePairRow& row, std::ostream* os) { *os << row.name; }

// The resolution is 1e-3; over the 10-unit squares an angle of 1e-4 moves a plane by 1e-3.
const PlanePairRow kPlanePairRows[] = {
    {"SamePlane", 0.0, 0.0, 5.0, true, true, false},
    {"OffsetBelowResolution", 0.0, 4e-4, 5.0, true, true, false},
    {"TinyAngleWithinResolution", 1e-6, 0.0, 5.0, true, true, false},
    {"AngleOf1e9WithOffsetBelowResolution", 1e-9, 4e-4, 5.0, true, true, false},
    {"TiltAndOffsetWithinResolution", 5e-5, 4e-4, 0.0, true, true, false},
    {"TiltWithinResolutionApart", 5e-5, 2e-3, 0.0, true, false, false},
    {"ParallelFarApart", 0.0, 1.0, 5.0, true, false, false},
    {"OppositeNormalsOnThePlane", M_PI, 0.0, 5.0, true, true, false},
    {"AngleBeyondResolution", 1e-3, 0.0, 5.0, false, false, true},
    {"AngleJustBeyondResolution", 1.2e-4, 0.0, 5.0, false, false, true},
    {"CrossingWalls", M_PI / 2, 0.0, 5.0, false, false, true},
    {"AngleWithTheLineOutside", 1e-3, 0.0, 20.0, false, false, false},
};

class KyrPlanePairTest : public ::testing::TestWithParam<PlanePairRow> {
 protected:
  void SetUp() override {
    const PlanePairRow& row = GetParam();
    const double c = std::cos(row.angle), s = std::sin(row.angle);
    planes_[0] =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    // The point of plane 2 at v = axis is (x, axis, offset).
    planes_[1] =
        factory_.CreatePlane(KyrMathPoint(0, row.axis - row.axis * c, row.offset - row.axis * s),
                             KyrMathVector(1, 0, 0), KyrMathVector(0, c, s));
    ASSERT_TRUE(planes_[0] && planes_[1]);
    for (KyrPlane* plane : planes_) {
      ASSERT_TRUE(plane->SetLimits(limits_));
      lines_[plane == planes_[1]] =
          factory_.CreatePLine(plane, KyrSurParam(0, 5), KyrSurParam(10, 5));
      ASSERT_NE(lines_[plane == planes_[1]], nullptr);
      KyrMathBox box;
      for (double u : {0.0, 10.0})
        for (double v : {0.0, 10.0}) box.AddInside(plane->EvalPoint(KyrSurParam(u, v)));
      boxes_[plane == planes_[1]] = box;
    }
  }

  KyrGeoFactory factory_;
  KyrPlane* planes_[2] = {nullptr, nullptr};
  KyrPLine* lines_[2] = {nullptr, nullptr};
  KyrMathBox boxes_[2];
  const KyrSurLimits limits_{0, 0, 10, 10};
};

TEST_P(KyrPlanePairTest, EveryOperator_AnswersTheRowInBothOrders) {
  const PlanePairRow& row = GetParam();
  const double resolution = factory_.GetResolution();
  for (int first = 0; first < 2; ++first) {
    SCOPED_TRACE(first == 0 ? "plane 1 first" : "plane 2 first");
    KyrPlane* p1 = planes_[first];
    KyrPlane* p2 = planes_[1 - first];

    const KyrGeoPlanePair pair(*p1, KyrSurLimits(), *p2, KyrSurLimits(), resolution);
    EXPECT_EQ(pair.IsTangent(), row.tangent) << "deviation " << pair.GetDeviation();
    EXPECT_EQ(pair.IsIdentical(), row.identical);

    KyrIdenticalSurSur identical(&factory_, nullptr, p1, p2, 0);
    identical.SetLimits(p1, limits_);
    identical.SetLimits(p2, limits_);
    ASSERT_EQ(identical.Run(), 0);
    EXPECT_EQ(identical.IsIdentical(), row.identical);
    const bool skipped = KyrIdenticalSurSur::FilterSurfacesToTestTested(p1, p2);
    EXPECT_EQ(skipped, row.tangent && !row.identical);

    KyrIntersectionSurSur surSur(&factory_, nullptr, p1, p2, 0);
    surSur.SetLimits(p1, limits_);
    surSur.SetLimits(p2, limits_);
    surSur.SetBoundaryContacts(true);
    ASSERT_EQ(surSur.Run(), 0);
    EXPECT_EQ(surSur.GetNumberOfCurves(), row.crossing ? 1 : 0);
    const int solutions = surSur.GetNumberOfCurves() + surSur.GetNumberOfPoints();

    KyrIntersectionSign signs[2] = {0, 0};
    KyrIntersectionCrossing crossings[2] = {0, 0};
    KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(lines_[first]);
    const KyrMathPoint at = lines_[first]->EvalPoint(KyrCrvParam(0.5));
    GetCrossingAndSignature(nullptr, edgeCurve, lines_[first], lines_[1 - first],
                            KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)),
                            KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)), p1, p2, limits_, limits_,
                            signs, crossings, &at);
    const int expectedCrossing = row.tangent ? kKyrCrossingTangent : kKyrCrossingTransversal;
    EXPECT_EQ(crossings[0], expectedCrossing);
    EXPECT_EQ(crossings[1], expectedCrossing);

    const int canonical =
        KyrGeoFilterUtils::IsCanonicalIntersecting(nullptr, p1, limits_, boxes_[first], p2, limits_,
                                                   boxes_[1 - first], KyrMathBox(), resolution);
    const int canonicalOwnLimits = KyrGeoFilterUtils::IsCanonicalIntersecting(
        nullptr, p1, KyrSurLimits(), KyrMathBox(), p2, KyrSurLimits(), KyrMathBox(), KyrMathBox(),
        resolution);
    EXPECT_EQ(canonical, canonicalOwnLimits);

    // The operators agree with each other.
    if (canonical == 0) {
      EXPECT_FALSE(identical.IsIdentical());
      EXPECT_EQ(solutions, 0);
    }
    if (identical.IsIdentical()) {
      EXPECT_EQ(surSur.GetNumberOfCurves(), 0);
      EXPECT_NE(crossings[0], kKyrCrossingTransversal);
      EXPECT_EQ(canonical, 1);
    }
    if (row.crossing) {
      EXPECT_EQ(canonical, 1);
    }
  }
}

// The same planes under two faces, asked without limits (the planes' own limits in play): the
// cell filter agrees with the identical-surface pre-filter, and a pair it drops is neither
// identical nor crossed by the surface/surface intersection.
TEST_P(KyrPlanePairTest, FacesOnThePlanes_CellFilterAgreesWithTheOperators) {
  KyrTestBrep brep(factory_);
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
  KyrVqFace* faces[2];
  for (int i = 0; i < 2; ++i)
    faces[i] = brep.MakeFace(planes_[i]->GetOrigin(), planes_[i]->GetFirstDirection(),
                             planes_[i]->GetSecondDirection(), square);
  ASSERT_TRUE(faces[0] && faces[1]);
  for (int first = 0; first < 2; ++first) {
    SCOPED_TRACE(first == 0 ? "face 1 first" : "face 2 first");
    auto* cell1 = dynamic_cast<KyrCell*>(KyrTestModel::Itf(faces[first]));
    auto* cell2 = dynamic_cast<KyrCell*>(KyrTestModel::Itf(faces[1 - first]));
    ASSERT_TRUE(cell1 && cell2);
    KyrSurface* s1 = dynamic_cast<KyrFace*>(cell1)->GetSurface();
    KyrSurface* s2 = dynamic_cast<KyrFace*>(cell2)->GetSurface();
    const bool possible = KyrGeoFilterUtils::IsIntersectionPossible(nullptr, cell1, cell2);
    EXPECT_EQ(possible, !KyrIdenticalSurSur::FilterSurfacesToTestTested(s1, s2));
    KyrIdenticalSurSur identical(&factory_, nullptr, s1, s2, 0);
    ASSERT_EQ(identical.Run(), 0);
    KyrIntersectionSurSur surSur(&factory_, nullptr, s1, s2, 0);
    surSur.SetBoundaryContacts(true);
    ASSERT_EQ(surSur.Run(), 0);
    if (!possible) {
      EXPECT_FALSE(identical.IsIdentical());
      EXPECT_EQ(surSur.GetNumberOfCurves() + surSur.GetNumberOfPoints(), 0);
    }
    if (identical.IsIdentical()) {
      EXPECT_TRUE(possible);
      EXPECT_EQ(surSur.GetNumberOfCurves(), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrPlanePairTest, ::testing::ValuesIn(kPlanePairRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
