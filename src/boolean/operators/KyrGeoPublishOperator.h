#pragma once

#include "KyrGeoOperator.h"
#include "KyrOrxPool.h"

class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxVirtualMetaClass;
class KyrPoint;
class KyrSoftwareConfiguration;

/// The geometric operator that publishes a point into a geometry factory: run on a modeler
/// object that is a point, it creates a cartesian point of the operator's factory at the
/// point's coordinates. Any other object publishes nothing. Made by
/// KyrCreateGeoPublishOperator; the caller deletes it.
class KyrGeoPublishOperator : public KyrGeoOperator {
 public:
  ~KyrGeoPublishOperator() override;

  /// The class's meta-class, made on first use over that of KyrGeoOperator and kept until the
  /// process ends.
  static const KyrOrxVirtualMetaClass* KyrGeoPublishOperator_MetaClass();
  /// The same meta-class as KyrGeoPublishOperator_MetaClass.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The class's meta-class.
  virtual const KyrOrxVirtualMetaClass* GetMetaClass() const;

  /// The point the run created in the factory (the factory holds it), null before the run and
  /// when the object was not a point.
  virtual KyrPoint* GetResult() const = 0;

 protected:
  /// An operator on `factory`, with no configuration of the base.
  explicit KyrGeoPublishOperator(KyrGeoFactory* factory);
};

/// The publishing operator made by KyrCreateGeoPublishOperator.
class KyrGeoPublishOperatorImpl : public KyrGeoPublishOperator {
 public:
  KYR_DECLARE_POOL();

  /// An operator on `factory` that publishes `object` (not owned, may be null) with
  /// `configuration` (not owned); no result yet.
  KyrGeoPublishOperatorImpl(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                            KyrIOrxObject* object);
  ~KyrGeoPublishOperatorImpl() override;

  /// Publishes the object when it is a point: a cartesian point of the factory at its
  /// coordinates becomes the result. Answers 0 in every case; without factory the result stays
  /// null after a null report.
  int RunOperator() override;
  KyrPoint* GetResult() const override { return result_; }

  /// The configuration given at creation (not owned).
  KyrSoftwareConfiguration* GetConfiguration() const { return configuration_; }
  /// The object to publish (not owned).
  KyrIOrxObject* GetObject() const { return object_; }

 private:
  KyrSoftwareConfiguration* configuration_;
  KyrIOrxObject* object_;
  KyrPoint* result_;
};

/// A new operator on `factory` that publishes `object` with `configuration`. A null object is
/// a null report and the operator is still made (its run publishes nothing). Null when the
/// pooled allocation fails.
KyrGeoPublishOperator* KyrCreateGeoPublishOperator(KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration,
                                                   KyrIOrxObject* object);
