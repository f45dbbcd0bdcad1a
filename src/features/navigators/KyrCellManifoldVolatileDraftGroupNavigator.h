#pragma once

#include "KyrFeatureNavigatorKind.h"
#include "KyrGroupFeatureNavigator.h"

class KyrCellManifoldThinWallDraftGroupNavigator;
class KyrVolatileDraftGroupManifoldAttribute;

/// The navigator of a volatile draft group: its live body, its cell manifolds and their
/// membership. The volatile attribute is the group's attribute seen as a volatile draft group
/// attribute (thin-wall kinds included), null for a group without one.
///
/// Record: Short "StreamVersion" 1, then the live body and the group (KyrGroupNavigatorRecord);
/// another version raises the invalid-internal-data error.
class KyrCellManifoldVolatileDraftGroupNavigator
    : public KyrGroupFeatureNavigator<KyrCellManifoldVolatileDraftGroupNavigatorInterface> {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading).
  KyrCellManifoldVolatileDraftGroupNavigator();
  /// The navigator of `group` of `liveBody`; a missing group, then a missing live body, raises
  /// the invalid-internal-data error.
  KyrCellManifoldVolatileDraftGroupNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The same on the live body of `navigator` (none when null).
  KyrCellManifoldVolatileDraftGroupNavigator(KyrDRepNavigator* navigator,
                                             KyrCellManifoldGroup* group);
  /// The navigator of the other navigator's network group and live body.
  explicit KyrCellManifoldVolatileDraftGroupNavigator(
      KyrCellManifoldVolatileDraftGroupNavigator* other);
  KyrCellManifoldVolatileDraftGroupNavigator(
      const KyrCellManifoldVolatileDraftGroupNavigator& other);
  KyrCellManifoldVolatileDraftGroupNavigator& operator=(
      const KyrCellManifoldVolatileDraftGroupNavigator& other);
  ~KyrCellManifoldVolatileDraftGroupNavigator() override;

  /// Writes 0 and fails: a volatile group has no declarative type.
  long GetDeclarativeType(int& type) override;
  /// 1 when `manifold` is among the group's cell manifolds, else 0 (also without group).
  int BelongsToVolatileDraftGroup(KyrCellManifold* manifold) override;
  /// The thin-wall kind: null here.
  virtual KyrCellManifoldThinWallDraftGroupNavigator* GetAsThinWallDraftGroupNavigator() {
    return nullptr;
  }
  void GetVolatileDraftGroupManifoldAttribute(
      KyrVolatileDraftGroupManifoldAttribute*& attribute) const {
    attribute = volatile_;
  }

 protected:
  /// An empty navigator of the class `name` (the thin-wall kind).
  explicit KyrCellManifoldVolatileDraftGroupNavigator(const char* name);
  /// Tests the group first, then the live body.
  void Init(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  const char* VersionLabel() const override { return "StreamVersion"; }
  void TakeAttribute() override;

 private:
  KyrVolatileDraftGroupManifoldAttribute* volatile_ = nullptr;
};

/// A new navigator of `group` of `liveBody` (see the constructor); the caller owns it.
KyrCellManifoldVolatileDraftGroupNavigator* KyrCreateCellManifoldVolatileDraftGroupNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
