// The journal check of an operator: an operator without result, a result that comes without
// journal, and the scopes read from copy-mode and no-copy-mode inputs.

#include <gtest/gtest.h>

#include <string>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrVqTools.h"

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
  EXPECT_NE(
      out.GetText().find("* * * ERROR * * * The Report is NULL : the check will finish here."),
      std::string::npos)
      << out.GetText();
  op->Release();
}

// A copy-mode input left untouched, with an empty journal: the cells the journal leaves in
// the output are the input's, which the output exposes.
TEST_F(KyrTopOperatorJournalCheckResults, UntouchedCopyInputAndEmptyJournal_IsSound) {
  KyrTestOperator* op = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
  op->AddInputBody(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(33));
  op->SetResult(a_.BodyItf());
  KyrOrxOutput out;
  EXPECT_EQ(op->BasicCheckJournal(0, &out), 0) << out.GetText();
  op->Release();
}

// A no-copy-mode input whose cells all become cells of the result, and a deletion item of one
// of its cells: the deletion removes nothing from the output and is accepted.
TEST_F(KyrTopOperatorJournalCheckResults, DeletionOfANoCopyModeCell_RemovesNothingAndIsAccepted) {
  KyrTestOperator* op = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
  op->AddInputBody(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(32));
  op->SetResult(b_.BodyItf());
  KyrListPtrKyrCell inputs, outputs;
  KyrVqTools::GetExpectedCellsForReporting(a_.BodyItf(), inputs, 0);
  KyrVqTools::GetExpectedCellsForReporting(b_.BodyItf(), outputs, 0);
  ASSERT_EQ(inputs.Size(), outputs.Size());
  for (int i = 1; i <= inputs.Size(); ++i) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(inputs[i]);
    lasts.Append(outputs[i]);
    journal_.Report(23, firsts, lasts);
  }
  KyrListPtrKyrCell edges;
  a_.BodyItf()->GetAllCells(edges, 1);
  ASSERT_GT(edges.Size(), 0);
  KyrListPtrKyrIOrxObject deleted;
  deleted.Append(edges[1]);
  journal_.ReportDeletion(deleted);
  KyrOrxOutput out;
  EXPECT_EQ(op->BasicCheckJournal(0, &out), 0) << out.GetText();
  op->Release();
}

}  // namespace
