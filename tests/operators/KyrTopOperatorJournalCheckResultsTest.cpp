// The journal check of an operator before any journal is judged: an operator without result,
// and a result that comes without journal.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"

namespace {

class KyrTopOperatorJournalCheckResults : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    a_.MakeClosedCube();
    b_.MakeClosedCube();
  }
  void TearDown() override {
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// Without result (no body and no journal) nothing is checked: the header alone is written and
// the check answers 0.
TEST_F(KyrTopOperatorJournalCheckResults, NoResult_OnlyTheHeaderAndZero) {
  KyrTestOperator* op = new KyrTestOperator(&factory_, KyrTopData(configuration_, nullptr));
  op->AddInputBody(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(32));
  KyrOrxOutput out;
  EXPECT_EQ(op->BasicCheckJournal(0, &out), 0) << out.GetText();
  EXPECT_NE(out.GetText().find("* Checking Topological Report"), std::string::npos)
      << out.GetText();
  EXPECT_EQ(out.GetText().find("completed"), std::string::npos) << out.GetText();
  EXPECT_EQ(out.GetText().find("ERROR"), std::string::npos) << out.GetText();
  EXPECT_EQ(out.GetText().find("WARNING"), std::string::npos) << out.GetText();
  op->Release();
}

// A result whose journal is null cannot be judged: the check says so and fails.
TEST_F(KyrTopOperatorJournalCheckResults, ResultWithoutJournal_TheReportIsNullAndTheCheckFails) {
  KyrTestOperator* op = new KyrTestOperator(&factory_, KyrTopData(configuration_, nullptr));
  op->AddInputBody(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(32));
  op->SetResult(b_.BodyItf());
  KyrOrxOutput out;
  EXPECT_EQ(op->BasicCheckJournal(0, &out), 1) << out.GetText();
  EXPECT_NE(out.GetText().find(
                "* * * ERROR * * * The Report is NULL : the check will finish here."),
            std::string::npos)
      << out.GetText();
  op->Release();
}

}  // namespace
