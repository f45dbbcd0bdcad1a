/*
 * Gets the interface's meta object from the platform by class name.
 */
#include "KyrCellManifold.h"

#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrCellManifold::MetaObject() {
  return KyrOrxPlatformMetaObject("KyrCellManifold");
}
