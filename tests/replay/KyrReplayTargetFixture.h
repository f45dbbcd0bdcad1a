#pragma once

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrReplayTestOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"

/// The set-up the replay tests of the recorded test operator share: its loaders registered, a
/// factory with a body the loaded operator builds, a configuration, the loaders' target pointed
/// at them, and the standard outputs redirected to strings. Derived fixtures call SetUp first
/// and TearDown last.
class KyrReplayTargetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_ = new KyrSoftwareConfiguration();
    KyrReplayTestTarget::factory = &factory_;
    KyrReplayTestTarget::configuration = configuration_;
    KyrReplayTestTarget::bodyToBuild = built_.BodyItf();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrReplayTestTarget::factory = nullptr;
    KyrReplayTestTarget::configuration = nullptr;
    KyrReplayTestTarget::bodyToBuild = nullptr;
    configuration_->Release();
  }

  KyrReplayTestLoaders loaders_;
  KyrGeoFactory factory_;
  KyrTestBrep built_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
