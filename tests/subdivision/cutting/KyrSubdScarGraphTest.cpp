// The scar graph of hand-made engine edges on the edges of a cube: its chains (a closed loop,
// an isolated edge, a branch of three), the removal of a chain at a branch, the dismantling of
// the graph and the scar completion core that runs them all.

#include <gtest/gtest.h>

#include "KyrNotYetBuilt.h"
#include "KyrTestOwedMembers.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathVector.h"
#include "KyrSubdSettings.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConnector.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// An engine edge of a model edge, between two bounding vertices of the model vertices; it adds
// its bar and connectors as an engine edge does.
// The engine edges alive: a dead-end edge destroyed by the code under test is deleted there.
std::set<const void*>& LiveEdges() {
  static std::set<const void*> live;
  return live;
}

class ScarEdge : public KyrSubdEdge {
 public:
  explicit ScarEdge(KyrVqEdge* edge) {
    LiveEdges().insert(this);
    edge->LinkOccurence(this);
  }
  ~ScarEdge() override { LiveEdges().erase(this); }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  KyrSubdBoolean IsCE() const override {
    return confused ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }

  KyrSubdBoolean IsEC() const override { return curve ? KyrSubdBooleanTrue : KyrSubdBooleanFalse; }
  // An edge curve here answers `criteria` (by default it holds its chain's ends: no dead end).
  void DeadEndCriteria(KyrSubdBoolean& verdict) override {
    if (!curve) return KyrSubdEdge::DeadEndCriteria(verdict);
    verdict = criteria;
  }
  KyrSubdBoolean criteria = KyrSubdBooleanFalse;

  bool confused = false;
  bool curve = false;  // answers as an edge curve
  KyrSubdIntersectionEdge* GetInter() override { return nullptr; }
  void AddConnectorsAndBars(KyrSubdBoolean, KyrSubdArrayConnectorP& connectors,
                            KyrSubdArrayBarP& bars) override {
    _AddConnectorsAndBars(&connectors, &bars);
  }
  void Destroy(KyrSubdArrayOccurenceP*) override {}
};

// An intersection edge projected from a wire's inner piece: its one projection record makes the
// vertex it leaves no projection of a wire extremity.
class InnerProjectionIE : public KyrSubdIntersectionEdge {
 public:
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  void Destroy(KyrSubdArrayOccurenceP*) override {}
};

