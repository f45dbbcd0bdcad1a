// Sharpness lists in the records of edges and vertices: what each level writes, and a cube with
// edge and vertex records read back into another factory.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KyrBodyStreamFixture.h"
#include "KyrCellRecordBytes.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrOrxVersionLevels.h"
#include "KyrTopData.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSharpCube.h"
#include "KyrTopSharpness.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqVertex.h"

namespace {
using namespace KyrBodyStreamFixture;

constexpr int kEdgeRecord = 511;
constexpr int kVertexRecord = 510;

KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

// The closed cube with a declared sharpness on the edge (0,0,0)-(1,0,0) between its two faces,
// and a declared continuity at the vertex (0,0,0) between two of its edges.
using KyrCellSharpnessStreamTest = KyrTestSharpCubeFixture;

// Which sharpness records a writer counts: each bounded object must be of the transaction being
// written or, in an incremental save, be marked by an earlier save (its dynamic object tracks its
// differences, suspended or not); a record without second object counts on its first alone.
struct QualifyRow {
  const char* name;
  bool incremental;
  unsigned first;   // the first edge's dynamic-object flags
  bool second;      // the record names a second edge
  unsigned other;   // the second edge's flags
  uint32_t count;
};
void PrintTo(const QualifyRow& row, std::ostream* os) { *os << row.name; }

class KyrCellSharpnessQualifyTest : public ::testing::TestWithParam<QualifyRow> {};

TEST_P(KyrCellSharpnessQualifyTest, OutsideTheTransaction_OnlyEarlierSavesCount) {
  const QualifyRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* first = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* second = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  first->CreateDynObject();
  first->GetDynObject()->SetFlags(row.first);
  second->CreateDynObject();
  second->GetDynObject()->SetFlags(row.other);
  KyrOrxStreamImpl impl;
  impl.SetIncrementalSave(row.incremental, nullptr);
  KyrOrxSharpnessData record(nullptr, first, row.second ? second : nullptr, 1, 0.1);
  EXPECT_EQ(KyrVqSharpnessCountForStream(impl, &record), row.count);
}

constexpr unsigned kTrackedFlag = KyrOrxDynObject::kDifferenceTracking;
constexpr unsigned kSuspendedFlag =
    KyrOrxDynObject::kDifferenceTracking | KyrOrxDynObject::kDifferenceSuspended;

INSTANTIATE_TEST_SUITE_P(
    Saves, KyrCellSharpnessQualifyTest,
    ::testing::Values(
        QualifyRow{"IncrementalBothMarked", true, kTrackedFlag, true, kTrackedFlag, 1},
        QualifyRow{"IncrementalSuspendedMarks", true, kSuspendedFlag, true, kSuspendedFlag, 1},
        QualifyRow{"IncrementalFirstAlone", true, kTrackedFlag, false, 0, 1},
        QualifyRow{"IncrementalSecondUnmarked", true, kTrackedFlag, true, 0, 0},
        QualifyRow{"IncrementalUnmarked", true, 0, true, 0, 0},
        QualifyRow{"PlainSaveMarked", false, kTrackedFlag, true, kTrackedFlag, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Below 1010 each edge record carries the correction field and four curve parameters; from
// 1010 on it does not. Files without records write only their zero counts.
TEST_F(KyrCellSharpnessStreamTest, EdgeList_CorrectionFieldAt1009NotAt1010) {
  const Written plain = Write({brep_.Body()}, kKyrOrxStreamLevelEdgeJunction, 0);
  EXPECT_TRUE(FieldsNamed(plain.fields, "PCurve1Tag").empty());
  Declare();
  struct Row {
    int level;
    size_t corrections;
    size_t parameters;
  };
  for (const Row row :
       {Row{kKyrOrxStreamLevelEdgeJunction, 1, 1}, Row{kKyrOrxStreamLevelCellFlagBytes, 0, 0},
        Row{kKyrOrxStreamLevelModelBlocks - 1, 0, 0}}) {
    const Written written = Write({brep_.Body()}, row.level, 0);
    EXPECT_EQ(FieldsNamed(written.fields, "PCurve1Tag").size(), 1u) << row.level;
    EXPECT_EQ(FieldsNamed(written.fields, "Redressement").size(), row.corrections) << row.level;
    EXPECT_EQ(FieldsNamed(written.fields, "ParamEndPoecPCurve2").size(), row.parameters)
        << row.level;
    EXPECT_EQ(FieldsNamed(written.fields, "MinSharpAngle").size(),
              row.level >= kKyrOrxStreamLevelCellFlagBytes ? 2u : 1u)
        << row.level;
  }
}

// Written and read back at each level that keeps the lists in the records, the cube's records
// come back on the copies of their cells, keyed on the copies of their p-curves and edges.
TEST_F(KyrCellSharpnessStreamTest, CubeWithRecords_RoundTrips) {
  Declare();
  const auto* stored = static_cast<const KyrOrxSharpnessDataEdge*>(edge_->HasSharpnessData());
  ASSERT_NE(stored, nullptr);
  for (int level : {kKyrOrxStreamLevelCellFlagBytes, kKyrOrxStreamLevelModelBlocks - 1}) {
    const Written written = Write({brep_.Body()}, level, 0);
    KyrGeoFactory target;
    Read(written.bytes, target);
    auto* edge = KyrTestFindCell<KyrVqEdge>(target, kEdgeRecord, edge_->GetTag());
    auto* vertex = KyrTestFindCell<KyrVqVertex>(target, kVertexRecord, vertex_->GetTag());
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(vertex, nullptr);
    const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(edge->HasSharpnessData());
    ASSERT_NE(record, nullptr) << level;
    EXPECT_EQ(record->nextOfMain, nullptr);
    EXPECT_EQ(record->continuity, KyrTopSharpness::kSharp);
    EXPECT_EQ(record->convexity, KyrTopSharpness::kConvex);
    EXPECT_DOUBLE_EQ(record->angle, 0.25);
    ASSERT_NE(record->bounded1, nullptr);
    EXPECT_EQ(record->bounded1->GetFactory(), &target);
    EXPECT_EQ(record->bounded1->GetTag(), stored->bounded1->GetTag());
    EXPECT_EQ(record->bounded2->GetTag(), stored->bounded2->GetTag());
    EXPECT_EQ(KyrVqSharpnessBoundedHead(record->bounded1), record);
    const KyrOrxSharpnessData* point = vertex->HasSharpnessData();
    ASSERT_NE(point, nullptr) << level;
    EXPECT_EQ(point->continuity, KyrTopSharpness::kSharp);
    EXPECT_DOUBLE_EQ(point->angle, 0.5);
    ASSERT_NE(point->bounded1, nullptr);
    EXPECT_EQ(point->bounded1->GetTag(), edge_->GetTag());
    EXPECT_EQ(point->bounded1, edge);
    EXPECT_EQ(edge->HasSharpnessDataAsBounded(), point);
    // Below 1112 the sides code is not written: the copy's record answers a configuration that
    // keys records without sides, statically, whatever the order of the faces.
    EXPECT_EQ(record->sides, 0);
    EXPECT_NE(stored->sides, 0);
    auto* old = new KyrSoftwareConfiguration(KyrOrxVersionLevel_EdgeSharpness_UseSides - 1);
    KyrTopData data(old);
    old->Release();
    KyrTopSharpness sharpness;
    unsigned char isStatic = 0;
    KyrVqFace* copies[2] = {KyrTestFindCell<KyrVqFace>(target, faces_[0]->GetType(), faces_[0]->GetTag()),
                            KyrTestFindCell<KyrVqFace>(target, faces_[1]->GetType(), faces_[1]->GetTag())};
    ASSERT_NE(copies[0], nullptr);
    ASSERT_NE(copies[1], nullptr);
    edge->GetGlobalSharpness(&data, FaceItf(copies[1]), FaceItf(copies[0]), sharpness, nullptr,
                             nullptr, 1, 0, &isStatic, 0.0087266463);
    EXPECT_EQ(isStatic, 1);
    EXPECT_EQ(sharpness.convexity, KyrTopSharpness::kConvex);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Every edge of the cube declared sharp between its two faces and every vertex smooth between
// two of its edges: whether the body is written or its six faces as roots (the records then meet
// the p-curves and edges they bound in other orders), every record comes back at each level
// that writes it.
TEST(KyrCellSharpnessStreamAllCellsTest, EveryRecordComesBackWhateverTheRoots) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto corner = [](int i) { return KyrMathPoint(i & 1, (i >> 1) & 1, (i >> 2) & 1); };
  int edges = 0;
  for (int i = 0; i < 8; ++i) {
    KyrVqEdge* around[3];
    for (int b = 0; b < 3; ++b) around[b] = brep.Edge(corner(i), corner(i ^ (1 << b)));
    brep.Vertex(corner(i))->SetSharpness(EdgeItf(around[0]), EdgeItf(around[1]),
                                         KyrTopSharpness::kSharp, 0.5);
    for (int b = 0; b < 3; ++b) {
      if ((i ^ (1 << b)) < i) continue;
      std::vector<KyrVqFace*> faces;
      for (KyrVqFace* face : cube.faces)
        if (KyrTestBrep::PLineOf(around[b], face)) faces.push_back(face);
      ASSERT_EQ(faces.size(), 2u);
      around[b]->SetSharpness(FaceItf(faces[0]), FaceItf(faces[1]), KyrTopSharpness::kSharp,
                              KyrTopSharpness::kConvex, nullptr, 0.25);
      ++edges;
    }
  }
  ASSERT_EQ(edges, 12);
  const std::vector<KyrOrxObject*> byBody{brep.Body()};
  const std::vector<KyrOrxObject*> byFaces(cube.faces.begin(), cube.faces.end());
  const std::vector<KyrOrxObject*> faceThenBody{cube.faces[2], brep.Body()};
  for (const auto* roots : {&byBody, &byFaces, &faceThenBody}) {
    for (int level : {kKyrOrxStreamLevelCellFlagBytes, kKyrOrxStreamLevelModelBlocks - 1,
                      kKyrOrxStreamLevelModelBlocks, kKyrOrxStreamLevelSharpnessSides}) {
      KyrGeoFactory target;
      Read(Write(*roots, level, 0).bytes, target);
      int edgeRecords = 0, vertexRecords = 0;
      for (KyrOrxObject* o = target.First(); o; o = target.Next(o)) {
        if (auto* edge = dynamic_cast<KyrVqEdge*>(o))
          for (auto* r = edge->HasSharpnessData(); r; r = r->nextOfMain) ++edgeRecords;
        if (auto* vertex = dynamic_cast<KyrVqVertex*>(o))
          for (auto* r = vertex->HasSharpnessData(); r; r = r->nextOfMain) ++vertexRecords;
      }
      EXPECT_EQ(edgeRecords, 12) << level << (roots == &byBody ? " body" : " faces");
      EXPECT_EQ(vertexRecords, 8) << level << (roots == &byBody ? " body" : " faces");
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace

// The flag byte of the records that carry sharpness data: an edge reversed on its curve, of
// junction kind 2, writes 0x2A (code 2 for -1, bit 3 for sharpness, kind 2 in bits 4-5) and its
// vertex "BigFlag" 0x08; at 1012 the sharpness list follows the flag in the record, at 1013 the
// record ends with the flag and the list goes to the model-level records.
TEST_F(KyrCellSharpnessStreamTest, FlagByteWithSharpness_ListFollowsAt1012NotAt1013) {
  Declare();
  edge_->SetGeometryOrientation(-1);
  edge_->VqSetJunctionStatus(2);
  struct Row {
    int level;
    bool listInRecord;
  };
  for (const Row row :
       {Row{kKyrOrxStreamLevelModelBlocks - 1, true}, Row{kKyrOrxStreamLevelModelBlocks, false}}) {
    SCOPED_TRACE(row.level);
    const KyrCellRecordBytes bytes(Write({brep_.Body()}, row.level, 0).bytes);
    const auto& edgeRecord = bytes.Find(kEdgeRecord, edge_->GetTag());
    const auto& vertexRecord = bytes.Find(kVertexRecord, vertex_->GetTag());
    ASSERT_FALSE(bytes.Kinds(edgeRecord).empty());
    ASSERT_FALSE(bytes.Kinds(vertexRecord).empty());
    EXPECT_EQ(bytes.Payload(edgeRecord, 0), std::vector<uint8_t>{0x2A});
    EXPECT_EQ(bytes.Payload(vertexRecord, 0), std::vector<uint8_t>{0x08});
    EXPECT_EQ(bytes.Kinds(edgeRecord).size() > 1, row.listInRecord) << bytes.Kinds(edgeRecord);
    EXPECT_EQ(bytes.Kinds(vertexRecord).size() > 1, row.listInRecord)
        << bytes.Kinds(vertexRecord);
  }
}

// An edge list read back onto the cube's edge, its p-curves found by their tags: a record whose
// second p-curve tag is 0 bounds its first p-curve on both sides; a record of a context the
// edge already holds (the same two p-curves) is dropped, the first one read is kept.
TEST_F(KyrCellSharpnessStreamTest, EdgeListRead_AbsentSecondPCurveAndRepeatedContext) {
  KyrPCurve* first = KyrTestBrep::PLineOf(edge_, faces_[0]);
  KyrPCurve* second = KyrTestBrep::PLineOf(edge_, faces_[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  struct Record {
    KyrPCurve* one;
    KyrPCurve* two;
    double angle;
  };
  struct Row {
    const char* name;
    std::vector<Record> records;
    KyrPCurve* bounded2;
    double angle;
  };
  const Row rows[] = {
      {"second p-curve absent", {{first, nullptr, 0.25}}, first, 0.25},
      {"context repeated", {{first, second, 0.25}, {first, second, 0.75}}, second, 0.25},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    edge_->DeleteAllSharpnessData();
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
    out.GetImpl()->OpenFactoryForWrite(nullptr, 0);
    KyrOrxStreamImpl& impl = *out.GetImpl();
    impl.WriteULong(static_cast<uint32_t>(row.records.size()), "NbData");
    for (const Record& r : row.records) {
      impl.WriteULong(static_cast<uint32_t>(r.one->GetTag()), "PCurve1Tag");
      impl.WriteULong(r.two ? static_cast<uint32_t>(r.two->GetTag()) : 0u, "PCurve2Tag");
      impl.WriteShort(KyrTopSharpness::kSharp, "Continuity");
      impl.WriteShort(KyrTopSharpness::kConvex, "Convexity");
      impl.WriteDouble(r.angle, "MinSharpAngle");
    }
    out.GetImpl()->CloseFactoryForWrite();
    const std::vector<uint8_t> bytes = out.EndWrite();

    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    EXPECT_EQ(edge_->UnStreamSharpnessData(in, nullptr, 0), 0);
    in.GetImpl()->CloseFactoryForRead();
    const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(edge_->HasSharpnessData());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->nextOfMain, nullptr) << "one record";
    EXPECT_EQ(record->bounded1, first);
    EXPECT_EQ(record->bounded2, row.bounded2);
    EXPECT_DOUBLE_EQ(record->angle, row.angle);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
  edge_->DeleteAllSharpnessData();
}

namespace {

struct MissingPCurveRow {
  const char* name;
  int level;
  bool reported;      // the missing first p-curve is reported
  bool laterRecord;   // the record after it is read
};
void PrintTo(const MissingPCurveRow& row, std::ostream* os) { *os << row.name; }

const MissingPCurveRow kMissingPCurveRows[] = {
    {"WithCurveParameters_EndsTheList", kKyrOrxStreamLevelSharpnessWithoutParams - 1, true,
     false},
    {"WithoutCurveParameters_SkipsTheRecord", kKyrOrxStreamLevelSharpnessWithoutParams, false,
     true},
};

class KyrCellSharpnessMissingPCurveTest : public KyrTestSharpCubeFixture,
                                          public ::testing::WithParamInterface<MissingPCurveRow> {
};

}  // namespace

// An edge list in a cell record whose first record names a first p-curve that is not in the
// factory, followed by a sound record: while the records carry curve parameters (read against
// their p-curves) the missing p-curve is reported and ends the list, the sound record is not
// read; from the level without them only that record is skipped.
TEST_P(KyrCellSharpnessMissingPCurveTest, EdgeList_MissingFirstPCurveByLevel) {
  const MissingPCurveRow& row = GetParam();
  KyrPCurve* first = KyrTestBrep::PLineOf(edge_, faces_[0]);
  KyrPCurve* second = KyrTestBrep::PLineOf(edge_, faces_[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  edge_->DeleteAllSharpnessData();
  const uint32_t unknown = 999999;
  ASSERT_EQ(factory_.FindObjectFromTag(static_cast<int>(unknown)), nullptr);

  KyrOrxStream out;
  out.BeginWrite(row.level, 0);
  out.GetImpl()->OpenFactoryForWrite(nullptr, 0);
  KyrOrxStreamImpl& impl = *out.GetImpl();
  impl.WriteULong(2, "NbData");
  impl.OpenWriteStreamHeader(1);
  for (const uint32_t tag : {unknown, static_cast<uint32_t>(first->GetTag())}) {
    impl.WriteULong(tag, "PCurve1Tag");
    impl.WriteULong(static_cast<uint32_t>(second->GetTag()), "PCurve2Tag");
    if (row.level < kKyrOrxStreamLevelSharpnessWithoutParams) {
      impl.WriteShort(0, "Redressement");
      for (int i = 0; i < 4; ++i) impl.WriteDouble(0.0, "");
    }
    impl.WriteShort(KyrTopSharpness::kSharp, "Continuity");
    impl.WriteShort(KyrTopSharpness::kConvex, "Convexity");
    impl.WriteDouble(0.25, "MinSharpAngle");
  }
  impl.CloseWriteStreamHeader();
  out.GetImpl()->CloseFactoryForWrite();
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrOrxnullHooks::Reset();
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  EXPECT_EQ(edge_->UnStreamSharpnessData(in, nullptr, 0), 0);
  EXPECT_EQ(in.GetImpl()->GetNumberOfBytesToRead(), 0u) << "the list is read to its end";
  in.GetImpl()->CloseFactoryForRead();
  EXPECT_EQ(KyrOrxnullHooks::Count() > 0, row.reported);
  const auto* record = static_cast<const KyrOrxSharpnessDataEdge*>(edge_->HasSharpnessData());
  EXPECT_EQ(record != nullptr, row.laterRecord);
  if (record) {
    EXPECT_EQ(record->nextOfMain, nullptr) << "one record";
    EXPECT_EQ(record->bounded1, first);
    EXPECT_EQ(record->bounded2, second);
  }
  edge_->DeleteAllSharpnessData();
  KyrOrxnullHooks::Reset();
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrCellSharpnessMissingPCurveTest,
                         ::testing::ValuesIn(kMissingPCurveRows),
                         [](const auto& info) { return std::string(info.param.name); });
