// The repair of the curves of intersection edges that the intersection left invalid.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"

void KyrSubdBooleanOperators::FixInvalidCurves(KyrSubdArrayOccurenceP* occurrences) {
  if (!occurrences) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!KyrSubdOccurence::IsLive(occurrence) || !occurrence->CastToIntersectionEdge()) continue;
    KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::FixInvalidCurves (the repair of a curve)");
  }
}