class ScarGraphTest : public ::testing::Test {
 protected:
  ScarGraphTest() { brep_.MakeClosedCube(); }
  ~ScarGraphTest() override {
    for (ScarEdge* edge : edges_) {
      if (!IsAlive(edge)) continue;
      edge->SetStart(nullptr);
      edge->SetEnd(nullptr);
      if (KyrVqEdge* model = edge->GetVqEdge()) model->RemoveOccurence(edge, 0);
      delete edge;
    }
    for (auto& vertex : vertices_) vertex->SetClass(nullptr);
  }
  static bool IsAlive(const ScarEdge* edge) { return LiveEdges().count(edge) != 0; }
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
    session_->SubdCleaner(nullptr);
    session_.reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // An engine edge of the cube edge from `a` to `b`, running from `a` to `b` (with `closed`,
  // both its vertices stand for `a`).
  ScarEdge* Edge(const KyrMathPoint& a, const KyrMathPoint& b, bool closed = false) {
    KyrVqEdge* model = brep_.Edge(a, b);
    EXPECT_NE(model, nullptr);
    edges_.push_back(new ScarEdge(model));
    ScarEdge* edge = edges_.back();
    edge->SetStart(Vertex(a, KyrSubdBooleanTrue, edge));
    edge->SetEnd(Vertex(closed ? a : b, KyrSubdBooleanFalse, edge));
    occurrences_.Add(edge);
    return edge;
  }
  KyrSubdBoundingVertex* Vertex(const KyrMathPoint& p, KyrSubdBoolean atStart, ScarEdge* edge) {
    vertices_.push_back(std::make_unique<KyrSubdBoundingVertex>());
    KyrSubdBoundingVertex* vertex = vertices_.back().get();
    vertex->SetClass(brep_.Vertex(p));
    vertex->SetOriVsEdge(atStart);
    (void)edge;
    return vertex;
  }
  void Build() {
    KyrSubdAddConnectorsAndBarsOfOccurrences(KyrSubdBooleanTrue, &occurrences_, connectors_,
                                             bars_);
    KyrSubdComputeChainsFromGraph(nullptr, connectors_, bars_, barCount_, set_, 0);
  }
  void Dismantle() { KyrSubdIntersectUnlinkGraphObjects(&connectors_, &bars_); }
  // Makes the vertex at `from` no projection of a wire extremity: an intersection edge projected
  // from a wire's inner piece leaves it towards `to` (on the cube edge between them); not in the
  // occurrences of the graph. LeaveInnerProjections takes them all back.
  void LeaveAsInnerProjection(const KyrMathPoint& from, const KyrMathPoint& to) {
    inner_.push_back(std::make_unique<InnerProjectionIE>());
    InnerProjectionIE* ie = inner_.back().get();
    brep_.Edge(from, to)->LinkOccurence(ie);
    KyrSubdBoundingVertex* leaving = Vertex(from, KyrSubdBooleanTrue, nullptr);
    ie->SetStart(leaving);
    leaving->SetEdge(ie);
    ie->SetEnd(Vertex(to, KyrSubdBooleanFalse, nullptr));
    At(from)->LinkOccurence(leaving);
    auto* records = new KyrSubdArrayProjectionDataP;
    records->Add(new KyrSubdProjectionData(nullptr, &innerSource_));
    ie->SetProjectionSources(records);
  }
  void LeaveInnerProjections() {
    for (auto& ie : inner_) {
      KyrSubdBoundingVertex* leaving = ie->GetStart();
      static_cast<KyrVqVertex*>(leaving->GetClass())->RemoveOccurence(leaving, 0);
      leaving->SetEdge(nullptr);
      ie->SetProjectionSources(nullptr);
      ie->SetStart(nullptr);
      ie->SetEnd(nullptr);
      ie->GetVqEdge()->RemoveOccurence(ie.get(), 0);
    }
    inner_.clear();
  }
  void FreeChains() {
    for (int k = 0; k < chains_.GetCount(); ++k) delete chains_[k];
    chains_.Reset();
  }
  KyrVqVertex* At(const KyrMathPoint& p) { return brep_.Vertex(p); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::unique_ptr<KyrSubdSession> session_;
  std::vector<ScarEdge*> edges_;
  std::vector<std::unique_ptr<KyrSubdBoundingVertex>> vertices_;
  KyrSubdArrayOccurenceP occurrences_;
  KyrSubdArrayConnectorP connectors_{3};
  KyrSubdArrayBarP bars_{3};
  KyrSubdArrayArrayEdgePP chains_{3};
  KyrSubdArrayInt branchEnds_{3};
  KyrSubdArrayVqVertexP starts_{5}, ends_{5};
  KyrSubdChainSet set_{&chains_, &branchEnds_, &starts_, &ends_};
  KyrSubdConfusedEdge innerSource_;
  std::vector<std::unique_ptr<InnerProjectionIE>> inner_;
  int barCount_ = 0;
  long bars0_ = 0, connectors0_ = 0;
};

const KyrMathPoint kO{0, 0, 0}, kX{1, 0, 0}, kXY{1, 1, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

TEST_F(ScarGraphTest, ClosedLoopOfPassThroughs_OneChainWithoutEnds) {
  ScarEdge* e[4] = {Edge(kO, kX), Edge(kX, kXY), Edge(kXY, kY), Edge(kY, kO)};
  Build();
  EXPECT_EQ(bars_.GetCount(), 4);
  EXPECT_EQ(connectors_.GetCount(), 4);
  ASSERT_EQ(chains_.GetCount(), 1);
  EXPECT_EQ(chains_[0]->GetCount(), 4);
  for (ScarEdge* edge : e) EXPECT_GE(chains_[0]->Find(edge), 0);
  EXPECT_EQ(branchEnds_[0], 0);
  EXPECT_EQ(starts_[0], nullptr);
  EXPECT_EQ(ends_[0], nullptr);
  EXPECT_EQ(barCount_, 4);
  Dismantle();
  FreeChains();
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
  for (ScarEdge* edge : e)
    EXPECT_EQ(static_cast<KyrVqEdge*>(edge->GetClass())->GetGraphObject(), nullptr);
  EXPECT_EQ(At(kO)->GetGraphObject(), nullptr);
}

TEST_F(ScarGraphTest, IsolatedEdge_OneChainWhoseDeadEndsAreItsVertices) {
  Edge(kO, kX);
  Build();
  ASSERT_EQ(chains_.GetCount(), 1);
  EXPECT_EQ(chains_[0]->GetCount(), 1);
  EXPECT_EQ(branchEnds_[0], 0);
  EXPECT_EQ(starts_[0], At(kO));
  EXPECT_EQ(ends_[0], At(kX));
  Dismantle();
  FreeChains();
}

// Three edges at one corner: three one-edge chains of one branch end each. Removing one turns
// the corner into a pass-through that merges the two others into one open chain without branch,
// whose dead ends are the far vertices of the two edges.
TEST_F(ScarGraphTest, BranchOfThree_RemovingOneChainMergesTheOthers) {
  ScarEdge* ex = Edge(kO, kX);
  ScarEdge* ey = Edge(kO, kY);
  ScarEdge* ez = Edge(kO, kZ);
  Build();
  ASSERT_EQ(chains_.GetCount(), 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(chains_[k]->GetCount(), 1);
    EXPECT_EQ(branchEnds_[k], 1);
    EXPECT_EQ(starts_[k], nullptr);  // the corner is no dead end
    EXPECT_NE(ends_[k], nullptr);
  }
  int index = -1;
  for (int k = 0; k < 3; ++k)
    if ((*chains_[k])[0] == ez) index = k;
  ASSERT_GE(index, 0);
  KyrSubdRemoveChain(nullptr, index, &connectors_, &bars_, barCount_, set_);
  EXPECT_FALSE(IsAlive(ez));
  EXPECT_EQ(bars_.GetCount(), 2);
  EXPECT_EQ(barCount_, 2);
  EXPECT_EQ(connectors_.GetCount(), 3);  // the far end of the removed edge went
  EXPECT_EQ(At(kZ)->GetGraphObject(), nullptr);
  ASSERT_EQ(chains_.GetCount(), 1);
  ASSERT_EQ(chains_[0]->GetCount(), 2);
  EXPECT_EQ(branchEnds_[0], 0);
  KyrVqVertex* far[2] = {starts_[0], ends_[0]};
  EXPECT_TRUE((far[0] == At(kX) && far[1] == At(kY)) || (far[0] == At(kY) && far[1] == At(kX)));
  // The merged chain runs from one dead end to the other.
  KyrSubdEdge* first = (*chains_[0])[0];
  EXPECT_EQ(first == ex ? At(kX) : At(kY), starts_[0]);
  (void)ey;
  Dismantle();
  FreeChains();
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
}

// The table of the merges at a connector: the side at which each chain touches it decides the
// order of the joined chain and which dead ends it keeps.
TEST_F(ScarGraphTest, MergeAtConnector_JoinsBySides) {
  struct Case {
    bool aStarts, bStarts;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, false}, Case{false, true}}) {
    SCOPED_TRACE(::testing::Message() << c.aStarts << c.bStarts);
    // Chain a: O-X (two edges through X: O-X, X-XY); chain b: Y-XY, both meeting at XY.
    ScarEdge* a1 = c.aStarts ? Edge(kXY, kX) : Edge(kO, kX);
    ScarEdge* a2 = c.aStarts ? Edge(kX, kO) : Edge(kX, kXY);
    ScarEdge* b1 = c.bStarts ? Edge(kXY, kY) : Edge(kO, kY);
    ScarEdge* b2 = c.bStarts ? Edge(kY, kO) : Edge(kY, kXY);
    KyrSubdConnector connector;
    connector._Vertex = At(c.aStarts ? kXY : kXY);
    auto* ca = new KyrSubdArrayEdgeP(5);
    auto* cb = new KyrSubdArrayEdgeP(5);
    ca->Add(a1), ca->Add(a2), cb->Add(b1), cb->Add(b2);
    chains_.Add(ca), chains_.Add(cb);
    branchEnds_.Add(1), branchEnds_.Add(1);
    KyrVqVertex* aStart = reinterpret_cast<KyrVqVertex*>(0x10);
    KyrVqVertex* aEnd = reinterpret_cast<KyrVqVertex*>(0x20);
    KyrVqVertex* bStart = reinterpret_cast<KyrVqVertex*>(0x30);
    KyrVqVertex* bEnd = reinterpret_cast<KyrVqVertex*>(0x40);
    starts_.Add(c.aStarts ? nullptr : aStart), ends_.Add(c.aStarts ? aEnd : nullptr);
    starts_.Add(c.bStarts ? nullptr : bStart), ends_.Add(c.bStarts ? bEnd : nullptr);
    KyrSubdEdge* touchA = c.aStarts ? a1 : a2;
    KyrSubdEdge* touchB = c.bStarts ? b1 : b2;
    EXPECT_EQ(KyrSubdMergeChainsAtConnector(5, touchA, touchB, &connector, set_), 1);
    ASSERT_EQ(chains_.GetCount(), 1);
    ASSERT_EQ(chains_[0]->GetCount(), 4);
    EXPECT_EQ(branchEnds_[0], 0);
    std::vector<KyrSubdEdge*> want;
    if (c.aStarts && c.bStarts) want = {b2, b1, a1, a2};
    if (c.aStarts && !c.bStarts) want = {b1, b2, a1, a2};
    if (!c.aStarts && !c.bStarts) want = {a1, a2, b2, b1};
    if (!c.aStarts && c.bStarts) want = {a1, a2, b1, b2};
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*chains_[0])[i], want[i]) << i;
    EXPECT_EQ(starts_[0], c.aStarts ? (c.bStarts ? bEnd : bStart) : aStart);
    EXPECT_EQ(ends_[0], c.aStarts ? aEnd : (c.bStarts ? bEnd : bStart));
    FreeChains();
    branchEnds_.Reset(), starts_.Reset(), ends_.Reset();
  }
}

TEST_F(ScarGraphTest, ChainTests_RefuseEmptyOrMissingChains) {
  KyrSubdArrayEdgeP empty;
  KyrSubdBoolean a = KyrSubdBooleanUnset, b = KyrSubdBooleanUnset;
  EXPECT_EQ(CodeOf([&] { KyrSubdChainClosureAndConfusion(&empty, a, b); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdChainAllAfterUnknown(&empty, a); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdDecideChainDeadEnd(&empty, KyrSubdBooleanFalse, a, b); }),
            kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdChainAllAfterUnknown(nullptr, a); }), kAbort);
  // A plain edge has no after-side position: the chain is not all UNKNOWN.
  KyrSubdArrayEdgeP one;
  one.Add(Edge(kO, kX));
  KyrSubdChainAllAfterUnknown(&one, a);
  EXPECT_EQ(a, KyrSubdBooleanFalse);
  KyrSubdChainClosureAndConfusion(&one, a, b);
  EXPECT_EQ(a, KyrSubdBooleanFalse);
}

