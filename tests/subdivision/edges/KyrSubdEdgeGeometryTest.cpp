// Geometric queries of the engine edge and the replacement of its points: boundaries, common
// extremities, lengths and points between the extremities on the cube's loop edges; points
// replaced on one edge, on the vertices placed at its extremities and on the occurrences of its
// class; the order of the vertices lying on an edge.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrBody.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPCurve.h"
#include "KyrSurface.h"
#include "KyrOrxOutput.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrMacroPoint.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

// Code the tests expect from CodeOf when the engine refuses a call. Where one test covers both
// outcomes, it compares with 0 for the call that goes through.
constexpr unsigned kAbort = 0x2000d;

// Inherits the constructors and adds nothing, so a test can hold an engine edge on the stack. An
// edge built with extremities must be detached through Isolate and DeleteFromArrays before it
// leaves its scope; an empty one just has the class or support it was given set back to null.
class Edge : public KyrSubdEdge {
 public:
  using KyrSubdEdge::KyrSubdEdge;
};

// The edges of every loop of `solid`, in loop order, one vector per loop.
std::vector<std::vector<KyrSubdBoundingEdge*>> LoopEdges(const KyrTestBrep::Solid& solid) {
  std::vector<std::vector<KyrSubdBoundingEdge*>> loops;
  for (KyrVqFace* face : solid.faces) {
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
      // The vector is added before the walk, so a loop without a first edge still takes its place
      // as an empty entry and the indices keep following the loop order.
      loops.emplace_back();
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* edge = first; edge;) {
        loops.back().push_back(edge);
        edge = loop->GetNextEdgeInDomain(edge);
        // The test comes after the step forward: on a closed loop of four edges the fourth step
        // comes back to the first edge and ends the walk with four entries. The loop condition
        // covers a chain that ends in null instead.
        if (edge == first) break;
      }
    }
  }
  return loops;
}

// Reads the point of the model vertex behind the engine vertex, not the point the engine vertex
// carries on its edge curve. The expected positions thus come from another source than the values
// under test. The vertex must have a class, and that class must be a model vertex, because the
// cast is unchecked.
KyrMathPoint PointOf(KyrSubdBoundingVertex* vertex) {
  return static_cast<KyrVqVertex*>(vertex->GetClass())->GetPoint()->GetMathPoint();
}

double Distance(const KyrMathPoint& a, const KyrMathPoint& b) {
  return std::hypot(a.GetX() - b.GetX(), a.GetY() - b.GetY(), a.GetZ() - b.GetZ());
}

// Clears the record of owed members before a test and requires it to be empty afterwards. A
// derived fixture that overrides SetUp or TearDown has to call the one here, or the check is lost.
class KyrSubdEdgeGeometry : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  // As a fixture member the factory outlives the locals of the test body and TearDown, so geometry
  // made from it can be used until the test is over.
  KyrGeoFactory factory_;
};

// A segment from the origin along x with points of its edge curve at chosen parameters.
class KyrSubdEdgePoints : public KyrSubdEdgeGeometry {
 protected:
  void SetUp() override {
    KyrSubdEdgeGeometry::SetUp();
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    edgeCurve_ = factory_.CreateEdgeCurve(line_);
  }
  // Calling this twice with the same parameter gives two distinct point objects at one place. The
  // propagation test depends on that, since it tells points apart by identity and not by position.
  KyrPointOnEdgeCurve* At(double t) {
    return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(t), edgeCurve_);
  }
  // Detaches an edge that has extremities; call it last, while the edge is still in scope. The
  // tests that do this by hand keep the same order, Isolate first and DeleteFromArrays second.
  static void Release(Edge& e) {
    e.Isolate();
    e.DeleteFromArrays();
  }
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* edgeCurve_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdEdgeGeometry, CubeLoopEdges_LengthMiddleAndBoundariesOfEachSide) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  int count = 0;
  for (const auto& loop : LoopEdges(cube)) {
    for (KyrSubdBoundingEdge* edge : loop) {
      SCOPED_TRACE(count++);
      EXPECT_NEAR(edge->ComputeLength(), 1.0, 1e-12);
      const KyrMathPoint a = PointOf(edge->GetStart());
      const KyrMathPoint b = PointOf(edge->GetEnd());
      KyrMathPoint middle;
      edge->EvaluateGeometricalMiddle(0.5, middle);
      // The side has length 1, so a point at 0.5 from both ends can be nothing but the true
      // middle. Checking one distance alone would accept any point on a sphere around that end.
      EXPECT_NEAR(Distance(middle, a), 0.5, 1e-12);
      EXPECT_NEAR(Distance(middle, b), 0.5, 1e-12);
      KyrMathPoint start, end;
      edge->EvaluateGeometricalMiddle(0.0, start);
      edge->EvaluateGeometricalMiddle(1.0, end);
      EXPECT_NEAR(Distance(start, a), 0.0, 1e-12);
      EXPECT_NEAR(Distance(end, b), 0.0, 1e-12);
      KyrSurParam uv;
      // This overload answers in surface parameters. Evaluating them on the surface of the edge's
      // own p-curve must land on the space point found above, which ties the two overloads
      // together.
      edge->EvaluateGeometricalMiddle(0.5, uv);
      KyrMathPoint onPlane = edge->RetrievePCurve()->GetSurface()->EvalPoint(uv);
      EXPECT_NEAR(Distance(onPlane, middle), 0.0, 1e-12);

      KyrSubdArrayOccurenceP boundaries;
      KyrSubdArrayBoolean flags;
      // Both calls fill the same two arrays, so the count of 2 after the second one also shows
      // that the first added nothing. The flags run parallel to the boundaries, one for the start
      // and one for the end.
      edge->GetBoundaries(boundaries, 1, KyrSubdBooleanTrue, &flags);
      EXPECT_EQ(boundaries.GetCount(), 0);
      edge->GetBoundaries(boundaries, 0, KyrSubdBooleanFalse, &flags);
      ASSERT_EQ(boundaries.GetCount(), 2);
      EXPECT_EQ(boundaries[0], edge->GetStart());
      EXPECT_EQ(boundaries[1], edge->GetEnd());
      ASSERT_EQ(flags.GetCount(), 2);
      EXPECT_EQ(flags[0], KyrSubdBooleanTrue);
      EXPECT_EQ(flags[1], KyrSubdBooleanTrue);
    }
  }
  // Six faces with four edges give 24, each model edge being met from both of its faces. Without
  // this count the test would pass on a solid whose loops came back empty.
  EXPECT_EQ(count, 24);
}

