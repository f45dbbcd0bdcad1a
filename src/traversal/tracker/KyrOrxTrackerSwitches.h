#pragma once

/// The settings the cell tracker reads once per process.
namespace KyrOrxTrackerSwitches {
/// The integer environment variable "KyrTopOrxAttributePropagationPCS" is not 0.
bool PropagationSettingOn();
/// Debug switch "KyrOrxCellTrackerNoTassJournal" is set (any value).
bool NoTassJournal();
/// Debug switch "KyrOrxCellTrackerDisableUseCompleteJournal" is set.
bool DisableUseCompleteJournal();
/// Debug switch "KyrOrxCellTrackerCheckOutput" is set.
bool CheckOutput();
/// Debug switch "KyrOrxCellTracker_ByPass_LivePrism" is set.
bool ByPassLivePrism();
}  // namespace KyrOrxTrackerSwitches
