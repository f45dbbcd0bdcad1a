/*
 * Asks the platform for the meta object by name on each call.
 */
#include "KyrHGeometry.h"

#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrHGeometry::MetaObject() { return KyrOrxPlatformMetaObject("KyrHGeometry"); }
