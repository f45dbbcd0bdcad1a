// The support procedures of the healers.

#include "KyrSubdBooleanOperators_Healing.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_Gaps.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

KyrBody* KyrSubdBooleanOperators::RemoveGapsKeepingCurves(KyrGeoFactory* factory,
                                                          KyrSoftwareConfiguration*, KyrBody* body,
                                                          KyrOrxJournalList*) {
  if (!factory || !body) return nullptr;
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vq) return nullptr;
  ActivateBody(body);
  const double resolution = factory->GetResolution();
  for (int dimension : {1, 0}) {
    KyrListPtrKyrCell cells;
    vq->GetAllCells(cells, dimension);
    for (int i = 1; i <= cells.Size(); ++i)
      if (ComputeGapInActiveBody(cells[i]) > resolution)
        KYR_NOT_YET_BUILT(
            "KyrSubdBooleanOperators::RemoveGapsKeepingCurves (closing a gap wider than the "
            "resolution)");
  }
  return body;
}

void KyrSubdBooleanOperators::SimplifyEdgeCurves(KyrBody* body, KyrOrxJournalList*,
                                                 const KyrListPtrKyrCell& edges, int, int, int) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqEdge* edge = edges[i] ? KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]) : nullptr;
    KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
    if (!curve) continue;
    for (int k = 1; k <= curve->GetNumberOfCurves(); ++k)
      if (dynamic_cast<KyrEdgeCurve*>(curve->GetCurve(k)))
        KYR_NOT_YET_BUILT(
            "KyrSubdBooleanOperators::SimplifyEdgeCurves (an edge curve nesting merged curves)");
  }
}

