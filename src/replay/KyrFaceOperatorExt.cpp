/*
 * Defines the single static identifier string that both getters point to.
 */
#include "KyrFaceOperatorExt.h"

const KyrString KyrFaceOperatorExt::_OperatorId("FaceOperator");
