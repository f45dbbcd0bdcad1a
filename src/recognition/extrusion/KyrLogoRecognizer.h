#pragma once

#include "KyrLogoManifoldCreatorBase.h"

/// The agent that recognises logos on the result body of a make-live run (priority 37, agent
/// identifier 27 in older records): it collects the faces of the output body (those of the
/// volumes' outer shells, or all of a body without volume), searches them for logo candidates,
/// and makes one group per kept candidate in the logo layer, with a KyrLogoManifoldAttribute.
class KyrLogoRecognizer : public KyrLogoManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrLogoRecognizer();
  ~KyrLogoRecognizer() override;

  /// 0, the failure status, or the status of the group creation.
  long CreateImageManifolds() override;
  /// Reports the images into the agent's cell-manifold journal (information type 21).
  void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images,
                            int orderType, bool flag) override;
  int GetPriority() override { return 37; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }
  /// A new default recognizer (default limits).
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrLogoRecognizer; }
  KyrLogoRecognizer* GetAsLogoRecognizer() override { return this; }
  long RecognizeLogoCandidates(KyrListPtrKyrFace& faces) override {
    return KyrLogoManifoldCreatorBase::RecognizeLogoCandidates(faces);
  }
};
