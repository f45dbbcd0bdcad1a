#pragma once

// A body-creation operator over a one-face body, for the tests that run it as a task.

#include <gtest/gtest.h>

#include <memory>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrLump.h"
#include "KyrMProcTrace.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMultiProcRunner.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCreateBody.h"
#include "KyrTopData.h"
#include "KyrUnicodeString.h"

/// `op_` creates the body "Result" from the body of `brep_` (one unit square face) with a lump
/// at location 1 and a shell at location 4; the standard outputs are caught, the trace switches
/// restored, and a test that leaves a runner in `runner_` has it deleted first. No owed member
/// may be met.
class KyrMPTaskCreateBodyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrMProcTrace::Restore();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_);
    KyrBody* maker = brep_.BodyItf();
    brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                   {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    domains_.Append(maker->CreateLump());
    domains_.Append(maker->CreateShell(3));
    locations_.Append(1);
    locations_.Append(4);
    KyrListPtrKyrBody inputs;
    inputs.Append(maker);
    op_ = KyrCreateTopCreateBody(KyrUnicodeString("Result"), inputs, &factory_,
                                 KyrTopData(configuration_, nullptr), domains_, locations_);
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override {
    runner_.reset();
    if (op_) op_->Release();
    data_.reset();
    configuration_->Release();
    KyrMProcTrace::Restore();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrListPtrKyrDomain domains_;
  KyrRawCollint locations_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  KyrTopCreateBody* op_ = nullptr;
  std::unique_ptr<KyrMultiProcRunner> runner_;
};
