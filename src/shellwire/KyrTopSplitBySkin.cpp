/*
 * Makes the split operator's meta-class on the first request and answers that same object on later
 * ones.
 */
#include "KyrTopSplitBySkin.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopSplitBySkin::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopSplitBySkin", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
