#include "KyrTopWireHealerOperator.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopWireHealerOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopWireHealerOperator",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
