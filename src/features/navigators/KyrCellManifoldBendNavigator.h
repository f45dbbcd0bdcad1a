#pragma once

#include "KyrFeatureNavigatorKind.h"
#include "KyrGroupFeatureNavigator.h"

class KyrBendManifoldAttribute;
class KyrSoftwareConfiguration;

/// The navigator of a sheet-metal bend group: the bend questions, answered by the static
/// queries of KyrBendManifoldAttribute on the navigator's group, live body and configuration
/// (one made at construction for the current level, released with the navigator). The group's
/// bend attribute is kept (null when the group carries none: the queries still run, the bend
/// queries read the group themselves).
class KyrCellManifoldBendNavigator
    : public KyrGroupFeatureNavigator<KyrCellManifoldBendNavigatorInterface> {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading) with its configuration.
  KyrCellManifoldBendNavigator();
  /// The navigator of `group` of `liveBody`; a missing one throws the invalid-internal-data
  /// error.
  KyrCellManifoldBendNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The same on the live body of `navigator`.
  KyrCellManifoldBendNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  /// The navigator of the other navigator's network group and live body.
  explicit KyrCellManifoldBendNavigator(KyrCellManifoldBendNavigator* other);
  /// Copies the four fields; the configuration is shared with a reference of its own.
  KyrCellManifoldBendNavigator(const KyrCellManifoldBendNavigator& other);
  KyrCellManifoldBendNavigator& operator=(const KyrCellManifoldBendNavigator& other);
  ~KyrCellManifoldBendNavigator() override;

  long GetRepByWallSide(KyrListPtrKyrCellManifold sides[2]) override;
  long GetBendData(double& thickness, double& innerRadius, double& outerRadius,
                   double& angle) override;
  long GetConnectedWallsByBendSide(KyrListPtrKyrCellManifoldGroup walls[2],
                                   KyrListValShort* wallSides) override;
  long GetGroupOfWallAndBend(KyrListPtrKyrCellManifoldGroup& groups,
                             KyrListValShort* codes) override;

 protected:
  using KyrGroupFeatureNavigator::Init;
  void TakeAttribute() override;
  void GetBendManifoldAttribute(KyrBendManifoldAttribute*& attribute) const { attribute = bend_; }
  /// The configuration handed to the bend queries: the navigator's own (the navigator holds
  /// no topological data).
  KyrSoftwareConfiguration* GetConfig() const { return configuration_; }

 private:
  /// The network group, null when there is none.
  KyrCellManifoldGroup* Group();

  KyrBendManifoldAttribute* bend_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

/// A new navigator of `group` of `liveBody` (see the constructor); the caller owns it.
KyrCellManifoldBendNavigator* KyrCreateCellManifoldBendNavigator(KyrLiveBody* liveBody,
                                                                 KyrCellManifoldGroup* group);
