// The end vertices of an edge on the road of the topology intersection: the interior
// disconnection of a bounding vertex, which keeps at most one intersection vertex as its twin
// link, and the report of the vertices placed at one end onto another occurrence's end.

#include <gtest/gtest.h>

#include "subdivision/intersection/KyrSubdIntersectionTest.h"
#include "KyrGeoFactory.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

using namespace KyrSubdIntersectionTest;

namespace {

constexpr unsigned kDisconnection = 0x20005;

class KyrVqShellSubdRoadVertexTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  template <class Work>
  void InSession(Work&& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) { work(); });
  }
  KyrVqVertex* NewModelVertex() { return brep_.Body()->CreateVertexInContainer(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Without intersection vertex the vertex passes through unchanged, and without a session it is
// refused.
TEST_F(KyrVqShellSubdRoadVertexTest, DisconnectInterior_WithoutIntersectionVertexPassesThrough) {
  EdgeWithEnds edge;
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(SubdCodeOf([&] { edge.start.DisconnectInterior(results); }), kAbort);
  InSession([&] { EXPECT_EQ(edge.start.DisconnectInterior(results), KyrSubdStatusKept); });
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], &edge.start);
  EXPECT_EQ(edge.start.GetTwinData(), nullptr) << "no twin data is made for nothing";
}

// Two intersection vertices of two classes, neither of them the vertex's own, cannot come down to
// one: the disconnection error, both left in place, also through the vertex's disconnection.
TEST_F(KyrVqShellSubdRoadVertexTest, DisconnectInterior_TwoForeignClassesRaiseTheDisconnectionError) {
  EdgeWithEnds edge;
  KyrVqVertex* own = NewModelVertex();
  KyrVqVertex* first = NewModelVertex();
  KyrVqVertex* second = NewModelVertex();
  edge.start.SetClass(own);
  KyrSubdIntersectionVertex a, b;
  a.SetClass(first);
  b.SetClass(second);
  edge.Place(a, -1);
  edge.Place(b, -1);
  KyrSubdArrayOccurenceP results;
  InSession([&] {
    EXPECT_EQ(SubdCodeOf([&] { edge.start.DisconnectInterior(results); }), kDisconnection);
    // The whole disconnection of the touched vertex gets there too: its boundary step, which a
    // vertex does not have, lets it pass.
    edge.edge.SetIsModifiable(KyrSubdBooleanTrue);
    EXPECT_EQ(SubdCodeOf([&] { edge.start.Disconnect(&results); }), kDisconnection);
  });
  EXPECT_EQ(edge.start.GetIsoDimContentsCount(), 2);
  EXPECT_EQ(results.GetCount(), 0);
  for (KyrSubdIntersectionVertex* v : {&a, &b}) {
    v->RemoveFromContainer();
    v->SetClass(nullptr);
  }
  edge.start.SetClass(nullptr);
}

// Two intersection vertices come down to one when the second is of the class of the first kept
// one or of the vertex's own class: the one left becomes the vertex's twin link and is used up,
// and the vertex passes on.
TEST_F(KyrVqShellSubdRoadVertexTest, DisconnectInterior_TwoOfOneClassComeDownToOne) {
  struct Row {
    const char* name;
    bool firstOwn, secondOwn;  // false: the foreign class
  };
  for (const Row& row : {Row{"both of the vertex's class", true, true},
                         Row{"its own, then a foreign one", true, false},
                         Row{"a foreign one, then its own", false, true}}) {
    SCOPED_TRACE(row.name);
    EdgeWithEnds edge;
    KyrVqEdge* carrier = brep_.Body()->CreateEdgeInContainer();
    carrier->LinkOccurence(&edge.edge);
    KyrVqVertex* own = NewModelVertex();
    KyrVqVertex* foreign = NewModelVertex();
    edge.start.SetClass(own);
    auto* a = new KyrSubdIntersectionVertex();
    auto* b = new KyrSubdIntersectionVertex();
    a->SetClass(row.firstOwn ? own : foreign);
    b->SetClass(row.secondOwn ? own : foreign);
    edge.Place(*a, -1);
    edge.Place(*b, -1);
    // Each is linked to the end of an edge that it bounds (an edge link), as the intersection
    // that places it at the vertex links it.
    EdgeWithEnds first, second;
    a->LinkBoundingVertex(&first.start);
    b->LinkBoundingVertex(&second.start);
    KyrSubdArrayOccurenceP results;
    KyrSubdStatus status = KyrSubdStatusUnset;
    unsigned code = 0;
    InSession([&] { code = SubdCodeOf([&] { status = edge.start.DisconnectInterior(results); }); });
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(status, KyrSubdStatusKept);
    EXPECT_EQ(edge.start.GetIsoDimContentsCount(), 0) << "the one left is used up";
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(results[0], &edge.start);
    EXPECT_NE(edge.start.GetTwinData(), nullptr);
    edge.start.SetClass(nullptr);
    carrier->RemoveOccurence(&edge.edge, 0);
  }
}

