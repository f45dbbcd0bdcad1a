// Members of other homes that the face propagation waits for.

#include "KyrSharpness_Owed.h"

#include "KyrNotYetBuilt.h"
#include "KyrTopImprintCellManager.h"
#include "KyrtfoProjectPilot.h"

bool KyrSharpnessIsImprintCell(KyrCell* cell) { return KyrTopImprintCellManager::IsImprintCell(cell); }

bool KyrSharpnessTFOProjectStatus(int project) {
  return GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(project));
}

bool KyrSharpnessRelatedSurfacesDisqualify(KyrSurface*, KyrSurface*) {
  KYR_NOT_YET_BUILT("KyrTopPropagationFaceOrx::PropagateFrom (related surfaces of the rule)");
}
