// Neighbourhood questions asked of an intersection vertex: the extremity two vertices share, the
// check of its bounding links, the touched marks and small queries of the coupling code.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrPlane.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdSettings.h"
#include "KyrVqEdge.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

// Asks an intersection vertex about what surrounds it, on scenes small enough to wire by hand: a
// vertex is placed on an edge, a bounding vertex or a face, linked to a partner or to projection
// records, queried, and then taken apart. The fixture adds nothing to its base, so the tests share
// no members. Refusals are read through SubdCodeOf, which gives kAbort for a refused call and 0
// for one that passes. Most vertices, edges and limits are locals that point at one another, so
// the closing lines of a test cut those links while both sides still exist. Queries that depend on
// the operation or on session settings run inside KyrSubdSession::Run.
class KyrSubdIVNeighboursTest : public OwedMembersCheck {};

}  // namespace

// Kind 1 puts a vertex on the start of the edge, kind 2 on its end and kind 7 inside it. The
// answer is the container of whichever vertex stands on an extremity, in either argument order:
// (inside, atStart) gives the start and (atEnd, inside) gives the end.
TEST_F(KyrSubdIVNeighboursTest, CommonExtremity_OnOneCarrierIsTheEndAContainerIs) {
  EdgeWithEnds e;
  KyrSubdIntersectionVertex inside, atStart, atEnd;
  inside.SetCuttingKind(7);
  inside.LinkOnEdgeByKind(&e.edge);
  atStart.SetCuttingKind(1);
  atStart.LinkOnEdgeByKind(&e.edge);
  atEnd.SetCuttingKind(2);
  atEnd.LinkOnEdgeByKind(&e.edge);
  EXPECT_EQ(KyrSubdIntersectionVertex::FindCommonExtremity(&inside, &atStart), &e.start);
  EXPECT_EQ(KyrSubdIntersectionVertex::FindCommonExtremity(&atEnd, &inside), &e.end);
  // The same vertex may be passed twice; its own container is then the shared extremity.
  EXPECT_EQ(KyrSubdIntersectionVertex::FindCommonExtremity(&atStart, &atStart), &e.start);
  KyrSubdIntersectionVertex nowhere;
  // The kind is set but LinkOnEdgeByKind is not called, so this vertex has no carrier to compare
  // with that of the other one, and the call is refused instead of returning null.
  nowhere.SetCuttingKind(7);  // inside, but on no edge
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::FindCommonExtremity(&inside, &nowhere); }),
            kAbort);
  for (KyrSubdIntersectionVertex* v : {&inside, &atStart, &atEnd}) v->RemoveFromContainer();
}

// The answer is 1 when the pair may still be linked and -1 when it may not. Two separate things
// can refuse it, the bounding links already held and a confusion limit, so the test clears the
// first before it sets up the second.
TEST_F(KyrSubdIVNeighboursTest, CheckBoundingLinks_RefusesATakenPairOrABoundVertex) {
  EdgeWithEnds e;
  KyrSubdBoundingVertex a(1), b(1);
  KyrSubdIntersectionVertex v;
  EXPECT_EQ(v.CheckBoundingLinks(&a, &e.edge), 1);  // no link, no limit
  v.LinkBoundingVertex(&a);
  // One link is held, to the very vertex being asked about, and that alone does not refuse the
  // pair; only the second link, to b, turns the answer to -1.
  EXPECT_EQ(v.CheckBoundingLinks(&a, &e.edge), 1);
  v.LinkBoundingVertex(&b);
  EXPECT_EQ(v.CheckBoundingLinks(&a, &e.edge), -1);  // both links taken, one of them asked
  // Without this the full links would still refuse the pair, and the next -1 would say nothing
  // about the confusion limit.
  v.UnlinkBoundingVertices();
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  v.SetConfusionLimit(0, &limit);
  EXPECT_EQ(v.CheckBoundingLinks(&a, &e.edge), -1);  // a limit without confused edge to agree
  // The limit is declared after v and is therefore destroyed first, so v must let go of it here.
  v.UnlinkConfusionLimit(0);
  EXPECT_EQ(SubdCodeOf([&] { v.CheckBoundingLinks(nullptr, &e.edge); }), kAbort);
}

