/*
 * Checks how interface objects over a topological operator count references, own the operator,
 * answer queries and forward calls. The first suite puts both interface families through the same
 * checks by way of their registered makers; the tests after it work on KyrIPGMTopOperatorImpl
 * directly. Nearly all of them wrap a new KyrItfProbeOperator and release the interface at the
 * end, and the behaviour given at creation decides whether the operator goes with it. Where
 * destruction matters, the probe reports it through a flag of the test. Nulls and impossible
 * answers show in the counter of KyrOrxnullHooks, whose exact value is compared, so it has to be
 * zero when a test starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "KyrExtGeoOperator.h"
#include "KyrIOrxTopOperatorImpl.h"
#include "KyrIPGMTopOperatorImpl.h"
#include "KyrItfTestOperators.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxItfInternalData.h"
#include "KyrTopOpInError.h"

namespace {

// The two interfaces over a topological operator, reached through their registered makers.
struct FamilyRow {
  // Used both to find the maker and to query the finished object.
  const char* itf;
  // A further interface of the same chain, which a query must answer with the very same object.
  const char* parent;
};

// GoogleTest finds this overload by the type of the row and prints the name in place of the row's
// bytes.
void PrintTo(const FamilyRow& row, std::ostream* os) { *os << row.itf; }

class KyrTopOperatorItfFamilies : public KyrItfTest,
                                  public ::testing::WithParamInterface<FamilyRow> {};

TEST_P(KyrTopOperatorItfFamilies,
       AddRefRelease_CountThisObjectAndTheLastReleaseDestroysTheOperator) {
  // The flag lives outside the operator because it is read after the operator is gone.
  bool destroyed = false;
  auto* op = new KyrItfProbeOperator(Data(), &destroyed);
  KyrBaseUnknown* itf = RootMakerOf(GetParam().itf)(op, KyrOrxItfDestrWithInterface);
  ASSERT_NE(itf, nullptr);
  // The maker hands the object over with one reference, so the count runs 1, 2, 1, 0, and only the
  // step to 0 may destroy the operator.
  EXPECT_EQ(itf->AddRef(), 2u);
  EXPECT_EQ(itf->Release(), 1u);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(itf->Release(), 0u);
  EXPECT_TRUE(destroyed);
}

TEST_P(KyrTopOperatorItfFamilies, KeepBehaviour_LastReleaseLeavesTheOperatorToItsOwner) {
  bool destroyed = false;
  auto* op = new KyrItfProbeOperator(Data(), &destroyed);
  KyrBaseUnknown* itf = RootMakerOf(GetParam().itf)(op, KyrOrxItfDestrKeepInternal);
  ASSERT_NE(itf, nullptr);
  EXPECT_EQ(itf->Release(), 0u);
  EXPECT_FALSE(destroyed);
  // The interface took nothing over, so the test still holds the operator's own reference and must
  // give it up here.
  op->Release();
  EXPECT_TRUE(destroyed);
}

TEST_P(KyrTopOperatorItfFamilies, QueryInterface_AnswersItselfForItsChainAndNothingForOthers) {
  auto* op = new KyrItfProbeOperator(Data(), nullptr);
  KyrBaseUnknown* itf = RootMakerOf(GetParam().itf)(op, KyrOrxItfDestrWithInterface);
  ASSERT_NE(itf, nullptr);
  for (const char* name : {GetParam().itf, GetParam().parent}) {
    void* out = nullptr;
    EXPECT_EQ(itf->QueryInterface(KyrOrxInterfaceId(name), &out), KYR_S_OK) << name;
    // Equal pointers show that no linked object was made for a name in the object's own chain.
    EXPECT_EQ(out, itf) << name;
    if (out) {
      EXPECT_EQ(itf->Release(), 1u) << name;  // the query's reference
    }
  }
  // Starting from a non-null value proves that the failed query itself writes the null.
  void* out = &out;
  EXPECT_EQ(itf->QueryInterface(KyrOrxInterfaceId("KyrIPGMEdgeToCanonic"), &out),
            KYR_E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  itf->Release();
}

TEST_P(KyrTopOperatorItfFamilies, Makers_GiveNullWhenTheAllocationFails) {
  auto* op = new KyrItfProbeOperator(Data(), nullptr);
  const KyrOrxItfMetaClass* meta = KyrOrxItfMetaClass::Find(KyrOrxInterfaceId(GetParam().itf));
  // The makers are called without further checks below, so a missing registration has to stop the
  // test here.
  ASSERT_TRUE(meta && meta->GetRootMaker() && meta->GetLinkedMaker());
  KyrOrxVirtualItf::FailNextAllocations(1);
  // A maker that fails must leave the operator alone even with the owning behaviour, since the
  // next line wraps the same operator again.
  EXPECT_EQ(meta->GetRootMaker()(op, KyrOrxItfDestrWithInterface), nullptr);
  KyrBaseUnknown* root = meta->GetRootMaker()(op, KyrOrxItfDestrWithInterface);
  ASSERT_NE(root, nullptr);
  KyrOrxVirtualItf::FailNextAllocations(1);
  EXPECT_EQ(meta->GetLinkedMaker()(root), nullptr);
  EXPECT_EQ(root->Release(), 0u);  // the failed linked maker took no reference on the root
}

// The interface names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Families, KyrTopOperatorItfFamilies,
                         ::testing::Values(FamilyRow{"KyrIPGMTopOperator", "KyrIPGMOperator"},
                                           FamilyRow{"KyrIOrxTopOperator", "KyrIOrxOperator"}),
                         [](const auto& info) { return std::string(info.param.itf); });

using KyrIPGMTopOperatorItf = KyrItfTest;

TEST_F(KyrIPGMTopOperatorItf, GetTopExtensible_MakesTheExtensionOnlyWhenRequired) {
  auto* op = new KyrItfProbeOperator(Data(), nullptr);
  // Takes away any extension the operator already has, so that a later one can only come from the
  // calls below.
  op->SetExtensible(nullptr);
  auto* itf = new KyrIPGMTopOperatorImpl(op, KyrOrxItfDestrWithInterface);
  EXPECT_EQ(itf->GetTopExtensible(false), nullptr);
  EXPECT_EQ(itf->GetExtensible(false), nullptr);
  EXPECT_EQ(op->GetExtensible(), nullptr) << "a clear flag must create nothing";
  KyrExtGeoOperator* made = itf->GetTopExtensible(true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(op->GetExtensible(), made);
  // Once made, the extension is kept: asking again with the flag set or clear gives the same one
  // and not a second.
  EXPECT_EQ(itf->GetTopExtensible(true), made);
  EXPECT_EQ(itf->GetTopExtensible(false), made);
  itf->Release();
}

TEST_F(KyrIPGMTopOperatorItf, IsTopological_AnswersThisInterfaceOnlyForTheOperatorItself) {
  auto* op = new KyrItfProbeOperator(Data(), nullptr);
  auto* itf = new KyrIPGMTopOperatorImpl(op, KyrOrxItfDestrWithInterface);
  EXPECT_EQ(itf->IsTopological(), static_cast<KyrIPGMTopOperator*>(itf));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // A null answer is a legitimate one and is not reported, while a foreign object is, so the count
  // goes 0, 0, 1.
  op->view = KyrItfProbeOperator::View::None;
  EXPECT_EQ(itf->IsTopological(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  op->view = KyrItfProbeOperator::View::Other;
  EXPECT_EQ(itf->IsTopological(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "another object is an impossible answer";
  itf->Release();
}

TEST_F(KyrIPGMTopOperatorItf, Forwarding_SettersReachTheOperatorAndErrorsPassUnchanged) {
  auto* op = new KyrItfProbeOperator(Data(), nullptr);
  auto* itf = new KyrIPGMTopOperatorImpl(op, KyrOrxItfDestrWithInterface);
  itf->SetFailsafeMode(true);
  EXPECT_TRUE(op->GetFailsafeMode());
  EXPECT_TRUE(itf->GetFailsafeMode());
  itf->SetFreezeMode(KyrBodyFreezeMode_NoCompletion);
  EXPECT_EQ(op->GetFreezeMode(), KyrBodyFreezeMode_NoCompletion);
  EXPECT_EQ(itf->GetFreezeMode(), KyrBodyFreezeMode_NoCompletion);
  // The first number stands for completion and the second for no freeze, so 0 and 1 read back as
  // not completed and unfrozen.
  itf->SetResultStatus(0, 1);
  EXPECT_FALSE(op->IsResultCompleted());
  EXPECT_TRUE(op->IsResultUnfrozen());
  // 7 is neither of the expected values, so an output that was never written would fail the
  // checks.
  short completion = 7, noFreeze = 7;
  itf->GetResultStatus(completion, noFreeze);
  EXPECT_EQ(completion, 0);
  EXPECT_EQ(noFreeze, 1);
  EXPECT_EQ(itf->GetJournal(), journal_);
  EXPECT_STREQ(itf->GetOperatorId(), "ItfProbe");
  // The base operator's result with journal raises; the interface lets the error through.
  KyrOrxJournalList* journal = nullptr;
  EXPECT_THROW(itf->GetResult(journal), KyrTopOpInError);
  itf->Release();
}

TEST_F(KyrIPGMTopOperatorItf, Detached_ReportsTheNullAndAnswersNeutralValues) {
  KyrBaseUnknown* made = KyrIPGMTopOperatorImpl::MakeRootItf(nullptr, KyrOrxItfDestrWithInterface);
  ASSERT_NE(made, nullptr);
  auto* itf = static_cast<KyrIPGMTopOperatorImpl*>(made);
  EXPECT_EQ(itf->Run(), 0);
  EXPECT_EQ(itf->GetJournal(), nullptr);
  EXPECT_FALSE(itf->GetFailsafeMode());
  EXPECT_EQ(itf->IsTopological(), nullptr);
  itf->SetFailsafeMode(true);
  itf->SetOperatorId("NoOperator");  // no operator: no call, so no owed member met
  // One report for each of the six calls above, getters and setters alike: Run, GetJournal,
  // GetFailsafeMode, IsTopological, SetFailsafeMode and SetOperatorId.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 6);
  EXPECT_EQ(itf->Release(), 0u);
}

TEST_F(KyrIPGMTopOperatorItf, LinkedObject_KeepsTheOperatorUntilItIsReleased) {
  bool destroyed = false;
  auto* op = new KyrItfProbeOperator(Data(), &destroyed);
  KyrBaseUnknown* root = KyrIPGMTopOperatorImpl::MakeRootItf(op, KyrOrxItfDestrWithInterface);
  ASSERT_NE(root, nullptr);
  // The other family's interface over the same operator comes from its linked maker.
  void* out = nullptr;
  ASSERT_EQ(root->QueryInterface(KyrOrxInterfaceId("KyrIOrxTopOperator"), &out), KYR_S_OK);
  auto* linked = static_cast<KyrIOrxTopOperator*>(out);
  ASSERT_NE(linked, nullptr);
  EXPECT_NE(static_cast<void*>(linked), static_cast<void*>(root));
  EXPECT_EQ(linked->GetInternalData()->GetHandledObject(), static_cast<KyrBaseUnknown*>(op));
  EXPECT_EQ(linked->GetInternalData()->GetRootItf(), root);
  // The root had two references, the test's and the linked object's, so the test's release leaves
  // 1 and the operator stays alive.
  EXPECT_EQ(root->Release(), 1u) << "the linked object holds the root";
  EXPECT_FALSE(destroyed);
  EXPECT_STREQ(linked->GetOperatorId(), "ItfProbe");
  // The last reference to the linked object also frees its hold on the root, which takes the
  // operator with it. None of the three may be used after this line.
  EXPECT_EQ(linked->Release(), 0u);
  EXPECT_TRUE(destroyed);
}

}  // namespace