TEST_F(KyrSubdEdgeGeometry, CubeLoops_NeighboursShareOneExtremityAndOneSurface) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  const auto loops = LoopEdges(cube);
  for (const auto& loop : loops) {
    ASSERT_EQ(loop.size(), 4u);
    for (std::size_t i = 0; i < loop.size(); ++i) {
      KyrSubdBoundingEdge* edge = loop[i];
      // The modulo closes the loop: after edge 3 comes edge 0, so the last corner is checked like
      // the others.
      KyrSubdBoundingEdge* next = loop[(i + 1) % loop.size()];
      KyrSubdBoundingVertex *mine = nullptr, *theirs = nullptr, *myFar = nullptr,
                            *theirFar = nullptr;
      KyrVqVertex* common = edge->HasCommonExtremity(next, &mine, &theirs, &myFar, &theirFar);
      ASSERT_NE(common, nullptr);
      // A loop runs end to start: the end of one edge is the start of the next.
      EXPECT_EQ(common, mine->GetClass());
      // The two edges meet in one model vertex, which is what the call returns, while the outputs
      // are the engine vertices of either edge. They are therefore compared through their class
      // and not by their own addresses.
      EXPECT_EQ(common, theirs->GetClass());
      // Whichever extremity was reported as shared, the far output must be the other one of the
      // same edge. The check is written for both cases, so it does not depend on the sense of the
      // edge.
      EXPECT_EQ(mine == edge->GetStart() ? edge->GetEnd() : edge->GetStart(), myFar);
      EXPECT_EQ(theirs == next->GetStart() ? next->GetEnd() : next->GetStart(), theirFar);
      EXPECT_NE(myFar->GetClass(), common);
      EXPECT_NE(theirFar->GetClass(), common);
      EXPECT_EQ(edge->OnSameSurface(next), KyrSubdBooleanTrue);
      EXPECT_EQ(edge->RetrievePCurveOnSurface(edge->ReturnSurface()), edge->ReturnPCurve());

      // The facing edge of the square shares nothing and its outputs stay untouched.
      KyrSubdBoundingEdge* facing = loop[(i + 2) % loop.size()];
      // The output starts as a real vertex and not as null, so a call that cleared it without
      // finding a common extremity would be noticed. The other outputs are null, which the call
      // accepts.
      KyrSubdBoundingVertex* untouched = edge->GetStart();
      mine = untouched;
      EXPECT_EQ(edge->HasCommonExtremity(facing, &mine, nullptr, nullptr, nullptr), nullptr);
      EXPECT_EQ(mine, untouched);
    }
  }
  // The same model edge seen from its two faces: both extremities are shared, and the pair
  // (start, end) is found before (end, start); the two p-curves lie on different planes, and
  // each edge finds the other's p-curve through its class.
  for (KyrSubdBoundingEdge* edge : loops[0]) {
    // The search starts at loop 1 because loop 0 holds the edges being matched. An edge of another
    // loop with the same class is the same model edge seen from the neighbouring face.
    for (std::size_t l = 1; l < loops.size(); ++l) {
      for (KyrSubdBoundingEdge* other : loops[l]) {
        if (other->GetClass() != edge->GetClass()) continue;
        KyrSubdBoundingVertex *mine = nullptr, *theirs = nullptr;
        ASSERT_NE(edge->HasCommonExtremity(other, &mine, &theirs, nullptr, nullptr), nullptr);
        EXPECT_EQ(mine, edge->GetStart());
        // The neighbouring face may run along the model edge in either sense, so the partner of
        // this edge's start can be the other's start or its end. The class of the vertex decides
        // which.
        KyrSubdBoundingVertex* expected =
            other->GetStart()->GetClass() == mine->GetClass() ? other->GetStart() : other->GetEnd();
        EXPECT_EQ(theirs, expected);
        EXPECT_EQ(edge->OnSameSurface(other), KyrSubdBooleanFalse);
        EXPECT_EQ(edge->RetrievePCurveOnSurface(other->ReturnSurface()), other->ReturnPCurve());
      }
    }
  }
}

// Each model edge of a closed cube bounds two faces of its shell, through two edge curves, and
// none of another cube's shell; faces already listed are not counted again.
TEST_F(KyrSubdEdgeGeometry, CubeEdges_BoundTwoFacesOfTheirShellOnly) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrTestBrep elsewhere(factory_);
  const KyrTestBrep::Solid another = elsewhere.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  const auto loops = LoopEdges(cube);
  for (KyrSubdBoundingEdge* edge : loops[0]) {
    KyrSubdArrayOccurenceP edgeCurves;
    KyrSubdArrayFaceP faces;
    // The return value counts the faces newly added to the list, and the two lists are filled on
    // the way. The edge asked is itself among the collected edge curves, and its own face is among
    // the faces.
    EXPECT_EQ(edge->GetNbIncidentFacesInShell(shell, &edgeCurves, &faces), 2);
    ASSERT_EQ(faces.GetCount(), 2);
    EXPECT_NE(faces[0], faces[1]);
    EXPECT_NE(faces.Find(edge->RetrieveFace()), -1);
    EXPECT_EQ(edgeCurves.GetCount(), 2);
    EXPECT_NE(edgeCurves.Find(edge), -1);
    EXPECT_EQ(edge->GetNbIncidentFacesInShell(shell, nullptr, &faces), 0) << "listed already";
    // No list is passed here, so the 0 cannot come from faces that were listed before: it shows
    // that the other cube's shell holds none of this edge's faces, although the two cubes are
    // built alike.
    EXPECT_EQ(edge->GetNbIncidentFacesInShell(another.shells[0], nullptr, nullptr), 0);
    EXPECT_EQ(CodeOf([&] { edge->GetNbIncidentFacesInShell(nullptr, nullptr, nullptr); }),
              0x2000du);
  }
}