TEST_F(KyrSubdIVNeighboursTest, SmallQueries_OfTheContainerAndTheOperation) {
  EdgeWithEnds e;
  KyrSubdIntersectionVertex inFace, inside;
  // Only the dimension is stored, with no face behind it. IsOnLoopOrFace is content with that
  // number, whereas SetCellsTouched demands a real container.
  inFace.StoreContainerDimension(2);
  EXPECT_EQ(inFace.IsOnLoopOrFace(), 1);
  inside.SetCuttingKind(7);
  inside.LinkOnEdgeByKind(&e.edge);
  EXPECT_EQ(inside.IsOnLoopOrFace(), 0);  // its edge belongs to no loop
  EXPECT_EQ(inside.HasFreeIntersectionEdgeLinks(), KyrSubdBooleanTrue);
  EXPECT_EQ(inFace.HasFreeIntersectionEdgeLinks(), KyrSubdBooleanFalse);  // not in an edge curve
  // The argument is a direction, 1 to mark and -1 to unmark; 0 is neither and is refused even
  // though this vertex has a valid container.
  EXPECT_EQ(SubdCodeOf([&] { inside.SetCellsTouched(0); }), kAbort);
  KyrSubdIntersectionVertex partner;
  // The wire contact query takes the operation from the running session, so one session is opened
  // and its operation type changed between the checks.
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->_OperationType = KyrSubdOperationCompatible;
    EXPECT_EQ(inside.IsWireContactInBoolean(), KyrSubdBooleanTrue);  // no InterLink
    inside.SetInterLink(&partner);
    EXPECT_EQ(inside.IsWireContactInBoolean(), KyrSubdBooleanFalse);  // the partner lies nowhere
    parameters->_OperationType = KyrSubdOperationUnion;
    EXPECT_EQ(inside.IsWireContactInBoolean(), KyrSubdBooleanFalse);
    // The operation type is put back to unset before the session body returns.
    parameters->_OperationType = KyrSubdOperationUnset;
  });
  // The partner is declared later than the vertex and dies before it, so the link is cut first.
  inside.SetInterLink(nullptr);
  inside.RemoveFromContainer();
}

// Both partners start with status -1 and v with all four positions at 0. After the call v has
// status 1 and a before-before position of 4, which shows that the pair is corrected even when
// there is no point solution to validate.
TEST_F(KyrSubdIVNeighboursTest, ValidatePointSolutions_RedressesThePairFirst) {
  KyrSubdIntersectionVertex v, p;
  v.SetInterLink(&p);
  p.SetInterLink(&v);
  v.StoreContainerDimension(2);
  p.StoreContainerDimension(2);
  v.SetPositions(0, 0, 0, 0);
  v.SetTopoStatus(-1);
  p.SetTopoStatus(-1);
  EXPECT_EQ(v.ValidatePointSolutions(nullptr, nullptr), 1);  // no point-on-face record
  EXPECT_EQ(v.GetTopoStatus(), 1);
  EXPECT_EQ(v.GetBeforeBefore(), 4);
  // Now the partner holds a record while v has none, and the same call that returned 1 above is
  // refused. The record is handed to p and is not deleted by the test.
  p.SetPointOnFace(new KyrSubdPointSolutionData(nullptr, KyrSurParam(0, 0), -1));
  EXPECT_EQ(SubdCodeOf([&] { v.ValidatePointSolutions(nullptr, nullptr); }), kAbort);
  // A face that is no face surface receives no point solution.
  v.CreatePointSolutions(&p, nullptr);
  v.SetInterLink(nullptr);
  p.SetInterLink(nullptr);
}

