// Members that the simplification driver and the groups on closed supports call and that
// other steps build: each raises the not-yet-built error with its own name.

#include "KyrNotYetBuilt.h"
#include "KyrSimplifyClosureCache.h"
#include "KyrSimplifyGeoOperator.h"
#include "KyrSimplifyOperator.h"

// Nothing is cached while the queries are owed; a destructor may not raise.
KyrSimplifyClosureCache::~KyrSimplifyClosureCache() = default;

void KyrSimplifyClosureCache::Init() { KYR_NOT_YET_BUILT("KyrSimplifyClosureCache::Init"); }

bool KyrSimplifyClosureCache::IsClosedInU(KyrSurface*) {
  KYR_NOT_YET_BUILT("KyrSimplifyClosureCache::IsClosedInU");
}

bool KyrSimplifyClosureCache::IsClosedInV(KyrSurface*) {
  KYR_NOT_YET_BUILT("KyrSimplifyClosureCache::IsClosedInV");
}

bool KyrSimplifyClosureCache::IsCurveClosed(KyrCurve*) {
  KYR_NOT_YET_BUILT("KyrSimplifyClosureCache::IsCurveClosed");
}

void KyrSimplifyClosureCache::SetClosedInU(KyrSurface*) {
  KYR_NOT_YET_BUILT("KyrSimplifyClosureCache::SetClosedInU");
}

void KyrSimplifyClosureCache::SetClosedInV(KyrSurface*) {
  KYR_NOT_YET_BUILT("KyrSimplifyClosureCache::SetClosedInV");
}

void KyrSimplifyClosureCache::Clear() { KYR_NOT_YET_BUILT("KyrSimplifyClosureCache::Clear"); }

int KyrSimplifyGeoOperator::FacesCoverPeriod(KyrGeoFactory*, short, bool, bool, KyrSurface*,
                                             KyrCellTagHashTable*, KyrListPtrKyrCell&, KyrCell*&) {
  KYR_NOT_YET_BUILT("KyrSimplifyGeoOperator::FacesCoverPeriod");
}

void KyrSimplifyOperator::RemoveFullShells(KyrBody*, KyrCellHashTable*, KyrCellHashTable*) {
  KYR_NOT_YET_BUILT("KyrSimplifyOperator::RemoveFullShells");
}

void KyrSimplifyOperator::RemoveUselessDomainFull(KyrBody*, KyrCellHashTable*, KyrCellHashTable*) {
  KYR_NOT_YET_BUILT("KyrSimplifyOperator::RemoveUselessDomainFull");
}
