#include "KyrExtOrxReplay.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxVoBTool.h"
#include "KyrOrxnull.h"
#include "KyrTopOperator.h"

// The settings that the record reader left on the replay wait there until the replayed
// operator runs; the replay hands them over here, before the run.
void KyrExtTopOperator::UpdateSettingsFromExtOrxReplay(KyrExtOrxReplay* replay) {
  if (!replay) return;
  if (replay->GetEnableCellTracker()) {
    if (KyrTopOperator* op = GetTopOperator())
      op->EnableCellTracker(true);
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
  if (KyrOrxVoBTool* tool = replay->GetAndNullifyKyrOrxVoBTool()) {
    if (!GetVoBTool()) SetVoBTool(tool);
    delete tool;
  }
  SetVoBSaved(replay->IsVoBSaved());
  SetFailsafeMode(replay->GetFailsafeMode());
  if (KyrPGMDRepBehavior* behavior = replay->GetDRepBehaviorPointer()) SetDRepBehavior(behavior);
}
