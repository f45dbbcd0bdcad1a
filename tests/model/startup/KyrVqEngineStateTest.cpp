// The boolean-side state kept on the model cells: the packed three-valued fields of an edge,
// its recalculate-done bit and usage count, the loop's orientation against its face and the
// shell's composite link.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

// Checks the state that edges, loops and faces carry for the boolean engine by writing it through
// the setters and reading it back. The fixture gives tests bare edges from a factory and faces
// from a small boundary builder that shares that factory. Edge tests also compare the whole flag
// word, so a write that spills into a neighbouring field is noticed. Loop tests count reports
// through KyrOrxnullHooks, a process-wide counter that has to be reset before each test.
class KyrVqEngineStateTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrVqEdge* NewEdge() {
    return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  }
  KyrGeoFactory factory_;
  // Built from factory_, so it has to stay declared after it: members are initialised in
  // declaration order.
  KyrTestBrep brep_{factory_};
};

// The value read may differ from the one written, so each row carries both.
struct TriStateRow {
  const char* name;
  short written;
  short read;
};
void PrintTo(const TriStateRow& row, std::ostream* os) { *os << row.name; }
class KyrVqEdgeTriStateTest : public KyrVqEngineStateTest,
                              public ::testing::WithParamInterface<TriStateRow> {};

}  // namespace

// 5 and -3 have the same low three bits, 101, so a three-bit field cannot tell them apart; both
// are expected to read back as 2.
INSTANTIATE_TEST_SUITE_P(Values, KyrVqEdgeTriStateTest,
                         ::testing::Values(TriStateRow{"True", 1, 1}, TriStateRow{"False", -1, -1},
                                           TriStateRow{"Zero", 0, 0}, TriStateRow{"Unset", 2, 2},
                                           TriStateRow{"FiveReadsUnset", 5, 2},
                                           TriStateRow{"MinusThreeReadsUnset", -3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqEdgeTriStateTest, ScarAndReportDone_KeepTheirOwnFieldsByTheThreeBitRule) {
  KyrVqEdge* edge = NewEdge();
  const uint32_t before = edge->GetFlagWord();
  edge->SetIsScar(GetParam().written);
  EXPECT_EQ(edge->GetIsScar(), GetParam().read);
  EXPECT_EQ(edge->GetReportDone(), -1) << "the neighbouring field is untouched";
  // Writing -1 puts the field back to its starting value, so the whole word must match the one
  // captured before the first write.
  edge->SetIsScar(-1);
  EXPECT_EQ(edge->GetFlagWord(), before);
  edge->SetReportDone(GetParam().written);
  EXPECT_EQ(edge->GetReportDone(), GetParam().read);
  EXPECT_EQ(edge->GetIsScar(), -1);
}

TEST_F(KyrVqEngineStateTest, NewEdge_StartsWithWord505AndKeepsFieldsApart) {
  KyrVqEdge* edge = NewEdge();
  // 505 is 111 111 001 in binary; a three-bit field holding -1 has all its bits set.
  EXPECT_EQ(edge->GetFlagWord(), 505u);
  EXPECT_EQ(edge->GetReportDone(), -1);
  EXPECT_EQ(edge->GetIsScar(), -1);
  EXPECT_EQ(edge->GetJunctionStatus(), 0);
  EXPECT_EQ(edge->GetRecalculateDone(), -1);
  EXPECT_EQ(edge->GetTopologyUsage(), 0);
  EXPECT_EQ(edge->GetSubdEdgesCount(), 0);
  edge->SetRecalculateDone(1);
  EXPECT_EQ(edge->GetRecalculateDone(), 1);
  // 2 has bit 0 clear, so it replaces the 1 written just before and reads as -1.
  edge->SetRecalculateDone(2);
  EXPECT_EQ(edge->GetRecalculateDone(), -1) << "only bit 0 of the argument counts";
  edge->SetIsScar(1);
  edge->VqSetJunctionStatus(3);
  // Captured after the scar and junction writes, so the add and remove pair must undo itself
  // without disturbing either of them.
  const uint32_t marked = edge->GetFlagWord();
  edge->AddTopologyUsage();
  EXPECT_EQ(edge->GetTopologyUsage(), 1);
  edge->RemoveTopologyUsage();
  EXPECT_EQ(edge->GetFlagWord(), marked);
}

TEST_F(KyrVqEngineStateTest, OriVsFace_FollowsTheReversedBitAndAFullLoopAnswersZero) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  EXPECT_EQ(loop->GetOriVsFace(), KyrSubdBooleanTrue);
  EXPECT_EQ(loop->GetFace(), loop->RetrieveFace());
  loop->SetOriVsFace(KyrSubdBooleanFalse);
  EXPECT_EQ(loop->GetOriVsFace(), KyrSubdBooleanFalse);
  EXPECT_TRUE(loop->IsReversedInFace());
  loop->SetOriVsFace(KyrSubdBooleanUnset);
  // The refused write is reported exactly once, which holds only because SetUp cleared the
  // counter.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(loop->GetOriVsFace(), KyrSubdBooleanFalse) << "an unset value changes nothing";

  KyrVqLoop* full = brep_.Body()->CreateLoopInContainer(KyrLocationFull);
  full->SetReversedInFace(true);
  EXPECT_EQ(full->GetOriVsFace(), 0);
  // On the ordinary loop this same call set the reversed bit; on a full loop it leaves the bit
  // clear.
  full->SetOriVsFace(KyrSubdBooleanFalse);
  EXPECT_FALSE(full->IsReversedInFace());
  EXPECT_EQ(full->GetOriVsFace(), 0);
}

TEST_F(KyrVqEngineStateTest, Domain_AnswersItsLocationAndUpwardCount) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  EXPECT_EQ(loop->GetFirstDefaultLocation(), KyrLocationOuter);
  EXPECT_EQ(loop->GetNumberOfUpwardCellOrBody(), static_cast<int>(loop->GetNbOwnerEntries()));
  EXPECT_GE(loop->GetNumberOfUpwardCellOrBody(), 1);
}

TEST_F(KyrVqEngineStateTest, CheckOrientation_WantsOuterLoopsPositiveAndHolesNegative) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 2u);
  // The order in which the face lists its loops is not assumed; the location decides which one is
  // the outer loop.
  KyrVqLoop* outer = loops[0]->GetLocation() == KyrLocationOuter ? loops[0] : loops[1];
  KyrVqLoop* inner = outer == loops[0] ? loops[1] : loops[0];
  EXPECT_EQ(outer->MathematicalCalculateOrientation(nullptr), KyrSubdBooleanTrue);
  EXPECT_EQ(inner->MathematicalCalculateOrientation(nullptr), KyrSubdBooleanFalse);
  // The check compares the computed orientation with the one the location wants, so the hole's
  // False counts as correct.
  EXPECT_EQ(outer->CheckOrientation(nullptr), KyrSubdBooleanTrue);
  EXPECT_EQ(inner->CheckOrientation(nullptr), KyrSubdBooleanTrue);
  // A loop marked as running against its face turns the other way in the face's sense.
  outer->SetReversedInFace(true);
  inner->SetReversedInFace(true);
  EXPECT_EQ(outer->CheckOrientation(nullptr), KyrSubdBooleanFalse);
  EXPECT_EQ(inner->CheckOrientation(nullptr), KyrSubdBooleanFalse);
  // A wrong orientation is an answer, not an error: none of the calls above may report through the
  // hooks.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
