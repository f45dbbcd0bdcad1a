// The record of cells that share parent cell manifolds and journal information: which records
// are the same, and the absorption of one record's cells by another.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrSetOfCellsParentManifolds.h"
#include "KyrSheetMetalAgentsUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {
// Two independent groups of tests over a closed cube. The first fixture puts cell manifolds on
// cube faces 0 to 2 for use as parents, and its tests wrap faces 3 and 4 in records that they
// compare and merge. The second fixture puts one cell manifold on each face and runs a table of
// leaf and image positions through the grouping utility. In both, SetUp makes the solid first,
// then its live body, then the manifolds, and the numbers in the tables are positions in the
// solid's face array.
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
  // A negative position appends a null parent, which is how a row expresses a list with a hole;
  // other positions must stay within 0 to 2, the manifolds SetUp made.
  KyrListPtrKyrCellManifold Parents(std::initializer_list<int> positions) {
    KyrListPtrKyrCellManifold list;
    for (int p : positions) list.Append(p < 0 ? nullptr : cms_[p]);
    return list;
  }

  // Declared before brep_, whose initializer takes a reference to it; members are built in
  // declaration order and destroyed in reverse.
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
  // The initializer lists only view their arrays, which live as long as this braced array does;
  // copying rows into a longer-lived container would leave them dangling.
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
    // The two records hold different cells, faces 3 and 4, so a row that expects true also shows
    // that the cells take no part in the comparison.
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
  // A null cell leaves the record empty instead of adding a null entry, and with the flag set the
  // value 2 is kept, where the 7 given above without it reads back as 0.
  KyrSetOfCellsParentManifolds empty(nullptr, &factory_, nullptr, Parents({0}), 1, 2);
  EXPECT_EQ(empty.GetCells().Size(), 0);
  EXPECT_EQ(empty.GetValue(), 2);
  first.Merge(second);
  ASSERT_EQ(first.GetCells().Size(), 2);
  // Positions in these lists count from 1, so the absorbed cell is the second, after the record's
  // own.
  EXPECT_EQ(first.GetCells()[2], Cell(4));
  EXPECT_EQ(second.GetCells().Size(), 0);
  EXPECT_EQ(second.GetParents().Size(), 1) << "the parents stay";
}
}  // namespace

namespace {

// The leaves of a sheet-metal part grouped by their images on the cube, one cell manifold per
// face (z = 0, z = 1, y = 0, y = 1, x = 0, x = 1): two leaves fall into one group only when two
// distinct images around the first reach the other's neighbourhood.
struct LeafRow {
  // Also becomes the suffix of the test name, so it must be unique and hold only letters and
  // digits.
  const char* name;
  std::vector<int> leaves;
  std::vector<int> images;
  // Expected groups in the order the utility returns them, each given as positions of leaves.
  std::vector<std::vector<int>> groups;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of LeafRow;
// without it a failure prints the raw bytes of the row.
void PrintTo(const LeafRow& row, std::ostream* os) { *os << row.name; }

class KyrSheetMetalLeavesTest : public ::testing::TestWithParam<LeafRow> {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr);
    ASSERT_NE(live_, nullptr);
    for (KyrVqFace* face : solid_.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
      cms_.push_back(live_->CreateCellManifold(cells));
      ASSERT_NE(cms_.back(), nullptr);
    }
    configuration_ = new KyrSoftwareConfiguration;
  }
  void TearDown() override { configuration_->Release(); }
  KyrListPtrKyrCellManifold Cms(const std::vector<int>& indices) const {
    KyrListPtrKyrCellManifold list;
    // The checked access throws on a wrong position in a row, which fails that test instead of
    // reading past the vector.
    for (int i : indices) list.Append(cms_.at(static_cast<size_t>(i)));
    return list;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBody* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_P(KyrSheetMetalLeavesTest, Groups_LeavesReachedThroughTwoImages) {
  const LeafRow& row = GetParam();
  KyrSheetMetalAgentsUtilities utilities(brep_.BodyItf(), configuration_);
  KyrListPtrKyrCellManifold leaves = Cms(row.leaves);
  KyrListPtrKyrCellManifold images = Cms(row.images);
  KyrListPtrListPOfKyrCellManifold groups;
  EXPECT_EQ(utilities.SortParentLeavesImagesByGroupAndByType(leaves, images, groups), 0);
  // Has to stop the test on a mismatch, since the loop below indexes the row's groups by the
  // returned count.
  ASSERT_EQ(groups.Size(), static_cast<int>(row.groups.size()));
  for (int i = 1; i <= groups.Size(); ++i) {
    EXPECT_EQ(*groups[i], Cms(row.groups[static_cast<size_t>(i - 1)])) << i;
    // The caller owns each returned inner list; the cell manifolds in it are not deleted here.
    delete groups[i];
  }
}

// In the last row the image y = 0 borders both leaves, z = 0 and x = 0, but the image x = 1
// borders z = 0 and lies opposite x = 0. One shared image is not enough, so the leaves stay apart.
// In the second row y = 0 and y = 1 both border z = 0 and z = 1, which gives one group.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSheetMetalLeavesTest,
    ::testing::Values(LeafRow{"OneNeighbouringImage", {0}, {2}, {{0}}},
                      LeafRow{"TwoImagesAroundBothLeaves", {0, 1}, {2, 3}, {{0, 1}}},
                      LeafRow{"LinkedThroughASingleImage", {0, 4}, {2, 5}, {{0}, {4}}}),
    [](const ::testing::TestParamInfo<LeafRow>& info) { return info.param.name; });

TEST(KyrSheetMetalAgentsUtilities, WithoutBodyOrConfiguration_Fails) {
  KyrListPtrKyrCellManifold leaves, images;
  KyrListPtrListPOfKyrCellManifold groups;
  KyrSheetMetalAgentsUtilities none(nullptr, nullptr);
  // The lists are empty too, so the return code is what tells a missing body and configuration
  // from having nothing to sort.
  EXPECT_EQ(none.SortParentLeavesImagesByGroupAndByType(leaves, images, groups),
            static_cast<long>(0x80004005L));
  EXPECT_EQ(groups.Size(), 0);
}

}  // namespace
