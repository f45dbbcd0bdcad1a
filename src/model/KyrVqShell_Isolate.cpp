// The subdivision data of a shell.

#include "KyrNotYetBuilt.h"
#include "KyrVqShell.h"

// The shell's subdivision data (its oriented faces and their engine occurrences) come with the
// shells themselves.
void KyrVqShell::LightIsolate() { KYR_NOT_YET_BUILT("KyrVqShell::LightIsolate"); }
