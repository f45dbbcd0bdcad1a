// A plane with limits of its own: creation, what its limits and patch answer, copies and moves.

#include <gtest/gtest.h>

#include "KyrCloneManager.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurLimits.h"
#include "KyrTransfoManager.h"

namespace {

// Compares in the order low u, low v, high u, high v, which is also the argument order of the
// KyrSurLimits constructor. The checks are non-fatal, so one wrong bound still lets the other
// three be reported.
void ExpectLimits(const KyrSurface& surface, double lowU, double lowV, double highU,
                  double highV) {
  KyrSurLimits limits;
  surface.GetLimits(limits);
  double a = 0, b = 0, c = 0, d = 0;
  limits.GetExtremities(a, b, c, d);
  EXPECT_DOUBLE_EQ(a, lowU);
  EXPECT_DOUBLE_EQ(b, lowV);
  EXPECT_DOUBLE_EQ(c, highU);
  EXPECT_DOUBLE_EQ(d, highV);
}

TEST(KyrPlaneLimits, Creation_LimitsInsideTheMaximalOnesOnly) {
  KyrGeoFactory factory;
  // The maximal limits run from -reach to reach in both u and v, so the rows derive their bounds
  // from the factory's tolerance instead of fixing a number.
  const double reach = factory.GetTolerance().GetInfiniteLength();
  struct Row {
    const char* name;
    KyrSurLimits limits;
    bool made;
  };
  const Row rows[] = {
      {"a rectangle", KyrSurLimits(-1, -2, 3, 4), true},
      {"a segment (flat in v)", KyrSurLimits(0, 0, 1, 0), true},
      {"the maximal limits", KyrSurLimits(-reach, -reach, reach, reach), true},
      {"empty", KyrSurLimits(), false},
      {"past the maximal limits", KyrSurLimits(0, 0, 2 * reach, 1), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Taken anew for each row, because planes made by earlier rows stay in the factory and raise
    // its size.
    const int before = factory.Size();
    KyrPlane* plane = factory.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1), row.limits);
    EXPECT_EQ(plane != nullptr, row.made);
    EXPECT_EQ(factory.Size(), before + (row.made ? 1 : 0)) << "a refused plane is not left behind";
    if (plane) {
      EXPECT_TRUE(plane->HasOwnLimits());
    }
  }
}

TEST(KyrPlaneLimits, LimitsAndPatchFollowTheOwnLimits_EmptyLimitsGiveThemBack) {
  KyrGeoFactory factory;
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 2), KyrMathDirection(0, 0, 1), KyrSurLimits(-1, -2, 3, 4));
  ASSERT_NE(plane, nullptr);
  ExpectLimits(*plane, -1, -2, 3, 4);
  KyrSurLimits patch;
  // Patch numbers start at 1, and this plane answers with a single patch that begins at the low
  // corner of its own limits.
  ASSERT_TRUE(plane->GetPatchLimits(1, 1, patch));
  EXPECT_EQ(patch.GetLow(), KyrSurParam(-1, -2));
  KyrMathBox box;
  ASSERT_TRUE(plane->GetPatchBox(1, 1, box));
  // With zero tolerance the box must hold the corner (3, 4) itself, while u = 3.5, half a unit
  // past the high u of 3, must fall outside.
  EXPECT_TRUE(box.IsContaining(plane->EvalPoint(KyrSurParam(3, 4)), 0.0));
  EXPECT_FALSE(box.IsContaining(plane->EvalPoint(KyrSurParam(3.5, 4)), 0.0));

  // A p-line must lie within the plane's limits.
  EXPECT_NE(factory.CreatePLine(plane, KyrSurParam(-1, -2), KyrSurParam(3, 4)), nullptr);
  // The start (0, 0) is inside, but the end has u = 5 against a high u of 3, so one end outside is
  // enough for a refusal.
  EXPECT_EQ(factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(5, 0)), nullptr);

  const double reach = factory.GetTolerance().GetInfiniteLength();
  // A refused SetLimits must leave the earlier limits in force, hence the second look at -1, -2,
  // 3, 4.
  EXPECT_FALSE(plane->SetLimits(KyrSurLimits(0, 0, 2 * reach, 1)));
  ExpectLimits(*plane, -1, -2, 3, 4);
  // Empty limits mean something else here than at creation: CreatePlane refuses them, whereas
  // SetLimits accepts them, drops the plane's own limits and falls back to the maximal ones.
  EXPECT_TRUE(plane->SetLimits(KyrSurLimits()));
  EXPECT_FALSE(plane->HasOwnLimits());
  ExpectLimits(*plane, -reach, -reach, reach, reach);
}

