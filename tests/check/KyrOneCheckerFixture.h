#pragma once

// The fixture of the checkers' runs that keep one checker at a time: a body on a factory of its
// own, data on a configuration of its own, the standard outputs kept as strings; a checker made
// again releases the one before, and the last is released at the end.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqTopology.h"

/// `Create` makes a `Checker` of a body on a factory with data (the checker's creation
/// function).
template <typename Checker, Checker* (*Create)(KyrGeoFactory*, KyrTopData*, KyrBody*)>
class KyrOneCheckerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_, nullptr);
  }
  void TearDown() override {
    if (checker_) checker_->Release();
    data_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  /// A checker of `brep`'s body, in place of the one made before.
  Checker* Make(KyrTestBrep& brep) {
    if (checker_) checker_->Release();
    checker_ = Create(&factory_, data_.get(), brep.BodyItf());
    return checker_;
  }
  /// What the checker dumps.
  std::string Dump() {
    KyrOrxOutput out;
    checker_->Dump(out);
    return out.GetText();
  }
  /// The persistent tag of `topology`, as dumps write it.
  static std::string Tag(KyrVqTopology* topology) {
    return std::to_string(static_cast<unsigned>(topology->GetPersistentTag()));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  Checker* checker_ = nullptr;
};
