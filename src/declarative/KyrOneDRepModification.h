#pragma once

#include "KyrManifoldModificationOrx.h"
#include "live/KyrManifoldParameter.h"

class KyrPersistentCellInfra;

/// A manifold modification of one editing operation, with the source of its new value; it can
/// push the value into the manifold's parameter that the live operation records.
class KyrOneDRepModification : public KyrManifoldModificationOrx {
 public:
  /// A copy of `other` (its source too).
  KyrOneDRepModification(const KyrOneDRepModification& other);
  /// The body, manifold and identifier of `other`; source 0.
  explicit KyrOneDRepModification(const KyrManifoldModification& other);
  /// Source 0.
  KyrOneDRepModification(KyrBody* body, KyrManifold* manifold, KyrManifoldParamId* identifier,
                         KyrSoftwareConfiguration* configuration);
  ~KyrOneDRepModification() override;
  KYR_DECLARE_POOL();

  KyrOneDRepModification* GetAsOneDRepModification() override { return this; }
  KyrManifoldParameter::MPSource GetSource() const { return source_; }
  void SetSource(KyrManifoldParameter::MPSource source) { source_ = source; }

  /// Same body, manifold and key; the tolerances do not take part.
  bool Compare(const KyrOneDRepModification* other, double, double) const;
  bool SameKeyAndSameManifold(KyrManifold* manifold, KyrBody* body, int key) const;
  /// Three lines beginning with the byte 0x95: body tag, manifold tag (0 without), key.
  void Dump(KyrOrxOutput& out) const override;
  /// The manifold's parameter of this modification's key that the live operation of operator
  /// `index` records (made from the manifold's parameters and handed to the store when absent).
  KyrManifoldParameter* RetrieveParameter(KyrPersistentCellInfra* infra, int index);
  /// Writes the identifier's value into that parameter and gives it this modification's source.
  void GenerateParameter(KyrPersistentCellInfra* infra, int index);
  /// Short "iVersion" 2, then the record with value.
  long Stream(KyrMathStream& stream) const override;
  /// Reads a record of Stream; versions 0 and 1 give null.
  static KyrOneDRepModification* Load(KyrMathStream& stream, KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration);

 private:
  KyrManifoldParameter::MPSource source_ = 0;
};
