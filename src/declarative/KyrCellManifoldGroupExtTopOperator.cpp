/*
 * Defines the single identifier string shared by all users of the operator.
 */
#include "KyrCellManifoldGroupExtTopOperator.h"

const KyrString KyrCellManifoldGroupExtTopOperator::_OperatorId("CellManifoldGroupOperator");
