#pragma once

// The fixture of the intersection checkers' runs: a body on a factory of its own, data on a
// configuration of its own, the standard outputs kept as strings, and the checkers made, released
// at the end.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"

class KyrIntersectionCheckerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_, nullptr);
  }
  void TearDown() override {
    for (KyrOrxOperator* checker : made_) checker->Release();
    data_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  /// What `checker` dumps.
  template <typename Checker>
  static std::string Dump(Checker* checker) {
    std::ostringstream text;
    KyrOrxOutput out(text);
    checker->Dump(out);
    return text.str();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  std::vector<KyrOrxOperator*> made_;
};
