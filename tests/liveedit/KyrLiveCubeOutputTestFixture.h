#pragma once

// A live closed unit cube on a factory of the test's own, with a software configuration of its
// own and the standard output redirected to strings for the test; owed members are forgotten
// before it.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"

class KyrLiveCubeOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    cube_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
  }
  void TearDown() override {
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
