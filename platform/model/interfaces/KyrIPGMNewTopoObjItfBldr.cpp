/*
 * Defines the builder's interface identifier by passing its name to KyrOrxInterfaceId.
 */
#include "KyrIPGMNewTopoObjItfBldr.h"

#include "KyrOrxPlatformInterfaces.h"

const KyrIID IID_KyrIPGMNewTopoObjItfBldr = KyrOrxInterfaceId("KyrIPGMNewTopoObjItfBldr");
