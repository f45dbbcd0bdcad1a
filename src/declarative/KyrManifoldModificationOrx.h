#pragma once

#include <memory>

#include "KyrDRepLabelRequestOrx.h"
#include "KyrListTypes.h"
#include "live/KyrManifoldModification.h"

class KyrOrxContainer;

/// The library's manifold modification: a label request (body, label, manifold, configuration)
/// that also holds a parameter identifier with its requested value (one reference) and the
/// bodies in which the manifold is looked for. The request part never changes; the identifier
/// can be replaced (SetModification). A modification read from a record owns the label it read;
/// a copy of such a modification owns a label of the same name.
class KyrManifoldModificationOrx : public KyrManifoldModification, public KyrDRepLabelRequestOrx {
 public:
  /// A copy of `other`: its request part, its identifier (one more reference) and its bodies.
  explicit KyrManifoldModificationOrx(const KyrManifoldModification& other);
  KyrManifoldModificationOrx(const KyrListPtrKyrBody& bodies, KyrBody* body,
                             const KyrDRepLabel* label, KyrManifold* manifold,
                             KyrManifoldParamId* identifier,
                             KyrSoftwareConfiguration* configuration);
  ~KyrManifoldModificationOrx() override;
  KYR_DECLARE_POOL();

  KyrManifoldParamId* GetManifoldParamId() const override { return identifier_; }
  long GetBodies(KyrListPtrKyrBody& bodies) const override;
  long StreamWithoutParamValue(KyrMathStream& stream) const override;
  KyrOneDRepModification* GetAsOneDRepModification() override { return nullptr; }
  KyrManifoldModificationOrx* GetImpl() override { return this; }
  const KyrListPtrKyrBody& GetBodies() const override { return bodies_; }
  const KyrDRepLabelRequest& GetRequest() const override { return *this; }
  void* GetAsManifoldModification() override {
    return static_cast<KyrManifoldModification*>(this);
  }

  /// The identifier's key; without identifier the invalid-internal-data error.
  int GetKey() const;
  /// Appends `body` to the bodies, then replaces the identifier.
  void SetModification(KyrBody* body, KyrManifoldParamId* identifier);
  /// Replaces the identifier (the old one released, the new one referenced).
  void SetModification(KyrManifoldParamId* identifier);
  bool IsReplicatedParam() const { return replicated_; }
  /// Whether the modification owns the label it refers to (it read it, or copied one it read).
  bool OwnsItsLabel() const { return ownedLabel_ != nullptr; }
  /// The request's dump, then a line of the byte 0x95, " Key : " and the key.
  void Dump(KyrOrxOutput& out) const override;
  /// The record with value: Short "iVersion" 1, the bodies, a label presence flag and the
  /// label, the manifold's persistent tag, the identifier's full record.
  long Stream(KyrMathStream& stream) const override;

  /// The creation entry: finds the manifold of `label` over `bodies` (last to first) when none
  /// is given, then the body whose live body holds it; null when anything is missing.
  static KyrManifoldModificationOrx* Create(const KyrListPtrKyrBody& bodies,
                                            const KyrDRepLabel* label, KyrManifold* manifold,
                                            KyrManifoldParamId* identifier,
                                            KyrSoftwareConfiguration* configuration);
  /// Reads a record with value.
  static KyrManifoldModificationOrx* Load(KyrMathStream& stream, KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration);
  /// Reads a record without value.
  static long LoadWithoutValue(KyrMathStream& stream, KyrOrxContainer* container,
                               KyrManifoldModificationOrx*& result);

 protected:
  KyrManifoldModificationOrx(KyrBody* body, KyrManifold* manifold, KyrManifoldParamId* identifier,
                             KyrSoftwareConfiguration* configuration);

 private:
  KyrManifoldParamId* identifier_;
  KyrListPtrKyrBody bodies_;
  bool replicated_ = false;
  std::unique_ptr<KyrDRepLabel> ownedLabel_;  // the label read, or a copy's own, else null
};

/// Reads a list of modifications (KyrLoadManifoldModificationListOrx.cpp).
long KyrLoadManifoldModificationListOrx(KyrMathStream& stream, KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        KyrListPtrOf<KyrManifoldModification>& modifications);
