// Members of other steps that the simplification of a skin group's shell calls and that are not
// there yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdSkinGroup_SimplifOwed.h"
#include "KyrTopImprintCellServices.h"

namespace KyrSubdSkinGroupSimplifOwed {

bool IsForceImprintSimplification() {
  return KyrTopImprintCellServices::IsImprint_ForceImprintSimplification();
}
}  // namespace KyrSubdSkinGroupSimplifOwed
