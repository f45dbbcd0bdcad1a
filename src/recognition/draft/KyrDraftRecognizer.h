#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDraftManifoldCreatorBase.h"

/// The draft recognizer (agent identifier 28): finds drafted faces among the cell manifolds it
/// may work on (and those of fillet bones and joints of the live body), completes the pieces,
/// creates one draft ribbon manifold per compatible group and reconverges them. Its priority is
/// 8 below the level FeatureRecog_RibbonSeedsSharedSorter of the manager's configuration, 10
/// from it on.
class KyrDraftRecognizer : public KyrDraftManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrDraftRecognizer();
  ~KyrDraftRecognizer() override;

  /// 0 or the first failing stage's result; 0x80004005 without output body or live body.
  long CreateImageManifolds() override;
  int GetPriority() override;
  int GetPriorityWithConfig(KyrSoftwareConfiguration* configuration) override;
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }
  KyrDeclarativeManifoldAgent* Clone() override;
  KyrDraftRecognizer* GetAsDraftRecognizer() override { return this; }

  long RecognizeDraftPieces(KyrBody* body, KyrListPtrKyrFace& faces,
                            KyrDRepSeedsContainer& container) override;
  long FindPullingDirectionCandidates(KyrListPtrKyrDRepSeed& seeds, double tolerance,
                                      double secondTolerance,
                                      KyrListPtrListPOfKyrGMLiveDraftPiece& groups,
                                      KyrListValKyrMathDirection& directions) override;
  using KyrDraftManifoldCreatorBase::FindPullingDirectionCandidates;
  void SetAllowRemoteNeutral(bool allow) {
    KyrDraftManifoldCreatorBase::SetAllowRemoteNeutral(allow);
  }

  /// Writes the debug report of the draft manifolds among `manifolds` to `out`.
  static void ReportCreatedManifolds(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                     KyrOrxOutput& out);

 protected:
  /// An agent of class `name` (for the advanced recognizer).
  explicit KyrDraftRecognizer(const char* name);

 private:
  /// Appends every cell manifold of the live body not yet in `manifolds` whose declarative
  /// manifold is a fillet bone or joint.
  void GetAdmissibleOwnedCellManifolds(KyrListPtrKyrCellManifold& manifolds);
};

/// The exported creation functions: a new draft recognizer, a new advanced draft recognizer
/// (with `context` as its recognizer context in the second form).
KyrDeclarativeManifoldAgent* KyrCreateDraftRecognizer();
