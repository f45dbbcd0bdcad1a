#include "KyrTopRibObject.h"

#include "KyrVqSwitch.h"

unsigned int KyrTopRibObject::_TraceOption =
    static_cast<unsigned int>(KyrVqSwitch::DebugInteger("KyrTopRibTrace"));
unsigned int KyrTopRibObject::_CheckOption =
    static_cast<unsigned int>(KyrVqSwitch::DebugInteger("KyrTopRibCheck"));
