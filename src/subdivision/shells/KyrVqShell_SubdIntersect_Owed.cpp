// Members that the topology intersection of shells calls and that other steps of the shell
// and of the smart manager build.

#include "KyrNotYetBuilt.h"
#include "KyrSubdSmartManager.h"
#include "KyrVqShell.h"

