#include "KyrSubdPrivateExported.h"

#include "KyrNotYetBuilt.h"

KyrListPtrKyrIntCurve* KyrSubdPrivateExported::ReduceIntCurve(KyrGeoFactory&,
                                                              KyrSoftwareConfiguration&,
                                                              const KyrIntCurve*, int,
                                                              KyrMathInterval*) {
  KYR_NOT_YET_BUILT("KyrSubdPrivateExported::ReduceIntCurve");
}

KyrBody* KyrSubdPrivateExported::SplitTwoBodies(KyrGeoFactory&, KyrSoftwareConfiguration&, KyrBody*,
                                                KyrBody*, KyrBody*& otherResult,
                                                KyrOrxJournalList*) {
  otherResult = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdPrivateExported::SplitTwoBodies");
}
