// Lying-on data of a body saved and read back: the intersection edges, confused edges and
// intersection vertices that stay on the cells of a closed cube between operations are written
// with the body (in the cell records up to level 1012, in the model-level block from 1013) and
// come back on the read body as the same lying-on links; a half-read object of a block whose
// record fails is released.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>
#include "KyrBodyStreamFixture.h"

#include "KyrBaseUnknown.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxDbgPoseSurGet.h"
#include "KyrOrxEventStreamSizeObject.h"
#include "KyrOrxEventTopologyCompletion.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamHistoricalTags.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopoVqMODEL_DbgPoseSur.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrCurve.h"
#include "KyrGeometry.h"
#include "KyrTopology.h"
#include <algorithm>
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestStreamSizeEvents.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLyingOnAttrForUnstream.h"
#include "KyrVqLyingOnBlocks.h"
#include "KyrVqVertex.h"
#include "KyrRawColl.h"
#include "KyrRootSharedDataOrx.h"
#include "KyrOrxOutput.h"

namespace {

int TagOf(const KyrOrxObject* object) { return object ? object->GetTag() : 0; }
int TagOf(KyrCell* cell) { return cell ? TagOf(cell->GetImpl(1)) : 0; }

// The engine edge of `edge` that stands in a loop.
KyrSubdEdge* LoopOccurrence(KyrVqEdge* edge) {
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i)
    if (occurrences[i]->ReturnLoop()) return occurrences[i];
  return nullptr;
}

// The lying-on data of every vertex and edge under `root`, by tags: the links as the model's
// entry object answers them, and the collected objects with their fields.
std::string Describe(KyrVqTopology* root) {
  std::ostringstream os;
  for (short d = 0; d <= 1; ++d) {
    KyrListPtrKyrCell cells;
    root->GetAllCells(cells, d);
    std::vector<KyrCell*> sorted;
    for (int i = 1; i <= cells.Size(); ++i) sorted.push_back(cells[i]);
    std::sort(sorted.begin(), sorted.end(),
              [](KyrCell* a, KyrCell* b) { return TagOf(a) < TagOf(b); });
    for (KyrCell* cell : sorted) {
      KyrListPtrKyrOrxDbgPoseSur links;
      KyrOrxCellLyingOnLinks(cell, links);
      for (int i = 1; i <= links.Size(); ++i) {
        KyrOrxDbgPoseSur* link = links[i];
        os << "link " << TagOf(link->From()) << " on " << TagOf(link->To()) << " in "
           << TagOf(link->Context() ? link->Context()->GetImpl(1) : nullptr) << " with "
           << TagOf(link->With()) << "\n";
        delete link;
      }
      if (KyrVqVertex* vertex = KyrOrxTopologyImpl::GetControlledVqVertex(cell)) {
        KyrSubdArrayIntersectionVertexP ivs;
        vertex->GetLyingOnIV(ivs, 0);
        for (int i = 0; i < ivs.GetCount(); ++i) {
          KyrSubdIntersectionVertex* iv = ivs[i];
          KyrSubdOccurence* container = iv->HasContainer();
          os << "IV of " << TagOf(vertex) << " point " << TagOf(iv->GetSupportPoint()) << " in "
             << (container ? container->GetDimension() : -1) << "/"
             << TagOf(container ? container->GetClass() : nullptr) << " positions "
             << iv->GetBeforeBefore() << iv->GetBeforeAfter() << iv->GetAfterBefore()
             << iv->GetAfterAfter() << " linked " << (iv->GetInterLink() != nullptr) << "\n";
        }
      } else if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetControlledVqEdge(cell)) {
        KyrSubdArrayMemEdgeP objects;
        edge->GetLyingOnIEandCE(objects, 0);
        for (int i = 0; i < objects.GetCount(); ++i) {
          KyrSubdEdge* o = objects[i];
          KyrSubdOccurence* container = o->HasContainer();
          os << (o->IsIE() == KyrSubdBooleanTrue ? "IE" : "CE") << " of " << TagOf(edge)
             << " curve " << TagOf(o->GetSupportCurve()) << " orientation " << o->GetOriVsClass()
             << " in " << TagOf(container ? container->GetClass() : nullptr) << " partner "
             << objects.Find(o->GetConfusedEdge()) << "\n";
          if (KyrSubdIntersectionEdge* ie = o->CastToIntersectionEdge())
            os << "  order " << ie->GetInitialOrder() << " positions " << ie->GetBeforVsBefor()
               << ie->GetBeforVsAfter() << ie->GetAfterVsBefor() << ie->GetAfterVsAfter()
               << " inter " << objects.Find(ie->GetInter()) << "\n";
        }
      }
    }
  }
  return os.str();
}

