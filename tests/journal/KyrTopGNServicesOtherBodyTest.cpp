// The grouping service asked about a body of another library (a polyhedral body): the body's own
// grouping query answers, with its groups and their sizes, where a body of this library would
// be grouped by its kernel.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPolyBody.h"
#include "KyrTopBRepFaceCellNeighbours.h"
#include "KyrTopGN_Services.h"
#include "KyrVqFace.h"

namespace {

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

TEST(KyrTopGNServicesOtherBody, GroupCells_AnswersTheBodysOwnGrouping) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  auto* poly = new KyrTestPolyBody(&factory);
  ASSERT_NE(poly->Body(), nullptr);
  // The other body groups the three cells asked into a group of two and a group of one, in an
  // order of its own.
  KyrListPtrKyrCell cells;
  for (int i : {0, 1, 2}) cells.Append(Itf(cube.Faces()[i]));
  for (int i : {2, 0, 1}) poly->groupedCells.Append(Itf(cube.Faces()[i]));
  poly->groupSizes.Append(2);
  poly->groupSizes.Append(1);

  const int modeBefore = KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours();
  KyrListPtrKyrCell grouped;
  KyrRawCollKyrLONG32 sizes;
  EXPECT_EQ(KyrTopGN_GroupCells(poly->Body(), &cells, sizes, grouped, 0, nullptr), 0);
  EXPECT_EQ(poly->groupAsked, &cells);
  EXPECT_EQ(grouped, poly->groupedCells);
  EXPECT_EQ(sizes, poly->groupSizes);
  EXPECT_EQ(KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours(), modeBefore);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
