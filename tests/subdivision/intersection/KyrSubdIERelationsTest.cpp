// Relations of an intersection edge with the edges around it: the shell test of two edges, the
// healing of a pair, the reports cleaned at a point, and the occurrences copied with the edge.

#include <gtest/gtest.h>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"

#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

using namespace KyrSubdIntersectionTest;

namespace {

// A confused edge that answers a given face, so that an intersection edge lying in it has a
// container face without a loop around it.
class FacedConfusedEdge : public KyrSubdConfusedEdge {
 public:
  KyrSubdFace* RetrieveContainerFace(KyrSubdArrayFaceP*) override { return face; }
  KyrSubdFace* face = nullptr;
};

class KyrSubdIERelationsTest : public OwedMembersCheck {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Puts `edge` in `face`, or, with `confused`, in that confused edge lying along `face`.
void Place(KyrSubdIntersectionEdge& edge, KyrSubdFace* face, FacedConfusedEdge* confused,
           KyrSubdEdgeCurve& border) {
  if (!confused) {
    edge.SetContainerAndDimension(face, 1);
    return;
  }
  confused->face = face;
  confused->SetContainer(&border);
  edge.SetConfusedEdge(confused);
  edge.SetContainerDimension(0);
}

void Unplace(KyrSubdIntersectionEdge& edge, FacedConfusedEdge* confused) {
  edge.ResetContainer();
  edge.SetConfusedEdge(nullptr);
  if (confused) confused->SetContainer(nullptr);
}

TEST_F(KyrSubdIERelationsTest, HasCommonShell_FacesAndConfusions) {
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  KyrVqShell* other = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  struct Row {
    const char* name;
    bool aConfused, bConfused;  // the edge lies in a confused edge rather than in its face
    bool sameFace;              // both container faces are one face
    bool shared;                // the two faces bound one shell
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"two faces, no shell looked at", false, false, false, false, KyrSubdBooleanTrue},
      {"one face", false, false, true, true, KyrSubdBooleanFalse},
      {"both in confusions", true, true, false, true, KyrSubdBooleanFalse},
      {"confusion along the other's face", true, false, true, true, KyrSubdBooleanFalse},
      {"confusion, faces of one shell", true, false, false, true, KyrSubdBooleanTrue},
      {"confusion, faces of two shells", true, false, false, false, KyrSubdBooleanFalse},
      {"other in confusion, faces of one shell", false, true, false, true, KyrSubdBooleanTrue},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdBoundingFace faceA, faceB;
    faceA.GetUpwardTopology().Append(shell, 1);
    faceB.GetUpwardTopology().Append(row.shared ? shell : other, 1);
    KyrSubdFace* secondFace = row.sameFace ? &faceA : &faceB;
    KyrSubdIntersectionEdge a, b;
    FacedConfusedEdge ca, cb;
    KyrSubdEdgeCurve borderA, borderB;
    Place(a, &faceA, row.aConfused ? &ca : nullptr, borderA);
    Place(b, secondFace, row.bConfused ? &cb : nullptr, borderB);
    EXPECT_EQ(a.HasCommonShell(&b), row.expected);
    EXPECT_EQ(b.HasCommonShell(&a), row.expected);
    Unplace(a, row.aConfused ? &ca : nullptr);
    Unplace(b, row.bConfused ? &cb : nullptr);
  }
}

TEST_F(KyrSubdIERelationsTest, HasCommonShell_AConfusionWithoutContainerIsAKindError) {
  KyrSubdBoundingFace faceA, faceB;
  KyrSubdIntersectionEdge a, b;
  FacedConfusedEdge ca;
  KyrSubdEdgeCurve border;
  Place(a, &faceA, &ca, border);
  b.SetContainerAndDimension(&faceB, 1);
  ca.SetContainer(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { a.HasCommonShell(&b); }), 0x20006u);
  EXPECT_EQ(SubdCodeOf([&] { a.HasCommonShell(nullptr); }), kAbort);
  Unplace(a, &ca);
  b.ResetContainer();
}

