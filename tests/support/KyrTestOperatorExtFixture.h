#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"

/// The frame of the tests of an operator extension `Ext`: the standard outputs go to strings,
/// the configurations, journals and extensions a test makes are released when it ends, and no
/// test may meet an owed member.
template <class Ext>
class KyrTestOperatorExtFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    for (Ext* extension : extensions_) extension->Release();
    for (KyrOrxJournalList* journal : journals_) delete journal;
    for (KyrSoftwareConfiguration* configuration : configurations_) configuration->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  /// A configuration at `level`, or at the current levels when `level` is negative.
  KyrSoftwareConfiguration* Configuration(int level = -1) {
    auto* configuration =
        level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level);
    configurations_.push_back(configuration);
    return configuration;
  }
  KyrOrxJournalList* Journal(KyrSoftwareConfiguration* configuration) {
    auto* journal = new KyrOrxJournalList(configuration);
    journals_.push_back(journal);
    return journal;
  }
  /// Topological data with a journal of its own, on `configuration` or a new one.
  KyrTopData Data(KyrSoftwareConfiguration* configuration = nullptr) {
    if (!configuration) configuration = Configuration();
    return KyrTopData(configuration, Journal(configuration));
  }
  /// `extension`, released when the test ends.
  Ext* Keep(Ext* extension) {
    extensions_.push_back(extension);
    return extension;
  }

 private:
  std::vector<Ext*> extensions_;
  std::vector<KyrOrxJournalList*> journals_;
  std::vector<KyrSoftwareConfiguration*> configurations_;
};
