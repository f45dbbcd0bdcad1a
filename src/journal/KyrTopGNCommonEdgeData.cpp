/*
 * Builds the parent's meta-class on the way to its own, so the two may be asked for in either
 * order.
 */
#include "KyrTopGNCommonEdgeData.h"

#include "KyrObjectModel.h"
#include "KyrTopGNCommonTopologyData.h"

const KyrOrxVirtualMetaClass* KyrTopGNCommonEdgeData::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopGNCommonEdgeData",
        KyrTopGNCommonTopologyData::StaticMetaClass());  // kept until the process ends
  return meta;
}
