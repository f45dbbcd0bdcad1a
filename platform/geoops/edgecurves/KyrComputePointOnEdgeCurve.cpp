// The point of an edge curve at a parameter, answered by a hint that already stands there.

#include "KyrComputePointOnEdgeCurve.h"

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"

// Checks its arguments, then tries the hints in order and turns to the factory only when neither
// matches, so the caller may get back a point it already holds.
KyrPointOnEdgeCurve* ComputePointOnEdgeCurve(KyrGeoFactory* factory, KyrCurve* curve,
                                             const KyrCrvParam& param, KyrEdgeCurve* edgeCurve,
                                             short orientation, KyrPointOnEdgeCurve* hint1,
                                             KyrPointOnEdgeCurve* hint2) {
  if (!factory || !curve || !edgeCurve ||
      (orientation != 1 && orientation != -1 && orientation != 2)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  for (KyrPointOnEdgeCurve* hint : {hint1, hint2}) {
    if (!hint || hint->GetEdgeCurve() != edgeCurve) continue;
    KyrCrvParam own;
    // The order matters: `own` is compared only once GetParam has filled it, so a hint with no
    // parameter on `curve` is passed over.
    if (hint->GetParam(curve, own) && curve->IsEqualForCrvParam(own, param)) return hint;
  }
  return factory->CreatePointOnEdgeCurve(curve, param, edgeCurve);
}
