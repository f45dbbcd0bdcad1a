// A connected set of 3D bars: membership and free-bar count, its path, the hand-over of its
// contours, the choice of the next bar to take and the taking of a free bar.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubd3DContour.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdC3BSIntError.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTest3DGraph.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kAbort = 0x2000d;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

class KyrSubdConnected3DBarSetTest : public KyrTest3DGraph::Fixture {
 protected:
  void TearDown() override {
    for (KyrSubd3DConnector* c : connectors_) delete c;
    for (KyrSubd3DBar* b : bars_) {
      b->SetSet(nullptr);
      delete b;
    }
    Fixture::TearDown();
  }
  // A bar with the side positions `first`, `second`, deleted at the end.
  KyrSubd3DBar* Bar(KyrSubdBoolean first, KyrSubdBoolean second) {
    bars_.push_back(KyrTest3DGraph::Bar(first, second));
    return bars_.back();
  }
  std::vector<KyrSubd3DBar*> bars_;
  std::vector<KyrSubd3DConnector*> connectors_;
};

}  // namespace

TEST_F(KyrSubdConnected3DBarSetTest, Bars_OwnerAndFreeCountFollowMembership) {
  KyrSubdConnected3DBarSet set;
  KyrSubd3DBar* free = Bar(F, F);
  KyrSubd3DBar* taken = Bar(T, F);
  EXPECT_EQ(set.HasFreeBars(), -1);
  set.AddBar(free);
  set.AddBar(taken);
  EXPECT_EQ(free->GetSet(), &set);
  EXPECT_EQ(set.GetNbFreeBars(), 1);
  EXPECT_EQ(set.HasFreeBars(), 1);
  set.RemoveBar(free);
  EXPECT_EQ(free->GetSet(), nullptr);
  EXPECT_EQ(set.GetNbFreeBars(), 0);
  EXPECT_EQ(SubdCodeOf([&] { set.RemoveBar(free); }), kAbort) << "not in the set";
  EXPECT_EQ(SubdCodeOf([&] { set.AddBar(nullptr); }), kAbort);
  set.RemoveBar(taken);
}

// The path holds the bars that are not free; a set of free bars has none. A given path turns
// its bars to the boundary being rebuilt.
TEST_F(KyrSubdConnected3DBarSetTest, Path_OfTheBarsThatAreNotFree) {
  auto* set = new KyrSubdConnected3DBarSet();
  set->AddBar(Bar(F, F));
  EXPECT_EQ(set->GetPath(), nullptr);
  KyrSubd3DBar* taken = Bar(T, F);
  set->AddBar(taken);
  KyrSubd3DPath* path = set->GetPath();
  ASSERT_NE(path, nullptr);
  ASSERT_EQ(path->GetBars().GetCount(), 1);
  EXPECT_EQ(path->GetBars()[0], taken);
  EXPECT_EQ(set->GetPath(), path);
  auto* given = new KyrSubd3DPath();
  KyrSubd3DBar* side = Bar(F, T);
  given->AddBar(side);
  set->SetPath(given);
  EXPECT_EQ(side->GetFirstSide(), T);
  delete path;
  delete set;  // deletes the given path
}

TEST_F(KyrSubdConnected3DBarSetTest, GetContour_ByKind) {
  KyrSubdConnected3DBarSet cells;
  cells.SetKind(T);
  auto* cell = new KyrSubd3DContourMin(nullptr);
  cells.GetMinContours().Add(cell);
  KyrSubd3DContourMax* max = cells.GetContour();
  ASSERT_NE(max, nullptr);
  EXPECT_EQ(max->GetPath(), nullptr);
  ASSERT_EQ(max->GetChildren().GetCount(), 1);
  EXPECT_EQ(max->GetChildren()[0], cell);
  bool refused = false;
  try {
    cells.GetContour();
  } catch (const KyrSubdC3BSIntError& error) {
    refused = error.GetId() == 0x20003u;
  }
  EXPECT_TRUE(refused) << "a kind-1 set hands its contour once";

  KyrSubdConnected3DBarSet outside;
  outside.SetKind(F);
  auto* outer = new KyrSubd3DContourMax();
  outside.GetMaxContours().Add(outer);
  EXPECT_EQ(outside.GetContour(), outer);
  KyrSubdConnected3DBarSet unset;
  EXPECT_EQ(SubdCodeOf([&] { unset.GetContour(); }), 0x20006u);
  max->Release(1);
  delete max;
  delete outer;
}

// A kind -1 set hands the one outside it found; without it the contour tree cannot start.
TEST_F(KyrSubdConnected3DBarSetTest, GetContour_KindMinusOneWithoutOutsideIsRefused) {
  KyrSubdConnected3DBarSet outside;
  outside.SetKind(F);
  unsigned id = 0;
  try {
    outside.GetContour();
  } catch (const KyrSubdC3BSIntError& error) {
    id = error.GetId();
  }
  EXPECT_EQ(id, 0x20003u);
  EXPECT_EQ(outside.GetMaxContours().GetCount(), 0);
}

TEST_F(KyrSubdConnected3DBarSetTest, MakeSingleShellContours_ShareThePath) {
  KyrSubdConnected3DBarSet set;
  set.AddBar(Bar(T, F));
  set.MakeSingleShellContours();
  ASSERT_EQ(set.GetMinContours().GetCount(), 1);
  ASSERT_EQ(set.GetMaxContours().GetCount(), 1);
  KyrSubd3DPath* path = set.GetMinContours()[0]->GetPath();
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(set.GetMaxContours()[0]->GetPath(), path);
  delete path;
  delete set.GetMinContours()[0];
  delete set.GetMaxContours()[0];
  KyrSubdConnected3DBarSet withFree;
  withFree.AddBar(Bar(F, F));
  EXPECT_EQ(SubdCodeOf([&] { withFree.MakeSingleShellContours(); }), kAbort);
}

