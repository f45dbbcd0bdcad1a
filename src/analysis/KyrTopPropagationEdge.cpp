/*
 * Supplies the run-time class description of the edge propagation operator, a single object that
 * later calls share.
 */
#include "KyrTopPropagationEdge.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopPropagationEdge::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopPropagationEdge", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}
