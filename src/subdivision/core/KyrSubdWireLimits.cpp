#include "KyrSubdWireLimits.h"

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"

namespace {
// The vertex keeps the position in its twin data; without twin data it keeps nothing.
void GivePosition(KyrSubdBoundingVertex* vertex, KyrSubdPosition position) {
  vertex->SetPosiVs2DDisco(static_cast<int>(position));
}
}  // namespace

void KyrSubdWireLimits::SetPosition(KyrSubdPosition position) {
  if (!start_ || !end_) KyrSubdBlockThrowInternalError();
  position_ = position;
  GivePosition(start_, position);
  GivePosition(end_, position);
}