// The core on a closed loop finds nothing to remove and dismantles its graph; without a chain
// set it fails after building the graph, which it dismantles all the same.
TEST_F(ScarGraphTest, CompleteScarCore_DismantlesTheGraphOnBothPaths) {
  Edge(kO, kX), Edge(kX, kXY), Edge(kXY, kY), Edge(kY, kO);
  KyrSubdArrayEdgeP missing;
  int count = 0;
  KyrSubdCompleteScarCore(&occurrences_, 1, 1, -1, count, &set_, 0, 0, missing);
  ASSERT_EQ(chains_.GetCount(), 1);
  EXPECT_EQ(chains_[0]->GetCount(), 4);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(missing.GetCount(), 0);
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
  FreeChains();
  EXPECT_EQ(CodeOf([&] {
              KyrSubdCompleteScarCore(&occurrences_, 1, 1, -1, count, nullptr, 0, 0, missing);
            }),
            kAbort);
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
  EXPECT_EQ(At(kO)->GetGraphObject(), nullptr);
}

// Collected occurrences leave the array while the graph is built.
TEST_F(ScarGraphTest, AddConnectorsAndBars_DropsNullEntries) {
  Edge(kO, kX);
  occurrences_.Add(nullptr);
  Edge(kX, kXY);
  KyrSubdAddConnectorsAndBarsOfOccurrences(KyrSubdBooleanTrue, &occurrences_, connectors_, bars_);
  EXPECT_EQ(occurrences_.GetCount(), 2);
  EXPECT_EQ(bars_.GetCount(), 2);
  EXPECT_EQ(connectors_.GetCount(), 3);
  Dismantle();
}


// The corner of three chains again, through the three batch paths: a single flagged chain goes
// and the two others merge; all three flagged, the release spares them all (each is one of the
// chains at the branch and none closes on itself).
TEST_F(ScarGraphTest, CornerOfThree_FlaggedReleasedAndDanglingChains) {
  Edge(kO, kX), Edge(kO, kY), Edge(kO, kZ);
  Build();
  ASSERT_EQ(chains_.GetCount(), 3);

  KyrSubdArrayInt all;
  for (int k = 0; k < 3; ++k) all[k] = 1;
  KyrSubdReleaseBranchFlags(&chains_, all);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(all[k], 0) << k;

  KyrSubdArrayInt one;
  one[0] = 0, one[1] = 1, one[2] = 0;
  KyrSubdReleaseBranchFlags(&chains_, one);
  EXPECT_EQ(one[1], 1) << "other chains stay at the branch";
  // Cast while the edge lives: the removal deletes it.
  const ScarEdge* gone = static_cast<ScarEdge*>((*chains_[1])[0]);
  KyrSubdRemoveFlaggedChains(one, nullptr, nullptr, &connectors_, &bars_, barCount_, set_);
  EXPECT_FALSE(IsAlive(gone));
  ASSERT_EQ(chains_.GetCount(), 1);
  EXPECT_EQ(chains_[0]->GetCount(), 2);
  EXPECT_EQ(branchEnds_[0], 0);
  EXPECT_NE(starts_[0], nullptr);
  EXPECT_NE(ends_[0], nullptr);
  EXPECT_EQ(bars_.GetCount(), 2);
  EXPECT_EQ(barCount_, 2);
  EXPECT_EQ(connectors_.GetCount(), 3);
  Dismantle();
  FreeChains();
  branchEnds_.Reset(), starts_.Reset(), ends_.Reset();
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
}

// Once the corner is split into chains, every bar of its branch is marked: walking from the
// branch again starts no chain and counts no bar.
TEST_F(ScarGraphTest, WalkFromAConnectorWhoseBarsAreAllMarked_StartsNoChain) {
  Edge(kO, kX), Edge(kO, kY), Edge(kO, kZ);
  Build();
  ASSERT_EQ(chains_.GetCount(), 3);
  KyrSubdConnector* corner = nullptr;
  for (int i = 0; i < connectors_.GetCount(); ++i)
    if (connectors_[i]->_Vertex == At(kO)) corner = connectors_[i];
  ASSERT_NE(corner, nullptr);
  ASSERT_EQ(corner->_Bars.GetCount(), 3);
  KyrSubdWalkChainFromConnector(corner, &connectors_, &bars_, barCount_, set_, nullptr);
  EXPECT_EQ(chains_.GetCount(), 3);
  EXPECT_EQ(branchEnds_.GetCount(), 3);
  EXPECT_EQ(starts_.GetCount(), 3);
  EXPECT_EQ(ends_.GetCount(), 3);
  EXPECT_EQ(barCount_, 3);
  Dismantle();
  FreeChains();
}

// Dismantling the corner's graph under the healing operation journals its vertices when the
// reporting is on: the three dead ends as created, the branch as deleted; with the reporting off,
// or under another operation, nothing is written.
TEST_F(ScarGraphTest, DismantleUnderHealing_JournalsDeadEndsCreatedAndOthersDeleted) {
  Edge(kO, kX), Edge(kO, kY), Edge(kO, kZ);
  const struct {
    const char* name;
    KyrSubdOperation operation;
    int mode;
    bool journalled;
  } rows[] = {
      {"healing, reporting on", KyrSubdOperationHealing, 1, true},
      {"healing, reporting off", KyrSubdOperationHealing, 0, false},
      {"union, reporting on", KyrSubdOperationUnion, 1, false},
  };
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxJournalList journal(parameters->_SoftwareConfiguration);
    const KyrSubdOperation operation = parameters->_OperationType;
    const int mode = parameters->_JournalMode;
    parameters->_OperationType = row.operation;
    parameters->_Journal = &journal;
    parameters->_JournalMode = row.mode;
    KyrSubdResetBarMarks(&bars_);
    Build();
    Dismantle();
    parameters->_Journal = nullptr;
    parameters->_OperationType = operation;
    parameters->_JournalMode = mode;
    FreeChains();
    branchEnds_.Reset(), starts_.Reset(), ends_.Reset();
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    if (!row.journalled) {
      EXPECT_TRUE(items.empty());
      continue;
    }
    ASSERT_EQ(items.size(), 4u);
    for (const KyrOrxJournalItem* item : items) {
      const bool created = item->GetType() == 21;
      const KyrListPtrKyrIOrxObject& named = created ? item->GetLastObjs() : item->GetFirstObjs();
      ASSERT_EQ(named.Size(), 1);
      EXPECT_EQ((created ? item->GetFirstObjs() : item->GetLastObjs()).Size(), 0);
      const bool corner = named[1] == At(kO)->GetInterface();
      EXPECT_EQ(item->GetType(), corner ? 26 : 21);
    }
    EXPECT_TRUE(journal.IsDeleted(At(kO)->GetInterface()));
  }
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
}

