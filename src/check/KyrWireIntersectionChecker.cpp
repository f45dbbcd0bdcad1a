/*
 * Builds the meta-class on the first call and hands the same pointer back on later ones, parent
 * meta-class first.
 */
#include "KyrWireIntersectionChecker.h"

#include "KyrIntersectionChecker.h"
#include "KyrObjectModel.h"

const KyrOrxVirtualMetaClass* KyrWireIntersectionChecker::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrWireIntersectionChecker",
        KyrIntersectionChecker::StaticMetaClass());  // kept until the process ends
  return meta;
}