// The body of a diagnosis on an edge holds its model edge in a domain of its own; an edge
// without model edge gives an empty body.
TEST_F(KyrSubdEdgeGeometry, BodyForDiagnosis_HoldsTheModelEdgeOrNothing) {
  // This fixture does not set the engine factory itself, so the test sets it and puts it back to
  // null at the end, before the fixture's factory is destroyed.
  SetFactory(&factory_);
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  const auto loops = LoopEdges(cube);
  KyrVqBody* body = nullptr;
  KyrVqBody* empty = nullptr;
  // The bodies are computed inside a configured session but inspected after it has ended, so they
  // have to outlive it. The bare edge is local to the session because nothing refers to it later.
  RunInConfiguredSession([&] {
    body = loops[0][0]->ComputeBodyForDiagnosis();
    Edge bare;
    empty = bare.ComputeBodyForDiagnosis();
  });
  ASSERT_NE(body, nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_NE(body, empty);
  EXPECT_EQ(static_cast<KyrBody*>(body->GetInterface())->GetNbDomains(), 1);
  EXPECT_EQ(static_cast<KyrBody*>(empty->GetInterface())->GetNbDomains(), 0);
  SetFactory(nullptr);
}

TEST_F(KyrSubdEdgeGeometry, MissingVerticesOrArguments_RaiseTheImpossibleState) {
  Edge bare;
  KyrMathPoint point;
  KyrCrvParam param;
  EXPECT_EQ(CodeOf([&] { bare.ComputeLength(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { bare.EvaluateGeometricalMiddle(0.5, param); }), kAbort);
  EXPECT_EQ(CodeOf([&] { bare.EvaluateGeometricalMiddle(0.5, point); }), kAbort);
  EXPECT_EQ(CodeOf([&] { bare.OnSameSurface(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { bare.RetrievePCurveOnSurface(nullptr); }), kAbort);
  // Even compared with itself, an edge without vertices is refused; it does not answer that there
  // is no common extremity.
  EXPECT_EQ(CodeOf([&] { bare.HasCommonExtremity(&bare, nullptr, nullptr, nullptr, nullptr); }),
            kAbort);
  KyrSubdArrayOccurenceP boundaries;
  // Unlike the queries above, asking for boundaries does not need the vertices: an edge without
  // them leaves the list empty and raises nothing. A null flag array is accepted as well.
  bare.GetBoundaries(boundaries, 0, KyrSubdBooleanTrue, nullptr);
  EXPECT_EQ(boundaries.GetCount(), 0);
}

TEST_F(KyrSubdEdgePoints, DecreasingParameters_GiveAPositiveLengthAndAReversedMiddle) {
  Edge e(line_, At(0.75), At(0.25));
  EXPECT_NEAR(e.ComputeLength(), 0.5, 1e-12);
  KyrCrvParam param;
  // The ratio counts from the start of the edge and not from its lower parameter: 0.75 + 0.25 *
  // (0.25 - 0.75) = 0.625. Ratio 1 gives the end, 0.25.
  e.EvaluateGeometricalMiddle(0.25, param);
  EXPECT_DOUBLE_EQ(param.GetParam(), 0.625);
  e.EvaluateGeometricalMiddle(1.0, param);
  EXPECT_DOUBLE_EQ(param.GetParam(), 0.25);
  Release(e);
}

// Without class, the edge curve of an edge is the one its two points lie on, in no known sense;
// points on two different edge curves have none to give.
TEST_F(KyrSubdEdgePoints, RetrieveEdgeCurveWithoutClass_TheCurveOfBothPoints) {
  Edge e(line_, At(0.25), At(0.75));
  // Starts at 0 so that the 2 expected below can only have been written by the call. The next call
  // passes null, which means the sense is not wanted.
  short orientation = 0;
  EXPECT_EQ(e.RetrieveEdgeCurve(&orientation), edgeCurve_);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(e.RetrieveEdgeCurve(nullptr), edgeCurve_);
  Release(e);

  KyrLine* other = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrEdgeCurve* otherCurve = factory_.CreateEdgeCurve(other);
  // The start lies on the first edge curve and the end on another one, so neither curve carries
  // both points and the call is refused rather than picking one of them.
  Edge apart(line_, At(0.25),
             factory_.CreatePointOnEdgeCurve(other, KyrCrvParam(0.5), otherCurve));
  EXPECT_EQ(CodeOf([&] { apart.RetrieveEdgeCurve(nullptr); }), kAbort);
  Release(apart);
}

TEST_F(KyrSubdEdgePoints, UpdatePOECS_ReplacesChangedSidesAndResetsTheBoxOnlyThen) {
  KyrPointOnEdgeCurve* start = At(0.0);
  KyrPointOnEdgeCurve* end = At(1.0);
  Edge e(line_, start, end);
  KyrSubdBoundingBox* box = e.CalculateBoxOnSupport();
  ASSERT_NE(box, nullptr);
  // Both points are the ones the edge already has, so nothing changes and the computed box must
  // survive, checked by its address.
  e._UpdatePOECS(start, end, KyrSubdBooleanTrue);
  EXPECT_EQ(e.GetBox(), box);

  KyrPointOnEdgeCurve* moved = At(0.5);
  // A null point leaves its side as it is. Moving the start to 0.5 drops the box, which was
  // computed for the old extent, and leaves a length of 1 - 0.5 = 0.5.
  e._UpdatePOECS(moved, nullptr, KyrSubdBooleanFalse);
  EXPECT_EQ(e.GetBox(), nullptr);
  EXPECT_EQ(e.GetStart()->GetPOEC(), moved);
  EXPECT_EQ(e.GetEnd()->GetPOEC(), end);
  EXPECT_NEAR(e.ComputeLength(), 0.5, 1e-12);
  Release(e);
}

TEST_F(KyrSubdEdgePoints, UpdatePOECS_PropagatesToPlacedVerticesThatSharedTheOldPoint) {
  struct Row {
    KyrSubdBoolean propagate;
    bool sharedMoves;
  };
  for (const Row row : {Row{KyrSubdBooleanTrue, true}, Row{KyrSubdBooleanFalse, false}}) {
    SCOPED_TRACE(row.propagate);
    KyrPointOnEdgeCurve* start = At(0.0);
    Edge e(line_, start, At(1.0));
    KyrSubdIntersectionVertex shared(start);
    // Lies at the same parameter as the start but on a point object of its own. It must stay put
    // even when the change is propagated, because vertices are matched by the identity of the old
    // point, not by where it lies.
    KyrSubdIntersectionVertex elsewhere(At(0.0));
    KyrPoint* elsewherePoint = elsewhere.GetSupportPoint();
    e.GetStart()->LinkIsoDimContent(&shared, 0);
    e.GetStart()->LinkIsoDimContent(&elsewhere, 0);
    KyrPointOnEdgeCurve* moved = At(0.25);
    e._UpdatePOECS(moved, nullptr, row.propagate);
    EXPECT_EQ(e.GetStart()->GetPOEC(), moved);
    EXPECT_EQ(shared.GetSupportPoint(), row.sharedMoves ? moved : static_cast<KyrPoint*>(start));
    EXPECT_EQ(elsewhere.GetSupportPoint(), elsewherePoint);
    // The two vertices are locals that the edge's start still refers to, so they are unlinked
    // before they are cleaned and before the edge is released.
    e.GetStart()->UnlinkIsoDimContent(&shared, 0);
    e.GetStart()->UnlinkIsoDimContent(&elsewhere, 0);
    shared.PreDeleteClean();
    elsewhere.PreDeleteClean();
    Release(e);
  }
}

TEST_F(KyrSubdEdgePoints, NewUpdatePOECS_TakesPointsInTheClassDirection) {
  KyrPointOnEdgeCurve* first = At(0.0);
  KyrPointOnEdgeCurve* second = At(1.0);
  // Both extremities begin at 0.5, away from the new points at 0 and 1, so a side that was not
  // replaced would show.
  Edge e(line_, At(0.5), At(0.5));
  // The orientation against the class is not set yet, so the edge cannot tell which point belongs
  // to its start, and the call is refused. Once it is set to false, the first point goes to the
  // end and the second to the start.
  EXPECT_EQ(CodeOf([&] { e.NewUpdatePOECS(first, second, KyrSubdBooleanFalse); }), kAbort);
  e.SetOriVsClass(KyrSubdBooleanFalse);
  e.NewUpdatePOECS(first, second, KyrSubdBooleanFalse);
  EXPECT_EQ(e.GetStart()->GetPOEC(), second);
  EXPECT_EQ(e.GetEnd()->GetPOEC(), first);
  e.SetOriVsClass(KyrSubdBooleanTrue);
  // Without class the change reaches this edge only, in its own direction.
  e.NewChangePOECS(first, second, KyrSubdBooleanFalse);
  EXPECT_EQ(e.GetStart()->GetPOEC(), first);
  EXPECT_EQ(e.GetEnd()->GetPOEC(), second);
  Release(e);
}

TEST_F(KyrSubdEdgePoints, SortVerticesContents_SwapsTwoVerticesInDecreasingOrderOnly) {
  struct Row {
    double first, second;
    bool swapped;
  };
  // The equal pair matters: two vertices at 0.5 must keep the order in which they were linked, so
  // the swap needs a strictly decreasing pair.
  for (const Row row : {Row{0.75, 0.25, true}, Row{0.25, 0.75, false}, Row{0.5, 0.5, false}}) {
    SCOPED_TRACE(row.first);
    // Vertices lie on the p-curve edges of faces.
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
    KyrEdgeCurve* onPlane = factory_.CreateEdgeCurve(pline);
    auto at = [&](double t) {
      return factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(t), onPlane);
    };
    Edge e(pline, at(0.0), at(1.0));
    e.SortVerticesContents();  // no contents: nothing
    KyrSubdIntersectionVertex a(at(row.first));
    KyrSubdIntersectionVertex b(at(row.second));
    // Linking a before b fixes the starting order, so the positions read afterwards show whether
    // the sort moved them. With 0.75 and 0.25, b comes first after the sort.
    e.LinkLowerDimContent(&a, 0);
    e.LinkLowerDimContent(&b, 0);
    e.SortVerticesContents();
    KyrSubdArrayOccurenceP& contents = *e.GetLowerDimContents();
    EXPECT_EQ(contents[0], row.swapped ? &b : &a);
    EXPECT_EQ(contents[1], row.swapped ? &a : &b);
    e.UnlinkLowerDimContent(&a, 0);
    e.UnlinkLowerDimContent(&b, 0);
    a.PreDeleteClean();
    b.PreDeleteClean();
    Release(e);
  }
}

namespace {

// A model edge on the x axis from 0 to 1 with the engine factory set for the test.
class KyrSubdEdgeOnModel : public KyrSubdEdgeGeometry {
 protected:
  void SetUp() override {
    KyrSubdEdgeGeometry::SetUp();
    SetFactory(&factory_);
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  }
  void TearDown() override {
    // The global factory setting points at a fixture member, so it is cleared here before that
    // member is destroyed, and then the base check runs.
    SetFactory(nullptr);
    KyrSubdEdgeGeometry::TearDown();
  }
  KyrPlane* plane_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdEdgeOnModel, CurveAndLimits_AreTheModelEdgesCarriedToTheSupport) {
  KyrTestBrep brep(factory_);
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* edgeCurve = model->GetCurve();
  // A p-line running backwards along the edge curve: its parameter is 1 - t.
  KyrPLine* backwards = factory_.CreatePLine(plane_, KyrSurParam(1, 0), KyrSurParam(0, 0));
  // The map carries the edge curve's parameter to the p-line's: t = 0 gives 1 and t = 1 gives 0.
  // The limits still come back in rising order, which is why the row for this support expects 0 to
  // 1.
  ASSERT_TRUE(edgeCurve->AddCurve(backwards, KyrMapX(-1, 1)));
  // A p-line twice as long, so that the edge ends at its parameter 0.5.
  KyrPLine* longer = factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(2, 0));
  // The p-line reaches x = 2 at its parameter 1, so the model edge's end at x = 1 lies at 0.5 * 1
  // = 0.5, the upper limit expected in the last row.
  ASSERT_TRUE(edgeCurve->AddCurve(longer, KyrMapX(0.5, 0)));
  struct Row {
    const char* name;
    KyrCurve* support;
    double low, high;
  };
  const Row rows[] = {{"OnTheEdgeCurve", edgeCurve, 0.0, 1.0},
                      {"OnABackwardsPLine", backwards, 0.0, 1.0},
                      {"OnALongerPLine", longer, 0.0, 0.5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Edge e;
    // With neither support nor class there is no curve to answer with, so the call is refused.
    // Both are set just below, and cleared again before the edge leaves its scope.
    EXPECT_EQ(CodeOf([&] {
                KyrCrvLimits limits;
                e.GetCurveAndLimits(&limits);
              }),
              kAbort);
    e.SetSupportCurve(row.support);
    e.SetClass(model);
    KyrCrvLimits limits;
    EXPECT_EQ(e.GetCurveAndLimits(&limits), row.support);
    EXPECT_DOUBLE_EQ(limits.GetLow().GetParam(), row.low);
    EXPECT_DOUBLE_EQ(limits.GetHigh().GetParam(), row.high);
    EXPECT_EQ(e.GetCurveAndLimits(nullptr), row.support);
    e.SetClass(nullptr);
    e.SetSupportCurve(nullptr);
  }
}

TEST_F(KyrSubdEdgeOnModel, PCurvePairs_FoundOnTheFacesTheClassesShare) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  const auto loops = LoopEdges(cube);
  KyrSubdBoundingEdge* edge = loops[0][0];
  KyrSubdBoundingEdge* sibling = nullptr;  // the same model edge in another face
  for (std::size_t l = 1; l < loops.size() && !sibling; ++l)
    for (KyrSubdBoundingEdge* other : loops[l])
      if (other->GetClass() == edge->GetClass()) sibling = other;
  ASSERT_NE(sibling, nullptr);
  KyrPCurve *mine = nullptr, *theirs = nullptr;
  EXPECT_EQ(edge->FindPCurvesOnSameSurface(sibling, mine, theirs), KyrSubdBooleanTrue);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->GetSurface(), theirs->GetSurface());
  // With the surface prescribed, both outputs are the sibling's p-curve: the two edges share one
  // model edge, and that has a single p-curve on this surface. The search without a prescribed
  // surface just has to return two p-curves on one common surface.
  EXPECT_EQ(edge->FindPCurvesOnRefSurface(sibling, sibling->ReturnSurface(), mine, theirs),
            KyrSubdBooleanTrue);
  EXPECT_EQ(mine, sibling->ReturnPCurve());
  EXPECT_EQ(theirs, sibling->ReturnPCurve());
  KyrEdgeCurve* curve = edge->GetVqEdge()->GetCurve();
  EXPECT_EQ(KyrSubdHaveSameSurfacePCurvePairs(curve, curve), KyrSubdBooleanTrue);

  // Classes that no face cuts have no intersection edge, hence no common support face.
  EXPECT_EQ(edge->RetrieveCommonSupportFace(nullptr, sibling), nullptr);
  EXPECT_EQ(CodeOf([&] { edge->RetrieveCommonSupportFace(nullptr, nullptr); }), kAbort);

  // A model edge that bounds no face has no p-curve.
  KyrVqEdge* bare = brep.Edge(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 0, 0));
  Edge e;
  e.SetClass(bare);
  // The outputs still hold p-curves from the searches above, so finding null in them shows that a
  // failed search clears them. This differs from HasCommonExtremity, which leaves its outputs
  // alone.
  EXPECT_EQ(e.FindPCurvesOnSameSurface(edge, mine, theirs), KyrSubdBooleanFalse);
  EXPECT_EQ(mine, nullptr);
  EXPECT_EQ(theirs, nullptr);
  // Asked in both orders, because a curve without any p-curve must give false whether it is the
  // first or the second argument.
  EXPECT_EQ(KyrSubdHaveSameSurfacePCurvePairs(bare->GetCurve(), curve), KyrSubdBooleanFalse);
  EXPECT_EQ(KyrSubdHaveSameSurfacePCurvePairs(curve, bare->GetCurve()), KyrSubdBooleanFalse);
  EXPECT_EQ(CodeOf([&] { KyrSubdHaveSameSurfacePCurvePairs(nullptr, curve); }), kAbort);
  e.SetClass(nullptr);
}

TEST_F(KyrSubdEdgeOnModel, MinDistanceToPoint_StaysWithinTheEdge) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(line);
  auto at = [&](double t) {
    return factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(t), edgeCurve);
  };
  Edge e(line, at(0.25), at(0.75));
  struct Row {
    KyrMathPoint point;
    double distance, param;
  };
  // The edge covers 0.25 to 0.75 on the line. The first point projects inside, at 0.5. The second
  // projects to 0 and is held at 0.25, giving the distance hypot(0.25, 1). The third projects to 2
  // and is held at 0.75, giving 2 - 0.75 = 1.25.
  const Row rows[] = {{KyrMathPoint(0.5, 2, 0), 2.0, 0.5},
                      {KyrMathPoint(0, 1, 0), std::hypot(0.25, 1.0), 0.25},
                      {KyrMathPoint(2, 0, 0), 1.25, 0.75}};
  KyrSoftwareConfiguration configuration;
  for (const Row& row : rows) {
    double distance = -1;
    KyrCrvParam param;
    EXPECT_EQ(e.ComputeMinDistanceToPoint(&factory_, &configuration, row.point, distance, param),
              nullptr);
    EXPECT_NEAR(distance, row.distance, 1e-12);
    EXPECT_NEAR(param.GetParam(), row.param, 1e-12);
  }
  e.Isolate();
  e.DeleteFromArrays();
}

