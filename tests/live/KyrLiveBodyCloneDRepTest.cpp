// The duplicated live body made beside a body that a clone manager copied: it goes into the
// image's factory, and the image and the duplicate are named after their roles; a body without
// live body or without image gives nothing.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrUnicodeString.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {

std::string NameOf(KyrBody* body) {
  KyrUnicodeString name;
  KyrBodyGetName(body, name);
  return name.CastToCharPtr();
}

class KyrLiveBodyCloneDRepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    ASSERT_NE(live_->CreateHEdge(), nullptr);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrLiveBodyOrx* live_ = nullptr;
};

// The duplicate shares the XVM attribute of the body, which this platform does not register:
// the duplication fails, at the deploying level and before it (a configuration made for the
// call), and neither body is named.
TEST_F(KyrLiveBodyCloneDRepTest, CloneDRep_WithoutTheXVMAttributeClass_Fails) {
  for (int level : {KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4,
                    KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4 - 1}) {
    KyrSoftwareConfiguration configuration;
    configuration.SetOrxLevel("KyrLiveBodyOrx::CloneDRep", level);
    KyrGeoFactory target;
    KyrCloneManager manager(&target, 1, &configuration);
    manager.Add(static_cast<KyrIOrxObject*>(brep_.BodyItf()));
    manager.Run();
    KyrOrxObject* imageImpl = manager.ReadImage(brep_.BodyItf()->GetImpl());
    ASSERT_NE(imageImpl, nullptr);
    auto* image = dynamic_cast<KyrBody*>(imageImpl->GetInterface());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(KyrLiveBodyOrx::CloneDRep(manager, brep_.BodyItf()), KYR_E_FAIL) << level;
    EXPECT_EQ(NameOf(image), "") << level;
    for (KyrOrxObject* object = target.First(); object; object = target.Next(object)) {
      if (auto* body = dynamic_cast<KyrBody*>(object->GetInterface())) {
        EXPECT_EQ(NameOf(body), "") << level;
      }
    }
  }
}

TEST_F(KyrLiveBodyCloneDRepTest, CloneDRep_WithoutLiveBodyOrImage_GivesNothing) {
  KyrSoftwareConfiguration configuration;
  KyrGeoFactory target;
  KyrCloneManager manager(&target, 1, &configuration);
  EXPECT_EQ(KyrLiveBodyOrx::CloneDRep(manager, nullptr), 1);
  EXPECT_EQ(KyrLiveBodyOrx::CloneDRep(manager, brep_.BodyItf()), 1);  // no image yet
  KyrTestBrep other{factory_};
  other.MakeClosedCube();
  manager.Add(static_cast<KyrIOrxObject*>(other.BodyItf()));
  manager.Run();
  EXPECT_EQ(KyrLiveBodyOrx::CloneDRep(manager, other.BodyItf()), 1);  // no live body
  EXPECT_EQ(NameOf(other.BodyItf()), "");
}

}  // namespace
