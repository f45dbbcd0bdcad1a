// The body record: its domains by reference, "NbDomains", the 3D box and, from level 1011, the
// completion level; the box that old records may lack, damaged counts of domains and the
// debug reorder of the domains.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCellRecordBytes.h"
#include "KyrCellStreamFixture.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVq_MEMORY.h"
#include "KyrYbnMeasure.h"

namespace {

// Builds bodies in the fixture's factory, writes them at a chosen format level, reads the bytes
// back and compares what arrives with what was written. Some tests cut or overwrite parts of the
// body record between the write and the read, and then compare the outcome text, which is "ok" or
// an error kind with its code. Written and read bodies are matched by tag, so a test reads first
// and looks the body up afterwards. Two tests flip switches that live outside the fixture and put
// them back before their first assertion on the result.
constexpr int kBodyRecord = 500;
// One kind byte and four payload bytes. Keeping this many bytes of a body record's fields leaves
// the domain count and drops all that follows it.
constexpr std::size_t kLongFieldBytes = 5;

using Bytes = std::vector<uint8_t>;

/// A body whose domains are vertices in volume (each holding one vertex), so that its record
/// and its domains' records are all of this suite.
class KyrBodyRecordTest : public KyrCellStreamFixture {
 protected:
  /// Adds to the body a vertex in volume located `location` holding a vertex at `position`.
  KyrVqVertexInVolume* AddDomain(const KyrMathPoint& position, short location) {
    // The chain is built from the inside out: a cartesian point in a macro point, the macro point
    // on a vertex, the vertex as the single cell of the domain. The location is given twice, to
    // the domain itself and to the body's entry for it, and both must agree.
    KyrVqVertexInVolume* domain = Body()->CreateVertexInVolumeInContainer();
    KyrVqVertex* vertex = Body()->CreateVertexInContainer();
    KyrMacroPoint* point = factory_.CreateMacroPoint();
    point->AddPoint(factory_.CreateCartesianPoint(position));
    vertex->SetPoint(point, 1);
    domain->AddCellImpl(vertex, 1);
    domain->SetLocation(location);
    Body()->AddDomainImpl(domain, location);
    return domain;
  }
  /// Fills the body's cached box from its domains.
  void ComputeBox() {
    // The local box is only the argument the call needs; the tests look at the result through
    // GetBox3D() on the body.
    KyrMathBox box;
    Body()->_GetBoundingBox(box);
  }
  KyrVqBody* Body() const { return brep_.Body(); }
  // Looks the body up by the tag of the written one, which survives the round trip; it needs a
  // preceding Read().
  KyrVqBody* ReadBody() { return ReadObject<KyrVqBody>(kBodyRecord, Body()->GetTag()); }
  /// The tags of the read body's domains, in the order of its located domains.
  std::vector<int> ReadDomainTags() {
    std::vector<int> tags;
    KyrVqBody* read = ReadBody();
    // A missing body or a body without a domain list gives an empty vector, so a comparison of
    // tags fails cleanly instead of dereferencing null. The index here starts at 0, while
    // GetDomainImpl() counts from 1.
    const KyrVqLocatedDomains* domains = read ? read->GetDomains() : nullptr;
    for (int i = 0; domains && i < domains->Size(); ++i) tags.push_back((*domains)[i]->GetTag());
    return tags;
  }