// A pair whose two sides lie in faces: kept at mode FALSE when the twin vertices of its ends
// keep the multi-confusion (all four below the healer level), dissolved otherwise, the twin
// vertices holding a confusion limit surviving the dissolution.
TEST_F(KyrSubdIERelationsTest, HealingPostTreatment_PairInFaces) {
  struct Row {
    const char* name;
    int twins;         // how many of the four ends carry a twin vertex (first ones)
    bool limitOnLast;  // the last twin vertex holds a confusion limit
    KyrSubdStatus expected;
  };
  const Row rows[] = {
      {"four twin vertices: kept", 4, false, KyrSubdStatusKept},
      {"three twin vertices: dissolved", 3, false, KyrSubdStatusReplaced},
      {"none: dissolved", 0, false, KyrSubdStatusReplaced},
      {"two, the second holding a limit: dissolved", 2, true, KyrSubdStatusReplaced},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdFace faceA, faceB;
    KyrSubdIntersectionEdge edge;
    auto* linked = new KyrSubdIntersectionEdge();
    // The ends of the linked edge go with it when the pair is dissolved.
    KyrSubdBoundingVertex mine[2];
    KyrSubdBoundingVertex* ends[4] = {&mine[0], &mine[1], new KyrSubdBoundingVertex(),
                                      new KyrSubdBoundingVertex()};
    edge.LinkStart(ends[0]);
    edge.LinkEnd(ends[1]);
    linked->LinkStart(ends[2]);
    linked->LinkEnd(ends[3]);
    edge.SetInter(linked);
    linked->SetInter(&edge);
    edge.SetContainerAndDimension(&faceA, 1);
    linked->SetContainerAndDimension(&faceB, 1);
    KyrSubdIntersectionVertex* twins[4] = {};
    KyrSubdConfusionLimitVertex limit;
    limit.SetOriVsEdge(KyrSubdBooleanTrue);
    for (int i = 0; i < row.twins; ++i) {
      twins[i] = new KyrSubdIntersectionVertex();
      ends[i]->CreateTwinData();
      ends[i]->GetTwinData()->SetInter(twins[i]);
      twins[i]->SetBoundingLink(i % 2 == 0 ? 1 : -1, ends[i]);
    }
    if (row.limitOnLast) twins[row.twins - 1]->SetConfusionLimit(0, &limit);

    EXPECT_EQ(edge.HealingPostTreatment(KyrSubdBooleanFalse), row.expected);
    EXPECT_TRUE(NoOwedMemberMet());
    if (row.expected == KyrSubdStatusKept) {
      EXPECT_EQ(edge.GetInter(), linked);
      EXPECT_EQ(edge.GetMultiConfused(), KyrSubdBooleanTrue);
      for (KyrSubdIntersectionVertex* twin : twins)
        EXPECT_EQ(twin->GetMultiConfused(), KyrSubdBooleanTrue);
      edge.SetInter(nullptr);
      linked->SetInter(nullptr);
      linked->ResetContainer();
      linked->SetStart(nullptr);
      linked->SetEnd(nullptr);
      delete linked;
      for (int i = 0; i < 4; ++i) {
        for (int side : {1, -1}) twins[i]->ClearBoundingLink(side);
        ends[i]->GetTwinData()->SetInter(nullptr);
        delete twins[i];
      }
      delete ends[2];
      delete ends[3];
    } else {
      // The linked edge and the free twin vertices are gone; a vertex with a limit stays.
      EXPECT_EQ(edge.GetInter(), nullptr);
      if (row.limitOnLast) {
        KyrSubdIntersectionVertex* kept = twins[row.twins - 1];
        EXPECT_EQ(kept->GetConfusionLimit(0), &limit);
        kept->UnlinkConfusionLimit(0);
        for (int side : {1, -1}) kept->ClearBoundingLink(side);
        delete kept;
      }
    }
    for (KyrSubdBoundingVertex& end : mine)
      if (end.GetTwinData()) end.GetTwinData()->SetInter(nullptr);
    edge.ResetContainer();
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
  }
}

