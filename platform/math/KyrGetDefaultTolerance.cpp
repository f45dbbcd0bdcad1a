/*
 * Serves the default tolerance by handing back the reference from KyrTolerance::Default().
 */
#include "KyrGetDefaultTolerance.h"

#include "KyrTolerance.h"

const KyrTolerance& KyrGetDefaultTolerance() { return KyrTolerance::Default(); }
