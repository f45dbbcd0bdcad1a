// The shared-face record made from the fast run's datum.

#include "KyrDynBooleanSharedFaceSubdData.h"
#include "KyrSubdSharedFaceData.h"

KyrSubdSharedFaceData* KyrSubdSharedFaceData::MakeFromDynamicData(
    KyrDynBooleanSharedFaceData* datum, KyrVqSmartBodyDuplicator* duplicator) {
  return CreateSharedFaceSubdData(duplicator, datum);
}
