#pragma once

#include "KyrExtrusionLikeNavigator.h"
#include "KyrFeatureNavigatorKind.h"

class KyrHoleManifoldAttribute;
class KyrOrxOutput;

/// The navigator of a recognised hole: the extrusion questions through its data, the hole
/// questions through the group's hole attribute (null when the group's extrusion attribute is
/// not a hole attribute, and then every hole question answers 0x80004005).
///
/// Hole types and their declarative types: 1 simple 11, 2 counterbored 12, 3 countersunk 13,
/// 4 counterdrilled 15, 5 general 16, 6 tapered 14, any other 0. The parameter queries of one
/// kind set their outputs to 0 first and succeed only on a hole of that kind; their full forms
/// add the depth (and the depth of the second step, the attribute's additional depth).
class KyrCellManifoldHoleNavigator
    : public KyrExtrusionLikeNavigator<KyrCellManifoldHoleNavigatorInterface> {
 public:
  KYR_DECLARE_FEATURE_NAVIGATOR_KIND();

  /// An empty navigator (for reading): no data, no attribute.
  KyrCellManifoldHoleNavigator();
  /// The navigator of `group` of `liveBody`; a missing one throws the invalid-internal-data
  /// error.
  KyrCellManifoldHoleNavigator(KyrLiveBody* liveBody, KyrCellManifoldGroup* group);
  /// The same on the live body of `navigator`.
  KyrCellManifoldHoleNavigator(KyrDRepNavigator* navigator, KyrCellManifoldGroup* group);
  KyrCellManifoldHoleNavigator(const KyrCellManifoldHoleNavigator& other);
  KyrCellManifoldHoleNavigator& operator=(const KyrCellManifoldHoleNavigator& other);
  ~KyrCellManifoldHoleNavigator() override;

  /// The base dump, then "KyrCellManifoldHoleNavigator:" and one line per query: its outcome,
  /// "=", its name and its outputs in parentheses.
  void Dump(KyrOrxOutput& out) const override;
  long GetDeclarativeType(int& type) override;
  /// 2 (a hole removes material) with data.
  long GetExtrusionType(int& type) override;
  /// The attribute's depth; the additional depth for a tapered hole.
  long GetDepth(double& depth) override;
  long GetClogType(int& type, double& tipAngle) override;
  long GetHoleAxis(KyrMathLine& axis, bool& ambiguous) override;
  long GetSimpleHoleParameters(double& diameter) override;
  long GetSimpleHoleParameters(double& diameter, double& depth) override;
  long GetTaperedHoleParameters(double& diameter, double& coneAngle) override;
  long GetTaperedHoleParameters(double& diameter, double& depth, double& coneAngle) override;
  long GetCountersunkHoleParameters(double& diameter, double& countersinkAngle) override;
  long GetCountersunkHoleParameters(double& diameter, double& depth, double& countersinkDepth,
                                    double& countersinkAngle) override;
  long GetCounterboredHoleParameters(double& primaryDiameter,
                                     double& counterboreDiameter) override;
  long GetCounterboredHoleParameters(double& primaryDiameter, double& counterboreDiameter,
                                     double& depth, double& counterboreDepth) override;
  long GetCounterdrilledHoleParameters(double& primaryDiameter, double& counterdrillDiameter,
                                       double& counterdrillAngle) override;
  long GetCounterdrilledHoleParameters(double& primaryDiameter, double& counterdrillDiameter,
                                       double& depth, double& counterdrillDepth,
                                       double& counterdrillAngle) override;
  /// The attribute's signature on the navigator's live body.
  long GetHoleSignature(KyrListValKyrFeaturePiece& pieces) override;
  /// From the cone for a tapered hole or conical extrusion faces, else the attribute's.
  long GetMinDiameter(double& diameter) override;
  long GetMaxDiameter(double& diameter) override;
  /// The live body's cell manifolds on the attribute's intermediate faces, duplicates removed.
  long GetHoleIntermediateFaces(KyrListPtrKyrCellManifold& manifolds) override;
  /// The attribute's transition manifolds as they are (the list cleared first).
  long GetTransitionFaces(KyrListPtrKyrCellManifold& manifolds) override;
  /// Whether the pad of `pad` fits in the hole within `tolerance`: 0 and the fit type, or
  /// 0x80004005 without pad navigator (fit type 0).
  long IsCompatible(KyrCellManifoldPadPocketNavigatorInterface* pad, int& fitType,
                    double tolerance) override;
  KyrCellManifoldHoleNavigatorInterface* GetAsHoleNavigator() override { return this; }

  KyrHoleManifoldAttribute* GetHoleManifoldAttribute() const { return hole_; }
  /// The fit of a cylindrical pad of radius `padRadius` in a hole of smallest diameter
  /// `holeDiameter` within `tolerance` (d, t): 3 when d - t <= 0, 2 when the pad is thinner
  /// than d - t, 3 when it is thicker than d + t, 1 otherwise.
  static int PadFitType(double padRadius, double holeDiameter, double tolerance);

 protected:
  /// The attribute's hole type.
  long GetHoleType(int& type);
  /// Takes the hole attribute again from the data.
  void Init() override;

 private:
  /// 0 when the declarative type is `expected`.
  long CheckKind(int expected);

  KyrHoleManifoldAttribute* hole_ = nullptr;
};

/// A new navigator of `group` of `liveBody` (see the constructor); the caller owns it.
KyrCellManifoldHoleNavigator* KyrCreateCellManifoldHoleNavigator(KyrLiveBody* liveBody,
                                                                 KyrCellManifoldGroup* group);
