// The tracker's direct questions to the journal: lookups with their information, the tables of
// the cells the journal names, the decision on geometric tracking, and the dumps.

#include <gtest/gtest.h>

#include <string>

#include "KyrOrxCellTrackerTestBodies.h"
#include "KyrOrxJournal.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"

namespace {

using P = KyrMathPoint;
using Cells = KyrListPtrKyrCell;

constexpr auto& List = KyrOrxCellTrackerTestBodies::List;

class KyrOrxCellTrackerJournalTest : public KyrOrxCellTrackerFixture {
 protected:
  int Lookup(KyrOrxCellTrackerImp& tracker, KyrCell* cell, KyrOrxJournalOrientation orientation,
             Cells& result, KyrRawCollint* flags = nullptr, KyrRawCollKyrLONG32* numbers = nullptr) {
    KyrBody* from = orientation == KyrOrxJournalForward ? bodies_.Input() : bodies_.Output();
    KyrBody* to = orientation == KyrOrxJournalForward ? bodies_.Output() : bodies_.Input();
    return tracker.GetCellsByJournal(cell, from, to, &bodies_.Journal(), orientation, result,
                                     flags, numbers);
  }
};

// A cell reported as its own last object is unchanged: one null entry carries the information
// when there is one, and nothing is answered without it.
TEST_F(KyrOrxCellTrackerJournalTest, UnchangedCell_GivesANullEntryOnlyWithItsInformation) {
  KyrCell* face = bodies_.Face(0, 0);
  bodies_.Report(KyrOrxJournal::Modification, {face}, {face}, 5);
  auto tracker = bodies_.Tracker();
  Cells result;
  KyrRawCollint flags;
  KyrRawCollKyrLONG32 numbers;
  EXPECT_EQ(Lookup(*tracker, face, KyrOrxJournalForward, result, &flags, &numbers), 0);
  ASSERT_EQ(result.Size(), 1);
  EXPECT_EQ(result[1], nullptr);
  ASSERT_EQ(numbers.Size(), 1);
  EXPECT_EQ(numbers[1], 5);
  EXPECT_EQ(flags[1], 1);
  auto plain = bodies_.Tracker();
  EXPECT_EQ(Lookup(*plain, face, KyrOrxJournalForward, result), 0);
  EXPECT_EQ(result.Size(), 0);
  // The form that reduces answers to their cells marks the unchanged cell the same way.
  flags.RemoveAll();
  numbers.RemoveAll();
  EXPECT_EQ(tracker->GetCellsByJournalNew(face, bodies_.Input(), bodies_.Output(),
                                          &bodies_.Journal(), KyrOrxJournalForward, result,
                                          &flags, &numbers),
            0);
  EXPECT_EQ(result.Size(), 1);
}

// Three input faces merged into one output face under one information: going back gives the
// three faces, each with that information's number and flag 1.
TEST_F(KyrOrxCellTrackerJournalTest, BackwardLookup_ThreeFirstsShareTheItemsInformation) {
  KyrCell* merged = bodies_.Face(1, 0);
  bodies_.Report(KyrOrxJournal::Absorption,
                 {bodies_.Face(0, 0), bodies_.Face(0, 2), bodies_.Face(0, 4)}, {merged}, 7);
  auto tracker = bodies_.Tracker();
  Cells result;
  KyrRawCollint flags;
  KyrRawCollKyrLONG32 numbers;
  EXPECT_EQ(Lookup(*tracker, merged, KyrOrxJournalBackward, result, &flags, &numbers), 0);
  ASSERT_EQ(result.Size(), 3);
  for (KyrCell* face : {bodies_.Face(0, 0), bodies_.Face(0, 2), bodies_.Face(0, 4)}) {
    EXPECT_TRUE(result.Locate(face));
  }
  ASSERT_EQ(flags.Size(), 3);
  ASSERT_EQ(numbers.Size(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(flags[i], 1) << i;
    EXPECT_EQ(numbers[i], 7) << i;
  }
}

// The answers are kept per cell and orientation: an item reported after the first question is
// not seen by the same question again; a question that wants the information the first did not
// ask for reads the journal again.
TEST_F(KyrOrxCellTrackerJournalTest, RepeatedLookup_AsksTheJournalAgainOnlyForMissingInformation) {
  KyrCell* face = bodies_.Face(0, 0);
  bodies_.Report(KyrOrxJournal::Modification, {face}, {bodies_.Face(1, 0)}, 4);
  auto tracker = bodies_.Tracker();
  Cells result;
  EXPECT_EQ(Lookup(*tracker, face, KyrOrxJournalForward, result), 0);
  EXPECT_EQ(result, List({bodies_.Face(1, 0)}));
  bodies_.Report(KyrOrxJournal::Modification, {face}, {bodies_.Face(1, 1)}, 6);
  EXPECT_EQ(Lookup(*tracker, face, KyrOrxJournalForward, result), 0);
  EXPECT_EQ(result, List({bodies_.Face(1, 0)})) << "the kept answer";
  KyrRawCollint flags;
  KyrRawCollKyrLONG32 numbers;
  EXPECT_EQ(Lookup(*tracker, face, KyrOrxJournalForward, result, &flags, &numbers), 0);
  EXPECT_EQ(result, List({bodies_.Face(1, 0), bodies_.Face(1, 1)})) << "asked again";
  ASSERT_EQ(numbers.Size(), 2);
  EXPECT_EQ(numbers[1], 4);
  EXPECT_EQ(numbers[2], 6);
  EXPECT_EQ(flags[1], 1);
  EXPECT_EQ(flags[2], 1);
}

TEST_F(KyrOrxCellTrackerJournalTest, Lookup_DropsCellsOfOtherBodiesRepeatsAndEmptyInformation) {
  KyrCell* face = bodies_.Face(0, 0);
  bodies_.Report(KyrOrxJournal::Subdivision, {face},
                 {bodies_.Face(1, 0), bodies_.Face(0, 1), bodies_.Face(1, 0), bodies_.Face(1, 1)});
  auto tracker = bodies_.Tracker();
  Cells result;
  KyrRawCollint flags;
  KyrRawCollKyrLONG32 numbers;
  EXPECT_EQ(Lookup(*tracker, face, KyrOrxJournalForward, result, &flags, &numbers), 0);
  EXPECT_EQ(result, List({bodies_.Face(1, 0), bodies_.Face(1, 1)}));
  EXPECT_EQ(flags.Size(), 0);
  EXPECT_EQ(numbers.Size(), 0);
}

TEST_F(KyrOrxCellTrackerJournalTest, ListLookup_WithAnUnchangedCellAnswersNothingUnlessAllowed) {
  KyrCell* a = bodies_.Face(0, 0);
  KyrCell* b = bodies_.Face(0, 1);
  bodies_.Report(KyrOrxJournal::Modification, {a}, {a});
  bodies_.Report(KyrOrxJournal::Modification, {b}, {bodies_.Face(1, 1)});
  auto tracker = bodies_.Tracker();
  Cells result;
  EXPECT_EQ(tracker->GetCellsByJournal(List({a, b}), bodies_.Input(), bodies_.Output(),
                                       &bodies_.Journal(), KyrOrxJournalForward, result),
            0);
  EXPECT_EQ(result.Size(), 0);
  tracker->SetAllowCardEquivAdjFacesInfThanCardAdjFaces(1);
  EXPECT_EQ(tracker->GetCellsByJournal(List({a, b}), bodies_.Input(), bodies_.Output(),
                                       &bodies_.Journal(), KyrOrxJournalForward, result),
            0);
  EXPECT_EQ(result, List({bodies_.Face(1, 1)}));
}

TEST_F(KyrOrxCellTrackerJournalTest, ReferencedDeletedAbsorbed_AndTheChoiceOfGeometricTracking) {
  KyrCell* deleted = bodies_.Edge(0, P(0, 0, 0), P(1, 0, 0));
  bodies_.Report(KyrOrxJournal::Deletion, {deleted}, {});
  auto tracker = bodies_.Tracker();
  EXPECT_TRUE(tracker->IsCellReferencedInJournal(deleted, KyrOrxJournalForward));
  EXPECT_FALSE(tracker->IsCellReferencedInJournal(deleted, KyrOrxJournalBackward));
  EXPECT_TRUE(tracker->IsCellDeletedInJournal(deleted));
  EXPECT_FALSE(tracker->IsAllCellsDeletedInJournal(Cells()));
  EXPECT_FALSE(tracker->IsAllCellsDeletedInJournal(List({deleted, bodies_.Face(0, 0)})));
  // Input cells only, one of them deleted: geometry may settle the answers.
  EXPECT_TRUE(tracker->EnableTrackingByUsingGeometry());
  KyrOrxJournalList empty(bodies_.Configuration());
  KyrOrxCellTrackerImp none(bodies_.Configuration());
  none.AddOutputBody(bodies_.Output(), &empty);
  EXPECT_FALSE(none.EnableTrackingByUsingGeometry());
  none.SetEnableTrackingByUsingGeometry(1);
  EXPECT_TRUE(none.EnableTrackingByUsingGeometry());
}

TEST_F(KyrOrxCellTrackerJournalTest, JournalLists_LastNestedListAndNesting) {
  KyrOrxJournalList& journal = bodies_.Journal();
  bodies_.Report(KyrOrxJournal::Modification, {bodies_.Face(0, 0)}, {bodies_.Face(1, 0)});
  EXPECT_EQ(KyrOrxCellTrackerImp::RetrieveLastJournalList(&journal), &journal);
  EXPECT_FALSE(KyrOrxCellTrackerImp::IsMultipleJournalList(&journal));
  KyrOrxJournalList outer(bodies_.Configuration());
  auto* first = new KyrOrxJournalList(bodies_.Configuration());
  auto* second = new KyrOrxJournalList(bodies_.Configuration());
  outer.InsertJournal(first);
  outer.InsertJournal(second);
  EXPECT_EQ(KyrOrxCellTrackerImp::RetrieveLastJournalList(&outer), second);
  EXPECT_TRUE(KyrOrxCellTrackerImp::IsMultipleJournalList(&outer));
}

// The last journal list is the newest of the leading run of nested lists each made after the
// one before it (and after the list itself); a nested list made earlier ends the run.
TEST_F(KyrOrxCellTrackerJournalTest, LastJournalList_FollowsTheNestedListsMadeLater) {
  struct Row {
    const char* name;
    const char* made;      // order the lists are made in: 'O' the outer list, 'a'-'c' nested
    const char* inserted;  // nested lists in the order they are inserted into the outer one
    char expected;         // 'O' for the outer list itself
  };
  const Row rows[] = {
      {"each made after the one before", "Oabc", "abc", 'c'},
      {"outer made after its nested lists", "abO", "ab", 'O'},
      {"an older nested list ends the run", "Oab", "ba", 'b'},
      {"one made before the outer ends the run", "aObc", "bac", 'b'},
      {"no nested list", "O", "", 'O'},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxJournalList* outer = nullptr;
    KyrOrxJournalList* nested[3] = {nullptr, nullptr, nullptr};
    for (const char* c = row.made; *c; ++c) {
      auto* list = new KyrOrxJournalList(bodies_.Configuration());
      if (*c == 'O')
        outer = list;
      else
        nested[*c - 'a'] = list;
    }
    for (const char* c = row.inserted; *c; ++c) outer->InsertJournal(nested[*c - 'a']);
    KyrOrxJournal* expected = row.expected == 'O' ? outer : nested[row.expected - 'a'];
    EXPECT_EQ(KyrOrxCellTrackerImp::RetrieveLastJournalList(outer), expected);
    EXPECT_EQ(KyrOrxCellTrackerImp::IsMultipleJournalList(outer), row.inserted[0] ? 1 : 0);
    delete outer;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrOrxCellTrackerJournalTest, Dump_WritesTheJournalBlockAndOneBlockPerInputBody) {
  bodies_.ModifyEveryFace();
  auto tracker = bodies_.Tracker();
  KyrOrxOutput alone;
  tracker->Dump(KyrListPtrKyrBody(), alone);
  const std::string& text = alone.GetText();
  EXPECT_NE(text.find(" Dump of Journal  \n"), std::string::npos);
  EXPECT_NE(text.find("----- Mono. Dim. Cell Tracking -----"), std::string::npos);
  EXPECT_EQ(text.find("GetImage"), std::string::npos);
  EXPECT_NE(text.find(" ==================== End Check CellTracker"), std::string::npos);
  KyrOrxOutput both;
  KyrListPtrKyrBody inputs;
  inputs.Append(bodies_.Input());
  tracker->Dump(inputs, both);
  EXPECT_NE(both.GetText().find(" GetImage: (From Input Body "), std::string::npos);
  EXPECT_NE(both.GetText().find("GetSource: ( From Output Body "), std::string::npos);
  EXPECT_EQ(tracker->GetEquivalenceDepth(), 0);
}

}  // namespace
