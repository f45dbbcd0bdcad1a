// The model-level sharpness block of the stream: a cube whose edge and vertex carry sharpness
// records, written at the levels that keep the records out of the cell records, read back into
// another factory; streams without records carry no block and read as before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamImpl.h"
#include "KyrBaseUnknown.h"
#include "KyrOrxEventStreamSizeObject.h"
#include "KyrOrxEventTopologyCompletion.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSharpCube.h"
#include "KyrTestStreamSizeEvents.h"
#include "KyrTopSharpness.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqVertex.h"
#include "KyrVq_MEMORY.h"

namespace {

constexpr int kEdgeRecord = 511;
constexpr int kVertexRecord = 510;

struct Written {
  std::vector<uint8_t> bytes;
  std::vector<KyrStreamFieldTrace> fields;
};

Written Write(KyrOrxObject* root, int level) {
  Written written;
  KyrOrxStream out;
  out.BeginWrite(level, 0);
  out.GetImpl()->SetFieldTrace(&written.fields);
  out.WriteObjects({root});
  out.GetImpl()->SetFieldTrace(nullptr);
  written.bytes = out.EndWrite();
  return written;
}

std::vector<KyrStreamFieldTrace> Read(const std::vector<uint8_t>& bytes, KyrGeoFactory& target) {
  std::vector<KyrStreamFieldTrace> fields;
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->SetFieldTrace(&fields);
  in.ReadObjects(target);
  in.GetImpl()->SetFieldTrace(nullptr);
  return fields;
}

// The labels of the fields, in stream order, that are among `wanted`.
std::vector<std::string> Labels(const std::vector<KyrStreamFieldTrace>& fields,
                                const std::vector<std::string>& wanted) {
  std::vector<std::string> labels;
  for (const KyrStreamFieldTrace& f : fields)
    for (const std::string& w : wanted)
      if (f.label == w) labels.push_back(f.label);
  return labels;
}

size_t CountOf(const std::vector<KyrStreamFieldTrace>& fields, const std::string& label) {
  return Labels(fields, {label}).size();
}

// The closed cube, a sharpness record on the edge (0,0,0)-(1,0,0) between its two faces and one
// at the vertex (0,0,0) between two of its edges.
class KyrOrxTopoVqMODELStreamsTest : public KyrTestSharpCubeFixture {
 protected:
  void TearDown() override {
    KyrTestSharpCubeFixture::TearDown();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
};

// From 1013 the records leave the cell records for one block after them: the vertex's list
// first, then the edge's, each after the tag of its cell, without the frame the cell records
// put around their lists. Read back, each copy holds its record on the copies of its p-curves
// and edges.
TEST_F(KyrOrxTopoVqMODELStreamsTest, CubeWithRecords_RoundTripsThroughTheModelBlock) {
  Declare();
  const auto* stored = static_cast<const KyrOrxSharpnessDataEdge*>(edge_->HasSharpnessData());
  ASSERT_NE(stored, nullptr);
  for (int level : {kKyrOrxStreamLevelModelBlocks, kKyrOrxStreamLevelSharpnessSides}) {
    SCOPED_TRACE(level);
    const Written written = Write(brep_.Body(), level);
    EXPECT_EQ(Labels(written.fields, {"ModelBlock", "ObjectTag", "Edge1Tag", "PCurve1Tag"}),
              (std::vector<std::string>{"ModelBlock", "ObjectTag", "Edge1Tag", "ObjectTag",
                                        "PCurve1Tag"}));
    std::vector<uint32_t> cells;
    for (const KyrStreamFieldTrace& f : written.fields)
      if (f.label == "ObjectTag" && f.bytes.size() == 4)
        cells.push_back(f.bytes[0] | (f.bytes[1] << 8) | (f.bytes[2] << 16) |
                        (static_cast<uint32_t>(f.bytes[3]) << 24));
    EXPECT_EQ(cells, (std::vector<uint32_t>{static_cast<uint32_t>(vertex_->GetTag()),
                                            static_cast<uint32_t>(edge_->GetTag())}));

    KyrGeoFactory target;
    const std::vector<KyrStreamFieldTrace> read = Read(written.bytes, target);
    EXPECT_EQ(CountOf(read, "ObjectTag"), 2u);
    auto* edge = KyrTestFindCell<KyrVqEdge>(target, kEdgeRecord, edge_->GetTag());
    auto* other = KyrTestFindCell<KyrVqEdge>(target, kEdgeRecord, other_->GetTag());
    auto* vertex = KyrTestFindCell<KyrVqVertex>(target, kVertexRecord, vertex_->GetTag());
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(vertex, nullptr);
    const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(edge->HasSharpnessData());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->nextOfMain, nullptr);
    EXPECT_EQ(record->continuity, KyrTopSharpness::kSharp);
    EXPECT_EQ(record->convexity, KyrTopSharpness::kConvex);
    EXPECT_DOUBLE_EQ(record->angle, 0.25);
    ASSERT_NE(record->bounded1, nullptr);
    ASSERT_NE(record->bounded2, nullptr);
    EXPECT_EQ(record->bounded1->GetFactory(), &target);
    EXPECT_EQ(record->bounded1->GetTag(), stored->bounded1->GetTag());
    EXPECT_EQ(record->bounded2->GetTag(), stored->bounded2->GetTag());
    EXPECT_EQ(KyrVqSharpnessBoundedHead(record->bounded1), record);
    // The sides code is kept from 1112 on only.
    EXPECT_EQ(record->sides, level >= kKyrOrxStreamLevelSharpnessSides ? stored->sides : 0);
    const KyrOrxSharpnessData* point = vertex->HasSharpnessData();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->continuity, KyrTopSharpness::kSharp);
    EXPECT_DOUBLE_EQ(point->angle, 0.5);
    EXPECT_EQ(point->bounded1, edge);
    EXPECT_EQ(point->bounded2, other);
    EXPECT_EQ(edge->HasSharpnessDataAsBounded(), point);
    // The copies carry no other records.
    EXPECT_EQ(other->HasSharpnessData(), nullptr);
  }
}

