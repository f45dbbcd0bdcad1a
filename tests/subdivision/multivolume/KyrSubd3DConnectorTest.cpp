// The 3D connector: life and counters, side and cutting bars mirrored on the bars' connector
// lists, delayed twins with their father, and a deleted connector or bar leaving no link behind.

#include <gtest/gtest.h>

#include <string>

#include "KyrOrxPool.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

using KyrTestModel::SubdCodeOf;

// A new connector has its boundary state at U but its non-manifold mark at F, unlike a new bar,
// whose non-manifold mark starts at U.
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

class KyrSubd3DConnectorTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  // The number of times `bar` lists `connector`.
  static int Listed(KyrSubd3DBar& bar, KyrSubd3DConnector* connector) {
    // Counts on to the end instead of stopping at the first match, so that a connector listed
    // twice gives 2 and fails the tests that expect 1.
    int n = 0;
    for (int i = 0; i < bar.GetConnectors().GetCount(); ++i)
      if (bar.GetConnectors()[i] == connector) ++n;
    return n;
  }
};

TEST_F(KyrSubd3DConnectorTest, Life_SerialsLiveCountPoolAndEmptyState) {
  // Counts are taken relative to the values on entry, while the identifiers are absolute and need
  // the reset that follows.
  const int liveBefore = KyrSubd3DConnector::GetNbLiveConnectors();
  const long pooledBefore = KyrOrxPoolStats::Live("KyrSubd3DConnector");
  KyrSubd3DConnector::ResetSerialCounter();
  auto* first = new KyrSubd3DConnector();
  auto* second = new KyrSubd3DConnector();
  EXPECT_EQ(first->GetId(), 0);
  EXPECT_EQ(second->GetId(), 1);
  EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), liveBefore + 2);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubd3DConnector"), pooledBefore + 2);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrSubd3DConnector"), kyrorxPoolTEMP);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubd3DConnector"), 10);
  EXPECT_EQ(first->GetLeft3DBar(), nullptr);
  EXPECT_EQ(first->GetRight3DBar(), nullptr);
  EXPECT_EQ(first->GetCutting3DBars().GetCount(), 0);
  EXPECT_EQ(first->GetScarEdges().GetCount(), 0);
  EXPECT_EQ(first->GetIsBoundary(), U);
  EXPECT_EQ(first->GetNonManifoldMark(), F);
  EXPECT_EQ(first->GetDelayedTwins(), nullptr);
  EXPECT_EQ(first->GetNbDelayedTwins(), 0);
  delete first;
  delete second;
  EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), liveBefore);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubd3DConnector"), pooledBefore);
  KyrSubd3DConnector::ResetSerialCounter();
}

TEST_F(KyrSubd3DConnectorTest, SideBars_AreMirroredOnceAndReleasedWhenNoLinkRemains) {
  // The bars are declared before the connector, so the connector is destroyed first and can still
  // take itself off their lists.
  KyrSubd3DBar left;
  KyrSubd3DBar right;
  KyrSubd3DConnector connector;
  connector.SetLeft3DBar(&left);
  connector.SetRight3DBar(&left);
  // One bar on both sides is listed once.
  EXPECT_EQ(Listed(left, &connector), 1);
  connector.ClearLeft3DBar();
  EXPECT_EQ(Listed(left, &connector), 1) << "the right side still names the bar";
  // Replacing the bar on the right takes away the last link to the old one. The setter must
  // therefore release the previous bar as well as enter the connector on the new one.
  connector.SetRight3DBar(&right);
  EXPECT_EQ(Listed(left, &connector), 0);
  EXPECT_EQ(Listed(right, &connector), 1);
  EXPECT_EQ(connector.GetRight3DBar(), &right);
  // Fills the left side again, so that ClearSideBars has a different bar to release on each side.
  connector.SetLeft3DBar(&left);
  connector.ClearSideBars();
  EXPECT_EQ(connector.GetLeft3DBar(), nullptr);
  EXPECT_EQ(connector.GetRight3DBar(), nullptr);
  EXPECT_EQ(Listed(left, &connector), 0);
  EXPECT_EQ(Listed(right, &connector), 0);
  // Null is no way to empty a side; the setters refuse it, and the Clear methods exist for that.
  EXPECT_NE(SubdCodeOf([&] { connector.SetLeft3DBar(nullptr); }), 0u);
  EXPECT_NE(SubdCodeOf([&] { connector.SetRight3DBar(nullptr); }), 0u);
}

