#pragma once

// The set-up the tests of the boolean toolbox members share: a geometry factory, a software
// configuration and the topological data over it (with the journal the fixture gives, if any),
// the toolbox made by the test, and, at the end of each test, the checks that no owed member was
// met and that no engine session stayed open.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"

template <class Toolbox>
class KyrToolboxTestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = new KyrTopData(configuration_, Journal());
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    delete toolbox_;
    delete data_;
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  /// The journal the topological data reports into: none unless the test's fixture keeps one.
  virtual KyrOrxJournalList* Journal() { return nullptr; }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopData* data_ = nullptr;
  Toolbox* toolbox_ = nullptr;
};
