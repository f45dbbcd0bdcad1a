/*
 * Supplies the "TopModify" operator identifier and a meta-class that is made over that of
 * KyrTopOperator when first asked for.
 */
#include "KyrTopModify.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopModify::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopModify", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrString KyrTopModify::_OperatorId("TopModify");
