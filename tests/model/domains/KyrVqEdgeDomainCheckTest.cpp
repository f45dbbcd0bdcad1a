// The crossing checks of edge domains: the contacts each pair of edges is allowed, and the model
// edge met twice, which is a seam of an outer loop and a crossing anywhere else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeEdgeIntersectionCheckDiagnosis.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVertex.h"
#include "KyrVqWire.h"

namespace {
using KyrSubdTest::NotYetBuiltMember;
using KyrTestModel::SubdCodeOf;


using KyrTestModel::ChainOf;

// The limits of `edge` in its domain's direction.
KyrSubdBoundingVertex* StartOf(KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingVertex *start = nullptr, *end = nullptr;
  edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), start, end);
  return start;
}
KyrSubdBoundingVertex* EndOf(KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingVertex *start = nullptr, *end = nullptr;
  edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), start, end);
  return end;
}

std::vector<KyrPointOnEdgeCurve*> PointsOf(KyrSubdArrayPointOnEdgeCurveP& points) {
  std::vector<KyrPointOnEdgeCurve*> v;
  for (int i = 0; i < points.GetCount(); ++i) v.push_back(points[i]);
  return v;
}

class KyrVqEdgeDomainCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { SetFactory(&factory_); }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrVqEdgeDomainCheckTest, AuthorisedPoints_OfTheEdgesOfOneSquareLoop) {
  KyrVqFace* face =
      brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  std::vector<KyrSubdBoundingEdge*> c = ChainOf(loop);
  ASSERT_EQ(c.size(), 4u);
  struct Row {
    const char* name;
    int first, second;
    int orderedFirst, orderedSecond;
    std::vector<KyrPointOnEdgeCurve*> points;
  };
  const Row rows[] = {
      {"NextEdge", 1, 2, 1, 2, {EndOf(c[1])->GetPOEC(), StartOf(c[2])->GetPOEC()}},
      {"PreviousEdge", 2, 1, 1, 2, {EndOf(c[1])->GetPOEC(), StartOf(c[2])->GetPOEC()}},
      // The closing junction of the loop, from its last edge to its first.
      {"AcrossTheFirstEdge", 0, 3, 3, 0, {EndOf(c[3])->GetPOEC(), StartOf(c[0])->GetPOEC()}},
      // Opposite sides share no vertex.
      {"Opposite", 0, 2, 0, 2, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayPointOnEdgeCurveP points;
    KyrSubdBoundingEdge *o1 = nullptr, *o2 = nullptr;
    loop->ComputeAuthorizedPOECSForSelfIntersection(c[row.first], c[row.second], true, o1, o2,
                                                    &points);
    EXPECT_EQ(o1, c[row.orderedFirst]);
    EXPECT_EQ(o2, c[row.orderedSecond]);
    EXPECT_EQ(PointsOf(points), row.points);
  }
  KyrSubdArrayPointOnEdgeCurveP points;
  KyrSubdBoundingEdge *o1 = nullptr, *o2 = nullptr;
  EXPECT_EQ(SubdCodeOf([&] {
              loop->ComputeAuthorizedPOECSForSelfIntersection(c[0], c[0], true, o1, o2, &points);
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              loop->ComputeAuthorizedPOECSForSelfIntersection(c[0], c[1], true, o1, o2, nullptr);
            }),
            0x2000du);
}

TEST_F(KyrVqEdgeDomainCheckTest, AuthorisedPoints_TheFreeEndsOfAnOpenWireAreNoJunction) {
  KyrVqWire* wire = brep_.MakeWire();
  std::vector<KyrSubdBoundingEdge*> c = ChainOf(wire);
  ASSERT_EQ(c.size(), 3u);
  struct Row {
    const char* name;
    int first, second;
    bool closed;
    std::vector<KyrPointOnEdgeCurve*> points;
  };
  const Row rows[] = {
      {"InnerJunction", 0, 1, false, {EndOf(c[0])->GetPOEC(), StartOf(c[1])->GetPOEC()}},
      // The last and the first edge are neighbours in the chain but not in an open wire.
      {"FreeEndsOpen", 2, 0, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayPointOnEdgeCurveP points;
    KyrSubdBoundingEdge *o1 = nullptr, *o2 = nullptr;
    wire->ComputeAuthorizedPOECSForSelfIntersection(c[row.first], c[row.second], row.closed, o1,
                                                    o2, &points);
    EXPECT_EQ(PointsOf(points), row.points);
  }
  // A closed domain's far junction must join one model vertex: the wire's free ends do not.
  KyrSubdArrayPointOnEdgeCurveP points;
  KyrSubdBoundingEdge *o1 = nullptr, *o2 = nullptr;
  EXPECT_EQ(SubdCodeOf([&] {
              wire->ComputeAuthorizedPOECSForSelfIntersection(c[2], c[0], true, o1, o2, &points);
            }),
            0x2000du);
}

TEST_F(KyrVqEdgeDomainCheckTest, AuthorisedPoints_OfTwoDomainsAreTheirSharedVertices) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqLoop* bottom = KyrTestBrep::Loops(cube.faces[0])[0];
  KyrVqLoop* side = KyrTestBrep::Loops(cube.faces[2])[0];
  // An edge of the bottom and an edge of the side that share exactly one model vertex.
  for (KyrSubdBoundingEdge* e1 : ChainOf(bottom)) {
    for (KyrSubdBoundingEdge* e2 : ChainOf(side)) {
      if (e1->GetVqEdge() == e2->GetVqEdge()) continue;
      std::vector<KyrPointOnEdgeCurve*> expected;
      for (KyrSubdBoundingVertex* x : {e1->GetStart(), e1->GetEnd()})
        for (KyrSubdBoundingVertex* y : {e2->GetStart(), e2->GetEnd()})
          if (x->GetVqVertex() == y->GetVqVertex()) {
            expected.push_back(x->GetPOEC());
            expected.push_back(y->GetPOEC());
          }
      KyrSubdArrayPointOnEdgeCurveP points;
      bottom->ComputeAuthorizedPOECSForIntersection(e1, e2, &points);
      EXPECT_EQ(PointsOf(points), expected);
    }
  }
  KyrSubdBoundingEdge* e = bottom->GetFirstEdge();
  KyrSubdArrayPointOnEdgeCurveP points;
  EXPECT_EQ(SubdCodeOf([&] { bottom->ComputeAuthorizedPOECSForIntersection(e, e, &points); }),
            0x2000du);
}

TEST_F(KyrVqEdgeDomainCheckTest, SeamMetTwice_CrossesAnInnerLoopButNotAnOuterOne) {
  KyrVqFace* face = brep_.MakeSeamFace();
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  // Start the chain at the way out along the slit, so that the seam pair is the first tested.
  std::vector<KyrSubdBoundingEdge*> c = ChainOf(loop);
  KyrSubdBoundingEdge* out = nullptr;
  for (size_t k = 0; k < c.size(); ++k)
    if (c[k]->GetVqEdge() == brep_.SeamEdge() &&
        c[(k + 1) % c.size()]->GetVqEdge() == brep_.SeamEdge())
      out = c[k];
  ASSERT_NE(out, nullptr);
  loop->SetFirstEdge(out);

  struct Row {
    const char* name;
    short location;
    KyrSubdBoolean answer;
    const char* met;
    int diagnoses;
  };
  const Row rows[] = {
      {"Inner", KyrLocationInner, KyrSubdBooleanTrue, "", 1},
      // The outer loop skips its seam and goes on to the geometric test of the next pairs,
      // whose solutions are the shared vertices where they are expected: no crossing.
      {"Outer", KyrLocationOuter, KyrSubdBooleanFalse, "", 0},
  };
  const short location = loop->GetLocation();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    loop->SetLocation(row.location);
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    check.SetFullCheckMode(KyrSubdBooleanFalse);
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    EXPECT_EQ(NotYetBuiltMember([&] { answer = loop->CheckSelfIntersection(&check, nullptr); }),
              row.met);
    EXPECT_EQ(answer, row.answer);
    ASSERT_EQ(check.GetDiagnosisList()->GetNbDiagnoses(), row.diagnoses);
    if (row.diagnoses) {
      check.GetDiagnosisList()->InitDiagnosis();
      KyrCheckDiagnosis* diagnosis = check.GetDiagnosisList()->NextDiagnosis();
      EXPECT_EQ(diagnosis->GetType(), 3u) << "an edge/edge intersection diagnosis";
    }
  }
  loop->SetLocation(location);
  // A loop checks on its own surface: another one is refused.
  KyrTestBrep other(factory_);
  KyrVqFace* elsewhere =
      other.MakeFace({0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}}});
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
  EXPECT_EQ(SubdCodeOf([&] {
              loop->CheckSelfIntersection(&check,
                                          KyrTestBrep::Loops(elsewhere)[0]->RetrieveSurface());
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { loop->CheckSelfIntersection(nullptr, nullptr); }), 0x2000du);
}