TEST(KyrPlaneLimits, CopiesKeepThem_ScaledCopiesScaleThem) {
  KyrGeoFactory factory;
  KyrGeoFactory target;
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1), KyrSurLimits(-1, -2, 3, 4));
  ASSERT_NE(plane, nullptr);
  KyrCloneManager copier(&target, 1, nullptr);
  // Clone and GetImpl hand back a general type, so the cast also checks that the copy is still a
  // KyrPlane; it gives null otherwise.
  auto* copy = dynamic_cast<KyrPlane*>(plane->Clone(copier)->GetImpl());
  ASSERT_NE(copy, nullptr);
  ExpectLimits(*copy, -1, -2, 3, 4);

  // A uniform scaling by 2 with no translation, so each bound doubles: -1, -2, 3, 4 become -2, -4,
  // 6, 8.
  const KyrMathTransformation scaling({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, KyrMathVector());
  KyrTransfoManager mover(scaling, &target, KyrTransfoManager::kCopyType, nullptr);
  auto* moved = dynamic_cast<KyrPlane*>(plane->CloneAndMove3D(mover)->GetImpl());
  ASSERT_NE(moved, nullptr);
  ExpectLimits(*moved, -2, -4, 6, 8);
  // The same points of space bound the copy: the limits' corner maps onto the image of the
  // original corner.
  const KyrMathPoint corner = plane->EvalPoint(KyrSurParam(3, 4));
  // The parameters double along with the limits, so (6, 8) on the copy is the counterpart of (3,
  // 4) on the original.
  const KyrMathPoint image = moved->EvalPoint(KyrSurParam(6, 8));
  EXPECT_NEAR(image.GetX(), 2 * corner.GetX(), 1e-12);
  EXPECT_NEAR(image.GetY(), 2 * corner.GetY(), 1e-12);
}

// A p-line along a whole side of the plane's maximal limits, as long as twice the infinite
// length, still reaches its end: its limits hold [0, 1] and a point can be placed at its end.
TEST(KyrPlaneLimits, PLineAlongTheMaximalSide_ReachesItsEnd) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  ASSERT_NE(plane, nullptr);
  const double reach = factory.GetTolerance().GetInfiniteLength();
  KyrPLine* side =
      factory.CreatePLine(plane, KyrSurParam(-reach, -reach), KyrSurParam(reach, -reach));
  ASSERT_NE(side, nullptr);
  KyrCrvLimits limits;
  side->GetLimits(limits);
  EXPECT_TRUE(limits.IsContaining(KyrCrvParam(0)));
  // The ends lie 2 * reach apart, so parameter 1 is that far from the start. Cutting the limits at
  // one infinite length would stop them at 0.5 and leave the end out.
  EXPECT_TRUE(limits.IsContaining(KyrCrvParam(1)));
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(side);
  EXPECT_NE(factory.CreatePointOnEdgeCurve(side, KyrCrvParam(1), curve), nullptr);
  // A short p-line keeps the reach of the infinite length.
  KyrPLine* shortLine = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(2, 0));
  shortLine->GetLimits(limits);
  // Parameter 1 lies 2 units from the start here, so a length of reach corresponds to parameter
  // reach / 2, far beyond the end point at 1.
  EXPECT_DOUBLE_EQ(limits.GetHigh().GetParam(), reach / 2);
}

}  // namespace
