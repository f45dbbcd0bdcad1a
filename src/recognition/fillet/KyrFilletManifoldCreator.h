#pragma once

#include "KyrAgentIdentity.h"
#include "KyrFilletManifoldCreatorBase.h"

/// The fillet agent of an operation that knows the fillets it made (agent 13, priority 7): it
/// makes fillet ribbons over the cell manifolds it was given, every bone with the creator's one
/// radius, the joint sides inherited from the joints the new joint replaces. It runs in creator
/// mode: the ribbon sorter keeps the bones that have no support face.
///
/// Agent record: the fillet agent record, then Double "Radius" (read after a fillet agent record
/// of any version).
class KyrFilletManifoldCreator : public KyrFilletManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  /// Radius 0.
  KyrFilletManifoldCreator();
  /// A creator giving `radius` to its bones.
  explicit KyrFilletManifoldCreator(double radius);
  ~KyrFilletManifoldCreator() override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory,
                KyrSoftwareConfiguration* configuration) override;

  /// Sorts the faces of the agent's own cell manifolds into pieces and creates their ribbons.
  long CreateImageManifolds() override;
  int GetPriority() override { return 7; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  /// A new creator with the same radius only; null when the allocation fails.
  KyrDeclarativeManifoldAgent* Clone() override;

  double GetRadius() const { return radius_; }

 protected:
  /// A new bone fillet in `liveBody` with the creator's radius; `type` is not written.
  KyrBoneFillet* GetRadiusAndType(KyrListPtrKyrCellManifold& manifolds,
                                  KyrListPtrKyrCellManifold supports[2], KyrLiveBody* liveBody,
                                  KyrListPtrListPOfKyrCellManifold& joints, double& radius,
                                  int& type) override;
  /// The same in the live body of the body of `body`: null without live infrastructure, the
  /// invalid-internal-data error without body or live body.
  KyrBoneFillet* GetRadiusAndType(KyrListPtrKyrCellManifold& manifolds,
                                  KyrListPtrKyrCellManifold supports[2], KyrPersistentBody* body,
                                  KyrListPtrListPOfKyrCellManifold& joints, double& radius,
                                  int& type) override;
  /// The sides of the parent joint of the joint's cell manifolds, a new side for each new bone,
  /// 1 for the rest; see the class comment.
  void RecognizeJointAndDefineType(KyrLiveBody* liveBody, KyrGMLiveRibbonSorter& sorter, int joint,
                                   KyrListPtrKyrCellManifold& manifolds,
                                   KyrListPtrKyrCellManifold& contexts,
                                   KyrRawCollint& sides) override;
  /// Nothing.
  void RepairBoneContextsInStepFillet(KyrLiveBody*, KyrBoneFillet*, KyrListPtrKyrCellManifold&,
                                      KyrListPtrKyrCellManifold&,
                                      KyrListPtrKyrCellManifold&) override {}
  KyrRibbonManifoldCreatorInfraContextUtilities* GetUtilities() override { return nullptr; }

 private:
  double radius_ = 0.0;
};
