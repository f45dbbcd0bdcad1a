// The toolbox's destruction of what the engine holds for an edge or a vertex: the cutting edges
// recorded on an edge go and the edge stays; an edge the engine never reached leaves the factory
// with one deletion item; a vertex laid down in a face loses that occurrence and keeps those on
// its edges.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "boolean/KyrBooleanTestJournal.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestForeignEdge.h"
#include "KyrTestForeignTopology.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "boolean/KyrToolboxTestFixture.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

template <class Itf, class Impl>
Itf* ItfOf(Impl* impl) {
  return static_cast<Itf*>(impl->GetInterface());
}

class TopDestroyTest : public KyrToolboxTestFixture<KyrTopBooleanOperator> {
 protected:
  KyrOrxJournalList* Journal() override { return &journal_; }
  KyrTopBooleanOperator& Toolbox() {
    if (!toolbox_) toolbox_ = new KyrTopBooleanOperator(&factory_, data_, brep_.BodyItf());
    return *toolbox_;
  }
  // The deletion items of the journal, each with the objects it names.
  std::vector<KyrOrxJournalItem*> Deletions() {
    std::vector<KyrOrxJournalItem*> deletions;
    for (KyrOrxJournalItem* item : KyrBooleanTest::Items(journal_))
      if (item->GetType() == KyrOrxJournal::Deletion) deletions.push_back(item);
    return deletions;
  }

  KyrOrxJournalList journal_;
  KyrTestBrep brep_{factory_};
};

// An edge set lying in the bottom face of the cube gets an intersection edge there: destroying
// the edge's engine data takes that cutting away and leaves the edge curves of its loops, the
// edge and its place in the factory; the edge had other occurrences, so no deletion is reported.
TEST_F(TopDestroyTest, DestroyEdge_CuttingGoesEdgeStays) {
  KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge({0, 0, 0}, {1, 0, 0});
  KyrPLine* pline = KyrTestBrep::PLineOf(edge, solid.faces[0]);
  ASSERT_NE(pline, nullptr);
  KyrTopBooleanOperator& t = Toolbox();
  t.SetEdgeReporting(1);
  const int before = edge->GetSubdEdgesCount();
  t.SetCutting(ItfOf<KyrFace>(solid.faces[0]), ItfOf<KyrEdge>(edge), pline);
  ASSERT_EQ(edge->GetSubdEdgesCount(), before + 1);
  const int objects = factory_.Size();
  t.DestroyEdge(ItfOf<KyrEdge>(edge), 0, nullptr, 0, 1);
  EXPECT_EQ(edge->GetSubdEdgesCount(), before);
  for (int i = 0; i < edge->GetSubdEdgesCount(); ++i)
    EXPECT_EQ(edge->GetSubdEdges()[i]->CastToIntersectionEdge(), nullptr);
  EXPECT_EQ(edge->GetContainer(), &factory_);
  EXPECT_LE(factory_.Size(), objects);
  EXPECT_TRUE(Deletions().empty());
}

// An edge that no domain uses has no engine occurrence: it leaves the factory, and the deletion
// is reported once, with the edge alone, only when the toolbox reports edges.
TEST_F(TopDestroyTest, DestroyEdge_EdgeWithoutOccurrenceLeavesTheFactory) {
  for (const unsigned char reporting : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(reporting));
    KyrVqEdge* edge = brep_.Edge({0, 0, reporting * 2.0}, {1, 0, reporting * 2.0});
    ASSERT_EQ(edge->GetSubdEdgesCount(), 0);
    KyrEdge* itf = ItfOf<KyrEdge>(edge);
    edge->AddRef();
    KyrTopBooleanOperator& t = Toolbox();
    t.SetEdgeReporting(reporting);
    const size_t deletions = Deletions().size();
    t.DestroyEdge(itf, 1, nullptr, 0, 0);
    EXPECT_NE(edge->GetContainer(), &factory_);
    const std::vector<KyrOrxJournalItem*> items = Deletions();
    ASSERT_EQ(items.size(), deletions + reporting);
    if (reporting) {
      ASSERT_EQ(items.back()->GetFirstObjs().Size(), 1);
      EXPECT_EQ(items.back()->GetFirstObjs()[1], itf);
      EXPECT_EQ(items.back()->GetLastObjs().Size(), 0);
    }
    edge->Release();
  }
}

