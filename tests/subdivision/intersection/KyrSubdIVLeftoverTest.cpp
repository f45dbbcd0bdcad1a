// The intersection vertex's cutting vertex, its container's model edges, its occurrence on
// another edge and the small state queries of the edge steps.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVLeftoverTest : public OwedMembersCheck {};

// Of two bounding links the one that holds an intersection vertex wins, the start first; a
// single link is taken as it is; without links and limits there is no cutting vertex.
TEST_F(KyrSubdIVLeftoverTest, CuttingVertex_PrefersTheLinkThatHoldsAVertex) {
  struct Case {
    const char* name;
    bool start, startHolds, end, endHolds;
    int expected;  // 1 the start link, -1 the end link, 0 none
  };
  const Case cases[] = {
      {"no link", false, false, false, false, 0},
      {"start only", true, true, false, false, 1},
      {"end only", false, false, true, true, -1},
      {"both, start holds", true, true, true, true, 1},
      {"both, start is a placeholder", true, false, true, true, -1},
      {"both, neither holds", true, false, true, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdIntersectionVertex v;
    v.ClearUnsetConfusionLimits();
    KyrSubdBoundingVertex start, end;
    if (c.startHolds) start.CreateTwinData(), start.SetTwin(&v);
    if (c.endHolds) end.CreateTwinData(), end.SetTwin(&v);
    if (c.start) v.SetBoundingLink(1, &start);
    if (c.end) v.SetBoundingLink(-1, &end);
    KyrSubdBoundingVertex* expected = c.expected == 1 ? &start : c.expected == -1 ? &end : nullptr;
    EXPECT_EQ(v.GetCuttingVertex(), expected);
    v.SetBoundingLink(1, nullptr);
    v.SetBoundingLink(-1, nullptr);
    for (KyrSubdBoundingVertex* b : {&start, &end})
      if (b->GetTwinInter()) b->SetTwin(nullptr), b->CleanTwin(KyrSubdBooleanFalse);
  }
}

// Without bounding link, a corner limit gives the vertex that stands for it on the result of
// its confused edge's projection: the result's start for a limit at the start of its confused
// edge (corners 0, 1), its end for one at the end (corners 2, 3).
TEST_F(KyrSubdIVLeftoverTest, CuttingVertex_WithoutLinkComesFromACornerLimit) {
  for (int corner = 0; corner < 4; ++corner) {
    SCOPED_TRACE(corner);
    KyrSubdIntersectionVertex v;
    KyrSubdConfusedEdge confused;
    confused.UpdateOriVsClass(KyrSubdBooleanTrue);
    auto* limit = new KyrSubdConfusionLimitVertex;
    const bool atStart = corner < 2;
    if (atStart)
      confused.LinkStart(limit);
    else
      confused.LinkEnd(limit);
    limit->SetOriVsEdge(atStart ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EdgeWithEnds result;  // stands for the projection result through its ends
    KyrSubdIntersectionEdge image;
    image.LinkStart(&result.start);
    image.LinkEnd(&result.end);
    confused.SetProjectionResult(&image);
    v.SetConfusionLimit(corner, limit);
    EXPECT_EQ(v.GetCuttingVertex(), atStart ? &result.start : &result.end);
    // A projection onto a vertex gives no counterpart: no cutting vertex.
    confused.SetProjectionResult(nullptr);
    EXPECT_EQ(v.GetCuttingVertex(), nullptr);
    v.UnlinkConfusionLimit(corner);
    image.SetStart(nullptr);
    image.SetEnd(nullptr);
    // The confused edge stands on the stack, which leaves its limit vertex to the test.
    KyrSubdOccurence* occurrence = limit;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

// Without partner or cutting vertex, the vertex's own record of a point on a face gives the
// face and a copy of the parameter (owned by the caller); without record, mode 1 answers
// nothing.
TEST_F(KyrSubdIVLeftoverTest, CuttingFace_FromThePointOnFaceRecord) {
  KyrSubdIntersectionVertex v;
  v.ClearUnsetConfusionLimits();
  KyrSubdVertex* vertex = &v;
  KyrSubdBoundingFace* face = nullptr;
  KyrSurParam* parameter = nullptr;
  v.RetrieveACuttingFace(1, vertex, face, parameter);
  EXPECT_EQ(vertex, nullptr);
  EXPECT_EQ(face, nullptr);
  EXPECT_EQ(parameter, nullptr);
  KyrSubdFaceSurface surface;
  v.SetPointOnFace(new KyrSubdPointSolutionData(&surface, KyrSurParam(0.25, 0.75), -1));
  v.RetrieveACuttingFace(1, vertex, face, parameter);
  EXPECT_EQ(vertex, nullptr);
  EXPECT_EQ(face, &surface);
  ASSERT_NE(parameter, nullptr);
  EXPECT_EQ(*parameter, KyrSurParam(0.25, 0.75));
  delete parameter;
  v.SetPointOnFace(nullptr);
}

// The container code: 0 (on a vertex) answers TRUE, 1 and 2 FALSE, anything else is refused.
TEST_F(KyrSubdIVLeftoverTest, StateCodeZero_OnlyOnAVertex) {
  struct Case {
    int code;
    KyrSubdBoolean answer;
    unsigned error;
  };
  for (const Case& c : {Case{0, KyrSubdBooleanTrue, 0}, Case{1, KyrSubdBooleanFalse, 0},
                        Case{2, KyrSubdBooleanFalse, 0}, Case{-1, KyrSubdBooleanUnset, kAbort},
                        Case{3, KyrSubdBooleanUnset, kAbort}}) {
    SCOPED_TRACE(c.code);
    KyrSubdIntersectionVertex v;
    KyrSubdVertexSetStateCode(&v, c.code);
    if (c.error) {
      EXPECT_EQ(SubdCodeOf([&] { v.IsStateCodeZero(); }), c.error);
    } else {
      EXPECT_EQ(v.IsStateCodeZero(), c.answer);
    }
  }
}

// A start corner (0, 1) makes the vertex start a confusion; an end corner, the unset marker or
// nothing does not.
TEST_F(KyrSubdIVLeftoverTest, ConfusionLimitTest_OneForAStartCorner) {
  {
    KyrSubdIntersectionVertex v;
    EXPECT_EQ(v.TestConfusionLimits(), -1) << "the unset marker is no limit";
    v.ClearUnsetConfusionLimits();
    EXPECT_EQ(v.TestConfusionLimits(), -1);
  }
  for (int corner = 0; corner < 4; ++corner) {
    SCOPED_TRACE(corner);
    KyrSubdIntersectionVertex v;
    KyrSubdConfusionLimitVertex limit;
    limit.SetOriVsEdge(corner < 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    v.SetConfusionLimit(corner, &limit);
    EXPECT_EQ(v.TestConfusionLimits(), corner < 2 ? 1 : -1);
    v.UnlinkConfusionLimit(corner);
  }
}

// A vertex is detached only while nothing holds it: a limit, a bounding link, a partner, a
// report ring or the contents of an edge each keep it attached.
TEST_F(KyrSubdIVLeftoverTest, Detached_OnlyWhileNothingHoldsIt) {
  enum Hold { kNothing, kLimit, kBoundingLink, kPartner, kReport, kContents };
  for (Hold hold : {kNothing, kLimit, kBoundingLink, kPartner, kReport, kContents}) {
    SCOPED_TRACE(hold);
    KyrSubdIntersectionVertex v, other;
    KyrSubdConfusionLimitVertex limit;
    limit.SetOriVsEdge(KyrSubdBooleanTrue);
    KyrSubdBoundingVertex bounding;
    EdgeWithEnds edge;
    switch (hold) {
      case kNothing:
        break;
      case kLimit:
        v.SetConfusionLimit(0, &limit);
        break;
      case kBoundingLink:
        v.SetBoundingLink(1, &bounding);
        break;
      case kPartner:
        v.SetInterLink(&other);
        break;
      case kReport:
        v.SetReport(&other), other.SetReport(&v);
        break;
      case kContents:
        edge.Place(v, 3);
        break;
    }
    EXPECT_EQ(v.IsDetached(), hold == kNothing ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    switch (hold) {
      case kLimit:
        v.UnlinkConfusionLimit(0);
        break;
      case kBoundingLink:
        v.SetBoundingLink(1, nullptr);
        break;
      case kPartner:
        v.SetInterLink(nullptr), other.SetInterLink(nullptr);
        break;
      case kReport:
        v.ClearReportRing();
        break;
      case kContents:
        v.RemoveFromContainer();
        break;
      default:
        break;
    }
  }
}

// The edge links of one vertex move onto the same sides of another, whose bounding vertices now
// name it; the partner link stays. A side taken on the receiver, or the vertex itself, is
// refused before anything moves.
TEST_F(KyrSubdIVLeftoverTest, TransferLinks_MovesBothBoundingLinksOrNothing) {
  struct Case {
    const char* name;
    bool startTaken;  // the receiver already holds a start link
    bool refused;
  };
  const Case cases[] = {{"both sides free", false, false}, {"start taken", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdIntersectionVertex from, to, partner;
    KyrSubdBoundingVertex start, end, taken;
    for (KyrSubdBoundingVertex* b : {&start, &end}) b->CreateTwinData(), b->SetTwin(&from);
    from.SetBoundingLink(1, &start);
    from.SetBoundingLink(-1, &end);
    to.SetInterLink(&partner);
    if (c.startTaken) to.SetBoundingLink(1, &taken);
    const unsigned code = SubdCodeOf([&] { to.TransferLinks(&from); });
    EXPECT_EQ(code, c.refused ? 0x2000du : 0u);
    KyrSubdIntersectionVertex* holder = c.refused ? &from : &to;
    EXPECT_EQ(holder->GetBoundingLink(1), &start);
    EXPECT_EQ(holder->GetBoundingLink(-1), &end);
    EXPECT_EQ(start.GetTwinInter(), holder);
    EXPECT_EQ(end.GetTwinInter(), holder);
    if (!c.refused) {
      EXPECT_EQ(from.GetBoundingLink(1), nullptr);
      EXPECT_EQ(from.GetBoundingLink(-1), nullptr);
    }
    EXPECT_EQ(to.GetInterLink(), &partner);
    for (KyrSubdIntersectionVertex* v : {&from, &to})
      for (int side : {1, -1}) v->SetBoundingLink(side, nullptr);
    to.SetInterLink(nullptr);
    for (KyrSubdBoundingVertex* b : {&start, &end}) b->SetTwin(nullptr);
  }
  KyrSubdIntersectionVertex alone;
  EXPECT_EQ(SubdCodeOf([&] { alone.TransferLinks(&alone); }), 0x2000du);
}

// Inside an edge the container's model edge is marked to be reported again and collected once;
// no array, or a vertex in no container, is refused.
TEST_F(KyrSubdIVLeftoverTest, ContainerEdges_InsideAnEdgeMarksAndCollectsTheModelEdgeOnce) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  model->SetReportDone(KyrSubdBooleanTrue);
  EdgeWithEnds edge;
  edge.edge.SetClass(model);
  KyrSubdIntersectionVertex v;
  edge.Place(v, 3);
  KyrSubdArrayVqEdgeP edges;
  v.CollectContainerEdges(&edges);
  v.CollectContainerEdges(&edges);
  ASSERT_EQ(edges.GetCount(), 1);
  EXPECT_EQ(edges[0], model);
  EXPECT_EQ(model->GetReportDone(), KyrSubdBooleanFalse);
  EXPECT_EQ(SubdCodeOf([&] { v.CollectContainerEdges(nullptr); }), kAbort);
  v.RemoveFromContainer();
  edge.edge.SetClass(nullptr);
  KyrSubdIntersectionVertex loose;
  EXPECT_EQ(SubdCodeOf([&] { loose.CollectContainerEdges(&edges); }), kAbort);
}

// Inside an edge the container's model edge is marked to be reported again and loses its
// touched mark before the model vertex drops its twins; a vertex in no container, or without
// model vertex, is refused.
TEST_F(KyrSubdIVLeftoverTest, ContainerTwins_InsideAnEdgeMarksTheModelEdge) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqVertex* point = brep.Vertex(KyrMathPoint(0.5, 0, 0));
  model->SetReportDone(KyrSubdBooleanTrue);
  model->SetTouched(true);
  EdgeWithEnds edge;
  edge.edge.SetClass(model);
  KyrSubdIntersectionVertex v;
  edge.Place(v, 3);
  EXPECT_EQ(SubdCodeOf([&] { v.CleanContainerTwins(); }), kAbort) << "no model vertex";
  v.SetClass(point);
  v.CleanContainerTwins();
  EXPECT_EQ(model->GetReportDone(), KyrSubdBooleanFalse);
  EXPECT_FALSE(model->IsTouched());
  v.SetClass(nullptr);
  v.RemoveFromContainer();
  edge.edge.SetClass(nullptr);
  KyrSubdIntersectionVertex loose;
  EXPECT_EQ(SubdCodeOf([&] { loose.CleanContainerTwins(); }), kAbort);
}

// Inside a face the loops of the container's model face lose their touched mark (those of
// another face keep theirs) before the model vertex drops its twins.
TEST_F(KyrSubdIVLeftoverTest, ContainerTwins_InsideAFaceUntouchesItsLoops) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqVertex* point = brep.Vertex(KyrMathPoint(0.5, 0.5, 0));
  KyrVqFace* mine = cube.faces[0];
  KyrVqFace* other = cube.faces[1];
  for (KyrVqFace* face : {mine, other})
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) loop->SetTouched(true);
  ASSERT_FALSE(KyrTestBrep::Loops(mine).empty());
  KyrSubdIntersectionVertex v;
  v.SetContainerAndDimension(mine->GetSubdFace(), 2);
  v.SetClass(point);
  v.CleanContainerTwins();
  for (KyrVqLoop* loop : KyrTestBrep::Loops(mine)) EXPECT_FALSE(loop->IsTouched());
  for (KyrVqLoop* loop : KyrTestBrep::Loops(other)) EXPECT_TRUE(loop->IsTouched());
  v.SetClass(nullptr);
  v.SetContainerAndDimension(nullptr, -1);
}

// On the edge that holds it the vertex is its own occurrence; on an edge that ends at the
// vertex's container cell a new vertex is linked at that end; elsewhere there is none.
TEST_F(KyrSubdIVLeftoverTest, OccurrenceOnEdge_ItselfTheEndItSharesOrNone) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* held = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* elsewhere = brep.Edge(KyrMathPoint(0, 5, 0), KyrMathPoint(1, 5, 0));
  EdgeWithEnds mine, other;
  mine.edge.SetClass(held);
  other.edge.SetClass(elsewhere);
  KyrSubdIntersectionVertex v;
  mine.Place(v, 3);
  KyrSubdIntersectionVertex* made = nullptr;
  EXPECT_EQ(v.FindOrLinkOnEdgeOf(&mine.edge, &made), &v);
  EXPECT_EQ(made, &v);
  EXPECT_EQ(v.FindOrLinkOnEdgeOf(&other.edge, &made), nullptr);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(SubdCodeOf([&] { v.FindOrLinkOnEdgeOf(&other.edge, nullptr); }), kAbort);
  v.RemoveFromContainer();
  mine.edge.SetClass(nullptr);
  other.edge.SetClass(nullptr);
}

// An edge falls onto one model vertex when both its ends hold intersection vertices that lie on
// vertices of that one model vertex; one lying inside an edge, or two model vertices, do not.
TEST_F(KyrSubdIVLeftoverTest, WillBeDegenerated_WhenBothEndsFallOnOneModelVertex) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqVertex* one = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* two = brep.Vertex(KyrMathPoint(1, 0, 0));
  struct Case {
    const char* name;
    bool secondOnSameVertex;
    int secondCode;
    bool degenerate;
  };
  for (const Case& c :
       {Case{"one model vertex", true, 0, true}, Case{"two model vertices", false, 0, false},
        Case{"one inside an edge", true, 1, false}}) {
    SCOPED_TRACE(c.name);
    EdgeWithEnds edge;
    KyrSubdBoundingVertex first, second;
    first.SetClass(one);
    second.SetClass(c.secondOnSameVertex ? one : two);
    KyrSubdIntersectionVertex a, b;
    a.SetContainerAndDimension(&first, 0);
    b.SetContainerAndDimension(&second, 0);
    KyrSubdVertexSetStateCode(&b, c.secondCode);
    edge.start.CreateTwinData();
    edge.start.SetTwin(&a);
    edge.end.CreateTwinData();
    edge.end.SetTwin(&b);
    KyrVqVertex* onto = nullptr;
    EXPECT_EQ(edge.edge.WillBeDegenerated(onto),
              c.degenerate ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(onto, c.degenerate ? one : nullptr);
    for (KyrSubdBoundingVertex* end : {&edge.start, &edge.end})
      end->SetTwin(nullptr), end->CleanTwin(KyrSubdBooleanFalse);
    KyrSubdVertexSetStateCode(&b, 0);
    a.ResetContainer();
    b.ResetContainer();
    first.SetClass(nullptr);
    second.SetClass(nullptr);
  }
}

// Only a vertex lying on a domain is cloned; the clone takes the states, the four side
// positions, the location, its partner (cloned too, naming the clone back) and the report
// link, and a second request answers the same clone.
TEST_F(KyrSubdIVLeftoverTest, Clone_CopiesTheStatesAndTheLinksOfALyingOnVertex) {
  KyrGeoFactory factory;
  KyrCloneManager manager(&factory, 0, nullptr);
  KyrOrxHashTableWithAssoc map;
  KyrSubdIntersectionVertex v, partner;
  EXPECT_EQ(SubdCodeOf([&] { v.Clone(manager, map); }), kAbort) << "not lying on";
  for (KyrSubdIntersectionVertex* x : {&v, &partner}) x->SetLyingOn(KyrSubdBooleanTrue);
  v.SetCrossing(3);
  v.SetSign(2);
  v.SetTopoStatus(1);
  v.SetPositions(1, 2, 3, 4);
  v.SetMixed(KyrSubdBooleanTrue);
  v.SetPotentialMissing(KyrSubdBooleanFalse);
  v.SetMultiConfused(KyrSubdBooleanTrue);
  v.SetOrigin(KyrSubdBooleanFalse);
  v.SetCuttingKind(8);
  v.SetInterLink(&partner);
  partner.SetInterLink(&v);
  v.SetReport(&partner);
  partner.SetReport(&v);
  auto* clone = static_cast<KyrSubdIntersectionVertex*>(v.Clone(manager, map));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(v.Clone(manager, map), clone);
  EXPECT_EQ(clone->IsLyingOn(), KyrSubdBooleanTrue);
  EXPECT_EQ(clone->GetCrossing(), 3);
  EXPECT_EQ(clone->GetSign(), 2);
  EXPECT_EQ(clone->GetTopoStatus(), 1);
  EXPECT_EQ(clone->GetBeforeBefore(), 1);
  EXPECT_EQ(clone->GetBeforeAfter(), 2);
  EXPECT_EQ(clone->GetAfterBefore(), 3);
  EXPECT_EQ(clone->GetAfterAfter(), 4);
  EXPECT_EQ(clone->GetMixed(), KyrSubdBooleanTrue);
  EXPECT_EQ(clone->GetPotentialMissing(), KyrSubdBooleanFalse);
  EXPECT_EQ(clone->GetMultiConfused(), KyrSubdBooleanTrue);
  EXPECT_EQ(clone->GetOrigin(), KyrSubdBooleanFalse);
  EXPECT_EQ(clone->GetCuttingKind(), 8);
  auto* partnerClone = clone->GetInterLink()->CastToIntersectionVertex();
  ASSERT_NE(partnerClone, nullptr);
  EXPECT_NE(partnerClone, &partner);
  EXPECT_EQ(partnerClone->GetInterLink(), clone);
  EXPECT_EQ(clone->GetReport(), partnerClone);
  EXPECT_EQ(partnerClone->GetReport(), clone);
  KyrSubdBoundingVertex plain;
  EXPECT_EQ(SubdCodeOf([&] { clone->CopyData(&plain, manager, map); }), kAbort);
  for (KyrSubdIntersectionVertex* x : {clone, partnerClone, &v, &partner}) {
    x->SetInterLink(nullptr);
    x->ClearReportRing();
  }
  delete clone;
  delete partnerClone;
}

}  // namespace