// The two vertices stand on different bounding vertices, c1 and c2, but both of those have the
// same model vertex as class, and v and w are both listed on another common model vertex. That is
// how w is found as a sibling once v is excluded.
TEST_F(KyrSubdIVNeighboursTest, SelectCuttings_AnExcludedVertexLooksAtItsSiblings) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqVertex* model = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* cell = brep.Vertex(KyrMathPoint(1, 0, 0));
  KyrSubdBoundingVertex c1, c2;
  c1.SetClass(cell);
  c2.SetClass(cell);
  KyrSubdIntersectionVertex v, w;
  v.SetContainerAndDimension(&c1, 0);
  w.SetContainerAndDimension(&c2, 0);
  v.SetClass(model);
  // The entry is added by hand and w's own class stays unset, so the search has to go through the
  // model vertex's list to reach w. For the same reason it must be removed by hand at the end,
  // before w is destroyed and the list is left with a dangling pointer.
  model->GetSubdVertices().Add(&w);  // listed without the class link
  KyrSubdConfusionLimitVertex own, sibling;
  own.SetOriVsEdge(KyrSubdBooleanTrue);
  sibling.SetOriVsEdge(KyrSubdBooleanTrue);
  v.SetConfusionLimit(0, &own);
  // The sibling's limit sits in slot 1 and v's own in slot 0, yet the same query finds both: the
  // slot number does not decide which limit is selected.
  w.SetConfusionLimit(1, &sibling);
  KyrSubdArrayIntersectionVertexP excluded;
  EXPECT_EQ(v.SelectCuttings(1, &excluded, nullptr), &own);
  excluded.Add(&v);
  EXPECT_EQ(v.SelectCuttings(1, &excluded, nullptr), &sibling);
  excluded.Add(&w);
  // With both vertices excluded nothing is left to look at, and the answer is null, not a refusal.
  // A missing exclusion list, by contrast, is refused; an empty one is the way to exclude nothing.
  EXPECT_EQ(v.SelectCuttings(1, &excluded, nullptr), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { v.SelectCuttings(1, nullptr, nullptr); }), kAbort);
  v.UnlinkConfusionLimit(0);
  w.UnlinkConfusionLimit(1);
  model->GetSubdVertices().Remove(&w);
  v.SetClass(nullptr);
  // These vertices were placed with SetContainerAndDimension and are released with ResetContainer,
  // unlike those placed by LinkOnEdgeByKind, which use RemoveFromContainer.
  v.ResetContainer();
  w.ResetContainer();
  c1.SetClass(nullptr);
  c2.SetClass(nullptr);
}

