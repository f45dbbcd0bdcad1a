// The clean-up of an intersection array (dead entries, repeated closed scars) and the tail that
// completes the scars of an array into chains and hands them to the wire building.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// An engine edge on a cube edge that answers as an intersection edge or not, and adds its bar
// and connectors as an engine edge does.
class WireEdge : public KyrSubdEdge {
 public:
  WireEdge(KyrVqEdge* edge, bool intersection) : intersection_(intersection) {
    edge->LinkOccurence(this);
  }
  KyrSubdBoolean IsIE() const override {
    return intersection_ ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  KyrSubdIntersectionEdge* GetInter() override { return nullptr; }
  void AddConnectorsAndBars(KyrSubdBoolean, KyrSubdArrayConnectorP& connectors,
                            KyrSubdArrayBarP& bars) override {
    _AddConnectorsAndBars(&connectors, &bars);
  }
  // With `leavesOnDestroy`, its destruction takes it off its vertices and its model edge, as an
  // engine edge's does; else it frees nothing.
  void Destroy(KyrSubdArrayOccurenceP*) override {
    if (!leavesOnDestroy) return;
    SetStart(nullptr);
    SetEnd(nullptr);
    if (KyrVqEdge* model = GetVqEdge()) model->RemoveOccurence(this, 0);
  }
  bool leavesOnDestroy = false;
  KyrVqEdge* ComputeAdequatEdge() override {
    ++adequatAsked;
    return GetVqEdge();
  }
  void UpdateMacroPoints() override { ++macroPointsUpdated; }
  void CleanTouched() override { ++touchedCleaned; }
  int adequatAsked = 0;
  int macroPointsUpdated = 0;
  int touchedCleaned = 0;

 private:
  bool intersection_;
};

const KyrMathPoint kO{0, 0, 0}, kX{1, 0, 0}, kXY{1, 1, 0}, kY{0, 1, 0};

class IntersectWiresAndShells : public ::testing::Test {
 protected:
  IntersectWiresAndShells() { brep_.MakeClosedCube(); }
  ~IntersectWiresAndShells() override {
    for (auto& edge : edges_) {
      edge->SetStart(nullptr);
      edge->SetEnd(nullptr);
      if (KyrVqEdge* model = edge->GetVqEdge()) model->RemoveOccurence(edge.get(), 0);
    }
    for (auto& vertex : vertices_) vertex->SetClass(nullptr);
  }
  void SetUp() override {
    ForgetOwedMembersMet();
    bars0_ = KyrSubdBar::LiveCount();
    connectors0_ = KyrSubdConnector::LiveCount();
    session_ = std::make_unique<KyrSubdSession>(KyrSubdBooleanTrue, 1);
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::GetParameters()->SetConfiguration(configuration);
    configuration->Release();
  }
  void TearDown() override {
    for (int k = 0; k < chains_.GetCount(); ++k) delete chains_[k];
    session_->SubdCleaner(nullptr);
    session_.reset();
  }
  // An engine edge of the cube edge from `a` to `b` (with `closed`, both its vertices stand for
  // `a`); not listed anywhere.
  WireEdge* Edge(const KyrMathPoint& a, const KyrMathPoint& b, bool intersection = true,
                 bool closed = false) {
    KyrVqEdge* model = brep_.Edge(a, b);
    EXPECT_NE(model, nullptr);
    edges_.push_back(std::make_unique<WireEdge>(model, intersection));
    WireEdge* edge = edges_.back().get();
    edge->SetStart(Vertex(a, KyrSubdBooleanTrue));
    edge->SetEnd(Vertex(closed ? a : b, KyrSubdBooleanFalse));
    return edge;
  }
  KyrSubdBoundingVertex* Vertex(const KyrMathPoint& p, KyrSubdBoolean atStart) {
    vertices_.push_back(std::make_unique<KyrSubdBoundingVertex>());
    KyrSubdBoundingVertex* vertex = vertices_.back().get();
    vertex->SetClass(brep_.Vertex(p));
    vertex->SetOriVsEdge(atStart);
    return vertex;
  }
  int CountOf(const KyrSubdOccurence* occurrence) const {
    int count = 0;
    for (int i = 0; i < array_.GetCount(); ++i) count += array_[i] == occurrence;
    return count;
  }
  void Run(KyrVqBody* body, int* count) {
    KyrSubdIntersectWiresAndShells(body, KyrSubdBooleanTrue, 1, KyrSubdBooleanFalse, -1, &array_,
                                   count, &chains_, &branchEnds_, &starts_, &ends_, 0);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::unique_ptr<KyrSubdSession> session_;
  std::vector<std::unique_ptr<WireEdge>> edges_;
  std::vector<std::unique_ptr<KyrSubdBoundingVertex>> vertices_;
  KyrSubdArrayOccurenceP array_;
  KyrSubdArrayArrayEdgePP chains_{3};
  KyrSubdArrayInt branchEnds_{3};
  KyrSubdArrayVqVertexP starts_{5}, ends_{5};
  long bars0_ = 0, connectors0_ = 0;
};

// Dead entries go, the others keep their order; of the repeated entries only the copies of a
// closed intersection edge go. Null entries are neither dead nor repeated scars.
TEST_F(IntersectWiresAndShells, CleanArray_DropsDeadEntriesAndCopiesOfClosedScarsOnly) {
  WireEdge* open = Edge(kO, kX);
  WireEdge* closed = Edge(kX, kXY, true, true);
  WireEdge* closedNotIE = Edge(kXY, kY, false, true);
  WireEdge* dead = Edge(kY, kO);
  dead->SetCollectorMark(1);
  for (KyrSubdOccurence* entry :
       std::vector<KyrSubdOccurence*>{closed, open, dead, nullptr, closed, closedNotIE, open,
                                      closed, dead, closedNotIE})
    array_.Add(entry);
  KyrSubdCleanIntersectionArray(&array_);
  EXPECT_EQ(CountOf(dead), 0);
  EXPECT_EQ(CountOf(closed), 1);
  EXPECT_EQ(CountOf(open), 2);
  EXPECT_EQ(CountOf(closedNotIE), 2);
  EXPECT_EQ(CountOf(nullptr), 1);
  ASSERT_EQ(array_.GetCount(), 6);
  EXPECT_EQ(array_[0], open);  // the first two copies of the closed edge went
  EXPECT_EQ(array_[1], nullptr);
  dead->SetCollectorMark(0);
  EXPECT_EQ(CodeOf([] { KyrSubdCleanIntersectionArray(nullptr); }), kAbort);
}

// The scars are completed into one chain, which the wire building makes into one wire; the
// previous work list is back afterwards, on the refusals too.
TEST_F(IntersectWiresAndShells, CompletesTheScarsAndPutsTheWorkListBack) {
  Edge(kO, kX), Edge(kX, kXY), Edge(kXY, kY), Edge(kY, kO);
  for (auto& edge : edges_) {
    array_.Add(edge.get());
    KyrVqVertex *start = nullptr, *end = nullptr;
    edge->GetVqEdge()->GetVerticesImpl(&start, &end);
    edge->SetOriVsClass(start == edge->GetStart()->RetrieveClass() ? KyrSubdBooleanTrue
                                                                    : KyrSubdBooleanFalse);
  }
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdArrayOccurenceP previous;
  parameters->_CurrentOccurences = &previous;
  KyrVqBody* body = brep_.Body();
  ASSERT_NE(body, nullptr);
  int count = 0;
  const int domains = body->GetDomains()->Size();
  EXPECT_EQ(OwedMemberMetBy([&] { Run(body, &count); }), "");
  EXPECT_EQ(body->GetDomains()->Size(), domains + 1);
  EXPECT_EQ(parameters->_CurrentOccurences, &previous);
  ASSERT_EQ(chains_.GetCount(), 1);
  EXPECT_EQ(chains_[0]->GetCount(), 4);
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
  EXPECT_EQ(CodeOf([&] { Run(nullptr, &count); }), kAbort);
  EXPECT_EQ(parameters->_CurrentOccurences, &previous);
  EXPECT_EQ(CodeOf([&] { Run(body, nullptr); }), kAbort);
  EXPECT_EQ(parameters->_CurrentOccurences, &previous);
  parameters->_CurrentOccurences = nullptr;
}

// Mode FALSE builds no wire: every edge of every chain takes its model edge again, the model
// edge its vertices from the edge, and the edge its macro points. Null chains and edges, a mode
// other than TRUE or FALSE, or an orientation flag with mode FALSE are refused.
TEST_F(IntersectWiresAndShells, BuildProjectedWires_ModeFalseRefreshesTheModelEdgesOnly) {
  WireEdge* first = Edge(kO, kX);
  WireEdge* second = Edge(kX, kXY);
  WireEdge* third = Edge(kXY, kY);
  KyrSubdArrayEdgeP one, two;
  one.Add(first);
  one.Add(second);
  two.Add(third);
  KyrSubdArrayArrayEdgePP chains;
  chains.Add(&one);
  chains.Add(&two);
  for (WireEdge* edge : {first, second, third}) {
    KyrVqVertex *start = nullptr, *end = nullptr;
    edge->GetVqEdge()->GetVerticesImpl(&start, &end);
    edge->SetOriVsClass(start == edge->GetStart()->RetrieveClass() ? KyrSubdBooleanTrue
                                                                    : KyrSubdBooleanFalse);
  }
  KyrVqBody* body = brep_.Body();
  KyrSubdBuildProjectedWires(body, KyrSubdBooleanFalse, KyrSubdBooleanFalse, &chains, &array_);
  for (WireEdge* edge : {first, second, third}) {
    EXPECT_EQ(edge->adequatAsked, 1);
    EXPECT_EQ(edge->macroPointsUpdated, 1);
  }

  KyrSubdArrayEdgeP withNull;
  withNull.Add(nullptr);
  KyrSubdArrayArrayEdgePP nullChain, nullEdge;
  nullChain.Add(nullptr);
  nullEdge.Add(&withNull);
  const struct {
    const char* name;
    KyrSubdBoolean mode, orientation;
    KyrSubdArrayArrayEdgePP* chains;
    int line;  // 0: any
  } refusals[] = {
      {"mode UNSET", KyrSubdBooleanUnset, KyrSubdBooleanFalse, &chains, 0},
      {"orientation with mode FALSE", KyrSubdBooleanFalse, KyrSubdBooleanTrue, &chains, 0},
      {"no chains", KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr, 0},
      {"null chain", KyrSubdBooleanFalse, KyrSubdBooleanFalse, &nullChain, 4274},
      {"null edge", KyrSubdBooleanFalse, KyrSubdBooleanFalse, &nullEdge, 4276},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    int line = -1;
    EXPECT_EQ(CodeOf([&] {
                try {
                  KyrSubdBuildProjectedWires(body, r.mode, r.orientation, r.chains, &array_);
                } catch (const KyrSubdInternalError& error) {
                  line = error.GetSourceLine();
                  throw;
                }
              }),
              kAbort);
    if (r.line) {
      EXPECT_EQ(line, r.line);
    }
  }
}

}  // namespace

namespace {

// The four edges of the cube's face z = 0 as the scar of an intersection, each oriented along
// its model edge.
class NewBuildWires : public IntersectWiresAndShells {
 protected:
  void SetUp() override {
    IntersectWiresAndShells::SetUp();
    Edge(kO, kX), Edge(kX, kXY), Edge(kXY, kY), Edge(kY, kO);
    for (auto& edge : edges_) {
      array_.Add(edge.get());
      KyrVqVertex *start = nullptr, *end = nullptr;
      edge->GetVqEdge()->GetVerticesImpl(&start, &end);
      edge->SetOriVsClass(start == edge->GetStart()->RetrieveClass() ? KyrSubdBooleanTrue
                                                                      : KyrSubdBooleanFalse);
    }
  }
};

// Built: the scar becomes one wire of the body and the session's work list comes back; the
// intersection's objects stay when their destruction is not asked for.
TEST_F(NewBuildWires, BuildsTheWiresAndPutsTheWorkListBack) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdArrayOccurenceP previous;
  parameters->_CurrentOccurences = &previous;
  KyrVqBody* body = brep_.Body();
  const int domains = body->GetDomains()->Size();
  EXPECT_EQ(OwedMemberMetBy([&] { KyrSubdNewBuildWires(body, 1, 1, 0, 0, &array_, 1); }), "");
  EXPECT_EQ(body->GetDomains()->Size(), domains + 1);
  EXPECT_EQ(parameters->_CurrentOccurences, &previous);
  EXPECT_EQ(array_.GetCount(), 4);
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(CodeOf([&] { KyrSubdNewBuildWires(nullptr, 1, 1, 0, 0, &array_, 1); }), kAbort);
  EXPECT_EQ(parameters->_CurrentOccurences, &previous);
  parameters->_CurrentOccurences = nullptr;
}

// Built with the destruction asked for: the intersection array comes back empty, its
// intersection vertex (a free point above the scar, which gets a point cell of the body) and the
// chain's edges gone to the collector, each edge after its touched state was cleaned; the
// collector deletes them (so the fixture gives them up).
TEST_F(NewBuildWires, DestroysTheIntersectionAfterBuilding) {
  auto* vertex = new KyrSubdIntersectionVertex();
  KyrVqVertex* above = brep_.Vertex(KyrMathPoint(0, 0, 1));
  vertex->SetClass(above);
  array_.Add(vertex);
  KyrVqBody* body = brep_.Body();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* container = parameters->_ContainerBody;
  parameters->_ContainerBody = body;
  KyrSubdGarbageCollector collector;
  parameters->_GarbageCollector = &collector;
  for (auto& edge : edges_) edge->leavesOnDestroy = true;
  const int domains = body->GetDomains()->Size();
  EXPECT_EQ(OwedMemberMetBy([&] { KyrSubdNewBuildWires(body, 1, 1, 0, 0, &array_, -1); }), "");
  parameters->_ContainerBody = container;
  EXPECT_EQ(body->GetDomains()->Size(), domains + 2);
  EXPECT_NE(above->GetVertexInVolume(body), nullptr);
  EXPECT_EQ(array_.GetCount(), 0);
  EXPECT_FALSE(KyrSubdOccurence::IsLive(vertex));
  for (size_t i = 0; i < edges_.size(); ++i) {
    const WireEdge* edge = edges_[i].get();
    EXPECT_FALSE(KyrSubdOccurence::IsLive(edge)) << i;
    EXPECT_EQ(edge->touchedCleaned, 1) << i;
    EXPECT_EQ(edge->GetVqEdge(), nullptr) << i;
  }
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  // The collector deletes the edges now.
  for (auto& edge : edges_) {
    if (!KyrSubdOccurence::IsLive(edge.get())) (void)edge.release();
  }
  std::erase(edges_, nullptr);
  collector.Flush();
  parameters->_GarbageCollector = nullptr;
}

// Handed back: no wire is built; the caller owns one chain of the four public edges, its edge
// count and its branch-end count; a place for the dead ends gets one entry per chain. Asking
// for the destruction without building is refused before anything is done.
TEST_F(NewBuildWires, HandsTheChainsBackWhenNotBuilding) {
  KyrVqBody* body = brep_.Body();
  const int domains = body->GetDomains()->Size();
  int n = -1;
  KyrEdge** edges = nullptr;
  int *counts = nullptr, *integers = nullptr;
  KyrVertex **firsts = nullptr, **seconds = nullptr;
  EXPECT_EQ(CodeOf([&] {
              KyrSubdNewBuildWires(body, 0, 1, 0, 0, &array_, -1, &n, &edges, &counts, &integers);
            }),
            kAbort);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(array_.GetCount(), 4);
  EXPECT_EQ(OwedMemberMetBy([&] {
              KyrSubdNewBuildWires(body, 0, 1, 0, 0, &array_, 1, &n, &edges, &counts, &integers,
                                   &firsts, &seconds);
            }),
            "");
  EXPECT_EQ(body->GetDomains()->Size(), domains);
  ASSERT_EQ(n, 1);
  ASSERT_NE(edges, nullptr);
  EXPECT_EQ(counts[0], 4);
  std::vector<KyrIOrxObject*> expected;
  for (auto& edge : edges_) expected.push_back(edge->GetVqEdge()->GetInterface());
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(std::find(expected.begin(), expected.end(), edges[i]), expected.end()) << i;
  EXPECT_GE(integers[0], 0);
  EXPECT_LE(integers[0], 2);
  EXPECT_EQ(firsts[0], nullptr);  // a closed scar has no dead end
  EXPECT_EQ(seconds[0], nullptr);
  delete[] edges;
  delete[] counts;
  delete[] integers;
  delete[] firsts;
  delete[] seconds;
}

}  // namespace

