#pragma once

#include "KyrAgentIdentity.h"
#include "KyrButtonManifoldRecognizerBase.h"

/// The button recognizer of the cell manifolds the agent may work on (priority 38).
class KyrButtonManifoldRecognizer : public KyrButtonManifoldRecognizerBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrButtonManifoldRecognizer();
  ~KyrButtonManifoldRecognizer() override;

  int GetPriority() override { return 38; }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrButtonManifoldRecognizer; }
  KyrButtonManifoldRecognizer* GetAsButtonManifoldRecognizer() override { return this; }
  /// The agent's admissible cell manifolds.
  void GetInputCellManifoldList(KyrListPtrKyrCellManifold& manifolds) override;
};
