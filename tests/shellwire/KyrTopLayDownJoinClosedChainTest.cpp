// The joining of free-edge chains on a chain of two edges that share both their end vertices:
// the slit of a face with a seam, run out and back, is a closed chain and is never joined with
// a chain that touches one of its ends.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

TEST(KyrTopLayDownJoinClosedChain, TwoEdgesSharingBothEnds_ClosedAndNeverJoined) {
  ForgetOwedMembersMet();
  {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqFace* face = brep.MakeSeamFace();
    // (0,0) (1,0) (1,1) (0,1) back to (0,0), then the slit out to (0.5, 0.5) and back.
    std::vector<KyrSubdBoundingEdge*> loop =
        KyrTestModel::ChainOf(KyrTestBrep::Loops(face).front());
    ASSERT_EQ(loop.size(), 6u);
    struct Row {
      std::vector<int> first, second;
    };
    // The closed chain first or last; the other chain, the edge from (0,0) or the one into it,
    // touches the slit's end at (0,0).
    const Row rows[] = {{{5, 6}, {1}}, {{5, 6}, {4}}, {{1}, {5, 6}}, {{4}, {5, 6}}};
    for (const Row& row : rows) {
      KyrSubdArrayArrayEdgePP chains;
      for (const std::vector<int>* numbers : {&row.first, &row.second}) {
        auto* chain = new KyrSubdArrayEdgeP();
        for (int n : *numbers) chain->Add(loop[n - 1]);
        chains.Add(chain);
      }
      KyrOrxnullHooks::Reset();
      KyrTopLayDownWiresOnShellOrx::JoinFreeEdgeChains(&chains);
      EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
      ASSERT_EQ(chains.GetCount(), 2);
      EXPECT_EQ(chains[0]->GetCount(), static_cast<int>(row.first.size()));
      EXPECT_EQ(chains[1]->GetCount(), static_cast<int>(row.second.size()));
      for (int c = 0; c < chains.GetCount(); ++c) delete chains[c];
    }
    ::SetFactory(nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
