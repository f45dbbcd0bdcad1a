#include "KyrIntersectionChecker.h"

#include "KyrChecker.h"
#include "KyrObjectModel.h"

const KyrOrxVirtualMetaClass* KyrIntersectionChecker::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrIntersectionChecker", KyrChecker::StaticMetaClass());  // kept until the process ends
  return meta;
}
