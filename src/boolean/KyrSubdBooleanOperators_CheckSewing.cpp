// The sewing check of the sewing of a skin: a skin selected for sewing must leave the
// multi-volume split into pieces.

#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrTopOpInError.h"

KyrTopOpInError* KyrSubdBooleanOperators::CheckSewing(KyrTopOperator*,
                                                      KyrSubdArrayOccurenceP* pieces, int,
                                                      KyrSubdArrayIntersectionSkinP* skins) {
  if (!pieces || !skins) KyrSubdBlockThrowInternalError();
  if (skins->GetCount() == 0 || pieces->GetCount() > 0) return nullptr;
  return new KyrTopOpInError("TopObInBoolImpossibleSewing_ERR_4505", "KyrTopologicalObjects");
}
