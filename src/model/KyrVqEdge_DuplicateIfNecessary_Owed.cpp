// Owed by the face-equality manager's step, stubbed here for the duplication of frozen edges.

#include "KyrBooleanFaceEqualityManager.h"
#include "KyrNotYetBuilt.h"

int KyrBooleanFaceEqualityManager::LocateFace(KyrCell*) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::LocateFace");
}
