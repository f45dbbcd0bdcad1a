// Reordered bodies: a body is reordered when one of its shells carries the reordered mark; an
// operator's reference and result are brought to the same state when exactly one is reordered.

#include <gtest/gtest.h>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyTools.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrVqShell.h"

namespace {

class KyrReorderedBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // Open shells: domains of their bodies, which the shell reordering of a body walks.
    first_ = one_.MakeOpenShell();
    second_ = two_.MakeOpenShell();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrTestBrep one_{factory_};
  KyrTestBrep two_{factory_};
  KyrVqShell* first_ = nullptr;
  KyrVqShell* second_ = nullptr;
};

TEST_F(KyrReorderedBodyTest, IsReorderedBody_FollowsTheMarkOfItsShells) {
  EXPECT_EQ(KyrOrxTopoVqMODEL::IsReorderedBody(nullptr), 0);
  EXPECT_EQ(KyrOrxTopoVqMODEL::IsReorderedBody(one_.BodyItf()), 0);
  ASSERT_EQ(KyrTopBodyTools::ReorderAllShellsOfBody(one_.BodyItf(), 0), KYR_S_OK);
  EXPECT_EQ(KyrOrxTopoVqMODEL::IsReorderedBody(one_.BodyItf()), 1);
  EXPECT_EQ(KyrOrxTopoVqMODEL::IsReorderedBody(two_.BodyItf()), 0);
  ASSERT_EQ(KyrTopBodyTools::ReorderAllShellsOfBody(one_.BodyItf(), 1), KYR_S_OK);
  EXPECT_EQ(KyrOrxTopoVqMODEL::IsReorderedBody(one_.BodyItf()), 0);
}

// Rows: which of the two bodies is reordered first; after the call both are in the state the
// reordered one had (neither or both reordered: nothing changes).
TEST_F(KyrReorderedBodyTest, ReferenceAndResult_BroughtToOneStateWhenExactlyOneIsReordered) {
  const struct {
    bool reference;
    bool result;
    unsigned char expected;
  } rows[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.reference << row.result);
    for (KyrBody* body : {one_.BodyItf(), two_.BodyItf()})
      ASSERT_EQ(KyrTopBodyTools::ReorderAllShellsOfBody(body, 1), KYR_S_OK);
    if (row.reference) KyrTopBodyTools::ReorderAllShellsOfBody(one_.BodyItf(), 0);
    if (row.result) KyrTopBodyTools::ReorderAllShellsOfBody(two_.BodyItf(), 0);
    EXPECT_EQ(KyrTopOperatorUtilities::ReorderShellInReferenceOrResultBody(one_.BodyItf(),
                                                                           two_.BodyItf()),
              0);
    EXPECT_EQ(KyrOrxTopoVqMODEL::IsReorderedShell(first_), row.expected == 1);
    EXPECT_EQ(KyrOrxTopoVqMODEL::IsReorderedShell(second_), row.expected == 1);
  }
  EXPECT_EQ(KyrTopOperatorUtilities::ReorderShellInReferenceOrResultBody(nullptr, two_.BodyItf()),
            KYR_E_FAIL);
}

}  // namespace