  // The fixture base owns factory_ and is constructed first, so the factory exists when this
  // member takes it. The body starts without domains; tests add what they need.
  KyrTestBrep brep_{factory_};
};

struct BodyLevelRow {
  const char* name;
  int level;
  const char* kinds;
  short completed;  ///< the completion level read back
};
void PrintTo(const BodyLevelRow& row, std::ostream* os) { *os << row.name; }

class KyrBodyRecordLevelTest : public KyrBodyRecordTest,
                               public ::testing::WithParamInterface<BodyLevelRow> {};

// Sets completion level 7 in every row, so a row that reads back -1 shows that its format level
// did not carry the value. The count is written even when it is zero, as the first field.
TEST_P(KyrBodyRecordLevelTest, BodyWithoutDomains_WritesCountBoxAndLevelByLevel) {
  const BodyLevelRow& row = GetParam();
  Body()->SetCompletedLevel(7);
  const KyrCellRecordBytes bytes(Write({Body()}, row.level));
  const auto& record = bytes.Find(kBodyRecord, Body()->GetTag());
  EXPECT_TRUE(record.links.empty());
  ASSERT_EQ(bytes.Kinds(record), row.kinds);
  EXPECT_EQ(bytes.Payload(record, 0), KyrCellRecordBytes::Le32(0));
  // Field 2 exists only in the rows whose kinds are "lxh"; with "lx" the last index is 1.
  if (row.level >= kKyrOrxStreamLevelBodyCompletedLevel) {
    EXPECT_EQ(bytes.Payload(record, 2), KyrCellRecordBytes::Le16(7));
  }

  Read(bytes.Bytes());
  KyrVqBody* read = ReadBody();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetNbDomains(), 0);
  EXPECT_TRUE(read->GetBox3D().IsEmpty());
  EXPECT_EQ(read->GetCompletedLevel(), row.completed);
}

