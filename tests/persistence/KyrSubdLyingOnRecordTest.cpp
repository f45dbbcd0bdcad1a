// The lying-on record of an intersection edge and the stored bytes of the engine values it
// carries.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdLyingOnRecords.h"
#include "KyrSubdStream.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLyingOnAttrForUnstream.h"
#include "KyrVqLyingOnBlocks.h"
#include "KyrVqVertex.h"

namespace {

struct CodeRow {
  const char* name;
  unsigned char (*encode)(int);
  int (*decode)(unsigned char);
  std::vector<std::pair<int, unsigned char>> pairs;
  std::vector<int> refusedValues;
  std::vector<unsigned char> refusedBytes;
};

}  // namespace

// Each table maps its values to their bytes and back; values and bytes outside it are refused
// with 0x20006 on both sides (in particular a byte of another table is not taken).
TEST(KyrSubdLyingOnRecordTest, StoredBytes_MapBothWaysAndRefuseTheRest) {
  const std::vector<CodeRow> rows = {
      {"boolean", KyrSubdBooleanToStoredByte, KyrSubdStoredByteToBoolean,
       {{-1, 17}, {0, 66}, {1, 51}, {2, 26}}, {-2, 3}, {0, 11, 18, 52}},
      {"coupling", KyrSubdCouplingToStoredByte, KyrSubdStoredByteToCoupling,
       {{-1, 28}, {0, 19}, {1, 11}, {2, 66}}, {-2, 3}, {0, 17, 51}},
      {"order", KyrSubdOrderToStoredByte, KyrSubdStoredByteToOrder,
       {{-1, 7}, {1, 11}, {3, 13}, {5, 17}}, {0, 2, 4, 6}, {0, 8, 12, 19}},
      {"sign", KyrSubdSignToStoredByte, KyrSubdStoredByteToSign,
       {{0, 6}, {1, 16}, {2, 26}, {3, 36}, {4, 46}, {5, 56}}, {-1, 6}, {0, 5, 7, 66}},
  };
  for (const CodeRow& row : rows) {
    SCOPED_TRACE(row.name);
    for (const auto& pair : row.pairs) {
      EXPECT_EQ(row.encode(pair.first), pair.second) << pair.first;
      EXPECT_EQ(row.decode(pair.second), pair.first) << int(pair.second);
    }
    for (int value : row.refusedValues) {
      try {
        row.encode(value);
        ADD_FAILURE() << "value " << value << " taken";
      } catch (const KyrSubdInternalError& error) {
        EXPECT_EQ(error.GetId(), 0x20006u);
      }
    }
    for (unsigned char byte : row.refusedBytes) {
      try {
        row.decode(byte);
        ADD_FAILURE() << "byte " << int(byte) << " taken";
      } catch (const KyrSubdInternalError& error) {
        EXPECT_EQ(error.GetId(), 0x20006u);
      }
    }
  }
}

namespace {

struct RecordRow {
  int level;
  bool header;
  int byteCount;
};

}  // namespace

// An intersection edge without container nor curve, intersection partner of the next object of
// its block: the fields by level (no header, coupling or indices below 1009; the multi-confused
// byte from 1670), read back with the field kinds the reader expects.
TEST(KyrSubdLyingOnRecordTest, IntersectionEdgeRecord_FieldsByLevel) {
  const std::vector<RecordRow> rows = {{kKyrOrxStreamLevelLyingOnLinks - 1, false, 6},
                                       {kKyrOrxStreamLevelLyingOnLinks, true, 6},
                                       {kKyrOrxStreamLevelMultiConfused - 1, true, 6},
                                       {kKyrOrxStreamLevelMultiConfused, true, 7}};
  for (const RecordRow& row : rows) {
    SCOPED_TRACE(row.level);
    KyrOrxnullHooks::Reset();
    KyrSubdIntersectionEdge edge, partner;
    edge.SetOriVsClass(KyrSubdBooleanTrue);
    edge.SetInitialOrder(-1);
    edge.SetSidePositions(0, 1, 3, 4);
    edge.SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    edge.SetInter(&partner);
    partner.SetInter(&edge);
    KyrSubdArrayMemEdgeP list;
    list.Add(&partner);
    list.Add(&edge);

    KyrOrxStream out;
    out.GetImpl()->SetLevel(row.level);
    KyrSubdStream table(out, list, nullptr);
    KyrSubdWriteIntersectionEdgeRecord(edge, table);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    const std::vector<uint8_t> bytes = out.GetImpl()->GetBytes();

    KyrOrxStream in;
    KyrOrxStreamImpl& impl = *in.GetImpl();
    impl.StartReading(bytes.data(), bytes.size());
    KyrStreamHeaderMark mark{};
    if (row.header) mark = impl.OpenReadStreamHeader(1);
    uint32_t faceTag = 99, curveTag = 99;
    impl.ReadULong(faceTag, "");
    impl.ReadULong(curveTag, "");
    EXPECT_EQ(faceTag, 0u);
    EXPECT_EQ(curveTag, 0u);
    std::vector<unsigned char> read(row.byteCount);
    for (unsigned char& byte : read) impl.ReadUChar(byte, "");
    std::vector<unsigned char> expected = {51, 7, 6, 16, 36, 46, 17};
    expected.resize(row.byteCount);
    EXPECT_EQ(read, expected);
    if (row.header) {
      unsigned char coupling = 0;
      int32_t own = 0, inter = 0, confused = 0;
      impl.ReadUChar(coupling, "");
      impl.ReadLong(own, "");
      impl.ReadLong(inter, "");
      impl.ReadLong(confused, "");
      EXPECT_EQ(coupling, 11);
      EXPECT_EQ(own, 1);
      EXPECT_EQ(inter, 0);
      EXPECT_EQ(confused, -1);
      impl.CloseReadStreamHeader(mark);
    }
    EXPECT_EQ(impl.GetPosition(), bytes.size());
    partner.SetInter(nullptr);
    edge.SetInter(nullptr);
  }
}

// A value outside its table refuses the record before any of its bytes is written.
TEST(KyrSubdLyingOnRecordTest, IntersectionEdgeRecord_BadPositionWritesNoByteArray) {
  KyrSubdIntersectionEdge edge;
  edge.SetSidePositions(0, 0, 0, 9);
  KyrSubdArrayMemEdgeP list;
  list.Add(&edge);
  KyrOrxStream out;
  out.GetImpl()->SetLevel(kKyrOrxStreamLevelLyingOnLinks - 1);
  KyrSubdStream table(out, list, nullptr);
  EXPECT_THROW(KyrSubdWriteIntersectionEdgeRecord(edge, table), KyrSubdInternalError);
  // The two tags only.
  KyrOrxStream probe;
  probe.WriteULong(0, "");
  probe.WriteULong(0, "");
  EXPECT_EQ(out.GetImpl()->GetBytes().size(), probe.GetImpl()->GetBytes().size());
}

