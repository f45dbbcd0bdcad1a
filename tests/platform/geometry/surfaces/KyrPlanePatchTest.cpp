// The plane as the boolean engine reads it: its mathematical plane, closure, canonical and
// underlying surfaces, parameter scale, its single patch with limits and box, the lock counter
// and the activation for face/face intersection.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrTolerance.h"

namespace {
// Checks a plane through the calls a boolean engine makes on any surface, mostly on one horizontal
// plane that the factory builds afresh for each test. The patch queries depend on one another: the
// single patch must repeat the surface limits, and its box must enclose the points evaluated at
// the corners of those limits. Expected extents come from the factory's tolerance, so they follow
// its infinite length. Lock count and activation are state on the surface itself, and the tests
// walk through their calls in order.
class KyrPlanePatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plane_ = factory_.CreatePlane(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 0, 1));
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use plane_
    // without checking it again.
    ASSERT_NE(plane_, nullptr);
  }
  KyrGeoFactory factory_;
  // Made by factory_ and not deleted by the fixture.
  KyrPlane* plane_ = nullptr;
};
}  // namespace

TEST_F(KyrPlanePatchTest, MathPlane_IsTheOriginAndTheUnitNormal) {
  // (1, 2, 2) has length 3, so a normalised normal reads (1/3, 2/3, 2/3); an input already of
  // length 1 would not show whether normalising happens.
  KyrPlane* tilted = factory_.CreatePlane(KyrMathPoint(-1, 0, 4), KyrMathDirection(1, 2, 2));
  ASSERT_NE(tilted, nullptr);
  KyrMathPlane math;
  tilted->GetMathPlane(math);
  ExpectNear(math.GetOrigin(), KyrMathPoint(-1, 0, 4));
  ExpectNear(math.GetNormal().GetVector(), KyrMathVector(1.0 / 3, 2.0 / 3, 2.0 / 3));
  // Every point of the surface lies on the mathematical plane.
  for (const KyrSurParam& uv : {KyrSurParam(0, 0), KyrSurParam(5, -3), KyrSurParam(-1e3, 7)}) {
    EXPECT_NEAR(math.SignedDistanceTo(tilted->EvalPoint(uv)), 0.0, 1e-9);
  }
}

TEST_F(KyrPlanePatchTest, Queries_AnswerAnOpenCanonicalPlaneOfScaleOne) {
  EXPECT_FALSE(plane_->IsClosedU());
  EXPECT_FALSE(plane_->IsClosedV());
  // Pointer comparison: the plane must answer itself, not an equal copy.
  EXPECT_EQ(plane_->GetCanonicalSurface(), plane_);
  EXPECT_EQ(plane_->GetUnderlyingSurface(), plane_);
  EXPECT_EQ(plane_->GetParamTransformationScale(), 1.0);
  // Scale 1: one unit of parameter covers one unit of length.
  EXPECT_NEAR(plane_->EvalPoint(KyrSurParam(2, 0)).DistanceTo(plane_->EvalPoint(KyrSurParam(0, 0))),
              2.0, 1e-12);
}

TEST_F(KyrPlanePatchTest, SinglePatch_HasTheMaximalLimitsAndTheirBox) {
  int countU = 0;
  int countV = 0;
  plane_->GetNumberOfPatches(countU, countV);
  EXPECT_EQ(countU, 1);
  EXPECT_EQ(countV, 1);
  KyrSurLimits maximal;
  plane_->GetLimits(maximal);
  KyrSurLimits patch;
  ASSERT_TRUE(plane_->GetPatchLimits(1, 1, patch));
  EXPECT_EQ(patch, maximal);
  KyrMathBox box;
  ASSERT_TRUE(plane_->GetPatchBox(1, 1, box));
  // For a +Z normal, u runs along x and v along y, so limits of plus or minus reach about the
  // origin (1, 2, 3) give these corners. The box has no thickness in z.
  const double reach = factory_.GetTolerance().GetInfiniteLength();
  ExpectNear(box.GetLow(), KyrMathPoint(1 - reach, 2 - reach, 3), 1e-6);
  ExpectNear(box.GetHigh(), KyrMathPoint(1 + reach, 2 + reach, 3), 1e-6);
}

TEST_F(KyrPlanePatchTest, TiltedPatchBox_HoldsTheFourCornersOfTheLimits) {
  KyrPlane* tilted = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 1, 1));
  ASSERT_NE(tilted, nullptr);
  KyrMathBox box;
  ASSERT_TRUE(tilted->GetPatchBox(1, 1, box));
  KyrSurLimits limits;
  tilted->GetLimits(limits);
  const double reach = factory_.GetTolerance().GetInfiniteLength();
  for (double ru : {0.0, 1.0}) {
    for (double rv : {0.0, 1.0}) {
      // The tolerance grows with reach because rounding in coordinates of that size grows with
      // them.
      EXPECT_TRUE(box.IsContaining(tilted->EvalPoint(limits.GetParamAt(ru, rv)), reach * 1e-12));
    }
  }
  // The box is no larger than the corners need: a corner touches each face of the box.
  const KyrMathPoint corner = tilted->EvalPoint(limits.GetParamAt(0, 0));
  const KyrMathPoint opposite = tilted->EvalPoint(limits.GetParamAt(1, 1));
  // The patch is a parallelogram, so its x extent is the larger x difference of its two diagonals.
  // Here u is (2, -1, -1) / sqrt 6 and v has no x component, so both diagonals give 2 * reach * 2
  // / sqrt 6.
  EXPECT_NEAR(box.GetHigh().GetX() - box.GetLow().GetX(),
              std::max(std::fabs(opposite.GetX() - corner.GetX()),
                       std::fabs(tilted->EvalPoint(limits.GetParamAt(1, 0)).GetX() -
                                 tilted->EvalPoint(limits.GetParamAt(0, 1)).GetX())),
              reach * 1e-12);
}

