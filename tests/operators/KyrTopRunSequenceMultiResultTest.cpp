// The attribute propagation after the run of a multi-result operator: each result whose
// journal is one of cells goes to the engine; results with journals of no kind the engine
// takes are passed over, and when none is left no engine runs.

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

constexpr const char* kNotCells = " WARNING : Journal is not a Cell Journal \n";
constexpr const char* kSucceeded = "KyrTopOrxAttributePropagatorEngine Succeeded\n";

struct MultiRow {
  const char* name;
  std::vector<bool> cellJournals;  // per result: a journal of cells, or an empty one
  int notCellWarnings;
  bool engine;
};

void PrintTo(const MultiRow& row, std::ostream* os) { *os << row.name; }

class KyrTopRunSequenceMultiResult : public KyrTopRunSequences,
                                     public ::testing::WithParamInterface<MultiRow> {};

TEST_P(KyrTopRunSequenceMultiResult, Propagation_TakesTheResultsWithJournalsOfCells) {
  const MultiRow& row = GetParam();
  ScopedDebugSwitch dump("KyrTopOrxAttributePropagatorEngineDump", "1");
  services_.handledByFactory = 256;
  services_.unsmart = 0;
  KyrTestBrep input(factory_);
  input.MakeOpenShell();
  std::vector<std::unique_ptr<KyrTestBrep>> results;
  auto* ext = new MultiExtension();
  for (bool cells : row.cellJournals) {
    results.push_back(std::make_unique<KyrTestBrep>(factory_));
    results.back()->MakeOpenShell();
    KyrListPtrKyrCell faces;
    results.back()->BodyItf()->GetAllCells(faces, 2);
    ASSERT_GT(faces.Size(), 0);
    ext->bodies.push_back(results.back()->BodyItf());
    ext->kept.push_back(cells ? faces[1] : nullptr);
  }
  auto* op = new MultiOperator(&factory_, KyrTopData(configuration_, &journal_), ext);
  op->AddInputBody(input.BodyItf(), KyrTopCheckJournalType(32));
  KyrOrxOutput::GetOut().ClearText();

  ASSERT_EQ(op->Run(), 0);

  const std::string text = KyrOrxOutput::GetOut().GetText();
  int warnings = 0;
  for (std::size_t at = text.find(kNotCells); at != std::string::npos;
       at = text.find(kNotCells, at + 1)) {
    ++warnings;
  }
  EXPECT_EQ(warnings, row.notCellWarnings) << text;
  EXPECT_EQ(text.find(kSucceeded) != std::string::npos, row.engine) << text;
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRunSequenceMultiResult,
    ::testing::Values(MultiRow{"NoJournalOfCells_NoEngine", {false, false}, 2, false},
                      MultiRow{"OneJournalOfCells_EngineRuns", {false, true}, 1, true},
                      MultiRow{"AllJournalsOfCells_EngineRuns", {true, true}, 0, true}),
    [](const ::testing::TestParamInfo<MultiRow>& info) { return std::string(info.param.name); });

}  // namespace
