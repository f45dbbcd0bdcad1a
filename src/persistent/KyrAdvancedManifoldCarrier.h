#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldCarrierBase.h"

/// The carrier of declarative manifolds that the cell-manifolds manager runs when a canonic
/// recognizer is in its list (agent 11, priority 2): it carries what the plain carrier carries
/// except the geometric (canonical) manifolds, which the canonic recognizers make again.
class KyrAdvancedManifoldCarrier : public KyrDeclarativeManifoldCarrierBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrAdvancedManifoldCarrier();
  ~KyrAdvancedManifoldCarrier() override;

  int GetPriority() override { return 2; }
  KyrAdvancedManifoldCarrier* GetAsAdvancedManifoldCarrier() override { return this; }
  /// A new empty carrier.
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrAdvancedManifoldCarrier; }
  /// False for null and for a geometric manifold; otherwise the base's rule.
  bool IsAllowedToCarryDeclarativeManifold(KyrDeclarativeManifold* manifold) override;
};
