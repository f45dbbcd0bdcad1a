/*
 * Compares two wires as edge domains through the context, whose outcome is returned unchanged.
 */
#include "KyrCompareTopoContextImp.h"
#include "KyrVqWire.h"

KyrCompareTopologyOutcome KyrVqWire::CompareWithTopology(KyrCompareTopoContextImp& context,
                                                         KyrVqTopology* other) {
  KyrVqWire* wire = other ? other->CastToWire() : nullptr;
  // A null topology ends here too, like a failed cast.
  if (!wire) return Outcome_Error;
  return context.CompareEdgeDomains(this, wire);
}
