// A self-intersection check whose face/face intersection fails half-way: the linked pair of
// intersection edges made for the crossing cannot get its model edge (the session holds no
// container body), the check still answers the crossing in both modes, and nothing the failed
// intersection made stays in the engine's pools.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

class KyrVqShellSelfIntersectionFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrVqShellSelfIntersectionFailureTest, LinkedEdgesWithoutModelEdge_LeaveNothingBehind) {
  KyrVqFace* flat =
      brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  KyrVqFace* wall =
      brep_.MakeFace({1, 0, -1}, {0, 1, 0}, {0, 0, 1}, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  shell->AddFace(flat, KyrSubdBooleanTrue);
  shell->AddFace(wall, KyrSubdBooleanTrue);
  for (const bool repair : {false, true}) {
    SCOPED_TRACE(repair ? "repair" : "check");
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    if (repair) check.SetRepairMode();
    const long edges = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
    const long vertices = KyrOrxPoolStats::Live("KyrSubdBoundingVertex");
    KyrSubdBoolean found = KyrSubdBooleanUnset;
    int code = -1;
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      ASSERT_EQ(parameters->_ContainerBody, nullptr);
      code = KyrTestModel::CodeOf([&] {
        found =
            shell->CheckSelfIntersection(&check, nullptr, nullptr, KyrSubdBooleanFalse, nullptr);
      });
    });
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(code, 0) << "the pair test absorbs the intersection's error";
    EXPECT_EQ(found, KyrSubdBooleanTrue);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), edges);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), vertices);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
