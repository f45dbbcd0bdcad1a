/*
 * Defines the empty function on which a debugger breakpoint can be set.
 */
#include "KyrJournalCheckDebugHook.h"

void kyrvqjournalcheckko() {}
