#pragma once

// The fixture shared by the live-body checker tests: a closed unit cube whose body is made a
// live body, a software configuration, and the standard output of a piece of work.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrLiveBodyOrx.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"

class KyrLiveBodyCheckerFixture : public ::testing::Test {
 public:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    configuration_ = new KyrSoftwareConfiguration();
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  /// The standard output written while `work` runs.
  static std::string OutputOf(const std::function<void()>& work) {
    KyrOrxOutput::RedirectStandardToStrings(true);
    work();
    std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    return text;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
