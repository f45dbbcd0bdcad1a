// The result faces of the graph: the new face around a vertex in face, found by the position of
// its point against the outer loop of each new face.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <map>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrMathVector.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrOrxObject.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConnector.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdContour.h"
#include "KyrSubdGraph.h"
#include "KyrSubdGraphFace.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdSession.h"
#include "KyrVqVertex.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrSubdSettings.h"
#include "KyrReadOnce.h"
#include "KyrSubdOperation.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBarIntError.h"
#include "KyrSurParam.h"
#include "KyrVqBody.h"
#include "KyrCartesianPoint.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdVertex.h"
#include "KyrVqFace.h"
#include "KyrVqVertexInFace.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdGraphResultFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A square of the plane z = 0 with corners (u0, v0) and (u0 + 1, v0 + 1).
  KyrSubdFace* Square(double u0, double v0) {
    return brep_
        .MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                  {{{u0, v0}, {u0 + 1, v0}, {u0 + 1, v0 + 1}, {u0, v0 + 1}}})
        ->GetSubdFace();
  }
  // The face [0, 3] x [0, 3] of the plane z = 0.
  KyrVqFace* Square3() {
    return brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrSubdGraphResultFacesTest, FaceAroundVertex_IsTheOneFaceThatHoldsItsPoint) {
  KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();  // the point (0.5, 0.5)
  KyrSubdGraph graph;
  KyrSubdArrayOccurenceP faces;
  faces.Add(Square(2, 0));
  EXPECT_EQ(graph.FindFaceAroundVertex(&faces, fixture.domain), nullptr);
  KyrSubdFace* around = fixture.face->GetSubdFace();
  faces.Add(around);
  EXPECT_EQ(graph.FindFaceAroundVertex(&faces, fixture.domain), around);
  // A vertex in face inside two new faces is an inconsistency.
  faces.Add(Square(0, 0));
  EXPECT_EQ(CodeOf([&] { graph.FindFaceAroundVertex(&faces, fixture.domain); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { graph.FindFaceAroundVertex(&faces, nullptr); }), 0x2000du);
  faces.Add(nullptr);
  faces.RemoveByIndex(2);
  EXPECT_EQ(CodeOf([&] { graph.FindFaceAroundVertex(&faces, fixture.domain); }), 0x2000du);
  graph.Clean();
}

// Bars of `graph` along the bounding edges of `loop`, in its direction, on connectors of the
// loop's vertices (shared through the vertices' records): exterior bars chained into a path of
// the graph, or interior bars each with its opposite over the same edges.
void LayBars(KyrSubdGraph& graph, KyrVqLoop* loop, bool exterior) {
  KyrSubdPath* path = exterior ? new KyrSubdPath(&graph) : nullptr;
  if (path) graph._Paths.Add(path);
  auto connectorOf = [&graph](KyrVqCell* cell) {
    auto* vertex = dynamic_cast<KyrVqVertex*>(cell);
    if (auto* known = dynamic_cast<KyrSubdConnector*>(vertex->GetGraphObject())) return known;
    auto* connector = new KyrSubdConnector;
    vertex->LinkGraphObject(connector, 0);
    graph._Connectors.Add(connector);
    return connector;
  };
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  KyrSubdBoundingEdge* edge = first;
  do {
    const bool forward = edge->GetOriVsEdgeDomain() == KyrSubdBooleanTrue;
    auto* bar = new KyrSubdBar;
    bar->SetConnector(connectorOf(forward ? edge->GetStartClass() : edge->GetEndClass()));
    bar->_EndConnector = connectorOf(forward ? edge->GetEndClass() : edge->GetStartClass());
    bar->_IsUsed = KyrSubdBooleanFalse;
    bar->SetPosition(exterior ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    bar->_IsOnBoundary = KyrSubdBooleanFalse;
    bar->SetEdge(edge, forward ? 1 : -1);
    if (path)
      path->AddBar(bar);
    else
      KyrSubdGraphTest::MakeTwin(bar);
    edge = edge->GetNextInEdgeDomain();
  } while (edge && edge != first);
}

TEST_F(KyrSubdGraphResultFacesTest, ExportToFace_GivesTheOuterLoopLocationOneAndTheHolesMinusOne) {
  // The paths run along the completed loops of a face with a hole: each loop is reused and
  // handed to the new face at its location.
  KyrVqFace* holed = brep_.MakeFaceWithHole();
  std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(holed);
  ASSERT_EQ(loops.size(), 2u);
  KyrSubdGraph graph;
  LayBars(graph, loops[0], true);
  LayBars(graph, loops[1], true);
  KyrSubdPath* outerPath = graph._Paths[0];
  KyrSubdPath* innerPath = graph._Paths[1];
  ASSERT_EQ(outerPath->_Closed, KyrSubdBooleanTrue);
  EXPECT_EQ(outerPath->GetCommonLoop(), nullptr);  // the loop is still modifiable
  for (KyrVqLoop* loop : loops) loop->SetStateBits(KyrOrxObject::kFrozen1);  // completed
  EXPECT_EQ(outerPath->GetCommonLoop(), loops[0]);
  KyrSubdFace* target = Square(5, 5);
  KyrSubdGraphFace graphFace;
  KyrSubdContourMin outer(nullptr);
  outer._Path = outerPath;
  KyrSubdContourMax hole;
  hole._Path = innerPath;
  graphFace._OuterContour = &outer;
  graphFace._InnerContours.Add(&hole);
  graphFace.ExportToFace(target);
  short location = 0;
  ASSERT_GE(target->GetDomains()->Locate(loops[0], location), 0);
  EXPECT_EQ(location, 1);
  ASSERT_GE(target->GetDomains()->Locate(loops[1], location), 0);
  EXPECT_EQ(location, -1);
  EXPECT_LT(holed->GetSubdFace()->GetDomains()->Locate(loops[0], location), 0);
  graphFace._OuterContour = nullptr;
  graphFace._InnerContours.Reset();
  outer._Path = nullptr;
  hole._Path = nullptr;
  for (KyrVqLoop* loop : loops) loop->ClearStateBits(KyrOrxObject::kFrozen1);
  graph.Clean();
  // A path along no completed loop has no common loop.
  KyrSubdPath open;
  EXPECT_EQ(open.GetCommonLoop(), nullptr);
}

TEST_F(KyrSubdGraphResultFacesTest, ClosedInnerCurve_GivesAFaceWithAHoleAndTheIsland) {
  KyrVqFace* outerFace = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0), {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  KyrVqFace* island = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}});
  const long bars = KyrSubdBar::LiveCount();
  const long connectors = KyrSubdConnector::LiveCount();
  KyrSubdGraph graph;
  LayBars(graph, KyrTestBrep::Loops(outerFace)[0], true);
  LayBars(graph, KyrTestBrep::Loops(island)[0], false);
  KyrSubdArrayOccurenceP released;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_ContainerBody = brep_.Body();
    graph.Compute(outerFace->GetSubdFace(), &released);
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_EQ(graph._InternalBarSets.GetCount(), 1);
  ASSERT_EQ(graph._GraphFaces.GetCount(), 2);
  KyrSubdGraphFace* holed = graph._GraphFaces[0];
  EXPECT_EQ(holed->_OuterContour->_Path->GetBarCount(), 4);
  ASSERT_EQ(holed->_InnerContours.GetCount(), 1);
  EXPECT_EQ(holed->_InnerContours[0]->_Path->GetBarCount(), 4);
  KyrSubdGraphFace* inside = graph._GraphFaces[1];
  EXPECT_EQ(inside->_OuterContour->_Path->GetBarCount(), 4);
  EXPECT_EQ(inside->_InnerContours.GetCount(), 0);
  EXPECT_EQ(graph.IsSingleFace(), KyrSubdBooleanFalse);
  graph.Clean();
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors);
}

