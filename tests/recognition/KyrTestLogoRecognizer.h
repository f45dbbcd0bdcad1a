#pragma once

// A manager on a closed box with its live body made, holding a logo agent: the fixture of the
// logo recognizer's tests.

#include <gtest/gtest.h>

#include <memory>

#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqShell.h"

class KyrLogoRecognizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    ForgetOwedMembersMet();
  }
  // A manager on a closed box (by default [0, 4] x [0, 3] x [0, 2]) with its live body made,
  // holding `agent`.
  void Manage(KyrDeclarativeManifoldAgent* agent, const KyrMathPoint& low = {0, 0, 0},
              const KyrMathPoint& high = {4, 3, 2}) {
    solid_ = brep_.MakeClosedBox(low, high);
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    EXPECT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    KyrDeclarativeManifoldAgent* held = agent;
    EXPECT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  }
  KyrFace* Face(int i) { return static_cast<KyrFace*>(solid_.shells[0]->GetCell(i + 1)); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
};
