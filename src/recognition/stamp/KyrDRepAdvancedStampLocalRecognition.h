#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDRepAdvancedStampRecognitionBase.h"

/// The stamp recognition around the faces the user selected (priority 41).
class KyrDRepAdvancedStampLocalRecognition : public KyrDRepAdvancedStampRecognitionBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrDRepAdvancedStampLocalRecognition();
  ~KyrDRepAdvancedStampLocalRecognition() override;

  int GetPriority() override { return 41; }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrDRepAdvancedStampLocalRecognition; }
  KyrDRepAdvancedStampLocalRecognition* GetAsDRepAdvancedStampLocalRecognition() override {
    return this;
  }
  /// The cell manifold of each face of the manager's user-defined selection, one per face.
  void GetInputCellManifoldList(KyrListPtrKyrCellManifold& manifolds) override;
};
