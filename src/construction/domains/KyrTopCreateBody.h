#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrExtTopCreateBody;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrRawCollint;
class KyrTopData;
class KyrUnicodeString;

/// The create-body operator: a new body made of domains taken from existing bodies, each with
/// an optional location. The work is its extension's (KyrExtTopCreateBody); the operator runs
/// with freeze mode 1. Made by the KyrCreateTopCreateBody functions.
class KyrTopCreateBody : public KyrTopOperator {
 public:
  /// An operator on `factory` with `data` and the extension `extension` (owned).
  KyrTopCreateBody(KyrGeoFactory* factory, const KyrTopData& data, KyrExtTopCreateBody* extension);

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The operator identifier, "TopCreateBody".
  static const char* GetDefaultOperatorId();
  const char* GetOperatorId() const override;

  /// Asks the run to make sure of the new body's upward links in its own context (`force` not
  /// 0). An operator whose extension cannot be had makes a null report.
  void ForceActivate(unsigned char force);
  /// Whether the operator can be recorded (its extension's test); false without extension.
  bool IsRecordable() const override;
  /// Writes the input record through the extension (KyrExtTopCreateBody::WriteInput); a null
  /// report and nothing written without extension (KyrTopCreateBody_Record.cpp).
  void WriteInput(KyrOrxStream& stream) override;
  /// The extension, null when none.
  KyrExtTopCreateBody* GetCreateBodyExtension() const;

  void RequireDefinitionOfInputAndOutputObjects() override;
};

/// A create-body operator for `domains` (at least one, else a null report and null) with the
/// role of output `role` and the input bodies `inputs`, no locations.
KyrTopCreateBody* KyrCreateTopCreateBody(const KyrUnicodeString& role,
                                         const KyrListPtrKyrBody& inputs, KyrGeoFactory* factory,
                                         const KyrTopData& data,
                                         const KyrListPtrKyrDomain& domains);
/// The same with `locations` (their count is not checked against the domains').
KyrTopCreateBody* KyrCreateTopCreateBody(const KyrUnicodeString& role,
                                         const KyrListPtrKyrBody& inputs, KyrGeoFactory* factory,
                                         const KyrTopData& data,
                                         const KyrListPtrKyrDomain& domains,
                                         const KyrRawCollint& locations);
/// The same with one input body; `locations` must hold one value per domain.
KyrTopCreateBody* KyrCreateTopCreateBody(const KyrUnicodeString& role, KyrBody* input,
                                         KyrGeoFactory* factory, const KyrTopData& data,
                                         const KyrListPtrKyrDomain& domains,
                                         const KyrRawCollint& locations);
/// A create-body operator for `domains` (at least one) without role nor input bodies.
KyrTopCreateBody* KyrCreateTopCreateBody(KyrGeoFactory* factory, const KyrTopData& data,
                                         const KyrListPtrKyrDomain& domains);
/// The same with `locations`, which must hold one value per domain.
KyrTopCreateBody* KyrCreateTopCreateBody(KyrGeoFactory* factory, const KyrTopData& data,
                                         const KyrListPtrKyrDomain& domains,
                                         const KyrRawCollint& locations);
