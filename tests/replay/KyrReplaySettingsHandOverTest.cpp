/*
 * Runs a replay set up by hand and checks that the settings placed on it are on the operator after
 * Run, with the fail-safe flag still off once SetOperator has returned. A null replay must leave
 * the operator's own flag as it was.
 */
#include <gtest/gtest.h>

#include "KyrExtOrxReplay.h"
#include "KyrOrxOutput.h"
#include "KyrReplayTestOperator.h"

namespace {

// What the record reader left on the replay reaches the replayed operator when it runs.
TEST(KyrReplaySettingsHandOver, RunOfTheReplay_GivesTheOperatorTheRecordsSettings) {
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  auto* op = new KyrRecordedTestOperator(&factory, KyrTopData(configuration));
  KyrExtOrxReplay replay;
  replay.SetOperator(op);
  replay.SetEnableCellTracker(true);
  replay.SetFailsafeMode(true);
  replay.SetVoBSaved(true);
  EXPECT_FALSE(op->Ext()->GetFailsafeMode());
  KyrOrxOutput out;
  // Starts at -1 so that the 1 expected below can only have been written by Run.
  int status = -1;
  replay.Run(out, status, nullptr, false);
  EXPECT_EQ(status, 1) << "the test operator has no body to build";
  EXPECT_TRUE(op->Ext()->GetFailsafeMode());
  EXPECT_TRUE(op->Ext()->IsVoBSaved());
  EXPECT_TRUE(op->IsCellTrackerEnable());
  replay.Close();
  op->Release();
  configuration->Release();
}

TEST(KyrReplaySettingsHandOver, NullReplay_ChangesNothing) {
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  auto* op = new KyrRecordedTestOperator(&factory, KyrTopData(configuration));
  // Set to true first, because a fresh operator has it off and a reset to false would go
  // unnoticed.
  op->Ext()->SetFailsafeMode(true);
  op->Ext()->UpdateSettingsFromExtOrxReplay(nullptr);
  EXPECT_TRUE(op->Ext()->GetFailsafeMode());
  op->Release();
  configuration->Release();
}

}  // namespace