// Without records no cell registers: the stream holds no block, and a stream written before the
// block existed (the same bytes) reads. Below 1013 the records stay in the cell records and no
// block is written either.
TEST_F(KyrOrxTopoVqMODELStreamsTest, StreamsWithoutTheBlock_Read) {
  struct Row {
    int level;
    bool declared;
    size_t lists;  // "NbData" fields written
  };
  for (const Row row : {Row{kKyrOrxStreamLevelModelBlocks, false, 0},
                        Row{kKyrOrxStreamLevelModelBlocks - 1, true, 2},
                        Row{kKyrOrxStreamLevelCellFlagBytes, true, 2}}) {
    SCOPED_TRACE(row.level);
    if (row.declared && !edge_->HasSharpnessData()) Declare();
    const Written written = Write(brep_.Body(), row.level);
    EXPECT_EQ(CountOf(written.fields, "ModelBlock"), 0u);
    EXPECT_EQ(CountOf(written.fields, "ObjectTag"), 0u);
    EXPECT_EQ(CountOf(written.fields, "NbData"), row.lists);
    KyrGeoFactory target;
    Read(written.bytes, target);
    auto* edge = KyrTestFindCell<KyrVqEdge>(target, kEdgeRecord, edge_->GetTag());
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->HasSharpnessData() != nullptr, row.declared);
  }
}

