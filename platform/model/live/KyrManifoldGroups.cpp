/*
 * Each MetaObject asks the platform lookup for its interface by literal name on every call and
 * keeps no copy of the result here.
 */
#include "KyrManifoldGroups.h"

#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrCellManifoldGroup::MetaObject() {
  return KyrOrxPlatformMetaObject("KyrCellManifoldGroup");
}

const KyrMetaClass* KyrContextualManifoldGroup::MetaObject() {
  return KyrOrxPlatformMetaObject("KyrContextualManifoldGroup");
}

const KyrMetaClass* KyrHierarchicalManifoldGroup::MetaObject() {
  return KyrOrxPlatformMetaObject("KyrHierarchicalManifoldGroup");
}
