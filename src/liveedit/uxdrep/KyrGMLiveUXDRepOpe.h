#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrCell;
class KyrExtTopOperator;
class KyrGMLiveUXDRepOpeImpl;
class KyrGeoFactory;
class KyrMathPoint;
class KyrOrxOperator;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrSoftwareConfiguration;
class KyrTopData;

/// The public parameter-edit representation operator: its work is its extension
/// (KyrGMLiveUXDRepOpeImpl, one of the feature kinds).
class KyrGMLiveUXDRepOpe : public KyrTopOperator {
 public:
  /// An operator on `factory` and `data` (freeze mode on) over `extension` (owned).
  KyrGMLiveUXDRepOpe(KyrGeoFactory* factory, KyrTopData* data, KyrExtTopOperator* extension);
  ~KyrGMLiveUXDRepOpe() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  const char* GetOperatorId() const override;
  /// The work, null after a null report when there is none.
  KyrGMLiveUXDRepOpeImpl* GetImpl() const;
  /// Appends the work's parameter bodies and manifold bodies (null entries included).
  void GetResultBodies(KyrListPtrKyrBody& parameterBodies, KyrListPtrKyrBody& manifoldBodies);

  bool IsRecordable() const override { return true; }
  void WriteInput(KyrOrxStream& stream) override;
  void Dump(KyrOrxOutput& out) override;
  void RequireDefinitionOfInputAndOutputObjects() override;
};

/// Makes the representation operator of the feature of the first current manifold, runs it and
/// appends its parameter bodies and manifold bodies to the two lists (the operator's own result
/// body is removed from the factory). 0, or 0x80004005 after flushing a KyrError raised during
/// the work; an error of the feature (a kind without representation) reaches the caller.
long KyrCreateUXDRepOpe(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                        KyrBody* body, KyrCell* locationCell, KyrMathPoint* locationPoint,
                        KyrListPtrKyrManifold& currentManifolds, KyrBody* firstBody,
                        KyrListPtrKyrManifold& firstManifolds,
                        KyrListPtrKyrManifoldParameter& parameters,
                        KyrListPtrKyrBody& parameterBodies, KyrListPtrKyrBody& manifoldBodies);

/// The replay loader of the operator, or null.
KyrOrxOperator* KyrLoadUXDRepOpe(KyrOrxStream& stream);
