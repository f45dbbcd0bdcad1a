/*
 * Hands every caller the same meta-class pointer, which KyrTopGNCommonEdgeData also takes as the
 * parent of its own.
 */
#include "KyrTopGNCommonTopologyData.h"

#include "KyrObjectModel.h"

const KyrOrxVirtualMetaClass* KyrTopGNCommonTopologyData::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopGNCommonTopologyData",
        KyrOrxVirtualMetaClass::OrxVirtual());  // kept until the process ends
  return meta;
}
