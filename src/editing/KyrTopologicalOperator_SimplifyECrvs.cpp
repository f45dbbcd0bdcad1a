// The replacement of edge curves by simplified ones, edge by edge, after a compatible fusion.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeometry.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

// Answers the number of edges whose curve was replaced. An edge for which no simplified curve is
// found is left alone and not counted, and a null list gives 0.
int KyrTopologicalOperator::SimplifyECrvs(KyrListPtrKyrCell* edges, KyrBody* body, int flag) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody) KyrSubdBlockThrowInternalError(0x2000d);
  auto* session = new KyrSubdSession(KyrSubdBooleanFalse, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* lent = nullptr;
  int count = 0;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    // A collector already present is used as it is. `lent` stays null then, which later tells the
    // cleanup that there is nothing to detach or delete.
    if (!parameters->_GarbageCollector) {
      lent = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = lent;
    }
    parameters->SetConfiguration(GetSoftwareConfiguration());
    vqBody->EnsureInverseCache(vqBody, "SimplifyECrvs", 0);
    for (int i = 1; edges && i <= edges->Size(); ++i) {
      KyrCell* cell = (*edges)[i];
      KyrVqEdge* edge = cell ? KyrOrxTopologyImpl::GetImplementVqEdge(cell) : nullptr;
      if (!edge || !edge->IsInside(body, nullptr, 0)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
      // The edge and both its vertices must be unfrozen, since the update below modifies the edge.
      if (edge->IsFrozen() || start->IsFrozen() || end->IsFrozen())
        KyrSubdBlockThrowInternalError(0x2000d);
      KyrEdgeCurve* curve = nullptr;
      short orientation = 2;
      KyrPointOnEdgeCurve* from = nullptr;
      KyrPointOnEdgeCurve* to = nullptr;
      // Made anew for each edge: the calculation receives both arrays and the update takes them
      // over with the curve, so nothing carries over from the previous edge.
      KyrSubdArrayCurveP first(1), second(1);
      edge->CalculateSimplifiedCurve(curve, orientation, from, to, &first, &second, flag);
      if (!curve) continue;
      // A frozen old curve belongs to a frozen body too (an operand of the fusion whose edge the
      // simplified one was made from): it stays in the factory for that body.
      const KyrOrxObject* old = edge->GetGeometry();
      // Read before the update, while the edge still answers its old curve. A frozen curve gives
      // 1; an unfrozen or missing one gives 0.
      const int keepOld = old && old->IsFrozen() ? 1 : 0;
      edge->UpdateSimplifiedCurve(curve, orientation, from, to, keepOld, &first, &second);
      ++count;
    }
  } catch (KyrError& error) {
    // `lent` is set only after `parameters` was found non-null, so this access holds even when the
    // first check threw.
    if (lent) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(&error);
    delete session;
    if (lent) lent->Flush();
    delete lent;
    throw;
  }
  // The same order as in the handler: detach the collector, close the session, then flush and
  // delete the collector.
  if (lent) parameters->_GarbageCollector = nullptr;
  session->SubdCleaner(nullptr);
  delete session;
  if (lent) lent->Flush();
  delete lent;
  return count;
}
