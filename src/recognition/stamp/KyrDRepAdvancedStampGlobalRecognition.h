#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDRepAdvancedStampRecognitionBase.h"

/// The stamp recognition from every face cell manifold of the output live body (priority 42).
/// Like the stamp bases, it answers null to every cast.
class KyrDRepAdvancedStampGlobalRecognition : public KyrDRepAdvancedStampRecognitionBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrDRepAdvancedStampGlobalRecognition();
  ~KyrDRepAdvancedStampGlobalRecognition() override;

  int GetPriority() override { return 42; }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrDRepAdvancedStampGlobalRecognition; }
  /// Every cell manifold of dimension 2 of the current live body; nothing without one.
  void GetInputCellManifoldList(KyrListPtrKyrCellManifold& manifolds) override;
};
