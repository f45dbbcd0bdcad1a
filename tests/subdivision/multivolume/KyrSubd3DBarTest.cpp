// The 3D bar of an intersection skin: its life and counters, the opposite bar, the mutual link
// with its skin (Set3DBar, Unset3DBar, deletion on either side), the orientation of a skin
// against a bar and the skin's dump of its bar.

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArray3DBarP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

using KyrTestModel::SubdCodeOf;

// These are the values SubdCodeOf gives for a refused call; a call that ends without an error
// gives 0. In the tests below kAbort answers null arguments and a collected or foreign skin, kLink
// a bar that is neither the skin's nor its opposite, and kOrientation a side outside the three
// tri-states.
constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kLink = 0x2000c;
constexpr unsigned kOrientation = 0x20006;
// U is a state of its own, not another spelling of F: a skin whose side is U answers 2 to
// GetSkinOrientation, where F answers -1. Plain 0 is none of the three, so it serves below as a
// bad side value.
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

// A skin that a component shell still uses: deleting one of its bars leaves the skin in place.
struct HeldSkin {
  HeldSkin() { skin.AddComponentShell(&component); }
  // Members are destroyed in reverse order, so the skin goes first and the component registered on
  // it is still alive at that moment. Swapping the two declarations would turn this around.
  KyrSubdComponentShell component;
  KyrSubdIntersectionSkin skin;
};

// The parameterized fixtures below derive from this one, so the check in TearDown runs after each
// row too. A test whose own expectations all hold still fails if an owed member was met on the
// way.
class KyrSubd3DBarTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

TEST_F(KyrSubd3DBarTest, Life_SerialsLiveCountAndPool) {
  // The live and pool counts are compared with their values on entry, so bars that are already
  // alive do not matter. The identifiers are checked as absolute numbers, which is why the serial
  // counter is reset before the first bar is made.
  const int liveBefore = KyrSubd3DBar::GetNbLiveBars();
  const long pooledBefore = KyrOrxPoolStats::Live("KyrSubd3DBar");
  KyrSubd3DBar::ResetSerialCounter();
  auto* first = new KyrSubd3DBar();
  auto* second = new KyrSubd3DBar();
  EXPECT_EQ(first->GetId(), 0);
  EXPECT_EQ(second->GetId(), 1);
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), liveBefore + 2);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubd3DBar"), pooledBefore + 2);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrSubd3DBar"), kyrorxPoolTEMP);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubd3DBar"), 10);
  // A new bar is unlinked and undecided on its three sides.
  EXPECT_EQ(first->GetSkin(), nullptr);
  EXPECT_EQ(first->GetOppositeBar(), nullptr);
  EXPECT_EQ(first->GetFirstSide(), U);
  EXPECT_EQ(first->GetSecondSide(), U);
  EXPECT_EQ(first->GetThirdSide(), U);
  // Undecided sides do not count as free: IsFree answers -1 here, the same as for a bar with a
  // side at T.
  EXPECT_EQ(first->IsFree(), -1);
  delete first;
  delete second;
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), liveBefore);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubd3DBar"), pooledBefore);
  KyrSubd3DBar::ResetLiveCounter();
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  KyrSubd3DBar::ResetSerialCounter();
}

struct SidesRow {
  // Plain integers instead of KyrSubdBoolean, so that a row can carry values outside the
  // tri-state, such as 3 or -2.
  int32_t first, second, third;
  // In the rows, 1 goes with F on both of the first two sides, even when the third is U as in {F,
  // F, U}. A T on the first or the second side gives -1.
  int free;       // IsFree after a good call
  unsigned code;  // 0 when accepted
};

class KyrSubd3DBarSidesTest : public KyrSubd3DBarTest,
                              public ::testing::WithParamInterface<SidesRow> {};

TEST_P(KyrSubd3DBarSidesTest, SetSides_TakesTriStatesOnly) {
  const SidesRow& row = GetParam();
  KyrSubd3DBar bar;
  EXPECT_EQ(SubdCodeOf([&] { bar.SetSides(row.first, row.second, row.third); }), row.code);
  if (row.code) {
    // A refused call changes nothing.
    EXPECT_EQ(bar.GetFirstSide(), U);
    EXPECT_EQ(bar.GetSecondSide(), U);
    EXPECT_EQ(bar.GetThirdSide(), U);
    // The free column of a refused row is only a filler 0, so the test must leave before comparing
    // it with IsFree.
    return;
  }
  EXPECT_EQ(bar.GetFirstSide(), row.first);
  EXPECT_EQ(bar.GetSecondSide(), row.second);
  EXPECT_EQ(bar.GetThirdSide(), row.third);
  EXPECT_EQ(bar.IsFree(), row.free);
}