TEST_F(KyrSubdEdgeOnModel, SubdDumpEdge_WritesOneLineAndWarnsOnAShortEdge) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(line);
  auto at = [&](double t) {
    return factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(t), edgeCurve);
  };
  Edge e(line, at(0.0), at(1.0));
  KyrOrxOutput::RedirectStandardToStrings(true);
  e.SubdDumpEdge("E");
  // The points passed here replace the edge's own in the dump, so the edge of length 1 is reported
  // as 0.0001 long and the warning line follows.
  e.SubdDumpEdge("F", at(0.0), at(1e-4));
  // The text is copied before the redirection is switched off, and the comparison then works on
  // the copy.
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text,
            "E [0]  => StartPC = (0, 0, 0), EndPC = (1, 0, 0), Distance = 1\n"
            "F [0]  => StartPC = (0, 0, 0), EndPC = (0.0001, 0, 0), Distance = 0.0001\n"
            "WARNING: SubdEdge is less than tolerance long!!!!\n");
  EXPECT_EQ(CodeOf([&] { e.SubdDumpEdge("G", nullptr, at(0.0)); }), kAbort);
  e.Isolate();
  e.DeleteFromArrays();
}

namespace {

// An intersection edge whose orientation against its class is stored as given (the intersection
// edge's own bookkeeping of it lies outside this test).
class StoringIE : public KyrSubdIntersectionEdge {
 public:
  using KyrSubdIntersectionEdge::KyrSubdIntersectionEdge;
  void UpdateOriVsClass(KyrSubdBoolean orientation) override { SetOriVsClass(orientation); }
};

}  // namespace

