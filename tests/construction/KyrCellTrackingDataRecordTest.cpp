// The stream record of the cell-tracking data of an operator run: the fields in their order, the
// records kept by the data, and the writer's refusals.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellTrackingData.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

using Field = KyrCellTrackingData::RecordField;

// These builders pair a kind with a value, so an expected list checks both: a zero written as a
// short does not match a zero written as a boolean.
Field Short(uint32_t v) { return {Field::kShort, v}; }
Field Boolean(uint32_t v) { return {Field::kBoolean, v}; }
Field U32(uint32_t v) { return {Field::kUnsigned32, v}; }

class KyrCellTrackingDataRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The null-report counter lives outside the fixture, so it is cleared here; otherwise the
    // exact counts expected below would include reports of earlier tests.
    KyrOrxnullHooks::Reset();
    cube_ = source_.MakeUnitCube();
    // Each face and body gets its own tag, faces 101 to 106 and bodies 11 and 22, so a swapped
    // cell or body shows up in the expected fields.
    for (int i = 0; i < 6; ++i) cube_[i]->SetPersistentTag(101 + i);
    source_.Body()->SetPersistentTag(11);
    target_.Body()->SetPersistentTag(22);
  }
  // Valid for i from 0 to 5; the cell returned carries tag 101 + i, so Cell(3) is written as 104.
  KyrCell* Cell(int i) const { return static_cast<KyrCell*>(cube_[i]->GetInterface()); }
  KyrBody* Source() const { return source_.BodyItf(); }
  KyrBody* Target() const { return target_.BodyItf(); }

  // Declared before the two breps because they are built with a reference to it, and members are
  // constructed in declaration order.
  KyrGeoFactory factory_;
  KyrTestBrep source_{factory_};
  KyrTestBrep target_{factory_};
  std::array<KyrVqFace*, 6> cube_{};
};

