/*
 * Makes the checker's metaclass on the first request, with the parent checker's metaclass as its
 * base, and returns the same pointer afterwards.
 */
#include "KyrShellIntersectionChecker.h"

#include "KyrIntersectionChecker.h"
#include "KyrObjectModel.h"

const KyrOrxVirtualMetaClass* KyrShellIntersectionChecker::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrShellIntersectionChecker",
        KyrIntersectionChecker::StaticMetaClass());  // kept until the process ends
  return meta;
}