// Each refused row puts its bad value on a different side (0 on the first, 3 on the second, -2 on
// the third) with good values on the others, so a check missing for one side makes exactly one row
// fail. The lambda names the rows Row0, Row1 and so on.
INSTANTIATE_TEST_SUITE_P(Rows, KyrSubd3DBarSidesTest,
                         ::testing::Values(SidesRow{F, F, F, 1, 0}, SidesRow{T, F, F, -1, 0},
                                           SidesRow{F, T, F, -1, 0}, SidesRow{F, F, U, 1, 0},
                                           SidesRow{0, F, F, 0, kOrientation},
                                           SidesRow{F, 3, F, 0, kOrientation},
                                           SidesRow{F, F, -2, 0, kOrientation}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(KyrSubd3DBarTest, OppositeBar_IsMutualOnTheSameSkinAndForgottenWhenDeleted) {
  HeldSkin held;
  KyrSubdIntersectionSkin& skin = held.skin;
  // The bars live on the heap because the test chooses when each one dies; the order of the
  // deletions is what it is about.
  auto* bar = new KyrSubd3DBar();
  skin.Set3DBar(bar, T);
  // One call sets up everything checked next: both bars name each other, and the new one takes
  // over the skin of its source.
  KyrSubd3DBar* opposite = bar->CreateOppositeBar();
  ASSERT_NE(opposite, nullptr);
  EXPECT_EQ(opposite->GetOppositeBar(), bar);
  EXPECT_EQ(bar->GetOppositeBar(), opposite);
  EXPECT_EQ(opposite->GetSkin(), &skin);
  // The sides are not copied from the source bar, which was never given any and still holds U. The
  // opposite starts with F on all three, and so it is free at once while a plain new bar is not.
  EXPECT_EQ(opposite->GetFirstSide(), F);
  EXPECT_EQ(opposite->GetSecondSide(), F);
  EXPECT_EQ(opposite->GetThirdSide(), F);
  EXPECT_EQ(opposite->IsFree(), 1);
  // The skin still records the first bar.
  EXPECT_EQ(skin.Get3DBar(), bar);
  // Deleting either bar of the skin unlinks the skin from both.
  delete opposite;
  EXPECT_EQ(bar->GetOppositeBar(), nullptr);
  EXPECT_EQ(skin.Get3DBar(), nullptr);
  EXPECT_EQ(skin.Get3DBarOrientation(), U);
  EXPECT_EQ(bar->GetSkin(), nullptr);
  delete bar;

  // The skin can be used again because the deletion above cleared its bar. This time the recorded
  // bar goes first, and the result differs: the survivor is not unlinked from the skin.
  auto* recorded = new KyrSubd3DBar();
  skin.Set3DBar(recorded, F);
  KyrSubd3DBar* other = recorded->CreateOppositeBar();
  delete recorded;
  EXPECT_EQ(skin.Get3DBar(), nullptr);
  // The opposite keeps naming the skin, which records no bar any more; unlinking it is safe.
  EXPECT_EQ(other->GetSkin(), &skin);
  EXPECT_EQ(other->GetOppositeBar(), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { other->Unlink(); }), 0u);
  EXPECT_EQ(other->GetSkin(), nullptr);
  delete other;
}

TEST_F(KyrSubd3DBarTest, Unlink_LeavesASkinThatRecordsAnotherBarAlone) {
  HeldSkin held;
  KyrSubdIntersectionSkin& skin = held.skin;
  // Bars declared after the held skin are destroyed before it, so their teardown still finds the
  // skin alive.
  KyrSubd3DBar recorded;
  KyrSubd3DBar stale;
  skin.Set3DBar(&recorded, T);
  // SetSkin writes only the bar's end of the link. The skin goes on recording the other bar, which
  // gives the one-sided state this test needs.
  stale.SetSkin(&skin);
  EXPECT_EQ(SubdCodeOf([&] { stale.Unlink(); }), 0u);
  EXPECT_EQ(stale.GetSkin(), nullptr);
  EXPECT_EQ(skin.Get3DBar(), &recorded);
  EXPECT_EQ(recorded.GetSkin(), &skin);
  // The counterpart: the skin does record this bar, so unlinking it clears both ends.
  recorded.Unlink();
  EXPECT_EQ(skin.Get3DBar(), nullptr);
  EXPECT_EQ(recorded.GetSkin(), nullptr);
}

TEST_F(KyrSubd3DBarTest, OppositeBar_FailedAllocationIsTheInternalError) {
  KyrSubd3DBar bar;
  // The bar already exists, so the single armed failure falls on the allocation of its opposite.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_NE(SubdCodeOf([&] { bar.CreateOppositeBar(); }), 0u);
  // Disarms the failure in case the call did not use it up; a pending one would hit an unrelated
  // later allocation.
  KyrOrxPoolStats::FailNextAllocations(0);
  EXPECT_EQ(bar.GetOppositeBar(), nullptr);
}

TEST_F(KyrSubd3DBarTest, Set3DBar_LinksBothWaysAndAReplacedBarStopsNamingTheSkin) {
  HeldSkin held;
  KyrSubdIntersectionSkin& skin = held.skin;
  KyrSubd3DBar first;
  KyrSubd3DBar second;
  skin.Set3DBar(&first, T);
  EXPECT_EQ(skin.Get3DBar(), &first);
  EXPECT_EQ(skin.Get3DBarOrientation(), T);
  EXPECT_EQ(first.GetSkin(), &skin);
  // A skin records one bar at a time. Recording the second must also clear the first bar's
  // pointer, otherwise the first would go on naming a skin that no longer knows it.
  skin.Set3DBar(&second, F);
  EXPECT_EQ(skin.Get3DBar(), &second);
  EXPECT_EQ(skin.Get3DBarOrientation(), F);
  EXPECT_EQ(second.GetSkin(), &skin);
  EXPECT_EQ(first.GetSkin(), nullptr);
  // Setting the same bar again only changes the side.
  skin.Set3DBar(&second, U);
  EXPECT_EQ(second.GetSkin(), &skin);
  EXPECT_EQ(skin.Get3DBarOrientation(), U);
}

TEST_F(KyrSubd3DBarTest, Set3DBar_RefusesANullBarOrABadSideAndChangesNothing) {
  HeldSkin held;
  KyrSubdIntersectionSkin& skin = held.skin;
  KyrSubd3DBar bar;
  KyrSubd3DBar other;
  // A good link with side T comes first, so that a refused call which had already dropped the bar
  // or overwritten the side would show below.
  skin.Set3DBar(&bar, T);
  EXPECT_EQ(SubdCodeOf([&] { skin.Set3DBar(nullptr, T); }), kAbort);
  // The cast is needed to get a value outside the tri-state past the parameter type. The bar
  // itself is a good one, so the refusal comes from the side alone, and the bar must not be left
  // naming the skin.
  EXPECT_EQ(SubdCodeOf([&] { skin.Set3DBar(&other, static_cast<KyrSubdBoolean>(0)); }),
            kOrientation);
  EXPECT_EQ(skin.Get3DBar(), &bar);
  EXPECT_EQ(skin.Get3DBarOrientation(), T);
  EXPECT_EQ(bar.GetSkin(), &skin);
  EXPECT_EQ(other.GetSkin(), nullptr);
}

// Which bar Unset3DBar is given, against the skin that records `bar`.
enum class Given { kRecorded, kOpposite, kStranger, kNull };

struct UnsetRow {
  Given given;
  unsigned code;
};

class KyrSubd3DBarUnsetTest : public KyrSubd3DBarTest,
                              public ::testing::WithParamInterface<UnsetRow> {};

TEST_P(KyrSubd3DBarUnsetTest, Unset3DBar_ClearsBothLinksOrRefusesAnotherBar) {
  const UnsetRow& row = GetParam();
  HeldSkin held;
  KyrSubdIntersectionSkin& skin = held.skin;
  auto* bar = new KyrSubd3DBar();
  // Recorded with F rather than U, so that the two outcomes can be told apart: an accepted call
  // brings the side to U, a refused one leaves F.
  skin.Set3DBar(bar, F);
  KyrSubd3DBar* opposite = bar->CreateOppositeBar();
  // Never linked to the skin or to either bar, so nothing connects it with the link that
  // Unset3DBar is asked to undo.
  KyrSubd3DBar stranger;
  KyrSubd3DBar* given = row.given == Given::kRecorded   ? bar
                        : row.given == Given::kOpposite ? opposite
                        : row.given == Given::kStranger ? &stranger
                                                        : nullptr;
  EXPECT_EQ(SubdCodeOf([&] { skin.Unset3DBar(given); }), row.code);
  if (row.code) {
    EXPECT_EQ(skin.Get3DBar(), bar);
    EXPECT_EQ(skin.Get3DBarOrientation(), F);
    EXPECT_EQ(bar->GetSkin(), &skin);
  } else {
    EXPECT_EQ(skin.Get3DBar(), nullptr);
    EXPECT_EQ(skin.Get3DBarOrientation(), U);
    EXPECT_EQ(bar->GetSkin(), nullptr);
    // The pointer is not null on this path, because the row with the null bar is refused and takes
    // the other branch. For the opposite row this shows that the bar passed in loses the skin as
    // well as the recorded one.
    EXPECT_EQ(given->GetSkin(), nullptr);
  }
  // In the refused rows the skin still records its bar at this point, and the deletions have to
  // clear it. In the accepted rows there is no skin link left to undo. Both ways end with a skin
  // without bar.
  delete opposite;
  delete bar;
  EXPECT_EQ(skin.Get3DBar(), nullptr);
}

// The opposite is accepted just like the recorded bar, since both stand for the same link. A null
// bar gets kLink here, not kAbort, because the skin has a bar to compare it with.
INSTANTIATE_TEST_SUITE_P(Rows, KyrSubd3DBarUnsetTest,
                         ::testing::Values(UnsetRow{Given::kRecorded, 0},
                                           UnsetRow{Given::kOpposite, 0},
                                           UnsetRow{Given::kStranger, kLink},
                                           UnsetRow{Given::kNull, kLink}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(KyrSubd3DBarTest, Unset3DBar_OnASkinWithoutBarDoesNothing) {
  HeldSkin held;
  KyrSubdIntersectionSkin& skin = held.skin;
  KyrSubd3DBar bar;
  // With no bar recorded the argument is not judged at all: a stranger and even null give 0,
  // though both are refused once the skin has a bar.
  EXPECT_EQ(SubdCodeOf([&] { skin.Unset3DBar(&bar); }), 0u);
  EXPECT_EQ(SubdCodeOf([&] { skin.Unset3DBar(nullptr); }), 0u);
  EXPECT_EQ(skin.Get3DBarOrientation(), U);
}

TEST_F(KyrSubd3DBarTest, SkinGoingAway_LeavesItsBarWithoutSkin) {
  // Declared first because it is used with two skins in turn: it must come out of the first one's
  // deletion unlinked, and it outlives the last skin, which is declared after it.
  KyrSubd3DBar kept;
  auto* skin = new KyrSubdIntersectionSkin();
  skin->Set3DBar(&kept, T);
  delete skin;
  EXPECT_EQ(kept.GetSkin(), nullptr);

  // The opposite bar forgets a deleted skin too, so that deleting it later reads no skin.
  auto* gone = new KyrSubdIntersectionSkin();
  auto* recorded = new KyrSubd3DBar();
  gone->Set3DBar(recorded, T);
  KyrSubd3DBar* opposite = recorded->CreateOppositeBar();
  EXPECT_EQ(opposite->GetSkin(), gone);
  delete gone;
  EXPECT_EQ(recorded->GetSkin(), nullptr);
  EXPECT_EQ(opposite->GetSkin(), nullptr);
  delete opposite;
  delete recorded;

  // DeleteFromArrays cuts the link while the skin object stays in existence, so here the skin's
  // own end can be checked too, which is impossible after a deletion.
  KyrSubdIntersectionSkin cleaned;
  cleaned.Set3DBar(&kept, T);
  cleaned.DeleteFromArrays();
  EXPECT_EQ(cleaned.Get3DBar(), nullptr);
  EXPECT_EQ(cleaned.Get3DBarOrientation(), U);
  EXPECT_EQ(kept.GetSkin(), nullptr);
}

struct OrientationRow {
  KyrSubdBoolean recordedSide;
  bool askOpposite;
  // The recorded bar answers 1 for T and -1 for F, and its opposite gives the reversed sign: side
  // F asked through the opposite is 1. Side U has no sign to reverse, so both bars answer 2.
  int answer;
};
// Printed by its fields: the bytes of the row would show its padding.
void PrintTo(const OrientationRow& row, std::ostream* out) {
  *out << "{side " << static_cast<int>(row.recordedSide)
       << (row.askOpposite ? ", opposite" : ", recorded") << ", answer " << row.answer << "}";
}

class KyrSubd3DBarOrientationTest : public KyrSubd3DBarTest,
                                    public ::testing::WithParamInterface<OrientationRow> {};

TEST_P(KyrSubd3DBarOrientationTest, GetSkinOrientation_OfTheRecordedBarOrItsOpposite) {
  const OrientationRow& row = GetParam();
  HeldSkin held;
  KyrSubdIntersectionSkin& skin = held.skin;
  auto* bar = new KyrSubd3DBar();
  skin.Set3DBar(bar, row.recordedSide);
  KyrSubd3DBar* opposite = bar->CreateOppositeBar();
  EXPECT_EQ((row.askOpposite ? opposite : bar)->GetSkinOrientation(&skin), row.answer);
  delete opposite;
  delete bar;
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubd3DBarOrientationTest,
                         ::testing::Values(OrientationRow{T, false, 1},
                                           OrientationRow{F, false, -1},
                                           OrientationRow{T, true, -1}, OrientationRow{F, true, 1},
                                           OrientationRow{U, false, 2}, OrientationRow{U, true, 2}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(KyrSubd3DBarTest, GetSkinOrientation_RefusesAMissingCollectedOrForeignSkin) {
  HeldSkin held;
  KyrSubdIntersectionSkin& skin = held.skin;
  KyrSubd3DBar bar;
  KyrSubd3DBar stranger;
  skin.Set3DBar(&bar, T);
  EXPECT_EQ(SubdCodeOf([&] { bar.GetSkinOrientation(nullptr); }), kAbort);
  // The skin is a good one here and even has a bar, but this bar does not name it, so it is
  // refused with the same code as null.
  EXPECT_EQ(SubdCodeOf([&] { stranger.GetSkinOrientation(&skin); }), kAbort);
  // Only the mark changes; the skin and the bar still name each other. The refusal that follows is
  // therefore due to the mark and not to a broken link.
  skin.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(SubdCodeOf([&] { bar.GetSkinOrientation(&skin); }), kAbort);
  // The mark is taken off before the bars and the skin are destroyed, so that their teardown meets
  // an ordinary skin.
  skin.SetCollectorMark(0);
}

TEST_F(KyrSubd3DBarTest, SkinDump_GivesTheBarsAddressIdAndSide) {
  // Sends the standard output to a string for the whole test, and has to be undone at the end, or
  // the output of later tests would be caught as well.
  KyrOrxOutput::RedirectStandardToStrings(true);
  HeldSkin held;
  KyrSubdIntersectionSkin& skin = held.skin;
  KyrSubd3DBar::ResetSerialCounter();
  // Takes identifier 0 after the reset, so that the dumped bar gets 1. The expected [Id=1] thus
  // differs from a default of zero.
  KyrSubd3DBar other;
  KyrSubd3DBar bar;
  // U is part of the loop because the dump has no sign of its own for it: only T prints (+), while
  // F and U both print (-).
  for (KyrSubdBoolean side : {T, F, U}) {
    skin.Set3DBar(&bar, side);
    // Cleared on each pass, since the search below looks anywhere in the text and could otherwise
    // match the line of an earlier side.
    KyrOrxOutput::GetOut().ClearText();
    skin.SubdDumpDebug(KyrSubdBooleanFalse);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    std::ostringstream expected;
    expected << "  _3DBar                =  " << static_cast<const void*>(&bar) << "[Id=1]"
             << (side == T ? "(+)" : "(-)") << "\n";
    EXPECT_NE(text.find(expected.str()), std::string::npos) << expected.str() << "in\n" << text;
  }
  KyrOrxOutput::GetOut().ClearText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  KyrSubd3DBar::ResetSerialCounter();
}

// ---- Construction and teardown ---------------------------------------------------------------

TEST_F(KyrSubd3DBarTest, Construction_StartsUnsetAndUngroupedWithAnEmptyLinkedBarArray) {
  KyrSubd3DBar bar;
  EXPECT_EQ(bar.GetSet(), nullptr);
  EXPECT_EQ(bar.GetConnectors().GetCount(), 0);
  EXPECT_EQ(bar.GetGroup(), -1);
  EXPECT_EQ(bar.GetNonManifoldMark(), U);
  EXPECT_EQ(bar.GetConnectedMark(), U);
  // An assertion and not an expectation, because the next line goes through this pointer.
  ASSERT_NE(bar.GetLinkedBars(), nullptr);
  EXPECT_EQ(bar.GetLinkedBars()->GetCount(), 0);
}

TEST_F(KyrSubd3DBarTest, Counters_FirstBarAfterAResetIsZeroAndTheSerialSurvivesItsDeletion) {
  // No other test leaves a bar alive, so the count is already 0 and setting it back changes
  // nothing for them.
  ASSERT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  KyrSubd3DBar::ResetSerialCounter();
  KyrSubd3DBar::ResetLiveCounter();
  auto* bar = new KyrSubd3DBar();
  EXPECT_EQ(bar->GetId(), 0);
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 1);
  delete bar;
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  // The identifier counter does not go back down: the next bar is 1.
  KyrSubd3DBar next;
  EXPECT_EQ(next.GetId(), 1);
  KyrSubd3DBar::ResetSerialCounter();
}

TEST_F(KyrSubd3DBarTest, Add3DConnector_FindsOrAddsAndAnswersTheSameIndex) {
  KyrSubd3DBar bar;
  // Made-up addresses with no connector behind them. They work only as long as Add3DConnector
  // compares and stores pointers without reading what they point to.
  auto* first = reinterpret_cast<KyrSubd3DConnector*>(0x10);
  auto* second = reinterpret_cast<KyrSubd3DConnector*>(0x20);
  EXPECT_EQ(bar.Add3DConnector(first), 0);
  EXPECT_EQ(bar.Add3DConnector(second), 1);
  EXPECT_EQ(bar.Add3DConnector(first), 0);
  EXPECT_EQ(bar.Add3DConnector(second), 1);
  EXPECT_EQ(bar.GetConnectors().GetCount(), 2);
  // Empties the list before the bar is destroyed, so that its teardown cannot come across the
  // made-up addresses.
  bar.GetConnectors().Reset();
}

TEST_F(KyrSubd3DBarTest, AddLinkedBar_AppendsInOrderWithoutDuplicateCheck) {
  KyrSubd3DBar bar;
  KyrSubd3DBar a;
  KyrSubd3DBar b;
  bar.AddLinkedBar(&a);
  bar.AddLinkedBar(&b);
  bar.AddLinkedBar(&a);
  KyrSubdArray3DBarP* linked = bar.GetLinkedBars();
  ASSERT_NE(linked, nullptr);
  ASSERT_EQ(linked->GetCount(), 3);
  EXPECT_EQ((*linked)[0], &a);
  EXPECT_EQ((*linked)[1], &b);
  EXPECT_EQ((*linked)[2], &a);
  // More than the ten inline slots grow the array.
  for (int i = 0; i < 12; ++i) bar.AddLinkedBar(&b);
  // Three entries plus twelve make 15, with the last at index 14. The pointer taken before the
  // growth is still used here: the array object stays where it is when it needs more room for its
  // entries.
  EXPECT_EQ(linked->GetCount(), 15);
  EXPECT_EQ((*linked)[14], &b);
}

TEST_F(KyrSubd3DBarTest, LinkedBars_NoStorageFromThePoolLeavesABarWithoutThem) {
  const long arraysBefore = KyrOrxPoolStats::Live(KyrSubdArray3DBarP::kPoolName);
  KyrSubd3DBar* bar = nullptr;
  {
    // The bar itself is placed first, then its linked-bar array is asked for.
    void* storage = KyrSubd3DBar::operator new(sizeof(KyrSubd3DBar));
    ASSERT_NE(storage, nullptr);
    // Armed between the placing of the bar and its construction, so that the one failure hits the
    // linked-bar array. With an ordinary new expression the storage of the bar itself would be
    // asked for first and would use up the failure.
    KyrOrxPoolStats::FailNextAllocations(1);
    // The global placement form only runs the constructor in the storage already obtained and asks
    // the pool for no second bar.
    bar = ::new (storage) KyrSubd3DBar();
    KyrOrxPoolStats::FailNextAllocations(0);
  }
  EXPECT_EQ(bar->GetLinkedBars(), nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live(KyrSubdArray3DBarP::kPoolName), arraysBefore);
  KyrSubd3DBar other;
  // Without an array the added bar is silently dropped: the call reports no error and does not try
  // to create the array again.
  EXPECT_EQ(SubdCodeOf([&] { bar->AddLinkedBar(&other); }), 0u);
  EXPECT_EQ(bar->GetLinkedBars(), nullptr);
  delete bar;
  // The extra one belongs to the other bar, which is still alive. The deleted bar had no array, so
  // the count must not go down for it.
  EXPECT_EQ(KyrOrxPoolStats::Live(KyrSubdArray3DBarP::kPoolName), arraysBefore + 1);
}

TEST_F(KyrSubd3DBarTest, Teardown_GivesTheLinkedBarArrayBackAndLeavesItsBarsAlone) {
  const long arraysBefore = KyrOrxPoolStats::Live(KyrSubdArray3DBarP::kPoolName);
  KyrSubd3DBar listed;
  auto* bar = new KyrSubd3DBar();
  // Two bars are alive and each holds an array of its own from construction on.
  EXPECT_EQ(KyrOrxPoolStats::Live(KyrSubdArray3DBarP::kPoolName), arraysBefore + 2);
  bar->AddLinkedBar(&listed);
  // The two bars now list each other, so a teardown that followed its list would show in the
  // surviving bar.
  listed.AddLinkedBar(bar);
  delete bar;
  EXPECT_EQ(KyrOrxPoolStats::Live(KyrSubdArray3DBarP::kPoolName), arraysBefore + 1);
  EXPECT_EQ(listed.GetLinkedBars()->GetCount(), 1);
  // The survivor still lists the deleted bar, since nothing took that entry out. The test empties
  // the array itself so that no dangling pointer stays in it.
  listed.GetLinkedBars()->Reset();
}

TEST_F(KyrSubd3DBarTest, Teardown_WithoutSkinOrOppositeTouchesNothingAndLeavesConnectorsUntold) {
  KyrSubd3DConnector connector;
  auto* bar = new KyrSubd3DBar();
  // Writes only the bar's list; the connector learns nothing of it. Its side and cutting bars are
  // therefore empty before the deletion and must still be so afterwards.
  bar->Add3DConnector(&connector);
  EXPECT_EQ(SubdCodeOf([&] { delete bar; }), 0u);
  // Taking the bar off its connectors is the graph's work, not the teardown's.
  EXPECT_EQ(connector.GetLeft3DBar(), nullptr);
  EXPECT_EQ(connector.GetCutting3DBars().GetCount(), 0);
}

TEST_F(KyrSubd3DBarTest, Teardown_OfAHeldSkinsBarClearsTheSkinAndKeepsIt) {
  HeldSkin held;
  auto* bar = new KyrSubd3DBar();
  held.skin.Set3DBar(bar, T);
  delete bar;
  EXPECT_EQ(held.skin.Get3DBar(), nullptr);
  EXPECT_EQ(held.skin.Get3DBarOrientation(), U);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(&held.skin));
  // The one sharing is the component that HeldSkin registers. It is what keeps the skin in place,
  // and deleting the bar must not use it up.
  EXPECT_EQ(held.skin.GetSharings().GetCount(), 1);
}

// Deleting the bar the skin records leaves the opposite naming the skin; deleting the opposite
// first clears the skin links of both.
TEST_F(KyrSubd3DBarTest, Teardown_WhichBarOfAPairGoesFirst) {
  for (const bool recordedFirst : {true, false}) {
    SCOPED_TRACE(recordedFirst ? "recorded bar first" : "opposite bar first");
    HeldSkin held;
    auto* bar = new KyrSubd3DBar();
    held.skin.Set3DBar(bar, T);
    KyrSubd3DBar* opposite = bar->CreateOppositeBar();
    KyrSubd3DBar* first = recordedFirst ? bar : opposite;
    KyrSubd3DBar* second = recordedFirst ? opposite : bar;
    delete first;
    EXPECT_EQ(second->GetOppositeBar(), nullptr);
    EXPECT_EQ(held.skin.Get3DBar(), nullptr);
    EXPECT_EQ(second->GetSkin(), recordedFirst ? &held.skin : nullptr);
    // When the recorded bar went first, this bar still names a skin that records nothing. Its
    // deletion has to cope with that and leave the skin without bar.
    delete second;
    EXPECT_EQ(held.skin.Get3DBar(), nullptr);
  }
}

// A skin without sharing and without lower-dimension contents goes with its bar; outside a
// session its removal finds no isolation holder, and the bar still lets go of the skin and of its
// opposite before the error is passed on.
TEST_F(KyrSubd3DBarTest, Teardown_OfALooseSkinsBarAsksForItsRemovalAndStillUnlinks) {
  KyrSubdIntersectionSkin skin;
  const int liveBefore = KyrSubd3DBar::GetNbLiveBars();
  auto* bar = new KyrSubd3DBar();
  skin.Set3DBar(bar, T);
  KyrSubd3DBar* opposite = bar->CreateOppositeBar();
  // The error leaves through the bar's destructor. Destructors are noexcept by default, so this
  // one must be declared to let exceptions out; otherwise the program would terminate here instead
  // of reaching the check.
  EXPECT_ANY_THROW(delete bar);
  // Two bars were made and only the opposite is left, so the deleted bar was counted off even
  // though its deletion threw.
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), liveBefore + 1);
  EXPECT_EQ(skin.Get3DBar(), nullptr);
  EXPECT_EQ(skin.Get3DBarOrientation(), U);
  EXPECT_EQ(opposite->GetOppositeBar(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  // The opposite still names the loose skin, as after any deletion that starts with the recorded
  // bar. The link is cut by hand so that the next deletion has no skin to ask the removal of.
  opposite->SetSkin(nullptr);
  delete opposite;
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), liveBefore);
}

// A skin already handed to the collector (its other bar went first) is not removed again.
TEST_F(KyrSubd3DBarTest, Teardown_OfACollectedSkinsBarDoesNotRemoveItAgain) {
  KyrSubdIntersectionSkin skin;
  auto* bar = new KyrSubd3DBar();
  // Only the bar's end is set; the skin records no bar. The collected mark below is thus what the
  // teardown has to respect.
  bar->SetSkin(&skin);
  skin.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(SubdCodeOf([&] { delete bar; }), 0u);
  skin.SetCollectorMark(KyrSubdOccurence::kLiveMark);
}

TEST_F(KyrSubd3DBarTest, UnlinkIntersectionSkin_ReleasesTheRecordedBarOrItsOpposite) {
  HeldSkin held;
  KyrSubdIntersectionSkin& skin = held.skin;
  KyrSubd3DBar bar;
  KyrSubd3DBar stranger;
  // Null arguments are the internal error.
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdUnlinkIntersectionSkin(&skin, nullptr); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdUnlinkIntersectionSkin(nullptr, &bar); }), kAbort);
  // A skin without bar: only the bar forgets the skin.
  bar.SetSkin(&skin);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdUnlinkIntersectionSkin(&skin, &bar); }), 0u);
  EXPECT_EQ(bar.GetSkin(), nullptr);
  // Another bar than the skin's or its opposite is refused, nothing changes.
  skin.Set3DBar(&bar, F);
  // The stranger names the skin without being recorded by it. That claim alone is not enough to
  // release the skin's bar.
  stranger.SetSkin(&skin);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdUnlinkIntersectionSkin(&skin, &stranger); }), kLink);
  EXPECT_EQ(skin.Get3DBar(), &bar);
  EXPECT_EQ(stranger.GetSkin(), &skin);
  // The refused call left this pointer in place, so it is cleared here to keep the stranger out of
  // the steps that follow and of its own teardown.
  stranger.SetSkin(nullptr);
  // The opposite releases the recorded bar too.
  KyrSubd3DBar* opposite = bar.CreateOppositeBar();
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdUnlinkIntersectionSkin(&skin, opposite); }), 0u);
  EXPECT_EQ(skin.Get3DBar(), nullptr);
  EXPECT_EQ(skin.Get3DBarOrientation(), U);
  EXPECT_EQ(bar.GetSkin(), nullptr);
  EXPECT_EQ(opposite->GetSkin(), nullptr);
  delete opposite;
}

TEST_F(KyrSubd3DBarTest, GraphItem_BaseOperationsAreTheInternalErrorAndTheBarsAreOwed) {
  // Overrides nothing, so the calls below reach the base versions. Both are refused with a code
  // different from the three named at the top, while GetSet simply answers null.
  struct PlainItem : KyrSubd3DGraphObject {};
  PlainItem item;
  int result = 0;
  EXPECT_EQ(SubdCodeOf([&] { item.PropagateOwner(nullptr); }), 0x20002u);
  EXPECT_EQ(SubdCodeOf([&] { item.Unlink(result); }), 0x20002u);
  EXPECT_EQ(item.GetSet(), nullptr);
}

}  // namespace