// A section of the model block that names an unknown block kind is damage: the reading fails and
// leaves nothing behind in the target.
TEST_F(KyrOrxTopoVqMODELStreamsTest, UnknownModelBlockKind_IsRefused) {
  Declare();
  Written written = Write(brep_.Body(), kKyrOrxStreamLevelModelBlocks);
  // The kind is the payload byte of the "ModelBlock" field, which follows the raw 'M' byte.
  std::size_t at = 0;
  for (std::size_t i = 0; i + 2 < written.bytes.size(); ++i) {
    if (written.bytes[i] == 'M' && written.bytes[i + 1] == 'c' && written.bytes[i + 2] == 1) {
      at = i + 2;
      break;
    }
  }
  ASSERT_NE(at, 0u);
  written.bytes[at] = 7;
  KyrGeoFactory target;
  EXPECT_ANY_THROW(Read(written.bytes, target));
  EXPECT_EQ(target.Size(), 0);
}

// Two cubes of two factories share their tags: the stream gives the second one's objects fresh
// tags. Each record must still name the p-curves and edges of its own cube once read.
TEST_F(KyrOrxTopoVqMODELStreamsTest, RecordsOfTwoFactoriesSharingTags_KeepTheirOwnObjects) {
  Declare();
  KyrGeoFactory otherFactory;
  KyrTestBrep other{otherFactory};
  const KyrTestBrep::Solid cube = other.MakeClosedCube();
  KyrVqEdge* edge = other.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* next = other.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrVqVertex* vertex = other.Vertex(KyrMathPoint(0, 0, 0));
  std::vector<KyrVqFace*> faces;
  for (KyrVqFace* face : cube.faces)
    if (KyrTestBrep::PLineOf(edge, face)) faces.push_back(face);
  ASSERT_EQ(faces.size(), 2u);
  ASSERT_EQ(edge->GetTag(), edge_->GetTag());
  edge->SetSharpness(FaceItf(faces[0]), FaceItf(faces[1]), KyrTopSharpness::kSharp,
                     KyrTopSharpness::kConvex, nullptr, 0.25);
  vertex->SetSharpness(EdgeItf(edge), EdgeItf(next), KyrTopSharpness::kSharp, 0.5);

  Written written;
  {
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
    out.WriteObjects({brep_.Body(), other.Body()});
    written.bytes = out.EndWrite();
  }
  KyrGeoFactory target;
  Read(written.bytes, target);
  std::vector<const KyrOrxSharpnessData*> edgeRecords;
  std::vector<const KyrOrxSharpnessData*> vertexRecords;
  for (KyrOrxObject* o = target.First(); o; o = target.Next(o)) {
    if (auto* e = dynamic_cast<KyrVqEdge*>(o); e && e->HasSharpnessData())
      edgeRecords.push_back(e->HasSharpnessData());
    if (auto* v = dynamic_cast<KyrVqVertex*>(o); v && v->HasSharpnessData())
      vertexRecords.push_back(v->HasSharpnessData());
  }
  ASSERT_EQ(edgeRecords.size(), 2u);
  ASSERT_EQ(vertexRecords.size(), 2u);
  EXPECT_NE(edgeRecords[0]->bounded1, edgeRecords[1]->bounded1);
  EXPECT_NE(vertexRecords[0]->bounded1, vertexRecords[1]->bounded1);
  for (const KyrOrxSharpnessData* record : vertexRecords) {
    auto* bounded = dynamic_cast<KyrVqEdge*>(record->bounded1);
    ASSERT_NE(bounded, nullptr);
    EXPECT_EQ(bounded->HasSharpnessDataAsBounded(), record);
  }
}

}  // namespace

