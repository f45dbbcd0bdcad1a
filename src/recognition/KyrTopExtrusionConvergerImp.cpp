/*
 * Defines the converger's operator identifier, a constant string built during static
 * initialisation.
 */
#include "KyrTopExtrusionConvergerImp.h"

const KyrString KyrTopExtrusionConvergerImp::_OperatorId("TopExtrusionConverger");