// No object at all is the engine's internal error, before any session is opened.
TEST_F(TopDestroyTest, MissingObject_EngineInternalError) {
  KyrTopBooleanOperator& t = Toolbox();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.DestroyEdge(nullptr, 0, nullptr, 0, 0); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.DestroyVertex(nullptr); }), 0x2000du);
}

// A vertex laid down inside a face: its occurrence there bounds no engine edge and goes, so the
// vertex has no support any more. The occurrences of a wire's vertex on its edges stay.
TEST_F(TopDestroyTest, DestroyVertex_LaidOccurrenceGoesEdgeEndsStay) {
  KyrTestBrep::FaceWithVertex held = brep_.MakeVertexInFace();
  brep_.MakeWire();
  KyrTopBooleanOperator& t = Toolbox();
  KyrVertex* laid = nullptr;
  t.LayDownPointOnFace(KyrSurParam(0.25, 0.25), ItfOf<KyrFace>(held.face), nullptr, nullptr,
                       brep_.BodyItf(), laid);
  ASSERT_NE(laid, nullptr);
  ASSERT_EQ(t.GetCellSupport(laid, nullptr, nullptr), ItfOf<KyrCell>(held.face));
  t.DestroyVertex(laid);
  EXPECT_EQ(t.GetCellSupport(laid, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqVertex(laid)->GetSubdVerticesCount(), 0);

  KyrVqVertex* corner = brep_.Vertex({1, 1, 0});
  const int onEdges = corner->GetSubdVerticesCount();
  t.DestroyVertex(ItfOf<KyrVertex>(corner));
  EXPECT_EQ(corner->GetSubdVerticesCount(), onEdges);
}

}  // namespace

namespace {

// The laid vertex's intersection vertex holds a confusion limit: it is kept.
TEST_F(TopDestroyTest, DestroyVertex_KeepsAnIntersectionVertexHoldingALimit) {
  KyrTestBrep::FaceWithVertex held = brep_.MakeVertexInFace();
  KyrTopBooleanOperator& t = Toolbox();
  KyrVertex* laid = nullptr;
  t.LayDownPointOnFace(KyrSurParam(0.25, 0.25), ItfOf<KyrFace>(held.face), nullptr, nullptr,
                       brep_.BodyItf(), laid);
  ASSERT_NE(laid, nullptr);
  KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(laid);
  ASSERT_EQ(vertex->GetSubdVerticesCount(), 1);
  KyrSubdIntersectionVertex* occurrence = vertex->GetSubdVertices()[0]->CastToIntersectionVertex();
  ASSERT_NE(occurrence, nullptr);
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  occurrence->SetConfusionLimit(0, &limit);
  ForgetOwedMembersMet();
  t.DestroyVertex(laid);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(vertex->GetSubdVerticesCount(), 1);
  EXPECT_EQ(t.GetCellSupport(laid, nullptr, nullptr), ItfOf<KyrCell>(held.face));
  occurrence->UnlinkConfusionLimit(0);
}

}  // namespace

