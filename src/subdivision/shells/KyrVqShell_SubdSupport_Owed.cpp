// Shell members that other steps of the shell build; the support steps call them.

#include "KyrNotYetBuilt.h"
#include "KyrVqShell.h"

