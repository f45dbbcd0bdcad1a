/*
 * Defines the identifier string of the basic face selection operator.
 */
#include "KyrGMTessformSelectFaceBasicImpl.h"

const KyrString KyrGMTessformSelectFaceBasicImpl::_OperatorName("GMTessformSelectFaceBasic");
