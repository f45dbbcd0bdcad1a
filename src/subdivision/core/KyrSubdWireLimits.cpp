#include "KyrSubdWireLimits.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"

namespace {
// The vertex keeps the position in its twin data; without twin data it keeps nothing.
void GivePosition(KyrSubdBoundingVertex* vertex, KyrSubdPosition) {
  if (vertex->GetTwinData()) KYR_NOT_YET_BUILT("KyrSubdBoundingVertex::SetPosiVs2DDisco");
}
}  // namespace

void KyrSubdWireLimits::SetPosition(KyrSubdPosition position) {
  if (!start_ || !end_) KyrSubdBlockThrowInternalError();
  position_ = position;
  GivePosition(start_, position);
  GivePosition(end_, position);
}
