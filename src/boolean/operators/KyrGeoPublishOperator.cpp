/*
 * Makes a new cartesian point in a factory from the position of an existing point object.
 * KyrCreateGeoPublishOperator binds the factory, configuration and object without reading any
 * geometry; RunOperator then does the work and leaves the new point in result_, which is null
 * until then. The metaclass functions tie the class to the type tree under KyrGeoOperator.
 */
#include "KyrGeoPublishOperator.h"

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperator_MetaClass.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrObjectModel.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"

KyrGeoPublishOperator::KyrGeoPublishOperator(KyrGeoFactory* factory)
    : KyrGeoOperator(factory, nullptr, nullptr) {}

KyrGeoPublishOperator::~KyrGeoPublishOperator() = default;

const KyrOrxVirtualMetaClass* KyrGeoPublishOperator::KyrGeoPublishOperator_MetaClass() {
  // Built on the first call, so the parent's metaclass is obtained first, whatever order the
  // program's static objects are initialised in.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrGeoPublishOperator", KyrGeoOperator_MetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrGeoPublishOperator::StaticMetaClass() {
  return KyrGeoPublishOperator_MetaClass();
}

const KyrOrxVirtualMetaClass* KyrGeoPublishOperator::GetMetaClass() const {
  return KyrGeoPublishOperator_MetaClass();
}

KYR_DEFINE_POOL(KyrGeoPublishOperatorImpl, kyrorxPoolTEMP, 4)

KyrGeoPublishOperatorImpl::KyrGeoPublishOperatorImpl(KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration,
                                                     KyrIOrxObject* object)
    : KyrGeoPublishOperator(factory),
      configuration_(configuration),
      object_(object),
      result_(nullptr) {}

KyrGeoPublishOperatorImpl::~KyrGeoPublishOperatorImpl() = default;

// Only a point is published: its position, read as a 3D point, becomes a new cartesian point of
// the operator's factory. The object itself stays where it is.
int KyrGeoPublishOperatorImpl::RunOperator() {
  // A null object or one of another type ends the run quietly with result_ unchanged. The return
  // value is 0 on every path, so only result_ tells whether a point was made.
  if (!object_ || !object_->IsImplementationOfType(KyrGeometricTypes::kPoint)) return 0;
  auto* point =
      dynamic_cast<KyrPoint*>(object_->GetImplementationForType(KyrGeometricTypes::kPoint));
  KyrGeoFactory* factory = GetFactory();
  // Unlike a wrong type, an object that claims to be a point but yields none, or a null factory,
  // is reported.
  if (!point || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrMathPoint position;
  position = point->GetMathPoint();
  // Running again creates another point and overwrites the pointer to the previous one.
  result_ = factory->CreateCartesianPoint(position);
  return 0;
}

KyrGeoPublishOperator* KyrCreateGeoPublishOperator(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration,
                                                   KyrIOrxObject* object) {
  auto* publisher = new KyrGeoPublishOperatorImpl(factory, configuration, object);
  if (!publisher) return nullptr;
  // A null object is reported but still gets an operator, whose run produces no point.
  if (!object) KyrOrxnull(__FILE__, __LINE__);
  return publisher;
}
