// The outer loop of an uncut face laid into the decomposition graph: no corner of a square is a
// junction (two edges of the face meet there), so the loop is one bar closed on one connector.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdGraph.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::ChainOf;

// Builds a unit square, lets the loop fill a graph inside a session, then checks the result both
// ways: from path to bar to connector, and back from the model vertex and edges through their
// graph objects. With four corners and no junction, the four edges give 1 path, 1 bar and 1
// connector.
TEST(KyrEdges41LoopGraph, OuterLoopWithoutJunctions_OneBarClosedOnOneConnector) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  ForgetOwedMembersMet();
  // Counts are taken before anything is built and compared as differences, so objects still alive
  // from elsewhere in the process do not disturb the result.
  const long bars = KyrSubdBar::LiveCount();
  const long connectors = KyrSubdConnector::LiveCount();
  const long paths = KyrSubdPath::LiveCount();
  {
    KyrTestBrep brep(factory);
    KyrVqFace* face =
        brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
    const std::vector<KyrSubdBoundingEdge*> chain = ChainOf(loop);
    ASSERT_EQ(chain.size(), 4u);
    // Declared after the brep, so it is destroyed first, while the model is still there.
    KyrSubdGraph graph;
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0,
                        [&](KyrSubdParameters*) { loop->CreateGraphObjects(graph); });
    EXPECT_TRUE(NoOwedMemberMet());

    ASSERT_EQ(graph._Paths.GetCount(), 1);
    KyrSubdPath* path = graph._Paths[0];
    ASSERT_EQ(path->GetBarCount(), 1);
    KyrSubdBar* bar = path->GetBar(0);
    ASSERT_NE(bar->_StartConnector, nullptr);
    EXPECT_EQ(bar->_EndConnector, bar->_StartConnector) << "closed on itself";
    ASSERT_EQ(graph._Connectors.GetCount(), 1);
    EXPECT_EQ(graph._Connectors[0], bar->_StartConnector);
    KyrSubdBoundingVertex *first = nullptr, *ignored = nullptr;
    // The edge's own orientation is passed so that the limits come in that sense; only the first
    // one matters here.
    chain[0]->RetrieveTopologicalLimits(chain[0]->GetOriVsEdgeDomain(), first, ignored);
    auto* corner = dynamic_cast<KyrVqVertex*>(first->GetClass());
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetGraphObject(), bar->_StartConnector) << "at the first vertex";
    ASSERT_EQ(bar->GetEdgeCount(), 4);
    // The bar must hold the edges in chain order starting at chain[0], which is why its connector
    // is expected at that edge's first vertex.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(bar->GetEdge(i), chain[i]) << i;
      EXPECT_EQ(chain[i]->GetVqEdge()->GetGraphObject(), bar) << i;
    }
    EXPECT_EQ(bar->_IsExterior, KyrSubdBooleanTrue);
    EXPECT_EQ(path->UpdateClosure(), KyrSubdBooleanTrue);

    graph.Clean();
    // Model edges and the corner can still refer to graph objects after the cleaning, so remaining
    // links are undone before the counts are compared.
    for (KyrSubdBoundingEdge* edge : chain)
      if (KyrVqEdge* model = edge->GetVqEdge())
        if (model->GetGraphObject()) model->UnlinkGraphObject(model->GetGraphObject());
    if (corner->GetGraphObject()) corner->UnlinkGraphObject(nullptr);
  }
  // Read after the inner scope has closed, when both graph and brep are gone.
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors);
  EXPECT_EQ(KyrSubdPath::LiveCount(), paths);
  KyrSubdSettingsHooks::Reset();
}

}  // namespace