// The links of the cells registered in the factory's weak lying-on link table (the cells whose
// confused edges lie on a loop), as the factory's collection gives them, by tags.
std::string DescribeRegistered(KyrGeoFactory& factory) {
  KyrListPtrKyrOrxDbgPoseSur records;
  KyrOrxDbgPoseSurGet(&factory, records);
  // The table keeps its entries in the order of registration, which reading changes: the
  // lines are compared sorted.
  std::vector<std::string> lines;
  for (int i = 1; i <= records.Size(); ++i) {
    KyrOrxDbgPoseSur* record = records[i];
    std::ostringstream line;
    line << TagOf(record->From()) << " on " << TagOf(record->To()) << " with "
         << TagOf(record->With()) << " x" << record->NumberOfDuplicate() << "\n";
    lines.push_back(line.str());
    delete record;
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// A closed unit cube whose edge (0,0,0)-(1,0,0) carries an intersection edge in the bottom face
// and a confused edge on its own use in a loop, confused with a second intersection edge (its two
// limits are intersection vertices of the edge's vertices, lying on that loop); the two
// intersection edges are each other's intersection partners. The vertex (0,0,0) carries two
// intersection vertices in the bottom face, each other's inter-links.
class KyrLyingOnBodyRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
    KyrVqFace* bottom = solid_.faces[0];
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrPLine* curve = KyrTestBrep::PLineOf(edge_, bottom);
    KyrSubdIntersectionEdge* inFace = edge_->CreateIntersectionEdge(
        bottom->GetSubdFace(), curve, KyrSubdBooleanTrue, -1, 0, 1, 3, 4);
    ASSERT_NE(inFace, nullptr);
    KyrSubdIntersectionEdge* confusedWith = edge_->CreateIntersectionEdge(
        nullptr, curve, static_cast<KyrSubdBoolean>(0), 5, 4, 4, 4, 4);
    ASSERT_NE(confusedWith, nullptr);
    KyrSubdEdge* on = LoopOccurrence(edge_);
    ASSERT_NE(on, nullptr);
    confused_ = edge_->CreateConfusedEdge(on, confusedWith);
    ASSERT_NE(confused_, nullptr);

    inFace->SetInter(confusedWith);
    confusedWith->SetInter(inFace);

    corner_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
    KyrSubdIntersectionVertex* ivs[2];
    for (KyrSubdIntersectionVertex*& iv : ivs) {
      iv = new KyrSubdIntersectionVertex();
      iv->SetSupportPoint(corner_->GetPoint());
      iv->SetPositions(0, 1, 2, 3);
      corner_->LinkOccurence(iv);
      iv->SetContainerAndDimension(bottom->GetSubdFace(), 2);
      iv->SetLyingOn(KyrSubdBooleanTrue);
    }
    ivs[0]->SetInterLink(ivs[1]);
    ivs[1]->SetInterLink(ivs[0]);
    inFaceIvs_[0] = ivs[0];
    inFaceIvs_[1] = ivs[1];
    ASSERT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(KyrOrxnullHooks::Count(), 0);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrVqEdge* edge_ = nullptr;
  KyrVqVertex* corner_ = nullptr;
  KyrSubdConfusedEdge* confused_ = nullptr;
  KyrSubdIntersectionVertex* inFaceIvs_[2] = {nullptr, nullptr};
};

// The lying-on identifiers of the intersection vertices of `vertex`, in the order it holds them.
std::string LyingOnIds(KyrVqVertex& vertex) {
  KyrSubdArrayIntersectionVertexP ivs;
  vertex.GetLyingOnIV(ivs, 0);
  std::string ids;
  for (int i = 0; i < ivs.GetCount(); ++i) ids += std::to_string(ivs[i]->GetLyingOnId()) + " ";
  return ids;
}

}  // namespace