// A bar over the first `count` edges of `loop`, in loop direction, between two connectors of
// `graph` (the start one listed dangling when `danglingStart`); the graph's clean-up frees it.
KyrSubdBar* ChainBar(KyrSubdGraph& graph, KyrVqLoop* loop, int count, bool danglingStart = false) {
  auto* bar = new KyrSubdBar;
  auto* start = new KyrSubdConnector;
  auto* end = new KyrSubdConnector;
  (danglingStart ? graph._DanglingConnectors : graph._Connectors).Add(start);
  graph._Connectors.Add(end);
  bar->SetConnector(start);
  bar->_EndConnector = end;
  bar->_Edges = new KyrSubdArrayEdgeP(4);
  KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
  for (int i = 0; i < count; ++i, edge = edge->GetNextInEdgeDomain())
    bar->AddEdge(edge, edge->GetOriVsEdgeDomain() == KyrSubdBooleanTrue ? 1 : -1);
  return bar;
}

::testing::AssertionResult At(const KyrSurParam& param, double u, double v) {
  if (std::fabs(param.GetU() - u) < 1e-9 && std::fabs(param.GetV() - v) < 1e-9)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << param.GetU() << ", " << param.GetV() << ") instead of (" << u << ", " << v << ")";
}

TEST_F(KyrSubdGraphResultFacesTest, BarPoints_AreTheBarsVerticesAndMiddlesOnTheSurface) {
  // The rectangle (0,0) (2,0) (2,2) (0,2): the bars of its path start at the corners in order.
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  KyrSubdGraph graph;
  LayBars(graph, KyrTestBrep::Loops(face)[0], true);
  KyrSubdBar* first = graph._Paths[0]->GetBar(0);
  KyrSurParam param;
  first->GetStartParam(param);
  EXPECT_TRUE(At(param, 0, 0));
  first->GetEndParam(param);
  EXPECT_TRUE(At(param, 2, 0));
  first->GetMiddleParam(param);
  EXPECT_TRUE(At(param, 1, 0));
  // The same edge run the other way.
  KyrSubdBar* reversed = first->_Opposite ? nullptr : first->CreateReversedCopy();
  ASSERT_NE(reversed, nullptr);
  reversed->GetStartParam(param);
  EXPECT_TRUE(At(param, 2, 0));
  reversed->GetEndParam(param);
  EXPECT_TRUE(At(param, 0, 0));
  delete reversed;
  graph.Clean();

  // Chains: an odd count has its middle inside the middle edge, an even count at the vertex
  // where edge n/2 starts.
  struct Case {
    int edges;
    double endU, endV, middleU, middleV;
  };
  for (const Case& c : {Case{2, 2, 2, 2, 0}, Case{3, 0, 2, 2, 1}, Case{4, 0, 0, 2, 2}}) {
    SCOPED_TRACE(c.edges);
    KyrVqFace* square = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
    KyrSubdGraph chains;
    KyrSubdBar* chain = ChainBar(chains, KyrTestBrep::Loops(square)[0], c.edges);
    chain->GetStartParam(param);
    EXPECT_TRUE(At(param, 0, 0));
    chain->GetEndParam(param);
    EXPECT_TRUE(At(param, c.endU, c.endV));
    chain->GetMiddleParam(param);
    EXPECT_TRUE(At(param, c.middleU, c.middleV));
    chains.Clean();
  }

  // An empty chain is the bar's own error.
  KyrSubdBar empty;
  empty._Edges = new KyrSubdArrayEdgeP(4);
  for (auto read : {&KyrSubdBar::GetStartParam, &KyrSubdBar::GetEndParam,
                    &KyrSubdBar::GetMiddleParam}) {
    try {
      (empty.*read)(param);
      ADD_FAILURE() << "an empty chain gave a point";
    } catch (const KyrSubdBarIntError& error) {
      EXPECT_EQ(error.GetId(), 0x20002u);
    }
  }
}

TEST_F(KyrSubdGraphResultFacesTest, EdgePosition_SamplesTheEdgeAgainstThePathsLoop) {
  // The path runs around [0, 3] x [0, 3]; the edges are those of other faces of the plane.
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  KyrSubdGraph graph;
  LayBars(graph, KyrTestBrep::Loops(face)[0], true);
  KyrSubdPath* path = graph._Paths[0];
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> corners;
    KyrSubdPosition position;
  };
  const std::vector<Case> cases = {
      {"inside", {{1, 1}, {2, 1}, {2, 2}, {1, 2}}, KyrSubdPositionIn},
      {"outside", {{5, 5}, {6, 5}, {6, 6}, {5, 6}}, KyrSubdPositionOut},
      // Its first edge runs along the path's first bar, (0,0) to (1,0): every sample is on the
      // boundary.
      {"along the boundary", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, KyrSubdPositionBoundary},
      // Its first edge leaves the boundary at (3,1) for the outside; the first sample decides.
      {"from the boundary outwards", {{3, 1}, {4, 1}, {4, 2}, {3, 2}}, KyrSubdPositionOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrVqFace* other = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {c.corners});
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();  // where the path's loop is made
      KyrSubdPath::PositionCaches caches(10);
      KyrVqLoop* slot = nullptr;
      EXPECT_EQ(path->ComputeEdgePosition(KyrTestBrep::Loops(other)[0]->GetFirstEdge(), caches,
                                          &slot),
                c.position);
      EXPECT_EQ(slot, path->GetLoop());  // the loop used is handed back
      parameters->_ContainerBody = nullptr;
    });
  }
  graph.Clean();
}

