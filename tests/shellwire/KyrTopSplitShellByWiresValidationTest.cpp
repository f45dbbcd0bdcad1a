// The validation of a replayed split of a shell by wires: the orientation tables of the record
// and of the run.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrExtOrxReplay.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrSubdSettings.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "SplitShellByWires_OrientationTable.h"
#include "replay/KyrConstructionRecordsFixture.h"
#include "replay/KyrReplayCheckFixture.h"
#include "shellwire/KyrTopSplitShellByWiresRecordFixture.h"

namespace {

using namespace KyrConstructionRecords;

using KyrTopSplitShellByWiresValidationTest = KyrTopSplitShellByWiresRecordTest;

// An orientation table of no result shell, as a run that computed orientations keeps it.
SplitShellByWires_OrientationTable* EmptyTable() {
  auto* table = new SplitShellByWires_OrientationTable();
  KyrHashTableWithIntAssoc positions;
  table->SortAndIndex(&positions);
  return table;
}

// A run recorded with its result (and a table when `recordedTable`) under an input section of
// `version`, loaded back, run again (with a table when `replayedTable`) and validated against
// the recorded result. Version 6 carries no table in its output section: a table written after
// the result is not read, so a run that computes one is not expected to. Without a table on
// either side no table line is written at all.
TEST_F(KyrTopSplitShellByWiresValidationTest, ReplayedRun_TablesByRecordVersion) {
  struct Row {
    const char* what;
    short version;
    bool recordedTable, replayedTable;
    bool valid;
    const char* text;    // in the validation output ("" for none)
    const char* status;  // in the status output ("" for no table line)
  };
  const Row rows[] = {
      {"version 6 reads no table", 6, true, true, false,
       "Orientation table computed but not expected\n", "   OrientationTablesComparison : failed\n"},
      {"version 7 reads the table", 7, true, true, true, "",
       "   OrientationTablesComparison : succeded\n"},
      {"version 7, no table expected", 7, false, true, false,
       "Orientation table computed but not expected\n", "   OrientationTablesComparison : failed\n"},
      {"version 7, table not computed", 7, true, false, false,
       "Orientation table expected but not computed\n", "   OrientationTablesComparison : failed\n"},
      {"no tables at all", 7, false, false, true, "", ""},
      {"no tables, version 6", 6, false, false, true, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTopSplitShellByWiresOrx* op = Make();
    EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
    ASSERT_NE(op->GetResultBody(), nullptr);
    op->RequireDefinitionOfInputAndOutputObjects();
    if (row.recordedTable) op->SetOrientationTable(EmptyTable());
    KyrOrxStream out;
    Begin(out);
    op->KyrTopOperator::WriteInput(out);
    out.OpenWriteStreamHeader(1);
    out.WriteShort(row.version, "iVersion");
    out.WriteBoolean(false, "ExtrapolMode");
    out.WriteBoolean(false, "ComputeOrientations");
    out.WriteBoolean(true, "StopExtrapolationsAtFirstIntersection");
    out.WriteLong(0, "");
    out.WriteBoolean(false, "");
    out.CloseWriteStreamHeader();
    op->WriteTopOutput(out);
    const std::vector<uint8_t> bytes = out.EndWrite();

    KyrExtOrxReplay replay;
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrExtOrxReplay::SetStreamReplay(in, &replay);
    auto* loaded = dynamic_cast<KyrTopSplitShellByWiresOrx*>(LoaderOf("TopSplitShellByWires")(in));
    ASSERT_NE(loaded, nullptr) << KyrOrxOutput::GetErr().GetText();
    KyrTopCheckJournal* reference = loaded->ReadTopOutput(in);
    KyrExtOrxReplay::SetStreamReplay(in, nullptr);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(loaded->GetReferenceOrientationTable() != nullptr,
              row.recordedTable && row.version >= 7);

    EXPECT_EQ(OwedMemberMetBy([&] { loaded->Run(); }), "");
    ASSERT_NE(loaded->GetResultBody(), nullptr);
    if (row.replayedTable) loaded->SetOrientationTable(EmptyTable());
    // The replayed run is compared with the recorded result in the same factory, where the
    // recycling measure cannot be made: a replay holding the operator leaves that step out.
    auto* holder = new KyrAnsweringReplay();
    holder->unavailable = {"ValidateOutput_RecyclingRate"};
    holder->SetOperator(loaded);
    KyrOrxOutput::GetStatus().ClearText();
    KyrOrxOutput text;
    EXPECT_EQ(loaded->ValidateTopOutput(reference, text), row.valid) << text.GetText();
    holder->Close();
    holder->Release();
    if (row.text[0] != '\0') {
      EXPECT_NE(text.GetText().find(row.text), std::string::npos) << text.GetText();
    }
    const std::string status = KyrOrxOutput::GetStatus().GetText();
    if (row.status[0] != '\0') {
      EXPECT_NE(status.find(row.status), std::string::npos) << status;
    } else {
      EXPECT_EQ(status.find("OrientationTablesComparison"), std::string::npos) << status;
      EXPECT_EQ(text.GetText().find("Orientation table"), std::string::npos) << text.GetText();
    }
    reference->Release();
    loaded->Release();
    op_->Release();
    op_ = nullptr;
    ::SetFactory(nullptr);
  }
}

}  // namespace
