#include "KyrContextForFastRunExt.h"
#include "KyrNotYetBuilt.h"

KyrBody* KyrContextForFastRunExt::SmartificationFromOldResult(KyrTopData*, const KyrBody*, void*,
                                                              KyrListPtrKyrIOrxObject*) {
  KYR_NOT_YET_BUILT("KyrContextForFastRunExt::SmartificationFromOldResult");
}

// Smartification needs both halves of the previous run of that result.
unsigned char KyrContextForFastRunExt::IsValidForSmartification(int resultID) {
  return GetOldResult(resultID) && GetOldJournal(resultID) ? 1 : 0;
}

void KyrContextForFastRunExt::DoSmartification(KyrSoftwareConfiguration*, KyrBody*&,
                                               KyrOrxJournalList*, int) {
  KYR_NOT_YET_BUILT("KyrContextForFastRunExt::DoSmartification");
}

KyrBody* KyrContextForFastRunExt::DoSingleSmartification(KyrGeoFactory&, KyrSoftwareConfiguration&,
                                                         KyrBody*, KyrOrxJournalList*,
                                                         KyrListPtrKyrIOrxObject*, int) {
  KYR_NOT_YET_BUILT("KyrContextForFastRunExt::DoSingleSmartification");
}

void KyrContextForFastRunExt::DoMultiSmartification(KyrGeoFactory&, KyrSoftwareConfiguration&,
                                                    KyrListPtrKyrBody&, KyrRawCollint&,
                                                    KyrListPtrKyrBody&, KyrListPtrKyrOrxJournal&,
                                                    KyrListPtrKyrIOrxObject*,
                                                    ListOfListOfIntegers*) {
  KYR_NOT_YET_BUILT("KyrContextForFastRunExt::DoMultiSmartification");
}

KyrBody* KyrContextForFastRunExt::SmartifyBody(KyrSoftwareConfiguration*, KyrOrxJournalList*&,
                                               KyrBody*, KyrOrxJournalList*, int) {
  KYR_NOT_YET_BUILT("KyrContextForFastRunExt::SmartifyBody");
}