TEST_F(KyrVqEdgeDomainCheckTest, OneModelEdgeInTwoDomains_IsAFindingBeforeAnyGeometry) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqLoop* bottom = KyrTestBrep::Loops(cube.faces[0])[0];
  KyrVqLoop* side = KyrTestBrep::Loops(cube.faces[2])[0];
  // Both loops start at their shared edge.
  for (KyrSubdBoundingEdge* e1 : ChainOf(bottom))
    for (KyrSubdBoundingEdge* e2 : ChainOf(side))
      if (e1->GetVqEdge() == e2->GetVqEdge()) {
        bottom->SetFirstEdge(e1);
        side->SetFirstEdge(e2);
      }
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  check.SetFullCheckMode(KyrSubdBooleanFalse);
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  EXPECT_EQ(NotYetBuiltMember([&] {
              answer = bottom->CheckIntersection(&check, side, bottom->RetrieveSurface());
            }),
            "");
  EXPECT_EQ(answer, KyrSubdBooleanTrue);
  EXPECT_EQ(check.GetDiagnosisList()->GetNbDiagnoses(), 1);
  // The full check goes on to the geometric test of the next pair: without a surface given,
  // the pair shares the side face's surface, but the box of the bottom edge lies on its own
  // face's surface, which the box test refuses.
  KyrSubdCheckParameters full(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  ForgetOwedMembersMet();
  EXPECT_EQ(SubdCodeOf([&] { bottom->CheckIntersection(&full, side, nullptr); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(SubdCodeOf([&] { bottom->CheckIntersection(&check, nullptr, nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { bottom->CheckIntersection(nullptr, side, nullptr); }), 0x2000du);
}

TEST_F(KyrVqEdgeDomainCheckTest, SingleEdge_CrossesItselfWhenItsTwoVerticesCoincide) {
  KyrVqWire* wire = brep_.MakeWire();
  std::vector<KyrSubdBoundingEdge*> c = ChainOf(wire);
  wire->RemoveEdge(c[1]);
  wire->RemoveEdge(c[2]);
  // The edges taken out of the wire are this test's to release.
  struct Release {
    KyrSubdBoundingEdge* edges[2];
    ~Release() {
      for (KyrSubdBoundingEdge* edge : edges) edge->IsolateAndDelete();
    }
  } release{{c[1], c[2]}};
  KyrSubdBoundingEdge* only = c[0];
  ASSERT_EQ(ChainOf(wire).size(), 1u);
  KyrSubdBoundingVertex* end = only->GetEnd();
  KyrPoint* endPoint = end->GetSupportPoint();
  struct Row {
    const char* name;
    bool endOnStart;
    KyrSubdBoolean answer;
    int diagnoses;
  };
  const Row rows[] = {
      {"EndsApart", false, KyrSubdBooleanFalse, 0},
      // Two distinct model vertices at one place: a kind-5 diagnosis on the start vertex.
      {"EndsTogether", true, KyrSubdBooleanTrue, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.endOnStart) end->SetSupportPoint(only->GetStart()->GetSupportPoint());
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    EXPECT_EQ(wire->CheckSelfIntersection(&check, nullptr), row.answer);
    EXPECT_EQ(wire->CheckWireSelfIntersection(nullptr, nullptr),
              row.answer == KyrSubdBooleanTrue ? 1 : 0);
    ASSERT_EQ(check.GetDiagnosisList()->GetNbDiagnoses(), row.diagnoses);
    if (row.diagnoses) {
      check.GetDiagnosisList()->InitDiagnosis();
      auto* diagnosis = dynamic_cast<KyrEdgeEdgeIntersectionCheckDiagnosis*>(
          check.GetDiagnosisList()->NextDiagnosis());
      ASSERT_NE(diagnosis, nullptr);
      EXPECT_EQ(static_cast<int>(diagnosis->GetCheckDiagnosisLocation()), 5);
      KyrEdge *first = nullptr, *second = nullptr;
      diagnosis->GetIntersectedEdges(first, second);
      EXPECT_EQ(first, only->GetVqEdge()->GetInterface());
      EXPECT_EQ(second, first);
    }
    end->SetSupportPoint(endPoint);
  }
}

// The wire check in space intersects each pair of edges with the session's configuration, so
// it is asked inside a session that carries one; outside any session the check refuses. The
// contacts at the junctions of consecutive edges, and the closing junction of a closed wire,
// are no crossing; two edges that cross between their ends are.
TEST_F(KyrVqEdgeDomainCheckTest, WireSelfIntersection_InASessionAnswersWhetherTheWireCrosses) {
  struct Row {
    const char* name;
    std::vector<KyrMathPoint> corners;
    int closed;
    int answer;
  };
  const Row rows[] = {
      {"OpenWire", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, 0, 0},
      {"ClosedTriangle", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, 1, 0},
      {"BowTie", {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, 0, 1},
  };
  KyrSoftwareConfiguration configuration;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < row.corners.size(); ++i)
      wire->AddCellImpl(brep_.Edge(row.corners[i], row.corners[i + 1]), 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    ASSERT_EQ(int(wire->IsClosed()), row.closed);
    EXPECT_EQ(SubdCodeOf([&] { wire->CheckWireSelfIntersection(nullptr, nullptr); }), 0x2000du);
    int answer = -1;
    ForgetOwedMembersMet();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_SoftwareConfiguration = &configuration;
      answer = wire->CheckWireSelfIntersection(nullptr, nullptr);
      parameters->_SoftwareConfiguration = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, row.answer);
  }
}

}  // namespace

namespace {

// An open wire of two edges: each edge is both before and after the other, and the one junction
// that exists, from the end of the first to the start of the second, is the only one authorised,
// whichever edge the pair starts with.
TEST_F(KyrVqEdgeDomainCheckTest, AuthorisedPoints_TwoEdgeOpenWireHasOneJunction) {
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  wire->AddCellImpl(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), 1);
  wire->AddCellImpl(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)), 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  std::vector<KyrSubdBoundingEdge*> c = ChainOf(wire);
  ASSERT_EQ(c.size(), 2u);
  ASSERT_FALSE(wire->IsClosed());
  const std::vector<KyrPointOnEdgeCurve*> junction = {EndOf(c[0])->GetPOEC(),
                                                      StartOf(c[1])->GetPOEC()};
  for (const int first : {0, 1}) {
    SCOPED_TRACE(first);
    KyrSubdArrayPointOnEdgeCurveP points;
    KyrSubdBoundingEdge *o1 = nullptr, *o2 = nullptr;
    wire->ComputeAuthorizedPOECSForSelfIntersection(c[first], c[1 - first], false, o1, o2,
                                                    &points);
    EXPECT_EQ(PointsOf(points), junction);
  }
}

}  // namespace

namespace {

// A straight edge of `body` from the vertex `start`, standing at `from`, to a new vertex of its
// own at `to`, whatever other vertex stands there.
KyrVqEdge* EdgeToOwnVertex(KyrGeoFactory& factory, KyrVqBody* body, KyrVqVertex* start,
                           const KyrMathPoint& from, const KyrMathPoint& to) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
  KyrLine* line = factory.CreateLine(from, to);
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(line);
  edge->SetCurve(curve, 1);
  KyrVqVertex* end = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
  end->SetPoint(factory.CreateMacroPoint(), 1);
  edge->SetStartVertex(start, 1);
  edge->SetEndVertex(end, 1);
  KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve);
  edge->SetVerticesPointsOnEdgeCurve(p0, p1);
  static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
  return edge;
}

