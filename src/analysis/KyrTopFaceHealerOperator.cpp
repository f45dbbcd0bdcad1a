#include "KyrTopFaceHealerOperator.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopFaceHealerOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopFaceHealerOperator",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
