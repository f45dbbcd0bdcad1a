/*
 * Holds two independent process-wide flags, both initially false, which other files reach only
 * through these four functions.
 */
#include "KyrGMSplitterSwitches.h"

namespace {
bool gRemoveSPDSHM = false;
bool gEnhancementForCarton = false;
}  // namespace

bool GetSplitterRemoveSPDSHM() { return gRemoveSPDSHM; }
bool GetSplitterEnhancementForCarton() { return gEnhancementForCarton; }
void SetSplitterRemoveSPDSHM(bool on) { gRemoveSPDSHM = on; }
void SetSplitterEnhancementForCarton(bool on) { gEnhancementForCarton = on; }
