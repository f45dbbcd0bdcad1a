/*
 * Creates the operator's meta-class on the first request, on top of KyrTopOperator's, and answers
 * that same object on later ones.
 */
#include "KyrTopEdgePropagation.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopEdgePropagation::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopEdgePropagation", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