// A dead-end connector whose bar is in no chain any more (its chain has left the set, as a removal
// takes a chain out before its bars) records nothing; while the chain is still in the set, whose
// two dead ends are both set already, the same call is an inconsistency.
TEST_F(ScarGraphTest, SetChainDeadEnd_ABarInNoChainChangesNothing) {
  Edge(kO, kX);
  ScarEdge* apart = Edge(kY, kXY);
  Build();
  ASSERT_EQ(chains_.GetCount(), 2);
  KyrSubdConnector* atY = nullptr;
  for (int i = 0; i < connectors_.GetCount(); ++i)
    if (connectors_[i]->_Vertex == At(kY)) atY = connectors_[i];
  ASSERT_NE(atY, nullptr);
  ASSERT_EQ(atY->_Bars.GetCount(), 1);
  EXPECT_EQ(CodeOf([&] { KyrSubdSetChainDeadEnd(atY, &connectors_, set_); }), kAbort);
  int index = -1;
  for (int k = 0; k < 2; ++k)
    if ((*chains_[k])[0] == apart) index = k;
  ASSERT_GE(index, 0);
  delete chains_[index];
  chains_.RemoveByIndex(index);
  branchEnds_.RemoveByIndex(index);
  starts_.RemoveByIndex(index);
  ends_.RemoveByIndex(index);
  KyrVqVertex* start = starts_[0];
  KyrVqVertex* end = ends_[0];
  const int branches = branchEnds_[0];
  KyrSubdSetChainDeadEnd(atY, &connectors_, set_);
  ASSERT_EQ(chains_.GetCount(), 1);
  EXPECT_EQ(chains_[0]->GetCount(), 1);
  EXPECT_EQ(starts_[0], start);
  EXPECT_EQ(ends_[0], end);
  EXPECT_EQ(branchEnds_[0], branches);
  EXPECT_EQ(starts_.GetCount(), 1);
  EXPECT_EQ(ends_.GetCount(), 1);
  EXPECT_EQ(branchEnds_.GetCount(), 1);
  EXPECT_EQ(atY->_Bars.GetCount(), 1);
  Dismantle();
  FreeChains();
}

// The projection variant of the scar closing: a dead end that ends two chains is no candidate,
// so nothing more is looked at; ending one chain only, it is one, and the walk over the chains
// that follows meets the missing third chain.
TEST_F(ScarGraphTest, ConnectProjectionExtremities_AVertexEndingTwoChainsIsNoDeadEnd) {
  ScarEdge* toX = Edge(kO, kX);
  ScarEdge* toY = Edge(kO, kY);
  LeaveAsInnerProjection(kO, kZ);
  ASSERT_EQ(At(kO)->IsProjectionOfExtremityWire(), KyrSubdBooleanFalse);
  ASSERT_EQ(At(kO)->IsOnBoundaryShell(), KyrSubdBooleanFalse);
  for (const bool twice : {true, false}) {
    SCOPED_TRACE(twice);
    auto* one = new KyrSubdArrayEdgeP(5);
    auto* two = new KyrSubdArrayEdgeP(5);
    one->Add(toX), two->Add(toY);
    chains_.Add(one), chains_.Add(two), chains_.Add(nullptr);
    for (int k = 0; k < 3; ++k) branchEnds_.Add(0), ends_.Add(nullptr);
    starts_.Add(At(kO)), starts_.Add(twice ? At(kO) : nullptr), starts_.Add(nullptr);
    int result = 0;
    const unsigned code =
        CodeOf([&] { KyrSubdConnectProjectionExtremities(set_, &connectors_, result); });
    if (twice) {
      EXPECT_EQ(code, 0u);
      EXPECT_EQ(result, -1);
    } else {
      EXPECT_EQ(code, kAbort);
    }
    FreeChains();
    branchEnds_.Reset(), starts_.Reset(), ends_.Reset();
  }
  LeaveInnerProjections();
}

// An intersection edge of a scar whose after side is UNKNOWN, tracked like the scar edges.
class UnknownSideIE : public KyrSubdIntersectionEdge {
 public:
  explicit UnknownSideIE(KyrVqEdge* edge) {
    LiveEdges().insert(this);
    edge->LinkOccurence(this);
    SetSidePositions(4, 4, 4, 4);
  }
  ~UnknownSideIE() override { LiveEdges().erase(this); }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  // Its destruction takes it off its vertices and its model edge.
  void Destroy(KyrSubdArrayOccurenceP*) override {
    SetStart(nullptr);
    SetEnd(nullptr);
    if (KyrVqEdge* model = GetVqEdge()) model->RemoveOccurence(this, 0);
  }
};

// An intersection vertex lying in the given face.
class VertexInFace : public KyrSubdIntersectionVertex {
 public:
  explicit VertexInFace(KyrSubdOccurence* face) : face_(face) {}
  KyrSubdOccurence* RetrieveContainer() override { return face_; }

 private:
  KyrSubdOccurence* face_;
};

// The second dead-end pass removes an open chain whose intersection edges are all UNKNOWN after
// them, unless both its dead ends lie on the support shell (an intersection vertex of each lies
// in a face of it).
TEST_F(ScarGraphTest, UnknownDeadEndPass_KeepsAChainWhoseEndsBothLieOnTheSupportShell) {
  KyrSubdFaceSurface* bottom = brep_.Faces()[0]->GetSubdFace();
  ASSERT_NE(bottom, nullptr);
  KyrVqDomain* domain = bottom->GetHighestDomain();
  KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
  ASSERT_NE(shell, nullptr);
  const struct {
    const char* name;
    bool support, startOn, endOn, kept;
  } rows[] = {
      {"both ends on the support shell", true, true, true, true},
      {"one end on it", true, true, false, false},
      {"no support shell", false, true, true, false},
  };
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto* ie = new UnknownSideIE(brep_.Edge(kO, kX));
    ie->SetStart(Vertex(kO, KyrSubdBooleanTrue, nullptr));
    ie->SetEnd(Vertex(kX, KyrSubdBooleanFalse, nullptr));
    occurrences_.Reset();
    occurrences_.Add(ie);
    std::vector<std::unique_ptr<VertexInFace>> on;
    for (const auto& [at, lies] : {std::pair{kO, row.startOn}, std::pair{kX, row.endOn}}) {
      if (!lies) continue;
      on.push_back(std::make_unique<VertexInFace>(bottom));
      on.back()->SetClass(At(at));
      At(at)->LinkOccurence(on.back().get());
    }
    parameters->_SupportShell = row.support ? shell : nullptr;
    Build();
    ASSERT_EQ(chains_.GetCount(), 1);
    ASSERT_NE(starts_[0], nullptr);
    ASSERT_NE(ends_[0], nullptr);
    KyrSubdRemoveUnknownDeadEndChains(1, &connectors_, &bars_, barCount_, set_);
    parameters->_SupportShell = nullptr;
    EXPECT_EQ(chains_.GetCount(), row.kept ? 1 : 0);
    EXPECT_EQ(LiveEdges().count(ie) != 0, row.kept);
    Dismantle();
    FreeChains();
    branchEnds_.Reset(), starts_.Reset(), ends_.Reset();
    for (auto& vertex : on) {
      static_cast<KyrVqVertex*>(vertex->GetClass())->RemoveOccurence(vertex.get(), 0);
      vertex->SetClass(nullptr);
    }
    if (row.kept) {
      ie->SetStart(nullptr);
      ie->SetEnd(nullptr);
      ie->GetVqEdge()->RemoveOccurence(ie, 0);
      delete ie;
    }
  }
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
}

