/*
 * Holds one process-wide integer switch, initially 0, stored exactly as given.
 */
#include "KyrGMSPDConvergenceCMCreation.h"

namespace {
int gSPDConvergenceCMCreation = 0;
}  // namespace

int GetSPDConvergenceCMCreation() { return gSPDConvergenceCMCreation; }
void SetSPDConvergenceCMCreation(int on) { gSPDConvergenceCMCreation = on; }
