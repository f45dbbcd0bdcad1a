#pragma once

// Algorithm elements chained under masters that a face-editing context of the test's own takes
// as its admins, and the walk of a chain from its oldest element; owed members are forgotten and
// the null hooks reset before each test, and no owed member may be met by its end.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"
#include "KyrtfoAlgoElt.h"
#include "KyrtfoChainMaster.h"
#include "KyrtfoContext.h"

namespace kyr_test_algo_chain {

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

}  // namespace kyr_test_algo_chain

class KyrtfoAlgoChainTest : public ::testing::Test {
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
  kyr_test_algo_chain::Context context_{&factory_};
};
