#pragma once

#include "KyrExtrusionLikeNavigator.h"
#include "KyrFeatureNavigatorKind.h"

class KyrNotchManifoldAttribute;
class KyrOrxOutput;

/// The navigator of a notch: the extrusion questions through its data, the notch questions
/// through the group's notch attribute (null when the group's extrusion attribute is not a
/// notch attribute; the notch questions then answer 0x80004005). Declarative type 9, extrusion
/// type 2.
class KyrCellManifoldNotchNavigator
    : public KyrExtrusionLikeNavigator<KyrCellManifoldNotchNavigatorInterface> {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading).
  KyrCellManifoldNotchNavigator();
  /// The navigator of `group` of `liveBody`; a missing one throws the invalid-internal-data
  /// error.
  KyrCellManifoldNotchNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The same on the live body of `navigator`.
  KyrCellManifoldNotchNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  KyrCellManifoldNotchNavigator(const KyrCellManifoldNotchNavigator& other);
  KyrCellManifoldNotchNavigator& operator=(const KyrCellManifoldNotchNavigator& other);
  ~KyrCellManifoldNotchNavigator() override;

  /// The base dump, then "KyrCellManifoldNotchNavigator:" and one line per notch query.
  void Dump(KyrOrxOutput& out) const override;
  long GetDeclarativeType(int& type) override;
  long GetExtrusionType(int& type) override;
  long GetDepth(double& depth) override;
  /// True when the notch has no exit.
  long IsBlind(bool& blind) override;
  long GetEndWallType(int& type) override;
  long GetLength(double& length) override;
  long GetWidth(double& width) override;
  KyrCellManifoldNotchNavigatorInterface* GetAsNotchNavigator() override { return this; }

  KyrNotchManifoldAttribute* GetNotchManifoldAttribute() const { return notch_; }

 protected:
  /// Takes the notch attribute again from the data (a missing data is reported).
  void Init() override;

 private:
  KyrNotchManifoldAttribute* notch_ = nullptr;
};

/// A new navigator of `group` of `liveBody` (see the constructor); the caller owns it.
KyrCellManifoldNotchNavigator* KyrCreateCellManifoldNotchNavigator(KyrLiveBody* liveBody,
                                                                   KyrCellManifoldGroup* group);
