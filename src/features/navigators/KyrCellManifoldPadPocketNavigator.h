#pragma once

#include "KyrExtrusionLikeNavigator.h"
#include "KyrFeatureNavigatorKind.h"

class KyrOrxOutput;
class KyrPadPocketManifoldAttribute;

/// The navigator of a pad or a pocket: the extrusion questions through its data, the
/// pad-pocket questions through the group's pad-pocket attribute (null when the group's
/// extrusion attribute is not one; those questions then answer 0x80004005 and leave their
/// outputs alone). Declarative type 4.
class KyrCellManifoldPadPocketNavigator
    : public KyrExtrusionLikeNavigator<KyrCellManifoldPadPocketNavigatorInterface> {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading).
  KyrCellManifoldPadPocketNavigator();
  /// The navigator of `group` of `liveBody`; a missing one throws the invalid-internal-data
  /// error.
  KyrCellManifoldPadPocketNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The same on the live body of `navigator`.
  KyrCellManifoldPadPocketNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  KyrCellManifoldPadPocketNavigator(const KyrCellManifoldPadPocketNavigator& other);
  KyrCellManifoldPadPocketNavigator& operator=(const KyrCellManifoldPadPocketNavigator& other);
  ~KyrCellManifoldPadPocketNavigator() override;

  /// The base dump, then "KyrCellManifoldPadPocketNavigator:" and one line per query (angles
  /// in degrees, flags "TRUE" or "FALSE").
  void Dump(KyrOrxOutput& out) const override;
  long GetDeclarativeType(int& type) override;
  /// 1 for the attribute's type 1, 2 above, 0 below.
  long GetExtrusionType(int& type) override;
  long GetDepth(double& depth) override;
  long IsBlind(bool& blind) override;
  long IsCylindricalPad(bool& cylindrical) override;
  long HasOpenWall(bool& open) override;
  long GetPadPocketType(int& type) override;
  long IsConstantDrafted(bool& drafted) override;
  long GetDraftAngle(double& angle) override;
  long IsLocalExtrusion(bool& local) override;
  long GetAngleForLocalExtrusion(double& angle) override;
  long HasInnerFillets(bool& fillets) override;
  // The cylindrical-pad values: 1 and no value when the feature is not a cylindrical pad.
  long GetCylindricalPadMinDiameter(double& diameter) override;
  long GetCylindricalPadMaxDiameter(double& diameter) override;
  long GetCylindricalPadDepth(double& depth) override;
  long GetCylindricalPadAxis(KyrMathLine& axis, bool& ambiguous) override;
  KyrCellManifoldPadPocketNavigatorInterface* GetAsPadPocketNavigator() override { return this; }

  KyrPadPocketManifoldAttribute* GetPadPocketManifoldAttribute() const { return padPocket_; }

 protected:
  /// Takes the pad-pocket attribute again from the data (a missing data is reported).
  void Init() override;

 private:
  KyrPadPocketManifoldAttribute* padPocket_ = nullptr;
};

/// A new navigator of `group` of `liveBody` (see the constructor); the caller owns it.
KyrCellManifoldPadPocketNavigator* KyrCreateCellManifoldPadPocketNavigator(
    KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