// The points are (0, 0, 0) and (1, 0, 0), so the pair is exactly 1 apart. A tolerance of 0.5 gives
// 1 (far), while 1.0 and 2.0 give -1, since the comparison is strict. A vertex without partner
// also answers -1, so -1 does not prove that a partner is near.
TEST_F(KyrSubdIVNeighboursTest, FarFromNeighbours_ComparesTheDistanceOfThePair) {
  KyrGeoFactory factory;
  KyrSubdIntersectionVertex v(factory.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
  KyrSubdIntersectionVertex p(factory.CreateCartesianPoint(KyrMathPoint(1, 0, 0)));
  EXPECT_EQ(v.IsFarFromNeighbours(0.5, nullptr, nullptr), -1);  // no partner
  v.SetInterLink(&p);
  p.SetInterLink(&v);
  // Neither lies on a vertex: only their own distance counts.
  EXPECT_EQ(v.IsFarFromNeighbours(0.5, nullptr, nullptr), 1);
  EXPECT_EQ(v.IsFarFromNeighbours(1.0, nullptr, nullptr), -1);  // not greater
  EXPECT_EQ(v.IsFarFromNeighbours(2.0, nullptr, nullptr), -1);
  v.SetInterLink(nullptr);
  p.SetInterLink(nullptr);
  // The support points were made by the factory, so the vertices drop them while it still exists.
  v.SetSupportPoint(nullptr);
  p.SetSupportPoint(nullptr);
}

// The query goes from each record to its confused edge, from there to the limits at both ends, and
// through them to the intersection vertices a and b, whose model vertices are compared. Both on m1
// is degenerate; one on m1 and one on m2 is not. No list at all answers false but an empty list
// true, so the two must not be treated alike.
TEST_F(KyrSubdIVNeighboursTest, ProjectionData_AreDegeneratedWhenEachZoneStaysOnOneVertex) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqVertex* m1 = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* m2 = brep.Vertex(KyrMathPoint(1, 0, 0));
  KyrSubdIntersectionVertex v, a, b;
  EXPECT_EQ(v.AreProjectionDataDegenerated(), KyrSubdBooleanFalse);  // no list
  v.SetProjectionData(new KyrSubdArrayProjectionDataP);
  EXPECT_EQ(v.AreProjectionDataDegenerated(), KyrSubdBooleanTrue);  // an empty list
  // Allocated on the heap because it is given up to the garbage collector at the end, while its
  // two limits are locals and must be detached from it before that.
  auto* confused = new KyrSubdConfusedEdge;
  KyrSubdConfusionLimitVertex start, end;
  confused->LinkStart(&start);
  confused->LinkEnd(&end);
  start.SetLimit(&a);
  end.SetLimit(&b);
  v.GetProjectionData()->Add(new KyrSubdProjectionData(nullptr, confused));
  a.SetClass(m1);
  b.SetClass(m1);
  EXPECT_EQ(v.AreProjectionDataDegenerated(), KyrSubdBooleanTrue);
  b.SetClass(m2);  // two model vertices in two places
  EXPECT_EQ(v.AreProjectionDataDegenerated(), KyrSubdBooleanFalse);
  // A vertex with projection data but no model vertex: no point solution on a loop to split.
  EXPECT_EQ(SubdCodeOf([&] { v.IsSplittingIntersectionEdgesOnFace(nullptr); }), kAbort);
  a.SetClass(nullptr);
  b.SetClass(nullptr);
  start.SetLimit(nullptr);
  end.SetLimit(nullptr);
  confused->SetStart(nullptr);
  confused->SetEnd(nullptr);
  // The list goes before the confused edge does, because its record still points to that edge.
  v.SetProjectionData(nullptr);
  KyrSubdOccurence* dead = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// For one confused edge the output is its end followed by its start. Recording the same edge twice
// still yields two entries, not four, so callers can rely on the order and on the absence of
// duplicates here.
TEST_F(KyrSubdIVNeighboursTest, ProjectionSources_AreTheEndsOfTheOwnRecordsEndFirst) {
  KyrSubdIntersectionVertex v;
  KyrSubdArrayVertexP out;
  v.CollectProjectionSourceVertices(&out);  // no link, no corner, no record
  // A vertex with nothing to collect leaves the array empty and is not refused; only a null output
  // array is.
  EXPECT_EQ(out.GetCount(), 0);
  auto* confused = new KyrSubdConfusedEdge;
  KyrSubdConfusionLimitVertex start, end;
  confused->LinkStart(&start);
  confused->LinkEnd(&end);
  v.SetProjectionData(new KyrSubdArrayProjectionDataP);
  v.GetProjectionData()->Add(new KyrSubdProjectionData(nullptr, confused));
  v.GetProjectionData()->Add(new KyrSubdProjectionData(nullptr, confused));  // listed twice
  v.CollectProjectionSourceVertices(&out);
  ASSERT_EQ(out.GetCount(), 2);
  EXPECT_EQ(out[0], &end);
  EXPECT_EQ(out[1], &start);
  EXPECT_EQ(SubdCodeOf([&] { v.CollectProjectionSourceVertices(nullptr); }), kAbort);
  v.SetProjectionData(nullptr);
  confused->SetStart(nullptr);
  confused->SetEnd(nullptr);
  KyrSubdOccurence* dead = confused;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// The target curve is the one the edge's model already lies on, so the parameter can be carried
// over: a vertex at 0.25 must give a new point at 0.25 on the same curve.
TEST_F(KyrSubdIVNeighboursTest, ProjectedPoint_OnTheEdgesOwnCurveNeedsNoIntersection) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrEdgeCurve* curve = model->GetCurve();
  ASSERT_NE(curve, nullptr);
  KyrSubdEdgeCurve edge;
  edge.SetClass(model);
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(
      factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.25), curve), nullptr, 7);
  v->LinkOnEdgeByKind(&edge);
  KyrPointOnEdgeCurve* projected = nullptr;
  // The arguments are the same as in the call below, so the missing session is the only reason for
  // this refusal.
  EXPECT_EQ(SubdCodeOf([&] { v->ComputeProjectedPoint(&edge, curve, nullptr, projected, nullptr); }),
            kAbort);  // outside a session
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    v->ComputeProjectedPoint(&edge, curve, nullptr, projected, nullptr);
  });
  ASSERT_NE(projected, nullptr);
  KyrCrvParam param;
  ASSERT_TRUE(projected->GetParam(curve, param));
  EXPECT_DOUBLE_EQ(param.GetParam(), 0.25);
  EXPECT_NE(projected, v->GetPOEC());  // a point of its own
  // The vertex leaves the edge before it is handed to the collector, and the edge then drops its
  // model class while the B-rep is still alive.
  v->RemoveFromContainer();
  KyrSubdOccurence* dead = v;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  edge.SetClass(nullptr);
  KyrSubdSettingsHooks::Reset();
}

