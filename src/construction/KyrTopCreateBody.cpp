/*
 * Makes the "KyrTopCreateBody" meta-class on the first request, over that of KyrTopOperator, and
 * returns the same object afterwards.
 */
#include "KyrTopCreateBody.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopCreateBody::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopCreateBody", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
