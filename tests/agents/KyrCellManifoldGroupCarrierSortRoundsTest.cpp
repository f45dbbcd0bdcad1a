// The carrier's journal sort of the images left over by the feature attribute: pieces of one
// split go to output groups of their own, one group per round, and the sort stops after 99
// rounds, leaving the further pieces unorganised.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCellManifoldGroupCarrier.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalList.h"
#include "KyrTestLiveCubeGroups.h"

namespace {
using namespace kyr_test_groups;

class KyrCellManifoldGroupCarrierSortRoundsTest : public LiveCubeGroups {};

// A cube face split into `pieces` empty cell manifolds of the live cube, reported as one split
// item with an information number: every piece is a sibling of every other, so each round of
// the sort peels off one piece alone.
TEST_F(KyrCellManifoldGroupCarrierSortRoundsTest, Organize_TheJournalSortStopsAfter99Rounds) {
  struct Row {
    int pieces;
    int groups;
  };
  for (const Row& row : {Row{2, 2}, Row{99, 99}, Row{100, 99}, Row{102, 99}}) {
    SCOPED_TRACE(row.pieces);
    KyrListPtrKyrCellManifold images;
    KyrListPtrKyrIOrxObject before, after;
    before.Append(cms_[0]);
    for (int i = 0; i < row.pieces; ++i) {
      KyrListPtrKyrCell none;
      KyrCellManifold* piece = live_->CreateCellManifold(none);
      ASSERT_NE(piece, nullptr);
      images.Append(piece);
      after.Append(piece);
    }
    KyrOrxJournalList journal;
    auto* info = new KyrOrxJournalInfo(1);
    journal.Report(24, before, after, info);
    info->Release();
    KyrCellManifoldGroupCarrier carrier;
    carrier.SetCellManifoldJournal(&journal);
    KyrListPtrKyrCellManifoldGroup groups, sons;
    KyrListPtrListPOfKyrCellManifold organised;
    KyrListPtrListPOfShort organisedTypes;
    KyrListPtrListPOfKyrCellManifoldGroup organisedSons;
    EXPECT_EQ(carrier.OrganizeImageByGroup(groups, images, nullptr, sons, organised,
                                           organisedTypes, organisedSons, Extrusion()),
              0);
    ASSERT_EQ(organised.Size(), row.groups);
    EXPECT_EQ(organisedTypes.Size(), row.groups);
    EXPECT_EQ(organisedSons.Size(), row.groups) << "each output group gets the sons";
    for (int g = 1; g <= organised.Size(); ++g) {
      ASSERT_NE(organised[g], nullptr);
      ASSERT_EQ(organised[g]->Size(), 1) << g;
      EXPECT_EQ((*organised[g])[1], images[g]) << "pieces in image order";
      EXPECT_EQ(organisedTypes[g], nullptr) << "no types given";
    }
    for (int g = 1; g <= organised.Size(); ++g) delete organised[g];
    for (int g = 1; g <= organisedTypes.Size(); ++g) delete organisedTypes[g];
    for (int g = 1; g <= organisedSons.Size(); ++g) delete organisedSons[g];
  }
}

}  // namespace
