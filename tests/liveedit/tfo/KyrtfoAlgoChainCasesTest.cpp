// Algorithm elements at the borders of their chains: the oldest element taken out of its chain
// without deletion.

#include <gtest/gtest.h>

#include <vector>

#include "KyrOrxnull.h"
#include "KyrtfoAlgoChainTestFixture.h"
#include "KyrtfoAlgoElt.h"
#include "KyrtfoChainMaster.h"

namespace {

using kyr_test_algo_chain::Elt;

class KyrtfoAlgoChainCases : public KyrtfoAlgoChainTest {};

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
