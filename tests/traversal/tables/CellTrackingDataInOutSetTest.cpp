// The record of the cell-tracking data: its cell set exists only once something is added, holds
// one entry per persistent tag, and Clear takes the record back to its empty state but keeps
// its kind.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "CellTrackingDataInOut.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"

namespace {

class CellTrackingDataInOutSetTest : public ::testing::Test {
 protected:
  void SetUp() override { solid_ = brep_.MakeClosedCube(); }
  KyrCell* Face(int i) const { return static_cast<KyrCell*>(solid_.faces[i]->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

TEST_F(CellTrackingDataInOutSetTest, EmptyList_NoSetUntilSomethingIsAdded) {
  const KyrListPtrKyrCell none;
  std::unique_ptr<CellTrackingDataInOut> record(
      new CellTrackingDataInOut(Face(0), brep_.BodyItf(), brep_.BodyItf(), none, 0));
  EXPECT_FALSE(record->cells.has_value());
  EXPECT_EQ(record->AddCell(nullptr), 0);
  EXPECT_FALSE(record->cells.has_value());
  const std::optional<std::vector<KyrCell*>> absent;
  const std::optional<std::vector<KyrCell*>> empty(std::in_place);
  record->AddCells(nullptr);
  record->AddCells(&absent);
  record->AddCells(&empty);
  EXPECT_FALSE(record->cells.has_value());
  const std::optional<std::vector<KyrCell*>> two(std::vector<KyrCell*>{Face(1), nullptr, Face(2)});
  record->AddCells(&two);
  ASSERT_TRUE(record->cells.has_value());
  EXPECT_EQ(*record->cells, (std::vector<KyrCell*>{Face(1), Face(2)}));
}

// Keys are persistent tags: the same cell again, or another cell given the same persistent tag,
// leaves one entry, from the list of the constructor as from AddCell.
TEST_F(CellTrackingDataInOutSetTest, SamePersistentTag_OneEntry) {
  solid_.faces[3]->SetPersistentTag(4711);
  solid_.faces[4]->SetPersistentTag(4711);
  KyrListPtrKyrCell list;
  list.Append(Face(3));
  list.Append(Face(3));
  list.Append(Face(4));
  std::unique_ptr<CellTrackingDataInOut> record(
      new CellTrackingDataInOut(Face(0), brep_.BodyItf(), brep_.BodyItf(), list, 1));
  ASSERT_TRUE(record->cells.has_value());
  EXPECT_EQ(*record->cells, std::vector<KyrCell*>{Face(3)});
  EXPECT_EQ(record->AddCell(Face(4)), 0);
  EXPECT_EQ(record->AddCell(Face(5)), 1);
  EXPECT_EQ(record->cells->size(), 2u);
}

// Clear on a default record leaves it default with kind 1; on a record of kind 0 it forgets the
// cell, the bodies and the set and keeps the kind.
TEST_F(CellTrackingDataInOutSetTest, Clear_ForgetsAllButTheKind) {
  CellTrackingDataInOut plain;
  plain.Clear();
  EXPECT_EQ(plain.trackedCell, nullptr);
  EXPECT_EQ(plain.fromBody, nullptr);
  EXPECT_EQ(plain.toBody, nullptr);
  EXPECT_FALSE(plain.cells.has_value());
  EXPECT_EQ(plain.kind, 1);

  KyrListPtrKyrCell list;
  list.Append(Face(1));
  CellTrackingDataInOut filled(Face(0), brep_.BodyItf(), brep_.BodyItf(), list, 0);
  filled.Clear();
  EXPECT_EQ(filled.trackedCell, nullptr);
  EXPECT_EQ(filled.fromBody, nullptr);
  EXPECT_EQ(filled.toBody, nullptr);
  EXPECT_FALSE(filled.cells.has_value());
  EXPECT_EQ(filled.kind, 0);
}

}  // namespace