// CreateFaces under the full-loop rule (a compatible operation), with the new faces given.
void CreateFacesCompatible(KyrSubdGraph& graph, KyrSubdFace* face, KyrSubdArrayOccurenceP& faces,
                           KyrVqBody* body) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_OperationType = KyrSubdOperationCompatible;
    parameters->_ContainerBody = body;
    try {
      graph.CreateFaces(face, &faces);
    } catch (...) {
      parameters->_ContainerBody = nullptr;
      throw;
    }
    parameters->_ContainerBody = nullptr;
  });
}

TEST_F(KyrSubdGraphResultFacesTest, DanglingVertex_GoesToTheNewFaceAroundIt) {
  struct Case {
    const char* name;
    bool touched;
  };
  for (const Case& c : {Case{"untouched: moved", false}, Case{"touched: copied", true}}) {
    SCOPED_TRACE(c.name);
    KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();  // the point (0.5, 0.5)
    KyrSubdFace* cut = fixture.face->GetSubdFace();
    KyrSubdFace* around = Square(0, 0);
    KyrSubdFace* aside = Square(2, 0);
    fixture.domain->SetTouched(c.touched);
    KyrSubdGraph graph;
    auto* connector = new KyrSubdConnector;
    connector->_Vertex = fixture.vertex;
    graph._DanglingConnectors.Add(connector);
    KyrSubdArrayOccurenceP faces;
    faces.Add(aside);
    faces.Add(around);
    CreateFacesCompatible(graph, cut, faces, brep_.Body());
    short location = 0;
    const bool stays = cut->GetDomains()->Locate(fixture.domain, location) >= 0;
    EXPECT_EQ(stays, c.touched);
    EXPECT_EQ(aside->GetDomains()->Size(), 1);
    ASSERT_EQ(around->GetDomains()->Size(), 2);
    KyrVqDomain* placed = nullptr;
    around->GetDomains()->Access(1, placed, location);
    EXPECT_EQ(location, 2);
    auto* vertexInFace = dynamic_cast<KyrVqVertexInFace*>(placed);
    ASSERT_NE(vertexInFace, nullptr);
    EXPECT_EQ(vertexInFace == fixture.domain, !c.touched);
    EXPECT_EQ(vertexInFace->GetVertex(), fixture.vertex);
    EXPECT_EQ(vertexInFace->GetPointOnSurface(), fixture.domain->GetPointOnSurface());
    graph.Clean();
  }
}

TEST_F(KyrSubdGraphResultFacesTest, DanglingVertex_WithNothingToPlaceOrNoFaceAroundRaises) {
  KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();
  KyrSubdFace* cut = fixture.face->GetSubdFace();
  // A corner of the face: no vertex in face of the face holds it.
  auto* corner = dynamic_cast<KyrVqVertex*>(
      KyrTestBrep::Loops(fixture.face)[0]->GetFirstEdge()->GetStartClass());
  ASSERT_NE(corner, nullptr);
  struct Case {
    const char* name;
    KyrVqVertex* vertex;
    double u0;
  };
  for (const Case& c : {Case{"a vertex the face does not hold", corner, 0},
                        Case{"no new face around it", fixture.vertex, 2}}) {
    SCOPED_TRACE(c.name);
    KyrSubdGraph graph;
    auto* connector = new KyrSubdConnector;
    connector->_Vertex = c.vertex;
    graph._DanglingConnectors.Add(connector);
    KyrSubdArrayOccurenceP faces;
    faces.Add(Square(c.u0, 0));
    EXPECT_EQ(CodeOf([&] { CreateFacesCompatible(graph, cut, faces, brep_.Body()); }), 0x2000du);
    graph.Clean();
  }
}

TEST_F(KyrSubdGraphResultFacesTest, DanglingEdge_ItsLoopWithoutInteriorGoesToTheNewFaceAroundIt) {
  // The dangling pair is one edge run both ways; its loop (here the loop of a small face,
  // located 2) leaves its face for the new face that surrounds it.
  KyrVqFace* holder = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(holder)[0];
  KyrVqFace* cutFace = Square3();
  KyrSubdFace* aside = Square(5, 0);
  KyrSubdFace* around = Square3()->GetSubdFace();
  struct Case {
    const char* name;
    short location;
    bool opposite;
    unsigned code;
  };
  const std::vector<Case> cases = {
      {"a loop with an interior", 1, true, 0x2000du},
      {"an opposite that does not end at the connector", 2, false, 0x2000du},
      {"a loop without interior", 2, true, 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loop->SetLocation(c.location);
    KyrSubdGraph graph;
    KyrSubdBar* bar = ChainBar(graph, loop, 1, true);
    KyrSubdBar* opposite = KyrSubdGraphTest::MakeTwin(bar);
    if (!c.opposite) opposite->_EndConnector = nullptr;
    KyrSubdArrayOccurenceP faces;
    faces.Add(aside);
    faces.Add(around);
    EXPECT_EQ(CodeOf([&] { CreateFacesCompatible(graph, cutFace->GetSubdFace(), faces,
                                                 brep_.Body()); }),
              c.code);
    if (!c.opposite) opposite->_EndConnector = bar->_StartConnector;
    if (c.code == 0) {
      short location = 0;
      EXPECT_LT(holder->GetSubdFace()->GetDomains()->Locate(loop, location), 0);
      ASSERT_GE(around->GetDomains()->Locate(loop, location), 0);
      EXPECT_EQ(location, 2);
      EXPECT_EQ(loop->RetrieveFace(), around);
      EXPECT_EQ(aside->GetDomains()->Size(), 1);
    }
    graph.Clean();
  }
}

// Outside a compatible operation the dangling connectors are left alone unless the level reaches
// the threshold of "Boolean_ConsiderFullLoop" in a boolean (-1 is none), or the operation is one
// of the four volume booleans, whose face decomposition keeps dangling chains below that level
// only where the operands touch (a union or a difference) or where the cut face already held a
// full loop (any of the four); a connector of a vertex that the cut face does not hold shows
// whether they were placed (it cannot be).
TEST_F(KyrSubdGraphResultFacesTest, CreateFaces_PlacesDanglingConnectorsOnlyUnderTheFullLoopRule) {
  KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();
  KyrSubdFace* cut = fixture.face->GetSubdFace();
  auto* corner = dynamic_cast<KyrVqVertex*>(
      KyrTestBrep::Loops(fixture.face)[0]->GetFirstEdge()->GetStartClass());
  ASSERT_NE(corner, nullptr);
  struct Case {
    const char* name;
    KyrSubdOperation operation;
    bool forced;  // the threshold is forced down to level 0
    unsigned code;
  };
  const std::vector<Case> cases = {
      {"an intersection without override", KyrSubdOperationIntersection, false, 0x2000du},
      {"a symmetric difference without override", KyrSubdOperationDelta, false, 0x2000du},
      {"a union without override", KyrSubdOperationUnion, false, 0x2000du},
      {"a difference without override", KyrSubdOperationDifference, false, 0x2000du},
      {"no operation at the threshold", KyrSubdOperationUnset, true, 0u},
      {"a healing at the threshold", KyrSubdOperationHealing, true, 0u},
      {"a difference at the threshold", KyrSubdOperationDifference, true, 0x2000du},
      {"a compatible operation", KyrSubdOperationCompatible, false, 0x2000du},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrOrxVersionningHooks::UnforceAll();
    if (c.forced) KyrOrxVersionningHooks::Force("Boolean_ConsiderFullLoop", 0);
    KyrReadOnceHooks::ForgetAll();
    KyrSubdGraph graph;
    auto* connector = new KyrSubdConnector;
    connector->_Vertex = corner;
    graph._DanglingConnectors.Add(connector);
    KyrSubdArrayOccurenceP faces;
    faces.Add(Square(0, 0));
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = c.operation;
      parameters->_ContainerBody = brep_.Body();
      EXPECT_EQ(CodeOf([&] { graph.CreateFaces(cut, &faces); }), c.code);
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(faces.GetCount(), 1);
    graph.Clean();
  }
  KyrOrxVersionningHooks::UnforceAll();
  KyrReadOnceHooks::ForgetAll();
}

// A loop inside the hole of the first new face and inside the outer loop of the second goes to
// the second; alone, the first face is taken without looking at its holes.
TEST_F(KyrSubdGraphResultFacesTest, FaceAroundLoop_ALoopInAHoleOfTheFirstGoesToTheSecond) {
  KyrSubdFace* holed =
      brep_
          .MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                    {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}})
          ->GetSubdFace();
  KyrSubdFace* island =
      brep_
          .MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                    {{{1.2, 1.2}, {1.8, 1.2}, {1.8, 1.8}, {1.2, 1.8}}})
          ->GetSubdFace();
  KyrVqLoop* loop = KyrTestBrep::Loops(
      brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{1.4, 1.4}, {1.6, 1.4}, {1.6, 1.6}, {1.4, 1.6}}}))[0];
  KyrSubdGraph graph;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrSubdArrayOccurenceP both;
    both.Add(holed);
    both.Add(island);
    EXPECT_EQ(graph.FindFaceAroundLoop(&both, loop), island);
    KyrSubdArrayOccurenceP first;
    first.Add(holed);
    EXPECT_EQ(graph.FindFaceAroundLoop(&first, loop), holed);
  });
}

