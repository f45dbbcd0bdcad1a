/*
 * Builds the interface identifier on the first call and keeps it afterwards.
 */
#include "KyrICreateInstance.h"

#include "KyrOrxPlatformInterfaces.h"

const KyrIID& KyrICreateInstance::ClassIID() {
  static const KyrIID iid = KyrOrxInterfaceId("KyrICreateInstance");
  return iid;
}
