#pragma once

// The fixture of the tests of a volume boolean's entry into the engine: two boxes, each filled
// into its multi-volume, in a union session whose container body is the first box's.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"

class KyrSubdMultiVolumeDuplicateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  }

  // Two boxes, each filled into its multi-volume, then `work` in the same boolean session
  // whose container body is A's.
  template <class Work>
  void RunOnBoxes(const KyrMathPoint& loB, const KyrMathPoint& hiB, Work&& work) {
    a_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    b_.MakeClosedBox(loB, hiB);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationUnion;
      KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      mvA_.FillWithBody(a_.Body());
      mvB_.FillWithBody(b_.Body());
      parameters->_ContainerBody = a_.Body();
      try {
        work(parameters);
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrSubdMultiVolume mvA_;
  KyrSubdMultiVolume mvB_;
};
