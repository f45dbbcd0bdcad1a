// The propagation among candidate edges on either side of the level from which an edge of the
// result is no longer a candidate at its own vertices: the loop of the cube's bottom.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrEdge.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestOwedMembers.h"

namespace {

struct ClosedBoneRow {
  const char* name;
  bool older;  // below the closed-bone level
  bool branching;
  int size;
};
void PrintTo(const ClosedBoneRow& row, std::ostream* out) { *out << row.name; }

class KyrGMTessformClosedBoneLevelTest : public KyrTessformConfiguredCubeTest,
                                         public ::testing::WithParamInterface<ClosedBoneRow> {};

// From the edge along x, among the four edges of the bottom, without the smoothness test. From
// the level on the chain is followed round the loop: four edges. Below it the seed meets itself
// at its own vertex besides its neighbour: without branching that is a second candidate there
// and the result is emptied; with branching the loop is found all the same.
TEST_P(KyrGMTessformClosedBoneLevelTest, BottomLoop_OwnVerticesByLevel) {
  const ClosedBoneRow& row = GetParam();
  if (row.older)
    configuration_->SetOrxLevel("", KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone - 1);
  KyrListPtrKyrEdge candidates;
  candidates.Append(E(o_, x_));
  candidates.Append(E(x_, xy_));
  candidates.Append(E(y_, xy_));
  candidates.Append(E(o_, y_));
  KyrListPtrKyrEdge seeds, result;
  seeds.Append(E(o_, x_));
  KyrGMTessformUtilities::PropagateEdgesAmongEdges(configuration_, factory_, Body(), seeds,
                                                   candidates, result, row.branching, nullptr, 0,
                                                   nullptr);
  EXPECT_EQ(result.Size(), row.size);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMTessformClosedBoneLevelTest,
    ::testing::Values(ClosedBoneRow{"FromTheLevel", false, false, 4},
                      ClosedBoneRow{"BelowTheLevelEmptied", true, false, 0},
                      ClosedBoneRow{"BelowTheLevelWithBranching", true, true, 4}),
    [](const ::testing::TestParamInfo<ClosedBoneRow>& info) { return info.param.name; });

}  // namespace
