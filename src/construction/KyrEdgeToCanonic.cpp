#include "KyrEdgeToCanonic.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrEdgeToCanonic::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrEdgeToCanonic", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
