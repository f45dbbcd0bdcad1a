// The journal orders of the new edges of a border run: a new edge that is one of the run's old
// edges is not reported; an old edge overlapping a new one along the run's p-curve is its origin.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrJournalWithNoDuplicata.h"
#include "KyrListTypes.h"
#include "KyrString.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExtFixture.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

class KyrSubdContextForFastRunExtEdgeJournalOrdersTest : public KyrSubdContextForFastRunExtFixture {};

// The run of the first edge of the bottom face of A: the edge itself, given as a new edge, is
// its own origin along the p-curve, but as one of the run's old edges it is not reported.
TEST_F(KyrSubdContextForFastRunExtEdgeJournalOrdersTest, OldEdgeAmongTheNew_NotReported) {
  KyrVqLoop* loop = (*a_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
  const std::vector<KyrSubdBoundingEdge*> chain = KyrTestModel::ChainOf(loop);
  ASSERT_FALSE(chain.empty());
  KyrSubdBoundingEdge* bounding = chain[0];
  auto* edge = dynamic_cast<KyrVqEdge*>(bounding->GetClass());
  ASSERT_NE(edge, nullptr);
  KyrPCurve* pcurve = bounding->ReturnPCurve();
  ASSERT_NE(pcurve, nullptr);
  KyrSubdArrayBoundingEdgeP old;
  old.Add(bounding);
  KyrListPtrKyrCell origins;
  context_->RetrieveOriginEdges(edge, old, origins, pcurve, 0.25, factory_.GetResolution());
  ASSERT_EQ(origins.Size(), 1);
  EXPECT_EQ(origins[1], dynamic_cast<KyrCell*>(edge->GetInterface()));

  KyrJournalWithNoDuplicata* journal = context_->CreateEdgeJournal();
  ASSERT_NE(journal, nullptr);
  KyrSubdArrayVqEdgeP made;
  made.Add(edge);
  context_->AddEdgeJournalOrders(journal, old, made, pcurve, 0.25, factory_.GetResolution());
  EXPECT_EQ(journal->GetJournalList(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