TEST_F(KyrSubdGraphResultFacesTest, VertexSurParam_ComesFromItsPointOnTheSurfaceOrRaises) {
  KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();  // the point (0.5, 0.5)
  struct Case {
    const char* name;
    KyrPoint* point;
    unsigned code;
  };
  const std::vector<Case> cases = {
      {"a point on the surface", static_cast<KyrPoint*>(fixture.domain->GetPointOnSurface()), 0u},
      {"no support point", nullptr, 0x2000du},
      {"a point on neither a surface nor an edge curve",
       static_cast<KyrPoint*>(factory_.CreateCartesianPoint(KyrMathPoint(0.5, 0.5, 0))), 0x2000du},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdOccurence* occurrence = new KyrSubdVertex(c.point);
    auto* vertex = static_cast<KyrSubdVertex*>(occurrence);
    KyrSurParam param;
    EXPECT_EQ(CodeOf([&] { vertex->ComputeSurParam(param); }), c.code);
    if (c.code == 0) {
      EXPECT_TRUE(At(param, 0.5, 0.5));
    }
    vertex->SetSupportPoint(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}

TEST_F(KyrSubdGraphResultFacesTest, InnerDomains_AreLocatedTwoAndOnlyAddingMarksTheLoopReversed) {
  KyrVqFace* holder = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(holder)[0];
  holder->GetSubdFace()->UnlinkLoop(loop);
  KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();
  KyrSubdFace* target = Square(0, 0);
  loop->SetReversedInFace(false);
  target->AddInnerDomain(loop);
  short location = 0;
  ASSERT_GE(target->GetDomains()->Locate(loop, location), 0);
  EXPECT_EQ(location, 2);
  EXPECT_EQ(loop->RetrieveFace(), target);
  EXPECT_TRUE(loop->IsReversedInFace());  // it had an interior before
  fixture.face->GetSubdFace()->GetDomains()->Remove(fixture.domain, 0);
  target->InsertInnerDomain(fixture.domain);
  ASSERT_GE(target->GetDomains()->Locate(fixture.domain, location), 0);
  EXPECT_EQ(location, 2);
  // A loop inserted keeps its reversed mark.
  KyrVqFace* other = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}}});
  KyrVqLoop* inserted = KyrTestBrep::Loops(other)[0];
  other->GetSubdFace()->UnlinkLoop(inserted);
  target->InsertInnerDomain(inserted);
  ASSERT_GE(target->GetDomains()->Locate(inserted, location), 0);
  EXPECT_EQ(location, 2);
  EXPECT_FALSE(inserted->IsReversedInFace());
  EXPECT_EQ(CodeOf([&] { target->AddInnerDomain(nullptr); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { target->InsertInnerDomain(nullptr); }), 0x2000du);
}

// The loops of `face`: location and count of edges of each, in domain order.
std::vector<std::pair<short, int>> LoopShapes(KyrSubdFace* face) {
  std::vector<std::pair<short, int>> shapes;
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    auto* loop = dynamic_cast<KyrVqLoop*>(domain);
    if (!loop) continue;
    int edges = 0;
    for (KyrSubdBoundingEdge* edge = loop->GetFirstEdge(); edge && edges < 100;) {
      ++edges;
      edge = edge->GetNextInEdgeDomain();
      if (edge == loop->GetFirstEdge()) break;
    }
    shapes.emplace_back(location, edges);
  }
  return shapes;
}

