// The coupling split of two cuttings that meet the ends of a merged curve: the pair's own split
// (validated by the other cutting, then this one cut into pieces), the answer and the status it
// gives, the flag it leaves FALSE, and its refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// A cutting whose validation of an intersection, selection and cut are scripted.
class Cutting : public KyrSubdIntersectionEdge {
 public:
  Cutting(KyrCurve* curve, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end)
      : KyrSubdIntersectionEdge(curve, start, end) {}
  // Answers with the scripted value and leaves both arguments untouched. A False answer must end
  // the split: in the "not validated" row the cutting that was asked to split then receives no
  // call at all.
  KyrSubdBoolean ValidateIntersection(KyrSubdOccurence*, KyrSubdArrayOccurenceP&) override {
    calls.push_back("validate");
    return valid;
  }
  // Answers False without changing the occurrence or the array. The rows with a validated
  // intersection still expect "cut" after "select", so this answer does not stop the split.
  KyrSubdBoolean HomogenizationSelect(KyrSubdOccurence*&, KyrSubdArrayOccurenceP&) override {
    calls.push_back("select");
    return KyrSubdBooleanFalse;
  }
  // The status follows from the script: with `made` empty nothing is added and the cutting is
  // Kept; with one piece that piece is added and the status is Replaced, which the split turns
  // into the answer 1 instead of -1.
  KyrSubdStatus DisconnectClass(KyrSubdBoolean, KyrSubdArrayOccurenceP* pieces) override {
    calls.push_back("cut");
    for (KyrSubdOccurence* piece : made) pieces->Add(piece);
    return made.empty() ? KyrSubdStatusKept : KyrSubdStatusReplaced;
  }
  KyrSubdBoolean valid = KyrSubdBooleanTrue;
  std::vector<KyrSubdOccurence*> made;
  // One log per cutting, so a test sees which of the two was asked and in what order its own steps
  // ran.
  std::vector<std::string> calls;
};

// Two cuttings along parallel lines of the plane z = 0, apart: their intersection is empty.
class KyrSubdIESplitCouplingTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  // Builds the cutting from (0, y) to (10, y) in the plane's parameters, its ends at parameters 0
  // and 1 of one shared edge curve. Along(0) and Along(5) therefore never meet. The caller must
  // release the result.
  Cutting* Along(double y) {
    KyrPLine* line = factory_.CreatePLine(plane_, KyrSurParam(0, y), KyrSurParam(10, y));
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    return new Cutting(line, factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve),
                       factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve));
  }
};

}  // namespace

TEST_F(KyrSubdIESplitCouplingTest, SplitsThePairAsItsOwnHomogenisation) {
  ForgetOwedMembersMet();
  SetFactory(&factory_);
  struct Row {
    const char* name;
    KyrSubdBoolean valid;  // the other cutting's validation of the intersection
    bool cut;              // this cutting is replaced by pieces
    int answer;
    KyrSubdStatus status;
  };
  const Row rows[] = {
      {"cut into pieces", KyrSubdBooleanTrue, true, 1, KyrSubdStatusReplaced},
      {"validated, kept whole", KyrSubdBooleanTrue, false, -1, KyrSubdStatusKept},
      {"not validated", KyrSubdBooleanFalse, false, -1, KyrSubdStatusUnset},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // New cuttings for each row, so that their logs start empty.
    Cutting* a = Along(0);
    Cutting* b = Along(5);
    auto* merged = new KyrSubdIntersectionEdge();
    auto* piece = new KyrSubdIntersectionEdge();
    if (row.cut) a->made = {piece};
    b->valid = row.valid;
    KyrSubdStatus status = KyrSubdStatusUnset;
    KyrSubdArrayOccurenceP pieces, otherPieces;
    // Starts Unset so that the False expected below can only have been written by the call;
    // `answer` likewise starts at 0, which no row expects.
    KyrSubdBoolean flattened = KyrSubdBooleanUnset;
    int answer = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
      answer = a->SplitCoupling(b, merged, KyrSubdBooleanFalse, status, pieces, otherPieces,
                                flattened);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(flattened, KyrSubdBooleanFalse);
    EXPECT_EQ(b->calls, (std::vector<std::string>{"validate"}));
    // The cutting being split is never asked to validate: only its partner is.
    EXPECT_EQ(a->calls, row.valid == KyrSubdBooleanTrue
                            ? (std::vector<std::string>{"select", "cut"})
                            : std::vector<std::string>{});
    ASSERT_EQ(pieces.GetCount(), row.cut ? 1 : 0);
    // The piece is made in every row and released here even when no cut handed it out. The casts
    // give the list one element type, as the pointers differ in type.
    for (KyrSubdOccurence* o : {static_cast<KyrSubdOccurence*>(a), static_cast<KyrSubdOccurence*>(b),
                                static_cast<KyrSubdOccurence*>(merged),
                                static_cast<KyrSubdOccurence*>(piece)})
      o->IsolateAndDelete();
  }
  SetFactory(nullptr);
}

TEST_F(KyrSubdIESplitCouplingTest, RefusesADeadPartnerOrMergedCurve) {
  auto* a = new KyrSubdIntersectionEdge();
  auto* merged = new KyrSubdIntersectionEdge();
  KyrSubdStatus status = KyrSubdStatusUnset;
  KyrSubdArrayOccurenceP pieces, otherPieces;
  KyrSubdBoolean flattened = KyrSubdBooleanUnset;
  EXPECT_EQ(SubdCodeOf([&] {
              a->SplitCoupling(nullptr, merged, KyrSubdBooleanFalse, status, pieces, otherPieces,
                               flattened);
            }),
            kAbort);
  // `merged` stands in as a live partner here, so the null merged curve is the only reason left
  // for the refusal.
  EXPECT_EQ(SubdCodeOf([&] {
              a->SplitCoupling(merged, nullptr, KyrSubdBooleanFalse, status, pieces, otherPieces,
                               flattened);
            }),
            kAbort);
  a->IsolateAndDelete();
  merged->IsolateAndDelete();
}
