/*
 * Supplies the common part of the in-place modification: identity, meta-class and a freeze mode
 * fixed to on. The mapping work belongs to KyrVqTopModify, the concrete class that KyrCreateModify
 * returns behind this interface. That function takes the factory from the inside body, so the body
 * has to be in a factory before the operator is made.
 */
#include "KyrTopModify.h"

#include "KyrBody.h"
#include "KyrBodyFreezeMode.h"
#include "KyrExtTopOperator.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrVqTopModify.h"

KyrTopModify::KyrTopModify(KyrGeoFactory* factory, const KyrTopData& data,
                           KyrExtTopOperator* extension)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, extension) {}

KyrTopModify::~KyrTopModify() = default;

const KyrOrxVirtualMetaClass* KyrTopModify::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopModify", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopModify::KyrTopModify_MetaClass() { return StaticMetaClass(); }

const KyrOrxVirtualMetaClass* KyrTopModify::GetMetaClass() const { return StaticMetaClass(); }

const KyrString KyrTopModify::_OperatorId("TopModify");

const char* KyrTopModify::GetOperatorId() const { return "TopModify"; }

KyrTopModify* KyrCreateModify(KyrBody* inside, const KyrTopData& data, unsigned int vertexMapType) {
  KyrGeoFactory* factory = inside ? inside->GetFactory() : nullptr;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Only reports: the value is passed on unchanged and later becomes part of the mapping strategy.
  if (vertexMapType != 1 && vertexMapType != 2) KyrOrxnull(__FILE__, __LINE__);
  return new KyrVqTopModify(factory, data, inside, vertexMapType);
}
