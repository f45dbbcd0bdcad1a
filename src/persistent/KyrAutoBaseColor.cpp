/*
 * Supplies the pool definition for the otherwise header-only colour struct.
 */
#include "KyrAutoBaseColor.h"

KYR_DEFINE_POOL(KyrAutoBaseColor, kyrorxPoolTEMP, 32)
