// The configuration an operator is given: the platform's update with the origin of the call and
// the versioning traces of the configurations given and given back; and the extension that
// places no restriction on the inputs.

#include <gtest/gtest.h>

#include <string>

#include "KyrExtTopOperNoInputRestriction.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionningTraces.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"

namespace {

class KyrTopOperatorConfiguration : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    KyrOrxVersionningTraceHooks::ForgetUpdates();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxVersionningTraceHooks::SetTraces(0);
    KyrOrxVersionningTraceHooks::ForgetUpdates();
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  std::string Out() const { return KyrOrxOutput::GetOut().GetText(); }

  KyrGeoFactory factory_;
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrTopOperatorConfiguration, SetTopData_UpdatesThePlatformWithoutTracesAtLevelZero) {
  KyrTestOperator* op = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
  EXPECT_EQ(KyrOrxVersionningTraceHooks::LastUpdateOrigin(),
            "Initialisation Orx - SetTopData KyrTopOperator");
  op->Release();
  EXPECT_EQ(Out(), "");
}

TEST_F(KyrTopOperatorConfiguration, SetSoftwareConfiguration_OnlyAChangeUpdatesAndIsTraced) {
  KyrTestOperator* op = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
  KyrOrxVersionningTraceHooks::ForgetUpdates();
  KyrOrxVersionningTraceHooks::SetTraces(2);
  op->SetSoftwareConfiguration(configuration_);
  EXPECT_EQ(KyrOrxVersionningTraceHooks::LastUpdateOrigin(), "") << "the same configuration";
  EXPECT_EQ(Out(), "");

  KyrSoftwareConfiguration* older = new KyrSoftwareConfiguration(5);
  op->SetSoftwareConfiguration(older);
  EXPECT_EQ(op->GetSoftwareConfiguration(), older);
  EXPECT_EQ(KyrOrxVersionningTraceHooks::LastUpdateOrigin(),
            "Initialisation Orx - SetSoftwareConfiguration KyrTopOperator");
  EXPECT_EQ(Out(),
            " Input Config - SetSoftwareConfiguration KyrTopOperator - \n"
            "SoftwareConfiguration level = 5\n");
  KyrOrxOutput::GetOut().ClearText();
  op->Release();
  EXPECT_EQ(Out(),
            " Output Config - Destructor KyrTopOperator - \n"
            "SoftwareConfiguration level = 5\n");
  older->Release();
}

// Traces start above level 1; the input trace of SetTopData names its own origin.
TEST_F(KyrTopOperatorConfiguration, SetTopData_TracedAboveLevelOne) {
  KyrOrxVersionningTraceHooks::SetTraces(1);
  KyrTestOperator* quiet = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
  quiet->Release();
  EXPECT_EQ(Out(), "");
  KyrOrxVersionningTraceHooks::SetTraces(2);
  KyrTestOperator* op = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
  EXPECT_EQ(Out().rfind(" Input Config - SetTopData KyrTopOperator - \nSoftwareConfiguration", 0),
            0u)
      << Out();
  op->Release();
}

// The old constructor (a journal and no topological data) is refused by a null report at the
// trace level 9999, and builds the operator all the same.
TEST_F(KyrTopOperatorConfiguration, OldConstructor_ReportedAtTraceLevel9999) {
  KyrOrxVersionningTraceHooks::SetTraces(9999);
  const long nulls = KyrOrxnullHooks::Count();
  KyrTopCheckJournal* checker = new KyrTopCheckJournal(&journal_, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
  EXPECT_EQ(Out().rfind(" Error on Old Constructor KyrTopOperator - \n", 0), 0u) << Out();
  EXPECT_NE(checker->GetSoftwareConfiguration(), nullptr);
  KyrOrxVersionningTraceHooks::SetTraces(0);
  checker->Release();
}

// An operator built on this extension does its work itself: the extension's runs succeed
// without doing anything and polyhedral inputs are allowed (mixed ones stay refused).
TEST(KyrExtTopOperNoInputRestriction, RunsDoNothingAndPolyhedralInputsAreAllowed) {
  ForgetOwedMembersMet();
  KyrExtTopOperNoInputRestriction extension;
  EXPECT_EQ(extension.RunOperator(), 1);
  EXPECT_EQ(extension.RunExactOperator(), 1);
  EXPECT_EQ(extension.RunPolyOperator(), 1);
  EXPECT_TRUE(extension.Is_PolyInputs_Allowed());
  EXPECT_FALSE(extension.Is_MixedPolyExactInputs_Allowed());
  EXPECT_EQ(extension.GetTopOperator(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
