#include "KyrManifoldGroups.h"

#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrCellManifoldGroup::MetaObject() {
  return KyrOrxPlatformMetaObject("KyrCellManifoldGroup");
}
