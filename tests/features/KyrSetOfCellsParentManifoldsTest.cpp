// The record of cells that share parent cell manifolds and journal information: which records
// are the same, and the absorption of one record's cells by another.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrSetOfCellsParentManifolds.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {
class KyrSetOfCellsParentManifoldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 3; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Cell(i));
      cms_[i] = live_->CreateCellManifold(cells);
    }
  }
  KyrCell* Cell(int i) {
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrListPtrKyrCellManifold Parents(std::initializer_list<int> positions) {
    KyrListPtrKyrCellManifold list;
    for (int p : positions) list.Append(p < 0 ? nullptr : cms_[p]);
    return list;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* cms_[3] = {};
};

TEST_F(KyrSetOfCellsParentManifoldsTest, IsSame_ParentsAsASetAndTheJournalInformation) {
  struct Row {
    const char* name;
    std::initializer_list<int> parents;
    unsigned char flag;
    int value;
    std::initializer_list<int> otherParents;
    unsigned char otherFlag;
    int otherValue;
    bool same;
  };
  const Row rows[] = {
      {"same parents in another order", {0, 1}, 1, 4, {1, 0}, 1, 4, true},
      {"another value with the flag", {0, 1}, 1, 4, {0, 1}, 1, 5, false},
      {"values not compared without flag", {0}, 0, 4, {0}, 0, 9, true},
      {"flag against no flag", {0}, 1, 0, {0}, 0, 0, false},
      {"one parent more", {0}, 0, 0, {0, 1}, 0, 0, false},
      {"another parent", {0, 1}, 0, 0, {0, 2}, 0, 0, false},
      {"a null parent in the other", {0, 1}, 0, 0, {0, -1}, 0, 0, false},
      {"no parents", {}, 0, 0, {}, 0, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSetOfCellsParentManifolds first(nullptr, &factory_, Cell(3), Parents(row.parents), row.flag,
                                       row.value);
    KyrSetOfCellsParentManifolds second(nullptr, &factory_, Cell(4), Parents(row.otherParents),
                                        row.otherFlag, row.otherValue);
    EXPECT_EQ(first.IsSame(second), row.same);
  }
}

TEST_F(KyrSetOfCellsParentManifoldsTest, Merge_MovesTheCellsAndTheValueIsZeroWithoutFlag) {
  KyrSetOfCellsParentManifolds first(nullptr, &factory_, Cell(3), Parents({0}), 0, 7);
  EXPECT_EQ(first.GetValue(), 0);
  KyrSetOfCellsParentManifolds second(nullptr, &factory_, Cell(4), Parents({0}), 0, 0);
  KyrSetOfCellsParentManifolds empty(nullptr, &factory_, nullptr, Parents({0}), 1, 2);
  EXPECT_EQ(empty.GetCells().Size(), 0);
  EXPECT_EQ(empty.GetValue(), 2);
  first.Merge(second);
  ASSERT_EQ(first.GetCells().Size(), 2);
  EXPECT_EQ(first.GetCells()[2], Cell(4));
  EXPECT_EQ(second.GetCells().Size(), 0);
  EXPECT_EQ(second.GetParents().Size(), 1) << "the parents stay";
}
}  // namespace
