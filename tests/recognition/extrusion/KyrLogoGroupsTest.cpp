// The logo groups made from a candidate on a box: a group whose operator run fails, and one
// whose run succeeds.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrCellManifoldGroupOperator.h"
#include "KyrFace.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLogoRecognizer.h"
#include "KyrMathLine.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrTestStandInDepth.h"
#include "KyrTopData.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrGMLiveLogoCandidate.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrLiveBody.h"
#include "recognition/KyrTestLogoRecognizer.h"

namespace {

// Gives `logo` the candidate of the faces `cap` standing on `support`, with its data read from
// `body`; `seeds` are the logo's candidates then.
void AddCandidate(KyrLogoRecognizer& logo, KyrBody& body, const KyrListPtrKyrFace& cap,
                  const KyrListPtrKyrFace& support, KyrListPtrKyrDRepSeed& seeds) {
  auto* candidate = new KyrGMLiveLogoCandidate(cap, support);
  KyrListPtrKyrEdge edges;
  KyrOrxHashTableWithAssoc* table = nullptr;
  KyrMathLine axis;
  ASSERT_EQ(logo.GetCandidateData(&body, candidate, edges, table, axis), 0);
  candidate->SetData(edges, table, axis);
  logo.GetCandidates().AddRecogPrimitive(candidate);
  logo.GetCandidates().GetRecogPrimitives(seeds);
}

constexpr long kFailure = 0x80004005L;

// The cap of the box, its top and four sides standing on the bottom, handed to the group
// creation as a seed. The candidate filter keeps it, but the group operator refuses to run on
// the manager's box (an error of its own, flushed): that group gets no attribute and no colour,
// nothing is thrown, and the answer is the failure code of that last group.
TEST_F(KyrLogoCandidateSearchTest, Groups_AFailedGroupRunIsFlushedAndGetsNoAttribute) {
  KyrTestStandInDepth depth;
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  KyrListPtrKyrFace cap = List({On(2, 2), On(0, 0), On(0, 4), On(1, 0), On(1, 3)});
  KyrListPtrKyrDRepSeed seeds;
  ASSERT_NO_FATAL_FAILURE(AddCandidate(*logo, *brep_.BodyItf(), cap, List({On(2, 0)}), seeds));
  KyrTopData data(configuration_, nullptr);
  std::unique_ptr<KyrCellManifoldGroupOperator> groupOperator(KyrCreateCellManifoldGroupOperator(
      &factory_, &data, brep_.BodyItf(),
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer()));
  ASSERT_NE(groupOperator, nullptr);
  groupOperator->InputLiveBodyIsModifiable();
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(brep_.BodyItf());
  ASSERT_NE(live, nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  long answer = 0;
  EXPECT_NO_THROW(answer = logo->CreateLogoCMGroups(groupOperator.get(), live, seeds));
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(answer, kFailure);
  EXPECT_EQ(logo->GetCreatedGroups().Size(), 0);
  for (KyrFace* face : cap) {
    int red = 0, green = 0, blue = 0;
    ASSERT_NE(face->GetImpl(), nullptr);
    EXPECT_FALSE(face->GetImpl()->GetColor(red, green, blue));
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The same cap once each face of the box stands on a cell manifold of its own: the group run
// succeeds, the group is the created one, its faces take the attribute's colour, and the group
// holds the only reference of its attribute, which goes when the group lets it go.
TEST_F(KyrLogoCandidateSearchTest, Groups_TheGroupHoldsTheOnlyReferenceOfItsAttribute) {
  KyrTestStandInDepth depth;
  auto* logo = new KyrLogoRecognizer;
  Manage(logo);
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(brep_.BodyItf()));
  ASSERT_NE(live, nullptr);
  for (int i = 0; i < 6; ++i) {
    KyrListPtrKyrCell cells;
    cells.Append(Face(i));
    ASSERT_NE(live->CreateCellManifold(cells), nullptr);
  }
  KyrListPtrKyrFace cap = List({On(2, 2), On(0, 0), On(0, 4), On(1, 0), On(1, 3)});
  KyrListPtrKyrDRepSeed seeds;
  ASSERT_NO_FATAL_FAILURE(AddCandidate(*logo, *brep_.BodyItf(), cap, List({On(2, 0)}), seeds));
  KyrTopData data(configuration_, nullptr);
  std::unique_ptr<KyrCellManifoldGroupOperator> groupOperator(KyrCreateCellManifoldGroupOperator(
      &factory_, &data, brep_.BodyItf(),
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer()));
  ASSERT_NE(groupOperator, nullptr);
  groupOperator->InputLiveBodyIsModifiable();
  const long liveBefore = KyrOrxPoolStats::Live("KyrLogoManifoldAttribute");
  const unsigned long configurationBefore = configuration_->GetRefCount();
  EXPECT_EQ(logo->CreateLogoCMGroups(groupOperator.get(), live, seeds), 0);
  ASSERT_EQ(logo->GetCreatedGroups().Size(), 1);
  KyrCellManifoldGroup* group = logo->GetCreatedGroups()[1];
  ASSERT_NE(group->GetManifoldAttribute(), nullptr);
  for (KyrFace* face : cap) {
    int red = 0, green = 0, blue = 0;
    ASSERT_NE(face->GetImpl(), nullptr);
    EXPECT_TRUE(face->GetImpl()->GetColor(red, green, blue));
  }
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrLogoManifoldAttribute"), liveBefore + 1);
  group->SetManifoldAttribute(nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrLogoManifoldAttribute"), liveBefore)
      << "no reference of the attribute outlives its group's";
  EXPECT_EQ(configuration_->GetRefCount(), configurationBefore);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

}  // namespace
