#pragma once

#include "KyrAgentIdentity.h"
#include "KyrBoneChamfer.h"
#include "KyrChamferManifoldCreatorBase.h"

/// The chamfer agent of an operator that knows the chamfer it made (agent 18, priority 7): it
/// carries one chamfer kind and two values and gives them to every bone chamfer it creates from
/// its own cell manifolds.
class KyrChamferManifoldCreator : public KyrChamferManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  /// Kind 0 and both values -1.0.
  KyrChamferManifoldCreator();
  /// A creator giving `type`, `left` and `right` to its bone chamfers.
  KyrChamferManifoldCreator(KyrLiveTypeChamfer type, double left, double right);
  ~KyrChamferManifoldCreator() override;

  /// " KyrChamferManifoldCreator : Type = t, LeftValue = l, RightValue = r".
  void Dump(KyrOrxOutput& out) const override;
  /// The agent record, then "ChamferType", "LeftValue" and "RightValue".
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                KyrSoftwareConfiguration* configuration) override;

  /// Sorts the faces of the agent's own cell manifolds into pieces and creates their ribbons.
  long CreateImageManifolds() override;
  int GetPriority() override { return 7; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  /// A new creator with the same kind and values only.
  KyrDeclarativeManifoldAgent* Clone() override;
  /// The creator's kind and values whatever the bone; true.
  bool GetChamferParams(KyrListPtrKyrCellManifold& manifolds, short& type, double& left,
                        double& right) override;

  short GetType() const { return type_; }
  double GetLeftValue() const { return left_; }
  double GetRightValue() const { return right_; }

 private:
  short type_ = 0;
  double left_ = -1.0;
  double right_ = -1.0;
};