// A wire whose last edge comes back to the place where its first edge starts: on the same model
// vertex the wire is closed and the contact is its closing junction; on another vertex standing
// there the wire is open, its free ends are no junction, and the contact is a crossing.
TEST_F(KyrVqEdgeDomainCheckTest, WireSelfIntersection_EndsAtOnePlaceCrossUnlessOneVertex) {
  struct Row {
    const char* name;
    bool ownVertex;
    int closed;
    int answer;
  };
  const Row rows[] = {
      {"OneModelVertex", false, 1, 0},
      {"TwoVerticesAtOnePoint", true, 0, 1},
  };
  KyrSoftwareConfiguration configuration;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep.Edge({0, 0, 0}, {1, 0, 0}), 1);
    wire->AddCellImpl(brep.Edge({1, 0, 0}, {1, 1, 0}), 1);
    KyrVqEdge* last =
        row.ownVertex
            ? EdgeToOwnVertex(factory_, brep.Body(), brep.Vertex({1, 1, 0}), {1, 1, 0}, {0, 0, 0})
            : brep.Edge({1, 1, 0}, {0, 0, 0});
    wire->AddCellImpl(last, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    ASSERT_EQ(int(wire->IsClosed()), row.closed);
    int answer = -1;
    ForgetOwedMembersMet();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_SoftwareConfiguration = &configuration;
      answer = wire->CheckWireSelfIntersection(nullptr, nullptr);
      parameters->_SoftwareConfiguration = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, row.answer);
  }
}