// The fixture's objects as the collections give them: three on the edge (the two intersection
// edges and the confused edge), two in the face on the corner and the two limits of the
// confusion on the edge's vertices. Written and read back at each level that places the blocks
// differently (below 1007 without corner bytes, below 1009 with link sections and kind bytes,
// from 1013 in the model-level block), the read body gives the same description, and its
// factory the same registered links (the edge's, registered by its confused edge), with no report
// and no owed member met.
TEST_F(KyrLyingOnBodyRoundTripTest, SameLinksAfterSavingAndReading) {
  const std::string before = Describe(brep_.Body());
  EXPECT_NE(before.find("CE of"), std::string::npos) << before;
  EXPECT_NE(before.find("IV of " + std::to_string(TagOf(corner_))), std::string::npos) << before;
  size_t ivs = 0;
  for (size_t at = before.find("IV of"); at != std::string::npos; at = before.find("IV of", at + 1))
    ++ivs;
  EXPECT_EQ(ivs, 4u) << before;
  EXPECT_NE(before.find("linked 1"), std::string::npos) << before;
  EXPECT_NE(before.find("inter 1"), std::string::npos) << before;

  const std::string registeredBefore = DescribeRegistered(factory_);
  EXPECT_NE(registeredBefore, "");
  for (int level :
       {kKyrOrxStreamLevelFixedTrailingFields - 1, kKyrOrxStreamLevelFixedTrailingFields,
        kKyrOrxStreamLevelLyingOnLinks - 1, kKyrOrxStreamLevelLyingOnLinks,
        kKyrOrxStreamLevelModelBlocks - 1, kKyrOrxStreamLevelModelBlocks}) {
    SCOPED_TRACE(level);
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    const KyrBodyStreamFixture::Written written =
        KyrBodyStreamFixture::Write({brep_.Body()}, level, 0);
    EXPECT_TRUE(NoOwedMemberMet()) << "writing";
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << "writing";
    EXPECT_EQ(Describe(brep_.Body()), before) << "writing changes nothing";
    // Seven objects in all: three on the edge, four on the vertices, each after its kind (a
    // labelled short from 1009). From 1013 they are written in the model-level block, one entry
    // per registered cell (two vertices and the edge).
    EXPECT_EQ(KyrBodyStreamFixture::FieldsNamed(written.fields, "SubdType").size(),
              level >= kKyrOrxStreamLevelLyingOnLinks ? 7u : 0u);
    EXPECT_EQ(KyrBodyStreamFixture::FieldsNamed(written.fields, "ObjectTag").size(),
              level >= kKyrOrxStreamLevelModelBlocks ? 3u : 0u);

    KyrOrxnullHooks::Reset();
    KyrGeoFactory target;
    // A factory of bodies, whose container keeps the weak lying-on link table.
    KyrGeoFactoryProtected::InitRootContainer(&target);
    const std::vector<KyrOrxObject*> roots = KyrBodyStreamFixture::Read(written.bytes, target);
    EXPECT_TRUE(NoOwedMemberMet()) << "reading";
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << "reading";
    ASSERT_EQ(roots.size(), 1u);
    auto* body = dynamic_cast<KyrVqTopology*>(roots[0]);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(Describe(body), before);
    EXPECT_EQ(DescribeRegistered(target), registeredBefore);
  }
}

