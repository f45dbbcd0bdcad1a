#include "KyrCompareTopoContextImp.h"
#include "KyrEdgeCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

// Two edges are the same when they run the same way on their curves, lie on the same
// containers (when lying-ons are compared), have the same points at their ends, the same
// vertices and curves found the same. In diagnosis mode a difference of the orientation or of
// an end point is recorded in the diagnostic that holds the edges' vertices already.
KyrCompareTopologyOutcome KyrVqEdge::CompareWithTopology(KyrCompareTopoContextImp& context,
                                                         KyrVqTopology* other) {
  KyrVqEdge* edge = other ? other->CastToEdge() : nullptr;
  if (!edge) return Outcome_Error;
  auto different = [&]() {
    if (context.IsDiagnosisMode())
      context.RecordDifference(GetInterface(), edge->GetInterface(), kCompareGeometric);
    return Outcome_Different;
  };
  short orientation1 = 0, orientation2 = 0;
  KyrEdgeCurve* curve1 = GetCurve(&orientation1);
  KyrEdgeCurve* curve2 = edge->GetCurve(&orientation2);
  if (orientation1 != orientation2) return different();
  if (context.GetCompareLyingOns() && !context.CompareLyingOns(this, edge))
    return Outcome_Different;

  KyrVqVertex *start1 = nullptr, *end1 = nullptr, *start2 = nullptr, *end2 = nullptr;
  GetVerticesImpl(&start1, &end1);
  edge->GetVerticesImpl(&start2, &end2);
  auto interfaceOf = [](KyrVqVertex* vertex) { return vertex ? vertex->GetInterface() : nullptr; };
  if (context.IsDiagnosisMode() && start1 && start2) {
    KyrCompareDiagnostic* found = context.FindDiagnostic(interfaceOf(start1), interfaceOf(start2));
    if (!found) found = context.FindDiagnostic(interfaceOf(end1), interfaceOf(end2));
    context.SetCurrentDiagnostic(found);
  }
  KyrPointOnEdgeCurve *startPoint1 = nullptr, *endPoint1 = nullptr;
  KyrPointOnEdgeCurve *startPoint2 = nullptr, *endPoint2 = nullptr;
  GetVerticesPointsOnEdgeCurve(&startPoint1, &endPoint1);
  edge->GetVerticesPointsOnEdgeCurve(&startPoint2, &endPoint2);
  if (context.CompareGeometries(startPoint1, startPoint2) != Outcome_Same) return different();
  if (context.IsDiagnosisMode() && end1 && end2)
    context.SetCurrentDiagnostic(context.FindDiagnostic(interfaceOf(end1), interfaceOf(end2)));
  if (context.CompareGeometries(endPoint1, endPoint2) != Outcome_Same) return different();

  if (!start1 || !end1 || !start2 || !end2) {
    context.RaiseFailure();
    return Outcome_Error;
  }
  if (context.CompareTopologies(start1, start2) != Outcome_Same ||
      context.CompareTopologies(end1, end2) != Outcome_Same)
    return Outcome_Different;
  return context.CompareGeometries(curve1, curve2) == Outcome_Same ? Outcome_Same
                                                                   : Outcome_Different;
}
