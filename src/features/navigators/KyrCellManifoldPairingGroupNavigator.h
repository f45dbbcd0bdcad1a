#pragma once

#include "KyrFeatureNavigatorKind.h"
#include "KyrGroupFeatureNavigator.h"

class KyrPairingManifoldAttribute;

/// The navigator of a pairing group: its cell manifolds and the group's pairing attribute
/// (null when the group carries none). No declarative type (0 and 0x80004005). Its record
/// names its version "StreamVersion".
class KyrCellManifoldPairingGroupNavigator
    : public KyrGroupFeatureNavigator<KyrCellManifoldPairingGroupNavigatorInterface> {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// The navigator of `group` of `liveBody`; a missing one throws the invalid-internal-data
  /// error.
  KyrCellManifoldPairingGroupNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The same on the live body of `navigator`.
  KyrCellManifoldPairingGroupNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  /// The navigator of the other navigator's network group and live body.
  explicit KyrCellManifoldPairingGroupNavigator(KyrCellManifoldPairingGroupNavigator* other);
  KyrCellManifoldPairingGroupNavigator(const KyrCellManifoldPairingGroupNavigator& other);
  KyrCellManifoldPairingGroupNavigator& operator=(
      const KyrCellManifoldPairingGroupNavigator& other);
  ~KyrCellManifoldPairingGroupNavigator() override;

  long GetDeclarativeType(int& type) override;
  /// Whether GetAllCellManifolds succeeds and holds `manifold`.
  bool BelongsToPairingGroup(KyrCellManifold* manifold) override;

 protected:
  /// An empty navigator (for reading).
  KyrCellManifoldPairingGroupNavigator();
  using KyrGroupFeatureNavigator::Init;
  const char* VersionLabel() const override { return "StreamVersion"; }
  void TakeAttribute() override;
  /// The group's pairing attribute.
  void GetPairingManifoldAttribute(KyrPairingManifoldAttribute*& attribute) const {
    attribute = pairing_;
  }

 private:
  KyrPairingManifoldAttribute* pairing_ = nullptr;
};

/// A new navigator of `group` of `liveBody` (see the constructor); the caller owns it.
KyrCellManifoldPairingGroupNavigator* KyrCreateCellManifoldPairingGroupNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