namespace {
struct PatchIndexRow {
  const char* name;
  int indexU;
  int indexV;
  // The answer expected from both GetPatchLimits and GetPatchBox.
  bool exists;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type; otherwise a failing row is printed as raw bytes.
void PrintTo(const PatchIndexRow& row, std::ostream* os) { *os << row.name; }
// Adds the parameter interface to the existing fixture, so each row runs the same SetUp and gets
// its own plane.
class KyrPlanePatchIndexTest : public KyrPlanePatchTest,
                               public ::testing::WithParamInterface<PatchIndexRow> {};
}  // namespace

TEST_P(KyrPlanePatchIndexTest, PatchQueries_AnswerOnlyInsideTheGrid) {
  const PatchIndexRow& row = GetParam();
  // Start values that differ from the plane's own limits and box, so a write by a refused query
  // shows up.
  KyrSurLimits limits(-1, -1, 1, 1);
  const KyrSurLimits before = limits;
  KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  const KyrMathBox boxBefore = box;
  EXPECT_EQ(plane_->GetPatchLimits(row.indexU, row.indexV, limits), row.exists);
  EXPECT_EQ(plane_->GetPatchBox(row.indexU, row.indexV, box), row.exists);
  // A refused index must leave both outputs as they were.
  if (!row.exists) {
    EXPECT_EQ(limits, before);
    EXPECT_EQ(box, boxBefore);
  }
}

// Indices count from 1: with a single patch only (1, 1) exists, and 0, 2 and -1 fall outside.
INSTANTIATE_TEST_SUITE_P(Rows, KyrPlanePatchIndexTest,
                         ::testing::Values(PatchIndexRow{"First", 1, 1, true},
                                           PatchIndexRow{"ZeroU", 0, 1, false},
                                           PatchIndexRow{"ZeroV", 1, 0, false},
                                           PatchIndexRow{"SecondU", 2, 1, false},
                                           PatchIndexRow{"SecondV", 1, 2, false},
                                           PatchIndexRow{"Negative", -1, -1, false}),
                         [](const ::testing::TestParamInfo<PatchIndexRow>& info) {
                           // Becomes part of the test name, so each row name must be unique and
                           // free of spaces and punctuation.
                           return std::string(info.param.name);
                         });

TEST_F(KyrPlanePatchTest, PatchOfParam_IsTheSinglePatchInsideAndOutside) {
  const double reach = factory_.GetTolerance().GetInfiniteLength();
  // The last two parameters lie beyond the limits. This query has no failure result, so it still
  // has to name patch 1, 1.
  for (const KyrSurParam& uv : {KyrSurParam(0, 0), KyrSurParam(-reach, reach),
                                KyrSurParam(3 * reach, 0), KyrSurParam(0, -5 * reach)}) {
    // 0 is not a valid patch index, so outputs left unwritten would fail the checks.
    int indexU = 0;
    int indexV = 0;
    plane_->GetPatchOfParam(uv, indexU, indexV);
    EXPECT_EQ(indexU, 1);
    EXPECT_EQ(indexV, 1);
  }
}

TEST_F(KyrPlanePatchTest, Lock_CountsAndUnlockBelowZeroIsReported) {
  EXPECT_EQ(plane_->GetLockCount(), 0);
  plane_->Lock();
  plane_->Lock();
  EXPECT_EQ(plane_->GetLockCount(), 2);
  plane_->Unlock();
  EXPECT_EQ(plane_->GetLockCount(), 1);
  plane_->Unlock();
  EXPECT_EQ(plane_->GetLockCount(), 0);
  // Set up after the balanced calls, just ahead of the one Unlock too many, which must give one
  // report and leave the count at 0 rather than -1.
  NullReportCounter reports;
  plane_->Unlock();
  EXPECT_EQ(plane_->GetLockCount(), 0);
  EXPECT_EQ(reports.Count(), 1);
}

TEST_F(KyrPlanePatchTest, Activation_MarksOneSurfaceWithoutChangingItsGeometry) {
  KyrPlane* other = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(plane_->IsActivatedForFaceFaceIntersection());
  const KyrMathPoint before = plane_->EvalPoint(KyrSurParam(0.5, 0.25));
  plane_->ActivateForFaceFaceIntersection();
  EXPECT_TRUE(plane_->IsActivatedForFaceFaceIntersection());
  EXPECT_FALSE(other->IsActivatedForFaceFaceIntersection());
  // The engine activates the next surface and deactivates the previous one.
  other->ActivateForFaceFaceIntersection();
  // Both surfaces are active at this moment, so this shows that deactivating one leaves the
  // other's mark alone.
  plane_->DeactivateForFaceFaceIntersection();
  EXPECT_FALSE(plane_->IsActivatedForFaceFaceIntersection());
  EXPECT_TRUE(other->IsActivatedForFaceFaceIntersection());
  // Activation is a flag and not a counter like the lock: a repeated deactivation changes nothing.
  plane_->DeactivateForFaceFaceIntersection();
  EXPECT_FALSE(plane_->IsActivatedForFaceFaceIntersection());
  EXPECT_EQ(plane_->EvalPoint(KyrSurParam(0.5, 0.25)), before);
}