TEST_F(KyrSubd3DConnectorTest, CuttingBars_FindRemoveAndClear) {
  KyrSubd3DBar side;
  KyrSubd3DBar cut;
  KyrSubd3DBar other;
  KyrSubd3DConnector connector;
  connector.SetLeft3DBar(&side);
  connector.AddCutting3DBar(&cut);
  // This bar is already the left side. As a cutting bar it gets a second link, but the connector
  // must still stand only once in its list.
  connector.AddCutting3DBar(&side);
  connector.AddCutting3DBar(&other);
  // The answer is a found mark and not an index: this bar was added first and would be at 0, yet
  // the result is 1. An absent or null bar gives -1.
  EXPECT_EQ(connector.HasCutting3DBar(&cut), 1);
  EXPECT_EQ(connector.HasCutting3DBar(nullptr), -1);
  EXPECT_EQ(Listed(side, &connector), 1);
  EXPECT_EQ(Listed(cut, &connector), 1);
  connector.RemoveCutting3DBar(&cut);
  EXPECT_EQ(connector.HasCutting3DBar(&cut), -1);
  EXPECT_EQ(Listed(cut, &connector), 0);
  // An absent bar is the internal error and changes nothing.
  EXPECT_NE(SubdCodeOf([&] { connector.RemoveCutting3DBar(&cut); }), 0u);
  EXPECT_NE(SubdCodeOf([&] { connector.AddCutting3DBar(nullptr); }), 0u);
  // Of the three bars added, the side bar and the other one remain; neither refused call changed
  // the list.
  EXPECT_EQ(connector.GetCutting3DBars().GetCount(), 2);
  connector.ClearCutting3DBars();
  EXPECT_EQ(connector.GetCutting3DBars().GetCount(), 0);
  EXPECT_EQ(Listed(other, &connector), 0);
  EXPECT_EQ(Listed(side, &connector), 1) << "the left side still names the bar";
}

TEST_F(KyrSubd3DConnectorTest, DelayedTwins_NameTheirFatherAndRefuseAStranger) {
  KyrSubd3DConnector father;
  KyrSubd3DConnector twin;
  KyrSubd3DConnector stranger;
  father.AddDelayedTwin(&twin);
  EXPECT_EQ(father.GetNbDelayedTwins(), 1);
  EXPECT_EQ(twin.GetDelayedFather(), &father);
  // The two refusals cover both ways of being wrong: a connector that is nobody's twin, and a real
  // twin asked of the wrong father. The proper removal further down works only because neither has
  // broken the link.
  EXPECT_NE(SubdCodeOf([&] { father.RemoveDelayedTwin(&stranger); }), 0u);
  EXPECT_NE(SubdCodeOf([&] { stranger.RemoveDelayedTwin(&twin); }), 0u);
  EXPECT_NE(SubdCodeOf([&] { father.AddDelayedTwin(nullptr); }), 0u);
  father.RemoveDelayedTwin(&twin);
  EXPECT_EQ(father.GetNbDelayedTwins(), 0);
  EXPECT_EQ(twin.GetDelayedFather(), nullptr);
}

