#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldCreatorBase.h"

/// The draft manifold creator (agent identifier 31, priority 7): drafts the faces of the cell
/// manifolds it was given, for a client that gives the kind of draft, the angle (radians) and
/// the pulling direction. It runs neither completion nor reconvergence.
///
/// Record: the base's, then Short "DraftType", Double "Angle", Vector "PullingDir".
class KyrDraftManifoldCreator : public KyrDraftManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  /// Kind 0 (neutral), angle 0, direction (0, 0, 1).
  KyrDraftManifoldCreator();
  KyrDraftManifoldCreator(KyrLiveTypeDraft type, double angle, const KyrMathDirection& direction);
  ~KyrDraftManifoldCreator() override;

  long CreateImageManifolds() override;
  int GetPriority() override { return 7; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  /// A creator with the same kind, angle and direction (not the options of the base).
  KyrDeclarativeManifoldAgent* Clone() override;
  void Dump(KyrOrxOutput& out) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                KyrSoftwareConfiguration* configuration) override;

  KyrLiveTypeDraft GetDraftType() const { return type_; }
  double GetAngle() const { return angle_; }
  const KyrMathDirection& GetPullingDir() const { return pullingDir_; }

 private:
  KyrMathDirection pullingDir_{0, 0, 1};
  KyrLiveTypeDraft type_ = KyrLiveTypeDraftNeutral;
  double angle_ = 0.0;
};
