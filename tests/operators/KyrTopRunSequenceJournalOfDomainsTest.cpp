// The journal-of-domains step after a first-level run, on the results it refuses or takes: a
// result without domains, a multi-result operator with one result or with several, and a
// relative check that finds no check record.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTopRunSequencesFixture.h"

namespace {

using namespace KyrTopRunSequencesTesting;

constexpr const char* kDump = " ~~~~~~~~ Dump Journal des Domaines : Nox and Scenario ( ";
constexpr const char* kSeveral =
    "Warning in : KyrExtTopOperator::_AfterRun_QZ7_JournalOfDomains Method : Multi Result Op With"
    " Several Results: ";
constexpr const char* kNoDomains =
    "WARNING in : KyrExtTopOperator::_AfterRun_QZ7_JournalOfDomains Method : Result Body without"
    " domains: ";

bool Holds(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// A result body without domains ends the step before any computation.
TEST_F(KyrTopRunSequences, JournalOfDomains_ResultWithoutDomainsIsOnlyWarned) {
  services_.unsmart = 0;
  ASSERT_EQ(body_->GetNbDomains(), 0);
  TestOperator* op = MakeOperator();
  op->Ext()->vobSupported = false;
  KyrOrxOutput::GetOut().ClearText();
  ASSERT_EQ(op->Run(), 0);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_TRUE(Holds(text, kNoDomains)) << text;
  EXPECT_FALSE(Holds(text, kDump)) << text;
  op->Release();
}

// A multi-result operator with one result is checked on it; with two it is only warned.
struct MultiDomainsRow {
  const char* name;
  int results;
  bool computed;
};

void PrintTo(const MultiDomainsRow& row, std::ostream* os) { *os << row.name; }

class KyrTopRunSequenceMultiDomains : public KyrTopRunSequences,
                                      public ::testing::WithParamInterface<MultiDomainsRow> {};

TEST_P(KyrTopRunSequenceMultiDomains, JournalOfDomains_TakesTheSingleResultOnly) {
  const MultiDomainsRow& row = GetParam();
  services_.unsmart = 0;
  KyrTestBrep input(factory_);
  input.MakeOpenShell();
  std::vector<std::unique_ptr<KyrTestBrep>> results;
  auto* ext = new MultiExtension();
  for (int i = 0; i < row.results; ++i) {
    results.push_back(std::make_unique<KyrTestBrep>(factory_));
    results.back()->MakeOpenShell();
    KyrListPtrKyrCell faces;
    results.back()->BodyItf()->GetAllCells(faces, 2);
    ASSERT_GT(faces.Size(), 0);
    ext->bodies.push_back(results.back()->BodyItf());
    ext->kept.push_back(faces[1]);
  }
  auto* op = new MultiOperator(&factory_, KyrTopData(configuration_, &journal_), ext);
  op->AddInputBody(input.BodyItf(), KyrTopCheckJournalType(32));
  KyrOrxOutput::GetOut().ClearText();

  ASSERT_EQ(op->Run(), 0);

  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(Holds(text, kDump), row.computed) << text;
  EXPECT_EQ(Holds(text, kSeveral), !row.computed) << text;
  EXPECT_FALSE(Holds(text, "No Result Body")) << text;
  EXPECT_FALSE(Holds(text, "Journal Of Cells == NULL")) << text;
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRunSequenceMultiDomains,
                         ::testing::Values(MultiDomainsRow{"OneResult_Checked", 1, true},
                                           MultiDomainsRow{"TwoResults_OnlyWarned", 2, false}),
                         [](const ::testing::TestParamInfo<MultiDomainsRow>& info) {
                           return std::string(info.param.name);
                         });

// The relative check of the journal of cells needs the operator's check record: without one the
// check counts as failed, and the step goes on to the computation.
TEST_F(KyrTopRunSequences, JournalOfDomains_RelativeCheckWithoutRecordFails) {
  ScopedDebugSwitch relative("KyrTopOperator_JournalOfCells_RelativeCheck", "1");
  services_.unsmart = 0;
  KyrTestBrep brep(factory_);
  brep.MakeOpenShell();
  TestOperator* op = MakeOperator();
  op->Ext()->vobSupported = false;
  op->Ext()->body = brep.BodyItf();
  KyrOrxOutput::GetOut().ClearText();
  ASSERT_EQ(op->Run(), 0);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_TRUE(Holds(text, "<< Relative Check Journal Of Cells Step  : With Copy/NoCopy Mode  >>"))
      << text;
  EXPECT_TRUE(Holds(text, " Error in : KyrExtTopOperator::_AfterRun_QZ7_JournalOfDomains Method :"
                          " Relative Cell Journal Check Step KO **** "))
      << text;
  EXPECT_FALSE(Holds(text, "Relative Check Journal Of Cells Step OK")) << text;
  EXPECT_TRUE(Holds(text, kDump)) << text;
  op->Release();
}

}  // namespace