TEST_F(KyrSubdEdgePoints, LinkInter_WithoutClassesLinksPartnersAndKeepsPoints) {
  struct Row {
    const char* name;
    KyrSubdBoolean relative;
    KyrSubdBoolean otherOrientation;
  };
  // The first edge starts without an orientation and ends as true in both rows. The second gets
  // the same orientation when the relative sense is true and the opposite when it is false.
  for (const Row row : {Row{"Same", KyrSubdBooleanTrue, KyrSubdBooleanTrue},
                        Row{"Opposite", KyrSubdBooleanFalse, KyrSubdBooleanFalse}}) {
    SCOPED_TRACE(row.name);
    KyrPointOnEdgeCurve* start = At(0.0);
    KyrPointOnEdgeCurve* end = At(1.0);
    StoringIE first(line_, start, end);
    StoringIE second(line_, At(0.0), At(1.0));
    KyrPoint* secondStart = second.GetStart()->GetSupportPoint();
    first.LinkInter(&second, row.relative);
    EXPECT_EQ(first.GetInter(), &second);
    EXPECT_EQ(second.GetInter(), &first);
    EXPECT_EQ(first.GetOriVsClass(), KyrSubdBooleanTrue);
    EXPECT_EQ(second.GetOriVsClass(), row.otherOrientation);
    EXPECT_EQ(first.GetStart()->GetPOEC(), start);
    EXPECT_EQ(second.GetStart()->GetSupportPoint(), secondStart);
    // The partners point at each other, so both links are cleared before either edge is isolated
    // and destroyed.
    first.SetInter(nullptr);
    second.SetInter(nullptr);
    first.Isolate();
    second.Isolate();
    first.DeleteFromArrays();
    second.DeleteFromArrays();
  }
}

