/*
 * Derives the interface identifier from its name once, then reuses it.
 */
#include "KyrIOrxStreamFactory.h"

#include "KyrOrxPlatformInterfaces.h"

const KyrIID& KyrIOrxStreamFactory::ClassIID() {
  static const KyrIID iid = KyrOrxInterfaceId("KyrIOrxStreamFactory");
  return iid;
}