// The continuity field of an edge record carries the sides code from 1112 on: sides 1 as
// 0x4 | 0x8 over the continuity, sides 2 as 0x8 alone (8 + continuity), sides 0 as the plain
// continuity; below 1112 the plain continuity whatever the sides. Read back, the record keeps
// the sides code from 1112 on only.
TEST_F(KyrOrxTopoVqMODELStreamsTest, ContinuityField_CarriesTheSidesCodeFrom1112) {
  struct Row {
    int level;
    short sides;
    short field;
    short readSides;
  };
  const short sharp = KyrTopSharpness::kSharp;
  const Row rows[] = {
      {kKyrOrxStreamLevelSharpnessSides, 0, sharp, 0},
      {kKyrOrxStreamLevelSharpnessSides, 1, short(12 + sharp), 1},
      {kKyrOrxStreamLevelSharpnessSides, 2, short(8 + sharp), 2},
      {kKyrOrxStreamLevelSharpnessSides - 1, 2, sharp, 0},
      {kKyrOrxStreamLevelSharpnessSides - 1, 1, sharp, 0},
  };
  KyrPCurve* first = KyrTestBrep::PLineOf(edge_, faces_[0]);
  KyrPCurve* second = KyrTestBrep::PLineOf(edge_, faces_[1]);
  ASSERT_TRUE(first && second);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.level) + " sides " + std::to_string(row.sides));
    edge_->DeleteAllSharpnessData();
    edge_->CreateAndStoreSharpnessData(first, second, row.sides, sharp, KyrTopSharpness::kConvex,
                                       0.25);
    const Written written = Write(brep_.Body(), row.level);
    std::vector<short> values;
    for (const KyrStreamFieldTrace& f : written.fields)
      if (f.label == "Continuity" && f.bytes.size() == 2)
        values.push_back(static_cast<short>(f.bytes[0] | (f.bytes[1] << 8)));
    EXPECT_EQ(values, std::vector<short>{row.field});

    KyrGeoFactory target;
    Read(written.bytes, target);
    auto* edge = KyrTestFindCell<KyrVqEdge>(target, kEdgeRecord, edge_->GetTag());
    ASSERT_NE(edge, nullptr);
    const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(edge->HasSharpnessData());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->sides, row.readSides);
    EXPECT_EQ(record->continuity, sharp);
  }
}

// A factory subscribed to the stream-size events hears, for each cell of the sharpness block, the
// bytes its list took (the payload of the cell's header), with the sharpness code and kind 2, in
// the order of writing; without a subscription, or with a subscription for another event type,
// nothing is raised, and the bytes written are the same either way.
TEST_F(KyrOrxTopoVqMODELStreamsTest, SubscribedFactory_HearsTheSizeOfEachCellsList) {
  Declare();
  KyrTestStreamSizeEvents events;
  const Written plain = Write(brep_.Body(), kKyrOrxStreamLevelModelBlocks);
  EXPECT_TRUE(events.Heard().empty());
  KyrBaseUnknown subscriber;
  KyrOrxEventTopologyCompletion::Subscribe(&factory_, &subscriber);
  EXPECT_EQ(Write(brep_.Body(), kKyrOrxStreamLevelModelBlocks).bytes, plain.bytes);
  EXPECT_TRUE(events.Heard().empty()) << "a completion subscriber hears no stream size";
  KyrOrxEventTopologyCompletion::Subscribe(&factory_, &subscriber,
                                           KyrOrxEventStreamSizeObject::kStreamSizeEvent);
  const Written written = Write(brep_.Body(), kKyrOrxStreamLevelModelBlocks);
  KyrOrxEventTopologyCompletion::Reset();
  EXPECT_EQ(written.bytes, plain.bytes);
  // The payload length of the header that closes after each cell's tag.
  std::vector<std::size_t> lists;
  bool afterTag = false;
  for (const KyrStreamFieldTrace& f : written.fields) {
    if (f.label == "ObjectTag") afterTag = true;
    if (f.label == "header" && afterTag) {
      lists.push_back(f.bytes[2] | (f.bytes[3] << 8) | (f.bytes[4] << 16) |
                      (static_cast<std::size_t>(f.bytes[5]) << 24));
      afterTag = false;
    }
  }
  ASSERT_EQ(lists.size(), 2u);
  const std::vector<KyrTestStreamSizeEvent> expected = {
      {&subscriber, KyrOrxEventStreamSizeObject::kSharpnessCode, vertex_, lists[0], 2},
      {&subscriber, KyrOrxEventStreamSizeObject::kSharpnessCode, edge_, lists[1], 2}};
  EXPECT_EQ(events.Heard(), expected);
  EXPECT_GT(lists[0], 0u);
}

