/*
 * Checks how edges are grouped into connected components from a directed edge-to-edges relation,
 * using edges and faces of the unit cube. A test fills relation_ through Relate, passes it with
 * lists of created and deleted faces to a KyrConnexComponentManager, then reads the components
 * back by edge, face or index. Further tests merge components through a journal, look for the
 * common extremity of two edges and read the text dump. Relations must be entered before the
 * computation runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrCellHashTable.h"
#include "KyrConnexComponentForFastRun.h"
#include "KyrDrawerCollector.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTopology.h"

namespace {

class KyrConnexComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { cube_.MakeClosedCube(); }
  // The two points must be the ends of an edge of the cube, since the edge found is dereferenced
  // unchecked. Equal coordinates give the same pointer, which lets the tests compare edges by
  // address.
  KyrEdge* E(double x1, double y1, double z1, double x2, double y2, double z2) {
    return static_cast<KyrEdge*>(
        cube_.Edge(KyrMathPoint(x1, y1, z1), KyrMathPoint(x2, y2, z2))->GetInterface());
  }
  KyrFace* F(int k) { return static_cast<KyrFace*>(cube_.Faces()[k]->GetInterface()); }
  // The first edge of a face, as the computation takes it.
  KyrEdge* FirstEdge(KyrFace* face) {
    // The table belongs to the caller and is freed on return; the edge taken from it belongs to
    // the cube and stays usable.
    std::unique_ptr<KyrCellHashTable> edges(
        KyrOrxTopologyImpl::GetImplementVqTopology(face)->GetAllCells(1));
    return static_cast<KyrEdge*>(edges->Get(0));
  }
  // The relation goes one way, from `from` to each of `to`. An empty `to` still makes `from` known
  // to the relation, so it gets a component without neighbours.
  void Relate(KyrEdge* from, std::vector<KyrEdge*> to) {
    KyrOrxHashTable drawer;
    for (KyrEdge* edge : to) drawer.Insert(edge);
    relation_.SetDrawer(from, &drawer);
  }
  std::vector<KyrEdge*> EdgesOf(KyrConnexComponentForFastRun* component) {
    std::vector<KyrEdge*> edges;
    for (int k = 0; k < component->Size(); ++k) edges.push_back(component->GetEdge(k));
    return edges;
  }

  // factory_ stays first: cube_ is built from it and is destroyed before it.
  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrDrawerCollector relation_;
};

// a -> b -> c is one component in walk order; a handle without relation is one of its own;
// faces join the component of their first edge, two faces with one first edge share it.
TEST_F(KyrConnexComponentTest, RelatedEdgesFormOneComponentAndFacesJoinTheirFirstEdge) {
  KyrEdge* a = E(0, 0, 0, 1, 0, 0);
  KyrEdge* b = E(1, 0, 0, 1, 1, 0);
  KyrEdge* c = E(1, 1, 0, 0, 1, 0);
  KyrEdge* d = E(0, 0, 1, 1, 0, 1);
  Relate(a, {b});
  // b leads back to a, so the walk meets a cycle and must not take a again. c has no relation of
  // its own and is reached through b alone.
  Relate(b, {c, a});
  Relate(d, {});
  KyrConnexComponentManager manager;
  KyrListPtrKyrFace created, deleted;
  created.Append(F(0));
  // The same face is given twice on purpose: the component must list it once, hence the size of 1
  // below.
  created.Append(F(0));
  deleted.Append(F(5));
  EXPECT_EQ(manager.ComputeConnexComponentsWithConnexions(&relation_, created, deleted), 0);
  // Faces first (their first edges), then the handles not reached.
  KyrConnexComponentForFastRun* ofCreated = manager.GetCorrespondingComponent(FirstEdge(F(0)));
  ASSERT_NE(ofCreated, nullptr);
  EXPECT_EQ(ofCreated->GetCreatedFaces()->Size(), 1);
  EXPECT_EQ(manager.GetAssociatedComponent(F(0)), ofCreated);
  KyrConnexComponentForFastRun* chain = manager.GetCorrespondingComponent(a);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(manager.GetCorrespondingComponent(c), chain);
  EXPECT_EQ(EdgesOf(chain).size(), 3u);
  KyrConnexComponentForFastRun* alone = manager.GetCorrespondingComponent(d);
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(EdgesOf(alone), std::vector<KyrEdge*>{d});
  EXPECT_EQ(manager.GetCorrespondingComponent(FirstEdge(F(5)))->GetDeletedFaces()->Size(), 1);
  // Every handle in exactly one component.
  int handles = 0;
  // LocateEdge adds 1 for a component that holds the edge, so four edges in one component each
  // give 4; an edge held twice would give more.
  for (int i = 0; i < manager.Size(); ++i)
    for (KyrEdge* edge : {a, b, c, d}) handles += manager.GetComponent(i)->LocateEdge(edge);
  EXPECT_EQ(handles, 4);
  // Degenerate components (one edge) go, the chain stays.
  manager.RemoveDegeneratedComponents();
  for (int i = 0; i < manager.Size(); ++i) EXPECT_GE(manager.GetComponent(i)->Size(), 2);
  EXPECT_TRUE(manager.Locate(chain));
}

TEST_F(KyrConnexComponentTest, ChainOfThreeInDepthFirstOrder) {
  KyrEdge* a = E(0, 0, 0, 1, 0, 0);
  KyrEdge* b = E(1, 0, 0, 1, 1, 0);
  KyrEdge* c = E(1, 1, 0, 0, 1, 0);
  KyrEdge* d = E(0, 0, 0, 0, 1, 0);
  // Depth first takes b, then b's neighbour c, before returning to a's second neighbour d: a, b,
  // c, d. Breadth first would give a, b, d, c.
  Relate(a, {b, d});
  Relate(b, {c});
  KyrConnexComponentManager manager;
  KyrListPtrKyrFace none;
  manager.ComputeConnexComponentsWithConnexions(&relation_, none, none);
  ASSERT_EQ(manager.Size(), 1);
  EXPECT_EQ(EdgesOf(manager.GetComponent(0)), (std::vector<KyrEdge*>{a, b, c, d}));
}

// A component of created faces only takes in the components whose deleted faces are the
// origins of those faces; one with deleted faces is left alone.
TEST_F(KyrConnexComponentTest, IsolatedComponentsGatherThroughTheJournal) {
  KyrConnexComponentManager manager;
  KyrListPtrKyrFace created, deleted;
  created.Append(F(0));
  deleted.Append(F(5));
  // relation_ is empty here, so the two components come from the first edges of F(0) and F(5)
  // alone.
  manager.ComputeConnexComponentsWithConnexions(&relation_, created, deleted);
  ASSERT_EQ(manager.Size(), 2);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration;
  KyrOrxJournalList journal(configuration);
  KyrListPtrKyrIOrxObject from, to;
  // The journal entry names F(5) as the origin of F(0), the link by which the created face's
  // component takes in the deleted face's one.
  from.Append(F(5));
  to.Append(F(0));
  journal.Report(23, from, to);
  manager.GatherIsolatedComponents(&journal);
  ASSERT_EQ(manager.Size(), 1);
  EXPECT_TRUE(manager.GetComponent(0)->LocateEdge(FirstEdge(F(0))));
  EXPECT_TRUE(manager.GetComponent(0)->LocateEdge(FirstEdge(F(5))));
  configuration->Release();
}

TEST_F(KyrConnexComponentTest, CommonExtremityOfEdges) {
  KyrEdge* a = E(0, 0, 0, 1, 0, 0);
  KyrEdge* b = E(0, 0, 0, 0, 1, 0);
  // An edge compared with itself shares both ends; the start vertex is the one expected. The
  // caller owns the returned object.
  std::unique_ptr<KyrEdgeExtremityForFastRun> same(KyrEdgeExtremityForFastRun::GetCommonExtremity(a, a));
  ASSERT_NE(same, nullptr);
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  a->GetVertices(&start, &end);
  EXPECT_EQ(same->GetVertex(), start);
  EXPECT_EQ(same->GetEdgeCurve(), a->GetCurve());
  // Another edge at the same vertex lies on another curve.
  EXPECT_EQ(KyrEdgeExtremityForFastRun::GetCommonExtremity(a, b), nullptr);
  EXPECT_EQ(KyrEdgeExtremityForFastRun::GetCommonExtremity(a, nullptr), nullptr);
}

TEST_F(KyrConnexComponentTest, DumpListsFacesAndEdges) {
  KyrConnexComponentForFastRun component;
  component.Insert(E(0, 0, 0, 1, 0, 0));
  component.AddCreatedFace(F(0));
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrConnexComponentManager manager;
  manager.AddComponent(new KyrConnexComponentForFastRun(component));
  manager.Dump(KyrOrxOutput::GetOut());
  // The text is copied before the redirection is switched off.
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(text.find(" Number of Connex Components : 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Number of created Faces : 1\nFace 0: "), std::string::npos) << text;
  EXPECT_NE(text.find("Number of Edges : 1\nEdge 0: "), std::string::npos) << text;
  EXPECT_NE(text.find("  End   Vertex : "), std::string::npos) << text;
  delete manager.GetComponent(0);  // added by the caller: the manager does not own it
}

}  // namespace
