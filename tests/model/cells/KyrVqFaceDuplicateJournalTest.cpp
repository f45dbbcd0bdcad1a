// The duplication of a face inside a subdivision session whose parameters carry a journal: the
// journal receives a modification from the face to its copy; without journal, nothing.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// The parameter says whether the session gets a journal. The configuration is released in
// TearDown, after the journal list that was built on it, a local of the test body, has gone.
class KyrVqFaceDuplicateJournalTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The record is emptied here so that NoOwedMemberMet, asked after the duplication, answers for
    // this test alone.
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

TEST_P(KyrVqFaceDuplicateJournalTest, InsideASession_ModificationFromTheFaceToItsCopy) {
  const bool withJournal = GetParam();
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrOrxJournalList journal(configuration_);
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  // GetParameters is static and reaches the parameters of the session in progress, so the session
  // has to be created first.
  KyrSubdSession::GetParameters()->_Journal = withJournal ? &journal : nullptr;
  KyrVqTopology* copy = face->duplicate(brep_.Body(), nullptr, nullptr);
  // The journal is unhooked before the session is cleaned and deleted, so the closing steps run
  // without it. The results are checked only after that.
  KyrSubdSession::GetParameters()->_Journal = nullptr;
  session->SubdCleaner(nullptr);
  delete session;
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, face);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrListPtrKyrIOrxObject lasts;
  // FindLasts follows the journal forward from the face, and FindFirsts below follows it back from
  // the copy. One entry each way shows a single link between the two.
  journal.FindLasts(face->GetInterface(), lasts, 0);
  if (!withJournal) {
    EXPECT_EQ(lasts.Size(), 0);
    return;
  }
  ASSERT_EQ(lasts.Size(), 1);
  EXPECT_EQ(lasts[1], copy->GetInterface());
  KyrListPtrKyrIOrxObject firsts;
  journal.FindFirsts(copy->GetInterface(), firsts, 0);
  ASSERT_EQ(firsts.Size(), 1);
  EXPECT_EQ(firsts[1], face->GetInterface());
}

INSTANTIATE_TEST_SUITE_P(Journal, KyrVqFaceDuplicateJournalTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "With" : "Without"; });

}  // namespace
