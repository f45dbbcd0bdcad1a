// Shape predicates of bodies: a box is straight and not curved, a wire body is not a straight
// skin or solid, a half-circle wire is curved, a null body is neither.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestArcEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyTools.h"

namespace {

// Asks IsAStraightBody and IsACurvedBody about the body of a fixture-owned brep, which each test
// fills with a cube, a straight wire or an arc, or replaces by null. Both hook records are cleared
// before each test, and the teardown also requires that no owed member was met. The configuration
// is created in SetUp and released in TearDown.
class KyrTopBodyToolsShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory factory_;
  // Declared after factory_ because it is built from it: members are initialised in declaration
  // order and destroyed in reverse.
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrTopBodyToolsShapeTest, Box_IsStraightAndNotCurved) {
  brep_.MakeClosedCube();
  EXPECT_TRUE(KyrTopBodyTools::IsAStraightBody(configuration_, brep_.BodyItf()));
  EXPECT_FALSE(KyrTopBodyTools::IsACurvedBody(configuration_, brep_.BodyItf()));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrTopBodyToolsShapeTest, WireBody_IsNotAStraightSkinOrSolid) {
  brep_.MakeWire();
  EXPECT_FALSE(KyrTopBodyTools::IsAStraightBody(configuration_, brep_.BodyItf()));
  // The two predicates are not opposites: a wire of straight edges answers false to both.
  EXPECT_FALSE(KyrTopBodyTools::IsACurvedBody(configuration_, brep_.BodyItf()));
}

TEST_F(KyrTopBodyToolsShapeTest, WireOfAHalfCircle_IsCurved) {
  MakeArcWire(brep_, factory_, 2.0);
  EXPECT_TRUE(KyrTopBodyTools::IsACurvedBody(configuration_, brep_.BodyItf()));
  EXPECT_FALSE(KyrTopBodyTools::IsAStraightBody(configuration_, brep_.BodyItf()));
}

TEST_F(KyrTopBodyToolsShapeTest, NullBody_IsNeither) {
  EXPECT_FALSE(KyrTopBodyTools::IsAStraightBody(configuration_, nullptr));
  EXPECT_FALSE(KyrTopBodyTools::IsACurvedBody(configuration_, nullptr));
}

}  // namespace
