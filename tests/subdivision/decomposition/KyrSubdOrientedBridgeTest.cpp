// The close of a walk of an oriented set that ends on a cycle of interior bars reached from the
// own path through a run of interior bars whose opposites are free: the cycle is bridged to the
// own path and the whole is handed back as one closed path.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdLaidBarsFixture.h"
#include "KyrSubdOrientedConnectedBarSet.h"

namespace {

class KyrSubdOrientedBridgeTest : public KyrSubdLaidBarsTest {
 protected:
  // The own path round [0, 3]^2 from (0, 0), the interior run (0, 0) -> (1, 1) and the interior
  // cycle round [1, 2]^2 turning positively, each with its opposite, in one oriented set; the
  // walk went once round the own path, in along the run and round the cycle.
  struct Layout {
    KyrSubdOrientedConnectedBarSet* set = nullptr;
    std::vector<KyrSubdBar*> ownBars;
    KyrSubdBar* run = nullptr;
    KyrSubdBar* runBack = nullptr;
    std::vector<KyrSubdBar*> cycle;
    std::vector<KyrSubdBar*> cycleBack;
  };
  Layout LayBridge(KyrSubdPath& walk) {
    Layout layout;
    KyrSubdPath* own = CarvingPath();
    graph_._Paths.Remove(own);  // the oriented set owns its path
    layout.run = Bars(Face({{0, 0}, {1, 1}, {0, 1}}), KyrSubdBooleanFalse, 1)[0];
    layout.cycle = Bars(Face({{1, 1}, {2, 1}, {2, 2}, {1, 2}}), KyrSubdBooleanFalse);
    layout.runBack = KyrSubdGraphTest::MakeTwin(layout.run);
    for (KyrSubdBar* bar : layout.cycle)
      layout.cycleBack.push_back(KyrSubdGraphTest::MakeTwin(bar));
    for (int i = 0; i < own->GetBarCount(); ++i) layout.ownBars.push_back(own->GetBar(i));
    layout.set = new KyrSubdOrientedConnectedBarSet(own, 16);
    for (KyrSubdBar* bar : layout.ownBars) layout.set->InsertBar(bar);
    layout.set->InsertBar(layout.run);
    layout.set->InsertBar(layout.runBack);
    for (std::size_t i = 0; i < layout.cycle.size(); ++i) {
      layout.set->InsertBar(layout.cycle[i]);
      layout.set->InsertBar(layout.cycleBack[i]);
    }
    for (KyrSubdBar* bar : layout.ownBars) walk.AddBar(bar);
    walk.AddBar(layout.run);
    for (KyrSubdBar* bar : layout.cycle) walk.AddBar(bar);
    return layout;
  }
  static void DeleteSet(KyrSubdOrientedConnectedBarSet* set) {
    for (int i = set->GetBarCount() - 1; i >= 0; --i) set->RemoveBar(set->GetBar(i));
    delete set;
  }
};

struct OwnedTwinRow {
  std::string name;
  KyrSubdOperation operation;
};

void PrintTo(const OwnedTwinRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdOrientedBridgeOwnedTwinTest : public KyrSubdOrientedBridgeTest,
                                           public ::testing::WithParamInterface<OwnedTwinRow> {};

}  // namespace

// The own path runs round [0, 3]^2 from (0, 0); the run is the interior bar (0, 0) -> (1, 1) and
// the cycle the interior bars round [1, 2]^2, turning positively. The walk went once round the
// own path, in along the run and round the cycle. Handed back: the own path from (0, 0), the run,
// the cycle the other way (the opposites of its bars, last first) and the run's opposite.
TEST_F(KyrSubdOrientedBridgeTest, CloseWalk_BridgesAnInteriorCycleToTheOwnPath) {
  KyrSubdPath* own = CarvingPath();
  graph_._Paths.Remove(own);  // the oriented set owns its path
  KyrSubdBar* run = Bars(Face({{0, 0}, {1, 1}, {0, 1}}), KyrSubdBooleanFalse, 1)[0];
  std::vector<KyrSubdBar*> cycle =
      Bars(Face({{1, 1}, {2, 1}, {2, 2}, {1, 2}}), KyrSubdBooleanFalse);
  ASSERT_EQ(cycle.size(), 4u);
  ASSERT_EQ(run->_StartConnector, own->GetBar(0)->_StartConnector);
  ASSERT_EQ(run->_EndConnector, cycle[0]->_StartConnector);
  KyrSubdBar* runBack = KyrSubdGraphTest::MakeTwin(run);
  std::vector<KyrSubdBar*> cycleBack;
  for (KyrSubdBar* bar : cycle) cycleBack.push_back(KyrSubdGraphTest::MakeTwin(bar));
  std::vector<KyrSubdBar*> ownBars;
  for (int i = 0; i < own->GetBarCount(); ++i) ownBars.push_back(own->GetBar(i));
  auto* set = new KyrSubdOrientedConnectedBarSet(own, 16);
  for (KyrSubdBar* bar : ownBars) set->InsertBar(bar);
  set->InsertBar(run);
  set->InsertBar(runBack);
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    set->InsertBar(cycle[i]);
    set->InsertBar(cycleBack[i]);
  }
  KyrSubdPath walk;
  for (KyrSubdBar* bar : ownBars) walk.AddBar(bar);
  walk.AddBar(run);
  for (KyrSubdBar* bar : cycle) walk.AddBar(bar);
  KyrSubdArrayConnectorP branching(2);
  KyrSubdArrayPathP closed(2);
  InSession([&] {
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::GetParameters()->SetConfiguration(configuration);
    configuration->Release();
    set->CloseWalk(&walk, branching, closed);
  });
  ASSERT_EQ(closed.GetCount(), 1);
  KyrSubdPath* result = closed[0];
  std::vector<KyrSubdBar*> expected = ownBars;
  expected.push_back(run);
  for (auto it = cycleBack.rbegin(); it != cycleBack.rend(); ++it) expected.push_back(*it);
  expected.push_back(runBack);
  ASSERT_EQ(result->GetBarCount(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(result->GetBar(static_cast<int>(i)), expected[i]) << i;
  EXPECT_EQ(result->_Closed, KyrSubdBooleanTrue);
  EXPECT_EQ(walk.GetBarCount(), 0);
  delete result;
  for (int i = set->GetBarCount() - 1; i >= 0; --i) set->RemoveBar(set->GetBar(i));
  delete set;
}

// The own path runs round [0, 3]^2 from (0, 0) and out and back along the dangling pair
// (0, 0) -> (1, 1) -> (0, 0), both bars met twice. The walk went once round it and on round the
// interior triangle (0, 0), (2, 1), (1, 2), which holds the dangling bar leaving (0, 0). Handed
// back: the walk, then the triangle; the walk's trailing bars met twice have their opposites on
// the walk itself, so none of them is added again.
TEST_F(KyrSubdOrientedBridgeTest, CloseWalk_ACycleAroundABarMetTwiceAddsNoOppositeOfTheWalk) {
  std::vector<KyrSubdBar*> square =
      Bars(Face({{0, 0}, {3, 0}, {3, 3}, {0, 3}}), KyrSubdBooleanTrue);
  KyrSubdBar* out = Bars(Face({{0, 0}, {1, 1}, {0, 1}}), KyrSubdBooleanTrue, 1)[0];
  KyrSubdBar* back = KyrSubdGraphTest::MakeTwin(out);
  back->SetPosition(KyrSubdBooleanTrue);
  out->_IsTwiceMet = KyrSubdBooleanTrue;
  back->_IsTwiceMet = KyrSubdBooleanTrue;
  std::vector<KyrSubdBar*> ownBars = square;
  ownBars.push_back(out);
  ownBars.push_back(back);
  auto* own = new KyrSubdPath;
  for (KyrSubdBar* bar : ownBars) own->AddBar(bar);
  ASSERT_EQ(own->_Closed, KyrSubdBooleanTrue);
  std::vector<KyrSubdBar*> cycle =
      Bars(Face({{0, 0}, {2, 1}, {1, 2}}), KyrSubdBooleanFalse);
  ASSERT_EQ(cycle.size(), 3u);
  ASSERT_EQ(cycle[0]->_StartConnector, square[0]->_StartConnector);
  std::vector<KyrSubdBar*> cycleBack;
  for (KyrSubdBar* bar : cycle) cycleBack.push_back(KyrSubdGraphTest::MakeTwin(bar));
  auto* set = new KyrSubdOrientedConnectedBarSet(own, 16);
  for (KyrSubdBar* bar : ownBars) set->InsertBar(bar);
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    set->InsertBar(cycle[i]);
    set->InsertBar(cycleBack[i]);
  }
  // One cutting path turning the other way from the triangle, so the triangle is kept as walked.
  auto* cutting = new KyrSubdPath;
  for (auto it = cycleBack.rbegin(); it != cycleBack.rend(); ++it) cutting->AddBar(*it);
  set->AddCuttingPath(cutting);
  KyrSubdPath walk;
  for (KyrSubdBar* bar : ownBars) walk.AddBar(bar);
  for (KyrSubdBar* bar : cycle) walk.AddBar(bar);
  KyrSubdArrayConnectorP branching(2);
  KyrSubdArrayPathP closed(2);
  InSession([&] {
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::GetParameters()->SetConfiguration(configuration);
    configuration->Release();
    set->CloseWalk(&walk, branching, closed);
  });
  ASSERT_EQ(closed.GetCount(), 1);
  KyrSubdPath* result = closed[0];
  std::vector<KyrSubdBar*> expected = ownBars;
  for (KyrSubdBar* bar : cycle) expected.push_back(bar);
  ASSERT_EQ(result->GetBarCount(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(result->GetBar(static_cast<int>(i)), expected[i]) << i;
  EXPECT_EQ(result->_Closed, KyrSubdBooleanTrue);
  EXPECT_EQ(walk.GetBarCount(), 0);
  delete result;
  for (int i = set->GetBarCount() - 1; i >= 0; --i) set->RemoveBar(set->GetBar(i));
  delete set;
}

// The own path climbs from S (1, 0.3) to K (1, 0.5) along a bar X that is not met twice (the
// bar a piece carved before left where the seam ran), on to f (1, 1) along B, round the triangle
// f, (2, 2), (0, 2), back down to K along B's twin and to S along X's twin T; B and its twin are
// met twice. The walk went up X and B and round the interior triangle f, (0.2, 0.1), (1.8, 0.1),
// which holds B's twin. The opposites of the walk's trailing bars met twice bring the new path
// back down to K only: it goes on along the own path's T down to S, where the walk started, and
// is closed (without T it ended at K, the engine's internal error). A cutting path held elsewhere
// keeps the run put before the path out of play.
TEST_F(KyrSubdOrientedBridgeTest, CloseWalk_TwiceMetCloseGoesOnAlongTheOwnPathToTheWalksStart) {
  KyrSubdBar* x = Bars(Face({{1, 0.3}, {1, 0.5}, {0.5, 0.4}}), KyrSubdBooleanTrue, 1)[0];
  KyrSubdBar* t = KyrSubdGraphTest::MakeTwin(x);
  t->SetPosition(KyrSubdBooleanTrue);
  KyrSubdBar* b = Bars(Face({{1, 0.5}, {1, 1}, {0.5, 0.8}}), KyrSubdBooleanTrue, 1)[0];
  KyrSubdBar* bBack = KyrSubdGraphTest::MakeTwin(b);
  bBack->SetPosition(KyrSubdBooleanTrue);
  b->_IsTwiceMet = KyrSubdBooleanTrue;
  bBack->_IsTwiceMet = KyrSubdBooleanTrue;
  std::vector<KyrSubdBar*> round = Bars(Face({{1, 1}, {2, 2}, {0, 2}}), KyrSubdBooleanTrue);
  std::vector<KyrSubdBar*> ownBars{x, b};
  ownBars.insert(ownBars.end(), round.begin(), round.end());
  ownBars.push_back(bBack);
  ownBars.push_back(t);
  auto* own = new KyrSubdPath;
  for (KyrSubdBar* bar : ownBars) own->AddBar(bar);
  ASSERT_EQ(own->_Closed, KyrSubdBooleanTrue);
  std::vector<KyrSubdBar*> cycle =
      Bars(Face({{1, 1}, {0.2, 0.1}, {1.8, 0.1}}), KyrSubdBooleanFalse);
  ASSERT_EQ(cycle.size(), 3u);
  ASSERT_EQ(cycle[0]->_StartConnector, b->_EndConnector);
  std::vector<KyrSubdBar*> cycleBack;
  for (KyrSubdBar* bar : cycle) cycleBack.push_back(KyrSubdGraphTest::MakeTwin(bar));
  std::vector<KyrSubdBar*> apart =
      Bars(Face({{4, 0}, {5, 0}, {5, 1}, {4, 1}}), KyrSubdBooleanTrue);
  auto* set = new KyrSubdOrientedConnectedBarSet(own, 16);
  for (KyrSubdBar* bar : ownBars) set->InsertBar(bar);
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    set->InsertBar(cycle[i]);
    set->InsertBar(cycleBack[i]);
  }
  for (KyrSubdBar* bar : apart) set->InsertBar(bar);
  auto* cutting = new KyrSubdPath;
  for (KyrSubdBar* bar : apart) cutting->AddBar(bar);
  set->AddCuttingPath(cutting);
  KyrSubdPath walk;
  walk.AddBar(x);
  walk.AddBar(b);
  for (KyrSubdBar* bar : cycle) walk.AddBar(bar);
  KyrSubdArrayConnectorP branching(2);
  KyrSubdArrayPathP closed(2);
  InSession([&] {
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::GetParameters()->SetConfiguration(configuration);
    configuration->Release();
    set->CloseWalk(&walk, branching, closed);
  });
  ASSERT_EQ(closed.GetCount(), 1);
  KyrSubdPath* result = closed[0];
  ASSERT_EQ(result->GetBarCount(), 7);
  EXPECT_EQ(result->GetBar(0), x);
  EXPECT_EQ(result->GetBar(1), b);
  // The triangle as walked or its opposites the other way, as the cutting path's sense tells.
  const bool asWalked = result->GetBar(2) == cycle[0];
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(result->GetBar(2 + i), asWalked ? cycle[i] : cycleBack[2 - i]) << i;
  EXPECT_EQ(result->GetBar(5), bBack);
  EXPECT_EQ(result->GetBar(6), t);
  EXPECT_EQ(result->_Closed, KyrSubdBooleanTrue);
  EXPECT_EQ(walk.GetBarCount(), 0);
  delete result;
  for (int i = set->GetBarCount() - 1; i >= 0; --i) set->RemoveBar(set->GetBar(i));
  delete set;
}

// The cycle of the bridge layout whose opposites are all owned twins: the walk's mode of
// orientation takes such a cycle as turning negatively without asking the geometry, in a healing
// as in a boolean, so it is bridged as walked (not reversed).
TEST_P(KyrSubdOrientedBridgeOwnedTwinTest, CloseWalk_ACycleOfOwnedTwinOppositesIsBridgedAsWalked) {
  KyrSubdPath walk;
  Layout layout = LayBridge(walk);
  for (KyrSubdBar* bar : layout.cycleBack) bar->_IsOwnedTwin = KyrSubdBooleanTrue;
  KyrSubdArrayConnectorP branching(2);
  KyrSubdArrayPathP closed(2);
  InSession([&] {
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::GetParameters()->SetConfiguration(configuration);
    configuration->Release();
    KyrSubdSession::GetParameters()->_OperationType = GetParam().operation;
    layout.set->CloseWalk(&walk, branching, closed);
  });
  ASSERT_EQ(closed.GetCount(), 1);
  std::vector<KyrSubdBar*> expected = layout.ownBars;
  expected.push_back(layout.run);
  for (KyrSubdBar* bar : layout.cycle) expected.push_back(bar);
  expected.push_back(layout.runBack);
  ASSERT_EQ(closed[0]->GetBarCount(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(closed[0]->GetBar(static_cast<int>(i)), expected[i]) << i;
  EXPECT_EQ(closed[0]->_Closed, KyrSubdBooleanTrue);
  delete closed[0];
  DeleteSet(layout.set);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, KyrSubdOrientedBridgeOwnedTwinTest,
    ::testing::Values(OwnedTwinRow{"Healing", KyrSubdOperationHealing},
                      OwnedTwinRow{"Union", KyrSubdOperationUnion}),
    [](const ::testing::TestParamInfo<OwnedTwinRow>& info) { return info.param.name; });
