#pragma once

/// The memory-accounting service's exit list: routines that libraries register to run once when
/// the service reaches the end of the process (the platform library's own unload). Each routine
/// runs at most once, in the order of registration; a routine removed before that never runs.

/// A routine of the exit list; its result is ignored.
using KyrYbnMEM_ExitRoutine = int (*)();

/// Adds `routine` at the end of the exit list (a routine already listed is not added again;
/// null is ignored).
void KyrYbnMEM_AtExit(KyrYbnMEM_ExitRoutine routine);
/// Removes `routine` from the exit list; nothing when it is not listed.
void KyrYbnMEM_AtExit_Remove(KyrYbnMEM_ExitRoutine routine);
/// Whether `routine` is in the exit list.
bool KyrYbnMEM_AtExit_IsListed(KyrYbnMEM_ExitRoutine routine);
