/*
 * Builds the interface identifier from its name once, on first call.
 */
#include "KyrIOrxSmartBodyDuplicator.h"

const KyrIID& KyrIOrxSmartBodyDuplicator::ClassIID() {
  static const KyrIID iid = KyrGUID::FromName("IID_KyrIOrxSmartBodyDuplicator");
  return iid;
}
