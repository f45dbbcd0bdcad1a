#include "KyrSubdPointSolutionData.h"

#include "KyrOrxPool.h"

KYR_SUBD_DEFINE_POOL(KyrSubdPointSolutionData)

KyrSubdPointSolutionData::~KyrSubdPointSolutionData() { face_ = nullptr; }