// The intersection vertex left at an edge curve's end becomes its twin link; when it links
// nothing else (a free vertex: no edge link, no confusion limit) and the edge curve lies in no
// wire, the end keeps no twin data. In a wire, or for a vertex that ends another edge, it keeps
// them.
TEST_F(KyrVqShellSubdRoadVertexTest, DisconnectInterior_AFreeOneOutsideAWireLeavesNoTwinData) {
  struct Row {
    const char* name;
    bool inWire, linked, twinDataKept;
  };
  for (const Row& row :
       {Row{"free, in no wire", false, false, false}, Row{"free, in a wire", true, false, true},
        Row{"linked, in no wire", false, true, true}}) {
    SCOPED_TRACE(row.name);
    EdgeWithEnds bare;
    KyrVqEdge* carrier = nullptr;
    KyrSubdEdgeCurve* edge = &bare.edge;
    if (row.inWire) {
      edge = brep_.MakeWire()->GetFirstEdge()->CastToEdgeCurve();
      ASSERT_NE(edge, nullptr);
    } else {
      carrier = brep_.Body()->CreateEdgeInContainer();
      carrier->LinkOccurence(edge);
      bare.start.SetClass(NewModelVertex());
    }
    EXPECT_EQ(edge->NeedCleanTwin(), row.inWire ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
    KyrSubdBoundingVertex* end = edge->GetStart();
    auto* placed = new KyrSubdIntersectionVertex();
    placed->SetClass(NewModelVertex());
    placed->SetCuttingKind(1);
    placed->LinkOnEdgeByKind(edge);
    EdgeWithEnds other;
    if (row.linked) placed->LinkBoundingVertex(&other.start);
    KyrSubdArrayOccurenceP results;
    unsigned code = 0;
    InSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
      code = SubdCodeOf([&] { end->DisconnectInterior(results); });
    });
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(end->GetIsoDimContentsCount(), 0) << "the vertex is used up";
    EXPECT_EQ(end->GetTwinData() != nullptr, row.twinDataKept);
    if (carrier) {
      bare.start.SetClass(nullptr);
      carrier->RemoveOccurence(edge, 0);
    }
  }
}

// A source end without intersection vertex reports nothing.
TEST_F(KyrVqShellSubdRoadVertexTest, ReportFromVertex_WithoutVerticesAtTheSourceIsNull) {
  EdgeWithEnds source, target;
  EXPECT_EQ(target.start.ReportFromVertex(&source.start, KyrSubdBooleanFalse), nullptr);
  EXPECT_EQ(target.start.GetIsoDimContentsCount(), 0);
  EXPECT_EQ(SubdCodeOf([&] { target.start.ReportFromVertex(nullptr, KyrSubdBooleanFalse); }),
            kAbort);
}