// The pending queue first (at the newest level, unless refused), then a free bar with a twinned
// connector, then the first free bar.
TEST_F(KyrSubdConnected3DBarSetTest, PickSeedBar_QueueThenTwinnedThenFirstFree) {
  KyrSubdConnected3DBarSet set;
  KyrSubd3DBar* plain = Bar(F, F);
  KyrSubd3DBar* twinned = Bar(F, F);
  set.AddBar(Bar(T, F));
  set.AddBar(plain);
  EXPECT_EQ(set.PickSeedBar(1), plain);
  set.AddBar(twinned);
  auto* connector = new KyrSubd3DConnector();
  connector->SetLeft3DBar(twinned);
  auto* twin = new KyrSubd3DConnector();
  connector->AddDelayedTwin(twin);
  connectors_ = {twin, connector};
  EXPECT_EQ(set.PickSeedBar(1), twinned);
  KyrSubd3DBar* queued = Bar(T, F);
  KyrSubd3DBar::GetPendingBars().Add(queued);
  KyrSubd3DBar* picked = nullptr;
  InSession([&] { picked = set.PickSeedBar(0); });
  EXPECT_EQ(picked, queued);
  EXPECT_EQ(KyrSubd3DBar::GetPendingBars().GetCount(), 0);
  KyrSubd3DBar::GetPendingBars().Add(queued);
  InSession([&] { picked = set.PickSeedBar(1); });
  EXPECT_EQ(picked, twinned) << "the queue is not read when refused";
  for (KyrSubd3DBar* b : {plain, twinned}) set.RemoveBar(b);
}

// Taking a free bar whose boundary connector splits: the graph's list gets the two side
// connectors in its place; the split ones with no twin are disposed of afterwards.
TEST_F(KyrSubdConnected3DBarSetTest, TakeFreeBar_ReplacesTheSplitConnectorInTheGraphList) {
  KyrSubdConnected3DBarSet set;
  KyrSubd3DBar* bar = Bar(F, F);
  KyrSubd3DBar* left = Bar(T, F);
  KyrSubd3DBar* right = Bar(T, F);
  left->SetGroup(1);
  right->SetGroup(2);
  auto* connector = new KyrSubd3DConnector();
  connector->SetLeft3DBar(left);
  connector->SetRight3DBar(right);
  connector->AddCutting3DBar(bar);
  connector->SetIsBoundary(T);
  KyrSubdArray3DConnectorP graph;
  graph.Add(connector);
  KyrSubdArray3DConnectorP split;
  KyrSubd3DBar* opposite = nullptr;
  InSession([&] { opposite = set.TakeFreeBar(&graph, bar, split); });
  ASSERT_NE(opposite, nullptr);
  bars_.push_back(opposite);
  EXPECT_EQ(opposite->GetOppositeBar(), bar);
  ASSERT_EQ(split.GetCount(), 1);
  ASSERT_EQ(graph.GetCount(), 2);
  EXPECT_EQ(graph[0], connector->GetLeft3DConnector());
  EXPECT_EQ(graph[1], connector->GetRight3DConnector());
  connectors_ = {graph[0], graph[1]};
  set.DisposeSplitConnectors(&split);  // no twins: detached and deleted
  EXPECT_EQ(split.GetCount(), 0);
  EXPECT_EQ(SubdCodeOf([&] { set.DisposeSplitConnectors(nullptr); }), kAbort);
  KyrSubdArray3DConnectorP fathers;
  set.AddBar(left);
  set.CollectDelayedFathers(fathers);
  EXPECT_EQ(fathers.GetCount(), 0);
  set.RemoveBar(left);
}

TEST_F(KyrSubdConnected3DBarSetTest, NewSetFromBar_RefusesAnUnsetPreviousKind) {
  KyrSubdConnected3DBarSet previous;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdConnected3DBarSet::NewSetFromBar(&previous, Bar(F, F));
            }),
            0x20006u);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdConnected3DBarSet::NewSetFromBar(&previous, nullptr); }),
            kAbort);
}

// Fathers with a cutting bar are left alone; one without is rebuilt around its edge. Here its
// twin's bar lies on no skin, so the rebuilding fails after taking the bar off the twin: the
// guard drops that failure and the computation goes on.
TEST_F(KyrSubdConnected3DBarSetTest, ResolveFathersAroundEdges_OnlyFathersWithoutCuttingBar) {
  KyrSubdConnected3DBarSet set;
  KyrSubd3DBar* bar = Bar(T, F);
  set.AddBar(bar);
  auto* father = new KyrSubd3DConnector();
  father->AddCutting3DBar(Bar(F, F));
  auto* twin = new KyrSubd3DConnector();
  twin->SetLeft3DBar(bar);
  father->AddDelayedTwin(twin);
  connectors_ = {twin, father};
  KyrSubdArray3DConnectorP graph;
  set.ResolveFathersAroundEdges(bar, nullptr, &graph);
  EXPECT_EQ(twin->GetLeft3DBar(), bar) << "a father with a cutting bar is not rebuilt";
  father->ClearCutting3DBars();
  set.ResolveFathersAroundEdges(bar, nullptr, &graph);
  EXPECT_EQ(twin->GetLeft3DBar(), nullptr) << "the rebuilding started, then its failure was dropped";
  EXPECT_EQ(father->GetNbDelayedTwins(), 1);
  EXPECT_EQ(SubdCodeOf([&] { set.ResolveFathersAroundEdges(nullptr, nullptr, &graph); }),
            kAbort);
  set.RemoveBar(bar);
}
