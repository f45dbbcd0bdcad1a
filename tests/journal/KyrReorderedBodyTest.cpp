// Reordered bodies and the reordering of a reference or a result body so that both are compared
// with their shells in the same order.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyTools.h"
#include "KyrTopOperatorUtilities.h"

namespace {

class KyrReorderedBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // Free shells of the bodies: the shells that the body tools reorder.
    reference_.MakeOpenShell();
    result_.MakeOpenShell();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrBody* Reference() { return reference_.BodyItf(); }
  KyrBody* Result() { return result_.BodyItf(); }

  KyrGeoFactory factory_;
  KyrTestBrep reference_{factory_};
  KyrTestBrep result_{factory_};
};

// A body is reordered once any of its shells is; undoing the reorder clears it; a null body is
// never reordered.
TEST_F(KyrReorderedBodyTest, ABodyIsReorderedWhileOneOfItsShellsIs) {
  EXPECT_FALSE(KyrOrxTopoVqMODEL::IsReorderedBody(Result()));
  EXPECT_FALSE(KyrOrxTopoVqMODEL::IsReorderedBody(nullptr));
  ASSERT_EQ(KyrTopBodyTools::ReorderAllShellsOfBody(Result(), 0), 0);
  EXPECT_TRUE(KyrOrxTopoVqMODEL::IsReorderedBody(Result()));
  ASSERT_EQ(KyrTopBodyTools::ReorderAllShellsOfBody(Result(), 1), 0);
  EXPECT_FALSE(KyrOrxTopoVqMODEL::IsReorderedBody(Result()));

  // A shell inside a lump counts as well.
  KyrTestBrep cube(factory_);
  KyrTestBrep::Solid solid = cube.MakeClosedCube();
  EXPECT_FALSE(KyrOrxTopoVqMODEL::IsReorderedBody(cube.BodyItf()));
  KyrOrxTopoVqMODEL::MarkReorderedShell(solid.shells[0], 0);
  EXPECT_TRUE(KyrOrxTopoVqMODEL::IsReorderedBody(cube.BodyItf()));
}

// When exactly one of the two bodies is reordered, the other one is reordered too, whichever
// it is; when both or neither are, nothing changes. Null bodies are refused.
TEST_F(KyrReorderedBodyTest, TheBodyNotYetReorderedFollowsTheOther) {
  using Utilities = KyrTopOperatorUtilities;
  EXPECT_EQ(Utilities::ReorderShellInReferenceOrResultBody(nullptr, Result()),
            static_cast<long>(0x80004005L));
  EXPECT_EQ(Utilities::ReorderShellInReferenceOrResultBody(Reference(), nullptr),
            static_cast<long>(0x80004005L));

  EXPECT_EQ(Utilities::ReorderShellInReferenceOrResultBody(Reference(), Result()), 0);
  EXPECT_FALSE(KyrOrxTopoVqMODEL::IsReorderedBody(Reference()));
  EXPECT_FALSE(KyrOrxTopoVqMODEL::IsReorderedBody(Result()));

  ASSERT_EQ(KyrTopBodyTools::ReorderAllShellsOfBody(Result(), 0), 0);
  EXPECT_EQ(Utilities::ReorderShellInReferenceOrResultBody(Reference(), Result()), 0);
  EXPECT_TRUE(KyrOrxTopoVqMODEL::IsReorderedBody(Reference()));

  ASSERT_EQ(KyrTopBodyTools::ReorderAllShellsOfBody(Result(), 1), 0);
  EXPECT_EQ(Utilities::ReorderShellInReferenceOrResultBody(Reference(), Result()), 0);
  EXPECT_TRUE(KyrOrxTopoVqMODEL::IsReorderedBody(Result()));
}

}  // namespace