// Two partners of two model edges: the partner takes this edge's points in class direction, then
// this edge's model edge absorbs the partner's.
TEST_F(KyrSubdEdgePoints, LinkInter_PartnersOfTwoModelEdgesEndInOneClass) {
  KyrVqEdge* own = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrVqEdge* other = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  StoringIE first(line_, At(0.0), At(1.0));
  StoringIE second(line_, At(0.0), At(1.0));
  own->LinkOccurence(&first);
  other->LinkOccurence(&second);
  first.SetOriVsClass(KyrSubdBooleanTrue);
  // The configuration is created outside the session that uses it and is released by the test once
  // that session has ended.
  auto* configuration = new KyrSoftwareConfiguration();
  EXPECT_EQ(KyrSubdTest::NotYetBuiltMember([&] {
              KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
                parameters->SetConfiguration(configuration);
                first.LinkInter(&second, KyrSubdBooleanTrue);
              });
            }),
            "");
  EXPECT_EQ(first.GetClass(), second.GetClass()) << "the two model edges became one";
  // Empties the record after the linking, so that nothing noted during it counts in the fixture's
  // check at the end of the test.
  ForgetOwedMembersMet();
  configuration->Release();
  first.SetInter(nullptr);
  second.SetInter(nullptr);
  first.Isolate();
  second.Isolate();
  first.DeleteFromArrays();
  second.DeleteFromArrays();
}