// A corner of a two-edge chain and two one-edge chains, none of them a dead end. Under mode 1 the
// one-edge chains with their branch end are put in front to be decided first (in the order met);
// below the reordering level only those on coupling merged curves are, and under another mode
// none.
TEST_F(ScarGraphTest, ComputeDeadEnds_OneEdgeChainsAtABranchComeFirst) {
  KyrSoftwareConfiguration* configuration =
      KyrSubdSession::GetParameters()->_SoftwareConfiguration;
  // Which chains come in front: none, the two one-edge chains, or the one on a merged curve.
  enum Front { kNone, kBothSingles, kMergedOnly };
  const struct {
    const char* name;
    int mode;
    bool older, merged;
    Front front;
  } rows[] = {
      {"mode 1", 1, false, false, kBothSingles},
      {"mode 1 below the reordering level", 1, true, false, kNone},
      {"below the level, the edge along z on a coupling merged curve", 1, true, true, kMergedOnly},
      {"another mode", -1, false, true, kNone},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    occurrences_.Reset();
    ScarEdge* far = Edge(kO, kX);
    ScarEdge* farther = Edge(kX, kXY);
    ScarEdge* toY = Edge(kO, kY);
    ScarEdge* toZ = Edge(kO, kZ);
    // Edge curves whose vertices know them: the decision asks the vertices.
    for (ScarEdge* edge : {far, farther, toY, toZ}) {
      edge->curve = true;
      edge->GetStart()->SetEdge(edge);
      edge->GetEnd()->SetEdge(edge);
    }
    Build();
    ASSERT_EQ(chains_.GetCount(), 3);
    ASSERT_EQ((*chains_[0])[0], far);
    if (row.older)
      configuration->SetOrxLevel("Orx_Versionning_ReorderImpasseDetection",
                                 KyrOrxVersionLevel_ReorderImpasseDetection - 1);
    KyrVqEdge* alongZ = brep_.Edge(kO, kZ);
    if (row.merged) alongZ->SetIsCouplingMergedCurve();
    KyrSubdComputeDeadEnds(row.mode, -1, &connectors_, &bars_, barCount_, set_);
    alongZ->VqSetJunctionStatus(0);
    configuration->ResetOrxLevel("Orx_Versionning_ReorderImpasseDetection");
    ASSERT_EQ(chains_.GetCount(), 3);
    std::vector<KyrSubdEdge*> firsts;
    for (int k = 0; k < 3; ++k) firsts.push_back((*chains_[k])[0]);
    std::vector<KyrSubdEdge*> want{far, toY, toZ};
    if (row.front == kBothSingles) want = {toY, toZ, far};
    if (row.front == kMergedOnly) want = {toZ, far, toY};
    EXPECT_EQ(firsts, want);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(branchEnds_[k], 1) << k;
    Dismantle();
    FreeChains();
    branchEnds_.Reset(), starts_.Reset(), ends_.Reset();
  }
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
}

// An intersection vertex resting on the given engine occurrence.
class VertexOnSupport : public KyrSubdIntersectionVertex {
 public:
  explicit VertexOnSupport(KyrSubdOccurence* support) : support_(support) {}
  KyrSubdOccurence* GetSupportOccurence() override { return support_; }

 private:
  KyrSubdOccurence* support_;
};

// A branch of four, none of whose far vertices stands for a wire extremity; the far vertex of
// the last chain rests, through an intersection vertex, on a free edge: it lies on a boundary
// shell and its chain is no dangling chain. The three others are listed,
// removed from the last: the branch becomes a pass-through when the second goes, which merges the
// first chain with the boundary one. With the boundary vertex dangling too, the first chain
// would merge with the second instead.
TEST_F(ScarGraphTest, DanglingChains_ABoundaryShellDeadEndIsNoDanglingEnd) {
  const KyrMathPoint kMinusX{-1, 0, 0}, kMinusXY{-1, 1, 0}, kXZ{1, 0, 1}, kYZ{0, 1, 1};
  ScarEdge* e[4] = {Edge(kO, kX), Edge(kO, kY), Edge(kO, kZ), Edge(kO, kMinusX)};
  LeaveAsInnerProjection(kX, kXY);
  LeaveAsInnerProjection(kY, kYZ);
  LeaveAsInnerProjection(kZ, kXZ);
  LeaveAsInnerProjection(kMinusX, kMinusXY);
  // The free edge: the only engine edge of its model edge, no edge curve, so bordering nothing
  // on the other side; it is no part of the graph.
  edges_.push_back(new ScarEdge(brep_.Edge(kMinusX, KyrMathPoint(-1, 0, 1))));
  ScarEdge* free = edges_.back();
  VertexOnSupport onBorder(free);
  onBorder.SetClass(At(kMinusX));
  At(kMinusX)->LinkOccurence(&onBorder);
  ASSERT_EQ(At(kMinusX)->IsOnBoundaryShell(), KyrSubdBooleanTrue);
  ASSERT_EQ(At(kY)->IsOnBoundaryShell(), KyrSubdBooleanFalse);
  KyrSubdAddConnectorsAndBarsOfOccurrences(KyrSubdBooleanTrue, &occurrences_, connectors_, bars_);
  KyrSubdComputeChainsFromGraph(nullptr, connectors_, bars_, barCount_, set_, 1);
  ASSERT_EQ(chains_.GetCount(), 1);
  ASSERT_EQ(chains_[0]->GetCount(), 2);
  EXPECT_GE(chains_[0]->Find(e[0]), 0);
  EXPECT_GE(chains_[0]->Find(e[3]), 0);
  EXPECT_FALSE(IsAlive(e[1]));
  EXPECT_FALSE(IsAlive(e[2]));
  Dismantle();
  FreeChains();
  At(kMinusX)->RemoveOccurence(&onBorder, 0);
  onBorder.SetClass(nullptr);
  LeaveInnerProjections();
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
}

// The decision on an open chain of three edge curves between two dead ends: the edges' own
// criteria condemn it only when all of them do; with a support shell (the profile context) and
// its first edge marked not multi-confused, it stays when both its dead ends lie on that shell
// (the cube's corners lie on its faces), not when one ends off it.
TEST_F(ScarGraphTest, DecideChainDeadEnd_EdgeCriteriaAndDeadEndsOnTheSupportShell) {
  KyrSubdFaceSurface* bottom = brep_.Faces()[0]->GetSubdFace();
  KyrVqDomain* domain = bottom->GetHighestDomain();
  KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
  ASSERT_NE(shell, nullptr);
  const KyrMathPoint kOff{2, 1, 0};
  const KyrSubdBoolean T = KyrSubdBooleanTrue, F = KyrSubdBooleanFalse;
  const struct {
    const char* name;
    KyrSubdBoolean criteria[3];
    bool support, endsOff;
    KyrSubdBoolean deadEnd;
  } rows[] = {
      {"every edge condemns it", {T, T, T}, false, false, T},
      {"the middle edge holds it", {T, F, T}, false, false, F},
      {"the last edge holds it", {T, T, F}, false, false, F},
      {"both dead ends on the support shell", {T, T, T}, true, false, F},
      {"one dead end off it", {T, T, T}, true, true, T},
  };
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    occurrences_.Reset();
    ScarEdge* e[3] = {Edge(kO, kX), Edge(kX, kXY), Edge(kXY, row.endsOff ? kOff : kY)};
    for (int i = 0; i < 3; ++i) {
      e[i]->curve = true;
      e[i]->criteria = row.criteria[i];
      e[i]->GetStart()->SetEdge(e[i]);
      e[i]->GetEnd()->SetEdge(e[i]);
    }
    e[0]->SetMultiConfused(KyrSubdBooleanFalse);
    Build();
    ASSERT_EQ(chains_.GetCount(), 1);
    ASSERT_EQ(chains_[0]->GetCount(), 3);
    parameters->_SupportShell = row.support ? shell : nullptr;
    KyrSubdBoolean deadEnd = KyrSubdBooleanUnset, keep = KyrSubdBooleanUnset;
    KyrSubdDecideChainDeadEnd(chains_[0], KyrSubdBooleanFalse, deadEnd, keep);
    parameters->_SupportShell = nullptr;
    EXPECT_EQ(deadEnd, row.deadEnd);
    Dismantle();
    FreeChains();
    branchEnds_.Reset(), starts_.Reset(), ends_.Reset();
  }
}

