/*
 * Gets the interface's meta object from the platform by class name.
 */
#include "KyrDeclarativeManifold.h"

#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrDeclarativeManifold::MetaObject() {
  return KyrOrxPlatformMetaObject("KyrDeclarativeManifold");
}