TEST_F(KyrSubdEdgePoints, LinkInter_UnsetOrientationNeedsAnUnsetPartner) {
  KyrSubdIntersectionEdge first(line_, At(0.0), At(1.0));
  KyrSubdIntersectionEdge second(line_, At(0.0), At(1.0));
  // Just the second edge gets an orientation, while the first stays unset, and that mixed state is
  // refused with a code of its own. A null partner gives the general one. Plain intersection edges
  // are used here, without the storing override.
  second.SetOriVsClass(KyrSubdBooleanTrue);
  EXPECT_EQ(CodeOf([&] { first.LinkInter(&second, KyrSubdBooleanTrue); }), 0x20006u);
  EXPECT_EQ(CodeOf([&] { first.LinkInter(nullptr, KyrSubdBooleanTrue); }), kAbort);
  first.Isolate();
  second.Isolate();
  first.DeleteFromArrays();
  second.DeleteFromArrays();
}

namespace {

// An edge whose modifiable state is chosen by the test.
class ModifiableEdge : public KyrSubdEdge {
 public:
  ModifiableEdge(KyrCurve* curve, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                 KyrSubdBoolean modifiable)
      : KyrSubdEdge(curve, start, end), modifiable_(modifiable) {}
  // Fixed at construction, so one class can hold both occurrences that accept new points and one
  // that does not.
  KyrSubdBoolean IsModifiable() override { return modifiable_; }

 private:
  KyrSubdBoolean modifiable_;
};

}  // namespace

// The points of a class reach its modifiable occurrences in class direction: the class start
// goes to the start of an occurrence along the class and to the end of one against it; an
// occurrence that may not be modified keeps its points.
TEST_F(KyrSubdEdgePoints, NewChangePOECS_ReachesTheModifiableOccurrencesOfTheClass) {
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  ModifiableEdge along(line_, At(0.5), At(0.5), KyrSubdBooleanTrue);
  ModifiableEdge against(line_, At(0.5), At(0.5), KyrSubdBooleanTrue);
  ModifiableEdge frozen(line_, At(0.5), At(0.5), KyrSubdBooleanFalse);
  KyrPoint* frozenStart = frozen.GetStart()->GetPOEC();
  KyrPoint* frozenEnd = frozen.GetEnd()->GetPOEC();
  for (ModifiableEdge* edge : {&along, &against, &frozen}) model->LinkOccurence(edge);
  along.SetOriVsClass(KyrSubdBooleanTrue);
  against.SetOriVsClass(KyrSubdBooleanFalse);
  frozen.SetOriVsClass(KyrSubdBooleanTrue);
  KyrPointOnEdgeCurve* classStart = At(0.0);
  KyrPointOnEdgeCurve* classEnd = At(1.0);
  // Called on one occurrence, yet it reaches the others through their shared class. The one
  // running against the class receives the class end at its start and the class start at its end;
  // the frozen one must keep the very point objects saved above.
  along.NewChangePOECS(classStart, classEnd, KyrSubdBooleanFalse);
  EXPECT_EQ(along.GetStart()->GetPOEC(), classStart);
  EXPECT_EQ(along.GetEnd()->GetPOEC(), classEnd);
  EXPECT_EQ(against.GetEnd()->GetPOEC(), classStart);
  EXPECT_EQ(against.GetStart()->GetPOEC(), classEnd);
  EXPECT_EQ(frozen.GetStart()->GetPOEC(), frozenStart);
  EXPECT_EQ(frozen.GetEnd()->GetPOEC(), frozenEnd);
  for (ModifiableEdge* edge : {&along, &against, &frozen}) {
    edge->Isolate();
    edge->DeleteFromArrays();
  }
}

// Points of the edge curve become intersection vertices of the edge: one beyond the edge's end
// is dropped (or refused when the caller forbids it), one at its start is kept and joins the
// model vertex's point.
TEST_F(KyrSubdEdgePoints, FromPOECSToVertices_DropsAPointBeyondTheEndAndKeepsTheStart) {
  for (const int strict : {0, 1}) {
    SCOPED_TRACE(strict);
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
    KyrEdgeCurve* onPlane = factory_.CreateEdgeCurve(pline);
    auto at = [&](double t) {
      return factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(t), onPlane);
    };
    // The edge stops at 0.5 although its curve goes on, so the point at 1 lies on the curve but
    // beyond the edge. That is the point the strict flag decides about: dropped with 0, refused
    // with 1.
    Edge e(pline, at(0.0), at(0.5));
    KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    vertex->SetPoint(factory_.CreateMacroPoint(), 1);
    KyrSubdArrayPointOnEdgeCurveP points(2);
    points.Add(at(0.0));
    points.Add(at(1.0));
    for (int i = 0; i < points.GetCount(); ++i) points[i]->AddRef();  // held as a caller holds them
    KyrSubdArrayOccurenceP vertices(2);
    KyrSubdGarbageCollector collector;
    const unsigned code = CodeOf([&] {
      RunInConfiguredSession([&] {
        // The collector is declared outside the session and installed inside it, so it is still
        // alive when the session ends, also when the call is refused.
        KyrSubdSession::GetParameters()->_GarbageCollector = &collector;
        e.FromPOECSToVertices(&points, vertices, vertex, KyrSubdBooleanTrue, strict);
      });
    });
    EXPECT_EQ(code, strict ? kAbort : 0u);
    if (!strict) {
      ASSERT_EQ(vertices.GetCount(), 1);
      auto* kept = static_cast<KyrSubdIntersectionVertex*>(vertices[0]);
      // The vertex confused with the start takes the start's point.
      EXPECT_EQ(kept->GetSupportPoint(), e.GetStart()->GetPOEC());
      // A vertex at the start of the edge gets the cutting kind 1, whereas one strictly inside an
      // edge gets 7 in the test of CreateAndLinkIV.
      EXPECT_EQ(kept->GetCuttingKind(), 1);
      auto* macro = static_cast<KyrMacroPoint*>(vertex->GetPoint());
      // Locate gives 0 for a point that is not in the list. So the point at the start has joined
      // the model vertex's macro point, and the dropped one has not.
      EXPECT_NE(macro->GetPoints().Locate(points[0]), 0);
      EXPECT_EQ(macro->GetPoints().Locate(points[1]), 0);
      kept->Isolate();
      kept->PreDeleteClean();
      delete kept;
    }
    for (int i = 0; i < points.GetCount(); ++i) points[i]->Release();
    Release(e);
  }
}

