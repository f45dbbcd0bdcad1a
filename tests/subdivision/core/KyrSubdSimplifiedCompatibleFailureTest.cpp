// A simplified compatible fusion that fails while sorting its pieces: the pieces are dissolved
// and the error reaches the caller only after the call has taken out and flushed the garbage
// collector it installed, also when dissolving a piece fails in turn. The occurrences are test
// occurrences whose fusion is the plain one: each is its own working copy, untouched, so that
// the disconnection hands this occurrence back as its only piece.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrTestOwedMembers.h"

using KyrSubdTest::Occurrence;
using KyrSubdTest::TheLog;

namespace {

constexpr unsigned kNotOffered = 0x20002;
constexpr unsigned kAbort = 0x2000d;

// Fuses plainly and fails in the sorting of its own pieces with the internal error 0x20002.
class SortFails : public Occurrence {
 public:
  void Smartify(KyrSubdOccurence* other, KyrSubdOccurence*& first,
                KyrSubdOccurence*& second) override {
    first = this;
    second = other;
  }
  KyrSubdStatus Separate(KyrSubdOccurence*&, KyrSubdArrayOccurenceP&) override {
    return KyrSubdStatusKept;
  }
  KyrSubdBoolean IsTouched() override { return KyrSubdBooleanFalse; }
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  void SimplifyConfusedOccurence(KyrSubdArrayOccurenceP*, KyrSubdArrayOccurenceP*,
                                 KyrSubdArrayOccurenceP*) override {
    KyrSubdBlockThrowInternalError(kNotOffered);
  }
};

struct FailureRow {
  const char* name;
  bool dissolutionFails;  // dissolving the occurrence's own piece raises 0x2000d
  unsigned error;         // the code of the error that reaches the caller
};

void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdSimplifiedCompatibleFailureTest : public ::testing::TestWithParam<FailureRow> {
 protected:
  void SetUp() override {
    TheLog().Clear();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { SetFactory(nullptr); }
  KyrGeoFactory factory_;
};

TEST_P(KyrSubdSimplifiedCompatibleFailureTest, SortingFails_SessionCollectorRestored) {
  const FailureRow& row = GetParam();
  auto* self = new SortFails;
  self->SetDestroyFails(row.dissolutionFails);
  auto* other = new Occurrence("O");
  KyrSubdOccurence* otherAddress = other;
  KyrSubdArrayOccurenceP a(4), b(4), c(4);
  unsigned code = 0;
  KyrSubdGarbageCollector* collectorAfter = reinterpret_cast<KyrSubdGarbageCollector*>(1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    ASSERT_EQ(parameters->_GarbageCollector, nullptr);
    code = KyrSubdTest::CodeOf(
        [&] { self->SimplifiedCompatible(&otherAddress, &a, &b, &c, KyrSubdBooleanFalse); });
    collectorAfter = parameters->_GarbageCollector;
  });
  EXPECT_EQ(code, row.error);
  // The collector the call installed is out of the session: nothing collected later is lost
  // in a collector that nobody flushes.
  EXPECT_EQ(collectorAfter, nullptr);
  EXPECT_EQ(otherAddress, other);
  EXPECT_EQ(a.GetCount() + b.GetCount() + c.GetCount(), 0);
  // The piece that could be dissolved went to the collector and was deleted by its flush.
  EXPECT_EQ(TheLog().WasDeleted(self), !row.dissolutionFails);
  EXPECT_FALSE(TheLog().WasDeleted(other));
  EXPECT_TRUE(NoOwedMemberMet());
  if (row.dissolutionFails) delete self;
  delete other;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdSimplifiedCompatibleFailureTest,
    ::testing::Values(FailureRow{"SortingError_PassesOn", false, kNotOffered},
                      FailureRow{"DissolutionError_TakesItsPlace", true, kAbort}),
    [](const ::testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

}  // namespace