namespace {

// Dead entries among the scars, one at the start and one at the end of the array: they are not
// chained, and the array comes back without them; the four live edges still make one chain.
TEST_F(IntersectWiresAndShells, DeadEntriesAreRemovedAroundTheScarCompletion) {
  Edge(kO, kX), Edge(kX, kXY), Edge(kXY, kY), Edge(kY, kO);
  WireEdge* deadFirst = Edge(kO, kY);
  WireEdge* deadLast = Edge(kX, kXY);
  deadFirst->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  deadLast->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  array_.Add(deadFirst);
  for (int i = 0; i < 4; ++i) {
    WireEdge* edge = edges_[i].get();
    array_.Add(edge);
    KyrVqVertex *start = nullptr, *end = nullptr;
    edge->GetVqEdge()->GetVerticesImpl(&start, &end);
    edge->SetOriVsClass(start == edge->GetStart()->RetrieveClass() ? KyrSubdBooleanTrue
                                                                    : KyrSubdBooleanFalse);
  }
  array_.Add(deadLast);
  int count = 0;
  EXPECT_EQ(OwedMemberMetBy([&] { Run(brep_.Body(), &count); }), "");
  EXPECT_EQ(CountOf(deadFirst), 0);
  EXPECT_EQ(CountOf(deadLast), 0);
  ASSERT_EQ(chains_.GetCount(), 1);
  EXPECT_EQ(chains_[0]->GetCount(), 4);
  deadFirst->SetCollectorMark(0);
  deadLast->SetCollectorMark(0);
}

}  // namespace
