#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTopCheckJournalData.h"
#include "KyrVqTools.h"

namespace {

// How the journal of the run departs from a sound one.
enum class Fault { None, MissingOrigin, CellNotInResult, UndefinedKind, DuplicatedOutput };

struct JournalRow {
  const char* name;
  Fault fault;
  int expected;
  const char* verdictText;
  const char* standardText;
};

void PrintTo(const JournalRow& row, std::ostream* os) { *os << row.name; }

// A test operator whose input cube `a_` (consumed, no-copy mode) becomes the cube `b_`: its
// journal modifies each reporting cell of the input into the matching cell of the result.
class KyrTopOperatorJournalCheck : public ::testing::TestWithParam<JournalRow> {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    a_.MakeClosedCube();
    b_.MakeClosedCube();
    c_.MakeClosedCube();
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
    op_->AddInputBody(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(32));
    op_->SetResult(b_.BodyItf());
  }
  void TearDown() override {
    op_->Release();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  static KyrListPtrKyrCell Reporting(KyrBody* body) {
    KyrListPtrKyrCell cells;
    KyrVqTools::GetExpectedCellsForReporting(body, cells, 0);
    return cells;
  }
  void Modify(KyrIOrxObject* from, KyrIOrxObject* to) {
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    firsts.Append(from);
    lasts.Append(to);
    journal_.Report(23, firsts, lasts);
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep c_{factory_};
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
};

TEST_P(KyrTopOperatorJournalCheck, BasicCheckJournal_JudgesTheJournalAgainstTheResult) {
  const JournalRow& row = GetParam();
  const KyrListPtrKyrCell inputs = Reporting(a_.BodyItf());
  const KyrListPtrKyrCell outputs = Reporting(b_.BodyItf());
  const KyrListPtrKyrCell strangers = Reporting(c_.BodyItf());
  ASSERT_EQ(inputs.Size(), 6);
  ASSERT_EQ(outputs.Size(), inputs.Size());
  for (int i = 1; i <= outputs.Size(); ++i) {
    if (i == 1 && row.fault == Fault::MissingOrigin) continue;
    KyrIOrxObject* child = outputs[i];
    if (i == 1 && row.fault == Fault::CellNotInResult) child = strangers[1];
    if (i == 2 && row.fault == Fault::DuplicatedOutput) child = outputs[1];
    Modify(inputs[i], child);
  }
  if (row.fault == Fault::UndefinedKind) {
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    firsts.Append(a_.BodyItf());
    lasts.Append(b_.BodyItf());
    journal_.Report(23, firsts, lasts);
  }

  KyrOrxOutput out;
  EXPECT_EQ(op_->BasicCheckJournal(0, &out), row.expected) << out.GetText();
  EXPECT_NE(out.GetText().find(row.verdictText), std::string::npos) << out.GetText();
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(row.standardText), std::string::npos)
      << KyrOrxOutput::GetOut().GetText();
  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(false);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->journalUnderCheck, nullptr) << "the journal is only borrowed by the check";
  EXPECT_EQ(data->journalCopy, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Journals, KyrTopOperatorJournalCheck,
    ::testing::Values(
        JournalRow{"Sound", Fault::None, 0, "* Topological Report Checking completed : OK.", ""},
        JournalRow{"MissingOriginOfAResultCell", Fault::MissingOrigin, 1,
                   "The following cells could not be found in the Report : ", ""},
        JournalRow{"NamesACellOutsideTheResult", Fault::CellNotInResult, 1,
                   "The following output cells are not in the output bodies or not valid border"
                   " cells : ",
                   ""},
        JournalRow{"UndefinedKind", Fault::UndefinedKind, 1,
                   "* Topological Report Checking completed : * * * KO * * *",
                   "KyrTopOperator::BasicCheckJournal() : Undefined Journal <Standard> Kind"},
        JournalRow{"TwoItemsMakeOneCell", Fault::DuplicatedOutput, 1,
                   "* * * duplication in output scope (not supported by Generic Naming) ", ""}),
    [](const ::testing::TestParamInfo<JournalRow>& info) { return info.param.name; });

}  // namespace