// From the healer's level on, the twin vertices at the two ends of one side of the pair keep it
// at mode FALSE, whichever side that is.
TEST_F(KyrSubdIERelationsTest, HealingPostTreatment_PairInFacesFromTheHealerLevel) {
  for (int side : {0, 2}) {
    SCOPED_TRACE(side == 0 ? "the edge's ends" : "the linked edge's ends");
    ForgetOwedMembersMet();
    KyrSubdFace faceA, faceB;
    KyrSubdIntersectionEdge edge, linked;
    KyrSubdBoundingVertex ends[4];
    edge.LinkStart(&ends[0]);
    edge.LinkEnd(&ends[1]);
    linked.LinkStart(&ends[2]);
    linked.LinkEnd(&ends[3]);
    edge.SetInter(&linked);
    linked.SetInter(&edge);
    edge.SetContainerAndDimension(&faceA, 1);
    linked.SetContainerAndDimension(&faceB, 1);
    KyrSubdIntersectionVertex twins[2];
    for (int i = 0; i < 2; ++i) {
      ends[side + i].CreateTwinData();
      ends[side + i].GetTwinData()->SetInter(&twins[i]);
      twins[i].SetBoundingLink(i == 0 ? 1 : -1, &ends[side + i]);
    }
    KyrSubdStatus answer = KyrSubdStatusUnset;
    RunInConfiguredSession([&] { answer = edge.HealingPostTreatment(KyrSubdBooleanFalse); });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, KyrSubdStatusKept);
    EXPECT_EQ(edge.GetInter(), &linked);
    for (KyrSubdIntersectionVertex& twin : twins) {
      EXPECT_EQ(twin.GetMultiConfused(), KyrSubdBooleanTrue);
    }
    for (int i = 0; i < 2; ++i) {
      twins[i].ClearBoundingLink(i == 0 ? 1 : -1);
      ends[side + i].GetTwinData()->SetInter(nullptr);
    }
    edge.SetInter(nullptr);
    linked.SetInter(nullptr);
    for (KyrSubdIntersectionEdge* e : {&edge, &linked}) {
      e->ResetContainer();
      e->SetStart(nullptr);
      e->SetEnd(nullptr);
    }
  }
}

// Without a linked edge there is nothing to heal; a side lying in a confused edge goes through
// the report of its confused ends, which needs the edge's ends and the session's shell.
TEST_F(KyrSubdIERelationsTest, HealingPostTreatment_LoneEdgeAndConfusedSide) {
  KyrSubdIntersectionEdge edge;
  EXPECT_EQ(edge.HealingPostTreatment(KyrSubdBooleanTrue), KyrSubdStatusKept);

  KyrSubdFace face;
  KyrSubdIntersectionEdge linked;
  FacedConfusedEdge confused;
  KyrSubdEdgeCurve border;
  KyrSubdBoundingVertex start, end;
  Place(edge, &face, nullptr, border);
  Place(linked, &face, &confused, border);
  edge.SetInter(&linked);
  linked.SetInter(&edge);
  EXPECT_EQ(SubdCodeOf([&] { edge.HealingPostTreatment(KyrSubdBooleanFalse); }), 0x2000du);
  edge.SetStart(&start);
  edge.SetEnd(&end);
  // Outside any session there is no shell to find the adjacent edge in.
  EXPECT_EQ(SubdCodeOf([&] { edge.HealingPostTreatment(KyrSubdBooleanFalse); }), 0x2000du);
  edge.SetStart(nullptr);
  edge.SetEnd(nullptr);
  edge.SetInter(nullptr);
  linked.SetInter(nullptr);
  Unplace(edge, nullptr);
  Unplace(linked, &confused);
}

