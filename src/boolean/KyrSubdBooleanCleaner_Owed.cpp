// Members of other parts of the library that the clean-up after an intersection calls and that
// are not there yet.

#include "KyrBooleanFaceEqualityManager.h"
#include "KyrNotYetBuilt.h"

KyrAdaptiveHashTable* KyrBooleanFaceEqualityManager::GetSharedEdges() const {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::GetSharedEdges");
}
