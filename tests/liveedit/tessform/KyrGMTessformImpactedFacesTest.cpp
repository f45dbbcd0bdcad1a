// The faces of a body met by a box, appended after what the list holds, and the box of an
// empty face list.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"

namespace {

using KyrGMTessformImpactedFacesTest = KyrTessformCubeTest;

// A list that already holds a face keeps it first; a box around the whole cube adds all six
// faces after it in the body's order (the face held is listed again). A body without faces
// adds nothing.
TEST_F(KyrGMTessformImpactedFacesTest, ImpactedFaces_AppendedInBodyOrder) {
  const KyrMathBox all(KyrMathPoint(-1, -1, -1), KyrMathPoint(2, 2, 2));
  KyrListPtrKyrFace impacted;
  impacted.Append(F(3));
  KyrGMTessformUtilities::GetImpactedByBBFaceList(&Body(), all, impacted);
  ASSERT_EQ(impacted.Size(), 7);
  EXPECT_EQ(impacted[1], F(3));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(impacted[i + 2], F(i)) << i;
  }
  KyrTestBrep empty(factory_);
  KyrGMTessformUtilities::GetImpactedByBBFaceList(empty.BodyItf(), all, impacted);
  EXPECT_EQ(impacted.Size(), 7);
  EXPECT_EQ(impacted[1], F(3));
  EXPECT_TRUE(NoOwedMemberMet());
}

// An empty face list leaves the box as it was, an empty box included.
TEST_F(KyrGMTessformImpactedFacesTest, BoxOfNoFaces_LeavesTheBox) {
  KyrListPtrKyrFace none;
  KyrMathBox box(KyrMathPoint(0, 0, -1), KyrMathPoint(0.5, 0.5, -0.5));
  KyrGMTessformUtilities::GetBoundingBoxFromListOfFaces(none, box);
  EXPECT_EQ(box.GetLow().DistanceTo(KyrMathPoint(0, 0, -1)), 0.0);
  EXPECT_EQ(box.GetHigh().DistanceTo(KyrMathPoint(0.5, 0.5, -0.5)), 0.0);
  KyrMathBox emptyBox;
  KyrGMTessformUtilities::GetBoundingBoxFromListOfFaces(none, emptyBox);
  EXPECT_TRUE(emptyBox.IsEmpty());
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
