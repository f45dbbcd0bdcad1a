#include "KyrTopSewSkinImpl.h"

const KyrString KyrTopSewSkinImpl::_OperatorId("TopSewSkin");
