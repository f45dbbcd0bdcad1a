#include "KyrPositionPtFaceOperator.h"

#include "KyrObjectModel.h"

const KyrOrxVirtualMetaClass* KyrPositionPtFaceOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrPositionPtFaceOperator",
        KyrOrxVirtualMetaClass::OrxVirtual());  // kept until the process ends
  return meta;
}
