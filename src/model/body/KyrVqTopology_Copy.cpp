// The copies and moves of the model's classes that have none of their own yet: the platform's
// base would make a null report and go on, which would let a copy of a body lose that part
// silently; the model names the missing member instead.

#include <string>

#include "KyrNotYetBuilt.h"
#include "KyrVqTopology.h"

KyrIOrxObject* KyrVqTopology::Clone(KyrCloneManager&) {
  const std::string member = std::string(IsA()) + "::Clone";
  KYR_NOT_YET_BUILT(member.c_str());
}

void KyrVqTopology::Move3D(KyrTransfoManager&) {
  const std::string member = std::string(IsA()) + "::Move3D";
  KYR_NOT_YET_BUILT(member.c_str());
}