TEST_F(KyrSubdIVNeighboursTest, CellsTouched_MarksAndUnmarksTheModelEdgeOfAnEdgeCurve) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  EdgeWithEnds e;
  e.edge.SetClass(model);
  KyrSubdIntersectionVertex inside;
  e.Place(inside, 3);
  // The flag is cleared first so that the true read after the call can only come from
  // SetCellsTouched.
  model->SetTouched(false);
  inside.SetCellsTouched(1);
  EXPECT_TRUE(model->IsTouched());
  inside.SetCellsTouched(-1);
  EXPECT_FALSE(model->IsTouched());
  // The container must be live, whatever the dimension.
  KyrSubdIntersectionVertex nowhere;
  nowhere.StoreContainerDimension(2);
  EXPECT_EQ(SubdCodeOf([&] { nowhere.SetCellsTouched(1); }), kAbort);  // no live container
  inside.RemoveFromContainer();
  e.edge.SetClass(nullptr);
}

// A failed intersection takes back the touched marks of its vertices: a vertex clears its own
// carrier's marks and its twin's, and a vertex without twin only its own.
TEST_F(KyrSubdIVNeighboursTest, CleanTouched_ClearsTheMarksOfTheVertexAndOfItsTwin) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  // The two model edges are parallel, at y = 0 and y = 1, and share no vertex, so a mark on one
  // cannot come from the other.
  KyrVqEdge* firstModel = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* secondModel = brep.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  struct Row {
    const char* name;
    bool twinned;
    bool secondStillTouched;
  } rows[] = {
      {"Twins", true, false},
      {"NoTwin", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EdgeWithEnds a;
    EdgeWithEnds b;
    a.edge.SetClass(firstModel);
    b.edge.SetClass(secondModel);
    KyrSubdIntersectionVertex first;
    KyrSubdIntersectionVertex second;
    a.Place(first, 3);
    b.Place(second, 3);
    // The link is set in both directions, as partners point at each other; the other row leaves
    // the vertices strangers.
    if (row.twinned) {
      first.SetInterLink(&second);
      second.SetInterLink(&first);
    }
    first.SetCellsTouched(1);
    second.SetCellsTouched(1);
    ASSERT_TRUE(firstModel->IsTouched());
    ASSERT_TRUE(secondModel->IsTouched());
    // Only the first vertex is cleaned. Whatever happens to the second edge's mark therefore comes
    // through the twin link.
    first.CleanTouched();
    EXPECT_FALSE(firstModel->IsTouched());
    EXPECT_EQ(secondModel->IsTouched(), row.secondStillTouched);
    // The row without twin leaves this mark standing, and the model edges are shared by the rows,
    // so it is cleared by hand.
    secondModel->SetTouched(false);
    first.SetInterLink(nullptr);
    second.SetInterLink(nullptr);
    first.RemoveFromContainer();
    second.RemoveFromContainer();
    a.edge.SetClass(nullptr);
    b.edge.SetClass(nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A point-on-face record taken from a vertex that is no intersection vertex: a corner of a face's
// loop gives its face and the parameter of its point on the loop edge's p-curve, which lies on
// the corner. A record already held is kept.
TEST_F(KyrSubdIVNeighboursTest, PointOnFace_FromALoopCornerIsItsPointOnTheFace) {
  KyrGeoFactory factory;
  ::SetFactory(&factory);
  {
    // The inner block destroys the B-rep before the factory is unregistered below.
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    for (int f : {0, 3, 5}) {
      SCOPED_TRACE(f);
      KyrSubdFace* face = cube.faces[f]->GetSubdFace();
      ASSERT_NE(face, nullptr);
      KyrVqLoop* loop = face->GetFirstOuterLoop();
      ASSERT_NE(loop, nullptr);
      KyrSubdBoundingEdge* edge = loop->GetNextEdgeInDomain(loop->GetFirstEdge());
      ASSERT_NE(edge, nullptr);
      KyrSubdBoundingVertex* corner = edge->GetEnd();
      KyrMathPoint expected;
      corner->GetMathPoint(expected);
      KyrSubdIntersectionVertex v;
      ASSERT_EQ(SubdCodeOf([&] { v.CreatePointOnFace(corner); }), 0u);
      ASSERT_NE(v.GetPointOnFace(), nullptr);
      EXPECT_EQ(v.GetPointOnFace()->GetFace(), face);
      // The recorded surface parameter is evaluated back to a 3D point on the face's plane and
      // compared with the corner, which checks the parameter without assuming how the plane is
      // parameterised.
      const KyrMathPoint got =
          KyrTestBrep::PlaneOf(cube.faces[f])->EvalPoint(v.GetPointOnFace()->GetParameter());
      EXPECT_NEAR(got.GetX(), expected.GetX(), 1e-12);
      EXPECT_NEAR(got.GetY(), expected.GetY(), 1e-12);
      EXPECT_NEAR(got.GetZ(), expected.GetZ(), 1e-12);
      KyrSubdPointSolutionData* held = v.GetPointOnFace();
      // The start of the same edge is a different corner, so a recomputed record would differ;
      // getting the same pointer back shows that the first record was kept.
      v.CreatePointOnFace(edge->GetStart());
      EXPECT_EQ(v.GetPointOnFace(), held);
    }
  }
  ::SetFactory(nullptr);
}

// A vertex inside a face marks none of the cells around it: neither the face nor its edges.
TEST_F(KyrSubdIVNeighboursTest, CellsTouched_NothingForAVertexInAFace) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqFace* bottom = cube.faces[0];
  KyrVqEdge* side = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdIntersectionVertex inFace;
  // Linking through the face gives the vertex a live container of dimension 2. A stored dimension
  // alone would make SetCellsTouched refuse, and the test would not reach the case where it runs
  // and marks nothing.
  bottom->GetSubdFace()->LinkLower2DimContent(&inFace, 0);
  ASSERT_EQ(inFace.GetContainerDimension(), 2);
  // Both flags are cleared beforehand, so a false afterwards means that the call itself left them
  // alone.
  bottom->SetTouched(false);
  side->SetTouched(false);
  inFace.SetCellsTouched(1);
  // The face's own flag: asked of the face, the query would answer its engine face, which now
  // holds the vertex.
  EXPECT_FALSE(static_cast<const KyrVqFace*>(bottom)->IsTouched());
  EXPECT_FALSE(side->IsTouched());
  inFace.RemoveFromContainer();
}
