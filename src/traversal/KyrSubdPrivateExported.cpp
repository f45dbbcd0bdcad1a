#include "KyrSubdPrivateExported.h"

#include "KyrSplitTools.h"
#include "KyrSubdReduceIntCurve.h"

KyrListPtrOf<KyrIntersectionCurve>* KyrSubdPrivateExported::ReduceIntCurve(
    KyrGeoFactory& factory, KyrSoftwareConfiguration& configuration,
    const KyrIntersectionCurve* curve, int count, KyrMathInterval* intervals) {
  // The reducer only reads the curve: it makes the reduced pieces as new curves.
  return KyrSubdReduceIntCurve(&factory, &configuration, const_cast<KyrIntersectionCurve*>(curve),
                               count, intervals);
}

KyrBody* KyrSubdPrivateExported::SplitTwoBodies(KyrGeoFactory& factory,
                                                KyrSoftwareConfiguration& configuration,
                                                KyrBody* first, KyrBody* second,
                                                KyrBody*& otherResult,
                                                KyrOrxJournalList* journal) {
  otherResult = nullptr;
  // The second body is split by the first, keeping what the first does not touch and the side
  // over it; the removed volumes come back as the other result.
  return KyrSplitTools::SplitEngine(0, 1, &factory, &configuration, second, first, nullptr,
                                    journal, nullptr, KyrDynExtrapolationMode_None, 1, nullptr,
                                    nullptr, nullptr, &otherResult);
}
