/*
 * Fetches the meta object by name, keeping no copy of it here.
 */
#include "KyrHVertex.h"

#include "KyrOrxPlatformInterfaces.h"

const KyrMetaClass* KyrHVertex::MetaObject() { return KyrOrxPlatformMetaObject("KyrHVertex"); }
