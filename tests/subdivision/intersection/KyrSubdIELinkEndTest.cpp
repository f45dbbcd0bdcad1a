// The end of an intersection edge tied to the intersection vertex that a cutting edge holds at
// one of its ends: which confusion orients the cutting, which of the cutting's ends is read,
// which bounding link of the intersection vertex takes the linked edge's end, and the refusals.

#include <gtest/gtest.h>

#include <functional>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"

using namespace KyrSubdIntersectionTest;

namespace {

// The cutting's linked edge lies along a confusion in face `face`, beside the faces `beside`.
class ConfusedInFace : public KyrSubdIntersectionEdge {
 public:
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP* faces) override {
    if (faces)
      for (KyrSubdFace* other : beside)
        if (other) faces->Add(other);
    return face;
  }
  KyrSubdFace* face = nullptr;
  KyrSubdFace* beside[2] = {nullptr, nullptr};
};

// This edge runs from model vertex `here` to `there`, its linked edge along with it. The
// cutting edge's vertex `v` (its start) stands for `here`; each end of the cutting holds an
// intersection vertex of `here` in its twin data (`atStart`, `atEnd`), so the end read shows
// in which of the two takes the linked edge's end. The cutting's linked edge lies in face G
// along the confusion K, beside face H, where K's report lies.
struct Scene {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrVqVertex* here = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* there = brep.Vertex(KyrMathPoint(1, 0, 0));
  KyrSubdBoundingFace g, h, elsewhere;
  KyrSubdIntersectionEdge edge, linked, cutting;
  ConfusedInFace cuttingLinked;
  KyrSubdConfusedEdge confused, report;
  KyrSubdBoundingVertex edgeStart, edgeEnd, linkedStart, linkedEnd, cutStart, cutEnd;
  KyrSubdBoundingVertex other1, other2, twinOfLinked;
  KyrSubdIntersectionVertex atStart, atEnd, former;
  KyrSubdBoundingVertex* v = &cutStart;

