#include "KyrTopPropagationFace.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopPropagationFace::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopPropagationFace", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
