// The limit vertex's projection point and its counterpart through the projection of its
// confused edge.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

// A limit vertex made for an edge on the stack goes before the edge: the edge's clean-up, which
// would give it back, never runs.
void GiveBack(KyrSubdBoundingVertex* vertex) {
  vertex->Isolate();
  KyrSubdOccurence* occurrence = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

// A confused edge with one limit vertex at its start (TRUE) or end (FALSE), projected onto an
// intersection edge, onto an intersection vertex, or onto nothing.
struct ProjectedLimit {
  KyrSubdConfusedEdge confused;
  KyrSubdConfusionLimitVertex* limit = new KyrSubdConfusionLimitVertex;
  KyrSubdIntersectionEdge image;
  KyrSubdBoundingVertex imageStart, imageEnd;
  explicit ProjectedLimit(bool atStart) {
    confused.UpdateOriVsClass(KyrSubdBooleanTrue);
    if (atStart)
      confused.LinkStart(limit);
    else
      confused.LinkEnd(limit);
    limit->SetOriVsEdge(atStart ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    image.LinkStart(&imageStart);
    image.LinkEnd(&imageEnd);
  }
  ~ProjectedLimit() {
    confused.SetProjectionResult(nullptr);
    GiveBack(limit);
    image.SetStart(nullptr);
    image.SetEnd(nullptr);
  }
};

class KyrSubdConfusionLimitLeftoverTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Projected onto an edge, the limit's point is the model vertex of the result's extremity that
// stands for it (start for a start limit, end for an end limit); onto a vertex, that vertex's.
TEST_F(KyrSubdConfusionLimitLeftoverTest, ProjectionPoint_FollowsTheProjectionResult) {
  KyrVqVertex* first = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* second = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* alone = brep_.Vertex(KyrMathPoint(2, 0, 0));
  for (bool atStart : {true, false}) {
    SCOPED_TRACE(atStart);
    ProjectedLimit p(atStart);
    p.imageStart.SetClass(first);
    p.imageEnd.SetClass(second);
    p.confused.SetProjectionResult(&p.image);
    EXPECT_EQ(p.limit->GetProjectionPoint(), atStart ? first : second);
    EXPECT_EQ(p.limit->FindCounterpart(), atStart ? &p.imageStart : &p.imageEnd);
    KyrSubdIntersectionVertex target;
    target.SetClass(alone);
    p.confused.SetProjectionResult(&target);
    EXPECT_EQ(p.limit->GetProjectionPoint(), alone);
    EXPECT_EQ(p.limit->FindCounterpart(), nullptr) << "a vertex result has no counterpart";
    target.SetClass(nullptr);
    p.imageStart.SetClass(nullptr);
    p.imageEnd.SetClass(nullptr);
  }
}

// No projection result, or a result without model vertex, is refused.
TEST_F(KyrSubdConfusionLimitLeftoverTest, ProjectionPoint_RefusesAMissingResultOrClass) {
  ProjectedLimit p(true);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { p.limit->GetProjectionPoint(); }), kAbort);
  p.confused.SetProjectionResult(&p.image);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { p.limit->GetProjectionPoint(); }), kAbort);
  KyrSubdConfusionLimitVertex loose;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { loose.GetProjectionPoint(); }), kAbort);
}

// The walk crosses the confusion at the limit's intersection vertex to the limit vertex at the
// opposite corner: there it ends with FALSE when that corner is empty and with TRUE when that
// vertex's edge is the target. No output array is refused before anything is read.
TEST_F(KyrSubdConfusionLimitLeftoverTest, CollectEdgesUpTo_EndsAtTheOppositeCorner) {
  KyrSubdConfusedEdge here, there, elsewhere;
  auto* start = new KyrSubdConfusionLimitVertex;
  auto* across = new KyrSubdConfusionLimitVertex;
  here.LinkStart(start);
  start->SetOriVsEdge(KyrSubdBooleanTrue);
  there.LinkEnd(across);
  across->SetOriVsEdge(KyrSubdBooleanFalse);
  KyrSubdIntersectionVertex limit;
  limit.SetConfusionLimit(0, start);
  KyrSubdArrayVqEdgeP edges;
  KyrSubdArrayBoolean orientations;
  EXPECT_EQ(start->CollectEdgesUpTo(&there, &edges, &orientations), KyrSubdBooleanFalse)
      << "corner 3 is empty";
  limit.SetConfusionLimit(3, across);
  EXPECT_EQ(start->CollectEdgesUpTo(&there, &edges, &orientations), KyrSubdBooleanTrue);
  EXPECT_EQ(edges.GetCount(), 0);
  EXPECT_EQ(orientations.GetCount(), 0);
  // An edge before the target needs its model edge.
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { start->CollectEdgesUpTo(&elsewhere, &edges, &orientations); }),
      kAbort);
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { start->CollectEdgesUpTo(&there, nullptr, &orientations); }),
      kAbort);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { start->CollectEdgesUpTo(&there, &edges, nullptr); }),
            kAbort);
  KyrSubdConfusionLimitVertex loose;
  EXPECT_EQ(
      KyrTestModel::SubdCodeOf([&] { loose.CollectEdgesUpTo(&there, &edges, &orientations); }),
      kAbort);
  limit.UnlinkConfusionLimit(0);
  limit.UnlinkConfusionLimit(3);
  GiveBack(start);
  GiveBack(across);
}

