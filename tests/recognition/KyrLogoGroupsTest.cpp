// The logo groups made from a candidate on a box: a group whose operator run fails.

#include <gtest/gtest.h>

#include <memory>

#include "KyrCellManifoldGroupOperator.h"
#include "KyrFace.h"
#include "KyrLogoRecognizer.h"
#include "KyrMathLine.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrTestStandInDepth.h"
#include "KyrTopData.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrGMLiveLogoCandidate.h"
#include "live/KyrLiveBody.h"
#include "recognition/KyrTestLogoRecognizer.h"

namespace {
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
  auto* candidate = new KyrGMLiveLogoCandidate(cap, List({On(2, 0)}));
  KyrListPtrKyrEdge edges;
  KyrOrxHashTableWithAssoc* table = nullptr;
  KyrMathLine axis;
  ASSERT_EQ(logo->GetCandidateData(brep_.BodyItf(), candidate, edges, table, axis), 0);
  candidate->SetData(edges, table, axis);
  logo->GetCandidates().AddRecogPrimitive(candidate);
  KyrListPtrKyrDRepSeed seeds;
  logo->GetCandidates().GetRecogPrimitives(seeds);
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

}  // namespace
