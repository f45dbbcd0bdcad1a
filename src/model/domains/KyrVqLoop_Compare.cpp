#include "KyrCompareTopoContextImp.h"
#include "KyrVqLoop.h"

namespace {
// The orientation of a loop against its face: 0 for a full loop (location 2), -1 when it runs
// against its face, +1 otherwise.
short OrientationVsFace(const KyrVqLoop* loop) {
  if (loop->GetLocation() == 2) return 0;
  return loop->IsReversedInFace() ? -1 : 1;
}
}  // namespace

KyrCompareTopologyOutcome KyrVqLoop::CompareWithTopology(KyrCompareTopoContextImp& context,
                                                         KyrVqTopology* other) {
  KyrVqLoop* loop = other ? other->CastToLoop() : nullptr;
  if (!loop) return Outcome_Error;
  if (OrientationVsFace(this) != OrientationVsFace(loop)) {
    context.SetType(kCompareOrientation);
    return Outcome_Different;
  }
  return context.CompareEdgeDomains(this, loop);
}
