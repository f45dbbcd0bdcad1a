#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldCarrierBase.h"

/// The carrier used when the run duplicates (priority 3): it works on the cells the operator
/// created from one parent cell of the same dimension, and reads images through the journal's
/// last images.
class KyrDeclarativeManifoldDuplicationCarrier : public KyrDeclarativeManifoldCarrierBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrDeclarativeManifoldDuplicationCarrier();
  ~KyrDeclarativeManifoldDuplicationCarrier() override;

  int GetPriority() override { return 3; }
  /// The created cells that come from one parent cell of their dimension; true.
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override;
  KyrDeclarativeManifoldDuplicationCarrier* GetAsDuplicationManifoldCarrier() override {
    return this;
  }
  KyrDeclarativeManifoldAgent* Clone() override {
    return new KyrDeclarativeManifoldDuplicationCarrier;
  }
};