// A vertex of the source's model vertex already placed at the target is its image: nothing is
// made, and the two join one report ring.
TEST_F(KyrVqShellSubdRoadVertexTest, ReportFromVertex_FindsTheImageOfTheModelVertexAndJoinsRings) {
  EdgeWithEnds source, target;
  KyrVqVertex* model = NewModelVertex();
  KyrSubdIntersectionVertex reported, image;
  reported.SetClass(model);
  image.SetClass(model);
  source.Place(reported, -1);
  target.Place(image, -1);
  EXPECT_EQ(target.start.ReportFromVertex(&source.start, KyrSubdBooleanFalse), &image);
  EXPECT_EQ(target.start.GetIsoDimContentsCount(), 1);
  EXPECT_EQ(reported.GetReport(), &image);
  EXPECT_EQ(image.GetReport(), &reported);
  // Reported again: the ring is kept as it is.
  EXPECT_EQ(target.start.ReportFromVertex(&source.start, KyrSubdBooleanFalse), &image);
  EXPECT_EQ(reported.GetReport(), &image);
  EXPECT_EQ(image.GetReport(), &reported);
  reported.ClearReportRing();
  for (KyrSubdIntersectionVertex* v : {&reported, &image}) {
    v->RemoveFromContainer();
    v->SetClass(nullptr);
  }
}

// Linking an intersection vertex to edge ends: the first end takes the start link and names the
// vertex in its new twin data, the same end again changes nothing, a second end takes the end
// link. A third end finds no free link, an end another vertex holds and an occurrence that is
// no bounding vertex are refused, and nothing changes for them.
TEST_F(KyrVqShellSubdRoadVertexTest, LinkEdge_FillsTheFreeLinksAndRefusesTheRest) {
  EdgeWithEnds first;
  EdgeWithEnds second;
  EdgeWithEnds third;
  EdgeWithEnds held;
  KyrSubdIntersectionVertex vertex;
  KyrSubdIntersectionVertex other;
  InSession([&] {
    vertex.LinkEdge(&first.start);
    EXPECT_EQ(vertex.GetBoundingLink(1), &first.start);
    ASSERT_NE(first.start.GetTwinData(), nullptr);
    EXPECT_EQ(first.start.GetTwinData()->GetInter(), &vertex);

    vertex.LinkEdge(&first.start);
    EXPECT_EQ(vertex.GetBoundingLink(-1), nullptr) << "an end already linked is not linked twice";

    vertex.LinkEdge(&second.end);
    EXPECT_EQ(vertex.GetBoundingLink(1), &first.start);
    EXPECT_EQ(vertex.GetBoundingLink(-1), &second.end);
    EXPECT_EQ(second.end.GetTwinData()->GetInter(), &vertex);

    other.LinkBoundingVertex(&held.start);
    struct Refused {
      const char* what;
      KyrSubdOccurence* occurrence;
      KyrSubdIntersectionVertex* linker;
    };
    KyrSubdIntersectionVertex fresh;
    const Refused refused[] = {
        {"no free link", &third.start, &vertex},
        {"held by another vertex", &held.start, &fresh},
        {"no bounding vertex", &other, &fresh},
        {"null", nullptr, &fresh},
    };
    for (const Refused& row : refused) {
      SCOPED_TRACE(row.what);
      EXPECT_EQ(SubdCodeOf([&] { row.linker->LinkEdge(row.occurrence); }), kAbort);
    }
    EXPECT_EQ(third.start.GetTwinData(), nullptr);
    EXPECT_EQ(held.start.GetTwinData()->GetInter(), &other);
    EXPECT_EQ(fresh.GetBoundingLink(1), nullptr);
    EXPECT_EQ(vertex.GetBoundingLink(1), &first.start);
    EXPECT_EQ(vertex.GetBoundingLink(-1), &second.end);
    // The links go before the objects do.
    vertex.UnlinkBoundingVertex(&first.start);
    vertex.UnlinkBoundingVertex(&second.end);
    other.UnlinkBoundingVertex(&held.start);
  });
}

}  // namespace
