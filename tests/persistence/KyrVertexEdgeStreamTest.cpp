// The records of vertices, edges, vertices in faces and vertices in volumes: their fields at
// each stream level, byte for byte, what reading them back gives, and what damaged records
// raise.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCellRecordBytes.h"
#include "KyrCellStreamFixture.h"
#include "KyrEdgeCurve.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"

namespace {

// Record type numbers. Together with an object's tag they pick out one record in the written bytes
// and one object after reading, so every lookup below needs both values.
constexpr int kVertexRecord = 510;
constexpr int kEdgeRecord = 511;
constexpr int kVertexInFaceRecord = 523;
constexpr int kVertexInVolumeRecord = 524;

using Bytes = std::vector<uint8_t>;

// Each test starts from a fresh body holding one straight edge from (0,0,0) to (1,0,0). Tests may
// change edge_, start_ and end_ freely, since SetUp builds them anew for every test.
class KyrVertexEdgeStreamTest : public KyrCellStreamFixture {
 protected:
  void SetUp() override {
    KyrCellStreamFixture::SetUp();
    // The base SetUp has to run first, because the brep is built on the inherited factory_.
    brep_ = std::make_unique<KyrTestBrep>(factory_);
    edge_ = brep_->Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    edge_->GetVerticesImpl(&start_, &end_);
  }

  // Finds the edge that Read() produced by looking for the source edge's tag, so it relies on tags
  // surviving the round trip and gives nothing useful before Read() has run.
  KyrVqEdge* ReadEdge() { return ReadObject<KyrVqEdge>(kEdgeRecord, edge_->GetTag()); }
  KyrVqVertex* ReadVertex(const KyrVqVertex* source) {
    return ReadObject<KyrVqVertex>(kVertexRecord, source->GetTag());
  }
  /// A vertex in volume of the body holding a new vertex at (2, 0, 0).
  KyrVqVertexInVolume* MakeVertexInVolume(short location) {
    // Each call adds one more domain and one more vertex to the same body. Tests that call it
    // repeatedly therefore tell the results apart by tag, not by position.
    KyrVqVertexInVolume* domain = brep_->Body()->CreateVertexInVolumeInContainer();
    domain->AddCellImpl(brep_->Vertex(KyrMathPoint(2, 0, 0)), 1);
    domain->SetLocation(location);
    return domain;
  }

  // Owns the test body. The raw pointers below are plain views of cells made through it and are
  // never deleted here.
  std::unique_ptr<KyrTestBrep> brep_;
  KyrVqEdge* edge_ = nullptr;
  KyrVqVertex* start_ = nullptr;
  KyrVqVertex* end_ = nullptr;
};

// Vertex ---------------------------------------------------------------------------------------

struct VertexLevelRow {
  const char* name;
  int level;
  // One letter per field, in record order: "u" is a four-byte value, "h" a two-byte short and "c"
  // a single byte. "huhu" thus means short, count, short, count.
  const char* kinds;  ///< the kinds of the record's fields
};
// GoogleTest finds this overload by argument lookup and shows the row's name in messages instead
// of dumping the struct's bytes.
void PrintTo(const VertexLevelRow& row, std::ostream* os) { *os << row.name; }

class KyrVertexRecordLevelTest : public KyrVertexEdgeStreamTest,
                                 public ::testing::WithParamInterface<VertexLevelRow> {};

// The same vertex is written at every level of the table. What changes is how "nothing lies on
// this vertex" is encoded: a four-byte zero count in the older layout, one zero flag byte in the
// newer one.
TEST_P(KyrVertexRecordLevelTest, VertexWithoutLyingOnData_WritesCountOrFlagZeroAndReadsBack) {
  const VertexLevelRow& row = GetParam();
  const KyrCellRecordBytes bytes(Write({start_}, row.level));
  const auto& record = bytes.Find(kVertexRecord, start_->GetTag());
  // ASSERT rather than EXPECT, because the next line indexes links[0].
  ASSERT_EQ(record.links.size(), 1u);
  EXPECT_EQ(record.links[0], start_->GetPoint()->GetTag());
  ASSERT_EQ(bytes.Kinds(record), row.kinds);
  // The std::string on the right matters: comparing two const char pointers with == would compare
  // addresses, not letters.
  const Bytes zero = row.kinds == std::string("u") ? Bytes{0, 0, 0, 0} : Bytes{0};
  EXPECT_EQ(bytes.Payload(record, 0), zero);

  Read(bytes.Bytes());
  KyrVqVertex* read = ReadVertex(start_);
  ASSERT_NE(read, nullptr);
  // GetPoint() gives a more general type, so the cast also checks that the point came back as a
  // macro point and not merely as some point.
  auto* point = dynamic_cast<KyrMacroPoint*>(read->GetPoint());
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->GetTag(), start_->GetPoint()->GetTag());
  EXPECT_EQ(point->GetNumberOfPoints(),
            static_cast<KyrMacroPoint*>(start_->GetPoint())->GetNumberOfPoints());
  // A zero count or flag must leave nothing for a later step to attach to the vertex.
  EXPECT_FALSE(read->HasPendingPoints());
}

// The levels sit on both sides of the change of layout: 1006, 1007 and 1009 still give the count
// "u", while 1010 and above give the flag "c". The last argument turns the row name into the test
// name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Levels, KyrVertexRecordLevelTest,
    ::testing::Values(VertexLevelRow{"Level1006", kKyrOrxStreamLevelFixedTrailingFields - 1, "u"},
                      VertexLevelRow{"Level1007", kKyrOrxStreamLevelFixedTrailingFields, "u"},
                      VertexLevelRow{"Level1009_CountNoFlag", kKyrOrxStreamLevelEdgeJunction, "u"},
                      VertexLevelRow{"Level1010_BigFlag", kKyrOrxStreamLevelCellFlagBytes, "c"},
                      VertexLevelRow{"Level1012_BigFlag", kKyrOrxStreamLevelModelBlocks - 1, "c"},
                      VertexLevelRow{"Level1013_BigFlagOnly", kKyrOrxStreamLevelModelBlocks, "c"},
                      VertexLevelRow{"Level1200_CompactWindow", 1200, "c"}),
    [](const auto& info) { return std::string(info.param.name); });