// The face side of a pair is reported into a confusion along the edge adjacent, across the
// session's shell, to the border the other side's confusion lies on; a face that does not hold
// that border's model edge cannot take it, and the face side is marked multi-confused instead.
TEST_F(KyrSubdIERelationsTest, ReportConfusedEnds_FaceWithoutTheBorderMarksMultiConfused) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0])[0];
  KyrSubdBoundingEdge* border = loop->GetFirstEdge();
  ASSERT_NE(border, nullptr);
  KyrSubdFace* elsewhere = nullptr;
  for (KyrVqFace* face : cube.faces) {
    KyrSubdEdge* found = nullptr;
    KyrSubdFace* subd = face->GetSubdFace();
    if (subd->RetrieveEdgeOnVertex(border->GetVqEdge(), found) != KyrSubdBooleanTrue)
      elsewhere = subd;
  }
  ASSERT_NE(elsewhere, nullptr);

  KyrSubdIntersectionEdge edge, linked;
  FacedConfusedEdge confused;
  KyrSubdBoundingVertex ends[6];
  KyrSubdEdge* edges[3] = {&edge, &linked, &confused};
  for (int i = 0; i < 3; ++i) edges[i]->SetStart(&ends[2 * i]), edges[i]->SetEnd(&ends[2 * i + 1]);
  edge.SetContainerAndDimension(elsewhere, 1);
  confused.face = elsewhere;
  confused.SetContainer(border);
  linked.SetConfusedEdge(&confused);
  linked.SetContainerDimension(0);
  edge.SetInter(&linked);
  linked.SetInter(&edge);
  ASSERT_NE(edge.GetMultiConfused(), KyrSubdBooleanTrue);

  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = cube.shells[0];
    parameters->SetConfiguration(configuration);
    EXPECT_EQ(edge.HealingPostTreatment(KyrSubdBooleanFalse), KyrSubdStatusKept);
    parameters->_CurrentShell = nullptr;
  });
  configuration->Release();
  EXPECT_EQ(edge.GetMultiConfused(), KyrSubdBooleanTrue);
  EXPECT_EQ(edge.GetContainer(), elsewhere);
  EXPECT_EQ(edge.GetInter(), nullptr);
  EXPECT_EQ(linked.GetInter(), nullptr);

  for (KyrSubdEdge* e : edges) e->SetStart(nullptr), e->SetEnd(nullptr);
  edge.ResetContainer();
  linked.SetConfusedEdge(nullptr);
  linked.ResetContainer();
  confused.SetContainer(nullptr);
}

// A confused border with no edge beside it across the shell (a free edge of an open shell) gives
// the face side nothing to move into: it stays in its face, unmarked, and the pair is unlinked.
TEST_F(KyrSubdIERelationsTest, ReportConfusedEnds_FreeBorderLeavesTheFaceSide) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = shell;
    parameters->SetConfiguration(configuration);
    KyrSubdBoundingEdge* border = nullptr;
    KyrSubdFace* face = nullptr;
    for (int i = 1; i <= shell->GetNbCellUses() && !border; ++i) {
      auto* model = dynamic_cast<KyrVqFace*>(shell->GetCellImpl(i));
      for (KyrVqLoop* loop : KyrTestBrep::Loops(model)) {
        KyrSubdBoundingEdge* first = loop->GetFirstEdge();
        for (KyrSubdBoundingEdge* e = first; e && !border;) {
          if (!e->GetAdjacentEdge(shell, 1)) border = e, face = model->GetSubdFace();
          e = loop->GetNextEdgeInDomain(e);
          if (e == first) break;
        }
      }
    }
    ASSERT_NE(border, nullptr);
    KyrSubdIntersectionEdge edge, linked;
    FacedConfusedEdge confused;
    KyrSubdBoundingVertex ends[6];
    KyrSubdEdge* edges[3] = {&edge, &linked, &confused};
    for (int i = 0; i < 3; ++i)
      edges[i]->SetStart(&ends[2 * i]), edges[i]->SetEnd(&ends[2 * i + 1]);
    edge.SetContainerAndDimension(face, 1);
    confused.face = face;
    confused.SetContainer(border);
    linked.SetConfusedEdge(&confused);
    linked.SetContainerDimension(0);
    edge.SetInter(&linked);
    linked.SetInter(&edge);
    EXPECT_EQ(edge.HealingPostTreatment(KyrSubdBooleanFalse), KyrSubdStatusKept);
    EXPECT_NE(edge.GetMultiConfused(), KyrSubdBooleanTrue);
    EXPECT_EQ(edge.GetContainer(), face);
    EXPECT_EQ(edge.GetConfusedEdge(), nullptr);
    EXPECT_EQ(edge.GetInter(), nullptr);
    for (KyrSubdEdge* e : edges) e->SetStart(nullptr), e->SetEnd(nullptr);
    edge.ResetContainer();
    linked.SetConfusedEdge(nullptr);
    linked.ResetContainer();
    confused.SetContainer(nullptr);
    parameters->_CurrentShell = nullptr;
  });
  configuration->Release();
}

