/*
 * Turns the edges of a bar into boundary edges of the loop, by two routes. One makes a new edge
 * curve for each bar edge; the other moves the bar's existing bounding edges out of the domain
 * that holds them. Both get the edges from the same helper, ask the bar for each orientation and
 * end in LinkBoundary, so the loop receives the edges in bar order.
 */
#include "KyrNotYetBuilt.h"
#include "KyrPCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"

void KyrVqLoop::CreateGraphObjects(KyrSubdGraph&) {
  KYR_NOT_YET_BUILT("KyrVqLoop::CreateGraphObjects");
}

void KyrVqLoop::CreateGraphObjectsFlatLoop(KyrSubdGraph&) {
  KYR_NOT_YET_BUILT("KyrVqLoop::CreateGraphObjectsFlatLoop");
}

namespace {
// The edges of a bar in bar order; a bar with both or neither shape raises 0x2000d.
void EdgesOfBar(KyrSubdBar* bar, KyrSubdArrayEdgeP& edges) {
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  // Equal tests mean that both pointers are set or both are null, so past this line exactly one of
  // the two shapes is present.
  if ((bar->_Edge != nullptr) == (bar->_Edges != nullptr)) KyrSubdBlockThrowInternalError(0x2000d);
  if (bar->_Edge) {
    edges.Add(bar->_Edge);
    return;
  }
  for (int i = 0; i < bar->_Edges->GetCount(); ++i) edges.Add((*bar->_Edges)[i]);
}
}  // namespace

void KyrVqLoop::BuildBarEdges(KyrSubdBar* bar) {
  KyrSubdArrayEdgeP edges(4);
  EdgesOfBar(bar, edges);
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    // Both end vertices are checked before the curve is made, because its constructor arguments
    // call through them.
    if (!KyrSubdOccurence::IsLive(edge) || !edge->GetStart() || !edge->GetEnd())
      KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdgeCurve* curve = new KyrSubdEdgeCurve(
        edge->RetrievePCurve(), edge->GetStart()->RetrievePOEC(), edge->GetEnd()->RetrievePOEC());
    if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
    curve->SetIsModifiable(KyrSubdBooleanTrue);
    int orientation = 2;
    // The curve is linked to no loop yet, so if the orientation query throws it is deleted here
    // before the error goes on.
    try {
      orientation = bar->GetEdgeOrientation(edge);
    } catch (...) {
      curve->IsolateAndDelete();
      throw;
    }
    LinkBoundary(curve, static_cast<KyrSubdBoolean>(orientation));
  }
}

void KyrVqLoop::ExportBarEdges(KyrSubdBar* bar) {
  KyrSubdArrayEdgeP edges(4);
  EdgesOfBar(bar, edges);
  for (int i = 0; i < edges.GetCount(); ++i)
    ExportEdgeInLoop(edges[i], static_cast<KyrSubdBoolean>(bar->GetEdgeOrientation(edges[i])));
}

void KyrVqLoop::ExportEdgeInLoop(KyrSubdEdge* edge, KyrSubdBoolean orientation) {
  KyrSubdBoundingEdge* bounding = dynamic_cast<KyrSubdBoundingEdge*>(edge);
  if (!KyrSubdOccurence::IsLive(edge) || !bounding) KyrSubdBlockThrowInternalError(0x2000d);
  constexpr uint32_t kKeptBit = 0x100000;
  KyrVqCell* cell = edge->GetClass();
  const bool kept = cell && cell->HasStateBits(kKeptBit);
  if (kept) cell->ClearStateBits(kKeptBit);
  // The edge leaves its former domain, if it has one, before this loop links it.
  if (KyrVqEdgeDomain* holder = edge->RetrieveEdgeDomain()) holder->RemoveEdge(bounding);
  LinkBoundary(bounding, orientation);
  if (kept) cell->SetStateBits(kKeptBit);
}
