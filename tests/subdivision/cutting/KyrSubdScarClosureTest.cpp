// How one closing of a scar at a dead end is taken into the scar graph: the dead ends it ends,
// the work list it leaves, the join of a reached vertex (its connector absorbed by the start's,
// made when the start has none from the level on), and the closing edge handed out.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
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
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
const char* const kLevelName = "Orx_Versionning_Intersect_CloseScarOnFreeEdge";

// An engine edge of a cube edge that adds its bar and connectors as an engine edge does.
class ClosureEdge : public KyrSubdEdge {
 public:
  explicit ClosureEdge(KyrVqEdge* edge) { edge->LinkOccurence(this); }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  KyrSubdIntersectionEdge* GetInter() override { return nullptr; }
  void AddConnectorsAndBars(KyrSubdBoolean, KyrSubdArrayConnectorP& connectors,
                            KyrSubdArrayBarP& bars) override {
    _AddConnectorsAndBars(&connectors, &bars);
  }
  void Destroy(KyrSubdArrayOccurenceP*) override {}
};

const KyrMathPoint kO{0, 0, 0}, kX{1, 0, 0}, kXY{1, 1, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Two open scars on a closed cube, O-X and Y-XY: four dead ends, none on a free edge.
class KyrSubdScarClosureTest : public ::testing::Test {
 protected:
  KyrSubdScarClosureTest() { brep_.MakeClosedCube(); }
  ~KyrSubdScarClosureTest() override {
    for (ClosureEdge* edge : edges_) {
      edge->SetStart(nullptr);
      edge->SetEnd(nullptr);
      if (KyrVqEdge* model = edge->GetVqEdge()) model->RemoveOccurence(edge, 0);
      delete edge;
    }
    for (auto& vertex : vertices_) vertex->SetClass(nullptr);
  }
  void SetUp() override {
    ForgetOwedMembersMet();
    connectors0_ = KyrSubdConnector::LiveCount();
    session_ = std::make_unique<KyrSubdSession>(KyrSubdBooleanTrue, 1);
    configuration_ = new KyrSoftwareConfiguration();
    KyrSubdSession::GetParameters()->SetConfiguration(configuration_);
    configuration_->Release();
    Edge(kO, kX);
    Edge(kY, kXY);
    KyrSubdAddConnectorsAndBarsOfOccurrences(KyrSubdBooleanTrue, &occurrences_, connectors_, bars_);
    KyrSubdComputeChainsFromGraph(nullptr, connectors_, bars_, barCount_, set_, 0);
    ASSERT_EQ(chains_.GetCount(), 2);
    for (int k = 0; k < 2; ++k) {
      work_.Add(starts_[k]);
      work_.Add(ends_[k]);
    }
    list_._Vertices = &work_;
  }
  void TearDown() override {
    KyrSubdIntersectUnlinkGraphObjects(&connectors_, &bars_);
    for (int k = 0; k < chains_.GetCount(); ++k) delete chains_[k];
    chains_.Reset();
    configuration_->ResetOrxLevel(kLevelName);
    session_->SubdCleaner(nullptr);
    session_.reset();
    EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors0_);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  void Edge(const KyrMathPoint& a, const KyrMathPoint& b) {
    edges_.push_back(new ClosureEdge(brep_.Edge(a, b)));
    edges_.back()->SetStart(Vertex(a, KyrSubdBooleanTrue));
    edges_.back()->SetEnd(Vertex(b, KyrSubdBooleanFalse));
    occurrences_.Add(edges_.back());
  }
  KyrSubdBoundingVertex* Vertex(const KyrMathPoint& p, KyrSubdBoolean atStart) {
    vertices_.push_back(std::make_unique<KyrSubdBoundingVertex>());
    vertices_.back()->SetClass(brep_.Vertex(p));
    vertices_.back()->SetOriVsEdge(atStart);
    return vertices_.back().get();
  }
  KyrVqVertex* At(const KyrMathPoint& p) { return brep_.Vertex(p); }
  // Takes the closure from `start` to `end` with the walk on `start`.
  unsigned Take(KyrVqVertex* start, KyrVqVertex* end, int reached,
                KyrSubdIntersectionEdge* edge = nullptr) {
    closure_._Start = start;
    closure_._End = end;
    closure_._Edge = edge;
    closure_._Reached = reached;
    list_._At = work_.Find(start);
    EXPECT_GE(list_._At, 0);
    return CodeOf(
        [&] { KyrSubdTakeScarClosure(set_, &connectors_, closure_, list_, result_, &created_); });
  }
  static KyrSubdConnector* ConnectorOf(KyrVqVertex* vertex) {
    return dynamic_cast<KyrSubdConnector*>(vertex->GetGraphObject());
  }
  bool IsDeadEnd(KyrVqVertex* vertex) const {
    return starts_.Find(vertex) >= 0 || ends_.Find(vertex) >= 0;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::unique_ptr<KyrSubdSession> session_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<ClosureEdge*> edges_;
  std::vector<std::unique_ptr<KyrSubdBoundingVertex>> vertices_;
  KyrSubdArrayOccurenceP occurrences_;
  KyrSubdArrayConnectorP connectors_{3};
  KyrSubdArrayBarP bars_{3};
  KyrSubdArrayArrayEdgePP chains_{3};
  KyrSubdArrayInt branchEnds_{3};
  KyrSubdArrayVqVertexP starts_{5}, ends_{5};
  KyrSubdChainSet set_{&chains_, &branchEnds_, &starts_, &ends_};
  KyrSubdArrayVqVertexP work_;
  KyrSubdScarWorkList list_;
  KyrSubdScarClosure closure_;
  KyrSubdArrayEdgeP created_;
  int barCount_ = 0;
  int result_ = -1;
  long connectors0_ = 0;
};

// A closure that reached no vertex continues from its end: the start leaves the list, the
// walk stays at its index, the end is appended once; both stop being dead ends. An end that is
// the start again is not appended (the walk would not end).
TEST_F(KyrSubdScarClosureTest, NotReached_TheEndContinuesTheScar) {
  ASSERT_EQ(Take(At(kX), At(kZ), 0), 0u);
  EXPECT_EQ(result_, 1);
  EXPECT_FALSE(IsDeadEnd(At(kX)));
  EXPECT_TRUE(IsDeadEnd(At(kO)));
  EXPECT_EQ(list_._At, 1);
  ASSERT_EQ(work_.GetCount(), 4);
  EXPECT_EQ(work_[1], At(kY));
  EXPECT_EQ(work_[3], At(kZ));
  EXPECT_EQ(ConnectorOf(At(kX))->_Bars.GetCount(), 1);  // nothing joined
  EXPECT_EQ(connectors_.GetCount(), 4);

  // Again to Z: it was appended once already.
  work_.Add(At(kO));
  ASSERT_EQ(Take(At(kO), At(kZ), 0), 0u);
  EXPECT_EQ(work_.Find(At(kZ)), work_.FindLast(At(kZ)));
  // Back onto itself.
  const int before = work_.GetCount();
  ASSERT_EQ(Take(At(kY), At(kY), 0), 0u);
  EXPECT_EQ(work_.GetCount(), before - 1);
  EXPECT_LT(work_.Find(At(kY)), 0);
  EXPECT_EQ(created_.GetCount(), 0);
}

// A closure that ends at an inner dead end of the chains takes the vertices it used out of
// the rest of the work list (they are not started from again); behind the walk, and without
// the inner dead ends (below their level), the list keeps them.
TEST_F(KyrSubdScarClosureTest, InnerDeadEnd_TheClosuresVerticesLeaveTheRestOfTheList) {
  KyrSubdArrayVqVertexP inner;
  inner.Add(At(kY));
  closure_._Models.Add(At(kO));
  closure_._Models.Add(At(kXY));
  for (bool withInner : {false, true}) {
    SCOPED_TRACE(withInner ? "with the inner dead ends" : "without");
    work_.Reset();
    for (const KyrMathPoint& p : {kO, kX, kXY}) work_.Add(At(p));
    list_._Appended.Reset();
    list_._Inner = withInner ? &inner : nullptr;
    ASSERT_EQ(Take(At(kX), At(kY), 0), 0u);
    EXPECT_EQ(work_.Find(At(kO)), 0);  // behind the walk
    EXPECT_EQ(work_.Find(At(kXY)) >= 0, !withInner);
    EXPECT_GE(work_.Find(At(kY)), 0);  // the end continues the scar
  }
}

// A closure that reached the dead end of the other scar joins the two: the start's connector
// absorbs the reached vertex's, which leaves the connectors and the work list. Without a
// connector at the start the join is refused below the no-connector level, skipped up to the
// level that makes one, and made on a new connector of the start from there.
struct JoinRow {
  const char* name;
  bool startInGraph;
  int level;  // 0: the current one
  unsigned code;
  bool joined;
  /// Names the row in the test output.
  friend void PrintTo(const JoinRow& row, std::ostream* os) { *os << row.name; }
};

class KyrSubdScarJoinTest : public KyrSubdScarClosureTest,
                            public ::testing::WithParamInterface<JoinRow> {};

TEST_P(KyrSubdScarJoinTest, Reached_TheStartsConnectorAbsorbsTheReachedOne) {
  const JoinRow& row = GetParam();
  if (row.level) configuration_->SetOrxLevel(kLevelName, row.level);
  // The start is X (a dead end of the first scar), or Z, a vertex of no scar.
  KyrVqVertex* start = row.startInGraph ? At(kX) : At(kZ);
  if (!row.startInGraph) work_.InsertByIndex(0, start);
  KyrSubdConnector* reachedConnector = ConnectorOf(At(kY));
  ASSERT_NE(reachedConnector, nullptr);
  const int connectors = connectors_.GetCount();
  const unsigned code = Take(start, At(kY), 1);
  EXPECT_EQ(code, row.code);
  if (code == 0) {
    EXPECT_EQ(result_, 1);
    EXPECT_FALSE(IsDeadEnd(At(kY)));
    EXPECT_LT(work_.Find(start), 0);
  }
  if (row.joined) {
    KyrSubdConnector* kept = ConnectorOf(start);
    ASSERT_NE(kept, nullptr);
    EXPECT_LT(connectors_.Find(reachedConnector), 0);
    EXPECT_GE(connectors_.Find(kept), 0);
    EXPECT_EQ(connectors_.GetCount(), row.startInGraph ? connectors - 1 : connectors);
    // The bar of Y-XY now leaves from the start.
    bool moved = false;
    for (int i = 0; i < kept->_Bars.GetCount(); ++i)
      moved = moved || kept->_Bars[i]->_StartConnector == kept;
    EXPECT_TRUE(moved);
    EXPECT_LT(work_.Find(At(kY)), 0);
    EXPECT_EQ(ConnectorOf(At(kY)), nullptr);
  } else {
    EXPECT_EQ(ConnectorOf(At(kY)), reachedConnector);
    EXPECT_GE(connectors_.Find(reachedConnector), 0);
    EXPECT_EQ(connectors_.GetCount(), connectors);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrSubdScarJoinTest,
    ::testing::Values(JoinRow{"InTheGraph", true, 0, 0, true},
                      JoinRow{"NoConnectorOldLevel", false,
                              KyrOrxVersionLevel_Intersect_NoConnector - 1, kAbort, false},
                      JoinRow{"NoConnectorBetween", false,
                              KyrOrxVersionLevel_Intersection_DualShellMissingGestion - 1, 0,
                              false},
                      JoinRow{"NoConnectorNewLevel", false, 0, 0, true}),
    [](const ::testing::TestParamInfo<JoinRow>& info) { return std::string(info.param.name); });

// A closing edge handed back with a reached vertex must be gone already; below the level that
// connects it on the border, a closing edge is not examined and is handed out when it lives.
TEST_F(KyrSubdScarClosureTest, ClosingEdge_HandedOutAndRefusedWithAReachedVertex) {
  configuration_->SetOrxLevel(kLevelName,
                              KyrOrxVersionLevel_Intersect_CloseScar_ConnectOnBorder - 1);
  KyrSubdIntersectionEdge edge;
  EXPECT_EQ(Take(At(kX), At(kZ), 0, &edge), 0u);
  ASSERT_EQ(created_.GetCount(), 1);
  EXPECT_EQ(created_[0], &edge);
  created_.Reset();
  work_.Add(At(kO));
  EXPECT_EQ(Take(At(kO), At(kY), 1, &edge), kAbort);
  EXPECT_EQ(created_.GetCount(), 0);
}

// From the level that connects it on the border, the closing edge must end at the closure's
// end; a closure without start or end is refused.
TEST_F(KyrSubdScarClosureTest, Refusals) {
  KyrSubdIntersectionEdge edge;
  KyrSubdBoundingVertex a, b;
  a.SetClass(At(kO));
  b.SetClass(At(kXY));
  edge.SetStart(&a);
  edge.SetEnd(&b);
  EXPECT_EQ(Take(At(kX), At(kZ), 0, &edge), kAbort);
  edge.SetStart(nullptr);
  edge.SetEnd(nullptr);
  a.SetClass(nullptr);
  b.SetClass(nullptr);
  EXPECT_EQ(Take(At(kX), nullptr, 0), kAbort);
  EXPECT_EQ(result_, -1);
}

}  // namespace