TEST_F(KyrCellTrackingDataRecordTest, DataWithoutItems_WritesTheThreeLeadingFieldsOnly) {
  KyrCellTrackingData data;
  EXPECT_EQ(data.GetRecordFields(), (std::vector<Field>{Short(0), Boolean(0), U32(0)}));
  // A negative version is written as its 16-bit two's complement without sign extension: -2
  // becomes 0xFFFE, not 0xFFFFFFFE.
  data.SetVersion(-2);
  // Any nonzero value would not do for the record: 5 is read back and written as 1.
  data.SetMultiDimensionTrack(5);
  EXPECT_EQ(data.IsMultiDimensionTrack(), 1);
  EXPECT_EQ(data.GetRecordFields(), (std::vector<Field>{Short(0xFFFE), Boolean(1), U32(0)}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrCellTrackingDataRecordTest, Items_WriteTagsCountsAndFlagInTableOrder) {
  KyrCellTrackingData data;
  data.SetVersion(3);
  KyrListPtrKyrCell images;
  images.Append(Cell(1));
  images.Append(nullptr);  // not kept
  images.Append(Cell(2));
  data.AddTrackingData(Cell(0), Source(), Target(), images, 1);
  KyrListPtrKyrCell sources;
  sources.Append(Cell(0));
  data.AddTrackingData(Cell(4), Target(), Source(), sources, 0);
  ASSERT_EQ(data.GetRecordCount(), 2);
  // After the three leading fields, each item writes its cell, its two bodies, the image count,
  // the image tags and the flag. The second item reads 105, 22, 11, 1, 101, 0. The first has a
  // count of 2, not 3, because the null image was dropped.
  EXPECT_EQ(data.GetRecordFields(),
            (std::vector<Field>{Short(3), Boolean(0), U32(2), U32(101), U32(11), U32(22), U32(2),
                                U32(102), U32(103), Boolean(1), U32(105), U32(22), U32(11), U32(1),
                                U32(101), Boolean(0)}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrCellTrackingDataRecordTest, ItemWithoutImageList_WritesACountOfZeroAndNoTags) {
  KyrCellTrackingData data;
  KyrListPtrKyrCell onlyNulls;
  // A list holding only nulls still makes a record, unlike an empty list, but that record has no
  // image list at all.
  onlyNulls.Append(nullptr);
  data.AddTrackingData(Cell(3), Source(), Target(), onlyNulls, 1);
  ASSERT_EQ(data.GetRecordCount(), 1);
  EXPECT_FALSE(data.GetRecord(0)->cells.has_value());
  EXPECT_EQ(data.GetRecordFields(), (std::vector<Field>{Short(0), Boolean(0), U32(1), U32(104),
                                                        U32(11), U32(22), U32(0), Boolean(1)}));
}

TEST_F(KyrCellTrackingDataRecordTest, Records_EmptyListsAndDuplicatesAreNotAdded) {
  KyrCellTrackingData data;
  KyrListPtrKyrCell empty, one, other;
  one.Append(Cell(1));
  other.Append(Cell(2));
  data.AddTrackingData(Cell(0), Source(), Target(), empty, 1);
  EXPECT_EQ(data.GetRecordCount(), 0);
  data.AddTrackingData(Cell(0), Source(), Target(), one, 1);
  // A different image list does not make a new record, and its cells are not merged into the
  // stored one: record 0 keeps Cell(1) alone. A different kind or different bodies do make one.
  data.AddTrackingData(Cell(0), Source(), Target(), other, 1);  // same record: the first stays
  data.AddTrackingData(Cell(0), Source(), Target(), other, 0);  // another kind
  data.AddTrackingData(Cell(0), Target(), Source(), other, 1);  // other bodies
  ASSERT_EQ(data.GetRecordCount(), 3);
  ASSERT_TRUE(data.GetRecord(0)->cells.has_value());
  EXPECT_EQ(*data.GetRecord(0)->cells, (std::vector<KyrCell*>{Cell(1)}));
  EXPECT_EQ(data.GetRecord(1)->kind, 0);
  EXPECT_EQ(data.GetRecord(2)->fromBody, Target());
  // With three records the valid indices are 0 to 2; an index on either side of that range gives
  // null.
  EXPECT_EQ(data.GetRecord(3), nullptr);
  EXPECT_EQ(data.GetRecord(-1), nullptr);
}

TEST_F(KyrCellTrackingDataRecordTest, ItemWithoutItsCellOrBodies_NullReportsAndKeepsTheLayout) {
  KyrCellTrackingData data;
  KyrListPtrKyrCell one;
  one.Append(Cell(1));
  data.AddTrackingData(nullptr, Source(), nullptr, one, 1);
  ASSERT_EQ(data.GetRecordCount(), 1);
  // The missing cell and the missing second body are each written as tag 0, so the later fields
  // keep their places.
  EXPECT_EQ(data.GetRecordFields(),
            (std::vector<Field>{Short(0), Boolean(0), U32(1), U32(0), U32(11), U32(0), U32(1),
                                U32(102), Boolean(1)}));
  // One report for the null cell and one for the null body, with the fields built just once.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST_F(KyrCellTrackingDataRecordTest, WriteToNullStream_NullReportAndNothingWritten) {
  KyrCellTrackingData data;
  // The data holds no items, so the single report can only concern the stream.
  data.WriteToStream(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// The stream gets the fields of the layout, in order, with their kinds.
TEST_F(KyrCellTrackingDataRecordTest, WriteToStream_WritesTheLayoutFieldByField) {
  KyrCellTrackingData data;
  KyrListPtrKyrCell images;
  images.Append(Cell(1));
  images.Append(Cell(2));
  data.AddTrackingData(Cell(3), Source(), Target(), images, 1);
  KyrOrxStream stream;
  stream.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
  std::vector<KyrStreamFieldTrace> trace;
  // Attached after BeginWrite, so the trace holds only what WriteToStream writes.
  stream.GetImpl()->SetFieldTrace(&trace);
  data.WriteToStream(stream.GetImpl());
  const std::vector<Field> fields = data.GetRecordFields();
  // Fatal on a mismatch, because the loop indexes both lists by the same i.
  ASSERT_EQ(trace.size(), fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(i);
    const char kind = fields[i].kind == Field::kShort     ? 'h'
                      : fields[i].kind == Field::kBoolean ? 'b'
                                                          : 'u';
    EXPECT_EQ(trace[i].kind, kind);
    EXPECT_EQ(trace[i].label, "");
    uint32_t value = 0;
    // Rebuilds the value from its bytes, lowest first: 0x68 followed by zeros gives 104, the tag
    // of Cell(3). The shift limits a field to four bytes.
    for (std::size_t b = 0; b < trace[i].bytes.size(); ++b)
      value |= static_cast<uint32_t>(trace[i].bytes[b]) << (8 * b);
    EXPECT_EQ(value, fields[i].value);
  }
}

}  // namespace
