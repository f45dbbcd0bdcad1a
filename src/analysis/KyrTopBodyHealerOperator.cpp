#include "KyrTopBodyHealerOperator.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopBodyHealerOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopBodyHealerOperator",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