  Scene() {
    edge.LinkStart(&edgeStart);
    edge.LinkEnd(&edgeEnd);
    linked.LinkStart(&linkedStart);
    linked.LinkEnd(&linkedEnd);
    cutting.LinkStart(&cutStart);
    cutting.LinkEnd(&cutEnd);
    edgeStart.SetClass(here);
    edgeEnd.SetClass(there);
    linkedStart.SetClass(here);
    linkedEnd.SetClass(there);
    cutStart.SetClass(here);
    cutEnd.SetClass(there);
    for (KyrSubdVertex* vertex : {(KyrSubdVertex*)&atStart, (KyrSubdVertex*)&atEnd,
                                  (KyrSubdVertex*)&former, (KyrSubdVertex*)&twinOfLinked})
      vertex->SetClass(here);
    for (KyrSubdEdge* e : {(KyrSubdEdge*)&edge, (KyrSubdEdge*)&linked, (KyrSubdEdge*)&cutting,
                           (KyrSubdEdge*)&confused, (KyrSubdEdge*)&report})
      e->SetOriVsClass(KyrSubdBooleanTrue);
    edge.SetInter(&linked);
    linked.SetInter(&edge);
    linked.SetContainerAndDimension(&g, 1);
    cutting.SetInter(&cuttingLinked);
    cuttingLinked.face = &g;
    cuttingLinked.beside[0] = &h;
    cuttingLinked.SetConfusedEdge(&confused);
    confused.SetReport(&report);
    report.SetReport(&confused);
    Hold(cutStart, atStart);
    Hold(cutEnd, atEnd);
  }
  ~Scene() {
    for (KyrSubdBoundingVertex* vertex : {&edgeStart, &edgeEnd, &linkedStart, &linkedEnd,
                                          &cutStart, &cutEnd, &other1, &other2, &twinOfLinked}) {
      if (KyrSubdTwinVertexData* data = vertex->GetTwinData()) {
        data->SetInter(nullptr);
        data->SetTwin(nullptr);
      }
      vertex->SetClass(nullptr);
    }
    for (KyrSubdIntersectionVertex* vertex : {&atStart, &atEnd, &former}) {
      vertex->ClearBoundingLink(1);
      vertex->ClearBoundingLink(-1);
      vertex->SetClass(nullptr);
    }
    linked.ResetContainer();
    cuttingLinked.SetConfusedEdge(nullptr);
    confused.SetReport(nullptr);
    report.SetReport(nullptr);
    for (KyrSubdEdge* e : {(KyrSubdEdge*)&edge, (KyrSubdEdge*)&linked, (KyrSubdEdge*)&cutting}) {
      e->SetStart(nullptr);
      e->SetEnd(nullptr);
    }
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // `vertex` holds `inter` through its twin data (no bounding link is written).
  static void Hold(KyrSubdBoundingVertex& vertex, KyrSubdIntersectionVertex& inter) {
    vertex.CreateTwinData();
    vertex.GetTwinData()->SetInter(&inter);
  }
  // `vertex` is the bounding link of `inter` at `side`, both ways.
  static void Bind(KyrSubdIntersectionVertex& inter, int side, KyrSubdBoundingVertex& vertex) {
    inter.SetBoundingLink(side, &vertex);
    Hold(vertex, inter);
  }
  KyrSubdIntersectionVertex* HolderOf(KyrSubdBoundingVertex& vertex) {
    KyrSubdTwinVertexData* data = vertex.GetTwinData();
    return data ? data->GetInter() : nullptr;
  }
};

// Which intersection vertex takes the linked edge's end, and in which link.
TEST(KyrSubdIELinkEndTest, TheLinkedEndJoinsTheVertexTheConfusionPoints) {
  struct Row {
    const char* name;
    std::function<void(Scene&)> arrange;
    int takes;  // 0 nothing changes, 1 the vertex at the cutting's start, 2 the one at its end
    int side;   // the bounding link it lands in
    bool twin;  // the linked end's twin vertex stands in for it
  };
  const Row rows[] = {
      {"in the cutting's face, same way: both links free, the end link", [](Scene&) {}, 1, -1,
       false},
      {"in the cutting's face, the cutting against the confusion",
       [](Scene& s) { s.cutting.SetOriVsClass(KyrSubdBooleanFalse); }, 2, -1, false},
      {"in the cutting's face, the report's orientation plays no part",
       [](Scene& s) { s.report.SetOriVsClass(KyrSubdBooleanFalse); }, 1, -1, false},
      {"in the face beside, the report against the cutting",
       [](Scene& s) {
         s.linked.ResetContainer();
         s.linked.SetContainerAndDimension(&s.h, 1);
         s.report.SetOriVsClass(KyrSubdBooleanFalse);
       },
       2, -1, false},
      {"in the face beside, the report along the cutting",
       [](Scene& s) {
         s.linked.ResetContainer();
         s.linked.SetContainerAndDimension(&s.h, 1);
         s.confused.SetOriVsClass(KyrSubdBooleanFalse);
       },
       1, -1, false},
      {"in another face, nothing is tied",
       [](Scene& s) {
         s.linked.ResetContainer();
         s.linked.SetContainerAndDimension(&s.elsewhere, 1);
       },
       0, 0, false},
      {"the vertex given at the cutting's end",
       [](Scene& s) {
         s.cutStart.SetClass(s.there);
         s.cutEnd.SetClass(s.here);
         s.v = &s.cutEnd;
       },
       2, -1, false},
      {"only the start link taken: the end link",
       [](Scene& s) { Scene::Bind(s.atStart, 1, s.other1); }, 1, -1, false},
      {"only the end link taken: the start link",
       [](Scene& s) { Scene::Bind(s.atStart, -1, s.other1); }, 1, 1, false},
      {"the linked edge against this edge: its end at this edge's start",
       [](Scene& s) {
         s.linked.SetOriVsClass(KyrSubdBooleanFalse);
         s.linkedStart.SetClass(s.there);
         s.linkedEnd.SetClass(s.here);
       },
       1, -1, false},
      {"the linked end's twin vertex stands in",
       [](Scene& s) {
         s.linkedStart.CreateTwinData();
         s.linkedStart.GetTwinData()->SetTwin(&s.twinOfLinked);
       },
       1, -1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Scene s;
    row.arrange(s);
    KyrSubdBoundingVertex* w = &s.linkedStart;
    if (s.linked.GetOriVsClass() == KyrSubdBooleanFalse) w = &s.linkedEnd;
    if (row.twin) w = &s.twinOfLinked;
    KyrSubdVertex* startBefore[2] = {s.atStart.GetBoundingLink(1), s.atEnd.GetBoundingLink(1)};
    KyrSubdVertex* endBefore[2] = {s.atStart.GetBoundingLink(-1), s.atEnd.GetBoundingLink(-1)};
    EXPECT_EQ(SubdCodeOf([&] { s.edge.LinkEndToIntersectionVertex(&s.cutting, s.v); }), 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdIntersectionVertex* vertices[2] = {&s.atStart, &s.atEnd};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "vertex at the cutting's start" : "vertex at the cutting's end");
      const bool takes = row.takes == i + 1;
      EXPECT_EQ(vertices[i]->GetBoundingLink(1), takes && row.side == 1 ? w : startBefore[i]);
      EXPECT_EQ(vertices[i]->GetBoundingLink(-1), takes && row.side == -1 ? w : endBefore[i]);
    }
    EXPECT_EQ(s.HolderOf(*w), row.takes == 0 ? nullptr : vertices[row.takes - 1]);
    if (row.twin) {
      EXPECT_EQ(s.HolderOf(s.linkedStart), nullptr);
    }
  }
}

// A linked end already in a link stays as it is; one that another vertex holds leaves it first.
TEST(KyrSubdIELinkEndTest, AnEndAlreadyLinkedOrHeldElsewhere) {
  {
    SCOPED_TRACE("already the start link");
    Scene s;
    Scene::Bind(s.atStart, 1, s.linkedStart);
    EXPECT_EQ(SubdCodeOf([&] { s.edge.LinkEndToIntersectionVertex(&s.cutting, s.v); }), 0u);
    EXPECT_EQ(s.atStart.GetBoundingLink(1), &s.linkedStart);
    EXPECT_EQ(s.atStart.GetBoundingLink(-1), nullptr);
    EXPECT_EQ(s.HolderOf(s.linkedStart), &s.atStart);
  }
  {
    SCOPED_TRACE("held by another vertex");
    Scene s;
    Scene::Bind(s.former, -1, s.linkedStart);
    Scene::Bind(s.former, 1, s.other2);
    EXPECT_EQ(SubdCodeOf([&] { s.edge.LinkEndToIntersectionVertex(&s.cutting, s.v); }), 0u);
    EXPECT_EQ(s.former.GetBoundingLink(-1), nullptr);
    EXPECT_EQ(s.former.GetBoundingLink(1), &s.other2);
    EXPECT_EQ(s.atStart.GetBoundingLink(-1), &s.linkedStart);
    EXPECT_EQ(s.HolderOf(s.linkedStart), &s.atStart);
  }
}

// Every refusal leaves the links as they were.
TEST(KyrSubdIELinkEndTest, Refusals) {
  struct Row {
    const char* name;
    std::function<void(Scene&)> arrange;
    unsigned code;
  };
  const Row rows[] = {
      {"both links taken by other vertices",
       [](Scene& s) {
         Scene::Bind(s.atStart, 1, s.other1);
         Scene::Bind(s.atStart, -1, s.other2);
       },
       kAbort},
      {"two faces beside the cutting's confusion",
       [](Scene& s) { s.cuttingLinked.beside[1] = &s.elsewhere; }, kAbort},
      {"no face beside the cutting's confusion",
       [](Scene& s) { s.cuttingLinked.beside[0] = nullptr; }, kAbort},
      {"the cutting's linked edge along no confusion",
       [](Scene& s) { s.cuttingLinked.SetConfusedEdge(nullptr); }, kAbort},
      {"the cutting's linked edge along an edge that is no confusion",
       [](Scene& s) { s.cuttingLinked.SetConfusedEdge(&s.cutting); }, kAbort},
      {"the cutting's orientation unset",
       [](Scene& s) { s.cutting.SetOriVsClass(KyrSubdBooleanUnset); }, 0x20006u},
      {"the confusion's orientation unset",
       [](Scene& s) { s.confused.SetOriVsClass(KyrSubdBooleanUnset); }, 0x20006u},
      {"the vertex read holds no intersection vertex",
       [](Scene& s) { s.cutStart.GetTwinData()->SetInter(nullptr); }, kAbort},
      {"the given vertex is no end of the cutting", [](Scene& s) { s.v = &s.other1; }, kAbort},
      {"the given vertex's model vertex at neither end of this edge",
       [](Scene& s) { s.cutStart.SetClass(s.brep.Vertex(KyrMathPoint(5, 0, 0))); }, kAbort},
      {"the linked end on another model vertex than the intersection vertex",
       [](Scene& s) { s.atStart.SetClass(s.there); }, kAbort},
      {"this edge without linked edge", [](Scene& s) { s.edge.SetInter(nullptr); }, kAbort},
      {"the cutting without linked edge", [](Scene& s) { s.cutting.SetInter(nullptr); }, kAbort},
      {"the report ring broken in the face beside",
       [](Scene& s) {
         s.linked.ResetContainer();
         s.linked.SetContainerAndDimension(&s.h, 1);
         s.confused.SetReport(nullptr);
       },
       kAbort},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Scene s;
    row.arrange(s);
    KyrSubdVertex* before[2] = {s.atStart.GetBoundingLink(1), s.atStart.GetBoundingLink(-1)};
    EXPECT_EQ(SubdCodeOf([&] { s.edge.LinkEndToIntersectionVertex(&s.cutting, s.v); }),
              row.code);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(s.atStart.GetBoundingLink(1), before[0]);
    EXPECT_EQ(s.atStart.GetBoundingLink(-1), before[1]);
    EXPECT_EQ(s.HolderOf(s.linkedStart), nullptr);
  }
}

}  // namespace
