#include "KyrtfoAdvancedStampData.h"

#include "KyrNotYetBuilt.h"

void KyrtfoAdvancedStampData::Stream(KyrOrxStream&) const {
  KYR_NOT_YET_BUILT("KyrtfoAdvancedStampData::Stream");
}

KyrtfoAdvancedStampData* KyrtfoAdvancedStampData::UnStream(KyrOrxStream&, KyrGeoFactory*) {
  KYR_NOT_YET_BUILT("KyrtfoAdvancedStampData::UnStream");
  return nullptr;
}