namespace {

// The bytes of a stream begun at `level` whose factory stays open for writing while `write`
// writes its part.
template <typename Write>
std::vector<uint8_t> WrittenAt(int level, Write write) {
  KyrOrxStream out;
  out.BeginWrite(level, 0);
  out.GetImpl()->OpenFactoryForWrite(nullptr, 0);
  write(out);
  out.GetImpl()->CloseFactoryForWrite();
  return out.EndWrite();
}

// A closed unit cube whose edge (0,0,0)-(1,0,0) carries two intersection edges on its p-line of
// the bottom face, each other's intersection partners; the records are read back onto the same
// model edge, the curve and face found through the factory by their tags.
class KyrSubdLyingOnRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
    bottom_ = solid_.faces[0];
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    curve_ = KyrTestBrep::PLineOf(edge_, bottom_);
  }

  KyrSubdIntersectionEdge* Written(KyrSubdFace* face, int order) {
    KyrSubdIntersectionEdge* ie = edge_->CreateIntersectionEdge(
        face, curve_, static_cast<KyrSubdBoolean>(0), order, 0, 1, 3, 4);
    if (ie) ie->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    return ie;
  }

  /// The first occurrence of the model edge that lies in a loop of the cube, null when none does.
  KyrSubdEdge* OccurrenceInLoop() const {
    for (int i = 0; i < edge_->GetOccurences().GetCount(); ++i)
      if (edge_->GetOccurences()[i]->ReturnLoop()) return edge_->GetOccurences()[i];
    return nullptr;
  }

  /// The confused edge that the model edge makes on `on` with `ie`: its one new occurrence, last
  /// of its occurrences; null, with a failure, when it does not make exactly one.
  KyrSubdEdge* Confuse(KyrSubdEdge* on, KyrSubdIntersectionEdge* ie) {
    const int before = edge_->GetOccurences().GetCount();
    OwedMemberMetBy([&] { edge_->CreateConfusedEdge(on, ie); });
    EXPECT_EQ(edge_->GetOccurences().GetCount(), before + 1);
    if (edge_->GetOccurences().GetCount() != before + 1) return nullptr;
    return edge_->GetOccurences()[before];
  }

  // The engine edges of the block tests: `first` in the bottom face (order -1) and `second`
  // (order 1), each other's intersection partners, and `third` (order 5) with the edge
  // `confused` with it on the occurrence `on` of the model edge in the bottom face's loop.
  struct BlockEdges {
    KyrSubdIntersectionEdge *first = nullptr, *second = nullptr, *third = nullptr;
    KyrSubdEdge *on = nullptr, *confused = nullptr;
  };
  void MakeBlockEdges(BlockEdges& edges) {
    edges.first = Written(bottom_->GetSubdFace(), -1);
    edges.second = Written(nullptr, 1);
    edges.third = Written(nullptr, 5);
    ASSERT_NE(edges.first, nullptr);
    ASSERT_NE(edges.second, nullptr);
    ASSERT_NE(edges.third, nullptr);
    edges.first->SetInter(edges.second);
    edges.second->SetInter(edges.first);
    edges.on = OccurrenceInLoop();
    ASSERT_NE(edges.on, nullptr);
    edges.confused = Confuse(edges.on, edges.third);
    ASSERT_NE(edges.confused, nullptr);
  }
  // The bare bytes (no stream header) of the record of `confused`, written at `level` with `ie`
  // before it in the edge's list; the writing reports nothing.
  std::vector<uint8_t> ConfusedRecordAt(int level, KyrSubdIntersectionEdge* ie,
                                        KyrSubdConfusedEdge* confused) {
    KyrOrxnullHooks::Reset();
    KyrSubdArrayMemEdgeP list;
    list.Add(ie);
    list.Add(confused);
    KyrOrxStream out;
    out.GetImpl()->SetLevel(level);
    {
      KyrSubdStream table(out, list, edge_);
      KyrSubdWriteConfusedEdgeRecord(*confused, table);
    }
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    return out.GetImpl()->GetBytes();
  }
  std::vector<uint8_t> Write(int level, const std::vector<KyrSubdIntersectionEdge*>& edges) {
    KyrSubdArrayMemEdgeP list;
    for (KyrSubdIntersectionEdge* e : edges) list.Add(e);
    return WrittenAt(level, [&](KyrOrxStream& out) {
      KyrSubdStream table(out, list, edge_);
      for (KyrSubdIntersectionEdge* e : edges) KyrSubdWriteIntersectionEdgeRecord(*e, table);
    });
  }

  std::vector<KyrSubdIntersectionEdge*> Read(const std::vector<uint8_t>& bytes, int count) {
    std::vector<KyrSubdIntersectionEdge*> read;
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    {
      KyrSubdStream table(in, count, edge_);
      for (int i = 0; i < count; ++i) {
        read.push_back(new KyrSubdIntersectionEdge());
        KyrSubdReadIntersectionEdgeRecord(*read.back(), table);
      }
    }
    in.GetImpl()->CloseFactoryForRead();
    return read;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrVqFace* bottom_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrCurve* curve_ = nullptr;
};

}  // namespace