TEST_F(KyrSubdGraphResultFacesTest, DanglingChain_OnATouchedLoopGetsATwoEdgeLoopPerEdge) {
  // A chain of two edges run both ways, (1,1) (2,1) (2,2) and back: its loop was touched by the
  // cut, so each edge and its other use make a new loop without interior in the face around.
  KyrVqFace* holder = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{1, 1}, {2, 1}, {2, 2}, {2, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(holder)[0];
  loop->SetLocation(2);
  loop->SetTouched(true);
  KyrVqFace* cutFace = Square3();
  KyrSubdFace* aside = Square(5, 0);
  KyrSubdFace* around = Square3()->GetSubdFace();
  KyrSubdGraph graph;
  KyrSubdBar* bar = ChainBar(graph, loop, 2, true);
  // The opposite runs back over the other uses of the two edges, read through the bar's records.
  auto* opposite = new KyrSubdBar;
  opposite->SetConnector(bar->_EndConnector);
  opposite->_EndConnector = bar->_StartConnector;
  opposite->_Edges = new KyrSubdArrayEdgeP(4);
  KyrSubdBoundingEdge* back = loop->GetFirstEdge()->GetNextInEdgeDomain()->GetNextInEdgeDomain();
  KyrSubdEdge* uses[] = {back, back->GetNextInEdgeDomain()};
  for (KyrSubdEdge* use : uses) opposite->_Edges->Add(use);
  bar->LinkOpposite(opposite);
  ASSERT_EQ(uses[1]->GetVqEdge(), bar->GetEdge(0)->GetVqEdge());
  KyrSubdArrayOccurenceP faces;
  faces.Add(aside);
  faces.Add(around);
  CreateFacesCompatible(graph, cutFace->GetSubdFace(), faces, brep_.Body());
  using Shapes = std::vector<std::pair<short, int>>;
  EXPECT_EQ(LoopShapes(around), (Shapes{{1, 4}, {2, 2}, {2, 2}}));
  EXPECT_EQ(aside->GetDomains()->Size(), 1);
  // Each new loop runs one model edge both ways.
  KyrVqLocatedDomains* domains = around->GetDomains();
  for (int i = 1; i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    auto* made = dynamic_cast<KyrVqLoop*>(domain);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, loop);
    KyrSubdBoundingEdge* first = made->GetFirstEdge();
    EXPECT_EQ(first->GetNextInEdgeDomain()->GetVqEdge(), first->GetVqEdge());
  }
  graph.Clean();
}

// A dangling edge run both ways whose two uses already make an untouched loop without interior,
// held by a face of its own: the loop of a modifiable face moves to the new face around it; the
// loop of a frozen face stays in that face, and the new face gets a two-edge loop of its own,
// into which the two uses move (as the uses of every exported loop do). Either way the loop ends
// in one face and each use in one loop.
TEST_F(KyrSubdGraphResultFacesTest, DanglingEdge_OnTheLoopOfAFrozenFaceGetsANewTwoEdgeLoop) {
  struct Case {
    const char* name;
    bool frozen;
  };
  for (const Case& c : {Case{"modifiable: the loop moves", false},
                        Case{"frozen: a new loop", true}}) {
    SCOPED_TRACE(c.name);
    KyrTestBrep brep(factory_);
    KyrVqFace* holder = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {{{1, 1}, {2, 1}}});
    KyrVqLoop* loop = KyrTestBrep::Loops(holder)[0];
    loop->SetLocation(2);
    if (c.frozen) holder->SetStateBits(KyrOrxObject::kFrozen1);
    KyrVqFace* cutFace = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
    KyrSubdFace* around = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0), {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}})
                              ->GetSubdFace();
    KyrSubdGraph graph;
    KyrSubdBar* bar = ChainBar(graph, loop, 1, true);
    auto* opposite = new KyrSubdBar;
    opposite->SetConnector(bar->_EndConnector);
    opposite->_EndConnector = bar->_StartConnector;
    opposite->_Edges = new KyrSubdArrayEdgeP(4);
    KyrSubdBoundingEdge* back = loop->GetFirstEdge()->GetNextInEdgeDomain();
    ASSERT_NE(back, loop->GetFirstEdge());
    ASSERT_EQ(back->GetNextInEdgeDomain(), loop->GetFirstEdge());
    opposite->_Edges->Add(back);
    bar->LinkOpposite(opposite);
    KyrSubdArrayOccurenceP faces;
    faces.Add(around);
    CreateFacesCompatible(graph, cutFace->GetSubdFace(), faces, brep.Body());
    short location = 0;
    const bool stays = holder->GetSubdFace()->GetDomains()->Locate(loop, location) >= 0;
    const bool moved = around->GetDomains()->Locate(loop, location) >= 0;
    EXPECT_EQ(stays, c.frozen);
    EXPECT_EQ(moved, !c.frozen);
    EXPECT_EQ(loop->RetrieveFace(), c.frozen ? holder->GetSubdFace() : around);
    using Shapes = std::vector<std::pair<short, int>>;
    EXPECT_EQ(LoopShapes(around), (Shapes{{1, 4}, {2, 2}}));
    EXPECT_EQ(LoopShapes(holder->GetSubdFace()), c.frozen ? (Shapes{{2, 0}}) : (Shapes{}));
    graph.Clean();
  }
}

TEST_F(KyrSubdGraphResultFacesTest, ExportSplitLoops_SplitsAtTheConnectorsLeftTwice) {
  using Shapes = std::vector<std::pair<short, int>>;
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> corners;
    int location;
    Shapes expected;
    bool older = false;  // below the level of the split of loops
    unsigned code = 0;
    bool compatible = false;
  };
  // Three lobes hang at (1,1): the square [0,1]^2 around the path's start and two triangles.
  const std::vector<std::pair<double, double>> clover = {
      {0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 1}, {0.5, 2}, {0, 2}, {1, 1}, {0, 1}};
  const std::vector<Case> cases = {
      {"a simple loop", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, {{1, 4}}},
      // A lobe inside the square hangs at the corner (3,3): the square is the outer loop and
      // the lobe a hole.
      {"a lobe inside",
       {{0, 0}, {3, 0}, {3, 3}, {2, 1}, {1, 1}, {1, 2}, {3, 3}, {0, 3}},
       1,
       {{1, 4}, {-1, 4}}},
      // Two squares side by side through (1,1): no loop holds the other, so the path stays one
      // outer loop.
      {"two lobes side by side",
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}},
       1,
       {{1, 8}}},
      // As holes, the two side-by-side lobes are two holes.
      {"two holes side by side",
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}},
       -1,
       {{-1, 4}, {-1, 4}}},
      // Below the split level a path is not split, but in a compatible operation; there an
      // outer loop that holds neither lobe is an inconsistency.
      {"two holes side by side, older level",
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}},
       -1,
       {{-1, 8}},
       true},
      {"two lobes side by side, older level",
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}},
       1,
       {{1, 8}},
       true},
      {"two lobes side by side, older level, compatible operation",
       {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}},
       1,
       {},
       true,
       0x2000du,
       true},
      // Leaving (1,1) three times: a new loop at the first and second arrivals, and the first
      // loop resumed after the third.
      {"three holes at one corner", clover, -1, {{-1, 4}, {-1, 3}, {-1, 3}}},
      {"three lobes at one corner", clover, 1, {{1, 10}}},
  };
  double offset = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on faces of its own, away from the others.
    std::vector<std::pair<double, double>> corners = c.corners;
    for (auto& corner : corners) corner.first += offset;
    offset += 10;
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {corners});
    KyrSubdFace* target = Square(offset - 5, 50);
    target->UnlinkLoop(target->GetFirstOuterLoop());
    KyrSubdGraph graph;
    LayBars(graph, KyrTestBrep::Loops(face)[0], true);
    KyrSubdPath* path = graph._Paths[0];
    ASSERT_EQ(path->_Closed, KyrSubdBooleanTrue);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      if (c.older)
        configuration->SetOrxLevel("Orx_Versionning_Boolean_SplitLoop",
                                   KyrOrxVersionLevel_Boolean_SplitLoop - 1);
      if (c.compatible) parameters->_OperationType = KyrSubdOperationCompatible;
      parameters->_ContainerBody = brep_.Body();
      EXPECT_EQ(CodeOf([&] { path->ExportSplitLoops(target, c.location); }), c.code);
      parameters->_ContainerBody = nullptr;
    });
    if (c.code == 0) {
      EXPECT_EQ(LoopShapes(target), c.expected);
    }
    EXPECT_FALSE(KyrSubdBar::IsMarking());
    EXPECT_FALSE(KyrSubdConnector::IsMarking());
    graph.Clean();
  }
}


