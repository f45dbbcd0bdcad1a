#include "KyrAdaptiveHashTable.h"
#include "KyrCompareTopoContextImp.h"
#include "KyrGeometricTypes.h"
#include "KyrMacroPoint.h"
#include "KyrOrxStrongTopologicalLinks.h"
#include "KyrOrxWeakTopologicalLinks.h"
#include "KyrVqVertex.h"

namespace {
// Whether `point` of a macro point takes part in the comparison: found in the point filter, or
// without filter used by some topology (a strong or weak topological link).
bool TakesPart(const KyrPoint* point, KyrAdaptiveHashTable* filter) {
  if (filter) return filter->Locate(const_cast<KyrPoint*>(point)) != nullptr;
  return KyrOrxStrongTopologicalLinks::Count(point) + KyrOrxWeakTopologicalLinks::Count(point) != 0;
}
}  // namespace

// Two vertices are the same when their points are found the same. With useless points
// ignored, both points must be macro points, and each point of the first that takes part must
// find a point of the second found the same (one point of the second may answer for several);
// when none takes part, the macro points themselves are compared.
KyrCompareTopologyOutcome KyrVqVertex::CompareWithTopology(KyrCompareTopoContextImp& context,
                                                           KyrVqTopology* other) {
  KyrVqVertex* vertex = other ? other->CastToVertex() : nullptr;
  if (!vertex) return Outcome_Error;
  if (context.GetCompareLyingOns() && !context.CompareLyingOns(this, vertex))
    return Outcome_Different;
  KyrPoint* point1 = GetPoint();
  KyrPoint* point2 = vertex->GetPoint();
  if (!context.GetIgnoreUselessPoints()) return context.CompareGeometries(point1, point2);

  auto* macro1 = point1 && point1->IsATypeOf(KyrGeometricTypes::kMacroPoint)
                     ? static_cast<KyrMacroPoint*>(point1)
                     : nullptr;
  auto* macro2 = point2 && point2->IsATypeOf(KyrGeometricTypes::kMacroPoint)
                     ? static_cast<KyrMacroPoint*>(point2)
                     : nullptr;
  if (!macro1 || !macro2) {
    context.RaiseFailure();
    return Outcome_Error;
  }
  int takingPart = 0;
  for (int i = 1; i <= macro1->GetNumberOfPoints(); ++i) {
    KyrPoint* point = macro1->GetPoint(i);
    if (!point || !TakesPart(point, context.GetPointFilter())) continue;
    ++takingPart;
    bool found = false;
    for (int j = 1; j <= macro2->GetNumberOfPoints() && !found; ++j)
      found = context.CompareGeometries(point, macro2->GetPoint(j)) == Outcome_Same;
    if (!found) return Outcome_Different;
  }
  if (takingPart == 0) return context.CompareGeometries(macro1, macro2);
  context.AddMacroPointPair(macro1, macro2);
  return Outcome_Same;
}