// The common support face of two classes is the container face that intersection edges of both
// classes share; a second shared face is refused.
TEST_F(KyrSubdEdgeOnModel, RetrieveCommonSupportFace_OneSharedFaceOrTheImpossibleState) {
  KyrTestBrep brep(factory_);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdFace* first = cube.faces[0]->GetSubdFace();
  KyrSubdFace* second = cube.faces[1]->GetSubdFace();
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(line);
  auto at = [&](double t) {
    return factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(t), edgeCurve);
  };
  struct Row {
    const char* name;
    std::vector<KyrSubdFace*> mine, theirs;
    int common;  // 0 none, 1 the first face, -1 refused
  };
  const Row rows[] = {{"no face shared", {first}, {second}, 0},
                      {"one face shared", {first, second}, {first}, 1},
                      {"two faces shared", {first, second}, {second, first}, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqEdge* own = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    KyrVqEdge* other = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    std::vector<std::unique_ptr<StoringIE>> made;
    // Makes one occurrence of the model edge inside the given face. The vector owns the edges
    // through pointers, so the address returned stays valid when later calls make the vector grow.
    auto place = [&](KyrVqEdge* model, KyrSubdFace* face) {
      made.push_back(std::make_unique<StoringIE>(line, at(0.0), at(1.0)));
      model->LinkOccurence(made.back().get());
      made.back()->SetContainerAndDimension(face, 1);
      return made.back().get();
    };
    KyrSubdEdge* mine = nullptr;
    KyrSubdEdge* theirs = nullptr;
    // Keeps the occurrence placed last. In the row with one shared face that one lies in the
    // second face, yet the first face is the answer, so the search must go through all occurrences
    // of the class and not just the edge it is called on.
    for (KyrSubdFace* face : row.mine) mine = place(own, face);
    for (KyrSubdFace* face : row.theirs) theirs = place(other, face);
    KyrSubdFace* common = nullptr;
    EXPECT_EQ(CodeOf([&] { common = mine->RetrieveCommonSupportFace(nullptr, theirs); }),
              row.common < 0 ? kAbort : 0u);
    if (row.common >= 0) {
      EXPECT_EQ(common, row.common ? first : nullptr);
    }
    // The edges are taken out of their faces before they are isolated, because the faces belong to
    // the cube and outlive the edges of this row.
    for (auto& edge : made) {
      edge->ResetContainer();
      edge->Isolate();
      edge->DeleteFromArrays();
    }
  }
}

// A vertex made at a parameter of the edge is linked where it lies (inside the edge), and one
// beyond either extremity is refused.
TEST_F(KyrSubdEdgeOnModel, CreateAndLinkIV_LinksInsideAndRefusesAParameterOutside) {
  struct Row {
    const char* name;
    double at;
    int kind;  // 0: refused
  };
  // The edge covers the parameters 0 to 1, that is x from -2 to 2. Parameter 0.5 is the origin,
  // while 1.5 and -0.5 would be x = 4 and x = -4.
  const Row rows[] = {{"inside", 0.5, 7}, {"beyond the end", 1.5, 0}, {"before the start", -0.5, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrVqEdge* model = brep.Edge(KyrMathPoint(-2, 0, 0), KyrMathPoint(2, 0, 0));
    KyrEdgeCurve* edgeCurve = model->GetCurve();
    KyrPLine* pline = factory_.CreatePLine(plane_, KyrSurParam(-2, 0), KyrSurParam(2, 0));
    ASSERT_TRUE(edgeCurve->AddCurve(pline));
    auto at = [&](double t) {
      return factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(t), edgeCurve);
    };
    Edge e(pline, at(0.0), at(1.0));
    e.SetClass(model);
    KyrSubdIntersectionVertex* made = nullptr;
    const unsigned code =
        CodeOf([&] { made = e.CreateAndLinkIV(&factory_, nullptr, KyrCrvParam(row.at)); });
    EXPECT_EQ(code, row.kind ? 0u : kAbort);
    if (row.kind) {
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->GetCuttingKind(), row.kind);
      ASSERT_EQ(e.GetLowerDimContentsCount(), 1);
      EXPECT_EQ((*e.GetLowerDimContents())[0], made);
      // The new vertex is linked into the edge, so it is unlinked and cleaned before the test
      // deletes it; otherwise the edge would keep a dangling entry.
      e.UnlinkLowerDimContent(made, 0);
      made->PreDeleteClean();
      delete made;
    } else {
      // A refused parameter must leave nothing behind: the edge has no contents, and no vertex is
      // handed back to be deleted.
      EXPECT_EQ(e.GetLowerDimContentsCount(), 0);
    }
    e.SetClass(nullptr);
    e.Isolate();
    e.DeleteFromArrays();
  }
}
