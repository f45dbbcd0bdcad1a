#include "KyrVqTopologyDynObject.h"

void KyrVqTopologyDynObject::Clear() {
  nextDomainForOldStream = nullptr;
  KyrOrxDynObject::Clear();
}

bool KyrVqTopologyDynObject::IsUseless() const {
  return !nextDomainForOldStream && KyrOrxDynObject::IsUseless();
}
