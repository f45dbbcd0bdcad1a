// The support procedures of the healers.

#include "KyrSubdBooleanOperators_Healing.h"

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_Gaps.h"
#include "KyrSubdSession.h"
#include "KyrVqBody.h"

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

// The merged-curve simplification of the given edges: an edge lying on an edge curve that
// gathers several curves gets a simpler one. The body given is not frozen (the healer passes
// only bodies it may change), so the simplification works on it in place.
void KyrSubdBooleanOperators::SimplifyEdgeCurves(KyrBody* body, KyrOrxJournalList* journal,
                                                 const KyrListPtrKyrCell& edges, int, int, int) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (edges.Size() == 0) return;
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  std::unique_ptr<KyrSoftwareConfiguration> made(configuration ? nullptr
                                                               : new KyrSoftwareConfiguration());
  MergedCurvesSimplify(body, edges, journal, configuration ? configuration : made.get(), 0);
}

