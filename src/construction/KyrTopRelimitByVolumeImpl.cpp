/*
 * Defines the static string that serves as the operator identifier.
 */
#include "KyrTopRelimitByVolumeImpl.h"

const KyrString KyrTopRelimitByVolumeImpl::_OperatorId("KyrTopRelimitByVolume");