// A path that runs along an edge both ways (a bar and its opposite): one loop of all its bars at
// any level, but in a compatible operation the edge becomes a two-edge loop without interior and
// the rest of the path its own loop.
TEST_F(KyrSubdGraphResultFacesTest, ExportSplitLoops_AnEdgeRunBothWaysSplitsOnlyWhenCompatible) {
  using Shapes = std::vector<std::pair<short, int>>;
  struct Case {
    const char* name;
    bool older;
    bool compatible;
    Shapes expected;
  };
  const std::vector<Case> cases = {
      {"split level", false, false, {{1, 6}}},
      {"older level", true, false, {{1, 6}}},
      {"compatible operation", false, true, {{1, 4}, {2, 2}}},
  };
  double offset = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The square [0, 1]^2 with a slit from (1, 0) in to (0.5, 0.5) and back.
    std::vector<std::pair<double, double>> corners = {{0, 0}, {1, 0}, {0.5, 0.5},
                                                      {1, 0}, {1, 1}, {0, 1}};
    for (auto& corner : corners) corner.first += offset;
    offset += 10;
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {corners});
    KyrSubdFace* target = Square(offset - 5, 50);
    target->UnlinkLoop(target->GetFirstOuterLoop());
    KyrSubdGraph graph;
    LayBars(graph, KyrTestBrep::Loops(face)[0], true);
    KyrSubdPath* path = graph._Paths[0];
    ASSERT_EQ(path->GetBarCount(), 6);
    ASSERT_EQ(path->_Closed, KyrSubdBooleanTrue);
    ASSERT_EQ(path->GetBar(1)->GetEdge(0)->GetClass(), path->GetBar(2)->GetEdge(0)->GetClass())
        << "the slit is one edge run both ways";
    path->GetBar(1)->LinkOpposite(path->GetBar(2));
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      if (c.older)
        configuration->SetOrxLevel("Orx_Versionning_Boolean_SplitLoop",
                                   KyrOrxVersionLevel_Boolean_SplitLoop - 1);
      if (c.compatible) parameters->_OperationType = KyrSubdOperationCompatible;
      parameters->_ContainerBody = brep_.Body();
      EXPECT_EQ(CodeOf([&] { path->ExportSplitLoops(target, 1); }), 0u);
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(LoopShapes(target), c.expected);
    path->GetBar(1)->_Opposite = nullptr;
    path->GetBar(2)->_Opposite = nullptr;
    graph.Clean();
  }
}

}  // namespace

// A connector listed both dangling and among the connectors is freed once by the clean-up.
TEST_F(KyrSubdGraphResultFacesTest, Clean_FreesAConnectorListedTwiceOnce) {
  const long connectors = KyrSubdConnector::LiveCount();
  KyrSubdGraph graph;
  auto* connector = new KyrSubdConnector;
  graph._DanglingConnectors.Add(connector);
  graph._Connectors.Add(connector);
  graph.Clean();
  EXPECT_EQ(graph._Connectors.GetCount(), 0);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors);
}

// ---- Positions of paths, nesting of islands ------------------------------------------------

namespace {

// A square loop of the plane z = 0 with corners (u0, v0) and (u1, v1).
std::vector<std::pair<double, double>> SquareCorners(double u0, double v0, double u1, double v1) {
  return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
}

TEST_F(KyrSubdGraphResultFacesTest, PathPosition_InOutAndOnTheBoundaryOfAClosedPath) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {SquareCorners(0, 0, 3, 3)});
  KyrSubdGraph graph;
  LayBars(graph, KyrTestBrep::Loops(face)[0], true);
  KyrSubdPath* path = graph._Paths[0];
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> corners;  // empty: the path itself
    KyrSubdPosition position;
    int inside;
  };
  const std::vector<Case> cases = {
      {"inside", SquareCorners(1, 1, 2, 2), KyrSubdPositionIn, 1},
      {"outside", SquareCorners(5, 5, 6, 6), KyrSubdPositionOut, 0},
      {"on the boundary", {}, KyrSubdPositionBoundary, 1},
      // The first bar lies on the path's side: the next one decides.
      {"along a side, then inside", SquareCorners(0, 0, 1, 1), KyrSubdPositionIn, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdGraph others;
    KyrSubdPath* tested = path;
    if (!c.corners.empty()) {
      KyrVqFace* other = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0), {c.corners});
      LayBars(others, KyrTestBrep::Loops(other)[0], true);
      tested = others._Paths[0];
    }
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      for (int mode : {0, 1}) EXPECT_EQ(path->ComputePathPosition(tested, mode), c.position);
      EXPECT_EQ(path->IsInside(tested), c.inside);
      parameters->_ContainerBody = nullptr;
    });
    others.Clean();
  }
  // Nothing decides for a path without bars: UNKNOWN, which IsInside refuses.
  KyrSubdPath empty;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep_.Body();
    EXPECT_EQ(path->ComputePathPosition(&empty, 1), KyrSubdPositionUnknown);
    EXPECT_EQ(CodeOf([&] { path->IsInside(&empty); }), 0x20003u);
    parameters->_ContainerBody = nullptr;
  });
  graph.Clean();
}

