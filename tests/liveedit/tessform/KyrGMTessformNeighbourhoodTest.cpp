// The neighbourhood of cells never holds the input cells; the entire neighbourhood through the
// vertices may.

#include <gtest/gtest.h>

#include "KyrGMTessformUtilities.h"
#include "liveedit/KyrTessformCubeTestFixture.h"

namespace {

class KyrGMTessformNeighbourhoodTest : public KyrTessformCubeTest {};

TEST_F(KyrGMTessformNeighbourhoodTest, Neighbourhood_WithoutTheInputCells) {
  KyrListPtrKyrCell cells;
  cells.Append(F(0));
  cells.Append(F(2));
  KyrListPtrKyrCell around;
  KyrGMTessformUtilities::GetCellsNeighbourhood(cells, &Body(), around);
  EXPECT_GT(around.Size(), 0);
  EXPECT_EQ(around.Locate(F(0)), 0);
  EXPECT_EQ(around.Locate(F(2)), 0);
  KyrListPtrKyrCell entire;
  KyrGMTessformUtilities::GetCellsEntireNBH(cells, &Body(), entire, true);
  EXPECT_NE(entire.Locate(F(0)), 0) << "through the vertices the inputs come back";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
