#include "KyrTopPropagationEdgeOrx.h"

const KyrString KyrTopPropagationEdgeOrx::_OperatorId("KyrTopPropagationEdge");