// Within a placing scope a closed path asked again and again about other paths answers as it does
// outside one, for paths far from its loop's box as for paths in the box but outside the loop
// (the notch of an L), and leaves the bars of the path asked about reset as a query does.
TEST_F(KyrSubdGraphResultFacesTest, PathPosition_InAPlacingScopeAnswersAsOutsideOne) {
  KyrVqFace* face =
      brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                     {{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}});
  KyrSubdGraph graph;
  LayBars(graph, KyrTestBrep::Loops(face)[0], true);
  KyrSubdPath* path = graph._Paths[0];
  struct Tested {
    const char* name;
    std::vector<std::pair<double, double>> corners;
    KyrSubdPosition position;
  };
  const std::vector<Tested> rows = {
      {"in the corner", SquareCorners(0.25, 0.25, 0.75, 0.75), KyrSubdPositionIn},
      {"far away", SquareCorners(5, 5, 6, 6), KyrSubdPositionOut},
      {"in the notch", SquareCorners(2, 2, 2.5, 2.5), KyrSubdPositionOut},
      {"in an arm", SquareCorners(2, 0.25, 2.5, 0.75), KyrSubdPositionIn},
      {"beside the box", SquareCorners(3.5, 0.25, 4, 0.75), KyrSubdPositionOut},
  };
  KyrSubdGraph others;
  std::vector<KyrSubdPath*> tested;
  for (const Tested& row : rows) {
    KyrVqFace* other = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {row.corners});
    LayBars(others, KyrTestBrep::Loops(other)[0], true);
    tested.push_back(others._Paths[others._Paths.GetCount() - 1]);
  }
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep_.Body();
    for (int mode : {0, 1}) {
      for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(path->ComputePathPosition(tested[i], mode), rows[i].position);
      }
    }
    const KyrSubdPath::PlacingScope placing;
    for (int round = 0; round < 3; ++round) {
      for (int mode : {0, 1}) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
          SCOPED_TRACE(rows[i].name);
          KyrSubdBar* bar = tested[i]->GetBar(0);
          bar->_Position = KyrSubdPositionIn;
          bar->_StartConnector->_Position = KyrSubdPositionIn;
          EXPECT_EQ(path->ComputePathPosition(tested[i], mode), rows[i].position)
              << "round " << round << ", mode " << mode;
          EXPECT_EQ(bar->_Position, KyrSubdPositionUnset);
          EXPECT_EQ(bar->_StartConnector->_Position, KyrSubdPositionUnset);
        }
      }
    }
    parameters->_ContainerBody = nullptr;
  });
  others.Clean();
  graph.Clean();
}

// The points a bar is placed by against [0, 3]^2: in mode 0 its start, then its end when the
// start is on the boundary; in mode 1 its middle first.
TEST_F(KyrSubdGraphResultFacesTest, BarPosition_EndPointsInModeZeroAndTheMiddleInModeOne) {
  KyrVqFace* face = Square3();
  KyrSubdGraph graph;
  LayBars(graph, KyrTestBrep::Loops(face)[0], true);
  KyrSubdPath* path = graph._Paths[0];
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> corners;  // the bar runs from the first to the second
    int mode;
    KyrSubdPosition position;
  };
  const std::vector<Case> cases = {
      {"boundary start, inner end", SquareCorners(0, 1, 1, 2), 0, KyrSubdPositionIn},
      {"inner start, outer middle, mode 0", SquareCorners(2, 1, 5, 2), 0, KyrSubdPositionIn},
      {"inner start, outer middle, mode 1", SquareCorners(2, 1, 5, 2), 1, KyrSubdPositionOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdGraph others;
    KyrVqFace* other = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                      KyrMathVector(0, 1, 0), {c.corners});
    LayBars(others, KyrTestBrep::Loops(other)[0], true);
    KyrSubdBar* bar = others._Paths[0]->GetBar(0);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      KyrSubdPath::PositionCaches caches(10);
      EXPECT_EQ(path->ComputeBarPosition(bar, caches, c.mode, nullptr), c.position);
      parameters->_ContainerBody = nullptr;
    });
    others.Clean();
  }
  graph.Clean();
}

// In mode 0 a path of exterior bars turns positively without asking its loop, even a loop that
// runs the other way.
TEST_F(KyrSubdGraphResultFacesTest, Orientation_OfExteriorBarsIsTrueInModeZeroWhateverTheLoop) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {0, 3}, {3, 3}, {3, 0}}});
  KyrSubdGraph graph;
  LayBars(graph, KyrTestBrep::Loops(face)[0], true);
  KyrSubdPath* path = graph._Paths[0];
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_ContainerBody = brep_.Body();
    EXPECT_EQ(path->ComputeOrientation(configuration, 1), KyrSubdBooleanFalse);
    EXPECT_EQ(path->ComputeOrientation(configuration, 0), KyrSubdBooleanTrue);
    parameters->_ContainerBody = nullptr;
  });
  KyrSubdPath empty;
  EXPECT_EQ(CodeOf([&] { empty.ComputeOrientation(nullptr, 0); }), 0x2000du);
  graph.Clean();
}

// The graph faces as the model edges of their outer path and of each hole, each sorted: the
// same regions give the same description whatever the order of the faces and holes.
using EdgeSet = std::vector<const void*>;
EdgeSet EdgesOf(KyrSubdPath* path) {
  EdgeSet edges;
  for (int i = 0; i < path->GetBarCount(); ++i)
    edges.push_back(path->GetBar(i)->GetEdge(0)->GetVqEdge());
  std::sort(edges.begin(), edges.end());
  return edges;
}
std::vector<std::pair<EdgeSet, std::vector<EdgeSet>>> Regions(KyrSubdGraph& graph) {
  std::vector<std::pair<EdgeSet, std::vector<EdgeSet>>> regions;
  for (int i = 0; i < graph._GraphFaces.GetCount(); ++i) {
    KyrSubdGraphFace* face = graph._GraphFaces[i];
    std::vector<EdgeSet> holes;
    for (int k = 0; k < face->_InnerContours.GetCount(); ++k)
      holes.push_back(EdgesOf(face->_InnerContours[k]->_Path));
    std::sort(holes.begin(), holes.end());
    regions.emplace_back(EdgesOf(face->_OuterContour->_Path), holes);
  }
  std::sort(regions.begin(), regions.end());
  return regions;
}

