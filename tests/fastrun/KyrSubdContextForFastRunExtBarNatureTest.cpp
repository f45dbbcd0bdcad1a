// The nature of a bar of the two-dimensional decomposition graph for the boolean fast-run
// context: along regenerated intersections (1) when every edge of the bar is one, ordinary (0)
// otherwise and always without the table of regenerated intersections.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrString.h"
#include "KyrSubdBar.h"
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

class KyrSubdContextForFastRunExtBarNatureTest : public KyrSubdContextForFastRunExtFixture {};

TEST_F(KyrSubdContextForFastRunExtBarNatureTest, RegeneratedEdgesOnly_NatureOne) {
  KyrVqLoop* loop = (*a_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
  const std::vector<KyrSubdBoundingEdge*> chain = KyrTestModel::ChainOf(loop);
  ASSERT_GE(chain.size(), 2u);
  auto* regenerated = new KyrSubdBar();
  regenerated->SetEdge(chain[0], 1);
  auto* ordinary = new KyrSubdBar();
  ordinary->SetEdge(chain[1], 1);
  // Without the table every bar is ordinary.
  EXPECT_EQ(context_->BarNature(regenerated), 0);
  auto* table = new KyrHashTableWithIntAssoc(2);
  table->Insert(chain[0]->GetVqEdge()->GetInterface(), 0);
  context_->AdoptRegeneratedTables(nullptr, nullptr, table);
  EXPECT_EQ(context_->BarNature(regenerated), 1);
  EXPECT_EQ(context_->BarNature(ordinary), 0);
  context_->AdoptRegeneratedTables(nullptr, nullptr, nullptr);
  delete regenerated;
  delete ordinary;
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
