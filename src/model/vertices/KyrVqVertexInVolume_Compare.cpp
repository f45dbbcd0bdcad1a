/*
 * Compares two vertices in volume by the vertices they hold; an answer other than Outcome_Same for
 * these, even an error, becomes Outcome_Different.
 */
#include "KyrCompareTopoContextImp.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"

KyrCompareTopologyOutcome KyrVqVertexInVolume::CompareWithTopology(
    KyrCompareTopoContextImp& context, KyrVqTopology* other) {
  KyrVqVertexInVolume* domain = other ? other->CastToVertexInVolume() : nullptr;
  if (!domain) return Outcome_Error;
  return context.CompareTopologies(GetVertex(), domain->GetVertex()) == Outcome_Same
             ? Outcome_Same
             : Outcome_Different;
}