/// A vertex record damaged in one field (or cut after `keep` bytes of its fields).
struct VertexDamageRow {
  const char* name;
  int level;
  // Zero is a real cut that leaves the link but no field bytes, so it must not be confused with
  // -1.
  int keep;       ///< -1: all fields kept; otherwise the bytes of fields kept
  // Because an empty vector means "leave as written", a row cannot ask for an empty payload; it
  // uses keep = 0 to remove the field instead.
  Bytes payload;  ///< new payload of field 0 (empty: unchanged)
  // The text OutcomeOf() gives for the read: "ok", or the kind of error followed by its code, such
  // as "stream 1" or "model 0x20009".
  const char* outcome;
};
void PrintTo(const VertexDamageRow& row, std::ostream* os) { *os << row.name; }

class KyrVertexRecordDamageTest : public KyrVertexEdgeStreamTest,
                                  public ::testing::WithParamInterface<VertexDamageRow> {};

TEST_P(KyrVertexRecordDamageTest, DamagedVertexRecord_GivesItsOutcome) {
  const VertexDamageRow& row = GetParam();
  KyrCellRecordBytes bytes(Write({start_}, row.level));
  // Both edits work on the finished bytes, after a valid write, so the reader meets a record that
  // is sound except for this one change.
  if (!row.payload.empty()) bytes.SetPayload(kVertexRecord, start_->GetTag(), 0, row.payload);
  if (row.keep >= 0)
    bytes.CutFields(kVertexRecord, start_->GetTag(), static_cast<std::size_t>(row.keep));
  EXPECT_EQ(OutcomeOf([&] { Read(bytes.Bytes()); }), row.outcome);
}

