/*
 * Compares two vertex-in-face domains through the context, the vertices first and the points on
 * surface only if the vertices are the same.
 */
#include "KyrCompareTopoContextImp.h"
#include "KyrPointOnSurface.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

KyrCompareTopologyOutcome KyrVqVertexInFace::CompareWithTopology(KyrCompareTopoContextImp& context,
                                                                 KyrVqTopology* other) {
  KyrVqVertexInFace* domain = other ? other->CastToVertexInFace() : nullptr;
  if (!domain) return Outcome_Error;
  // Any outcome other than Same, Error included, becomes Different here.
  if (context.CompareTopologies(GetVertex(), domain->GetVertex()) != Outcome_Same)
    return Outcome_Different;
  return context.CompareGeometries(GetPointOnSurface(), domain->GetPointOnSurface()) == Outcome_Same
             ? Outcome_Same
             : Outcome_Different;
}
