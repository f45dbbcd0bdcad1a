/*
 * Gives a fixed answer that depends on no state or setting.
 */
#include "KyrOrxScaleValue.h"

bool IsOrxScaleValue_Activated() { return false; }