// The rows come in pairs around a level. A record cut after its link reads as "ok" at 1006 but
// runs out of data at 1007. Flag 0x04 at 1012 promises a count that is not there, giving "stream
// 1"; at 1013 the same bit is accepted with no count behind it. For the four-byte count, both
// 0xFFFFFFFF and 1 give "stream 5", since even one entry is more than the record still holds.
INSTANTIATE_TEST_SUITE_P(
    Records, KyrVertexRecordDamageTest,
    ::testing::Values(
        VertexDamageRow{"Level1006_EndsAfterLink_ReadsWithoutLyingOn",
                        kKyrOrxStreamLevelFixedTrailingFields - 1,
                        0,
                        {},
                        "ok"},
        VertexDamageRow{"Level1007_EndsAfterLink_EndOfData",
                        kKyrOrxStreamLevelFixedTrailingFields,
                        0,
                        {},
                        "stream 1"},
        VertexDamageRow{"Level1009_HugeLyingOnCount",
                        kKyrOrxStreamLevelEdgeJunction,
                        -1,
                        {0xFF, 0xFF, 0xFF, 0xFF},
                        "stream 5"},
        VertexDamageRow{"Level1009_LyingOnCountPastRecord",
                        kKyrOrxStreamLevelEdgeJunction,
                        -1,
                        {1, 0, 0, 0},
                        "stream 5"},
        VertexDamageRow{"Level1012_LyingOnBitWithoutCount",
                        kKyrOrxStreamLevelModelBlocks - 1,
                        -1,
                        {0x04},
                        "stream 1"},
        VertexDamageRow{"Level1012_SharpnessBitWithoutCount",
                        kKyrOrxStreamLevelModelBlocks - 1,
                        -1,
                        {0x08},
                        "stream 1"},
        VertexDamageRow{
            "Level1013_LyingOnBit_OnlyRegistered", kKyrOrxStreamLevelModelBlocks, -1, {0x04}, "ok"},
        VertexDamageRow{"Level1013_SharpnessBit_OnlyRegistered",
                        kKyrOrxStreamLevelModelBlocks,
                        -1,
                        {0x08},
                        "ok"},
        VertexDamageRow{
            "Level1010_FlagCut_EndOfData", kKyrOrxStreamLevelCellFlagBytes, 0, {}, "stream 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVertexEdgeStreamTest, VertexRecordWithoutLinkedObject_IsANullReportAndNoPoint) {
  KyrCellRecordBytes bytes(Write({start_}, kKyrOrxStreamLevelModelBlocks));
  // The point is the vertex's single link, so dropping the last link leaves none. Reading goes on:
  // the loss shows up as a null report and a null point, not as an error.
  bytes.DropLastLink(kVertexRecord, start_->GetTag());
  Read(bytes.Bytes());
  // A lower bound, so further null reports during the same read do not fail the test.
  EXPECT_GE(KyrOrxnullHooks::Count(), 1);
  KyrVqVertex* read = ReadVertex(start_);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetPoint(), nullptr);
}

TEST_F(KyrVertexEdgeStreamTest, GeomUtilRegistration_OnlyFromLevel1010ForEachVertex) {
  // 1009 is the last level before registration starts, 1010 the first with it, and 1013 shows that
  // it continues in the later layout.
  for (int level : {kKyrOrxStreamLevelEdgeJunction, kKyrOrxStreamLevelCellFlagBytes,
                    kKyrOrxStreamLevelModelBlocks}) {
    SCOPED_TRACE(level);
    KyrOrxStream out;
    out.BeginWrite(level, 0);
    // Registration is a switch on the stream's implementation object, set after BeginWrite and
    // before any object is written. The reading stream below needs its own switch, since it is a
    // separate object.
    out.GetImpl()->SetGeomUtilRegistration(true);
    out.WriteObjects({edge_});
    // Read while the stream still holds its writing state, before EndWrite hands over the bytes.
    const int written = out.GetImpl()->GetGeomUtilRegistrationCount();
    const Bytes bytes = out.EndWrite();
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->SetGeomUtilRegistration(true);
    KyrGeoFactory target;
    in.ReadObjects(target);
    // Writing the edge brings in its start and end vertex, and each of them registers once: 2 from
    // level 1010 on, 0 below. Reader and writer must agree on the number.
    const int expected = level >= kKyrOrxStreamLevelCellFlagBytes ? 2 : 0;
    EXPECT_EQ(written, expected);
    EXPECT_EQ(in.GetImpl()->GetGeomUtilRegistrationCount(), expected);
  }
}

// Edge -----------------------------------------------------------------------------------------

struct EdgeFlagRow {
  const char* name;
  short orientation;
  int junction;
  int level;
  // The expected byte. Bits 0 and 1 hold the orientation code (1 for orientation 1, 2 for -1, 3
  // for 2), bit 2 announces lying-on data, bit 3 sharpness data, and bits 4 and 5 stand for
  // junction status 1 and 2.
  unsigned char flag;
};
void PrintTo(const EdgeFlagRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeFlagByteTest : public KyrVertexEdgeStreamTest,
                            public ::testing::WithParamInterface<EdgeFlagRow> {};

TEST_P(KyrEdgeFlagByteTest, EdgeFlagByte_PacksOrientationAndJunctionAndReadsBack) {
  const EdgeFlagRow& row = GetParam();
  // Both properties are set on the source edge before writing, as they share the one byte checked
  // below.
  edge_->SetGeometryOrientation(row.orientation);
  edge_->VqSetJunctionStatus(row.junction);
  const KyrCellRecordBytes bytes(Write({edge_}, row.level));
  const auto& record = bytes.Find(kEdgeRecord, edge_->GetTag());
  ASSERT_EQ(bytes.Kinds(record), "c");
  EXPECT_EQ(bytes.Payload(record, 0), Bytes{row.flag});

  Read(bytes.Bytes());
  KyrVqEdge* read = ReadEdge();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetGeometryOrientation(), row.orientation);
  EXPECT_EQ(read->GetJunctionStatus(), row.junction);
}

// Worked values: orientation -1 gives code 2 and junction 2 gives 0x20, together 0x22. Orientation
// 1 with junction 1 gives 0x01 + 0x10 = 0x11. Orientation 2 without a junction gives 0x03. The
// byte is the same at 1012 and 1013 for equal input.
INSTANTIATE_TEST_SUITE_P(
    Levels, KyrEdgeFlagByteTest,
    ::testing::Values(
        EdgeFlagRow{"Forward_NoJunction_1010", 1, 0, kKyrOrxStreamLevelCellFlagBytes, 0x01},
        EdgeFlagRow{"Reversed_Junction2_1012", -1, 2, kKyrOrxStreamLevelModelBlocks - 1, 0x22},
        EdgeFlagRow{"Reversed_Junction2_1013", -1, 2, kKyrOrxStreamLevelModelBlocks, 0x22},
        EdgeFlagRow{"Forward_Junction1_1012", 1, 1, kKyrOrxStreamLevelModelBlocks - 1, 0x11},
        EdgeFlagRow{"Undetermined_Code3_1013", 2, 0, kKyrOrxStreamLevelModelBlocks, 0x03},
        EdgeFlagRow{"Reversed_Junction1_1200", -1, 1, 1200, 0x12}),
    [](const auto& info) { return std::string(info.param.name); });

struct EdgeOldLevelRow {
  const char* name;
  int level;
  short orientation;
  int junction;
  const char* kinds;
  // Kept apart from the written status because a record below level 1009 has no junction field;
  // the two rows at those levels use status 0 and expect 0 back.
  int readJunction;
};
void PrintTo(const EdgeOldLevelRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeOldLevelTest : public KyrVertexEdgeStreamTest,
                            public ::testing::WithParamInterface<EdgeOldLevelRow> {};

TEST_P(KyrEdgeOldLevelTest, EdgeBelow1010_WritesShortsAndCounts) {
  const EdgeOldLevelRow& row = GetParam();
  edge_->SetGeometryOrientation(row.orientation);
  edge_->VqSetJunctionStatus(row.junction);
  const KyrCellRecordBytes bytes(Write({edge_}, row.level));
  const auto& record = bytes.Find(kEdgeRecord, edge_->GetTag());
  ASSERT_EQ(bytes.Kinds(record), row.kinds);
  // Field order in this layout is orientation, lying-on count, junction status, sharpness count.
  // Orientation is stored as a signed short, so -1 becomes the bytes FF FF instead of the code 2
  // used by the flag byte.
  EXPECT_EQ(bytes.Payload(record, 0), KyrCellRecordBytes::Le16(row.orientation));
  EXPECT_EQ(bytes.Payload(record, 1), KyrCellRecordBytes::Le32(0));
  // Fields 2 and 3 exist from level 1009 on. Without this test the lookups would ask for fields
  // that an "hu" record does not have.
  if (row.level >= kKyrOrxStreamLevelEdgeJunction) {
    EXPECT_EQ(bytes.Payload(record, 2), KyrCellRecordBytes::Le16(static_cast<short>(row.junction)));
    EXPECT_EQ(bytes.Payload(record, 3), KyrCellRecordBytes::Le32(0));
  }
  Read(bytes.Bytes());
  KyrVqEdge* read = ReadEdge();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetGeometryOrientation(), row.orientation);
  EXPECT_EQ(read->GetJunctionStatus(), row.readJunction);
}

// 1008 is the last level with the short "hu" record and 1009 the first with "huhu".
INSTANTIATE_TEST_SUITE_P(
    Levels, KyrEdgeOldLevelTest,
    ::testing::Values(
        EdgeOldLevelRow{"Level1009_JunctionAndEmptySharpness", kKyrOrxStreamLevelEdgeJunction, -1,
                        2, "huhu", 2},
        EdgeOldLevelRow{"Level1009_Junction1", kKyrOrxStreamLevelEdgeJunction, 1, 1, "huhu", 1},
        EdgeOldLevelRow{"Level1008_NoJunction", kKyrOrxStreamLevelLoopSurfaceBox, -1, 0, "hu", 0},
        EdgeOldLevelRow{"Level1006", kKyrOrxStreamLevelFixedTrailingFields - 1, 1, 0, "hu", 0}),
    [](const auto& info) { return std::string(info.param.name); });

/// An edge record damaged in one field (or cut after `keep` bytes of its fields).
struct EdgeDamageRow {
  const char* name;
  int level;
  // The rows that cut use 3 to end the record right after the orientation, although that field's
  // payload alone is two bytes.
  int keep;   ///< -1: all fields kept
  // Counted from 0 in record order. At level 1009 field 1 is the lying-on count, 2 the junction
  // and 3 the sharpness count; from 1010 on field 0 is the flag byte.
  int field;  ///< the field changed (-1: none)
  Bytes payload;
  const char* outcome;
  int junction;  ///< the junction status read back when the outcome is "ok"
};
void PrintTo(const EdgeDamageRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeRecordDamageTest : public KyrVertexEdgeStreamTest,
                                public ::testing::WithParamInterface<EdgeDamageRow> {};

TEST_P(KyrEdgeRecordDamageTest, DamagedEdgeRecord_GivesItsOutcome) {
  const EdgeDamageRow& row = GetParam();
  KyrCellRecordBytes bytes(Write({edge_}, row.level));
  // The guard keeps the marker -1 from being used as a field index in the rows that merely cut the
  // record.
  if (row.field >= 0) bytes.SetPayload(kEdgeRecord, edge_->GetTag(), row.field, row.payload);
  if (row.keep >= 0)
    bytes.CutFields(kEdgeRecord, edge_->GetTag(), static_cast<std::size_t>(row.keep));
  // ASSERT stops here on a wrong outcome, since the lines below look for an edge that exists only
  // after a successful read.
  ASSERT_EQ(OutcomeOf([&] { Read(bytes.Bytes()); }), row.outcome);
  // Rows that expect an error end here, and their junction value is not looked at.
  if (std::string(row.outcome) != "ok") return;
  KyrVqEdge* read = ReadEdge();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetJunctionStatus(), row.junction);
}

// The junction short keeps its two low bits: 6 is binary 110 and reads as 2, 5 is 101 and reads as
// 1. In the flag byte, 0x20 has orientation code 0 and is refused with "model 0x2000b", 0x05 is
// orientation 1 plus the lying-on bit, 0x09 orientation 1 plus the sharpness bit, and 0x31 sets
// both junction bits, where status 1 wins. A sharpness count of 1 gives "stream 5", as it is the
// last field and nothing follows it.
INSTANTIATE_TEST_SUITE_P(
    Records, KyrEdgeRecordDamageTest,
    ::testing::Values(
        EdgeDamageRow{"Level1009_JunctionShortKeepsLowBits", kKyrOrxStreamLevelEdgeJunction, -1, 2,
                      KyrCellRecordBytes::Le16(6), "ok", 2},
        EdgeDamageRow{"Level1009_JunctionShort5_Is1", kKyrOrxStreamLevelEdgeJunction, -1, 2,
                      KyrCellRecordBytes::Le16(5), "ok", 1},
        EdgeDamageRow{"Level1006_EndsAfterOrientation",
                      kKyrOrxStreamLevelFixedTrailingFields - 1,
                      3,
                      -1,
                      {},
                      "ok",
                      0},
        EdgeDamageRow{"Level1007_EndsAfterOrientation_EndOfData",
                      kKyrOrxStreamLevelFixedTrailingFields,
                      3,
                      -1,
                      {},
                      "stream 1",
                      0},
        EdgeDamageRow{"Level1009_HugeLyingOnCount",
                      kKyrOrxStreamLevelEdgeJunction,
                      -1,
                      1,
                      {0xFF, 0xFF, 0xFF, 0x7F},
                      "stream 5",
                      0},
        // The block reader meets the junction short where the first "SubdType" should be.
        EdgeDamageRow{"Level1009_LyingOnCount1_WithoutItsBlock", kKyrOrxStreamLevelEdgeJunction, -1,
                      1, KyrCellRecordBytes::Le32(1), "stream 2", 0},
        EdgeDamageRow{"Level1009_HugeSharpnessCount",
                      kKyrOrxStreamLevelEdgeJunction,
                      -1,
                      3,
                      {0xFF, 0xFF, 0xFF, 0xFF},
                      "stream 5",
                      0},
        EdgeDamageRow{"Level1009_SharpnessCountPastRecord", kKyrOrxStreamLevelEdgeJunction, -1, 3,
                      KyrCellRecordBytes::Le32(1), "stream 5", 0},
        EdgeDamageRow{"Level1012_Code0_BadOrientation",
                      kKyrOrxStreamLevelModelBlocks - 1,
                      -1,
                      0,
                      {0x20},
                      "model 0x2000b",
                      0},
        EdgeDamageRow{"Level1012_LyingOnBitWithoutCount",
                      kKyrOrxStreamLevelModelBlocks - 1,
                      -1,
                      0,
                      {0x05},
                      "stream 1",
                      0},
        EdgeDamageRow{"Level1012_SharpnessBitWithoutCount",
                      kKyrOrxStreamLevelModelBlocks - 1,
                      -1,
                      0,
                      {0x09},
                      "stream 1",
                      0},
        EdgeDamageRow{"Level1013_LyingOnBit_OnlyRegistered",
                      kKyrOrxStreamLevelModelBlocks,
                      -1,
                      0,
                      {0x05},
                      "ok",
                      0},
        EdgeDamageRow{"Level1013_BothJunctionBits_First",
                      kKyrOrxStreamLevelModelBlocks,
                      -1,
                      0,
                      {0x31},
                      "ok",
                      1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVertexEdgeStreamTest, FlagCode3_ReadsBackOrientation2) {
  KyrCellRecordBytes bytes(Write({edge_}, kKyrOrxStreamLevelModelBlocks - 1));
  // The untouched edge would write 0x01, so an orientation of 2 after reading can come from
  // nowhere but this byte.
  bytes.SetPayload(kEdgeRecord, edge_->GetTag(), 0, {0x03});
  Read(bytes.Bytes());
  ASSERT_NE(ReadEdge(), nullptr);
  EXPECT_EQ(ReadEdge()->GetGeometryOrientation(), 2);
}

TEST_F(KyrVertexEdgeStreamTest, EdgeRoundTrip_KeepsCurveVerticesAndPoints) {
  Read(Write({edge_}, kKyrOrxStreamLevelModelBlocks));
  KyrVqEdge* read = ReadEdge();
  ASSERT_NE(read, nullptr);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  read->GetVerticesImpl(&start, &end);
  // Pointers are compared, not tags: the edge must refer to the very vertex objects found in the
  // target, not to copies with equal tags.
  EXPECT_EQ(start, ReadVertex(start_));
  EXPECT_EQ(end, ReadVertex(end_));
  ASSERT_NE(read->GetCurve(), nullptr);
  EXPECT_EQ(read->GetCurve()->GetTag(), edge_->GetCurve()->GetTag());
  KyrPointOnEdgeCurve* points[2] = {};
  KyrPointOnEdgeCurve* sourcePoints[2] = {};
  read->GetVerticesPointsOnEdgeCurve(&points[0], &points[1]);
  // The source points are fetched the same way, so index 0 is the start and index 1 the end on
  // both sides and the tags can be compared pairwise.
  edge_->GetVerticesPointsOnEdgeCurve(&sourcePoints[0], &sourcePoints[1]);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(points[i], nullptr);
    EXPECT_EQ(points[i]->GetTag(), sourcePoints[i]->GetTag());
    // The points must share the curve object that the edge itself holds after reading.
    EXPECT_EQ(points[i]->GetEdgeCurve(), read->GetCurve());
  }
}

TEST_F(KyrVertexEdgeStreamTest, OptionNoCurve_WritesFourLinksAndTakesCurveFromStartPoint) {
  // 0x200 is the option word that makes the writer leave out the link to the curve, which brings
  // the five links of an ordinary edge down to four.
  const KyrCellRecordBytes bytes(Write({edge_}, kKyrOrxStreamLevelModelBlocks, 0x200));
  const auto& record = bytes.Find(kEdgeRecord, edge_->GetTag());
  ASSERT_EQ(record.links.size(), 4u);
  EXPECT_EQ(record.links[0], start_->GetTag());
  Read(bytes.Bytes());
  KyrVqEdge* read = ReadEdge();
  ASSERT_NE(read, nullptr);
  // No link of the edge record names the curve, yet the edge must end up with it. The reader gets
  // it through the start vertex's point, which knows its edge curve.
  ASSERT_NE(read->GetCurve(), nullptr);
  EXPECT_EQ(read->GetCurve()->GetTag(), edge_->GetCurve()->GetTag());
}

// The reader derives the number of links it expects from the option word in the header: four with
// 0x200, five without. The rows break that agreement from either side, by changing the word or by
// dropping a link.
TEST_F(KyrVertexEdgeStreamTest, WrongLinkCount_RaisesModelErrorExceptInIncrementalSave) {
  struct Row {
    const char* name;
    uint32_t readOptions;  ///< option word the reader finds in the header
    bool dropLink;
    bool incremental;
    const char* outcome;
  };
  const Row rows[] = {
      {"FiveLinksUnderNoCurveOption", 0x200, false, false, "model 0x20009"},
      {"FiveLinksUnderNoCurveOption_Incremental", 0x200, false, true, "ok"},
      {"FourLinksWithoutOption", 0, true, false, "model 0x20009"},
      {"FourLinksWithoutOption_Incremental", 0, true, true, "ok"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A target of its own for each row, so that a read stopped by an error leaves nothing behind
    // for the next row to find.
    KyrGeoFactory target;
    KyrCellRecordBytes bytes(Write({edge_}, kKyrOrxStreamLevelModelBlocks));
    // The edge was written without the option, so a row with 0x200 makes the reader expect four
    // links where five are present. With 0 the header keeps the meaning it was written with.
    bytes.SetHeaderWord(KyrCellRecordBytes::kOptionsOffset, row.readOptions);
    if (row.dropLink) bytes.DropLastLink(kEdgeRecord, edge_->GetTag());
    EXPECT_EQ(OutcomeOf([&] {
                // The callback reaches the reader's own implementation object, the place where the
                // incremental mode has to be set for this read.
                ReadInto(target, bytes.Bytes(), [&](KyrOrxStreamImpl& impl) {
                  if (row.incremental) impl.SetIncrementalSave(true, nullptr);
                });
              }),
              row.outcome);
    // The other rows ended in an error, so there is no edge to look at.
    if (!row.incremental) continue;
    auto* read = FindObject<KyrVqEdge>(target, kEdgeRecord, edge_->GetTag());
    ASSERT_NE(read, nullptr);
    // In incremental mode a wrong count is tolerated, but none of the links is used: the edge
    // exists with neither curve nor start vertex instead of being filled from links that may be
    // shifted by one.
    EXPECT_EQ(read->GetCurve(), nullptr);
    KyrVqVertex* start = nullptr;
    read->GetVerticesImpl(&start, nullptr);
    EXPECT_EQ(start, nullptr);
  }
}

// Two results are checked: the return value and the flag. Status 0 gives flag 1 at both levels
// tried. Status 1 and 2 give flag 1 from level 1009 on and flag 0 at 1008, still with the answer
// true. Status 3 gives false and 0.
TEST_F(KyrVertexEdgeStreamTest, IsStreamable_FollowsJunctionStatusAndLevel) {
  struct Row {
    int junction;
    int level;
    unsigned char flag;
    bool answer;
  };
  const Row rows[] = {{0, kKyrOrxStreamLevelFixedTrailingFields - 1, 1, true},
                      {0, kKyrOrxStreamLevelModelBlocks, 1, true},
                      {1, kKyrOrxStreamLevelLoopSurfaceBox, 0, true},
                      {1, kKyrOrxStreamLevelEdgeJunction, 1, true},
                      {2, kKyrOrxStreamLevelLoopSurfaceBox, 0, true},
                      {2, kKyrOrxStreamLevelModelBlocks, 1, true},
                      {3, kKyrOrxStreamLevelEdgeJunction, 0, false},
                      {3, kKyrOrxStreamLevelModelBlocks, 0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "junction " << row.junction << " level " << row.level);
    edge_->VqSetJunctionStatus(row.junction);
    // A value that no row expects, so the check fails if the call leaves the flag unwritten.
    unsigned char flag = 7;
    EXPECT_EQ(edge_->_IsStreamable(row.level, flag), row.answer);
    EXPECT_EQ(flag, row.flag);
  }
}

TEST_F(KyrVertexEdgeStreamTest, IncrementalSave_AppendsUnfrozenEdgesAndVerticesOnly) {
  // Freezing one end gives the save a vertex to skip next to one it must take.
  end_->SetStateBits(KyrOrxObject::kFrozen1);
  KyrOrxIncrementalStreamGlobalData global;
  Write({edge_}, kKyrOrxStreamLevelModelBlocks, 0, KyrOrxStreamImpl::kFormatCurrent,
        [&](KyrOrxStreamImpl& impl) { impl.SetIncrementalSave(true, &global); });
  const std::vector<KyrOrxObject*>& appended = global.GetTopoNoFrozen();
  // The exact size also rules out duplicates and the curve and points belonging to the edge; the
  // searches below then name the two members without depending on their order.
  EXPECT_EQ(appended.size(), 2u);
  EXPECT_NE(std::find(appended.begin(), appended.end(), edge_), appended.end());
  EXPECT_NE(std::find(appended.begin(), appended.end(), start_), appended.end());
  EXPECT_EQ(std::find(appended.begin(), appended.end(), end_), appended.end());
  // Takes the frozen bit off again, so the vertex is in its normal state when the fixture is torn
  // down.
  end_->ClearStateBits(KyrOrxObject::kFrozen1);
}

TEST_F(KyrVertexEdgeStreamTest, HiddenOccurrencesNotLyingOn_AreLeftAsideAndCountZero) {
  auto* subdEdge = new KyrSubdEdge();
  auto* subdVertex = new KyrSubdVertex();
  // Linking an occurrence is what raises the hidden-occurrence flag on the cell, as the two
  // assertions below confirm. The flag alone must not lead to lying-on data in the record.
  edge_->LinkOccurence(subdEdge);
  start_->LinkOccurence(subdVertex);
  ASSERT_TRUE(edge_->HasHiddenOccurrenceFlag());
  ASSERT_TRUE(start_->GetVertexFlags() & KyrVqVertex::kFlagHiddenOccurrence);
  // Covers the three ways of writing: counts at 1009, a flag byte whose bits promise a count at
  // 1012, and a flag byte without counts at 1013.
  for (int level : {kKyrOrxStreamLevelEdgeJunction, kKyrOrxStreamLevelModelBlocks - 1,
                    kKyrOrxStreamLevelModelBlocks}) {
    SCOPED_TRACE(level);
    const KyrCellRecordBytes bytes(Write({edge_}, level));
    const auto& edgeRecord = bytes.Find(kEdgeRecord, edge_->GetTag());
    const auto& vertexRecord = bytes.Find(kVertexRecord, start_->GetTag());
    if (level < kKyrOrxStreamLevelCellFlagBytes) {
      EXPECT_EQ(bytes.Payload(edgeRecord, 1), KyrCellRecordBytes::Le32(0));
      EXPECT_EQ(bytes.Payload(vertexRecord, 0), KyrCellRecordBytes::Le32(0));
    } else {
      // 0x01 is the plain forward orientation. A lying-on bit would have made it 0x05.
      EXPECT_EQ(bytes.Payload(edgeRecord, 0), Bytes{0x01});
      EXPECT_EQ(bytes.Payload(vertexRecord, 0), Bytes{0x00});
    }
  }
  // The occurrences are unlinked from both cells before they are given away, so neither cell keeps
  // a pointer to an object that may be gone.
  edge_->RemoveUpwardLink(subdEdge);
  subdEdge->SetClass(nullptr);
  start_->RemoveOccurence(subdVertex, 1);
  KyrSubdOccurence* edgeOccurrence = subdEdge;
  KyrSubdOccurence* vertexOccurrence = subdVertex;
  // The call may delete the occurrence at once, so neither it nor its other pointer may be used
  // afterwards.
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(edgeOccurrence);
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(vertexOccurrence);
  // The flag stays while the list is empty: still nothing to write.
  ASSERT_TRUE(edge_->HasHiddenOccurrenceFlag());
  // 1012 is the level where a wrongly set bit would do harm: the reader would look for a count
  // that was never written and stop with "stream 1".
  const KyrCellRecordBytes bytes(Write({edge_}, kKyrOrxStreamLevelModelBlocks - 1));
  EXPECT_EQ(bytes.Payload(bytes.Find(kEdgeRecord, edge_->GetTag()), 0), Bytes{0x01});
}

// Vertex in face and vertex in volume ----------------------------------------------------------

TEST_F(KyrVertexEdgeStreamTest, VertexInFace_WritesVertexPointAndLocationAndReadsBack) {
  const KyrTestBrep::FaceWithVertex made = brep_->MakeVertexInFace();
  const KyrCellRecordBytes bytes(Write({made.domain}, kKyrOrxStreamLevelModelBlocks));
  const auto& record = bytes.Find(kVertexInFaceRecord, made.domain->GetTag());
  // Link order is part of the format: first the vertex, then its point on the surface.
  ASSERT_EQ(record.links.size(), 2u);
  EXPECT_EQ(record.links[0], made.vertex->GetTag());
  EXPECT_EQ(record.links[1], made.domain->GetPointOnSurface()->GetTag());
  ASSERT_EQ(bytes.Kinds(record), "h");
  // MakeVertexInFace() gives its domain location 2, which is stored as a short.
  EXPECT_EQ(bytes.Payload(record, 0), KyrCellRecordBytes::Le16(2));

  Read(bytes.Bytes());
  auto* read = ReadObject<KyrVqVertexInFace>(kVertexInFaceRecord, made.domain->GetTag());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetLocation(), 2);
  EXPECT_EQ(read->GetVertex(), ReadVertex(made.vertex));
  ASSERT_NE(read->GetPointOnSurface(), nullptr);
  EXPECT_EQ(read->GetPointOnSurface()->GetTag(), made.domain->GetPointOnSurface()->GetTag());
}

TEST_F(KyrVertexEdgeStreamTest, VertexInVolume_WritesVertexAndLocationAndReadsBack) {
  KyrVqVertexInVolume* domain = MakeVertexInVolume(3);
  const KyrCellRecordBytes bytes(Write({domain}, kKyrOrxStreamLevelModelBlocks));
  const auto& record = bytes.Find(kVertexInVolumeRecord, domain->GetTag());
  // Unlike a vertex in face, this domain has no point on a surface, so the vertex is the one link.
  ASSERT_EQ(record.links.size(), 1u);
  EXPECT_EQ(record.links[0], domain->GetVertex()->GetTag());
  ASSERT_EQ(bytes.Kinds(record), "h");
  EXPECT_EQ(bytes.Payload(record, 0), KyrCellRecordBytes::Le16(3));

  Read(bytes.Bytes());
  auto* read = ReadObject<KyrVqVertexInVolume>(kVertexInVolumeRecord, domain->GetTag());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetLocation(), 3);
  // Pointer equality again: the domain must hold the same vertex object that a lookup by tag
  // finds.
  EXPECT_EQ(read->GetVertex(), ReadVertex(domain->GetVertex()));
}

TEST_F(KyrVertexEdgeStreamTest, DomainWithoutVertexOrTooFewLinks_RaisesModelError) {
  // Both domains are created in the body but never given a vertex. Here it is the writer that
  // refuses them, before any bytes exist to read.
  KyrVqVertexInFace* emptyFace = brep_->Body()->CreateVertexInFaceInContainer();
  KyrVqVertexInVolume* emptyVolume = brep_->Body()->CreateVertexInVolumeInContainer();
  EXPECT_EQ(OutcomeOf([&] { Write({emptyFace}, kKyrOrxStreamLevelModelBlocks); }), "model 0x20009");
  EXPECT_EQ(OutcomeOf([&] { Write({emptyVolume}, kKyrOrxStreamLevelModelBlocks); }),
            "model 0x20009");

  const KyrTestBrep::FaceWithVertex made = brep_->MakeVertexInFace();
  KyrCellRecordBytes faceBytes(Write({made.domain}, kKyrOrxStreamLevelModelBlocks));
  // Leaves one link of two: the vertex is still there, but the point on the surface is missing,
  // and the reader refuses the record.
  faceBytes.DropLastLink(kVertexInFaceRecord, made.domain->GetTag());
  EXPECT_EQ(OutcomeOf([&] { Read(faceBytes.Bytes()); }), "model 0x20009");

  KyrVqVertexInVolume* domain = MakeVertexInVolume(3);
  KyrCellRecordBytes volumeBytes(Write({domain}, kKyrOrxStreamLevelModelBlocks));
  // The vertex is the record's single link, so none remains.
  volumeBytes.DropLastLink(kVertexInVolumeRecord, domain->GetTag());
  EXPECT_EQ(OutcomeOf([&] { Read(volumeBytes.Bytes()); }), "model 0x20009");
}

/// Registers an old-format writer and reader of a record type for the life of the object, and
/// puts back what was registered before (the library's own registrations stay as they were).
class ScopedOldFormat {
 public:
  // Takes effect on construction and ends with the object. A test must therefore hold it in a
  // named variable until its last write or read; an unnamed temporary would undo the registration
  // at once.
  ScopedOldFormat(int format, int type, KyrOrxStreamBinder::StreamFunction writer,
                  KyrOrxStreamBinder::UnStreamFunction reader)
      : format_(format), type_(type) {
    // Has to come before the lookups, so that the library's own entries are in place when they are
    // saved.
    KyrOrxStreamBinder::RunBindings();
    // Saved before being overwritten. If nothing was registered, the saved pointer is what the
    // lookup gave for that, and the destructor registers it again as it is.
    writer_ = KyrOrxStreamBinder::FindStreaming(format, type);
    reader_ = KyrOrxStreamBinder::FindUnstreaming(format, type);
    KyrOrxStreamBinder::RegisterStreaming(format, type, writer);
    KyrOrxStreamBinder::RegisterUnstreaming(format, type, reader);
  }
  ~ScopedOldFormat() {
    KyrOrxStreamBinder::RegisterStreaming(format_, type_, writer_);
    KyrOrxStreamBinder::RegisterUnstreaming(format_, type_, reader_);
  }
  // A copy would restore the same entries a second time, possibly while another object still
  // relies on its own registration.
  ScopedOldFormat(const ScopedOldFormat&) = delete;
  ScopedOldFormat& operator=(const ScopedOldFormat&) = delete;

 private:
  int format_;
  int type_;
  KyrOrxStreamBinder::StreamFunction writer_ = nullptr;
  KyrOrxStreamBinder::UnStreamFunction reader_ = nullptr;
};

constexpr int kV2R0 = KyrOrxStreamImpl::kFormatV2R0;

TEST_F(KyrVertexEdgeStreamTest, OldFormatVertexInVolume_LocationByLevelAndBytesLeft) {
  // The writer and the reader are found through the binder by format and type, so this one object
  // serves both Write and ReadInto in the loop.
  const ScopedOldFormat old(kV2R0, kVertexInVolumeRecord, &KyrVqVertexInVolume::StreamV2R0,
                            &KyrVqVertexInVolume::UnStreamV2R0);
  struct Row {
    const char* name;
    int level;
    int keep;  ///< bytes of fields kept, -1 all
    // The domain is always written with location 4, so any other value here was supplied by the
    // reader: 2 when level 1006 has no bytes left, 10 when level 1007 does not read the field.
    short location;  ///< -1: the record is refused
  };
  // One byte of a field is what no writer leaves: the reader does not take it for the location
  // and the record is refused for the byte it leaves.
  const Row rows[] = {
      {"Level1006_ShortRead", kKyrOrxStreamLevelFixedTrailingFields - 1, -1, 4},
      {"Level1006_OneByteLeft_Refused", kKyrOrxStreamLevelFixedTrailingFields - 1, 1, -1},
      {"Level1006_NoByteLeft_Location2", kKyrOrxStreamLevelFixedTrailingFields - 1, 0, 2},
      {"Level1007_LocationNotRead", kKyrOrxStreamLevelFixedTrailingFields, -1, 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqVertexInVolume* domain = MakeVertexInVolume(4);
    KyrCellRecordBytes bytes(Write({domain}, row.level, 0, KyrOrxStreamImpl::kFormatV2R0));
    // A reference into bytes, so the links are checked before CutFields changes the record.
    const auto& record = bytes.Find(kVertexInVolumeRecord, domain->GetTag());
    ASSERT_EQ(record.links.size(), 2u);
    EXPECT_EQ(record.links[0], domain->GetVertex()->GetTag());
    // The second link of this old format points back to the domain itself, where the current
    // format has the vertex link alone.
    EXPECT_EQ(record.links[1], domain->GetTag());
    if (row.keep >= 0)
      bytes.CutFields(kVertexInVolumeRecord, domain->GetTag(), static_cast<std::size_t>(row.keep));
    KyrGeoFactory target;
    if (row.location == -1) {
      EXPECT_EQ(OutcomeOf([&] { ReadInto(target, bytes.Bytes()); }), "stream 10");
      // The read was refused, so there is no domain to inspect for this row.
      continue;
    }
    ReadInto(target, bytes.Bytes());
    auto* read = FindObject<KyrVqVertexInVolume>(target, kVertexInVolumeRecord, domain->GetTag());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetLocation(), row.location);
    ASSERT_NE(read->GetVertex(), nullptr);
    EXPECT_EQ(read->GetVertex()->GetTag(), domain->GetVertex()->GetTag());
  }
}

TEST_F(KyrVertexEdgeStreamTest, OldFormatVertexInFace_WritesNothingAndNeedsThreeLinks) {
  const ScopedOldFormat old(kV2R0, kVertexInFaceRecord, &KyrVqVertexInFace::StreamV2R0,
                            &KyrVqVertexInFace::UnStreamV2R0);
  const KyrTestBrep::FaceWithVertex made = brep_->MakeVertexInFace();

  const KyrCellRecordBytes oldBytes(
      Write({made.domain}, kKyrOrxStreamLevelFixedTrailingFields - 1, 0, kV2R0));
  const auto& oldRecord = oldBytes.Find(kVertexInFaceRecord, made.domain->GetTag());
  EXPECT_TRUE(oldRecord.links.empty());
  // Start and end of the field area coincide, so the record holds no field bytes at all.
  EXPECT_EQ(oldRecord.fields, oldRecord.end);
  // The old writer does not fail; it leaves an empty record and one null report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  // The old writer gives an empty record, so a record with some links is made by writing without
  // the old format and then changing the format word in the header. The old reader then meets a
  // vertex and a point on surface, fewer links than the three it needs.
  KyrCellRecordBytes bytes(Write({made.domain}, kKyrOrxStreamLevelFixedTrailingFields - 1));
  bytes.SetHeaderWord(KyrCellRecordBytes::kFormatOffset, kV2R0);
  EXPECT_EQ(OutcomeOf([&] { Read(bytes.Bytes()); }), "model 0x20009");
}

TEST_F(KyrVertexEdgeStreamTest, OldFormatEdge_LinksByUseAndEndsAndReadsBack) {
  const ScopedOldFormat old(kV2R0, kEdgeRecord, &KyrVqEdge::StreamV2R0, &KyrVqEdge::UnStreamV2R0);
  struct Row {
    const char* name;
    // Extra references decide what is written: an edge held by someone else is reduced to its
    // curve link, a free one has all five.
    bool used;        ///< a reference held on the edge by someone else
    bool withoutEnd;  ///< the end vertex taken off
    std::size_t links;
  };
  const Row rows[] = {{"FreeEdge_FiveLinks", false, false, 5},
                      {"UsedEdge_CurveOnly", true, false, 1},
                      {"EdgeWithoutEndVertex_CurveOnly", false, true, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row builds its own source, because the rows change the edge's reference count or take
    // off its end vertex.
    KyrGeoFactory source;
    KyrTestBrep brep(source);
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
    edge->SetGeometryOrientation(-1);
    // Set on purpose to a value the old record cannot carry: its one field is the orientation, so
    // the status must read back as 0.
    edge->VqSetJunctionStatus(2);
    // Paired with the Release at the end of the loop.
    if (row.used) edge->AddRef();
    KyrVqVertex* end = nullptr;
    // Fetched before the end vertex may be taken off, and used for comparison in the five-link row
    // alone.
    edge->GetVerticesImpl(nullptr, &end);
    if (row.withoutEnd) edge->SetEndVertex(nullptr, 1);

    // A junction kind 2 edge is streamable from level 1009 on.
    const KyrCellRecordBytes bytes(Write({edge}, kKyrOrxStreamLevelEdgeJunction, 0, kV2R0));
    const auto& record = bytes.Find(kEdgeRecord, edge->GetTag());
    ASSERT_EQ(record.links.size(), row.links);
    // The old format puts the curve first, so it is still present when the record is reduced to a
    // single link.
    EXPECT_EQ(record.links[0], edge->GetCurve()->GetTag());
    ASSERT_EQ(bytes.Kinds(record), "h");
    EXPECT_EQ(bytes.Payload(record, 0), KyrCellRecordBytes::Le16(-1));

    KyrGeoFactory target;
    ReadInto(target, bytes.Bytes());
    auto* read = FindObject<KyrVqEdge>(target, kEdgeRecord, edge->GetTag());
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetCurve(), nullptr);
    EXPECT_EQ(read->GetCurve()->GetTag(), edge->GetCurve()->GetTag());
    EXPECT_EQ(read->GetGeometryOrientation(), -1);
    EXPECT_EQ(read->GetJunctionStatus(), 0);
    KyrVqVertex* readEnd = nullptr;
    read->GetVerticesImpl(nullptr, &readEnd);
    // With the curve link alone, the reader cannot know the vertices, and the end stays null even
    // though the source edge in the "used" row still has one.
    if (row.links == 5) {
      ASSERT_NE(readEnd, nullptr);
      EXPECT_EQ(readEnd->GetTag(), end->GetTag());
    } else {
      EXPECT_EQ(readEnd, nullptr);
    }
    if (row.used) edge->Release();
  }
}

TEST_F(KyrVertexEdgeStreamTest, OldFormatEdgeWithoutCurve_CannotBeWritten) {
  const ScopedOldFormat old(kV2R0, kEdgeRecord, &KyrVqEdge::StreamV2R0, &KyrVqEdge::UnStreamV2R0);
  // The curve is the one link that every old edge record above carries, so without it there is
  // nothing to reduce the record to and the writer raises a model error.
  edge_->SetCurve(nullptr, 1);
  EXPECT_EQ(OutcomeOf([&] { Write({edge_}, kKyrOrxStreamLevelFixedTrailingFields - 1, 0, kV2R0); }),
            "model 0x20009");
}

/// A reader of the vertex record that first asks the vertex for its number of linked objects.
unsigned gCountRead = 0;
// Has the signature the binder expects of a reader, which leaves no room for an extra result, so
// the count goes out through gCountRead.
void ReadVertexWithCount(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                         KyrOrxStream& stream) {
  // The cast to a reference throws std::bad_cast if the binder hands over any other type, so a
  // wrong registration cannot pass unnoticed.
  auto& vertex = dynamic_cast<KyrVqVertex&>(object);
  // Asked before UnStream, while the record is still unread. The normal reader runs afterwards on
  // the same stream, so the question must not disturb it.
  vertex.GetNumberOfLinkedObjects(stream.GetImpl(), gCountRead);
  vertex.UnStream(stream, linked);
}

TEST_F(KyrVertexEdgeStreamTest, GetNumberOfLinkedObjects_ReadsTheCountAtEveryLevel) {
  // Replaces the reading side under this format; the writer entry is null for the life of the
  // object, and the vertex is still written in the loop below.
  const ScopedOldFormat old(KyrOrxStreamImpl::kFormatV2R3, kVertexRecord, nullptr,
                            &ReadVertexWithCount);
  struct Row {
    int level;
    long nullReports;
  };
  // The count is 1 at all three levels, the link to the point. Level 1700 differs by one null
  // report.
  for (const Row& row : {Row{kKyrOrxStreamLevelModelBlocks, 0}, Row{1200, 0}, Row{1700, 1}}) {
    SCOPED_TRACE(row.level);
    // Both counters are global and keep their values between rows, so they are cleared before each
    // write and read.
    KyrOrxnullHooks::Reset();
    gCountRead = 0;
    KyrGeoFactory target;
    ReadInto(target, Write({start_}, row.level, 0, KyrOrxStreamImpl::kFormatV2R3));
    EXPECT_EQ(gCountRead, 1u);
    EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
  }
  // Without a stream implementation the call returns and leaves the output as it was; 9 differs
  // from the count of 1 that a real stream gives.
  unsigned untouched = 9;
  start_->GetNumberOfLinkedObjects(nullptr, untouched);
  EXPECT_EQ(untouched, 9u);
}

}  // namespace
