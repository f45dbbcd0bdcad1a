#pragma once

#include "KyrFeatureNavigatorKind.h"
#include "live/KyrCellManifoldBRepCopyNavigatorInterface.h"

class KyrCellManifoldGroup;
class KyrLiveBody;

/// The navigator of a group copied from a B-rep: its live body and its group, neither owned.
class KyrCellManifoldBRepCopyNavigator : public KyrCellManifoldBRepCopyNavigatorInterface {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading).
  KyrCellManifoldBRepCopyNavigator();
  KyrCellManifoldBRepCopyNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  KyrCellManifoldBRepCopyNavigator(const KyrCellManifoldBRepCopyNavigator& other);
  KyrCellManifoldBRepCopyNavigator& operator=(const KyrCellManifoldBRepCopyNavigator& other);
  ~KyrCellManifoldBRepCopyNavigator() override;

  /// The group, status 0.
  long GetNetworkGroup(KyrCellManifoldGroup*& group) override;
  long GetCellsOfCellManifolds(KyrListPtrOf<KyrListPtrKyrCell>& lists) override;
  KyrLiveBody* GetLiveBody() const { return liveBody_; }

 private:
  KyrLiveBody* liveBody_ = nullptr;
  KyrCellManifoldGroup* group_ = nullptr;
};

/// A new navigator of `group` of `liveBody`; the caller owns it.
KyrCellManifoldBRepCopyNavigator* KyrCreateCellManifoldBRepCopyNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