namespace {

struct RecoveryRow {
  const char* name;
  int damagedCell;  // the cell of the block whose record count is damaged (0 the vertex, 1 the
                    // edge), -1 for none
  bool recovery;    // the risky partial recovery is on
  bool fails;       // the reading fails
  bool vertexRecord, edgeRecord;  // what the read cube keeps
};
void PrintTo(const RecoveryRow& row, std::ostream* os) { *os << row.name; }

const RecoveryRow kRecoveryRows[] = {
    {"SoundBlock_RecoveryOn", -1, true, false, true, true},
    {"FirstCellDamaged_RecoveryOff", 0, false, true, false, false},
    {"FirstCellDamaged_RecoveryOn", 0, true, false, false, false},
    {"SecondCellDamaged_RecoveryOff", 1, false, true, false, false},
    {"SecondCellDamaged_RecoveryOn", 1, true, false, true, false},
};

class KyrOrxTopoVqMODELRiskyRecoveryTest : public KyrOrxTopoVqMODELStreamsTest,
                                           public ::testing::WithParamInterface<RecoveryRow> {
 protected:
  void TearDown() override {
    KyrVq_MEMORY::_RiskyPartialRecovery = false;
    KyrOrxTopoVqMODELStreamsTest::TearDown();
  }
};

}  // namespace

// A cell list of the sharpness block whose record count runs past its frame fails the reading;
// under the risky partial recovery the error is flushed, the records read before it are kept and
// the cells after it are not read, without a report of the cells left unread.
TEST_P(KyrOrxTopoVqMODELRiskyRecoveryTest, DamagedList_FailsOrKeepsWhatWasRead) {
  const RecoveryRow& row = GetParam();
  Declare();
  Written written = Write(brep_.Body(), kKyrOrxStreamLevelModelBlocks);
  // The model block is written apart and joins the stream after the records: the offsets of its
  // fields count from its 'M' byte, followed by the kind field ('c' and the kind).
  std::size_t section = 0;
  for (std::size_t i = 0; i + 2 < written.bytes.size() && section == 0; ++i)
    if (written.bytes[i] == 'M' && written.bytes[i + 1] == 'c' &&
        written.bytes[i + 2] == KyrOrxStreamImpl::kModelBlockSharpness)
      section = i;
  ASSERT_NE(section, 0u);
  std::vector<std::size_t> counts;
  for (const KyrStreamFieldTrace& f : written.fields)
    if (f.label == "NbData") counts.push_back(section + f.at);
  ASSERT_EQ(counts.size(), 2u);
  ASSERT_EQ(written.bytes[counts[0]], 1u);  // one record in each list
  if (row.damagedCell >= 0)
    for (int i = 0; i < 4; ++i) written.bytes[counts[row.damagedCell] + i] = 0xff;

  KyrVq_MEMORY::_RiskyPartialRecovery = row.recovery;
  KyrOrxnullHooks::Reset();
  KyrGeoFactory target;
  if (row.fails) {
    EXPECT_THROW(Read(written.bytes, target), KyrError);
    return;
  }
  Read(written.bytes, target);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  auto* edge = KyrTestFindCell<KyrVqEdge>(target, kEdgeRecord, edge_->GetTag());
  auto* vertex = KyrTestFindCell<KyrVqVertex>(target, kVertexRecord, vertex_->GetTag());
  ASSERT_NE(edge, nullptr);
  ASSERT_NE(vertex, nullptr);
  EXPECT_EQ(vertex->HasSharpnessData() != nullptr, row.vertexRecord);
  EXPECT_EQ(edge->HasSharpnessData() != nullptr, row.edgeRecord);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Lists, KyrOrxTopoVqMODELRiskyRecoveryTest,
                         ::testing::ValuesIn(kRecoveryRows),
                         [](const auto& info) { return std::string(info.param.name); });
