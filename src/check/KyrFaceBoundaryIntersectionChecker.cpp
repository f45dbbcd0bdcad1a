/*
 * Supplies the checker's meta-class, built on the first call with KyrIntersectionChecker's
 * meta-class as parent and shared by later calls.
 */
#include "KyrFaceBoundaryIntersectionChecker.h"

#include "KyrIntersectionChecker.h"
#include "KyrObjectModel.h"

const KyrOrxVirtualMetaClass* KyrFaceBoundaryIntersectionChecker::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrFaceBoundaryIntersectionChecker",
        KyrIntersectionChecker::StaticMetaClass());  // kept until the process ends
  return meta;
}
