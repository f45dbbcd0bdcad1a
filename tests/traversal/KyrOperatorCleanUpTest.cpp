// The clean-up services an operator calls on its bodies: the boolean cleaner's front and the
// activation of one body's domains in another.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopoVqMODEL_OperatorCleanUp.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// Nothing happens for a null body or a body without domain; a body with a shell has its touched
// state recomputed and then goes through the engine's cleaner, which clears the marks and
// completes the body.
TEST(KyrOperatorCleanUp, BooleanCleaner_NothingWithoutDomainsElseRecalculateThenClean) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  const KyrTopData data;
  KyrTestBrep empty(factory);
  EXPECT_NO_THROW(KyrBooleanCleanerForOperator(&factory, &data, nullptr, nullptr));
  EXPECT_NO_THROW(KyrBooleanCleanerForOperator(&factory, &data, empty.BodyItf(), nullptr));
  EXPECT_TRUE(NoOwedMemberMet());

  KyrTestBrep open(factory);
  KyrVqShell* shell = open.MakeOpenShell();
  shell->SetTouched(true);
  open.Body()->ClearStateBits(KyrOrxObject::kModified);
  EXPECT_EQ(KyrTestModel::CodeOf(
                [&] { KyrBooleanCleanerForOperator(&factory, &data, open.BodyItf(), nullptr); }),
            0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_FALSE(shell->IsTouched());
  EXPECT_TRUE(open.Body()->HasStateBits(KyrOrxObject::kModified));  // completed
}

// A body of a lump and a wire has no shell domain: nothing is recalculated, and the cleaner
// still runs on the body and completes it.
TEST(KyrOperatorCleanUp, BooleanCleaner_LumpAndWireOnlyStillCleaned) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  const KyrTopData data;
  KyrTestBrep mixed(factory);
  mixed.MakeClosedCube();
  mixed.MakeWire();
  ASSERT_EQ(mixed.Body()->GetNbDomains(), 2);
  mixed.Body()->ClearStateBits(KyrOrxObject::kModified);
  EXPECT_EQ(KyrTestModel::CodeOf(
                [&] { KyrBooleanCleanerForOperator(&factory, &data, mixed.BodyItf(), nullptr); }),
            0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_TRUE(mixed.Body()->HasStateBits(KyrOrxObject::kModified));
  EXPECT_EQ(mixed.Body()->GetNbDomains(), 2);
}

// A null body on either side does nothing; otherwise the cells of the source body are active in
// the target afterwards.
TEST(KyrOperatorCleanUp, ActivateDomainsInAnotherBody_OnlyBetweenTwoBodies) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep source(factory);
  const KyrTestBrep::Solid cube = source.MakeClosedCube();
  KyrTestBrep target(factory);
  EXPECT_NO_THROW(ActivateDomainsInAnotherBodyTool(nullptr, target.BodyItf()));
  EXPECT_NO_THROW(ActivateDomainsInAnotherBodyTool(source.BodyItf(), nullptr));
  EXPECT_EQ(cube.faces[0]->GetUpwardLinksBody(), source.Body());
  ActivateDomainsInAnotherBodyTool(source.BodyItf(), target.BodyItf());
  EXPECT_EQ(cube.faces[0]->GetUpwardLinksBody(), target.Body());
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