namespace {

struct EndModeRow {
  const char* name;
  int endMode;
  bool sharedEndKept;  // the origin, where a second cutting edge meets
};
void PrintTo(const EndModeRow& row, std::ostream* os) { *os << row.name; }

class TopDestroyEndModes : public TopDestroyTest,
                           public ::testing::WithParamInterface<EndModeRow> {};

// A wire along the bottom face of the cube (origin, x, then on to (1, 1, 0)), its vertices set
// lying on the cube's corners in that face and its second edge set lying in the face. Destroying
// the first edge clears the engine vertices held in containers at its start, where no other
// edge meets; at its end the second edge meets it with a cutting of its own, so that the
// cutting count there differs from the destroyed edge's answer (none): the end mode 0 keeps
// them and the end mode 1 clears them all the same.
TEST_P(TopDestroyEndModes, DestroyEdge_EndsClearedByMode) {
  const EndModeRow& row = GetParam();
  KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  const KyrMathPoint origin(0, 0, 0), x(1, 0, 0), xy(1, 1, 0);
  // The second edge stands on a p-line of the bottom face's plane, whose (u, v) are (y, x).
  KyrTestBrep wires(factory_);
  KyrPLine* along = factory_.CreatePLine(KyrTestBrep::PlaneOf(solid.faces[0]), KyrSurParam(0, 1),
                                         KyrSurParam(1, 1));
  KyrVqEdge* first = wires.Edge(origin, x);
  KyrVqEdge* second = KyrTestEdgeOn(wires, factory_, along);
  KyrVqWire* wire = wires.Body()->CreateWireInContainer();
  wire->AddCellImpl(first, 1);
  wire->AddCellImpl(second, 1);
  wires.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrFace* bottom = ItfOf<KyrFace>(solid.faces[0]);
  KyrTopBooleanOperator& t = Toolbox();
  for (const KyrMathPoint& p : {origin, x})
    t.SetCutting(bottom, ItfOf<KyrVertex>(brep_.Vertex(p)), ItfOf<KyrVertex>(wires.Vertex(p)),
                 nullptr);
  t.SetCutting(bottom, ItfOf<KyrEdge>(second), along);
  auto contained = [](KyrVqVertex* vertex) {
    KyrSubdArrayOccurenceP held(4);
    KyrSubdSplitEdgeCollectContainedVertices(vertex, held);
    return held.GetCount();
  };
  KyrVqVertex* alone = wires.Vertex(origin);
  KyrVqVertex* shared = wires.Vertex(x);
  ASSERT_GT(contained(alone), 0);
  ASSERT_GT(contained(shared), 0);
  const int sharedBefore = contained(shared);
  t.DestroyEdge(ItfOf<KyrEdge>(first), row.endMode, nullptr, 0, 1);
  EXPECT_EQ(contained(alone), 0);
  if (row.sharedEndKept) {
    EXPECT_EQ(contained(shared), sharedBefore);
  } else {
    EXPECT_EQ(contained(shared), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, TopDestroyEndModes,
                         ::testing::Values(EndModeRow{"EndMode0", 0, true},
                                           EndModeRow{"EndMode1", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// An edge of another library fails the validity check: destroying it does nothing and raises
// nothing; no deletion is journalled and the cube's cells keep their engine data.
TEST_F(TopDestroyTest, DestroyEdge_ObjectTheValidityCheckRejects_Nothing) {
  KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  auto* foreign = new KyrTestForeignTopology(&factory_, 0x1234u, 1, true);
  KyrTestForeignEdge edge(foreign, ItfOf<KyrCell>(solid.faces[0]));
  KyrTopBooleanOperator& t = Toolbox();
  t.SetEdgeReporting(1);
  const int objects = factory_.Size();
  KyrVqEdge* cubeEdge = brep_.Edge({0, 0, 0}, {1, 0, 0});
  const int occurrences = cubeEdge->GetSubdEdgesCount();
  EXPECT_EQ(RunStopOf([&] { t.DestroyEdge(&edge, 1, nullptr, 0, 1); }), "");
  EXPECT_EQ(factory_.Size(), objects);
  EXPECT_EQ(cubeEdge->GetSubdEdgesCount(), occurrences);
  EXPECT_TRUE(Deletions().empty());
}

}  // namespace
