// Members of other homes that the face propagation waits for.

#include "KyrSharpness_Owed.h"

#include "KyrGeometricTypes.h"
#include "KyrSurface.h"
#include "KyrTopImprintCellManager.h"
#include "KyrtfoProjectPilot.h"

bool KyrSharpnessIsImprintCell(KyrCell* cell) {
  return KyrTopImprintCellManager::IsImprintCell(cell);
}

bool KyrSharpnessTFOProjectStatus(int project) {
  return GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(project));
}

// The related surface of a surface is the surface it is made on (itself for a basic surface);
// a missing one, or a plane, rules the face out of the canonical propagation.
bool KyrSharpnessRelatedSurfacesDisqualify(KyrSurface* surface, KyrSurface* reference) {
  KyrSurface* related = surface ? surface->GetUnderlyingSurface() : nullptr;
  KyrSurface* relatedReference = reference ? reference->GetUnderlyingSurface() : nullptr;
  if (!related || !relatedReference) return true;
  return related->IsATypeOf(KyrGeometricTypes::kPlane) ||
         relatedReference->IsATypeOf(KyrGeometricTypes::kPlane);
}