// The limit edge reads its limit's left and right edge curves with their orientation taken
// through the limit's: the product of the two, UNSET without curve; an undetermined
// orientation is refused, and so is a limit edge without limit.
TEST_F(KyrSubdConfusionLimitLeftoverTest, LeftAndRight_AreTheLimitsCurvesOrientedThroughIt) {
  KyrSubdConfusionLimitEdge* edge = new KyrSubdConfusionLimitEdge;
  KyrSubdBoolean orientation = KyrSubdBooleanTrue;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->RetrieveLeft(orientation); }), 0x2000cu);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->RetrieveRight(orientation); }), 0x2000cu);
  KyrSubdIntersectionEdge limit;
  limit.LinkConfusionLimit(0, edge);
  KyrSubdEdgeCurve left, right;
  limit.SetLeft(&left);
  struct Case {
    KyrSubdBoolean curve, limit, product;
  };
  const KyrSubdBoolean T = KyrSubdBooleanTrue, F = KyrSubdBooleanFalse;
  for (const Case& c : {Case{T, T, T}, Case{T, F, F}, Case{F, T, F}, Case{F, F, T}}) {
    SCOPED_TRACE(testing::Message() << c.curve << " " << c.limit);
    left.UpdateOriVsClass(c.curve);
    limit.UpdateOriVsClass(c.limit);
    EXPECT_EQ(edge->RetrieveLeft(orientation), &left);
    EXPECT_EQ(orientation, c.product);
    EXPECT_EQ(edge->RetrieveRight(orientation), nullptr) << "no right curve";
    EXPECT_EQ(orientation, KyrSubdBooleanUnset);
  }
  limit.SetRight(&right);
  right.UpdateOriVsClass(KyrSubdBooleanUnset);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->RetrieveRight(orientation); }), 0x20006u);
  EXPECT_EQ(orientation, KyrSubdBooleanUnset);
  limit.SetLeft(nullptr);
  limit.SetRight(nullptr);
  limit.DetachConfusionLimit(0);
  KyrSubdOccurence* dead = edge;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// The face holding the confusion is reached through the limit's confused edge, else through
// its partner edge's; a limit edge without limit, a limit without partner, or a confusion
// without container on that path is refused; a partner without confusion ends the walk.
TEST_F(KyrSubdConfusionLimitLeftoverTest, FlattenedContainerFace_FollowsTheConfusionOfTheLimit) {
  KyrSubdConfusionLimitEdge* edge = new KyrSubdConfusionLimitEdge;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->SetFlattenedContainerFace(KyrSubdBooleanTrue); }),
            kAbort);
  KyrSubdIntersectionEdge limit, partner;
  limit.LinkConfusionLimit(0, edge);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->SetFlattenedContainerFace(KyrSubdBooleanTrue); }),
            kAbort)
      << "no partner";
  limit.SetInter(&partner);
  edge->SetFlattenedContainerFace(KyrSubdBooleanTrue);
  KyrSubdConfusedEdge confusion;
  partner.SetConfusedEdge(&confusion);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->SetFlattenedContainerFace(KyrSubdBooleanTrue); }),
            kAbort)
      << "a confusion without container";
  partner.SetConfusedEdge(nullptr);
  limit.SetInter(nullptr);
  limit.DetachConfusionLimit(0);
  KyrSubdOccurence* dead = edge;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// The limit's own edge curves answer first; without them a partner edge that does not lie on
// a confusion gives nothing, and without partner the bounding edge's own search over the faces
// answers. A limit edge without limit is refused.
TEST_F(KyrSubdConfusionLimitLeftoverTest, LeftRight_OwnCurvesThenThePartnerThenTheFaces) {
  KyrSubdConfusionLimitEdge* edge = new KyrSubdConfusionLimitEdge;
  KyrSubdArrayOccurenceP faces;
  KyrSubdBoundingEdge* left = nullptr;
  KyrSubdBoundingEdge* right = nullptr;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->RetrieveLeftRight(faces, left, right); }),
            0x2000cu);
  KyrSubdIntersectionEdge limit, partner;
  limit.LinkConfusionLimit(0, edge);
  KyrSubdEdgeCurve curve;
  limit.SetRight(&curve);
  edge->RetrieveLeftRight(faces, left, right);
  EXPECT_EQ(left, nullptr);
  EXPECT_EQ(right, &curve);
  limit.SetRight(nullptr);
  limit.SetInter(&partner);
  KyrSubdFaceSurface holder;
  holder.LinkLowerDimContent(&partner, 0);  // the partner lies in a face, on no confusion
  left = right = &curve;
  edge->RetrieveLeftRight(faces, left, right);
  EXPECT_EQ(left, nullptr) << "a partner on no confusion";
  EXPECT_EQ(right, nullptr);
  holder.UnlinkLowerDimContent(&partner, 0);
  limit.SetInter(nullptr);
  // The bounding edge's own search needs the edge's model edge.
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { edge->RetrieveLeftRight(faces, left, right); }), kAbort);
  limit.DetachConfusionLimit(0);
  KyrSubdOccurence* dead = edge;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

}  // namespace