// Each member of the ring of the edge's confused edge gives up, at the ends that stand for the
// point, the limit its intersection vertex holds and the links to the engine edges of the edge's
// model edge and of the kept model edge; other points and other edges are left.
// The corner of the limit vertex `i` of a ring of confused edges: starts at LL, ends at RL.
int CornerOf(int i) { return i % 2 == 0 ? 0 : 2; }

TEST_F(KyrSubdIERelationsTest, CleanReportsAtPoint_AlongTheRing) {
  KyrVqVertex* point = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* far = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqEdge* own = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* kept = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrVqEdge* unrelated = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1));

  KyrSubdIntersectionEdge edge;
  edge.SetClass(own);
  KyrSubdConfusedEdge first, second;
  KyrSubdConfusionLimitVertex limits[4];
  KyrSubdIntersectionVertex reported[4];
  KyrSubdConfusedEdge* ring[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    ring[i]->LinkStart(&limits[2 * i]);
    ring[i]->LinkEnd(&limits[2 * i + 1]);
  }
  first.SetReport(&second);
  second.SetReport(&first);
  edge.SetConfusedEdge(&first);
  for (int i = 0; i < 4; ++i) {
    // Starts at the point, ends at the far vertex.
    reported[i].SetClass(i % 2 == 0 ? point : far);
    reported[i].SetConfusionLimit(CornerOf(i), &limits[i]);
  }
  KyrSubdEdgeCurve onOwn, onKept, onUnrelated;
  onOwn.SetClass(own);
  onKept.SetClass(kept);
  onUnrelated.SetClass(unrelated);
  KyrSubdBoundingVertex atOwn, atKept, atUnrelated;
  atOwn.SetEdge(&onOwn);
  atKept.SetEdge(&onKept);
  atUnrelated.SetEdge(&onUnrelated);
  reported[0].SetBoundingLink(1, &atOwn);
  reported[0].SetBoundingLink(-1, &atUnrelated);
  reported[2].SetBoundingLink(1, &atKept);
  reported[1].SetBoundingLink(1, &atOwn);  // at the far vertex: left

  edge.CleanReportsAtPoint(point, kept);
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reported[i].GetConfusionLimit(0), nullptr);
  }
  EXPECT_EQ(reported[0].GetBoundingLink(1), nullptr);
  EXPECT_EQ(reported[0].GetBoundingLink(-1), &atUnrelated);
  EXPECT_EQ(reported[2].GetBoundingLink(1), nullptr);
  EXPECT_EQ(reported[1].GetConfusionLimit(2), &limits[1]);
  EXPECT_EQ(reported[1].GetBoundingLink(1), &atOwn);
  EXPECT_EQ(reported[3].GetConfusionLimit(2), &limits[3]);

  // Without a kept model edge the links to the other edges stay.
  reported[1].SetBoundingLink(-1, &atKept);
  edge.CleanReportsAtPoint(far, nullptr);
  EXPECT_EQ(reported[1].GetBoundingLink(1), nullptr);
  EXPECT_EQ(reported[1].GetBoundingLink(-1), &atKept);

  for (int i = 0; i < 4; ++i) {
    KyrSubdIntersectionVertex& v = reported[i];
    for (int side : {1, -1}) v.ClearBoundingLink(side);
    if (v.GetConfusionLimit(CornerOf(i))) v.UnlinkConfusionLimit(CornerOf(i));
    v.SetClass(nullptr);
  }
  for (KyrSubdBoundingVertex* v : {&atOwn, &atKept, &atUnrelated}) v->SetEdge(nullptr);
  for (KyrSubdEdgeCurve* e : {&onOwn, &onKept, &onUnrelated}) e->SetClass(nullptr);
  first.SetReport(nullptr);
  second.SetReport(nullptr);
  for (KyrSubdConfusedEdge* ce : ring) {
    ce->SetStart(nullptr);
    ce->SetEnd(nullptr);
  }
  edge.SetConfusedEdge(nullptr);
  edge.SetClass(nullptr);
}

