#include "KyrExtTopMaxIsoMoveCalculator.h"

const KyrString KyrExtTopMaxIsoMoveCalculator::_OperatorId("TopMaxIsoMoveCalculator");
