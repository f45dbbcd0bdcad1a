#include "KyrExtTopManifolder.h"

const KyrString KyrExtTopManifolder::_OperatorId("KyrTopManifolder");
