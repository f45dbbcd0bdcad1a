#pragma once

#include "KyrFeatureNavigatorKind.h"
#include "KyrGroupFeatureNavigator.h"

class KyrSoftwareConfiguration;
class KyrWallManifoldAttribute;

/// The navigator of a sheet-metal wall group: the wall questions, answered by the static
/// queries of KyrWallManifoldAttribute on the navigator's group, live body and configuration
/// (one made at construction for the current level, released with the navigator). The group's
/// wall attribute is kept (null when the group carries another kind: the queries then fail).
///
/// Record: Short "Version" 1, then the live body and the group (KyrGroupNavigatorRecord);
/// another version raises the invalid-internal-data error.
class KyrCellManifoldWallNavigator
    : public KyrGroupFeatureNavigator<KyrCellManifoldWallNavigatorInterface> {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading) with its configuration.
  KyrCellManifoldWallNavigator();
  /// The navigator of `group` of `liveBody`; a missing one throws the invalid-internal-data
  /// error.
  KyrCellManifoldWallNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The same on the live body of `navigator` (none when null).
  KyrCellManifoldWallNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  /// The navigator of the other navigator's network group and live body.
  explicit KyrCellManifoldWallNavigator(KyrCellManifoldWallNavigator* other);
  /// Copies the fields; the configuration is shared with a reference of its own.
  KyrCellManifoldWallNavigator(const KyrCellManifoldWallNavigator& other);
  KyrCellManifoldWallNavigator& operator=(const KyrCellManifoldWallNavigator& other);
  ~KyrCellManifoldWallNavigator() override;

  long GetRepByWallSide(KyrListPtrKyrCellManifold sides[2]) override;
  long GetWallData(double& thickness) override;
  long GetConnectedBends(KyrListPtrKyrCellManifoldGroup& bends, KyrListValShort* sides) override;
  long GetGroupOfWallAndBend(KyrListPtrKyrCellManifoldGroup& groups,
                             KyrListValShort* codes) override;

  void GetWallManifoldAttribute(KyrWallManifoldAttribute*& attribute) const { attribute = wall_; }
  /// The configuration handed to the wall queries: the navigator's own (the navigator holds no
  /// topological data).
  KyrSoftwareConfiguration* GetConfig() const { return configuration_; }

 protected:
  using KyrGroupFeatureNavigator::Init;
  void TakeAttribute() override;

 private:
  /// The network group, null when there is none.
  KyrCellManifoldGroup* Group();

  KyrWallManifoldAttribute* wall_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

/// A new navigator of `group` of `liveBody` (see the constructor); the caller owns it.
KyrCellManifoldWallNavigator* KyrCreateCellManifoldWallNavigator(KyrLiveBody* liveBody,
                                                                 KyrCellManifoldGroup* group);