// The links dropped at the point are dropped on both sides: a bounding vertex on the edge's own
// model edge that named the intersection vertex in its twin data forgets it (named one way only,
// its isolation refused it, "LinkBroken"); the vertex on another edge keeps its link both ways.
TEST_F(KyrSubdIERelationsTest, CleanReportsAtPoint_TheDroppedVertexForgetsTheIntersectionVertex) {
  KyrVqVertex* point = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqEdge* own = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* unrelated = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 1));

  KyrSubdIntersectionEdge edge;
  edge.SetClass(own);
  KyrSubdConfusedEdge first, second;
  KyrSubdConfusionLimitVertex limits[4];
  KyrSubdConfusedEdge* ring[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    ring[i]->LinkStart(&limits[2 * i]);
    ring[i]->LinkEnd(&limits[2 * i + 1]);
  }
  first.SetReport(&second);
  second.SetReport(&first);
  edge.SetConfusedEdge(&first);
  KyrSubdIntersectionVertex reported;
  reported.SetClass(point);
  reported.SetConfusionLimit(0, &limits[0]);
  KyrSubdEdgeCurve onOwn, onUnrelated;
  onOwn.SetClass(own);
  onUnrelated.SetClass(unrelated);
  KyrSubdBoundingVertex atOwn, atUnrelated;
  atOwn.SetEdge(&onOwn);
  atUnrelated.SetEdge(&onUnrelated);
  reported.LinkBoundingVertex(&atOwn);
  reported.LinkBoundingVertex(&atUnrelated);
  ASSERT_EQ(atOwn.GetTwinInter(), &reported);
  ASSERT_EQ(atUnrelated.GetTwinInter(), &reported);

  edge.CleanReportsAtPoint(point, nullptr);
  EXPECT_EQ(reported.GetBoundingLink(1), nullptr);
  EXPECT_EQ(atOwn.GetTwinInter(), nullptr);
  EXPECT_EQ(reported.GetBoundingLink(-1), &atUnrelated);
  EXPECT_EQ(atUnrelated.GetTwinInter(), &reported);

  reported.UnlinkBoundingVertex(&atUnrelated);
  if (reported.GetConfusionLimit(0)) reported.UnlinkConfusionLimit(0);
  reported.SetClass(nullptr);
  for (KyrSubdBoundingVertex* v : {&atOwn, &atUnrelated}) v->SetEdge(nullptr);
  for (KyrSubdEdgeCurve* e : {&onOwn, &onUnrelated}) e->SetClass(nullptr);
  first.SetReport(nullptr);
  second.SetReport(nullptr);
  for (KyrSubdConfusedEdge* ce : ring) {
    ce->SetStart(nullptr);
    ce->SetEnd(nullptr);
  }
  edge.SetConfusedEdge(nullptr);
  edge.SetClass(nullptr);
}

TEST_F(KyrSubdIERelationsTest, LinkedToDuplicateWith_ConfusedEdgeInterAndEnds) {
  KyrSubdIntersectionEdge edge, linked;
  KyrSubdConfusedEdge confused;
  KyrSubdBoundingVertex start, end;
  KyrSubdArrayOccurenceP listed;
  edge.GetLinkedToDuplicateWith(listed);
  EXPECT_EQ(listed.GetCount(), 0);

  edge.SetConfusedEdge(&confused);
  edge.SetInter(&linked);
  edge.LinkStart(&start);
  edge.LinkEnd(&end);
  edge.GetLinkedToDuplicateWith(listed);
  ASSERT_EQ(listed.GetCount(), 4);
  EXPECT_EQ(listed[0], &confused);
  EXPECT_EQ(listed[1], &linked);
  EXPECT_EQ(listed[2], &start);
  EXPECT_EQ(listed[3], &end);
  edge.SetConfusedEdge(nullptr);
  edge.SetInter(nullptr);
  edge.SetStart(nullptr);
  edge.SetEnd(nullptr);
}

}  // namespace