// The self-check with parameters: a triangle loop has contacts only at its three corners, all
// authorised; a bow-tie wire crosses between its first and its last edge, which the full test
// finds and the small-edges-only mode, testing consecutive edges only, does not.
TEST_F(KyrVqEdgeDomainCheckTest, SelfIntersection_TriangleLoopAndBowTieWireByMode) {
  KyrVqFace* face = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {0, 1}}});
  KyrVqLoop* triangle = KyrTestBrep::Loops(face)[0];
  ASSERT_EQ(ChainOf(triangle).size(), 3u);
  KyrTestBrep other(factory_);
  KyrVqWire* bowTie = other.Body()->CreateWireInContainer();
  const std::vector<KyrMathPoint> corners = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}};
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    bowTie->AddCellImpl(other.Edge(corners[i], corners[i + 1]), 1);
  other.Body()->AddDomain(static_cast<KyrDomain*>(bowTie->GetInterface()), 3);
  struct Row {
    const char* name;
    KyrVqEdgeDomain* domain;
    KyrSubdBoolean smallEdgesOnly;
    KyrSubdBoolean answer;
  };
  const Row rows[] = {
      {"TriangleLoop", triangle, KyrSubdBooleanFalse, KyrSubdBooleanFalse},
      {"BowTieFull", bowTie, KyrSubdBooleanFalse, KyrSubdBooleanTrue},
      {"BowTieSmallEdgesOnly", bowTie, KyrSubdBooleanTrue, KyrSubdBooleanFalse},
  };
  KyrSoftwareConfiguration configuration;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    ForgetOwedMembersMet();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_SoftwareConfiguration = &configuration;
      KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
      check.SetRegulOnlySmallEdgeMode(row.smallEdgesOnly);
      answer = row.domain->CheckSelfIntersection(&check, nullptr);
      parameters->_SoftwareConfiguration = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, row.answer);
  }
}

}  // namespace

