#include "KyrPositionPtVolOperator.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrPositionPtVolOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrPositionPtVolOperator",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
