#pragma once

#include "KyrExtrusionLikeNavigator.h"
#include "KyrFeatureNavigatorKind.h"

/// The navigator of a plain extrusion group: the extrusion questions, answered by its data
/// (KyrCellManifoldExtrusionNavigatorData). It knows no extrusion type, depth or declarative
/// type (0x80004005; the declarative type is set to 0), and its casts to the extrusion-like
/// kinds are null.
class KyrCellManifoldExtrusionNavigator
    : public KyrExtrusionLikeNavigator<KyrCellManifoldExtrusionNavigatorInterface> {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading).
  KyrCellManifoldExtrusionNavigator();
  /// The navigator of `group` of `liveBody`; a missing one throws the invalid-internal-data
  /// error.
  KyrCellManifoldExtrusionNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The same on the live body of `navigator`.
  KyrCellManifoldExtrusionNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  /// A navigator with new data made from `data` (none when null).
  explicit KyrCellManifoldExtrusionNavigator(KyrCellManifoldExtrusionNavigatorData* data);
  KyrCellManifoldExtrusionNavigator(const KyrCellManifoldExtrusionNavigator& other);
  KyrCellManifoldExtrusionNavigator& operator=(const KyrCellManifoldExtrusionNavigator& other);
  ~KyrCellManifoldExtrusionNavigator() override;

  long GetExtrusionType(int& type) override;
  long GetDepth(double& depth) override;
  long GetDeclarativeType(int& type) override;
};

/// A new navigator of `group` of `liveBody` (see the constructor); the caller owns it.
KyrCellManifoldExtrusionNavigator* KyrCreateCellManifoldExtrusionNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
