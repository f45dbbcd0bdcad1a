/*
 * Provides a meta-class made on the first request over that of KyrTopOperator, and the identifier
 * string "TopGeometricalMapping" as a static constant.
 */
#include "KyrTopGeometricalMapping.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrTopGeometricalMapping::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopGeometricalMapping",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrString KyrTopGeometricalMapping::_OperatorId("TopGeometricalMapping");
