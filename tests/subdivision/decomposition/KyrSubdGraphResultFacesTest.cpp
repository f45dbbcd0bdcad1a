// The result faces of the graph: the new face around a vertex in face, found by the position of
// its point against the outer loop of each new face.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConnector.h"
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
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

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

}  // namespace
