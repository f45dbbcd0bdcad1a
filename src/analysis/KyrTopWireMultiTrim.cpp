#include "KyrTopWireMultiTrim.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopWireMultiTrim::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopWireMultiTrim", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
