// The homogenisation choice an engine edge asks of the occurrence it holds: the occurrence
// answers for itself, and when it is replaced by what it produced it leaves the session's list
// of pending occurrences for them and goes to the garbage.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
const KyrSubdBoolean T = KyrSubdBooleanTrue;
const KyrSubdBoolean F = KyrSubdBooleanFalse;

// A held occurrence that answers the edge's question with a status and pieces set by the test,
// and notes what it was asked.
class Chooser : public KyrSubdTest::OccurrenceOf<KyrSubdOccurence> {
 public:
  KyrSubdStatus answerStatus = KyrSubdStatusKept;
  KyrSubdBoolean answer = F;
  std::vector<KyrSubdOccurence*> produces;
  KyrSubdEdge* askedBy = nullptr;
  KyrSubdStatus statusOnEntry = KyrSubdStatusUnset;
  KyrSubdBoolean IsHomogenizationSelectedByEdge(KyrSubdEdge* edge, KyrSubdStatus& status,
                                                KyrSubdArrayOccurenceP& pieces) override {
    askedBy = edge;
    statusOnEntry = status;
    status = answerStatus;
    for (KyrSubdOccurence* piece : produces) pieces.Add(piece);
    return answer;
  }
};

void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

struct Row {
  const char* name;
  KyrSubdStatus status;
  KyrSubdBoolean answer;
  bool pending;  // the held occurrence stands in the session's pending list
};

// A kept occurrence stays held and the pending list stays as it was; a replaced one leaves the
// list for its pieces (only when it stood in it), is deleted and no longer held. The answer is
// the occurrence's own in every case.
TEST(KyrSubdIEHomogenizationSelect, TheHeldOccurrenceChoosesAndAReplacedOneGoes) {
  const Row rows[] = {
      {"kept, pending", KyrSubdStatusKept, T, true},
      {"kept, not pending", KyrSubdStatusKept, F, false},
      {"replaced, pending", KyrSubdStatusReplaced, F, true},
      {"replaced, not pending", KyrSubdStatusReplaced, T, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrSubdTest::TheLog().Clear();
    KyrSubdIntersectionEdge edge;
    auto* chooser = new Chooser();
    chooser->answerStatus = row.status;
    chooser->answer = row.answer;
    auto* before = new KyrSubdTest::OccurrenceOf<KyrSubdOccurence>("before");
    auto* first = new KyrSubdTest::OccurrenceOf<KyrSubdOccurence>("first");
    auto* second = new KyrSubdTest::OccurrenceOf<KyrSubdOccurence>("second");
    chooser->produces = {first, second};
    KyrSubdArrayOccurenceP pending;
    pending.Add(before);
    if (row.pending) pending.Add(chooser);
    KyrSubdOccurence* held = chooser;
    KyrSubdArrayOccurenceP produced;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_CurrentOccurences = &pending;
      answer = edge.HomogenizationSelect(held, produced);
      parameters->_CurrentOccurences = nullptr;
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(produced.GetCount(), 2);
    std::vector<KyrSubdOccurence*> list;
    for (int i = 0; i < pending.GetCount(); ++i) list.push_back(pending[i]);
    if (row.status == KyrSubdStatusKept) {
      EXPECT_EQ(held, chooser);
      EXPECT_FALSE(KyrSubdTest::TheLog().WasDeleted(chooser));
      EXPECT_EQ(chooser->askedBy, &edge);
      EXPECT_EQ(chooser->statusOnEntry, KyrSubdStatusKept);
      std::vector<KyrSubdOccurence*> expected{before};
      if (row.pending) expected.push_back(chooser);
      EXPECT_EQ(list, expected);
      Collect(chooser);
    } else {
      EXPECT_EQ(held, nullptr);
      EXPECT_TRUE(KyrSubdTest::TheLog().WasDeleted(chooser));
      std::vector<KyrSubdOccurence*> expected{before};
      if (row.pending) expected.insert(expected.end(), {first, second});
      EXPECT_EQ(list, expected);
    }
    for (KyrSubdOccurence* occurrence :
         {static_cast<KyrSubdOccurence*>(before), static_cast<KyrSubdOccurence*>(first),
          static_cast<KyrSubdOccurence*>(second)})
      Collect(occurrence);
  }
}

TEST(KyrSubdIEHomogenizationSelect, WithoutHeldOccurrence_IsAnInternalError) {
  ForgetOwedMembersMet();
  KyrSubdIntersectionEdge edge;
  KyrSubdOccurence* held = nullptr;
  KyrSubdArrayOccurenceP produced;
  EXPECT_EQ(KyrSubdIntersectionTest::SubdCodeOf([&] { edge.HomogenizationSelect(held, produced); }),
            kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
