#pragma once

#include "KyrFeatureNavigatorKind.h"
#include "KyrGroupFeatureNavigator.h"

class KyrCutoutManifoldAttribute;

/// The navigator of a cutout group: its cell manifolds and the two sides of the group's cutout
/// attribute (null when the group carries none; GetCutoutSupports then fails).
class KyrCellManifoldCutoutNavigator
    : public KyrGroupFeatureNavigator<KyrCellManifoldCutoutNavigatorInterface> {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading).
  KyrCellManifoldCutoutNavigator();
  /// The navigator of `group` of `liveBody`; a missing one throws the invalid-internal-data
  /// error.
  KyrCellManifoldCutoutNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The same on the live body of `navigator`.
  KyrCellManifoldCutoutNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  /// The navigator of the other navigator's network group and live body.
  explicit KyrCellManifoldCutoutNavigator(KyrCellManifoldCutoutNavigator* other);
  KyrCellManifoldCutoutNavigator(const KyrCellManifoldCutoutNavigator& other);
  KyrCellManifoldCutoutNavigator& operator=(const KyrCellManifoldCutoutNavigator& other);
  ~KyrCellManifoldCutoutNavigator() override;

  /// Empties both lists; 0x80004005 without cutout attribute, else its two sides.
  long GetCutoutSupports(KyrListPtrKyrCellManifold supports[2]) override;

  KyrCutoutManifoldAttribute* GetCutoutManifoldAttribute() const { return cutout_; }

 protected:
  using KyrGroupFeatureNavigator::Init;
  void TakeAttribute() override;

 private:
  KyrCutoutManifoldAttribute* cutout_ = nullptr;
};

/// A new navigator of `group` of `liveBody` (see the constructor); the caller owns it.
KyrCellManifoldCutoutNavigator* KyrCreateCellManifoldCutoutNavigator(KyrLiveBody* liveBody,
                                                                     KyrCellManifoldGroup* group);
