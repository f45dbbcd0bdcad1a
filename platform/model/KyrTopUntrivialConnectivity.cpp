#include "KyrTopUntrivialConnectivity.h"

KyrTopUntrivialConnectivity::KyrTopUntrivialConnectivity(KyrBody*, KyrCell*) {}

KyrTopUntrivialConnectivity::~KyrTopUntrivialConnectivity() = default;
