// The shared-face record made from the fast run's datum, not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdSharedFaceData.h"

KyrSubdSharedFaceData* KyrSubdSharedFaceData::MakeFromDynamicData(DynBoolSharedFaceData*,
                                                                  KyrVqSmartBodyDuplicator*) {
  KYR_NOT_YET_BUILT("KyrSubdSharedFaceData::MakeFromDynamicData");
}
