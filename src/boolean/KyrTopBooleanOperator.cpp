/*
 * Asking for the parent's meta-class runs that class's own first-use creation, so the parent
 * exists before this one is constructed.
 */
#include "KyrTopBooleanOperator.h"

#include "KyrObjectModel.h"
#include "KyrTopologicalOperator.h"

const KyrOrxVirtualMetaClass* KyrTopBooleanOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopBooleanOperator",
        KyrTopologicalOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