struct IslandsRow {
  const char* name;
  std::vector<std::vector<std::pair<double, double>>> islands;  // closed inner curves
  std::vector<std::vector<int>> holes;  // per graph face (by its outer loop: 0 the face, then the
                                        // islands), the islands that are its holes
};
void PrintTo(const IslandsRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdGraphIslandsTest : public KyrSubdGraphResultFacesTest,
                                public ::testing::WithParamInterface<IslandsRow> {
 protected:
  // Lays the face [0, 9]^2 and the row's islands into `graph`; answers the loops, the face's
  // first.
  std::vector<KyrVqLoop*> Lay(KyrSubdGraph& graph) {
    std::vector<KyrVqLoop*> loops = {KyrTestBrep::Loops(outer_)[0]};
    for (KyrVqFace* island : islands_) loops.push_back(KyrTestBrep::Loops(island)[0]);
    LayBars(graph, loops[0], true);
    for (std::size_t i = 1; i < loops.size(); ++i) LayBars(graph, loops[i], false);
    return loops;
  }
  void Make() {
    outer_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                            KyrMathVector(0, 1, 0), {SquareCorners(0, 0, 9, 9)});
    for (const auto& corners : GetParam().islands)
      islands_.push_back(brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0), {corners}));
  }
  void Run(const std::function<void(KyrSubdParameters*)>& body) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_ContainerBody = brep_.Body();
      body(parameters);
      parameters->_ContainerBody = nullptr;
    });
  }
  KyrVqFace* outer_ = nullptr;
  std::vector<KyrVqFace*> islands_;
};

// The model edges of a loop, sorted.
EdgeSet EdgesOf(KyrVqLoop* loop) {
  EdgeSet edges;
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  KyrSubdBoundingEdge* edge = first;
  do {
    edges.push_back(edge->GetVqEdge());
    edge = edge->GetNextInEdgeDomain();
  } while (edge && edge != first);
  std::sort(edges.begin(), edges.end());
  return edges;
}

TEST_P(KyrSubdGraphIslandsTest, Compute_NestsTheIslandsAsTheirCurvesNest) {
  Make();
  KyrSubdGraph graph;
  const std::vector<KyrVqLoop*> loops = Lay(graph);
  KyrSubdArrayOccurenceP released;
  Run([&](KyrSubdParameters*) { graph.Compute(outer_->GetSubdFace(), &released); });
  std::vector<std::pair<EdgeSet, std::vector<EdgeSet>>> expected;
  for (std::size_t f = 0; f < GetParam().holes.size(); ++f) {
    std::vector<EdgeSet> holes;
    for (int island : GetParam().holes[f]) holes.push_back(EdgesOf(loops[island]));
    std::sort(holes.begin(), holes.end());
    expected.emplace_back(EdgesOf(loops[f]), holes);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Regions(graph), expected);
  EXPECT_EQ(graph.IsSingleFace(), KyrSubdBooleanFalse);
  graph.Clean();
}

// The quick positioning of the islands' max contours among the face's regions builds the tree
// that inserting them one by one builds.
TEST_P(KyrSubdGraphIslandsTest, QuickPosition_GivesTheTreeOfInsertionOneByOne) {
  Make();
  std::vector<std::pair<EdgeSet, std::vector<EdgeSet>>> byInsertion;
  {
    KyrSubdGraph graph;
    Lay(graph);
    KyrSubdArrayOccurenceP released;
    Run([&](KyrSubdParameters*) { graph.Compute(outer_->GetSubdFace(), &released); });
    byInsertion = Regions(graph);
    graph.Clean();
  }
  KyrSubdGraph graph;
  Lay(graph);
  Run([&](KyrSubdParameters*) {
    graph.BuildConnectedBarSets();
    graph.BuildContours();
    graph._RootContour = new KyrSubdContourMin(nullptr);
    graph._RootContour->SetContainsAll(1);
    ASSERT_EQ(graph._ExternalBarSets.GetCount(), 1);
    KyrSubdContourMax* face = graph._ExternalBarSets[0]->TakeMaxContour(0);
    graph._RootContour->AppendChild(face);
    face->SetContainsAll(1);
    KyrSubdArrayContourMaxP contours(2);
    for (int i = 0; i < graph._InternalBarSets.GetCount(); ++i)
      contours.Add(graph._InternalBarSets[i]->TakeMaxContour(0));
    graph._RootContour->QuickPosition(contours);
    graph.CollectGraphFaces();
  });
  EXPECT_EQ(Regions(graph), byInsertion);
  EXPECT_EQ(static_cast<int>(byInsertion.size()), graph._GraphFaces.GetCount());
  graph.Clean();
}

INSTANTIATE_TEST_SUITE_P(
    Curves, KyrSubdGraphIslandsTest,
    ::testing::Values(
        IslandsRow{"OneIsland", {SquareCorners(3, 3, 6, 6)}, {{1}, {}}},
        IslandsRow{"TwoSideBySide",
                   {SquareCorners(1, 1, 3, 3), SquareCorners(5, 5, 8, 8)},
                   {{1, 2}, {}, {}}},
        IslandsRow{"ThreeNested",
                   {SquareCorners(1, 1, 8, 8), SquareCorners(2, 2, 7, 7),
                    SquareCorners(3, 3, 6, 6)},
                   {{1}, {2}, {3}, {}}},
        IslandsRow{"NestedBesideASibling",
                   {SquareCorners(1, 1, 5, 5), SquareCorners(2, 2, 4, 4),
                    SquareCorners(6, 6, 8, 8)},
                   {{1, 3}, {2}, {}, {}}},
        // Squares listed before the square around them, one of them beside it: the outer
        // square takes in the ones inside it, whatever lies between them in the list.
        IslandsRow{"InnerOnesFirst",
                   {SquareCorners(3, 3, 4, 4), SquareCorners(2, 2, 5, 5),
                    SquareCorners(7, 7, 8.5, 8.5), SquareCorners(5.5, 5.5, 6, 6),
                    SquareCorners(1, 1, 6.5, 6.5)},
                   {{3, 5}, {}, {1}, {}, {}, {2, 4}}},
        // An L with a square in its corner and in its arm, one in its notch (in the L's box but
        // outside it) and two outside its box, before and after it.
        IslandsRow{"AroundAndInAnL",
                   {SquareCorners(7, 7, 8, 8),
                    {{1, 1}, {6, 1}, {6, 3}, {3, 3}, {3, 6}, {1, 6}},
                    SquareCorners(1.5, 1.5, 2.5, 2.5), SquareCorners(4, 1.5, 5, 2.5),
                    SquareCorners(4, 4, 5, 5), SquareCorners(7, 1, 8, 2)},
                   {{1, 2, 5, 6}, {}, {3, 4}, {}, {}, {}, {}}}),
    [](const ::testing::TestParamInfo<IslandsRow>& info) { return info.param.name; });

}  // namespace
