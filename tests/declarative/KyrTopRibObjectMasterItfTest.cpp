// The rib object working for an operator given through its interface object: the operator
// behind the interface becomes the master, and the rib object holds the interface while it keeps
// it (setters, copy, assignment and destruction balance the references).

#include <gtest/gtest.h>

#include "KyrIOrxTopOperatorImpl.h"
#include "KyrOrxItfDestrBehavior.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTopRibObject.h"

namespace {

// Checks who holds the interface objects while rib objects take, copy, exchange and drop their
// masters. SetUp makes two operators and wraps each in an interface object on which the test keeps
// one reference; the tests then count the references beyond that one. TearDown gives everything
// back and compares the number of live interface objects with the number at the start, so one that
// is leaked or released too often also shows up there.
class KyrTopRibMasterItfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::SetThrowOnReport(false);
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = new KyrOrxJournalList(configuration_);
    // The baseline is taken before the two interface objects are made, so TearDown expects both of
    // them to be gone again.
    live_ = KyrOrxVirtualItf::LiveCount();
    // The loop variable is a reference to the pointer, so the assignment fills ops_ itself.
    for (auto*& op : ops_) op = new KyrTopOperator("Master", KyrTopData(configuration_, journal_));
    for (int i = 0; i < 2; ++i)
      itfs_[i] = new KyrIOrxTopOperatorImpl(ops_[i], KyrOrxItfDestrKeepInternal);
  }
  void TearDown() override {
    // The interface objects go before the operators behind them. An entry is null when a test has
    // already given up its reference.
    for (KyrOrxVirtualItf* itf : itfs_)
      if (itf) itf->Release();
    for (KyrTopOperator* op : ops_) op->Release();
    delete journal_;
    configuration_->Release();
    EXPECT_EQ(KyrOrxVirtualItf::LiveCount(), live_) << "interface objects left alive or lost";
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The references held on `itf` besides the test's own.
  static unsigned long HeldBeyondOurs(KyrOrxVirtualItf* itf) {
    // AddRef answers the new count, which includes this temporary reference and the test's own.
    // With one rib object holding the interface it answers 3, and 3 - 2 = 1. The test must still
    // own its reference: without it the unsigned subtraction could wrap.
    const unsigned long count = itf->AddRef();
    itf->Release();
    return count - 2;
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrTopOperator* ops_[2] = {};
  KyrIOrxTopOperator* itfs_[2] = {};
  long live_ = 0;
};

TEST_F(KyrTopRibMasterItfTest, InterfaceForm_MasterIsTheOperatorBehindAndOneReferenceIsHeld) {
  {
    // The inner block destroys all three rib objects before the final counts are read.
    KyrTopRibObject rib;
    rib.SetMasterOperator(itfs_[0]);
    EXPECT_EQ(rib.GetMasterOperator(), ops_[0]);
    EXPECT_EQ(HeldBeyondOurs(itfs_[0]), 1u);

    KyrTopRibObject copy(rib);
    EXPECT_EQ(copy.GetMasterOperator(), ops_[0]);
    EXPECT_EQ(HeldBeyondOurs(itfs_[0]), 2u) << "a copy holds the interface too";

    KyrTopRibObject assigned;
    assigned.SetMasterOperator(itfs_[1]);
    assigned = rib;
    EXPECT_EQ(assigned.GetMasterOperator(), ops_[0]);
    EXPECT_EQ(HeldBeyondOurs(itfs_[0]), 3u);
    EXPECT_EQ(HeldBeyondOurs(itfs_[1]), 0u) << "the interface held before the assignment goes";
    assigned = assigned;
    EXPECT_EQ(HeldBeyondOurs(itfs_[0]), 3u) << "self-assignment keeps the count";

    // Only rib changes over: copy and assigned keep their references, so the first interface drops
    // from 3 to 2 and the second rises from 0 to 1.
    rib.SetMasterOperator(itfs_[1]);
    EXPECT_EQ(rib.GetMasterOperator(), ops_[1]);
    EXPECT_EQ(HeldBeyondOurs(itfs_[0]), 2u);
    EXPECT_EQ(HeldBeyondOurs(itfs_[1]), 1u);
  }
  EXPECT_EQ(HeldBeyondOurs(itfs_[0]), 0u) << "destruction releases the interface";
  EXPECT_EQ(HeldBeyondOurs(itfs_[1]), 0u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrTopRibMasterItfTest, OtherForms_ReleaseTheHeldInterface) {
  KyrTopRibObject source;
  source.SetMasterOperator(itfs_[1]);
  struct Row {
    const char* form;
    // Lambdas without captures convert to this plain function pointer, so one table can drive
    // every overload of the setter.
    void (*set)(KyrTopRibObject& rib, KyrTopOperator* op, KyrTopRibObject* other);
    int master;  // index of the expected master, -1 for none
  } rows[] = {
      {"operator",
       [](KyrTopRibObject& r, KyrTopOperator* op, KyrTopRibObject*) { r.SetMasterOperator(op); },
       1},
      {"extension",
       [](KyrTopRibObject& r, KyrTopOperator*, KyrTopRibObject*) {
         // The cast selects the overload; a bare nullptr would fit several pointer types.
         r.SetMasterOperator(static_cast<KyrExtTopOperator*>(nullptr));
       },
       -1},
      {"other rib object",
       [](KyrTopRibObject& r, KyrTopOperator*, KyrTopRibObject* o) { r.SetMasterOperator(o); }, 1},
      {"null interface",
       [](KyrTopRibObject& r, KyrTopOperator*, KyrTopRibObject*) {
         r.SetMasterOperator(static_cast<KyrIOrxTopOperator*>(nullptr));
       },
       -1},
  };
  for (const Row& row : rows) {
    KyrTopRibObject rib;
    rib.SetMasterOperator(itfs_[0]);
    row.set(rib, ops_[1], &source);
    EXPECT_EQ(HeldBeyondOurs(itfs_[0]), 0u) << row.form;
    // The single reference is the one source has held since before the loop. In the "other rib
    // object" row the master becomes ops_[1], yet the count stays at 1.
    EXPECT_EQ(HeldBeyondOurs(itfs_[1]), 1u) << row.form << ": another rib's interface is not taken";
    EXPECT_EQ(rib.GetMasterOperator(), row.master < 0 ? nullptr : ops_[row.master]) << row.form;
  }
}

TEST_F(KyrTopRibMasterItfTest, SameInterfaceAgain_ItsOnlyHolderDoesNotLoseIt) {
  KyrTopRibObject rib;
  rib.SetMasterOperator(itfs_[0]);
  itfs_[0]->Release();  // the rib object is now the only holder
  KyrIOrxTopOperator* itf = itfs_[0];
  // The test's reference is already released, so the entry is cleared to keep TearDown from
  // releasing it a second time.
  itfs_[0] = nullptr;
  const long alive = KyrOrxVirtualItf::LiveCount();
  // The count is 1 here. A setter that released the old interface before referencing the new one
  // would take it to 0 and destroy the object it is about to keep.
  rib.SetMasterOperator(itf);
  EXPECT_EQ(KyrOrxVirtualItf::LiveCount(), alive) << "the interface must not go in between";
  EXPECT_EQ(rib.GetMasterOperator(), ops_[0]);
  // One reference from rib and one from this call; the Release below undoes the latter, and rib
  // drops the last one when the test body ends, before TearDown counts.
  EXPECT_EQ(itf->AddRef(), 2u);
  itf->Release();
}

}  // namespace
