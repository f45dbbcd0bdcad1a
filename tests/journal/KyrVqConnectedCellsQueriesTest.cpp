// Queries of a set of connected cells by rank, and the boundaries of a set handed to the debug
// hook that watches them.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqConnectedCells.h"

namespace {

// Gives each test the one set that groups the three edges of a fresh wire. The record of owed
// members is cleared before the model is built and checked after the sets are deleted, so it
// covers the whole life of the sets.
class KyrVqConnectedCellsQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    brep_.MakeWire();
    brep_.Body()->GetAllCells(edges_, 1);
    KyrVqConnectedCells::GroupCells(edges_, brep_.BodyItf(), groups_, nullptr, 0, nullptr);
    ASSERT_EQ(groups_.Size(), 1);
    // Lists here count from 1, so the only group is at index 1.
    set_ = static_cast<KyrVqConnectedCells*>(groups_[1]);
  }
  void TearDown() override {
    // The groups come back as plain pointers that the caller must delete.
    for (int g = 1; g <= groups_.Size(); ++g) delete groups_[g];
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrGeoFactory factory_;
  // Built from factory_, so it must stay declared after it.
  KyrTestBrep brep_{factory_};
  KyrListPtrKyrCell edges_;
  KyrListPtrKyrConnectedCellsIterator groups_;
  KyrVqConnectedCells* set_ = nullptr;
};

TEST_F(KyrVqConnectedCellsQueriesTest, GetCellAndCheckRank_ByRank) {
  ASSERT_EQ(set_->Size(), 3);
  for (int i = 1; i <= set_->Size(); ++i) {
    KyrCell* cell = nullptr;
    int orientation = 0;
    set_->GetCell(i, cell, orientation);
    EXPECT_EQ(cell, (*set_)[i]);
    EXPECT_EQ(orientation, set_->Orientation(i));
  }
  struct Case {
    int rank, answer;
  };
  // Valid ranks run from 1 to Size(). With three edges, 1 and 3 are accepted, while 0, 4 and -1
  // are answered with 0.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 1}, Case{4, 0}, Case{-1, 0}})
    EXPECT_EQ(set_->CheckRank(c.rank), c.answer) << c.rank;
  KyrCell* cell = nullptr;
  int orientation = 0;
  EXPECT_EQ(KyrTestModel::CodeOf([&] { set_->GetCell(4, cell, orientation); }), 0x20010);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { set_->GetCell(0, cell, orientation); }), 0x20010);
}

TEST_F(KyrVqConnectedCellsQueriesTest, SelectBoundaryOfCells_OneSetPerFreeEnd) {
  KyrListPtrKyrConnectedCellsIterator ends;
  set_->SelectBoundaryOfCells(ends);
  ASSERT_EQ(ends.Size(), 2);
  for (int i = 1; i <= ends.Size(); ++i) {
    EXPECT_EQ(ends[i]->GetDimension(), 0);
    EXPECT_EQ(ends[i]->Size(), 1);
  }
  // Inner vertices of the wire belong to two edges and are not boundary. Only its two ends remain,
  // and they must be different vertices.
  EXPECT_NE((*ends[1])[1], (*ends[2])[1]);
  for (int i = 1; i <= ends.Size(); ++i) delete ends[i];
}

}  // namespace
