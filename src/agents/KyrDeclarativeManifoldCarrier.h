/*
 * Declares a concrete carrier that adds only its priority, kind query, identity and cloning to
 * KyrDeclarativeManifoldCarrierBase.
 */
#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldCarrierBase.h"

/// The plain carrier of declarative manifolds (agent 10, priority 2).
class KyrDeclarativeManifoldCarrier : public KyrDeclarativeManifoldCarrierBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrDeclarativeManifoldCarrier();
  ~KyrDeclarativeManifoldCarrier() override;

  int GetPriority() override { return 2; }
  KyrDeclarativeManifoldCarrier* GetAsDeclarativeManifoldCarrier() override { return this; }
  // Makes a fresh carrier; the manifolds and images recorded in this one are not copied.
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrDeclarativeManifoldCarrier; }
};
