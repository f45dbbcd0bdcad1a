/*
 * Gives the converter its run-time identity: the accessors all answer one meta-class object, built
 * over the geometric operator's, while construction only hands the factory to the base.
 */
#include "KyrOrxObjectConvert.h"

#include "KyrGeoOperator_MetaClass.h"
#include "KyrObjectModel.h"

KyrOrxObjectConvert::KyrOrxObjectConvert(KyrGeoFactory* factory)
    : KyrGeoOperator(factory, nullptr, nullptr) {}

KyrOrxObjectConvert::~KyrOrxObjectConvert() = default;

const KyrOrxVirtualMetaClass* KyrOrxObjectConvert::KyrOrxObjectConvert_MetaClass() {
  // The initialiser of a local static runs once, even when several threads make the first call.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrOrxObjectConvert", KyrGeoOperator_MetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrOrxObjectConvert::StaticMetaClass() {
  return KyrOrxObjectConvert_MetaClass();
}

const KyrOrxVirtualMetaClass* KyrOrxObjectConvert::GetMetaClass() const {
  return KyrOrxObjectConvert_MetaClass();
}
