#include "KyrGMDRepLabelServices.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrGMDRepLabelServices::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrGMDRepLabelServices",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
