// The regenerated intersections tied to the free borders of the substituted faces, and the
// nature of the 2D bars that the decomposition graph asks about: a bar along regenerated
// intersections, a bar along remembered filling edges, or an ordinary bar.

#include "KyrCell.h"
#include "KyrFillingEdgesManager.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBar.h"
#include "KyrSubdConnector.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdPath.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrVqEdge.h"

namespace {

[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

}  // namespace

void KyrSubdContextForFastRunExt::LinkSubstitutedFreeBordersToRegeneratedCuttings() {
  if (!regeneratedIntersections_ || !regeneratedOriVsKeptFace_) return;
  const int count = regeneratedIntersections_->GetCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* occurrence = (*regeneratedIntersections_)[i];
    if (!occurrence) InternalError();
    KyrSubdIntersectionEdge* inter = occurrence->CastToIntersectionEdge();
    if (!inter) InternalError();
    if (i >= regeneratedOriVsKeptFace_->GetCount()) InternalError();
    const KyrSubdBoolean orientation = (*regeneratedOriVsKeptFace_)[i];
    auto* edge = dynamic_cast<KyrVqEdge*>(inter->GetClass());
    if (!edge) InternalError();
    KyrSubdArrayOccurenceP occurrences;
    edge->GetOccurences(occurrences);
    const int occurrenceCount = occurrences.GetCount();
    if (occurrenceCount < 2 || occurrenceCount >= 4) InternalError();
    // The border's edge curve: the last one among the occurrences.
    KyrSubdEdgeCurve* border = nullptr;
    for (int k = occurrenceCount - 1; k >= 0 && !border; --k)
      if (occurrences[k]) border = occurrences[k]->CastToEdgeCurve();
    if (!border) InternalError();
    if (!KyrSubdOccurence::IsLive(border)) InternalError();
    if (!border->GetTwinData()) {
      auto* data = new KyrSubdTwinEdgeData(border, 1);
      if (!data) InternalError();
      border->SetTwinData(data);
    }
    border->SetInter(inter);
    if (orientation == KyrSubdBooleanTrue)
      inter->SetLeft(border);
    else if (orientation == KyrSubdBooleanFalse)
      inter->SetRight(border);
    // A model edge of three occurrences is linked, but it is not a free border.
    if (occurrenceCount == 3) InternalError();
  }
}

int KyrSubdContextForFastRunExt::BarNature(KyrSubdBar* bar) {
  if (!bar) return 0;
  KyrSubdArrayEdgeP edges;
  bar->AppendEdges(edges);
  int nature = 0;
  if (regeneratedHTable_) {
    nature = 1;
    for (int i = 0; i < edges.GetCount() && nature == 1; ++i) {
      KyrSubdEdge* edge = edges[i];
      if (!edge) InternalError();
      KyrVqEdge* vqEdge = edge->GetVqEdge();
      auto* cell = vqEdge ? dynamic_cast<KyrCell*>(vqEdge->GetInterface()) : nullptr;
      if (!cell || regeneratedHTable_->LocateItem(cell) < 0) nature = 0;
    }
  }
  KyrSubdConnector* from = bar->_StartConnector;
  KyrSubdConnector* to = bar->_EndConnector;
  if (from && to && fillingEdgesManager_) {
    KyrPCurve* pcurve = nullptr;
    if (edges.GetCount() > 0) {
      if (!edges[0]) InternalError();
      pcurve = edges[0]->RetrievePCurve();
    }
    KyrSubdArrayVqEdgeP filling;
    if (fillingEdgesManager_->FindFillingEdges(from->_Vertex, to->_Vertex, pcurve, filling)) {
      // The bar's edges must be exactly the remembered filling edges (the run test on the
      // model edges of the bar).
      bool same = edges.GetCount() == filling.GetCount();
      for (int i = 0; i < edges.GetCount() && same; ++i) {
        KyrVqEdge* vqEdge = edges[i] ? edges[i]->GetVqEdge() : nullptr;
        bool found = false;
        for (int j = 0; j < filling.GetCount() && !found; ++j) found = filling[j] == vqEdge;
        same = found;
      }
      if (same) {
        if (nature == 1) InternalError();
        nature = 2;
      }
    }
  }
  return nature;
}

int32_t KyrSubdContextForFastRunExt::ComputeOrientationForNonOrientedPath(KyrSubdPath* path) {
  if (!path || path->GetBarCount() != 2) return 0;
  const int first = BarNature(path->GetBar(0));
  const int second = BarNature(path->GetBar(1));
  return (first == 1 && second == 2) || (first == 2 && second == 1) ? 1 : 0;
}
