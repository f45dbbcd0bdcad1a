/*
 * Defines the static string that serves as the operator's identifier.
 */
#include "KyrCellManifoldsManagerImpl.h"

const KyrString KyrCellManifoldsManagerImpl::_OperatorId("CellManifoldsManagerOperator");
