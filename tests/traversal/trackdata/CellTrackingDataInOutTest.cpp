// The record of the cell-tracking data: what its constructors store, its cell set kept once per
// persistent tag and made only when there is something to put in it, Clear keeping the kind, and
// its pool.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CellTrackingDataInOut.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrTestBrep.h"
#include "KyrVqVertex.h"

namespace {

class CellTrackingDataInOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // a and b are two cells; twinOfA is another cell carrying the persistent tag of a.
    a_ = Cell(0, 101);
    b_ = Cell(1, 102);
    twinOfA_ = Cell(2, 101);
    untaggedC_ = Cell(3, 0);
    untaggedD_ = Cell(4, 0);
  }
  // The vertex at x = `x` of the source brep as a cell, given `persistentTag` when not 0.
  KyrCell* Cell(int x, int persistentTag) {
    KyrVqVertex* vertex = source_.Vertex(KyrMathPoint(x, 0, 0));
    if (persistentTag != 0) vertex->SetPersistentTag(persistentTag);
    return static_cast<KyrCell*>(vertex->GetInterface());
  }
  static KyrListPtrKyrCell List(const std::vector<KyrCell*>& cells) {
    KyrListPtrKyrCell list;
    for (KyrCell* cell : cells) list.Append(cell);
    return list;
  }
  static void ExpectDefault(const CellTrackingDataInOut& record) {
    EXPECT_EQ(record.trackedCell, nullptr);
    EXPECT_EQ(record.fromBody, nullptr);
    EXPECT_EQ(record.toBody, nullptr);
    EXPECT_FALSE(record.cells.has_value());
    EXPECT_EQ(record.kind, 1);
  }

  KyrGeoFactory factory_;
  KyrTestBrep source_{factory_};
  KyrTestBrep target_{factory_};
  KyrCell* a_ = nullptr;
  KyrCell* b_ = nullptr;
  KyrCell* twinOfA_ = nullptr;
  KyrCell* untaggedC_ = nullptr;
  KyrCell* untaggedD_ = nullptr;
};

TEST_F(CellTrackingDataInOutTest, DefaultRecord_NothingAndKindOne_ClearLeavesItDefault) {
  CellTrackingDataInOut record;
  ExpectDefault(record);
  record.Clear();
  ExpectDefault(record);
}