// The levels 1010 and 1011 sit on either side of the change that adds the completion level, so a
// shift of that boundary by one fails a row.
INSTANTIATE_TEST_SUITE_P(
    Levels, KyrBodyRecordLevelTest,
    ::testing::Values(
        BodyLevelRow{"Level1006", kKyrOrxStreamLevelFixedTrailingFields - 1, "lx", -1},
        BodyLevelRow{"Level1010_NoCompletedLevel", kKyrOrxStreamLevelCellFlagBytes, "lx", -1},
        BodyLevelRow{"Level1011_CompletedLevel", kKyrOrxStreamLevelBodyCompletedLevel, "lxh", 7},
        BodyLevelRow{"Level1013", kKyrOrxStreamLevelModelBlocks, "lxh", 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrBodyRecordTest, BodyWithDomains_ReadsDomainsWithTheirLocationsAndTheBox) {
  KyrVqVertexInVolume* first = AddDomain(KyrMathPoint(0, 0, 0), 3);
  KyrVqVertexInVolume* second = AddDomain(KyrMathPoint(2, 1, 0), 3);
  ComputeBox();
  // Without a filled box before the write, the box checks after the read would prove nothing. The
  // two points give a box from 0 to 2 in X and from 0 to 1 in Y.
  ASSERT_FALSE(Body()->GetBox3D().IsEmpty());
  const KyrCellRecordBytes bytes(Write({Body()}, kKyrOrxStreamLevelModelBlocks));
  const auto& record = bytes.Find(kBodyRecord, Body()->GetTag());
  EXPECT_EQ(record.links, (std::vector<int32_t>{first->GetTag(), second->GetTag()}));
  EXPECT_EQ(bytes.Payload(record, 0), KyrCellRecordBytes::Le32(2));

  Read(bytes.Bytes());
  KyrVqBody* read = ReadBody();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(ReadDomainTags(), (std::vector<int>{first->GetTag(), second->GetTag()}));
  for (int i = 1; i <= 2; ++i) {
    // Reset in each round, so that a 3 can only come from the call.
    short location = 0;
    read->GetDomainImpl(i, &location);
    EXPECT_EQ(location, 3);
  }
  const KyrMathBox& box = read->GetBox3D();
  ASSERT_FALSE(box.IsEmpty());
  EXPECT_EQ(box.GetLow().GetX(), 0);
  EXPECT_EQ(box.GetHigh().GetX(), 2);
  EXPECT_EQ(box.GetHigh().GetY(), 1);
}

// The first row is the control: with the box left in place it is read back, so the empty box of
// the second row comes from the cut. One level later the same cut is a stream error.
TEST_F(KyrBodyRecordTest, Level1006RecordEndingAfterCount_LeavesBoxEmpty) {
  AddDomain(KyrMathPoint(1, 1, 1), 3);
  ComputeBox();
  struct Row {
    const char* name;
    int level;
    bool cutBox;
    const char* outcome;
    bool boxEmpty;
  };
  const Row rows[] = {
      {"Level1006_BoxKept", kKyrOrxStreamLevelFixedTrailingFields - 1, false, "ok", false},
      {"Level1006_BoxCut", kKyrOrxStreamLevelFixedTrailingFields - 1, true, "ok", true},
      {"Level1007_BoxCut_EndOfData", kKyrOrxStreamLevelFixedTrailingFields, true, "stream 1",
       true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCellRecordBytes bytes(Write({Body()}, row.level));
    if (row.cutBox) bytes.CutFields(kBodyRecord, Body()->GetTag(), kLongFieldBytes);
    // Each row writes the same body with the same tag, so each reads into its own factory and
    // cannot find the body of an earlier row.
    KyrGeoFactory target;
    ASSERT_EQ(OutcomeOf([&] { ReadInto(target, bytes.Bytes()); }), row.outcome);
    if (std::string(row.outcome) != "ok") continue;
    auto* read = FindObject<KyrVqBody>(target, kBodyRecord, Body()->GetTag());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetBox3D().IsEmpty(), row.boxEmpty);
    EXPECT_EQ(read->GetNbDomains(), 1);
  }
}

// The completion level follows the box in the record, so reading back 4 shows that the box's bytes
// were consumed although the box was dropped.
TEST_F(KyrBodyRecordTest, StreamMeasureMode_ReadsTheBoxWithoutKeepingIt) {
  AddDomain(KyrMathPoint(1, 1, 1), 3);
  ComputeBox();
  Body()->SetCompletedLevel(4);
  const Bytes bytes = Write({Body()}, kKyrOrxStreamLevelModelBlocks);
  KyrYbnMeasure::SetStreamActive(true);
  KyrYbnMeasure::SetOptions(1u << 5);
  const std::string outcome = OutcomeOf([&] { Read(bytes); });
  // Must come before the assertions: a failing ASSERT returns from the test and would leave the
  // measure mode on for later tests.
  KyrYbnMeasure::Reset();
  ASSERT_EQ(outcome, "ok");
  ASSERT_NE(ReadBody(), nullptr);
  EXPECT_TRUE(ReadBody()->GetBox3D().IsEmpty());
  EXPECT_EQ(ReadBody()->GetCompletedLevel(), 4);
  EXPECT_EQ(ReadBody()->GetNbDomains(), 1);
}

struct CountRow {
  const char* name;
  int32_t count;
  const char* outcome;
  int domains;  ///< the domains read when the outcome is "ok"
};
void PrintTo(const CountRow& row, std::ostream* os) { *os << row.name; }

class KyrBodyDomainCountTest : public KyrBodyRecordTest,
                               public ::testing::WithParamInterface<CountRow> {};

// The record links two domains, so 2 is the only count that fits. Only the count is changed, the
// links stay, and a count that is too small is refused just like one that is too large.
TEST_P(KyrBodyDomainCountTest, DamagedNbDomains_IsCheckedAgainstTheLinkedObjects) {
  const CountRow& row = GetParam();
  AddDomain(KyrMathPoint(0, 0, 0), 3);
  AddDomain(KyrMathPoint(1, 0, 0), 3);
  KyrCellRecordBytes bytes(Write({Body()}, kKyrOrxStreamLevelModelBlocks));
  // The cast keeps the bit pattern: -1 is stored as FF FF FF FF and INT32_MIN as 00 00 00 80,
  // lowest byte first.
  bytes.SetPayload(kBodyRecord, Body()->GetTag(), 0,
                   KyrCellRecordBytes::Le32(static_cast<uint32_t>(row.count)));
  ASSERT_EQ(OutcomeOf([&] { Read(bytes.Bytes()); }), row.outcome);
  if (std::string(row.outcome) != "ok") return;
  ASSERT_NE(ReadBody(), nullptr);
  EXPECT_EQ(ReadBody()->GetNbDomains(), row.domains);
}

INSTANTIATE_TEST_SUITE_P(Counts, KyrBodyDomainCountTest,
                         ::testing::Values(CountRow{"OneMore", 3, "model 0x20009", 0},
                                           CountRow{"Huge", 0x7FFFFFFF, "model 0x20009", 0},
                                           CountRow{"Negative", -1, "model 0x20009", 0},
                                           CountRow{"MostNegative", INT32_MIN, "model 0x20009", 0},
                                           CountRow{"OneFewer", 1, "model 0x20009", 0},
                                           CountRow{"Zero", 0, "model 0x20009", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same bytes are read twice, so the difference in order comes from the read alone. The domain
// with location 1 is added third but comes first both times; the others turn from a, b, c into c,
// b, a, and each keeps its own location.
TEST_F(KyrBodyRecordTest, ReorderSwitch_AddsDomainsInPermutedOrderOuterFirst) {
  KyrVqVertexInVolume* a = AddDomain(KyrMathPoint(0, 0, 0), 3);
  KyrVqVertexInVolume* b = AddDomain(KyrMathPoint(1, 0, 0), 3);
  KyrVqVertexInVolume* outer = AddDomain(KyrMathPoint(2, 0, 0), 1);
  KyrVqVertexInVolume* c = AddDomain(KyrMathPoint(3, 0, 0), 3);
  const Bytes bytes = Write({Body()}, kKyrOrxStreamLevelModelBlocks);

  Read(bytes);
  EXPECT_EQ(ReadDomainTags(),
            (std::vector<int>{outer->GetTag(), a->GetTag(), b->GetTag(), c->GetTag()}));

  KyrVq_MEMORY::SetReOrderForTest(0, true);
  KyrGeoFactory reordered;
  const std::string outcome = OutcomeOf([&] { ReadInto(reordered, bytes); });
  // Switched off before the outcome is asserted, so that a failure here does not reorder the
  // domains in later tests.
  KyrVq_MEMORY::SetReOrderForTest(0, false);
  ASSERT_EQ(outcome, "ok");
  auto* read = FindObject<KyrVqBody>(reordered, kBodyRecord, Body()->GetTag());
  ASSERT_NE(read, nullptr);
  std::vector<int> tags;
  std::vector<short> locations;
  for (int i = 1; i <= read->GetNbDomains(); ++i) {
    short location = 0;
    tags.push_back(read->GetDomainImpl(i, &location)->GetTag());
    locations.push_back(location);
  }
  EXPECT_EQ(tags, (std::vector<int>{outer->GetTag(), c->GetTag(), b->GetTag(), a->GetTag()}));
  EXPECT_EQ(locations, (std::vector<short>{1, 3, 3, 3}));
}

// Completed means the kFrozen1 state bit here, not the completion level of the other tests. The
// round without the bit must run first, because the bit stays set until the end of the test.
TEST_F(KyrBodyRecordTest, IncrementalSave_AppendsTheBodyUnlessCompleted) {
  AddDomain(KyrMathPoint(0, 0, 0), 3);
  for (bool completed : {false, true}) {
    SCOPED_TRACE(completed);
    if (completed) Body()->SetStateBits(KyrOrxObject::kFrozen1);
    // New in each round, so the list of appended objects starts empty; the stream gets its
    // address, so it must outlive the write.
    KyrOrxIncrementalStreamGlobalData global;
    Write({Body()}, kKyrOrxStreamLevelModelBlocks, 0, KyrOrxStreamImpl::kFormatCurrent,
          [&](KyrOrxStreamImpl& impl) { impl.SetIncrementalSave(true, &global); });
    const std::vector<KyrOrxObject*>& appended = global.GetTopoNoFrozen();
    const bool hasBody = std::find(appended.begin(), appended.end(), Body()) != appended.end();
    EXPECT_EQ(hasBody, !completed);
    for (KyrOrxObject* object : appended)
      EXPECT_NE(object->GetType(), 524) << "a vertex in volume appends nothing";
  }
  Body()->ClearStateBits(KyrOrxObject::kFrozen1);
}

}  // namespace
