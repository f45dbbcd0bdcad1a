// The operands' shell arrays that the scar completion lends to the session parameters: the
// parameters hold them as they stand, never free them, and let go of them at the end of the
// step, also when an engine error leaves it.

#include <gtest/gtest.h>

#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdCutting.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// Stand-ins for shells: the arrays only carry the pointers, nothing reads the shells here.
KyrVqShell* FakeShell(int i) { return reinterpret_cast<KyrVqShell*>(0x1000 * i); }

class KyrScarShellsLentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    for (int i = 1; i <= 2; ++i) first_.Add(FakeShell(i));
    second_.Add(FakeShell(3));
  }

  template <class Work>
  static void InSession(Work&& work) {
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      work(parameters);
    });
    configuration->Release();
  }

  KyrSubdArrayVqShellP first_;
  KyrSubdArrayVqShellP second_;
};

// Lent arrays are the caller's: the parameters answer them as they are (several shells on a
// side), a reset forgets them without freeing them, a copy of the record gets arrays of its
// own, and no owned single shell may join a lent pair.
TEST_F(KyrScarShellsLentTest, Parameters_HoldTheCallersArraysWithoutOwningThem) {
  {
    KyrSubdParameters parameters;
    parameters.LendInterTopoShells(&first_, &second_);
    EXPECT_EQ(parameters.GetFirstInterTopoShells(), &first_);
    EXPECT_EQ(parameters.GetSecondInterTopoShells(), &second_);
    EXPECT_EQ(CodeOf([&] { parameters.SetSingleInterTopoShells(FakeShell(4), nullptr); }), kAbort);
    EXPECT_EQ(CodeOf([&] { parameters.LendInterTopoShells(&first_, nullptr); }), kAbort);
    EXPECT_EQ(parameters.GetFirstInterTopoShells(), &first_) << "a refusal changes nothing";

    KyrSubdParameters copy(parameters);
    ASSERT_NE(copy.GetFirstInterTopoShells(), nullptr);
    EXPECT_NE(copy.GetFirstInterTopoShells(), &first_);
    EXPECT_EQ(copy.GetFirstInterTopoShells()->GetCount(), 2);
    EXPECT_EQ((*copy.GetSecondInterTopoShells())[0], FakeShell(3));

    parameters.ResetInterTopoShells();
    EXPECT_EQ(parameters.GetFirstInterTopoShells(), nullptr);
    EXPECT_EQ(parameters.GetSecondInterTopoShells(), nullptr);
    // Once taken back, the sides take owned single shells again.
    parameters.SetSingleInterTopoShells(FakeShell(4), nullptr);
    EXPECT_EQ((*parameters.GetFirstInterTopoShells())[0], FakeShell(4));
  }
  // A record destroyed while holding a lent pair leaves the arrays to their owner.
  {
    KyrSubdParameters parameters;
    parameters.LendInterTopoShells(nullptr, &second_);
    EXPECT_EQ(CodeOf([&] { parameters.SetSingleInterTopoShell(FakeShell(4)); }), kAbort);
  }
  ASSERT_EQ(first_.GetCount(), 2);
  ASSERT_EQ(second_.GetCount(), 1);
  EXPECT_EQ(second_[0], FakeShell(3));
}

// The step takes the arrays back on its way out: after an empty completion, after an engine
// error (no results array), and it refuses to run over a restriction that is already set.
TEST_F(KyrScarShellsLentTest, ScarComplete_TakesTheShellsBackOnEveryExit) {
  InSession([&](KyrSubdParameters* parameters) {
    KyrSubdArrayOccurenceP results;
    KyrSubdScarComplete(&first_, &second_, &results, 1, 1, -1, 0);
    EXPECT_EQ(parameters->GetFirstInterTopoShells(), nullptr);
    EXPECT_EQ(parameters->GetSecondInterTopoShells(), nullptr);
    EXPECT_EQ(results.GetCount(), 0);

    EXPECT_EQ(CodeOf([&] { KyrSubdScarComplete(&first_, &second_, nullptr, 1, 1, -1, 0); }),
              kAbort);
    EXPECT_EQ(parameters->GetFirstInterTopoShells(), nullptr);
    EXPECT_EQ(parameters->GetSecondInterTopoShells(), nullptr);

    parameters->SetSingleInterTopoShells(FakeShell(5), FakeShell(6));
    EXPECT_EQ(CodeOf([&] { KyrSubdScarComplete(&first_, &second_, &results, 1, 1, -1, 0); }),
              kAbort);
    EXPECT_EQ((*parameters->GetFirstInterTopoShells())[0], FakeShell(5))
        << "the restriction of the caller stays";
    parameters->ResetInterTopoShells();
  });
  EXPECT_EQ(first_.GetCount(), 2);
  EXPECT_EQ(second_.GetCount(), 1);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

}  // namespace