// The constructor stores the cell, the bodies and the flag as given, and its list as a set.
TEST_F(CellTrackingDataInOutTest, Construction_StoresFieldsAndTheListOncePerTag) {
  struct Row {
    const char* name;
    std::vector<KyrCell*> list;
    bool setExpected;
    std::vector<KyrCell*> expected;
  };
  const std::vector<Row> rows = {
      {"empty list", {}, false, {}},
      {"two cells in list order", {b_, a_}, true, {b_, a_}},
      {"nulls skipped", {nullptr, a_, nullptr, b_}, true, {a_, b_}},
      {"only nulls: a set with nothing", {nullptr}, true, {}},
      {"same cell twice", {a_, a_}, true, {a_}},
      {"same persistent tag: first kept", {a_, b_, twinOfA_}, true, {a_, b_}},
      {"untagged cells known by factory tag",
       {untaggedC_, untaggedD_, untaggedC_},
       true,
       {untaggedC_, untaggedD_}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (unsigned char flag : {0, 1}) {
      CellTrackingDataInOut record(a_, source_.BodyItf(), target_.BodyItf(), List(row.list), flag);
      EXPECT_EQ(record.trackedCell, a_);
      EXPECT_EQ(record.fromBody, source_.BodyItf());
      EXPECT_EQ(record.toBody, target_.BodyItf());
      EXPECT_EQ(record.kind, flag);
      ASSERT_EQ(record.cells.has_value(), row.setExpected);
      if (row.setExpected) {
        EXPECT_EQ(*record.cells, row.expected);
      }
    }
  }
}

TEST_F(CellTrackingDataInOutTest, EmptyList_NoSetUntilSomethingIsAdded) {
  struct Row {
    const char* name;
    void (*add)(CellTrackingDataInOut&, KyrCell*);
  };
  const std::vector<Row> rows = {
      {"AddCell", [](CellTrackingDataInOut& r, KyrCell* c) { EXPECT_EQ(r.AddCell(c), 1); }},
      {"AddCells",
       [](CellTrackingDataInOut& r, KyrCell* c) {
         const std::optional<std::vector<KyrCell*>> other = std::vector<KyrCell*>{c};
         r.AddCells(&other);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CellTrackingDataInOut record(a_, source_.BodyItf(), target_.BodyItf(), List({}), 0);
    EXPECT_FALSE(record.cells.has_value());
    row.add(record, b_);
    ASSERT_TRUE(record.cells.has_value());
    EXPECT_EQ(*record.cells, std::vector<KyrCell*>{b_});
  }
}

// AddCell answers whether the cell went in: not for a null cell, nor for one whose tag is held.
TEST_F(CellTrackingDataInOutTest, AddCell_OneEntryPerPersistentTag) {
  struct Step {
    KyrCell* cell;
    int answer;
    bool setExpected;
    std::vector<KyrCell*> after;
  };
  const std::vector<Step> steps = {
      {nullptr, 0, false, {}},  // nothing made for a null cell
      {a_, 1, true, {a_}},
      {a_, 0, true, {a_}},
      {twinOfA_, 0, true, {a_}},  // keys are tags
      {nullptr, 0, true, {a_}},
      {b_, 1, true, {a_, b_}},
      {untaggedC_, 1, true, {a_, b_, untaggedC_}},
      {untaggedD_, 1, true, {a_, b_, untaggedC_, untaggedD_}},
  };
  CellTrackingDataInOut record;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_EQ(record.AddCell(steps[i].cell), steps[i].answer);
    ASSERT_EQ(record.cells.has_value(), steps[i].setExpected);
    if (steps[i].setExpected) {
      EXPECT_EQ(*record.cells, steps[i].after);
    }
  }
  EXPECT_EQ(record.kind, 1);
  EXPECT_EQ(record.trackedCell, nullptr);
}

TEST_F(CellTrackingDataInOutTest, AddCells_NothingGiven_LeavesNoSet) {
  const std::optional<std::vector<KyrCell*>> absent;
  const std::optional<std::vector<KyrCell*>> empty = std::vector<KyrCell*>{};
  for (const std::optional<std::vector<KyrCell*>>* given :
       {&absent, &empty, static_cast<decltype(&absent)>(nullptr)}) {
    CellTrackingDataInOut record;
    record.AddCells(given);
    EXPECT_FALSE(record.cells.has_value());
  }
}

// The other set's cells go in its order, null ones skipped, tags already held not repeated.
TEST_F(CellTrackingDataInOutTest, AddCells_MergesInOrderOncePerTag) {
  CellTrackingDataInOut record(a_, source_.BodyItf(), target_.BodyItf(), List({b_}), 1);
  CellTrackingDataInOut other(b_, source_.BodyItf(), target_.BodyItf(),
                              List({untaggedD_, twinOfA_, b_, a_, untaggedC_}), 1);
  other.cells->insert(other.cells->begin() + 1, nullptr);
  record.AddCells(&other.cells);
  ASSERT_TRUE(record.cells.has_value());
  EXPECT_EQ(*record.cells, (std::vector<KyrCell*>{b_, untaggedD_, twinOfA_, untaggedC_}));

  // Its own set: nothing new.
  record.AddCells(&record.cells);
  EXPECT_EQ(*record.cells, (std::vector<KyrCell*>{b_, untaggedD_, twinOfA_, untaggedC_}));

  // A set of nulls only still makes the set.
  CellTrackingDataInOut empty;
  const std::optional<std::vector<KyrCell*>> nulls = std::vector<KyrCell*>{nullptr, nullptr};
  empty.AddCells(&nulls);
  ASSERT_TRUE(empty.cells.has_value());
  EXPECT_TRUE(empty.cells->empty());
}

TEST_F(CellTrackingDataInOutTest, Clear_ForgetsCellsAndBodies_KeepsTheFlag) {
  for (unsigned char flag : {0, 1}) {
    CellTrackingDataInOut record(a_, source_.BodyItf(), target_.BodyItf(), List({a_, b_}), flag);
    record.Clear();
    EXPECT_EQ(record.trackedCell, nullptr);
    EXPECT_EQ(record.fromBody, nullptr);
    EXPECT_EQ(record.toBody, nullptr);
    EXPECT_FALSE(record.cells.has_value());
    EXPECT_EQ(record.kind, flag);
    // The record takes cells again after Clear.
    EXPECT_EQ(record.AddCell(b_), 1);
    EXPECT_EQ(*record.cells, std::vector<KyrCell*>{b_});
  }
}

TEST_F(CellTrackingDataInOutTest, Records_ComeFromTheirTemporaryPool) {
  const long total = KyrOrxPoolStats::Total("CellTrackingDataInOut");
  const long live = KyrOrxPoolStats::Live("CellTrackingDataInOut");
  {
    auto record = std::make_unique<CellTrackingDataInOut>(a_, source_.BodyItf(), target_.BodyItf(),
                                                          List({b_}), 0);
    EXPECT_EQ(KyrOrxPoolStats::Live("CellTrackingDataInOut"), live + 1);
  }
  EXPECT_EQ(KyrOrxPoolStats::Total("CellTrackingDataInOut"), total + 1);
  EXPECT_EQ(KyrOrxPoolStats::Live("CellTrackingDataInOut"), live);
  EXPECT_EQ(KyrOrxPoolStats::Family("CellTrackingDataInOut"), "kyrorxPoolTEMP");
}

TEST_F(CellTrackingDataInOutTest, PoolWithoutMemory_ThrowsNoMoreMemory) {
  const long live = KyrOrxPoolStats::Live("CellTrackingDataInOut");
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_THROW(std::make_unique<CellTrackingDataInOut>(), KyrOrxNoMoreMemory);
  EXPECT_EQ(KyrOrxPoolStats::Live("CellTrackingDataInOut"), live);
  EXPECT_NE(std::make_unique<CellTrackingDataInOut>(), nullptr);
}

}  // namespace