TEST_F(KyrSubd3DConnectorTest, Deletion_LeavesNoBarFatherOrTwinNamingTheConnector) {
  KyrSubd3DBar left;
  KyrSubd3DBar cut;
  KyrSubd3DConnector father;
  KyrSubd3DConnector twin;
  auto* connector = new KyrSubd3DConnector();
  connector->SetLeft3DBar(&left);
  connector->AddCutting3DBar(&cut);
  // Puts the connector in the middle of a chain, twin of one connector and father of another, so
  // that its deletion has to clear links in both directions as well as those to its bars.
  father.AddDelayedTwin(connector);
  connector->AddDelayedTwin(&twin);
  delete connector;
  EXPECT_EQ(left.GetConnectors().GetCount(), 0);
  EXPECT_EQ(cut.GetConnectors().GetCount(), 0);
  EXPECT_EQ(father.GetNbDelayedTwins(), 0);
  EXPECT_EQ(twin.GetDelayedFather(), nullptr);
}

TEST_F(KyrSubd3DConnectorTest, BarConnectorList_AnswersSlots) {
  KyrSubd3DBar bar;
  KyrSubd3DConnector first;
  KyrSubd3DConnector second;
  EXPECT_EQ(bar.AddConnector(&first), 0);
  EXPECT_EQ(bar.AddConnector(&second), 1);
  // An entry already present keeps its slot: the answer is 0 again, not 2, and the count stays at
  // 2.
  EXPECT_EQ(bar.AddConnector(&first), 0);
  EXPECT_EQ(bar.GetConnectors().GetCount(), 2);
  // The answer is the slot the connector was found in, so 0 means removed and -1 means it was not
  // there.
  EXPECT_EQ(bar.RemoveConnector(&first), 0);
  EXPECT_EQ(bar.RemoveConnector(&first), -1);
  // The second connector is still listed, and AddConnector told it nothing. The connectors are
  // declared after the bar and die before it, so the list is emptied here rather than left with
  // dangling entries.
  bar.GetConnectors().Reset();
}

// A bar added twice is listed twice among the cutting bars, and the bar names the connector once;
// a connector without cutting bars has none to find.
TEST_F(KyrSubd3DConnectorTest, AddCutting3DBar_TwiceListsTheBarTwiceAndTheConnectorOnce) {
  KyrSubd3DBar cut;
  KyrSubd3DConnector connector;
  EXPECT_EQ(connector.HasCutting3DBar(&cut), -1);
  connector.AddCutting3DBar(&cut);
  connector.AddCutting3DBar(&cut);
  EXPECT_EQ(connector.GetCutting3DBars().GetCount(), 2);
  EXPECT_EQ(Listed(cut, &connector), 1);
  // Both entries go in one call, and with the last of them the bar's single listing of the
  // connector goes too.
  connector.ClearCutting3DBars();
  EXPECT_EQ(Listed(cut, &connector), 0);
}

// A delayed twin leaves the spreading to its father: it passes no set to its bars, gives them no
// group and joins none; without the father the same connector joins its side bars' groups.
TEST_F(KyrSubd3DConnectorTest, DelayedTwin_IgnoresTheSpreadingOfSetsAndGroups) {
  KyrSubd3DBar left, right;
  // The groups differ from each other and from the 7 passed below, so either an overwritten number
  // or a merge of the two would show.
  left.SetGroup(3);
  right.SetGroup(4);
  KyrSubd3DConnector father, twin;
  twin.SetLeft3DBar(&left);
  twin.SetRight3DBar(&right);
  twin.SetDelayedFather(&father);
  twin.PropagateGroupNumber(7);
  twin.JoinSideGroups();
  EXPECT_EQ(left.GetGroup(), 3);
  EXPECT_EQ(right.GetGroup(), 4);
  EXPECT_EQ(SubdCodeOf([&] { twin.PropagateOwner(nullptr); }), 0u) << "no set needed";
  EXPECT_EQ(left.GetSet(), nullptr);
  EXPECT_EQ(right.GetSet(), nullptr);
  // Same connector, same bars, and only the father is gone, so the different outcome of the next
  // call can come from nothing else.
  twin.SetDelayedFather(nullptr);
  twin.JoinSideGroups();
  // Only the equality is checked; which of the two numbers the joined group keeps is left open.
  EXPECT_EQ(left.GetGroup(), right.GetGroup());
}

}  // namespace
