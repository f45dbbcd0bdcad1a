#pragma once

#include "KyrDeclarativeManifoldAgent.h"

/// The abstract agent that is allowed to remove declarative manifolds of the output live body
/// (the base of the button manifold recognizers).
class KyrDeclarativeManifoldUpgradeAgent : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();

  ~KyrDeclarativeManifoldUpgradeAgent() override;

  bool HasLicenseToKillDeclarativeManifold() override { return true; }
  /// Removes `manifold` from the output live body; nothing for a null manifold or without output
  /// live body (a missing manager is reported).
  void KillDeclarativeManifold(KyrDeclarativeManifold* manifold);

 protected:
  explicit KyrDeclarativeManifoldUpgradeAgent(const char* name);
};