namespace {

// A pair dissolved under repair warns the calling operator once, located on copies of its two
// container faces, when the session asks for the warning; otherwise it dissolves silently.
TEST(KyrSubdIERegularizationTest, DissolvedUnderRepair_WarnsWhenAsked) {
  for (int asked : {0, 1}) {
    SCOPED_TRACE(asked);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal;
    KyrTopData data(configuration, &journal);
    KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
    toolbox.RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);

    KyrSubdIntersectionEdge edge;
    auto* linked = new KyrSubdIntersectionEdge();
    KyrSubdBoundingVertex mine[2];
    edge.LinkStart(&mine[0]);
    edge.LinkEnd(&mine[1]);
    linked->LinkStart(new KyrSubdBoundingVertex());
    linked->LinkEnd(new KyrSubdBoundingVertex());
    edge.SetInter(linked);
    linked->SetInter(&edge);
    edge.SetContainerAndDimension(cubes.faces[0]->GetSubdFace(), 1);
    linked->SetContainerAndDimension(cubes.faces[6]->GetSubdFace(), 1);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_CallingOperator = &toolbox;
      parameters->_RegularizationWarning = asked;
      EXPECT_EQ(edge.HealingPostTreatment(KyrSubdBooleanTrue), KyrSubdStatusReplaced);
      parameters->_CallingOperator = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(edge.GetInter(), nullptr);
    KyrTopOpInError* warning = toolbox.GetWarning();
    if (asked == 0) {
      EXPECT_EQ(warning, nullptr);
    } else {
      ASSERT_NE(warning, nullptr);
      const KyrListPtrKyrOrxDiagnosis& diagnoses = warning->GetDiagnosisList();
      ASSERT_EQ(diagnoses.Size(), 1);
      EXPECT_EQ(diagnoses[1]->GetMessageId(), "TopObInBoolWarningRegularizator_ERR_4702");
      EXPECT_EQ(diagnoses[1]->GetCatalog(), "KyrTopologicalObjects");
      KyrListPtrKyrBody locations, inputs, contexts;
      diagnoses[1]->GetLocationWithInputBodies(locations, inputs, contexts);
      EXPECT_EQ(locations.Size(), 1);
      EXPECT_EQ(inputs.Size(), 1);
    }
    delete warning;
    edge.ResetContainer();
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
    configuration->Release();
    SetFactory(nullptr);
  }
}

// Without a calling operator the warning has nowhere to go: the engine's internal error.
TEST(KyrSubdIERegularizationTest, AppendWarning_NeedsACallingOperator) {
  KyrSubdParameters parameters;
  EXPECT_EQ(SubdCodeOf([&] { parameters.AppendWarning(nullptr); }), kAbort);
}

}  // namespace

namespace {

// After healing a vertex is done unless its partner lies on another carrier edge sharing an end
// with its own; those shared ends are looked at again by a step built later.
TEST(KyrSubdIVHealingTest, DoneUnlessThePartnerLiesOnANeighbourCarrier) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqVertex* a = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* b = brep.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* c = brep.Vertex(KyrMathPoint(2, 0, 0));
  KyrVqVertex* d = brep.Vertex(KyrMathPoint(3, 0, 0));
  EdgeWithEnds first, neighbour, apart;
  first.start.SetClass(a);
  first.end.SetClass(b);
  neighbour.start.SetClass(b);
  neighbour.end.SetClass(c);
  apart.start.SetClass(c);
  apart.end.SetClass(d);
  struct Row {
    const char* name;
    EdgeWithEnds* partnerOn;  // null: no partner
    bool owed;
  };
  const Row rows[] = {{"no partner", nullptr, false},
                      {"partner on the same carrier", &first, false},
                      {"partner on a carrier apart", &apart, false},
                      {"partner on a neighbour carrier", &neighbour, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdIntersectionVertex v, partner;
    first.Place(v, 3);
    if (row.partnerOn) {
      row.partnerOn->Place(partner, 3);
      v.SetInterLink(&partner);
    }
    const std::string met = OwedMemberMetBy([&] { v.HealingPostTreatment(KyrSubdBooleanTrue); });
    EXPECT_EQ(met.empty(), !row.owed) << met;
    if (!row.owed) {
      EXPECT_EQ(v.HealingPostTreatment(KyrSubdBooleanTrue), KyrSubdStatusKept);
    }
    v.SetInterLink(nullptr);
    v.RemoveFromContainer();
    if (row.partnerOn) partner.RemoveFromContainer();
    ForgetOwedMembersMet();
  }
  for (EdgeWithEnds* e : {&first, &neighbour, &apart}) {
    e->start.SetClass(nullptr);
    e->end.SetClass(nullptr);
  }
}

}  // namespace