// An open chain without branch, between two dead ends, that its edges condemn: the dead-end pass
// decides it (and removes it) under mode 1 in the profile context (a support shell) only; without
// support shell or under another mode it is not decided and stays.
TEST_F(ScarGraphTest, ComputeDeadEnds_AnOpenChainIsDecidedInTheProfileContextOnly) {
  KyrSubdFaceSurface* bottom = brep_.Faces()[0]->GetSubdFace();
  KyrVqDomain* domain = bottom->GetHighestDomain();
  KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
  ASSERT_NE(shell, nullptr);
  // Each row has a chain of three cube edges of its own.
  const struct {
    const char* name;
    int mode;
    bool support, removed;
    KyrMathPoint corners[4];
  } rows[] = {
      {"mode 1, no support shell", 1, false, false, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
      {"another mode, profile context", -1, true, false, {{0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {0, 0, 0}}},
      {"mode 1, profile context", 1, true, true, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
  };
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    occurrences_.Reset();
    ScarEdge* e[3];
    for (int i = 0; i < 3; ++i) {
      e[i] = Edge(row.corners[i], row.corners[i + 1]);
      e[i]->curve = true;
      e[i]->criteria = KyrSubdBooleanTrue;
      e[i]->GetStart()->SetEdge(e[i]);
      e[i]->GetEnd()->SetEdge(e[i]);
    }
    // Its multi-confusion unknown: the ends' lying on the support shell is not asked.
    e[0]->SetMultiConfused(KyrSubdBooleanUnset);
    Build();
    ASSERT_EQ(chains_.GetCount(), 1);
    ASSERT_EQ(branchEnds_[0], 0);
    std::set<const void*> ends;
    for (ScarEdge* edge : e) ends.insert({edge->GetStart(), edge->GetEnd()});
    parameters->_SupportShell = row.support ? shell : nullptr;
    KyrSubdComputeDeadEnds(row.mode, -1, &connectors_, &bars_, barCount_, set_);
    parameters->_SupportShell = nullptr;
    EXPECT_EQ(chains_.GetCount(), row.removed ? 0 : 1);
    for (ScarEdge* edge : e) EXPECT_EQ(IsAlive(edge), !row.removed);
    // A removed edge curve takes the vertices that know it along.
    if (!IsAlive(e[0])) {
      for (auto& vertex : vertices_)
        if (ends.count(vertex.get())) (void)vertex.release();
      std::erase(vertices_, nullptr);
    }
    Dismantle();
    FreeChains();
    branchEnds_.Reset(), starts_.Reset(), ends_.Reset();
  }
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
}

// A chain from a branch to a dead end whose vertex counts as the projection of a wire
// extremity (as every vertex does at the current level) is no dangling chain: asking for the
// removal of the dangling chains keeps the corner whole.
TEST_F(ScarGraphTest, LegitimateOpenEndsAtACorner_AreNotDangling) {
  Edge(kO, kX), Edge(kO, kY), Edge(kO, kZ);
  ASSERT_EQ(At(kX)->IsProjectionOfExtremityWire(), KyrSubdBooleanTrue);
  KyrSubdAddConnectorsAndBarsOfOccurrences(KyrSubdBooleanTrue, &occurrences_, connectors_, bars_);
  KyrSubdComputeChainsFromGraph(nullptr, connectors_, bars_, barCount_, set_, 1);
  EXPECT_EQ(chains_.GetCount(), 3);
  EXPECT_EQ(bars_.GetCount(), 3);
  EXPECT_EQ(barCount_, 3);
  Dismantle();
  FreeChains();
}


// With no far vertex standing for a wire extremity, the three chains of a corner are all
// dangling. Removing the last turns the corner into a pass-through that merges the two others:
// their copies then match no chain and nothing more is removed, which leaves one open chain of
// two edges.
TEST_F(ScarGraphTest, DanglingCorner_TheMergeLeavesTheOtherCopiesWithoutMatch) {
  ScarEdge* e[3] = {Edge(kO, kX), Edge(kO, kY), Edge(kO, kZ)};
  const KyrMathPoint kXZ{1, 0, 1}, kYZ{0, 1, 1};
  LeaveAsInnerProjection(kX, kXY);
  LeaveAsInnerProjection(kY, kYZ);
  LeaveAsInnerProjection(kZ, kXZ);
  for (const KyrMathPoint& far : {kX, kY, kZ}) {
    ASSERT_EQ(At(far)->IsProjectionOfExtremityWire(), KyrSubdBooleanFalse);
  }
  KyrSubdAddConnectorsAndBarsOfOccurrences(KyrSubdBooleanTrue, &occurrences_, connectors_, bars_);
  KyrSubdComputeChainsFromGraph(nullptr, connectors_, bars_, barCount_, set_, 1);
  ASSERT_EQ(chains_.GetCount(), 1);
  EXPECT_EQ(chains_[0]->GetCount(), 2);
  EXPECT_EQ(branchEnds_.GetCount(), 1);
  EXPECT_EQ(branchEnds_[0], 0);
  EXPECT_EQ(bars_.GetCount(), 2);
  EXPECT_EQ(barCount_, 2);
  EXPECT_EQ(connectors_.GetCount(), 3);
  int alive = 0;
  for (ScarEdge* edge : e) alive += IsAlive(edge) ? 1 : 0;
  EXPECT_EQ(alive, 2);
  for (ScarEdge* edge : e) {
    if (IsAlive(edge)) {
      EXPECT_GE(chains_[0]->Find(edge), 0);
    }
  }
  Dismantle();
  FreeChains();
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
  LeaveInnerProjections();
}

// The verdicts on one-edge chains: a closed edge is a dead end unless it is a confused edge; an
// edge between two branches is no dead end at the current level and an inconsistency below the
// level that allows it.
TEST_F(ScarGraphTest, DecideChainDeadEnd_ClosedEdgesAndEdgesBetweenBranches) {
  ScarEdge* closed = Edge(kO, kX, true);
  Build();
  ASSERT_EQ(chains_.GetCount(), 1);
  KyrSubdBoolean result = KyrSubdBooleanUnset, nonManifold = KyrSubdBooleanUnset;
  for (const bool confused : {false, true}) {
    closed->confused = confused;
    KyrSubdDecideChainDeadEnd(chains_[0], KyrSubdBooleanFalse, result, nonManifold);
    EXPECT_EQ(result, confused ? KyrSubdBooleanFalse : KyrSubdBooleanTrue) << confused;
  }
  KyrSubdBoolean isClosed = KyrSubdBooleanUnset, notExcluded = KyrSubdBooleanUnset;
  KyrSubdChainClosureAndConfusion(chains_[0], isClosed, notExcluded);
  EXPECT_EQ(isClosed, KyrSubdBooleanTrue);
  Dismantle();
  FreeChains();
  branchEnds_.Reset(), starts_.Reset(), ends_.Reset();
  occurrences_.Reset();

  const KyrMathPoint kXZ{1, 0, 1};
  ScarEdge* between = Edge(kO, kX);
  Edge(kO, kY), Edge(kO, kZ), Edge(kX, kXY), Edge(kX, kXZ);
  Build();
  KyrSubdArrayEdgeP* chain = nullptr;
  for (int k = 0; k < chains_.GetCount(); ++k)
    if (chains_[k]->GetCount() == 1 && (*chains_[k])[0] == between) chain = chains_[k];
  ASSERT_NE(chain, nullptr);
  KyrSubdDecideChainDeadEnd(chain, KyrSubdBooleanFalse, result, nonManifold);
  EXPECT_EQ(result, KyrSubdBooleanFalse);
  KyrSoftwareConfiguration* configuration =
      KyrSubdSession::GetParameters()->_SoftwareConfiguration;
  configuration->SetOrxLevel("Orx_Versionning_Intersect_ConvexityInversion",
                             KyrOrxVersionLevel_Project_FalseDeadEnd - 1);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdDecideChainDeadEnd(chain, KyrSubdBooleanFalse, result, nonManifold);
            }),
            kAbort);
  configuration->ResetOrxLevel("Orx_Versionning_Intersect_ConvexityInversion");
  Dismantle();
  FreeChains();
}


