#include "KyrTessformServices.h"

#include "KyrNotYetBuilt.h"

bool KyrTessformServices::AreVisuallyIdenticalFaces(KyrFace*, KyrFace*, KyrGeoFactory*,
                                                    KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrtfoJournalUtil::AreGeometricalyEqual");
}
