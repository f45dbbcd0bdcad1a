#include "KyrSubdPrivateExported.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdReduceIntCurve.h"

KyrListPtrOf<KyrIntersectionCurve>* KyrSubdPrivateExported::ReduceIntCurve(
    KyrGeoFactory& factory, KyrSoftwareConfiguration& configuration,
    const KyrIntersectionCurve* curve, int count, KyrMathInterval* intervals) {
  // The reducer only reads the curve: it makes the reduced pieces as new curves.
  return KyrSubdReduceIntCurve(&factory, &configuration, const_cast<KyrIntersectionCurve*>(curve),
                               count, intervals);
}

KyrBody* KyrSubdPrivateExported::SplitTwoBodies(KyrGeoFactory&, KyrSoftwareConfiguration&, KyrBody*,
                                                KyrBody*, KyrBody*& otherResult,
                                                KyrOrxJournalList*) {
  otherResult = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdPrivateExported::SplitTwoBodies");
}
