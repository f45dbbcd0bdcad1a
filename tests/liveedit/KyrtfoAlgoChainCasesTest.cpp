// Algorithm elements at the borders of their chains: the oldest element taken out of its chain
// without deletion.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"
#include "KyrtfoAlgoElt.h"
#include "KyrtfoChainMaster.h"
#include "KyrtfoContext.h"

namespace {

class Elt : public KyrtfoAlgoElt {
 public:
  Elt(KyrtfoContext* context, KyrtfoChainMaster* master) : KyrtfoAlgoElt(context, master) {}
  Elt(const Elt& other) = default;
  void DumpObj(KyrOrxOutput& out, short mode, short brief) override {
    KyrtfoAlgoElt::DumpObj(out, mode, brief);
  }
};

// A context whose admins the test attaches, as derived contexts do.
class Context : public KyrtfoContext {
 public:
  explicit Context(KyrGeoFactory* factory) : KyrtfoContext(factory) {}
  KyrtfoChainMaster* Attach(const char* kind, short slots = 3) {
    KyrtfoChainMaster* master = new KyrtfoChainMaster(slots, 1, kind);
    TakeAdmins(&master, 1);
    return master;
  }
};

class KyrtfoAlgoChainCases : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  // The numbers met walking the chain from the oldest.
  static std::vector<int> Walk(const KyrtfoChainMaster* master) {
    std::vector<int> nums;
    for (KyrtfoAlgoElt* e = KyrtfoAlgoElt::NextElt(master, nullptr); e;
         e = KyrtfoAlgoElt::NextElt(master, e))
      nums.push_back(e->GetNum());
    return nums;
  }
  KyrGeoFactory factory_;
  Context context_{&factory_};
};

// The oldest element taken out of its chain without deletion: one element less is counted, but
// the master still starts its walks there and the element keeps its links, so the walk meets it
// and goes on to the others; deleting it then hands the oldest on to its next.
TEST_F(KyrtfoAlgoChainCases, RemovingTheOldestWithoutDeletion_TheWalkStillStartsThere) {
  KyrtfoChainMaster* m = context_.Attach("Move");
  Elt* e1 = new Elt(&context_, m);
  new Elt(&context_, m);
  new Elt(&context_, m);
  KyrtfoAlgoElt* oldest = e1;
  KyrtfoAlgoElt::RemoveEltFromChain(oldest, 0);
  EXPECT_EQ(oldest, e1);
  EXPECT_EQ(m->GetNbElements(), 2);
  EXPECT_EQ(m->GetOldest(), e1);
  EXPECT_EQ(Walk(m), (std::vector<int>{1, 2, 3}));
  delete e1;
  EXPECT_EQ(Walk(m), (std::vector<int>{2, 3}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