// A chain that is a single closed edge is a dead end: the dead-end passes remove it with its
// bar and connector and destroy its edge, on the road that flags the chains and on the older
// road that removes them one by one; a closed loop of four edges stays.
TEST_F(ScarGraphTest, ComputeDeadEnds_RemovesAClosedSingleEdgeAndKeepsALoop) {
  KyrSoftwareConfiguration* configuration =
      KyrSubdSession::GetParameters()->_SoftwareConfiguration;
  for (const bool flagging : {true, false}) {
    SCOPED_TRACE(flagging ? "flagged" : "one by one");
    if (!flagging)
      configuration->SetOrxLevel("Orx_Versionning_ReorderImpasseDetection",
                                 KyrOrxVersionLevel_Intersect_ComputeDeadEnds_V2 - 1);
    occurrences_.Reset();
    ScarEdge* closed = Edge(kO, kX, true);
    Build();
    ASSERT_EQ(chains_.GetCount(), 1);
    KyrSubdComputeDeadEnds(-1, -1, &connectors_, &bars_, barCount_, set_);
    EXPECT_EQ(chains_.GetCount(), 0);
    EXPECT_EQ(bars_.GetCount(), 0);
    EXPECT_EQ(connectors_.GetCount(), 0);
    EXPECT_FALSE(IsAlive(closed));
    Dismantle();
    FreeChains();
    branchEnds_.Reset(), starts_.Reset(), ends_.Reset();
  }
  configuration->ResetOrxLevel("Orx_Versionning_ReorderImpasseDetection");
  occurrences_.Reset();
  Edge(kO, kX), Edge(kX, kXY), Edge(kXY, kY), Edge(kY, kO);
  Build();
  KyrSubdComputeDeadEnds(-1, -1, &connectors_, &bars_, barCount_, set_);
  ASSERT_EQ(chains_.GetCount(), 1);
  EXPECT_EQ(chains_[0]->GetCount(), 4);
  Dismantle();
  FreeChains();
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
}


// Without inter-topology shells the scar closing runs only the projection variant, and only for
// the projection and lay-down kinds; dead ends that stand for wire extremities (every vertex
// at the current level) are no candidates, so nothing is closed and nothing else is asked.
TEST_F(ScarGraphTest, CloseScarOnFreeEdges_WithoutShellsOnlyTheProjectionVariant) {
  Edge(kO, kX);
  Build();
  ASSERT_EQ(starts_[0], At(kO));
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  for (const KyrSubdOperation kind : {KyrSubdOperationUnion, KyrSubdOperationProjection,
                                      KyrSubdOperationHealing}) {
    parameters->_OperationType = kind;
    int result = 0;
    KyrSubdCloseScarOnFreeEdges(set_, &connectors_, result, nullptr);
    EXPECT_EQ(result, -1) << kind;
    result = 0;
    KyrSubdConnectProjectionExtremities(set_, &connectors_, result);
    EXPECT_EQ(result, -1) << kind;
  }
  parameters->_OperationType = KyrSubdOperationUnset;
  Dismantle();
  FreeChains();
}

// Between two shells a dead end inside the shells (the cube's vertices lie on no free edge) is a
// starting point only from the level that closes inner scars: below it nothing is asked and
// nothing is closed, from it the model vertex is asked for the missing scar (it carries no
// intersection vertex, so nothing closes either; without factory the question is refused). A
// null shell among the pairs walked is an internal error.
TEST_F(ScarGraphTest, CloseScarOnFreeEdges_InnerDeadEndsOnlyFromTheirLevel) {
  Edge(kO, kX);
  Build();
  ASSERT_EQ(starts_[0], At(kO));
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  KyrTestBrep other(factory_);
  KyrVqShell* shell = other.MakeClosedCube().shells[0];
  parameters->SetSingleInterTopoShells(shell, shell);
  const char* name = "Orx_Versionning_Intersect_CloseScarOnFreeEdge";
  struct Row {
    int level;
    bool withFactory;
    unsigned code;  // 0: no error
  };
  for (const Row& row : {Row{KyrOrxVersionLevel_Intersect_CloseScarOnFreeEdge - 1, false, 0},
                         Row{KyrOrxVersionLevel_Intersect_CloseScarOnFreeEdge, true, 0},
                         Row{KyrOrxVersionLevel_Intersect_CloseScarOnFreeEdge, false, 0x2000du}}) {
    SCOPED_TRACE(row.level);
    configuration->SetOrxLevel(name, row.level);
    if (row.withFactory) SetFactory(&factory_);
    int result = 0;
    EXPECT_EQ(KyrSubdTest::CodeOf(
                  [&] { KyrSubdCloseScarOnFreeEdges(set_, &connectors_, result, nullptr); }),
              row.code);
    SetFactory(nullptr);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    ForgetOwedMembersMet();
  }
  // Below the level nothing stops the walk over the pairs of shells before the null one.
  configuration->SetOrxLevel(name, KyrOrxVersionLevel_Intersect_CloseScarOnFreeEdge - 1);
  parameters->GetSecondInterTopoShells()->Add(nullptr);
  int result = 0;
  EXPECT_EQ(KyrSubdTest::CodeOf(
                [&] { KyrSubdCloseScarOnFreeEdges(set_, &connectors_, result, nullptr); }),
            0x2000du);
  configuration->ResetOrxLevel(name);
  parameters->ResetInterTopoShells();
  Dismantle();
  FreeChains();
}

}  // namespace

namespace {

const KyrMathPoint kXZ{1, 0, 1}, kYZ{0, 1, 1}, kXYZ{1, 1, 1};

// The chain of `edges` among the chains built, -1 when none holds exactly them.
int ChainOf(const KyrSubdArrayArrayEdgePP& chains, std::initializer_list<ScarEdge*> edges) {
  for (int k = 0; k < chains.GetCount(); ++k) {
    if (chains[k]->GetCount() != static_cast<int>(edges.size())) continue;
    bool all = true;
    for (ScarEdge* edge : edges) all = all && chains[k]->Find(edge) >= 0;
    if (all) return k;
  }
  return -1;
}

// Branches at (0, 0, 0) and (1, 1, 1), three bars each, joined by three edges in a row: that
// chain counts both its ends as branch ends; each other edge is a chain of one branch end.
TEST_F(ScarGraphTest, TwoBranchesJoinedByThreeEdges_ChainWithTwoBranchEnds) {
  ScarEdge* joining[3] = {Edge(kO, kX), Edge(kX, kXZ), Edge(kXZ, kXYZ)};
  ScarEdge* others[4] = {Edge(kO, kY), Edge(kO, kZ), Edge(kXYZ, kXY), Edge(kXYZ, kYZ)};
  Build();
  ASSERT_EQ(chains_.GetCount(), 5);
  const int middle = ChainOf(chains_, {joining[0], joining[1], joining[2]});
  ASSERT_GE(middle, 0);
  EXPECT_EQ(branchEnds_[middle], 2);
  EXPECT_EQ(starts_[middle], nullptr);
  EXPECT_EQ(ends_[middle], nullptr);
  for (ScarEdge* edge : others) {
    const int k = ChainOf(chains_, {edge});
    ASSERT_GE(k, 0);
    EXPECT_EQ(branchEnds_[k], 1);
  }
  Dismantle();
  FreeChains();
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
}

// A loop of four edges that leaves the branch at (0, 0, 0) and comes back to it, with a third
// edge there: the loop counts the branch once.
TEST_F(ScarGraphTest, LoopAtABranch_CountsTheBranchOnce) {
  ScarEdge* loop[4] = {Edge(kO, kX), Edge(kX, kXY), Edge(kXY, kY), Edge(kY, kO)};
  ScarEdge* stem = Edge(kO, kZ);
  Build();
  ASSERT_EQ(chains_.GetCount(), 2);
  const int k = ChainOf(chains_, {loop[0], loop[1], loop[2], loop[3]});
  ASSERT_GE(k, 0);
  EXPECT_EQ(branchEnds_[k], 1);
  const int s = ChainOf(chains_, {stem});
  ASSERT_GE(s, 0);
  EXPECT_EQ(branchEnds_[s], 1);
  EXPECT_TRUE(ends_[s] == At(kZ) || starts_[s] == At(kZ));
  Dismantle();
  FreeChains();
}

}  // namespace

