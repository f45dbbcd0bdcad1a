// The free edges of a shell in sets of connected edges: none on a closed shell, one set around
// a missing face, one set per hole; the connectors of a graph that stand on a set's vertices.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdScarAnalysis.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;
using P = KyrMathPoint;

class FreeEdgeSetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    bars0_ = KyrSubdBar::LiveCount();
    connectors0_ = KyrSubdConnector::LiveCount();
    session_ = std::make_unique<KyrSubdSession>(KyrSubdBooleanTrue, 1);
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::GetParameters()->SetConfiguration(configuration);
    configuration->Release();
  }
  void TearDown() override {
    KyrSubdDeleteEdgeSets(sets_);
    session_->SubdCleaner(nullptr);
    session_.reset();
    EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_) << "no bar outlives the call";
    EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_) << "no connector outlives the call";
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // A shell in `brep`'s body of the unit cube's faces `indices` (order of MakeUnitCube), each
  // with orientation 1; `faces` receives the cube's faces.
  static KyrVqShell* ShellOf(KyrTestBrep& brep, std::vector<int> indices,
                             std::array<KyrVqFace*, 6>* faces = nullptr) {
    const std::array<KyrVqFace*, 6> cube = brep.MakeUnitCube();
    if (faces) *faces = cube;
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    for (int i : indices) shell->AddCellImpl(cube[i], 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return shell;
  }
  // The edge curve of `face`'s outer loop on the edge from `a` to `b` of `brep`.
  static KyrSubdEdgeCurve* CurveOn(KyrTestBrep& brep, KyrVqFace* face, const P& a, const P& b) {
    KyrVqEdge* edge = brep.Edge(a, b);
    for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0)))
      if (e->GetVqEdge() == edge) return e->CastToEdgeCurve();
    return nullptr;
  }
  // Each set as the set of its edges' model edges.
  std::vector<std::set<KyrVqEdge*>> Sets() const {
    std::vector<std::set<KyrVqEdge*>> sets;
    for (int s = 0; s < sets_.GetCount(); ++s) {
      std::set<KyrVqEdge*> edges;
      for (int e = 0; e < sets_[s]->GetCount(); ++e)
        edges.insert(dynamic_cast<KyrVqEdge*>((*sets_[s])[e]->GetClass()));
      sets.push_back(edges);
    }
    return sets;
  }
  static std::set<KyrVqEdge*> Square(KyrTestBrep& brep, const P& a, const P& b, const P& c,
                                     const P& d) {
    return {brep.Edge(a, b), brep.Edge(b, c), brep.Edge(c, d), brep.Edge(d, a)};
  }
  // The index of the set that holds the edge from `a` to `b` of `brep`, -1 when none does.
  int SetHolding(KyrTestBrep& brep, const P& a, const P& b) const {
    const std::vector<std::set<KyrVqEdge*>> sets = Sets();
    for (size_t k = 0; k < sets.size(); ++k)
      if (sets[k].count(brep.Edge(a, b))) return static_cast<int>(k);
    return -1;
  }

  KyrGeoFactory factory_;
  std::unique_ptr<KyrSubdSession> session_;
  KyrSubdArrayArrayEdgePP sets_{3};
  long bars0_ = 0;
  long connectors0_ = 0;
};

// The shell's sets: none on the closed cube, the four edges around the missing face x = 1 in one
// set, and for the tube of the four side faces the squares z = 0 and z = 1 in two sets.
TEST_F(FreeEdgeSetsTest, RetrieveFreeEdges_GroupsTheFreeEdgesByConnection) {
  KyrTestBrep cube(factory_);
  KyrVqShell* closed = ShellOf(cube, {0, 1, 2, 3, 4, 5});
  closed->RetrieveFreeEdges(nullptr, &sets_, 0);
  EXPECT_EQ(sets_.GetCount(), 0);

  KyrTestBrep open(factory_);
  open.MakeOpenShell()->RetrieveFreeEdges(nullptr, &sets_, 0);
  ASSERT_EQ(sets_.GetCount(), 1);
  EXPECT_EQ(Sets()[0], Square(open, P(1, 0, 0), P(1, 1, 0), P(1, 1, 1), P(1, 0, 1)));
  KyrSubdDeleteEdgeSets(sets_);

  KyrTestBrep tube(factory_);
  ShellOf(tube, {2, 3, 4, 5})->RetrieveFreeEdges(nullptr, &sets_, 0);
  const std::set<std::set<KyrVqEdge*>> expected = {
      Square(tube, P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)),
      Square(tube, P(0, 0, 1), P(1, 0, 1), P(1, 1, 1), P(0, 1, 1))};
  const std::vector<std::set<KyrVqEdge*>> found = Sets();
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(std::set<std::set<KyrVqEdge*>>(found.begin(), found.end()), expected);
  // The graph the sets were made from is gone: no model edge or vertex keeps a graph object.
  for (const std::set<KyrVqEdge*>& set : expected)
    for (KyrVqEdge* edge : set) EXPECT_EQ(edge->GetGraphObject(), nullptr);
  EXPECT_EQ(tube.Vertex(P(0, 0, 0))->GetGraphObject(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { closed->RetrieveFreeEdges(nullptr, nullptr, 0); }), 0x2000du);
}

