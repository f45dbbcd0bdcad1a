#pragma once

#include "KyrAgentIdentity.h"
#include "KyrButtonManifoldRecognizerBase.h"

/// The button recognizer of every cell manifold of the output live body (priority 39).
class KyrButtonManifoldGlobalRecognizer : public KyrButtonManifoldRecognizerBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrButtonManifoldGlobalRecognizer();
  ~KyrButtonManifoldGlobalRecognizer() override;

  int GetPriority() override { return 39; }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrButtonManifoldGlobalRecognizer; }
  KyrButtonManifoldGlobalRecognizer* GetAsButtonManifoldGlobalRecognizer() override { return this; }
  /// Every cell manifold of the output live body, whatever its dimension; nothing when the
  /// output body is not live.
  void GetInputCellManifoldList(KyrListPtrKyrCellManifold& manifolds) override;
};
