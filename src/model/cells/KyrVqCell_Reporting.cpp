// Whether a journal reports a cell: the candidacy of a cell for journal reporting.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrTopGenericServiceQuestion.h"
#include "KyrTopImprintCellServices.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

bool KyrVqCell::IsCandidateForReporting(KyrBody* body, int mode) {
  return IsCandidateForReporting_Helper(body, mode, nullptr);
}

// In record mode the question goes through the service manager, otherwise straight to the kernel.
// Both routes carry the same body and mode.
bool KyrVqCell::IsCandidateForReporting_Helper(KyrBody* body, int mode,
                                               KyrSoftwareConfiguration* configuration) {
  if (!KyrTopGenericServiceManager::IsRecordModeON())
    return IsCandidateForReporting_Kernel(body, mode, configuration);

  // Asked as a recordable question of the service manager.
  bool answer = false;
  KyrCell* cell = static_cast<KyrCell*>(GetInterface());
  KyrTopAskRecordedQuestion(
      body, configuration,
      [&](KyrGeoFactory* factory, const KyrTopData* data) {
        return KyrTopGenericServiceManager::Create_IsCandForRepManager(factory, data, body, cell,
                                                                       static_cast<short>(mode));
      },
      [&](KyrTopGenericServiceManager& manager) { answer = manager.GetResult_IsCanForRep() != 0; });
  // Stays false unless the result callback has run and read a nonzero result.
  return answer;
}

bool KyrVqCell::IsCandidateForReporting_Kernel(KyrBody* body, int mode,
                                               KyrSoftwareConfiguration*) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) {
    // A topology of another implementation is not a fault of the caller.
    if (!body || !KyrOrxTopologyImpl::GetImplementOrxTopo(body, KyrOrxTopologyImpl::kAnyObject))
      KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // The upward links must be current before the next test, which rejects a cell that has none in
  // this body's context.
  if (vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "IsCandidateForReporting", 1);
  if (!HasUpwardLinksInContextOfBody(vq)) return false;
  // Dimension 2 is reported and dimension 3 is not, whatever the mode; the mode matters only for
  // the lower dimensions.
  switch (GetDimension()) {
    case 2:
      return true;
    case 3:
      return false;
    default:
      break;
  }
  if (mode == 1) return true;
  // Mode 2 accepts edges outright, while a vertex falls through to the count at the end.
  if (mode == 2 && GetDimension() == 1) return true;
  if (mode == 3 && GetDimension() == 1 &&
      KyrTopImprintCellServices::HasImprintAttribut(static_cast<KyrCell*>(GetInterface())))
    return true;
  // The remaining cells qualify when they bound at most one cell: in mode 0 an edge between two
  // faces (count 2) is refused, a free border edge (count 1) is accepted.
  return GetNbBoundedCells(body, 0) <= 1;
}