// The identifiers of the intersection vertices that lie on a vertex are data of the body: from
// level 1013 each is written with its vertex, and the body reads back with the same ones, also
// when they are out of the order the vertex holds them in or two of them clash (the vertex's
// own numbering of a newly kept vertex is no business of reading).
TEST_F(KyrLyingOnBodyRoundTripTest, IntersectionVertexIdentifiers_ReadBackAsWritten) {
  int16_t base = 0;
  {
    KyrSubdArrayIntersectionVertexP ivs;
    corner_->GetLyingOnIV(ivs, 0);
    ASSERT_EQ(ivs.GetCount(), 3) << "the two in the face and the confusion's limit";
    for (int i = 0; i < ivs.GetCount(); ++i) base = std::max(base, ivs[i]->GetLyingOnId());
  }
  const struct {
    const char* name;
    int16_t first, second;
  } rows[] = {{"InOrder", static_cast<int16_t>(base + 1), static_cast<int16_t>(base + 2)},
              {"Descending", static_cast<int16_t>(base + 5), static_cast<int16_t>(base + 1)},
              {"Clashing", static_cast<int16_t>(base + 3), static_cast<int16_t>(base + 3)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    inFaceIvs_[0]->SetLyingOnId(row.first);
    inFaceIvs_[1]->SetLyingOnId(row.second);
    const std::string before = LyingOnIds(*corner_);
    KyrOrxnullHooks::Reset();
    const KyrBodyStreamFixture::Written written =
        KyrBodyStreamFixture::Write({brep_.Body()}, kKyrOrxStreamLevelModelBlocks, 0);
    KyrGeoFactory target;
    KyrGeoFactoryProtected::InitRootContainer(&target);
    ASSERT_EQ(KyrBodyStreamFixture::Read(written.bytes, target).size(), 1u);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    auto* read = dynamic_cast<KyrVqVertex*>(target.FindObjectFromTag(corner_->GetTag()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(LyingOnIds(*read), before);
  }
}

// A body without lying-on data writes the same bytes whatever its cells could carry: the lying-on
// counts and flag bits stay clear at each level.
TEST(KyrLyingOnBodyStreamTest, CubeWithoutLyingOnData_WritesNoBlock) {
  for (int level : {kKyrOrxStreamLevelLyingOnLinks - 1, kKyrOrxStreamLevelLyingOnLinks,
                    kKyrOrxStreamLevelModelBlocks - 1, kKyrOrxStreamLevelModelBlocks}) {
    SCOPED_TRACE(level);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    brep.MakeClosedCube();
    KyrOrxStream probe;
    const KyrBodyStreamFixture::Written written =
        KyrBodyStreamFixture::Write({brep.Body()}, level, 0);
    EXPECT_TRUE(KyrBodyStreamFixture::FieldsNamed(written.fields, "SubdType").empty());
    EXPECT_TRUE(KyrBodyStreamFixture::FieldsNamed(written.fields, "ObjectTag").empty());
  }
}

// The edge block of the fixture read back onto the edge in a stream that read none of its
// vertices: from 1013 the confused edge's limit vertices cannot be hung (0x20006). The
// intersection edges read before it stay on the edge; the confused edge, already linked to the
// edge, to its two new limit vertices and to the registry of the loop it waits for when its
// record failed, is taken off and deleted.
TEST_F(KyrLyingOnBodyRoundTripTest, FailedRecordOfABlock_ReleasesItsObject) {
  KyrSubdArrayMemEdgeP collected;
  edge_->GetLyingOnIEandCE(collected, 0);
  ASSERT_EQ(collected.GetCount(), 3);
  ASSERT_EQ(collected[2]->IsCE(), KyrSubdBooleanTrue);
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
  out.GetImpl()->OpenFactoryForWrite(nullptr, 0);
  KyrVqEdgeStreamLyingOn(*edge_, collected, out);
  out.GetImpl()->CloseFactoryForWrite();
  const std::vector<uint8_t> bytes = out.EndWrite();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // The confused edges and intersection vertices registered under the loop they lie on.
  KyrVqEdgeDomain* loop = LoopOccurrence(edge_)->RetrieveEdgeDomain();
  auto registered = [&]() -> unsigned {
    KyrOrxTopoWeakLink* table = KyrOrxTopoWeakLink::Find(loop->GetContainer());
    KyrOrxTopoWeakLink::Entry* entry = table ? table->FindEntry(loop) : nullptr;
    return entry ? entry->count : 0;
  };
  const unsigned registeredBefore = registered();
  EXPECT_EQ(registeredBefore, 3u) << "the fixture's confused edge and its two limits";

  const int before = edge_->GetOccurences().GetCount();
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  unsigned code = 0;
  try {
    edge_->UnStreamLyingOn(3, in, 0);
  } catch (const KyrSubdInternalError& error) {
    code = error.GetId();
  }
  EXPECT_EQ(code, 0x20006u);
  ASSERT_EQ(edge_->GetOccurences().GetCount(), before + 2);
  for (int i = before; i < before + 2; ++i)
    EXPECT_EQ(edge_->GetOccurences()[i]->IsIE(), KyrSubdBooleanTrue);
  int confused = 0;
  for (int i = 0; i < edge_->GetOccurences().GetCount(); ++i)
    if (edge_->GetOccurences()[i]->IsCE() == KyrSubdBooleanTrue) ++confused;
  EXPECT_EQ(confused, 1) << "only the fixture's own confused edge";
  EXPECT_EQ(registered(), registeredBefore) << "the released one left the loop's registry";
}

// The vertex block of the corner read back onto the corner, its second record damaged after the
// intersection vertex joined the corner (its own index, a Long, stored as a ULong): the record's
// reader throws once the vertex is linked. The vertex is taken off the corner and deleted with
// the error on its way: the corner keeps what it held and the one vertex read whole, each live.
TEST_F(KyrLyingOnBodyRoundTripTest, FailedRecordOfAVertexBlock_ReleasesItsLinkedVertex) {
  KyrSubdArrayIntersectionVertexP collected;
  corner_->GetLyingOnIV(collected, 0);
  ASSERT_EQ(collected.GetCount(), 3);
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
  out.GetImpl()->OpenFactoryForWrite(nullptr, 0);
  KyrVqVertexStreamLyingOn(*corner_, collected, out);
  out.GetImpl()->CloseFactoryForWrite();
  std::vector<uint8_t> bytes = out.EndWrite();
  ASSERT_EQ(KyrOrxnullHooks::Count(), 0);
  // The own index of record 1: a Long field of value 1, the first one after the record's kind.
  std::size_t second = 0;
  int kinds = 0;
  for (std::size_t at = 0; at + 3 < bytes.size(); ++at) {
    // Short "SubdType" 666 opens each record.
    if (bytes[at] == 'h' && bytes[at + 1] == 0x9A && bytes[at + 2] == 0x02 && ++kinds == 2) {
      second = at;
      break;
    }
  }
  ASSERT_NE(second, 0u);
  std::size_t own = 0;
  for (std::size_t at = second; at + 5 <= bytes.size(); ++at) {
    if (bytes[at] == 'l' && bytes[at + 1] == 1 && bytes[at + 2] == 0 && bytes[at + 3] == 0 &&
        bytes[at + 4] == 0) {
      own = at;
      break;
    }
  }
  ASSERT_NE(own, 0u);
  bytes[own] = 'u';

  const int before = corner_->GetSubdVerticesCount();
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  bool threw = false;
  try {
    corner_->UnStreamLyingOn(3, in, 0);
  } catch (const KyrError&) {
    threw = true;
  }
  EXPECT_TRUE(threw);
  ASSERT_EQ(corner_->GetSubdVerticesCount(), before + 1);
  for (int i = 0; i < corner_->GetSubdVerticesCount(); ++i)
    EXPECT_TRUE(KyrSubdOccurence::IsLive(corner_->GetSubdVertices()[i])) << i;
}

// The tagged form of the blocks: the tags the lying-on objects refer to, each once (the edge's:
// the bottom face of the intersection edge in it, the p-line of all three, the loop of the
// confused edge and the model vertices its limits hang on; the corner's: its point and the face
// of its two vertices in the face, the point and loop of the confusion's limit). A cell without
// lying-on objects lists nothing; a stream that does not write the objects referred to gets no
// block (the round trips above check the block of a stream that writes them).
TEST_F(KyrLyingOnBodyRoundTripTest, TaggedForm_ListsTheTagsReferredToOnce) {
  KyrSubdArrayMemEdgeP collected;
  edge_->GetLyingOnIEandCE(collected, 0);
  ASSERT_EQ(collected.GetCount(), 3);
  KyrVqFace* bottom = solid_.faces[0];
  KyrSubdEdge* on = LoopOccurrence(edge_);
  // The corner also carries the start limit of the confusion, on the loop's vertex.
  KyrSubdIntersectionVertex* limit = nullptr;
  KyrSubdArrayIntersectionVertexP ivs;
  corner_->GetLyingOnIV(ivs, 0);
  for (int i = 0; i < ivs.GetCount(); ++i)
    if (ivs[i]->HasContainer()->GetDimension() == 0) limit = ivs[i];
  ASSERT_NE(limit, nullptr);
  struct Row {
    const char* name;
    KyrVqCell* cell;
    std::vector<int> tags;
  };
  const std::vector<Row> rows = {
      {"edge", edge_,
       {TagOf(bottom), TagOf(collected[0]->GetSupportCurve()), TagOf(on->RetrieveEdgeDomain()),
        TagOf(brep_.Vertex(KyrMathPoint(0, 0, 0))), TagOf(brep_.Vertex(KyrMathPoint(1, 0, 0)))}},
      {"vertex", corner_,
       {TagOf(corner_->GetPoint()), TagOf(bottom), TagOf(limit->GetSupportPoint()),
        TagOf(on->RetrieveEdgeDomain())}},
      {"vertex without lying-on data", brep_.Vertex(KyrMathPoint(1, 1, 1)), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrRawCollKyrULONGPTR tags;
    tags.Append(99);  // emptied first
    auto* edge = dynamic_cast<KyrVqEdge*>(row.cell);
    auto* vertex = dynamic_cast<KyrVqVertex*>(row.cell);
    if (edge) edge->StreamLyingOnForLightBrepMode(&tags, nullptr);
    else vertex->StreamLyingOnForLightBrepMode(&tags, nullptr);
    std::vector<int> listed;
    for (int i = 1; i <= tags.Size(); ++i) listed.push_back(static_cast<int>(tags[i]));
    std::vector<int> expected = row.tags;
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);

    auto write = [&](bool block) {
      KyrOrxStream out;
      out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
      out.GetImpl()->OpenFactoryForWrite(nullptr, 0);
      if (block && edge) edge->StreamLyingOnForLightBrepMode(nullptr, &out);
      if (block && vertex) vertex->StreamLyingOnForLightBrepMode(nullptr, &out);
      out.GetImpl()->CloseFactoryForWrite();
      return out.EndWrite().size();
    };
    // A stream that writes none of the body's objects leaves every lying-on object out.
    EXPECT_EQ(write(true), write(false));
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An old vertex block (level 1008) whose record holds a byte outside its table is checked before
// anything is made: the five lines on the error output, and the vertex keeps no intersection
// vertex of the block; the rest of the body reads as it was written.
TEST(KyrLyingOnOldVertexBlockTest, DamagedRecord_IsDroppedWhole) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrVqVertex* corner = brep.Vertex(KyrMathPoint(0, 0, 0));
  auto* iv = new KyrSubdIntersectionVertex();
  iv->SetSupportPoint(corner->GetPoint());
  iv->SetPositions(0, 1, 2, 3);
  corner->LinkOccurence(iv);
  iv->SetContainerAndDimension(solid.faces[0]->GetSubdFace(), 2);
  iv->SetLyingOn(KyrSubdBooleanTrue);
  std::vector<uint8_t> bytes =
      KyrBodyStreamFixture::Write({brep.Body()}, kKyrOrxStreamLevelLyingOnLinks - 1, 0).bytes;
  // The record's bytes stand each after its kind byte: [mc][6][16][26][36][2], mc first. It is
  // made 0, which no table holds.
  std::size_t found = 0;
  for (std::size_t j = 2; j + 8 < bytes.size() && !found; ++j)
    if (bytes[j] == 6 && bytes[j + 2] == 16 && bytes[j + 4] == 26 && bytes[j + 6] == 36 &&
        bytes[j + 8] == 2 && bytes[j - 1] == bytes[j + 1])
      found = j - 2;
  ASSERT_NE(found, 0u);
  bytes[found] = 0;

  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetErr().ClearText();
  KyrGeoFactory target;
  std::vector<KyrOrxObject*> roots;
  ForgetOwedMembersMet();
  EXPECT_NO_THROW(roots = KyrBodyStreamFixture::Read(bytes, target));
  const std::string err = KyrOrxOutput::GetErr().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
  const std::string bar = "<*****************************************************************\n";
  EXPECT_EQ(err, bar + "<** KyrVqVertex::UnStream ** Corrupted LyingOn on oldVersion    **\n" +
                     "<**       Vertex : " + std::to_string(TagOf(corner)) + "\n" +
                     "<**       No Exeption Thrown, But LyingOn is Lost               ** \n" + bar);
  ASSERT_EQ(roots.size(), 1u);
  auto* body = dynamic_cast<KyrVqTopology*>(roots[0]);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(Describe(body), "");
  KyrListPtrKyrCell vertices;
  body->GetAllCells(vertices, 0);
  EXPECT_EQ(vertices.Size(), 8);
}

// The repairs of the old edge blocks (level 1008), read back onto the fixture's edge in a stream
// that read nothing else: an intersection edge left with neither container nor confused partner
// is deleted, the others stay; a block of confused edges alone gets one intersection edge back,
// for its first confused edge without partner on a p-curve (order 5, positions 4, confused with
// it and with its lying-on state).
TEST_F(KyrLyingOnBodyRoundTripTest, OldEdgeBlock_RepairsWhatTheFormatLost) {
  KyrSubdArrayMemEdgeP collected;
  edge_->GetLyingOnIEandCE(collected, 0);
  ASSERT_EQ(collected.GetCount(), 3);
  KyrSubdEdge* inFace = collected[0];
  KyrSubdEdge* confused = collected[2];
  ASSERT_EQ(inFace->HasContainer(), solid_.faces[0]->GetSubdFace());
  ASSERT_EQ(confused->IsCE(), KyrSubdBooleanTrue);
  KyrSubdIntersectionEdge* orphan = edge_->CreateIntersectionEdge(
      nullptr, collected[0]->GetSupportCurve(), KyrSubdBooleanTrue, 1, 4, 4, 4, 4);
  ASSERT_NE(orphan, nullptr);
  struct Row {
    const char* name;
    std::vector<KyrSubdEdge*> objects;
    int kept;             // objects of the block left on the edge
    int rebuiltPartners;  // intersection edges made for confused edges
  };
  const std::vector<Row> rows = {
      {"an orphan intersection edge", {orphan, inFace}, 1, 0},
      {"a confused edge alone", {confused}, 2, 1},
      {"two confused edges alone", {confused, confused}, 3, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    KyrSubdArrayMemEdgeP list;
    for (KyrSubdEdge* object : row.objects) list.Add(object);
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxStreamLevelLyingOnLinks - 1, 0);
    out.GetImpl()->OpenFactoryForWrite(nullptr, 0);
    // The writer lists each object once in its table, but writes every entry of the list.
    KyrVqEdgeStreamLyingOn(*edge_, list, out);
    out.GetImpl()->CloseFactoryForWrite();
    const std::vector<uint8_t> bytes = out.EndWrite();

    const int before = edge_->GetOccurences().GetCount();
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    edge_->UnStreamLyingOn(static_cast<unsigned>(row.objects.size()), in, 0);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(edge_->GetOccurences().GetCount(), before + row.kept);
    int rebuilt = 0;
    for (int i = before; i < before + row.kept; ++i) {
      KyrSubdEdge* read = edge_->GetOccurences()[i];
      KyrSubdIntersectionEdge* ie = read->CastToIntersectionEdge();
      if (!ie) continue;
      if (row.rebuiltPartners == 0) {
        EXPECT_EQ(ie->HasContainer(), solid_.faces[0]->GetSubdFace()) << "the orphan is gone";
        continue;
      }
      ++rebuilt;
      KyrSubdEdge* partner = ie->GetConfusedEdge();
      ASSERT_NE(partner, nullptr);
      EXPECT_EQ(partner->GetConfusedEdge(), ie);
      EXPECT_EQ(partner, edge_->GetOccurences()[before]) << "the first confused edge";
      EXPECT_EQ(ie->IsLyingOn(), partner->IsLyingOn());
      EXPECT_EQ(ie->GetInitialOrder(), 5);
      EXPECT_EQ(ie->GetBeforVsBefor(), 4);
      EXPECT_EQ(ie->GetAfterVsAfter(), 4);
      EXPECT_EQ(ie->GetSupportCurve(), partner->GetSupportCurve());
    }
    EXPECT_EQ(rebuilt, row.rebuiltPartners);
    in.GetImpl()->CloseFactoryForRead();
    // What waits on the loop (confused edges read before it) is resolved here, as the loop's
    // reader would.
    KyrVqLyingOnAttrForUnstream::ResolveOnEdgeDomain(LoopOccurrence(edge_)->RetrieveEdgeDomain());
  }
}

// A factory subscribed to the stream-size events hears, for each cell of the lying-on block (the
// two vertices, then the edge), the bytes its tagged lying-on form took: its header's payload
// less the count and the tags in front of it (five bytes a field), with the lying-on code and
// kind 1. The bytes written are the same as without the subscription.
TEST_F(KyrLyingOnBodyRoundTripTest, SubscribedFactory_HearsTheSizeOfEachCellsData) {
  KyrTestStreamSizeEvents events;
  const KyrBodyStreamFixture::Written plain =
      KyrBodyStreamFixture::Write({brep_.Body()}, kKyrOrxStreamLevelModelBlocks, 0);
  EXPECT_TRUE(events.Heard().empty());
  KyrBaseUnknown subscriber;
  KyrOrxEventTopologyCompletion::Subscribe(&factory_, &subscriber,
                                           KyrOrxEventStreamSizeObject::kStreamSizeEvent);
  const KyrBodyStreamFixture::Written written =
      KyrBodyStreamFixture::Write({brep_.Body()}, kKyrOrxStreamLevelModelBlocks, 0);
  KyrOrxEventTopologyCompletion::Reset();
  EXPECT_EQ(written.bytes, plain.bytes);
  // Per cell: its tag, its tag count and the payload of the last header closed before the next
  // cell (nested headers of its objects close first); the last cell's is followed by the block's
  // and the section's.
  struct Cell {
    uint32_t tag = 0;
    uint32_t tags = 0;
    std::size_t payload = 0;
  };
  const auto u32 = [](const std::vector<uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
  };
  std::vector<Cell> cells;
  std::vector<std::size_t> headers;  // payloads of the headers closed since the last cell's tag
  const auto closeCell = [&](std::size_t trailing) {
    if (cells.empty()) return;
    ASSERT_GT(headers.size(), trailing);
    cells.back().payload = headers[headers.size() - 1 - trailing];
  };
  for (const KyrStreamFieldTrace& f : written.fields) {
    if (f.label == "ObjectTag") {
      closeCell(0);
      cells.push_back({u32(f.bytes, 0), 0, 0});
      headers.clear();
    } else if (f.label == "NbTagsForLyingOn" && !cells.empty()) {
      cells.back().tags = u32(f.bytes, 0);
    } else if (f.label == "header" && !cells.empty()) {
      headers.push_back(u32(f.bytes, 2));
    }
  }
  closeCell(2);
  ASSERT_EQ(cells.size(), 3u);
  std::vector<KyrTestStreamSizeEvent> expected;
  for (const Cell& cell : cells) {
    KyrOrxObject* object = factory_.FindObjectFromTag(static_cast<int>(cell.tag));
    ASSERT_NE(object, nullptr) << cell.tag;
    expected.push_back({&subscriber, KyrOrxEventStreamSizeObject::kLyingOnCode, object,
                        cell.payload - 5 * (1 + cell.tags), 1});
  }
  EXPECT_EQ(events.Heard(), expected);
  EXPECT_EQ(events.Heard()[2].object, edge_);
}

namespace {

// The tags of the cells of the model-level lying-on block, in the order written or read.
std::vector<uint32_t> CellTagsOf(const std::vector<KyrStreamFieldTrace>& fields) {
  std::vector<uint32_t> tags;
  for (const KyrStreamFieldTrace& f : KyrBodyStreamFixture::FieldsNamed(fields, "ObjectTag"))
    tags.push_back(f.bytes[0] | (f.bytes[1] << 8) | (f.bytes[2] << 16) |
                   (static_cast<uint32_t>(f.bytes[3]) << 24));
  return tags;
}

// Writes `root` at level 1013 through a stream whose implementation holds `historical` as its
// historical tag list (none for null).
KyrBodyStreamFixture::Written WriteWithHistory(KyrOrxObject* root,
                                               const std::vector<uint32_t>* historical) {
  KyrBodyStreamFixture::Written written;
  KyrOrxStream out;
  if (historical) *KyrOrxStreamHistoricalTags::GetOrCreate(out.GetImpl()) = *historical;
  out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
  out.GetImpl()->SetFieldTrace(&written.fields);
  out.WriteObjects({root});
  out.GetImpl()->SetFieldTrace(nullptr);
  written.bytes = out.EndWrite();
  return written;
}

// Sets the historical-binary switch for the scope.
struct HistoricalBinarySwitch {
  explicit HistoricalBinarySwitch(bool on) { KyrRootSharedDataOrx::_HistoricalBinary = on; }
  ~HistoricalBinarySwitch() { KyrRootSharedDataOrx::_HistoricalBinary = false; }
};

}  // namespace

// Read under the historical-binary switch, the stream keeps the cells' tags in the order it read
// them (none without the switch); written again through the same stream, the block lists the
// cells in that order, and in the order of a list that names them otherwise, and the body reads
// back with the same lying-on data.
TEST_F(KyrLyingOnBodyRoundTripTest, HistoricalBinary_WritingAgainFollowsTheReadOrder) {
  const std::string before = Describe(brep_.Body());
  const KyrBodyStreamFixture::Written written = WriteWithHistory(brep_.Body(), nullptr);
  const std::vector<uint32_t> order = CellTagsOf(written.fields);
  ASSERT_EQ(order.size(), 3u);
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "switch on" : "switch off");
    KyrOrxnullHooks::Reset();
    HistoricalBinarySwitch historicalBinary(on);
    KyrGeoFactory target;
    KyrGeoFactoryProtected::InitRootContainer(&target);
    KyrOrxStream stream;
    stream.BeginRead(written.bytes);
    const std::vector<KyrOrxObject*> roots = stream.ReadObjects(target);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    ASSERT_EQ(roots.size(), 1u);
    const std::vector<uint32_t>* kept = KyrOrxStreamHistoricalTags::Of(stream.GetImpl());
    if (!on) {
      EXPECT_EQ(kept, nullptr);
      continue;
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, order);

    // The same stream writes the read body in the order it read it, then in the reversed order
    // of a list it is given.
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(reversed ? "reversed" : "as read");
      std::vector<uint32_t> expected = order;
      if (reversed) {
        std::reverse(expected.begin(), expected.end());
        *KyrOrxStreamHistoricalTags::GetOrCreate(stream.GetImpl()) = expected;
      }
      std::vector<KyrStreamFieldTrace> fields;
      stream.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0);
      stream.GetImpl()->SetFieldTrace(&fields);
      stream.WriteObjects({roots[0]});
      stream.GetImpl()->SetFieldTrace(nullptr);
      const std::vector<uint8_t> again = stream.EndWrite();
      EXPECT_EQ(CellTagsOf(fields), expected);
      KyrGeoFactory third;
      KyrGeoFactoryProtected::InitRootContainer(&third);
      KyrOrxnullHooks::Reset();
      const std::vector<KyrOrxObject*> read = KyrBodyStreamFixture::Read(again, third);
      EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
      ASSERT_EQ(read.size(), 1u);
      EXPECT_EQ(Describe(dynamic_cast<KyrVqTopology*>(read[0])), before);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

enum class HistoryKind { kReversed, kTwoOfThree, kUnknownTag, kOneCellTwice, kUnregisteredCell };

struct HistoryRow {
  const char* name;
  HistoryKind kind;
  bool followed;  // the block follows the list (else: the vertices, then the edge)
  bool reported;
};
void PrintTo(const HistoryRow& row, std::ostream* os) { *os << row.name; }

const HistoryRow kHistoryRows[] = {
    {"NamesTheCellsReversed", HistoryKind::kReversed, true, false},
    {"OfAnotherCount", HistoryKind::kTwoOfThree, false, false},
    {"NamesAnUnknownTag", HistoryKind::kUnknownTag, false, true},
    {"NamesOneCellTwice", HistoryKind::kOneCellTwice, false, true},
    {"NamesACellWithoutLyingOnData", HistoryKind::kUnregisteredCell, false, true},
};

class KyrLyingOnHistoricalOrderTest : public KyrLyingOnBodyRoundTripTest,
                                      public ::testing::WithParamInterface<HistoryRow> {};

}  // namespace

// A historical list is followed only when it names every cell that has lying-on data once; any
// other list of as many tags is reported and the cells keep the writer's own order, so that no
// cell's data is left out of the block. Each stream reads back with the same lying-on data.
TEST_P(KyrLyingOnHistoricalOrderTest, WrittenOrder_FollowsAListOfTheRegisteredCellsOnly) {
  const HistoryRow& row = GetParam();
  const std::string before = Describe(brep_.Body());
  const std::vector<uint32_t> order = CellTagsOf(WriteWithHistory(brep_.Body(), nullptr).fields);
  ASSERT_EQ(order.size(), 3u);
  const auto unregistered =
      static_cast<uint32_t>(TagOf(brep_.Vertex(KyrMathPoint(1, 1, 1))));
  std::vector<uint32_t> list;
  switch (row.kind) {
    case HistoryKind::kReversed:
      list = {order[2], order[1], order[0]};
      break;
    case HistoryKind::kTwoOfThree:
      list = {order[2], order[0]};
      break;
    case HistoryKind::kUnknownTag:
      list = {order[2], order[0], 999999};
      break;
    case HistoryKind::kOneCellTwice:
      list = {order[2], order[2], order[0]};
      break;
    case HistoryKind::kUnregisteredCell:
      list = {order[2], unregistered, order[0]};
      break;
  }
  KyrOrxnullHooks::Reset();
  const KyrBodyStreamFixture::Written written = WriteWithHistory(brep_.Body(), &list);
  EXPECT_EQ(KyrOrxnullHooks::Count() > 0, row.reported);
  EXPECT_EQ(CellTagsOf(written.fields), row.followed ? list : order);

  KyrOrxnullHooks::Reset();
  KyrGeoFactory target;
  KyrGeoFactoryProtected::InitRootContainer(&target);
  const std::vector<KyrOrxObject*> roots = KyrBodyStreamFixture::Read(written.bytes, target);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(Describe(dynamic_cast<KyrVqTopology*>(roots[0])), before);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Lists, KyrLyingOnHistoricalOrderTest, ::testing::ValuesIn(kHistoryRows),
                         [](const auto& info) { return std::string(info.param.name); });
