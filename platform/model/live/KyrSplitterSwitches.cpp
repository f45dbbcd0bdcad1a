/*
 * Holds one process-wide integer, stored and returned without any range check.
 */
#include "KyrSplitterSwitches.h"

namespace {
int sEnhancementForCarton = 0;
}  // namespace

int GetSplitterEnhancementForCarton() { return sEnhancementForCarton; }

void SetSplitterEnhancementForCarton(int value) { sEnhancementForCarton = value; }
