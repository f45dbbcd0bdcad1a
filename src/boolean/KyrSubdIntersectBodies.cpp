// The engine's joins of the compatible road of two bodies without volume domain.

#include "KyrSubdIntersectBodies.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

void KyrSubdIntersectBodies(KyrSubdArrayOccurenceP& a, KyrSubdArrayOccurenceP& b,
                            KyrSubdArrayOccurenceP& c) {
  // One filled array is enough to pass: counts of 0, 0 and 1 go on, and only 0, 0 and 0 throw.
  if (a.GetCount() == 0 && b.GetCount() == 0 && c.GetCount() == 0)
    throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersectBodies", __LINE__);
  KYR_NOT_YET_BUILT("KyrSubdIntersectBodies");
}

void KyrSubdIntersectKernel(KyrVqBody* body, KyrSubdArrayOccurenceP*, int& count) {
  // Set before the checks, so the caller's variable holds 0 even when the call throws.
  count = 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!body || !parameters || !parameters->_SoftwareConfiguration)
    KyrSubdBlockThrowInternalError(0x2000d);
  KYR_NOT_YET_BUILT("KyrSubdIntersectKernel");
}