namespace {

// The index of the chain made of `edge` alone.
int SingleChainOf(const KyrSubdArrayArrayEdgePP& chains, ScarEdge* edge) {
  return ChainOf(chains, {edge});
}

// Four edges at (0, 0, 0): removing one leaves a branch of three bars, and nothing merges.
TEST_F(ScarGraphTest, RemoveChain_BranchOfFourLeavesThreeUnmerged) {
  const KyrMathPoint kMinusX{-1, 0, 0};
  ScarEdge* removed = Edge(kO, kX);
  Edge(kO, kY);
  Edge(kO, kZ);
  Edge(kO, kMinusX);
  Build();
  ASSERT_EQ(chains_.GetCount(), 4);
  const int index = SingleChainOf(chains_, removed);
  ASSERT_GE(index, 0);
  KyrSubdRemoveChain(nullptr, index, &connectors_, &bars_, barCount_, set_);
  EXPECT_FALSE(IsAlive(removed));
  ASSERT_EQ(chains_.GetCount(), 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(chains_[k]->GetCount(), 1) << k;
    EXPECT_EQ(branchEnds_[k], 1) << k;
  }
  Dismantle();
  FreeChains();
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
}

// A loop hanging at a branch of three bars: removing the third chain leaves one closed chain
// without branch end.
TEST_F(ScarGraphTest, RemoveChain_LoopAtABranchBecomesOneClosedChain) {
  ScarEdge* loop[4] = {Edge(kO, kX), Edge(kX, kXY), Edge(kXY, kY), Edge(kY, kO)};
  ScarEdge* stem = Edge(kO, kZ);
  Build();
  const int index = SingleChainOf(chains_, stem);
  ASSERT_GE(index, 0);
  KyrSubdRemoveChain(nullptr, index, &connectors_, &bars_, barCount_, set_);
  EXPECT_FALSE(IsAlive(stem));
  ASSERT_EQ(chains_.GetCount(), 1);
  EXPECT_GE(ChainOf(chains_, {loop[0], loop[1], loop[2], loop[3]}), 0);
  EXPECT_EQ(branchEnds_[0], 0);
  EXPECT_EQ(starts_[0], nullptr);
  EXPECT_EQ(ends_[0], nullptr);
  Dismantle();
  FreeChains();
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
}

}  // namespace

namespace {

// A two-edge chain between two branches of three bars, (0, 0, 0) and (1, 1, 0): removing it
// merges the two other chains at each branch. The answer tells the caller whether the chain set
// moved under its index, whichever end's merge removed a chain below it, and whichever way the
// removed chain runs (its first bar's merge comes first).
TEST_F(ScarGraphTest, RemoveChain_AMergeBelowAtEitherEndMakesTheCallerStepBack) {
  const KyrMathPoint kFar{2, 1, 0};
  // The places of the pairs at (0, 0, 0) and at (1, 1, 0) against the removed chain's.
  const struct {
    const char* name;
    bool originBelow, cornerBelow;
  } rows[] = {{"both pairs above", false, false},
              {"the origin's pair below", true, false},
              {"the corner's pair below", false, true},
              {"both pairs below", true, true}};
  for (const auto& row : rows) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (reversed ? ", reversed" : ""));
      occurrences_.Reset();
      ScarEdge* x[2] = {Edge(kO, kX), Edge(kX, kXY)};
      ScarEdge* origin[2] = {Edge(kO, kY), Edge(kO, kZ)};
      ScarEdge* corner[2] = {Edge(kXY, kXYZ), Edge(kXY, kFar)};
      Build();
      ASSERT_EQ(chains_.GetCount(), 5);
      // Put the chains in the row's order: the pairs below, the removed chain, the pairs above.
      struct Entry {
        KyrSubdArrayEdgeP* chain;
        int branches;
        KyrVqVertex* start;
        KyrVqVertex* end;
      };
      auto entryOf = [this](int k) {
        EXPECT_GE(k, 0);
        return Entry{chains_[k], branchEnds_[k], starts_[k], ends_[k]};
      };
      const Entry removed = entryOf(ChainOf(chains_, {x[0], x[1]}));
      ASSERT_EQ(removed.branches, 2);
      std::vector<Entry> below, above;
      for (ScarEdge* edge : {origin[0], origin[1]})
        (row.originBelow ? below : above).push_back(entryOf(SingleChainOf(chains_, edge)));
      for (ScarEdge* edge : {corner[0], corner[1]})
        (row.cornerBelow ? below : above).push_back(entryOf(SingleChainOf(chains_, edge)));
      std::vector<Entry> order = below;
      order.push_back(removed);
      order.insert(order.end(), above.begin(), above.end());
      chains_.Reset(), branchEnds_.Reset(), starts_.Reset(), ends_.Reset();
      for (const Entry& entry : order) {
        chains_.Add(entry.chain);
        branchEnds_.Add(entry.branches);
        starts_.Add(entry.start);
        ends_.Add(entry.end);
      }
      KyrSubdArrayEdgeP* chain = chains_[static_cast<int>(below.size())];
      const bool startsAtOrigin = (*chain)[0] == x[0];
      if (startsAtOrigin == reversed) {
        // The chain runs from (0, 0, 0) or, reversed, from (1, 1, 0).
        KyrSubdEdge* first = (*chain)[0];
        (*chain)[0] = (*chain)[1];
        (*chain)[1] = first;
      }
      const int index = static_cast<int>(below.size());
      const int answer = KyrSubdRemoveChain(nullptr, index, &connectors_, &bars_, barCount_, set_);
      EXPECT_EQ(answer, row.originBelow || row.cornerBelow ? 1 : -1);
      EXPECT_FALSE(IsAlive(x[0]));
      EXPECT_FALSE(IsAlive(x[1]));
      // Each branch became a pass-through: one open chain of two edges at each, no branch end.
      ASSERT_EQ(chains_.GetCount(), 2);
      for (auto* pair : {origin, corner}) {
        const int k = ChainOf(chains_, {pair[0], pair[1]});
        ASSERT_GE(k, 0);
        EXPECT_EQ(branchEnds_[k], 0);
        EXPECT_NE(starts_[k], nullptr);
        EXPECT_NE(ends_[k], nullptr);
      }
      EXPECT_EQ(barCount_, 4);
      EXPECT_EQ(bars_.GetCount(), 4);
      Dismantle();
      FreeChains();
      branchEnds_.Reset(), starts_.Reset(), ends_.Reset();
    }
  }
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars0_);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
}

}  // namespace
