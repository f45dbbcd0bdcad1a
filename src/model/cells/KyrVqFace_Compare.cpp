#include "KyrCompareTopoContextImp.h"
#include "KyrSurface.h"
#include "KyrVqFace.h"

// Two faces are the same when they run the same way on surfaces found the same and their
// located domains are found the same.
KyrCompareTopologyOutcome KyrVqFace::CompareWithTopology(KyrCompareTopoContextImp& context,
                                                         KyrVqTopology* other) {
  KyrVqFace* face = other ? other->CastToFace() : nullptr;
  if (!face) return Outcome_Error;
  short orientation1 = 0, orientation2 = 0;
  KyrSurface* surface1 = GetSurface(&orientation1);
  KyrSurface* surface2 = face->GetSurface(&orientation2);
  if (orientation1 != orientation2) {
    context.SetType(kCompareOrientation);
    return Outcome_Different;
  }
  const KyrCompareTopologyOutcome outcome = context.CompareGeometries(surface1, surface2);
  if (outcome != Outcome_Same) {
    context.SetType(outcome == Outcome_Different ? kCompareGeometric : kCompareUnexpected);
    return outcome;
  }
  return context.CompareLocatedDomains(GetDomains(), face->GetDomains());
}
