// Paths of the face decomposition graph: numbering, the dump, appending with its closure and
// counts, cyclic neighbours, removal, the queries, the undecided inside test, and the derived
// paths (opposites, rotated copies, splits, joins, exterior marking, missing opposites).

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdPathIntError.h"
#include "KyrTestOwedMembers.h"

using KyrSubdGraphTest::Web;
using KyrSubdTest::CodeOf;

namespace {

// The code expected through CodeOf for a bar that is not in the path, for open pieces that do not
// join up, and for an opposite that MakeExterior refuses.
constexpr unsigned kAbort = 0x2000d;

// The code of the path error raised by `f`, 0 when none.
unsigned PathCodeOf(const std::function<void()>& f) {
  // Only the path's own error type is caught here. Another exception leaves the helper and fails
  // the test, so a check with PathCodeOf also fixes the type raised.
  try {
    f();
  } catch (const KyrSubdPathIntError& e) {
    return e.GetId();
  }
  return 0;
}

// The text is read while `out` still exists, so the dump must have reached the stream by then,
// without help from the destructor of `out`.
std::string DumpOf(const KyrSubdPath& path) {
  std::ostringstream text;
  KyrOrxOutput out(text);
  path.Dump(out);
  return text.str();
}

class KyrSubdPathTest : public ::testing::Test {
 protected:
  // Clearing the record first makes the check in TearDown answer for this test alone. The members
  // below are built before SetUp and destroyed after TearDown, so neither step is covered by the
  // check.
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrSubdPath* Keep(KyrSubdPath* path) { return web_.Keep(path); }
  KyrSubdBar* Keep(KyrSubdBar* bar) { return web_.Keep(bar); }
  KyrSubdPath* Chain(const std::vector<int>& corners, bool closed) {
    return web_.Chain(corners, closed);
  }
  // Must stay declared before `web_`, which is built from it: members are constructed in this
  // order and destroyed in reverse, so the factory outlives the web.
  KyrGeoFactory factory_;
  Web web_{factory_};
};

TEST_F(KyrSubdPathTest, Numbering_RestartsAtZero) {
  // The counter is shared by all paths of the process, so without the reset the numbers would
  // depend on the tests run before.
  KyrSubdPath::ResetNumbering();
  KyrSubdPath a, b;
  EXPECT_EQ(a._Number, 0);
  EXPECT_EQ(b._Number, 1);
}

TEST_F(KyrSubdPathTest, Dump_OfAnEmptyPathEndsWithTwoNewLines) {
  KyrSubdPath::ResetNumbering();
  KyrSubdPath empty;
  // A path without bars is neither open nor closed, hence -1. The second new line ends the bar
  // list, which is empty here.
  EXPECT_EQ(DumpOf(empty),
            " Path{0} Closed[-1] NbBars[0] NbExt[0] NbIntBndy[0] NbInt[0]\n\n");
}

TEST_F(KyrSubdPathTest, Dump_ListsTheCountsAndTheBarNumbers) {
  KyrSubdPath* square = Chain({0, 1, 2}, true);
  // The bar is changed directly, so Recompute has to bring the path's counts in line: of three
  // exterior bars two remain, and the third counts as interior and as interior on boundary.
  square->GetBar(1)->SetPosition(KyrSubdBooleanFalse);
  square->GetBar(1)->_IsOnBoundary = KyrSubdBooleanTrue;
  square->Recompute();
  const std::string expected = " Path{" + std::to_string(square->_Number) +
                               "} Closed[1] NbBars[3] NbExt[2] NbIntBndy[1] NbInt[1]\n Bar[0]=" +
                               std::to_string(square->GetBar(0)->_Number) + " Bar[1]=" +
                               std::to_string(square->GetBar(1)->_Number) + " Bar[2]=" +
                               std::to_string(square->GetBar(2)->_Number) + "\n";
  EXPECT_EQ(DumpOf(*square), expected);
}

TEST_F(KyrSubdPathTest, AddBar_ClosesLinksAndStampsTheNumber) {
  KyrSubdPath* path = Chain({0, 1, 2}, false);
  EXPECT_EQ(path->_Closed, KyrSubdBooleanFalse);
  KyrSubdBar* last = Keep(web_.Bar(2, 0));
  // The chain holds 0 -> 1 and 1 -> 2. This bar ends where the first one starts, which closes the
  // path and links first and last in both directions.
  path->AddBar(last);
  EXPECT_EQ(path->_Closed, KyrSubdBooleanTrue);
  EXPECT_EQ(path->GetBar(0)->_Previous, last);
  EXPECT_EQ(last->_Next, path->GetBar(0));
  EXPECT_EQ(last->_PathNumber, path->_Number);
  EXPECT_EQ(web_.C(2)->_PathNumber, path->_Number);
  EXPECT_EQ(path->_NbExt, 3);
  // A further bar from the former end opens the path again; the first keeps its previous link.
  path->AddBar(Keep(web_.Bar(0, 5)));
  EXPECT_EQ(path->_Closed, KyrSubdBooleanFalse);
  EXPECT_EQ(path->GetBar(0)->_Previous, last);
}

TEST_F(KyrSubdPathTest, AddBar_OfABrokenChainRaisesAndKeepsTheBarCounted) {
  KyrSubdPath* path = Chain({0, 1}, false);
  // The path ends at 1 and this bar starts at 7. The error comes after the bar was appended and
  // counted, so a caller that catches it finds two bars in the path.
  KyrSubdBar* far = Keep(web_.Bar(7, 8, KyrSubdBooleanFalse, KyrSubdBooleanTrue));
  EXPECT_EQ(PathCodeOf([&] { path->AddBar(far); }), 0x20001u);
  EXPECT_EQ(path->GetBarCount(), 2);
  EXPECT_EQ(path->_NbInt, 1);
  EXPECT_EQ(path->_NbIntBndy, 1);
  // Starts at 8, where the path now ends, so the chain holds and the unset position alone causes
  // the other code.
  KyrSubdBar* unset = Keep(web_.Bar(8, 9));
  unset->_IsExterior = KyrSubdBooleanUnset;
  EXPECT_EQ(CodeOf([&] { path->AddBar(unset); }), 0x20006u);
}

TEST_F(KyrSubdPathTest, OneBarLoop_IsClosedAndLinkedToItself) {
  KyrSubdPath* path = Keep(new KyrSubdPath);
  KyrSubdBar* loop = Keep(web_.Bar(3, 3));
  path->AddBar(loop);
  EXPECT_EQ(path->_Closed, KyrSubdBooleanTrue);
  EXPECT_EQ(loop->_Next, loop);
  EXPECT_EQ(loop->_Previous, loop);
  EXPECT_EQ(path->GetNextBar(loop), loop);
}

TEST_F(KyrSubdPathTest, NextAndPrevious_WrapAroundEvenOnAnOpenPath) {
  KyrSubdPath* path = Chain({0, 1, 2, 3}, false);
  // The bars are 0 -> 1, 1 -> 2 and 2 -> 3. Neighbours go by index modulo the count, so the first
  // bar follows the last although connectors 3 and 0 differ.
  EXPECT_EQ(path->GetNextBar(path->GetBar(2)), path->GetBar(0));
  EXPECT_EQ(path->GetPreviousBar(path->GetBar(0)), path->GetBar(2));
  EXPECT_EQ(path->GetNextBar(path->GetBar(0)), path->GetBar(1));
  KyrSubdBar stranger;
  EXPECT_EQ(CodeOf([&] { path->GetNextBar(&stranger); }), kAbort);
  // The answer is whichever of the last two arguments is met first when walking on from the first
  // argument. After bar 1 come 2, then 0; after bar 2 the walk wraps to 0, then 1.
  EXPECT_EQ(path->FirstAfter(path->GetBar(1), path->GetBar(0), path->GetBar(2)),
            path->GetBar(2));
  EXPECT_EQ(path->FirstAfter(path->GetBar(2), path->GetBar(1), path->GetBar(0)),
            path->GetBar(0));
}

TEST_F(KyrSubdPathTest, RemoveBar_ClearsTheConnectorNumberOnlyAtTheEnd) {
  KyrSubdPath* path = Chain({0, 1, 2, 3}, false);
  KyrSubdBar* last = path->GetBar(2);
  KyrSubdBar* inner = path->GetBar(1);
  // The removed bar 2 -> 3 was the last, so connector 2, where it started, loses the path's number
  // and the bar before it loses its next link.
  path->RemoveBar(last);
  EXPECT_EQ(web_.C(2)->_PathNumber, -1);
  EXPECT_EQ(last->_PathNumber, -1);
  EXPECT_EQ(path->GetBar(1)->_Next, nullptr);
  path->RemoveBar(path->GetBar(0));
  EXPECT_EQ(web_.C(0)->_PathNumber, path->_Number);  // an inner bar leaves its connector
  EXPECT_EQ(inner->_Previous, nullptr);
  EXPECT_EQ(path->_NbExt, 1);
}

TEST_F(KyrSubdPathTest, Queries_AnswerOnTheBarsOfThePath) {
  KyrSubdPath* path = Chain({0, 1, 2, 0, 3}, false);  // passes connector 0 twice
  int allExterior = 0;
  EXPECT_EQ(path->FindCycleStart(allExterior), -1);  // ends at 3, which no bar leaves
  path->AddBar(Keep(web_.Bar(3, 0)));
  EXPECT_EQ(path->FindCycleStart(allExterior), 3);  // the bar 0 -> 3 starts where it ends
  EXPECT_EQ(allExterior, KyrSubdBooleanTrue);
  // Bars 0 and 3 both leave connector 0. LocateConnector gives the first of them, where
  // FindCycleStart gave the last.
  EXPECT_EQ(path->LocateConnector(web_.C(0)), 0);
  int index = -1;
  // Two bars leave connector 0, so there is no single one; connector 1 is left by the bar at index
  // 1 only.
  EXPECT_EQ(path->LocateSingleBarOfConnector(web_.C(0), index), KyrSubdBooleanFalse);
  EXPECT_EQ(path->LocateSingleBarOfConnector(web_.C(1), index), KyrSubdBooleanTrue);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(path->IsChained(), KyrSubdBooleanTrue);
  KyrSubdPath empty;
  // On an empty path the cycle search raises, while the plain getters below answer null.
  EXPECT_EQ(PathCodeOf([&] { empty.FindCycleStart(allExterior); }), 0x2000du);
  EXPECT_EQ(empty.GetStartConnector(), nullptr);
  EXPECT_EQ(empty.GetLastBar(), nullptr);
}

TEST_F(KyrSubdPathTest, IsInside_RaisesWhenNothingDecidesThePosition) {
  KyrSubdPath* square = Chain({0, 1, 2, 3}, true);
  KyrSubdPath empty;
  EXPECT_EQ(CodeOf([&] { square->IsInside(&empty); }), 0x20003u);
  // An open path gets a different code from the closed one above, although the empty argument is
  // the same: being closed is a precondition of the question.
  KyrSubdPath* open = Chain({5, 6}, false);
  EXPECT_EQ(PathCodeOf([&] { open->IsInside(&empty); }), 0x20001u);
}

TEST_F(KyrSubdPathTest, OppositePath_RunsTheOppositesBackwards) {
  KyrSubdPath* path = Chain({0, 1, 2, 3}, false);
  std::vector<KyrSubdBar*> twins;
  for (int i = 0; i < 3; ++i) twins.push_back(Keep(web_.Twin(path->GetBar(i))));
  KyrSubdPath* opposite = Keep(path->CreateOppositePath());
  ASSERT_EQ(opposite->GetBarCount(), 3);
  EXPECT_EQ(opposite->GetBar(0), twins[2]);
  EXPECT_EQ(opposite->GetBar(2), twins[0]);
  // The new path gets no owner, although it was derived from another path.
  EXPECT_EQ(opposite->_Owner, nullptr);
  EXPECT_EQ(opposite->_NbInt, 3);
}

TEST_F(KyrSubdPathTest, RotatedCopy_StartsWhereTheConnectorIsLeft) {
  KyrSubdPath* path = Chain({0, 1, 2, 3}, true);
  KyrSubdBar* second = path->GetBar(1);
  // The connector is given by its list of bars. The copy starts at the path's bar in that list, so
  // the order becomes 1, 2, 3, 0, and the source path must be closed for this.
  KyrSubdPath* copy = Keep(path->CreateRotatedCopy(web_.C(1)->_Bars));
  ASSERT_EQ(copy->GetBarCount(), 4);
  EXPECT_EQ(copy->GetBar(0), second);
  EXPECT_EQ(copy->GetBar(3), path->GetBar(0));
  EXPECT_EQ(copy->_Closed, KyrSubdBooleanTrue);
  KyrSubdPath* open = Chain({5, 6}, false);
  EXPECT_EQ(PathCodeOf([&] { open->CreateRotatedCopy(web_.C(5)->_Bars); }), 0x20001u);
}

TEST_F(KyrSubdPathTest, Splits_MoveOrCopyTheTail) {
  KyrSubdPath* path = Chain({0, 1, 2, 3, 1}, false);  // 0 1 2 3 then back to 1
  // Copies the bars from index 1 on, which run 1 -> 2 -> 3 -> 1 and so form a closed path. The
  // source keeps its four bars.
  KyrSubdPath* copy = Keep(path->SplitAt(1, 1));
  EXPECT_EQ(path->GetBarCount(), 4);
  EXPECT_EQ(copy->GetBarCount(), 3);
  EXPECT_EQ(copy->_Closed, KyrSubdBooleanTrue);
  EXPECT_EQ(copy->_NbExt, 3);
  // Here the bars are moved: the path ends at 1, which the bar at index 1 leaves, so three bars go
  // and 0 -> 1 stays. Moved bars take the number of their new path.
  KyrSubdPath* cycle = Keep(path->SplitOffCycle());
  EXPECT_EQ(cycle->GetBarCount(), 3);
  EXPECT_EQ(path->GetBarCount(), 1);
  EXPECT_EQ(cycle->GetBar(0)->_PathNumber, cycle->_Number);
  // The interior tail: an exterior last bar gives an empty path.
  KyrSubdPath* tail = Keep(path->SplitOffInteriorTail());
  EXPECT_EQ(tail->GetBarCount(), 0);
  path->AddBar(Keep(web_.Bar(1, 4, KyrSubdBooleanFalse, KyrSubdBooleanFalse)));
  KyrSubdPath* interior = Keep(path->SplitOffInteriorTail());
  EXPECT_EQ(interior->GetBarCount(), 1);
  EXPECT_EQ(path->GetBarCount(), 1);
}

TEST_F(KyrSubdPathTest, CloseOpenPaths_JoinsPiecesInChainOrder) {
  KyrSubdArrayPathP input, output;
  KyrSubdPath* closed = Chain({8, 9}, true);
  // Not handed to Keep yet: the join deletes the piece it absorbs, and `b` would then be released
  // twice. The survivor `a` is kept only after the call.
  KyrSubdPath* a = new KyrSubdPath;
  KyrSubdPath* b = new KyrSubdPath;
  a->AddBar(Keep(web_.Bar(0, 1)));
  b->AddBar(Keep(web_.Bar(1, 2)));
  b->AddBar(Keep(web_.Bar(2, 0)));
  input.Add(closed);
  input.Add(a);
  input.Add(b);
  KyrSubdPath::CloseOpenPaths(input, output);
  ASSERT_EQ(output.GetCount(), 2);
  EXPECT_EQ(output[0], closed);
  EXPECT_EQ(output[1], a);
  EXPECT_EQ(a->GetBarCount(), 3);
  EXPECT_EQ(a->_Closed, KyrSubdBooleanTrue);
  // `b` dangles by now; only its address is compared.
  EXPECT_EQ(input.Find(b), -1);  // the joined piece left the input and was deleted
  Keep(a);
  // Pieces that do not close raise.
  KyrSubdArrayPathP open, none;
  // The single bar 4 -> 5 neither returns to 4 nor finds a piece starting at 5.
  open.Add(Chain({4, 5}, false));
  EXPECT_EQ(CodeOf([&] { KyrSubdPath::CloseOpenPaths(open, none); }), kAbort);
}

// A path ending in a self-loop bar at a connector it passed before gives up only that bar: the
// cycle starts at the last bar that leaves the path's end connector.
TEST_F(KyrSubdPathTest, SplitOffCycle_OfAClosingSelfLoopMovesOnlyThatBar) {
  KyrSubdPath* path = Chain({0, 1, 2, 1}, false);
  KyrSubdBar* loop = Keep(web_.Bar(1, 1));
  path->AddBar(loop);
  // Connector 1 is left by the bars at index 1 and 3. Cutting at 3 takes the loop alone, where
  // cutting at 1 would have taken three bars.
  KyrSubdPath* cycle = Keep(path->SplitOffCycle());
  ASSERT_EQ(cycle->GetBarCount(), 1);
  EXPECT_EQ(cycle->GetBar(0), loop);
  EXPECT_EQ(cycle->_Closed, KyrSubdBooleanTrue);
  EXPECT_EQ(path->GetBarCount(), 3);
}

// Closed paths alone are handed over as they are, in order, and nothing is joined or deleted.
TEST_F(KyrSubdPathTest, CloseOpenPaths_OfClosedPathsOnlyCopiesThem) {
  KyrSubdArrayPathP input, output;
  KyrSubdPath* first = Chain({0, 1, 2}, true);
  KyrSubdPath* second = Chain({3, 4}, true);
  input.Add(first);
  input.Add(second);
  KyrSubdPath::CloseOpenPaths(input, output);
  ASSERT_EQ(output.GetCount(), 2);
  EXPECT_EQ(output[0], first);
  EXPECT_EQ(output[1], second);
  // Both arrays now point to the same two paths, so only one side may release them.
  EXPECT_EQ(input.GetCount(), 2);
  EXPECT_EQ(first->GetBarCount(), 3);
  EXPECT_EQ(second->GetBarCount(), 2);
}

TEST_F(KyrSubdPathTest, MakeExterior_GivesOppositesTheOrientationOfTheirSet) {
  KyrSubdPath* path = Chain({0, 1, 2}, true);
  KyrSubdConnectedBarSet plain(0);
  KyrSubdBar* twin = Keep(web_.Twin(path->GetBar(0)));
  plain.InsertBar(twin);
  // Makes one bar interior beforehand, so that the count of three below shows that MakeExterior
  // turned it.
  path->GetBar(1)->SetPosition(KyrSubdBooleanFalse);
  path->MakeExterior();
  EXPECT_EQ(path->_NbExt, 3);
  EXPECT_EQ(path->GetBar(1)->_IsExterior, KyrSubdBooleanTrue);
  EXPECT_EQ(twin->_IsExterior, KyrSubdBooleanFalse);
  EXPECT_EQ(twin->_IsOnBoundary, KyrSubdBooleanTrue);
  EXPECT_EQ(plain._InternalCount, 1);
  // `twin` is kept by the fixture and outlives the local set, so it is taken out first. In the
  // calls below it belongs to no set either, but passes because the first call put it on boundary.
  plain.RemoveBar(twin);
  // An opposite of no set must be used, exterior or on boundary.
  KyrSubdBar* loose = Keep(web_.Twin(path->GetBar(1)));
  EXPECT_EQ(CodeOf([&] { path->MakeExterior(); }), kAbort);
  loose->_IsUsed = KyrSubdBooleanTrue;
  EXPECT_EQ(CodeOf([&] { path->MakeExterior(); }), 0u);
}

TEST_F(KyrSubdPathTest, MissingOpposites_AreOwnedTwinsOverTheSameEdges) {
  KyrSubdPath* path = Chain({0, 1, 2}, true);
  // The web's bars are alive too, so only the difference counts: one twin for each of the three
  // bars.
  const long before = KyrSubdBar::LiveCount();
  path->CreateMissingOpposites();
  EXPECT_EQ(KyrSubdBar::LiveCount(), before + 3);
  EXPECT_EQ(path->AreOppositesOwnedTwins(), 1);
  // The bar runs 0 -> 1, so its twin starts at connector 1 and uses the same edge with orientation
  // -1.
  KyrSubdBar* twin = path->GetBar(0)->_Opposite;
  EXPECT_EQ(twin->GetEdge(0), path->GetBar(0)->GetEdge(0));
  EXPECT_EQ(twin->_StartConnector, web_.C(1));
  EXPECT_EQ(twin->GetEdgeOrientation(twin->GetEdge(0)), -1);
  EXPECT_EQ(path->AreAllOppositesFree(), KyrSubdBooleanTrue);
  // These twins were never given to Keep, so the path has to delete them. Afterwards connector 1
  // lists only the bar 1 -> 2, with no pointer left to the deleted twin that started there.
  path->DeleteOwnedTwins();
  EXPECT_EQ(KyrSubdBar::LiveCount(), before);
  EXPECT_EQ(web_.C(1)->_Bars.GetCount(), 1);
}

}  // namespace