namespace {

// The self-check in repair mode on a closed wire whose edges cross between their ends (a closed
// bow tie), whose corner stands inside another edge, or whose edges run along each other. In a
// boolean session the crossing is found and repaired by cutting the edges, the check gives the
// parameters the cuttings it made, and the cut vertices that stand for a model vertex get a new
// one in the session's container body. Under the healing operation with an intersection
// threshold only solutions measured between the resolution and the threshold are kept: an exact
// crossing or overlap (measure 0) is dropped before the repair, so the wire counts as not
// crossing and nothing is cut.
TEST_F(KyrVqEdgeDomainCheckTest, SelfIntersection_RepairOfAClosedWireThatCrossesItself) {
  const std::vector<KyrMathPoint> bowTie = {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}};
  const std::vector<KyrMathPoint> cornerInside = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0},
                                                  {1, 0, 0}, {0, -1, 0}, {0, 0, 0}};
  const std::vector<KyrMathPoint> alongAnEdge = {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {2, 0, 0},
                                                 {1, 0, 0}, {1, -1, 0}, {0, 0, 0}};
  struct Row {
    const char* name;
    const std::vector<KyrMathPoint>* corners;
    KyrSubdOperation operation;
    double threshold;
    KyrSubdBoolean answer;
    bool cut;
  };
  const Row rows[] = {
      {"BowTieInABoolean", &bowTie, KyrSubdOperationUnion, 0.0, KyrSubdBooleanTrue, true},
      {"CornerInsideAnEdgeInABoolean", &cornerInside, KyrSubdOperationUnion, 0.0,
       KyrSubdBooleanTrue, true},
      {"EdgeAlongAnEdgeInABoolean", &alongAnEdge, KyrSubdOperationUnion, 0.0, KyrSubdBooleanTrue,
       true},
      {"BowTieHealedWithThreshold", &bowTie, KyrSubdOperationHealing, 0.1, KyrSubdBooleanFalse,
       false},
      {"EdgeAlongAnEdgeHealedWithThreshold", &alongAnEdge, KyrSubdOperationHealing, 0.1,
       KyrSubdBooleanFalse, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(factory_);
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < row.corners->size(); ++i)
      wire->AddCellImpl(brep.Edge((*row.corners)[i], (*row.corners)[i + 1]), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    ASSERT_TRUE(wire->IsClosed());
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    int cuttings = -1;
    unsigned code = 1;
    ForgetOwedMembersMet();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_ContainerBody = brep.Body();
      parameters->_OperationType = row.operation;
      SetIntersectionThreshold(row.threshold);
      KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
      check.SetRepairMode();
      code = SubdCodeOf([&] { answer = wire->CheckSelfIntersection(&check, nullptr); });
      cuttings = check.GetCuttingList()->GetCount();
      SetIntersectionThreshold(0.0);
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(cuttings > 0, row.cut);
  }
}

}  // namespace
