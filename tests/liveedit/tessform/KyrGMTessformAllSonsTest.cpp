// The sons of a group down a chain of 60 nested groups: the first 50 levels only; and the last
// cells and faces of cells through a journal.

#include <gtest/gtest.h>

#include <vector>

#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrManifoldGroups.h"

namespace {

class KyrGMTessformAllSonsTest : public KyrTessformCubeTest {};

TEST_F(KyrGMTessformAllSonsTest, ChainOfSixtyGroups_FiftySons) {
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(&Body(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell cells;
  cells.Append(F(0));
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(live->CreateCellManifold(cells));
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  KyrCellManifoldGroup* group = live->CreateCellManifoldGroup(leaves, layer);
  ASSERT_NE(group, nullptr);
  std::vector<KyrCellManifoldGroup*> chain{group};
  KyrListPtrKyrCellManifold none;
  for (int i = 1; i < 61; ++i) {
    KyrListPtrKyrCellManifoldGroup sons;
    sons.Append(chain.back());
    chain.push_back(live->CreateCellManifoldGroup(none, sons, layer));
    ASSERT_NE(chain.back(), nullptr) << i;
  }
  // chain[60] is the top; its sons go down to chain[0].
  KyrListPtrKyrCellManifoldGroup sons;
  KyrGMTessformUtilities::GetAllSons(chain[60], sons);
  ASSERT_EQ(sons.Size(), 50);
  EXPECT_EQ(sons[1], chain[59]);
  EXPECT_EQ(sons[50], chain[10]);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The direct images of each cell, never the cell itself even when kept; the images of one cell
// once each, repeated across cells; a null journal is invalid data.
TEST_F(KyrGMTessformAllSonsTest, LastCells_NeverTheCellItself) {
  KyrOrxJournalList journal;
  journal.ReportKeeping(F(0));
  KyrListPtrKyrIOrxObject first, into;
  first.Append(F(1));
  into.Append(F(3));
  into.Append(F(3));
  journal.Report(KyrOrxJournal::Modification, first, into);
  KyrListPtrKyrIOrxObject second, again;
  second.Append(F(2));
  again.Append(F(3));
  journal.Report(KyrOrxJournal::Modification, second, again);
  KyrListPtrKyrCell cells, out;
  cells.Append(F(0));
  cells.Append(nullptr);
  cells.Append(F(1));
  cells.Append(F(2));
  KyrGMTessformUtilities::FindLastCells(&journal, cells, out);
  EXPECT_EQ(out.Locate(F(0)), 0) << "a kept cell is not its own image";
  ASSERT_EQ(out.Size(), 2);
  EXPECT_EQ(out[1], F(3));
  EXPECT_EQ(out[2], F(3)) << "the image of two cells comes for each";
  EXPECT_THROW(KyrGMTessformUtilities::FindLastCells(nullptr, cells, out), KyrError);

  KyrListPtrKyrFace faces, lastFaces;
  faces.Append(F(0));
  KyrGMTessformUtilities::GetLastFaces(faces, &journal, lastFaces);
  EXPECT_EQ(lastFaces.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
