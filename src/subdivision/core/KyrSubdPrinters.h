#pragma once

#include "KyrSubdTypes.h"

// Printers of the engine's small enumerations, used by the dumps of engine objects. Each
// writes one text to the platform trace output KyrOrxOutput::GetOut(), with no line end; a
// value without a text of its own writes the printer's "?????" text.

/// 1 "_TRUE_", -1 "_FALSE_", 2 "_UNSET_", any other value "_?????_".
void KyrSubdDumpBoolean(KyrSubdBoolean value);
/// Confusion-limit type: 0 "CONF_LIM_LEFT_LEFT", 1 "CONF_LIM_LEFT_RIGHT", 2
/// "CONF_LIM_RIGHT_LEFT", 3 "CONF_LIM_RIGHT_RIGHT", 4 "CONF_LIM_UNSET", 5 "CONF_LIM_NONE", any
/// other value "CONF_LIM_?????".
void KyrSubdDumpConfusionLimitType(int value);
/// Initial order: -1 "AFTER", 1 "BEFORE", 3 "AFTER_BEFORE", 5 "UNSET", any other "?????".
void KyrSubdDumpOrder(int value);
/// -1 "OUT", 1 "IN", 2 "UNKNOWN", 3 "BOUNDARY", 4 "UNSET", 5 "ERROR", 6 "INCOMPATIBLE", 7
/// "GEOMBOUNDARY", 8 "KEEP", 9 "REMOVE", any other value "?????".
void KyrSubdDumpPosition(KyrSubdPosition value);
/// Relative orientation, in a field of 18 characters: 0 "     POSITIVE     ", 1
/// "     NEGATIVE     ", 2 "  SAME_DIRECTION  ", 3 "OPPOSITE_DIRECTION", 4 "      UNKNOWN     ",
/// 5 "      UNSET       ", any other "      ?????       ".
void KyrSubdDumpRelativeOrientation(int value);
/// Topological status: -1 "NON_REDRESSED", 1 "REDRESSED", 2 "UNSET", any other "?????".
void KyrSubdDumpTopoStatus(int value);
