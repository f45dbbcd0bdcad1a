// Members that the simplification driver and the groups on closed supports call and that
// other steps build: each raises the not-yet-built error with its own name.

#include "KyrNotYetBuilt.h"
#include "KyrSimplifyClosureCache.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyGeoOperator.h"
#include "KyrSimplifyOperator.h"

KyrSimplifyDomainOperator::KyrSimplifyDomainOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                                     KyrBody*, KyrDomain*, KyrCellHashTable*,
                                                     KyrCellHashTable*, KyrOrxJournalList*,
                                                     const double*, short, short, int, int,
                                                     unsigned char)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On) {
  KYR_NOT_YET_BUILT("KyrSimplifyDomainOperator::KyrSimplifyDomainOperator");
}

// Never reached while the constructor raises; a destructor may not raise.
KyrSimplifyDomainOperator::~KyrSimplifyDomainOperator() = default;

void KyrSimplifyDomainOperator::SetTolerantMode(double) {
  KYR_NOT_YET_BUILT("KyrSimplifyDomainOperator::SetTolerantMode");
}

void KyrSimplifyDomainOperator::SetCellTables(KyrCellTagHashTable*, KyrCellTagHashTable*) {
  KYR_NOT_YET_BUILT("KyrSimplifyDomainOperator::SetCellTables");
}

void KyrSimplifyDomainOperator::SetSpecialMode(int) {
  KYR_NOT_YET_BUILT("KyrSimplifyDomainOperator::SetSpecialMode");
}

int KyrSimplifyDomainOperator::Run() { KYR_NOT_YET_BUILT("KyrSimplifyDomainOperator::Run"); }

void KyrSimplifyDomainOperator::FindSeamDirections(KyrEdge*, KyrPCurve*, KyrPCurve*, KyrSurface*,
                                                   KyrSurface*, int[2]) {
  KYR_NOT_YET_BUILT("KyrSimplifyDomainOperator::FindSeamDirections");
}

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
