#pragma once

#include "KyrFeatureNavigatorKind.h"
#include "KyrGroupFeatureNavigator.h"

class KyrLogoManifoldAttribute;

/// The navigator of a logo group: its cell manifolds and, from the group's logo attribute (null
/// when the group carries none), the logo's size and height. No declarative type (0 and
/// 0x80004005).
class KyrCellManifoldLogoNavigator
    : public KyrGroupFeatureNavigator<KyrCellManifoldLogoNavigatorInterface> {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading).
  KyrCellManifoldLogoNavigator();
  /// The navigator of `group` of `liveBody`; a missing one throws the invalid-internal-data
  /// error.
  KyrCellManifoldLogoNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The same on the live body of `navigator`.
  KyrCellManifoldLogoNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  /// The navigator of the other navigator's network group and live body.
  explicit KyrCellManifoldLogoNavigator(KyrCellManifoldLogoNavigator* other);
  KyrCellManifoldLogoNavigator(const KyrCellManifoldLogoNavigator& other);
  KyrCellManifoldLogoNavigator& operator=(const KyrCellManifoldLogoNavigator& other);
  ~KyrCellManifoldLogoNavigator() override;

  long GetDeclarativeType(int& type) override;
  // 0x80004005 without logo attribute; 1, the output untouched, when the attribute's record
  // knows no size and height; else 0 and the value on the navigator's live body.
  long GetSize(double& size) override;
  long GetHeight(double& height) override;
  /// Whether GetAllCellManifolds succeeds and holds `manifold`.
  bool BelongsToLogo(KyrCellManifold* manifold) override;

  KyrLogoManifoldAttribute* GetLogoManifoldAttribute() const { return logo_; }

 protected:
  using KyrGroupFeatureNavigator::Init;
  void TakeAttribute() override;

 private:
  KyrLogoManifoldAttribute* logo_ = nullptr;
};

/// A new navigator of `group` of `liveBody` (see the constructor); the caller owns it.
KyrCellManifoldLogoNavigator* KyrCreateCellManifoldLogoNavigator(KyrLiveBody* liveBody,
                                                                 KyrCellManifoldGroup* group);