// By level: what each record gives back (partners and coupling only from 1009, the face and
// the fields at every level), the read edges linked to the model edge and its two vertices.
TEST_F(KyrSubdLyingOnRoundTripTest, PartnersInTheFace_ReadBackByLevel) {
  ASSERT_NE(curve_, nullptr);
  KyrSubdIntersectionEdge* first = Written(bottom_->GetSubdFace(), -1);
  KyrSubdIntersectionEdge* second = Written(bottom_->GetSubdFace(), 5);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->SetInter(second);
  second->SetInter(first);
  for (int level : {kKyrOrxStreamLevelLyingOnLinks - 1, kKyrOrxStreamLevelLyingOnLinks,
                    kKyrOrxStreamLevelMultiConfused}) {
    SCOPED_TRACE(level);
    KyrOrxnullHooks::Reset();
    const std::vector<uint8_t> bytes = Write(level, {first, second});
    const int before = edge_->GetOccurences().GetCount();
    const std::vector<KyrSubdIntersectionEdge*> read = Read(bytes, 2);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_EQ(edge_->GetOccurences().GetCount(), before + 2);
    for (int i = 0; i < 2; ++i) {
      KyrSubdIntersectionEdge* original = i == 0 ? first : second;
      KyrSubdIntersectionEdge* copy = read[i];
      SCOPED_TRACE(i);
      EXPECT_EQ(copy->GetSupportCurve(), curve_);
      EXPECT_EQ(copy->GetOriVsClass(), original->GetOriVsClass());
      EXPECT_EQ(copy->GetInitialOrder(), original->GetInitialOrder());
      EXPECT_EQ(copy->GetBeforVsBefor(), 0);
      EXPECT_EQ(copy->GetBeforVsAfter(), 1);
      EXPECT_EQ(copy->GetAfterVsBefor(), 3);
      EXPECT_EQ(copy->GetAfterVsAfter(), 4);
      EXPECT_EQ(copy->HasContainer(), bottom_->GetSubdFace());
      EXPECT_EQ(copy->IsLyingOn(), KyrSubdBooleanTrue);
      EXPECT_EQ(copy->GetClass(), edge_);
      ASSERT_NE(copy->GetStart(), nullptr);
      ASSERT_NE(copy->GetEnd(), nullptr);
      EXPECT_EQ(copy->GetStart()->GetClass(), original->GetStart()->GetClass());
      EXPECT_EQ(copy->GetEnd()->GetClass(), original->GetEnd()->GetClass());
      EXPECT_EQ(copy->GetIsCouplingMergedCrv(),
                level >= kKyrOrxStreamLevelLyingOnLinks ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    }
    if (level >= kKyrOrxStreamLevelLyingOnLinks) {
      EXPECT_EQ(read[0]->GetInter(), read[1]);
      EXPECT_EQ(read[1]->GetInter(), read[0]);
    } else {
      EXPECT_EQ(read[0]->GetInter(), nullptr);
      EXPECT_EQ(read[1]->GetInter(), nullptr);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A record of an edge without container names no face and reads back outside any face; a
// curve tag that names nothing in the factory is reported and the edge gets no curve.
TEST_F(KyrSubdLyingOnRoundTripTest, NoFaceAndAnUnknownCurve) {
  KyrSubdIntersectionEdge* alone = Written(nullptr, 1);
  ASSERT_NE(alone, nullptr);
  std::vector<uint8_t> bytes = Write(kKyrOrxStreamLevelLyingOnLinks, {alone});
  std::vector<KyrSubdIntersectionEdge*> read = Read(bytes, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(read[0]->HasContainer(), nullptr);
  EXPECT_EQ(read[0]->GetInitialOrder(), 1);
  EXPECT_EQ(read[0]->GetSupportCurve(), curve_);

  KyrSubdIntersectionEdge* stray = new KyrSubdIntersectionEdge();
  stray->SetOriVsClass(KyrSubdBooleanTrue);
  bytes = Write(kKyrOrxStreamLevelLyingOnLinks, {stray});
  read = Read(bytes, 1);
  EXPECT_GE(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(read[0]->GetSupportCurve(), nullptr);
  EXPECT_EQ(read[0]->GetClass(), edge_);
  delete stray;
}

// The edge's block from level 1009: a "SubdType" before each record. Two intersection edges
// come back linked to the edge and to each other; a confused edge comes back confused with
// the intersection edge before it, then waits to be parked on its unread domain; an unknown kind is reported and ends the block; a count above the bytes left is
// refused before anything is made.
TEST_F(KyrSubdLyingOnRoundTripTest, EdgeBlock_KindsBeforeRecords) {
  BlockEdges edges;
  ASSERT_NO_FATAL_FAILURE(MakeBlockEdges(edges));
  KyrSubdIntersectionEdge *first = edges.first, *second = edges.second, *third = edges.third;
  KyrSubdEdge *on = edges.on, *confused = edges.confused;
  struct Row {
    const char* name;
    std::vector<short> kinds;
    std::vector<KyrSubdEdge*> objects;
    unsigned int count;
    int made;
    bool parked;
    bool reported;
  };
  const std::vector<Row> rows = {
      {"two intersection edges", {676, 676}, {first, second}, 2, 2, false, false},
      {"with a confused edge (its domain not read)", {676, 677}, {third, confused}, 2, 2, true,
       false},
      {"unknown kind", {5}, {first}, 1, 0, false, true},
  };
  KyrVqEdgeDomain* loop = on->RetrieveEdgeDomain();
  ASSERT_NE(loop, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrSubdArrayMemEdgeP list;
    for (KyrSubdEdge* object : row.objects) list.Add(object);
    const std::vector<uint8_t> bytes =
        WrittenAt(kKyrOrxStreamLevelLyingOnLinks, [&](KyrOrxStream& out) {
          KyrSubdStream table(out, list, edge_);
          for (std::size_t i = 0; i < row.kinds.size(); ++i) {
            out.GetImpl()->WriteShort(row.kinds[i], "SubdType");
            if (auto* ie = row.objects[i]->CastToIntersectionEdge())
              KyrSubdWriteIntersectionEdgeRecord(*ie, table);
            else
              KyrSubdWriteConfusedEdgeRecord(*dynamic_cast<KyrSubdConfusedEdge*>(row.objects[i]),
                                             table);
          }
        });

    const int before = edge_->GetOccurences().GetCount();
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    edge_->UnStreamLyingOn(row.count, in, 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count() > 0, row.reported);
    ASSERT_EQ(edge_->GetOccurences().GetCount(), before + row.made);
    if (row.parked) {
      // The confused edge waits on the loop, which was not read in this stream, until the
      // loop's resolution gives it its container.
      auto* read = dynamic_cast<KyrSubdConfusedEdge*>(edge_->GetOccurences()[before + 1]);
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->GetConfusedEdge(), edge_->GetOccurences()[before]);
      KyrVqLyingOnAttrForUnstream* waiting = KyrVqLyingOnAttrForUnstream::Get(loop);
      ASSERT_NE(waiting, nullptr);
      EXPECT_EQ(waiting->GetPendingConfusedEdgeCount(), 1);
      EXPECT_EQ(read->HasContainer(), nullptr);
      EXPECT_EQ(read->RetrieveLyingOnEdgeDomain(), loop);
      EXPECT_EQ(read->GetLyingOnPosition(), loop->GetPosition(on->CastToBoundingEdge()));
      KyrVqLyingOnAttrForUnstream::ResolveOnEdgeDomain(loop);
      EXPECT_EQ(KyrVqLyingOnAttrForUnstream::Get(loop), nullptr);
      EXPECT_EQ(read->HasContainer(), on);
      EXPECT_EQ(read->IsLyingOn(), KyrSubdBooleanTrue);
      EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    } else if (row.made == 2) {
      auto* a = edge_->GetOccurences()[before]->CastToIntersectionEdge();
      auto* b = edge_->GetOccurences()[before + 1]->CastToIntersectionEdge();
      ASSERT_NE(a, nullptr);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(a->GetInter(), b);
      EXPECT_EQ(b->GetInter(), a);
      EXPECT_EQ(a->HasContainer(), bottom_->GetSubdFace());
      EXPECT_EQ(b->HasContainer(), nullptr);
      in.GetImpl()->CloseFactoryForRead();
    }
  }

  const std::vector<uint8_t> bytes =
      WrittenAt(kKyrOrxStreamLevelLyingOnLinks,
                [&](KyrOrxStream& out) { out.GetImpl()->WriteShort(676, "SubdType"); });
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  const int before = edge_->GetOccurences().GetCount();
  EXPECT_THROW(edge_->UnStreamLyingOn(1000, in, 0), KyrOrxStreamError);
  EXPECT_EQ(edge_->GetOccurences().GetCount(), before);
}

// Two intersection vertices of the cube's corner (0,0,0) lying in the bottom face, each other's
// inter-links: by level, the identifier (from 1013), the point, the positions, the face and the
// inter-links (from 1009) come back, and the model vertex links the read vertices. A vertex on
// an edge of a domain not read in this stream waits to be parked on it.
TEST_F(KyrSubdLyingOnRoundTripTest, IntersectionVertexInTheFace_ReadBackByLevel) {
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  ASSERT_NE(corner->GetPoint(), nullptr);
  KyrSubdFaceSurface* face = bottom_->GetSubdFace();
  KyrSubdIntersectionVertex first, second;
  for (KyrSubdIntersectionVertex* v : {&first, &second}) {
    v->SetSupportPoint(corner->GetPoint());
    v->SetPositions(0, 2, 3, 4);
    v->SetContainerAndDimension(face, face->GetDimension());
  }
  first.SetLyingOnId(3);
  second.SetLyingOnId(7);
  first.SetInterLink(&second);
  second.SetInterLink(&first);
  KyrSubdArrayIntersectionVertexP list;
  list.Add(&first);
  list.Add(&second);
  for (int level : {kKyrOrxStreamLevelLyingOnLinks - 1, kKyrOrxStreamLevelLyingOnLinks,
                    kKyrOrxStreamLevelModelBlocks}) {
    SCOPED_TRACE(level);
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    const std::vector<uint8_t> bytes = WrittenAt(level, [&](KyrOrxStream& out) {
      KyrSubdStream table(out, list, corner);
      KyrSubdWriteIntersectionVertexRecord(first, table);
      KyrSubdWriteIntersectionVertexRecord(second, table);
    });
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << "writing";

    // A model vertex of its own per level, so that the identifiers read meet no others there
    // (linking makes them unique among the vertex's intersection vertices).
    KyrVqVertex* cell =
        brep_.Vertex(KyrMathPoint(level == kKyrOrxStreamLevelLyingOnLinks - 1 ? 1 : 0,
                                  level == kKyrOrxStreamLevelLyingOnLinks ? 1 : 0, 0));
    const int before = cell->GetSubdVertices().GetCount();
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    auto* a = new KyrSubdIntersectionVertex();
    auto* b = new KyrSubdIntersectionVertex();
    {
      KyrSubdStream table(in, 2, cell);
      KyrSubdReadIntersectionVertexRecord(*a, table);
      KyrSubdReadIntersectionVertexRecord(*b, table);
    }
    in.GetImpl()->CloseFactoryForRead();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(cell->GetSubdVertices().GetCount(), before + 2);
    for (KyrSubdIntersectionVertex* v : {a, b}) {
      EXPECT_EQ(v->GetSupportPoint(), corner->GetPoint());
      EXPECT_EQ(v->GetBeforeBefore(), 0);
      EXPECT_EQ(v->GetBeforeAfter(), 2);
      EXPECT_EQ(v->GetAfterBefore(), 3);
      EXPECT_EQ(v->GetAfterAfter(), 4);
      EXPECT_EQ(v->GetContainer(), face);
      EXPECT_EQ(v->IsLyingOn(), KyrSubdBooleanTrue);
    }
    EXPECT_EQ(a->GetLyingOnId(), level >= kKyrOrxStreamLevelModelBlocks ? 3 : 1);
    EXPECT_EQ(b->GetLyingOnId(), level >= kKyrOrxStreamLevelModelBlocks ? 7 : 2);
    EXPECT_EQ(a->GetInterLink(), level >= kKyrOrxStreamLevelLyingOnLinks ? b : nullptr);
    EXPECT_EQ(b->GetInterLink(), level >= kKyrOrxStreamLevelLyingOnLinks ? a : nullptr);
  }
  first.SetInterLink(nullptr);
  second.SetInterLink(nullptr);
  first.SetSupportPoint(nullptr);
  second.SetSupportPoint(nullptr);
}

// An intersection vertex on the bounding edge of the cube's edge, or on that edge's end vertex,
// names the edge's loop and its position there (and which end); read while the loop's own
// record has not been read in this stream, it waits to be parked on the loop, keeping the
// position and the end selector.
TEST_F(KyrSubdLyingOnRoundTripTest, IntersectionVertexOnAnEdge_OfAnUnreadDomainWaitsToBeParked) {
  KyrSubdEdge* bounding = nullptr;
  for (int i = 0; i < edge_->GetOccurences().GetCount() && !bounding; ++i)
    if (edge_->GetOccurences()[i]->ReturnLoop()) bounding = edge_->GetOccurences()[i];
  ASSERT_NE(bounding, nullptr);
  KyrVqEdgeDomain* loop = bounding->RetrieveEdgeDomain();
  ASSERT_NE(loop, nullptr);
  const int position = loop->GetPosition(bounding->CastToBoundingEdge());
  ASSERT_GE(position, 0);
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  struct Row {
    const char* name;
    KyrSubdOccurence* container;
    int selector;
  };
  const std::vector<Row> rows = {{"edge", bounding, 0}, {"end vertex", bounding->GetEnd(), 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrSubdIntersectionVertex written;
    written.SetSupportPoint(corner->GetPoint());
    written.SetPositions(4, 4, 4, 4);
    written.SetContainerAndDimension(row.container, row.container->GetDimension());
    KyrSubdArrayIntersectionVertexP list;
    list.Add(&written);
    const std::vector<uint8_t> bytes =
        WrittenAt(kKyrOrxStreamLevelLyingOnLinks, [&](KyrOrxStream& out) {
          KyrSubdStream table(out, list, corner);
          KyrSubdWriteIntersectionVertexRecord(written, table);
        });
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << "writing";

    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    auto* read = new KyrSubdIntersectionVertex();
    KyrSubdStream table(in, 1, corner);
    KyrSubdReadIntersectionVertexRecord(*read, table);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_EQ(read->GetContainer(), nullptr);
    EXPECT_EQ(read->GetLyingOnDomain(), loop);
    EXPECT_EQ(read->GetLyingOnEdgeIndex(), position);
    EXPECT_EQ(read->GetLyingOnEdgeLocation(), row.selector);
    KyrVqLyingOnAttrForUnstream* waiting = KyrVqLyingOnAttrForUnstream::Get(loop);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->GetPendingIntersectionVertexCount(), 1);
    // Once the loop is read, the vertex lies on the edge or its end vertex.
    KyrVqLyingOnAttrForUnstream::ResolveOnEdgeDomain(loop);
    EXPECT_EQ(KyrVqLyingOnAttrForUnstream::Get(loop), nullptr);
    EXPECT_EQ(read->GetContainer(), row.container);
    EXPECT_EQ(read->GetContainerDimension(), row.container->GetDimension());
    EXPECT_EQ(read->IsLyingOn(), KyrSubdBooleanTrue);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    written.ResetContainer();
    written.SetSupportPoint(nullptr);
  }
}

// The vertex's block from level 1009: "SubdType" 666 before each record; another kind is
// reported and the record is read all the same; a count of 0 is reported and reads nothing.
TEST_F(KyrSubdLyingOnRoundTripTest, VertexBlock_KindBeforeEachRecord) {
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrSubdFaceSurface* face = bottom_->GetSubdFace();
  KyrSubdIntersectionVertex written;
  written.SetSupportPoint(corner->GetPoint());
  written.SetPositions(4, 4, 4, 4);
  written.SetContainerAndDimension(face, face->GetDimension());
  KyrSubdArrayIntersectionVertexP list;
  list.Add(&written);
  struct Row {
    const char* name;
    short kind;
    unsigned int count;
    int made;
    bool reported;
  };
  const std::vector<Row> rows = {{"intersection vertex", 666, 1, 1, false},
                                 {"another kind", 676, 1, 1, true},
                                 {"count 0", 666, 0, 0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    const std::vector<uint8_t> bytes =
        WrittenAt(kKyrOrxStreamLevelLyingOnLinks, [&](KyrOrxStream& out) {
          KyrSubdStream table(out, list, corner);
          out.GetImpl()->WriteShort(row.kind, "SubdType");
          KyrSubdWriteIntersectionVertexRecord(written, table);
        });
    const int before = corner->GetSubdVertices().GetCount();
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    EXPECT_EQ(OwedMemberMetBy([&] { corner->UnStreamLyingOn(row.count, in, 0); }), "");
    EXPECT_EQ(KyrOrxnullHooks::Count() > 0, row.reported);
    ASSERT_EQ(corner->GetSubdVertices().GetCount(), before + row.made);
    if (row.made) {
      auto* read = dynamic_cast<KyrSubdIntersectionVertex*>(corner->GetSubdVertices()[before]);
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->GetContainer(), face);
      in.GetImpl()->CloseFactoryForRead();
    }
  }
  written.ResetContainer();
  written.SetSupportPoint(nullptr);
}

namespace {

struct ConfusedRow {
  int level;
  bool header;
  bool multiConfused;
  bool shortId;
  bool corner;
};

}  // namespace

// A confused edge on the edge curve of the cube's edge in its loop, confused with an
// intersection edge of the same block, its limit vertices hanging on intersection vertices of
// the edge's two model vertices: the fields by level (corner bytes from 1007, IV numbers below 1013 and identifiers from it,
// the container's multi-confused byte from 1670, header and indices from 1009).
TEST_F(KyrSubdLyingOnRoundTripTest, ConfusedEdgeRecord_FieldsByLevel) {
  KyrSubdEdge* on = OccurrenceInLoop();
  ASSERT_NE(on, nullptr);
  KyrSubdIntersectionEdge* ie = Written(nullptr, 5);
  ASSERT_NE(ie, nullptr);
  auto* confused = dynamic_cast<KyrSubdConfusedEdge*>(Confuse(on, ie));
  ASSERT_NE(confused, nullptr);
  ASSERT_EQ(confused->GetConfusedEdge(), ie);
  KyrVqEdgeDomain* loop = on->RetrieveEdgeDomain();
  ASSERT_NE(loop, nullptr);
  const int position = loop->GetPosition(on->CastToBoundingEdge());
  const unsigned char orientation = KyrSubdBooleanToStoredByte(confused->GetOriVsClass());
  // Where each limit vertex hangs: the intersection vertex, its model vertex (one of the edge's
  // ends), its number and identifier there, the side and the corner.
  struct Hang {
    uint32_t tag;
    int32_t number;
    short id;
    unsigned char side;
    unsigned char corner;
  };
  std::vector<Hang> hangs;
  const std::vector<KyrVqVertex*> ends = {brep_.Vertex(KyrMathPoint(0, 0, 0)),
                                          brep_.Vertex(KyrMathPoint(1, 0, 0))};
  for (KyrSubdBoundingVertex* end : {confused->GetStart(), confused->GetEnd()}) {
    auto* limit = dynamic_cast<KyrSubdConfusionLimitVertex*>(end);
    ASSERT_NE(limit, nullptr);
    KyrSubdIntersectionVertex* owner = limit->GetLimit();
    ASSERT_NE(owner, nullptr);
    auto* vertex = dynamic_cast<KyrVqVertex*>(owner->GetClass());
    ASSERT_NE(vertex, nullptr);
    EXPECT_TRUE(vertex == ends[0] || vertex == ends[1]);
    hangs.push_back({static_cast<uint32_t>(vertex->GetTag()), vertex->GetIVNumber(owner),
                     vertex->GetIVLyingOnId(owner),
                     static_cast<unsigned char>(limit->GetSide() + 1),
                     static_cast<unsigned char>(owner->FindConfusionLimitCorner(limit) + 1)});
  }
  EXPECT_NE(hangs[0].tag, hangs[1].tag);
  const std::vector<ConfusedRow> rows = {
      {kKyrOrxStreamLevelConfusionCorners - 1, false, false, false, false},
      {kKyrOrxStreamLevelModelBlocks - 1, true, false, false, true},
      {kKyrOrxStreamLevelModelBlocks, true, false, true, true},
      {kKyrOrxStreamLevelMultiConfused, true, true, true, true}};
  for (const ConfusedRow& row : rows) {
    SCOPED_TRACE(row.level);
    const std::vector<uint8_t> bytes = ConfusedRecordAt(row.level, ie, confused);
    KyrOrxStream in;
    KyrOrxStreamImpl& impl = *in.GetImpl();
    impl.StartReading(bytes.data(), bytes.size());
    KyrStreamHeaderMark mark{};
    if (row.header) mark = impl.OpenReadStreamHeader(1);
    uint32_t domainTag = 0, curveTag = 0;
    int32_t at = -2;
    unsigned char byte = 0;
    impl.ReadULong(domainTag, "");
    impl.ReadLong(at, "");
    impl.ReadULong(curveTag, "");
    EXPECT_EQ(domainTag, static_cast<uint32_t>(loop->GetTag()));
    EXPECT_EQ(at, position);
    EXPECT_EQ(curveTag, static_cast<uint32_t>(curve_->GetTag()));
    impl.ReadUChar(byte, "");
    EXPECT_EQ(byte, orientation);
    if (row.multiConfused) {
      impl.ReadUChar(byte, "");
      EXPECT_EQ(byte, 17) << "FALSE";
    }
    for (int end = 0; end < 2; ++end) {
      SCOPED_TRACE(end);
      const Hang& hang = hangs[end];
      uint32_t vertexTag = 0;
      impl.ReadULong(vertexTag, "");
      EXPECT_EQ(vertexTag, hang.tag);
      if (row.shortId) {
        short id = -9;
        impl.ReadShort(id, "");
        EXPECT_EQ(id, hang.id);
      } else {
        int32_t number = -9;
        impl.ReadLong(number, "");
        EXPECT_EQ(number, hang.number);
      }
      impl.ReadUChar(byte, "");
      EXPECT_EQ(byte, hang.side);
      if (row.corner) {
        impl.ReadUChar(byte, "");
        EXPECT_EQ(byte, hang.corner);
      }
    }
    if (row.header) {
      int32_t own = -2, partner = -2;
      impl.ReadLong(own, "");
      impl.ReadLong(partner, "");
      EXPECT_EQ(own, 1);
      EXPECT_EQ(partner, 0);
      impl.CloseReadStreamHeader(mark);
    }
    EXPECT_EQ(impl.GetPosition(), bytes.size());
  }
}

// The block [intersection edge, confused edge] of the cube's edge read back onto it. The
// domain and the model vertices were not read in this stream: at level 1012 the confused edge
// comes back whole (curve, orientation, limit vertices, the model edge's link, its partner) and
// then waits to be parked on its domain; at 1013 a limit vertex whose model vertex is not read
// is refused with 0x20006.
TEST_F(KyrSubdLyingOnRoundTripTest, ConfusedEdgeRecord_ReadBackUntilItWaitsForItsDomain) {
  KyrSubdEdge* on = OccurrenceInLoop();
  ASSERT_NE(on, nullptr);
  KyrSubdIntersectionEdge* ie = Written(nullptr, 5);
  ASSERT_NE(ie, nullptr);
  auto* confused = dynamic_cast<KyrSubdConfusedEdge*>(Confuse(on, ie));
  ASSERT_NE(confused, nullptr);
  struct Row {
    int level;
    const char* owed;
    unsigned code;
  };
  const std::vector<Row> rows = {{kKyrOrxStreamLevelModelBlocks - 1, "", 0},
                                 {kKyrOrxStreamLevelModelBlocks, "", 0x20006}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrSubdArrayMemEdgeP list;
    list.Add(ie);
    list.Add(confused);
    const std::vector<uint8_t> bytes = WrittenAt(row.level, [&](KyrOrxStream& out) {
      KyrSubdStream table(out, list, edge_);
      KyrSubdWriteIntersectionEdgeRecord(*ie, table);
      KyrSubdWriteConfusedEdgeRecord(*confused, table);
    });

    const int before = edge_->GetOccurences().GetCount();
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    KyrSubdStream table(in, 2, edge_);
    auto* readIe = new KyrSubdIntersectionEdge();
    KyrSubdReadIntersectionEdgeRecord(*readIe, table);
    auto* readCe = new KyrSubdConfusedEdge();
    if (row.code != 0) {
      unsigned code = 0;
      try {
        KyrSubdReadConfusedEdgeRecord(*readCe, table);
      } catch (const KyrSubdInternalError& error) {
        code = error.GetId();
      }
      EXPECT_EQ(code, row.code);
    } else {
      KyrSubdReadConfusedEdgeRecord(*readCe, table);
      EXPECT_TRUE(NoOwedMemberMet());
    }
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    ASSERT_EQ(edge_->GetOccurences().GetCount(), before + 2);
    EXPECT_EQ(readCe->GetSupportCurve(), curve_);
    EXPECT_EQ(readCe->GetOriVsClass(), confused->GetOriVsClass());
    EXPECT_NE(dynamic_cast<KyrSubdConfusionLimitVertex*>(readCe->GetStart()), nullptr);
    EXPECT_NE(dynamic_cast<KyrSubdConfusionLimitVertex*>(readCe->GetEnd()), nullptr);
    EXPECT_EQ(readCe->GetClass(), edge_);
    EXPECT_EQ(readCe->HasContainer(), nullptr);
    if (row.code == 0) {
      EXPECT_EQ(readCe->GetConfusedEdge(), readIe);
      EXPECT_EQ(readIe->GetConfusedEdge(), readCe);
      // It waits on its loop, whose resolution gives it its container.
      KyrVqEdgeDomain* loop = on->RetrieveEdgeDomain();
      KyrVqLyingOnAttrForUnstream* waiting = KyrVqLyingOnAttrForUnstream::Get(loop);
      ASSERT_NE(waiting, nullptr);
      EXPECT_EQ(waiting->GetPendingConfusedEdgeCount(), 1);
      KyrVqLyingOnAttrForUnstream::ResolveOnEdgeDomain(loop);
      EXPECT_EQ(readCe->HasContainer(), on);
      EXPECT_EQ(readCe->IsLyingOn(), KyrSubdBooleanTrue);
      // Its limit vertices wait on the model vertices of the intersection vertices they hang
      // on, and hang on the same ones once those vertices resolve them.
      for (auto [written, read] : {std::pair{confused->GetStart(), readCe->GetStart()},
                                   std::pair{confused->GetEnd(), readCe->GetEnd()}}) {
        KyrSubdIntersectionVertex* owner = written->CastToCLV()->GetLimit();
        ASSERT_NE(owner, nullptr);
        auto* vertex = dynamic_cast<KyrVqVertex*>(owner->GetClass());
        ASSERT_NE(vertex, nullptr);
        KyrVqLyingOnAttrForUnstream* parked = KyrVqLyingOnAttrForUnstream::Get(vertex);
        ASSERT_NE(parked, nullptr);
        EXPECT_EQ(parked->GetVertex(), vertex);
        EXPECT_EQ(parked->GetPendingLimitVertexCount(), 1);
        EXPECT_EQ(read->CastToCLV()->GetLimit(), nullptr);
        // The written confused edge still holds the corner: it gives it up for the read one.
        const int corner = owner->FindConfusionLimitCorner(written->CastToCLV());
        owner->UnlinkConfusionLimit(corner);
        KyrVqLyingOnAttrForUnstream::ResolveOnVertex(vertex);
        EXPECT_EQ(KyrVqLyingOnAttrForUnstream::Get(vertex), nullptr);
        EXPECT_EQ(read->CastToCLV()->GetLimit(), owner);
        EXPECT_EQ(owner->FindConfusionLimitCorner(read->CastToCLV()), corner);
        owner->UnlinkConfusionLimit(corner);
        owner->SetConfusionLimit(corner, written->CastToCLV());
      }
      EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    }
  }
}

// Each engine object's own Stream writes its kind's record, byte for byte, and its UnStream reads
// one into a new object of its kind, through whatever pointer the block holds it by.
TEST_F(KyrSubdLyingOnRoundTripTest, OccurrencesWriteAndReadTheirOwnRecords) {
  KyrSubdIntersectionEdge* first = Written(bottom_->GetSubdFace(), -1);
  KyrSubdIntersectionEdge* second = Written(bottom_->GetSubdFace(), 5);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->SetInter(second);
  second->SetInter(first);
  const std::vector<uint8_t> edgeBytes = Write(kKyrOrxStreamLevelMultiConfused, {first, second});
  {
    KyrSubdArrayMemEdgeP list;
    list.Add(first);
    list.Add(second);
    const std::vector<uint8_t> written =
        WrittenAt(kKyrOrxStreamLevelMultiConfused, [&](KyrOrxStream& out) {
          KyrSubdStream table(out, list, edge_);
          for (KyrSubdOccurence* o :
               {static_cast<KyrSubdOccurence*>(first), static_cast<KyrSubdOccurence*>(second)})
            o->Stream(table);
        });
    EXPECT_EQ(written, edgeBytes);
  }
  std::vector<KyrSubdOccurence*> edges;
  {
    KyrOrxStream in;
    in.BeginRead(edgeBytes);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    {
      KyrSubdStream table(in, 2, edge_);
      for (int i = 0; i < 2; ++i) {
        edges.push_back(new KyrSubdIntersectionEdge());
        edges.back()->UnStream(table);
      }
    }
    in.GetImpl()->CloseFactoryForRead();
  }
  auto* readFirst = dynamic_cast<KyrSubdIntersectionEdge*>(edges[0]);
  ASSERT_NE(readFirst, nullptr);
  EXPECT_EQ(readFirst->GetClass(), edge_);
  EXPECT_EQ(readFirst->GetInitialOrder(), -1);
  EXPECT_EQ(readFirst->GetInter(), edges[1]);

  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrSubdFaceSurface* face = bottom_->GetSubdFace();
  KyrSubdIntersectionVertex a, b;
  for (KyrSubdIntersectionVertex* v : {&a, &b}) {
    v->SetSupportPoint(corner->GetPoint());
    v->SetPositions(0, 2, 3, 4);
    v->SetContainerAndDimension(face, face->GetDimension());
  }
  a.SetInterLink(&b);
  b.SetInterLink(&a);
  KyrSubdArrayIntersectionVertexP list;
  list.Add(&a);
  list.Add(&b);
  std::vector<uint8_t> vertexBytes[2];
  for (bool own : {false, true}) {
    vertexBytes[own] = WrittenAt(kKyrOrxStreamLevelModelBlocks, [&](KyrOrxStream& out) {
      KyrSubdStream table(out, list, corner);
      for (KyrSubdIntersectionVertex* v : {&a, &b}) {
        if (own)
          static_cast<KyrSubdOccurence*>(v)->Stream(table);
        else
          KyrSubdWriteIntersectionVertexRecord(*v, table);
      }
    });
  }
  EXPECT_EQ(vertexBytes[1], vertexBytes[0]);
  KyrVqVertex* cell = brep_.Vertex(KyrMathPoint(1, 1, 0));
  const int before = cell->GetSubdVertices().GetCount();
  KyrOrxStream in;
  in.BeginRead(vertexBytes[1]);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  KyrSubdOccurence* readA = new KyrSubdIntersectionVertex();
  KyrSubdOccurence* readB = new KyrSubdIntersectionVertex();
  {
    KyrSubdStream table(in, 2, cell);
    readA->UnStream(table);
    readB->UnStream(table);
  }
  in.GetImpl()->CloseFactoryForRead();
  EXPECT_EQ(cell->GetSubdVertices().GetCount(), before + 2);
  EXPECT_EQ(static_cast<KyrSubdIntersectionVertex*>(readA)->GetInterLink(), readB);
  a.SetInterLink(nullptr);
  b.SetInterLink(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A confused edge whose start limit vertex hangs on no intersection vertex: its start names
// vertex 0, the number -1 below 1013 or the identifier 0 from 1013, its own side and the corner
// byte 5 (corner 4, none); the end keeps its intersection vertex.
TEST_F(KyrSubdLyingOnRoundTripTest, ConfusedEdgeRecord_StartLimitOnNoIntersectionVertex) {
  KyrSubdEdge* on = OccurrenceInLoop();
  ASSERT_NE(on, nullptr);
  KyrSubdIntersectionEdge* ie = Written(nullptr, 5);
  ASSERT_NE(ie, nullptr);
  auto* confused = dynamic_cast<KyrSubdConfusedEdge*>(Confuse(on, ie));
  ASSERT_NE(confused, nullptr);
  auto* start = dynamic_cast<KyrSubdConfusionLimitVertex*>(confused->GetStart());
  ASSERT_NE(start, nullptr);
  KyrSubdIntersectionVertex* owner = start->GetLimit();
  ASSERT_NE(owner, nullptr);
  const int corner = owner->FindConfusionLimitCorner(start);
  ASSERT_GE(corner, 0);
  owner->UnlinkConfusionLimit(corner);
  start->SetLimit(nullptr);
  const unsigned char side = static_cast<unsigned char>(start->GetSide() + 1);
  struct Row {
    int level;
    bool shortId;
  };
  for (const Row row :
       {Row{kKyrOrxStreamLevelModelBlocks - 1, false}, Row{kKyrOrxStreamLevelModelBlocks, true}}) {
    SCOPED_TRACE(row.level);
    const std::vector<uint8_t> bytes = ConfusedRecordAt(row.level, ie, confused);
    KyrOrxStream in;
    KyrOrxStreamImpl& impl = *in.GetImpl();
    impl.StartReading(bytes.data(), bytes.size());
    const KyrStreamHeaderMark mark = impl.OpenReadStreamHeader(1);
    uint32_t tag = 9;
    int32_t at = 0;
    unsigned char byte = 0;
    impl.ReadULong(tag, "");
    impl.ReadLong(at, "");
    impl.ReadULong(tag, "");
    impl.ReadUChar(byte, "");
    tag = 9;
    impl.ReadULong(tag, "");
    EXPECT_EQ(tag, 0u);
    if (row.shortId) {
      short id = -9;
      impl.ReadShort(id, "");
      EXPECT_EQ(id, 0);
    } else {
      int32_t number = 9;
      impl.ReadLong(number, "");
      EXPECT_EQ(number, -1);
    }
    impl.ReadUChar(byte, "");
    EXPECT_EQ(byte, side);
    impl.ReadUChar(byte, "");
    EXPECT_EQ(byte, 5);
    impl.ReadULong(tag, "");
    EXPECT_NE(tag, 0u) << "the end still hangs on its intersection vertex";
    (void)mark;
  }
  start->SetLimit(owner);
  owner->SetConfusionLimit(corner, start);
}

// The old blocks (level 1008) byte for byte against a stream made of their parts: for an edge,
// a kind byte before each record in collection order, then the count of linked intersection
// edges and one triple (index, intersection partner, confused partner) each, a pair of
// intersection partners written once at its lower index; for a vertex, the records, then the
// count of inter-linked pairs and each pair once, a vertex linked with itself as (i, i).
TEST_F(KyrSubdLyingOnRoundTripTest, OldBlocks_KindBytesAndLinkSections) {
  BlockEdges edges;
  ASSERT_NO_FATAL_FAILURE(MakeBlockEdges(edges));
  KyrSubdIntersectionEdge *first = edges.first, *second = edges.second, *third = edges.third;
  KyrSubdEdge* confused = edges.confused;
  struct Triple {
    int32_t i, j1, j2;
  };
  struct EdgeRow {
    const char* name;
    std::vector<KyrSubdEdge*> objects;
    std::vector<Triple> triples;
  };
  const std::vector<EdgeRow> edgeRows = {
      {"intersection edge confused with a confused edge", {third, confused}, {{0, -1, 1}}},
      {"two intersection partners", {first, second}, {{0, 1, -1}}},
      {"partners the other way round", {second, first}, {{0, 1, -1}}},
      {"all four", {first, second, third, confused}, {{0, 1, -1}, {2, -1, 3}}},
  };
  for (const EdgeRow& row : edgeRows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    KyrSubdArrayMemEdgeP list;
    for (KyrSubdEdge* object : row.objects) list.Add(object);
    const std::vector<uint8_t> bytes =
        WrittenAt(kKyrOrxStreamLevelLyingOnLinks - 1,
                  [&](KyrOrxStream& out) { KyrVqEdgeStreamLyingOn(*edge_, list, out); });
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

    const std::vector<uint8_t> wanted =
        WrittenAt(kKyrOrxStreamLevelLyingOnLinks - 1, [&](KyrOrxStream& expected) {
          KyrSubdStream table(expected, list, edge_);
          KyrOrxStreamImpl& impl = *expected.GetImpl();
          for (KyrSubdEdge* object : row.objects) {
            if (auto* ie = object->CastToIntersectionEdge()) {
              impl.WriteUChar(2, "");
              KyrSubdWriteIntersectionEdgeRecord(*ie, table);
            } else {
              impl.WriteUChar(1, "");
              KyrSubdWriteConfusedEdgeRecord(*dynamic_cast<KyrSubdConfusedEdge*>(object), table);
            }
          }
          impl.WriteLong(static_cast<int32_t>(row.triples.size()), "");
          for (const Triple& t : row.triples) {
            impl.WriteLong(t.i, "");
            impl.WriteLong(t.j1, "");
            impl.WriteLong(t.j2, "");
          }
        });
    EXPECT_EQ(bytes, wanted);
  }

  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrSubdFaceSurface* face = bottom_->GetSubdFace();
  KyrSubdIntersectionVertex a, b, alone;
  for (KyrSubdIntersectionVertex* v : {&a, &b, &alone}) {
    v->SetSupportPoint(corner->GetPoint());
    v->SetPositions(0, 2, 3, 4);
    v->SetContainerAndDimension(face, face->GetDimension());
  }
  a.SetInterLink(&b);
  b.SetInterLink(&a);
  alone.SetInterLink(&alone);
  struct Pair {
    int32_t i, j;
  };
  struct VertexRow {
    const char* name;
    std::vector<KyrSubdIntersectionVertex*> vertices;
    std::vector<Pair> pairs;
  };
  const std::vector<VertexRow> vertexRows = {
      {"two inter-linked", {&a, &b}, {{0, 1}}},
      {"linked with itself", {&alone}, {{0, 0}}},
      {"itself between a pair", {&a, &alone, &b}, {{0, 2}, {1, 1}}},
  };
  for (const VertexRow& row : vertexRows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    KyrSubdArrayIntersectionVertexP list;
    for (KyrSubdIntersectionVertex* v : row.vertices) list.Add(v);
    const std::vector<uint8_t> bytes =
        WrittenAt(kKyrOrxStreamLevelLyingOnLinks - 1,
                  [&](KyrOrxStream& out) { KyrVqVertexStreamLyingOn(*corner, list, out); });
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

    const std::vector<uint8_t> wanted =
        WrittenAt(kKyrOrxStreamLevelLyingOnLinks - 1, [&](KyrOrxStream& expected) {
          KyrSubdStream table(expected, list, corner);
          for (KyrSubdIntersectionVertex* v : row.vertices)
            KyrSubdWriteIntersectionVertexRecord(*v, table);
          KyrOrxStreamImpl& impl = *expected.GetImpl();
          impl.WriteLong(static_cast<int32_t>(row.pairs.size()), "");
          for (const Pair& p : row.pairs) {
            impl.WriteLong(p.i, "");
            impl.WriteLong(p.j, "");
          }
        });
    EXPECT_EQ(bytes, wanted);
  }
  a.SetInterLink(nullptr);
  b.SetInterLink(nullptr);
  alone.SetInterLink(nullptr);
  for (KyrSubdIntersectionVertex* v : {&a, &b, &alone}) v->SetSupportPoint(nullptr);
}
