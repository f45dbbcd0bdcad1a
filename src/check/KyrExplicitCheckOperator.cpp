/*
 * Defines the operator's identifier and timer as static objects, and its meta-class, which the
 * first call builds with KyrTopOperator's meta-class as parent and later calls reuse.
 */
#include "KyrExplicitCheckOperator.h"

#include "KyrObjectModel.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrExplicitCheckOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrExplicitCheckOperator",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrString KyrExplicitCheckOperator::_OperatorId("KyrExplicitCheckOperator");

KyrGeoOpTimer KyrExplicitCheckOperator::_Timer("KyrExplicitCheckOperator");