// Each set is a chain: every edge shares a model vertex with the one before it, and the last
// with the first, whatever the order of the faces and of their loops. The touch-down of the
// free edges walks a set from an edge to the next through their common vertex.
TEST_F(FreeEdgeSetsTest, RetrieveFreeEdges_GivesEachSetAsAChain) {
  const struct {
    const char* what;
    std::vector<int> faces;  // of the unit cube, in the order of MakeUnitCube
    std::vector<int> sets;   // the edge count of each set, sorted
  } cases[] = {
      {"the top folded over onto the side x = 1", {1, 5}, {6}},
      {"the side x = 1 folded onto the top", {5, 1}, {6}},
      {"three faces at a corner", {1, 3, 5}, {6}},
      {"the floor, a wall and the roof", {0, 2, 1}, {8}},
      {"the tube of the four walls", {2, 4, 3, 5}, {4, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KyrTestBrep brep(factory_);
    ShellOf(brep, c.faces)->RetrieveFreeEdges(nullptr, &sets_, 0);
    std::vector<int> counts;
    for (int s = 0; s < sets_.GetCount(); ++s) {
      KyrSubdArrayEdgeP& set = *sets_[s];
      counts.push_back(set.GetCount());
      for (int e = 0; e < set.GetCount(); ++e) {
        KyrSubdEdge* next = set[(e + 1) % set.GetCount()];
        EXPECT_NE(set[e]->HasCommonExtremity(next, nullptr, nullptr, nullptr, nullptr), nullptr)
            << "set " << s << ": edge " << e << " and the next";
      }
    }
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, c.sets);
    KyrSubdDeleteEdgeSets(sets_);
  }
}

// Met with a shell, the sets note the graph's connectors that stand on their vertices: on the
// tube, an edge of a wall from the floor's hole to the roof's has one connector on each set, an
// edge of the floor's hole both on the floor's set.
TEST_F(FreeEdgeSetsTest, FreeEdgesWithShell_NotesTheGraphsConnectorsOnEachSet) {
  KyrTestBrep brep(factory_);
  std::array<KyrVqFace*, 6> cube{};
  KyrVqShell* tube = ShellOf(brep, {2, 3, 4, 5}, &cube);
  const struct {
    const char* what;
    P from, to;
    int floor, roof;  // connectors on the floor's set and on the roof's
  } cases[] = {
      {"a wall edge from floor to roof", P(0, 0, 0), P(0, 0, 1), 1, 1},
      {"an edge of the floor's hole", P(0, 0, 0), P(1, 0, 0), 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KyrSubdEdgeCurve* curve = CurveOn(brep, cube[2], c.from, c.to);
    ASSERT_NE(curve, nullptr);
    KyrSubdArrayBarP bars(3);
    KyrSubdArrayConnectorP connectors(3), met(3);
    curve->AddConnectorsAndBars(KyrSubdBooleanTrue, connectors, bars);
    ASSERT_EQ(connectors.GetCount(), 2);
    KyrSubdArrayInt counts(3);
    KyrSubdIntersectFreeEdgesWithShell(nullptr, &bars, &connectors, 0, &sets_, &counts, tube, &met,
                                       0);
    ASSERT_EQ(sets_.GetCount(), 2);
    ASSERT_EQ(counts.GetCount(), 2);
    const int floor = SetHolding(brep, P(0, 0, 0), P(1, 0, 0));
    ASSERT_GE(floor, 0);
    EXPECT_EQ(counts[floor], c.floor);
    EXPECT_EQ(counts[1 - floor], c.roof);
    EXPECT_EQ(met.GetCount(), 2) << "each connector once";
    KyrSubdIntersectUnlinkGraphObjects(&connectors, &bars);
    KyrSubdDeleteEdgeSets(sets_);
  }
  // Without a shell the graph's own bars from the given index on are the free edges.
  KyrSubdArrayBarP bars(3);
  KyrSubdArrayConnectorP connectors(3);
  CurveOn(brep, cube[2], P(0, 0, 0), P(1, 0, 0))
      ->AddConnectorsAndBars(KyrSubdBooleanTrue, connectors, bars);
  CurveOn(brep, cube[2], P(1, 0, 1), P(0, 0, 1))
      ->AddConnectorsAndBars(KyrSubdBooleanTrue, connectors, bars);
  ASSERT_EQ(bars.GetCount(), 2);
  KyrSubdIntersectFreeEdgesWithShell(nullptr, &bars, &connectors, 0, &sets_, nullptr, nullptr,
                                     nullptr, 0);
  EXPECT_EQ(sets_.GetCount(), 2) << "two edges without a common vertex";
  KyrSubdDeleteEdgeSets(sets_);
  KyrSubdIntersectFreeEdgesWithShell(nullptr, &bars, &connectors, 1, &sets_, nullptr, nullptr,
                                     nullptr, 0);
  ASSERT_EQ(sets_.GetCount(), 1);
  EXPECT_EQ(sets_[0]->GetCount(), 1);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectFreeEdgesWithShell(nullptr, nullptr, &connectors, 0, &sets_, nullptr,
                                                 tube, nullptr, 0);
            }),
            0x2000du);
  KyrSubdIntersectUnlinkGraphObjects(&connectors, &bars);
}

}  // namespace
