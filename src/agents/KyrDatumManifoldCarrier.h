#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldCarrierBase.h"

/// The carrier of the datum manifolds of the input live bodies (agent 12, priority 14). As a
/// datum carrier it hands nothing to the fillet recognizer and filters no admissible cell.
class KyrDatumManifoldCarrier : public KyrDeclarativeManifoldCarrierBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrDatumManifoldCarrier();
  ~KyrDatumManifoldCarrier() override;

  int GetPriority() override { return 14; }
  KyrDatumManifoldCarrier* GetAsDatumManifoldCarrier() override { return this; }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrDatumManifoldCarrier; }
};
