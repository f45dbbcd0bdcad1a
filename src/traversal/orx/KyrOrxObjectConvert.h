#pragma once

#include "KyrGeoOperator.h"

class KyrGeoFactory;
class KyrOrxVirtualMetaClass;

/// The abstract converter of modeler objects, a geometric operator without data of its own. Its
/// objects are made by the topology implementation in use (KyrCreateOrxObjectConvert), which
/// answers null when none is present; a concrete converter supplies the run.
class KyrOrxObjectConvert : public KyrGeoOperator {
 public:
  ~KyrOrxObjectConvert() override;

  /// The class's meta-class ("KyrOrxObjectConvert"), made on first use over that of
  /// KyrGeoOperator and kept until the process ends.
  static const KyrOrxVirtualMetaClass* KyrOrxObjectConvert_MetaClass();
  /// The same meta-class as KyrOrxObjectConvert_MetaClass.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The class's meta-class.
  virtual const KyrOrxVirtualMetaClass* GetMetaClass() const;

 protected:
  /// A converter on `factory` (not counted; may be null): only the base is constructed.
  explicit KyrOrxObjectConvert(KyrGeoFactory* factory);
};
