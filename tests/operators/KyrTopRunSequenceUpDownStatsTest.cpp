// The up-down statistics of the run sequences: with the debug integer "KyrOrxUpDownStats" on, the
// before-run of every run opens a record of the platform debug object's statistics entry and the
// after-run of the same run closes it, also when another run is nested inside it or the run
// fails; off, nothing is recorded.

#include <gtest/gtest.h>

#include <string>

#include "KyrOrxDebug.h"
#include "KyrTopRunSequencesFixture.h"

namespace {

using namespace KyrTopRunSequencesTesting;

struct UpDownRow {
  const char* name;
  TestExtension::Outcome innerOutcome;  // how the nested run ends
  int innerCells;                       // cells the nested run's work makes in the factory
};
void PrintTo(const UpDownRow& row, std::ostream* os) { *os << row.name; }

class KyrTopRunSequenceUpDownStats : public KyrTopRunSequences,
                                     public ::testing::WithParamInterface<UpDownRow> {};

// The outer run's work runs a second operator, whose work makes a body in the factory: the nested
// run is recorded second and closed first, and the outer run's record counts what the nested run
// made as well.
TEST_P(KyrTopRunSequenceUpDownStats, NestedRun_EachRunClosesItsOwnRecord) {
  const UpDownRow& row = GetParam();
  ScopedDebugSwitch upDown("KyrOrxUpDownStats", "1");
  KyrOrxDebug::Reset();
  TestOperator* outer = MakeOperator("Outer");
  TestOperator* inner = MakeOperator("Inner");
  inner->Ext()->outcome = row.innerOutcome;
  inner->Ext()->duringRun = [&] {
    for (int i = 0; i < row.innerCells; ++i) KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx);
  };
  outer->Ext()->duringRun = [&] {
    if (row.innerOutcome == TestExtension::Outcome::kError) {
      EXPECT_THROW(inner->Run(), KyrError);
    } else {
      inner->Run();
    }
  };
  const int objectsBefore = factory_.Size();
  ASSERT_EQ(outer->Run(), 0);
  const int objectsAfter = factory_.Size();

  const auto& records = KyrOrxDebug::GetUpDownStatsRecords();
  // The outer run is recorded first, the nested one second; the volume-of-bodies steps of the
  // after-runs run operators of their own, recorded after them.
  ASSERT_GE(records.size(), 2u);
  const KyrOrxDebug::UpDownStatsRecord& first = records[0];
  const KyrOrxDebug::UpDownStatsRecord& nested = records[1];
  EXPECT_EQ(first.operatorClass, "KyrTopRunSequencesTesting::TestOperator");
  EXPECT_EQ(nested.operatorClass, first.operatorClass);
  EXPECT_EQ(first.objectsAtStart, objectsBefore);
  EXPECT_EQ(nested.objectsAtStart, objectsBefore);
  EXPECT_LE(first.objectsAtEnd, objectsAfter);
  if (row.innerCells > 0) {
    EXPECT_GT(nested.made, 0);
  }
  EXPECT_LE(nested.made, first.made);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  const auto line = [](const KyrOrxDebug::UpDownStatsRecord& r) {
    return "UpDownStats " + r.operatorClass + " : " + std::to_string(r.objectsAtStart) + " -> " +
           std::to_string(r.objectsAtEnd) + " objects, " + std::to_string(r.made) + " made, " +
           std::to_string(r.deleted) + " deleted\n";
  };
  for (const KyrOrxDebug::UpDownStatsRecord& record : records) {
    SCOPED_TRACE(record.operatorClass);
    ASSERT_GE(record.objectsAtEnd, 0) << "a run whose record was not closed";
    EXPECT_EQ(record.made - record.deleted, record.objectsAtEnd - record.objectsAtStart);
    EXPECT_NE(text.find(line(record)), std::string::npos) << text;
  }
  // The nested run's record is closed before the outer one.
  const std::size_t nestedAt = text.find(line(nested));
  ASSERT_NE(nestedAt, std::string::npos);
  EXPECT_NE(text.find(line(first), nestedAt + 1), std::string::npos) << text;
  inner->Release();
  outer->Release();
  KyrOrxDebug::Reset();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, KyrTopRunSequenceUpDownStats,
    ::testing::Values(UpDownRow{"NestedRunMakesTwoBodies", TestExtension::Outcome::kSuccess, 2},
                      UpDownRow{"NestedRunMakesNothing", TestExtension::Outcome::kSuccess, 0},
                      UpDownRow{"NestedRunFails", TestExtension::Outcome::kFailure, 1},
                      UpDownRow{"NestedRunThrows", TestExtension::Outcome::kError, 1}),
    [](const ::testing::TestParamInfo<UpDownRow>& info) { return std::string(info.param.name); });

// Off (the default), no run is recorded and nothing is written.
TEST_F(KyrTopRunSequences, UpDownStatsOff_NothingRecorded) {
  KyrOrxDebug::Reset();
  TestOperator* op = MakeOperator();
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(KyrOrxDebug::GetUpDownStatsRecords().empty());
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText().find("UpDownStats"), std::string::npos);
  op->Release();
}

}  // namespace
