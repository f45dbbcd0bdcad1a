/*
 * Supplies a concrete agent whose run succeeds with 0 and touches no manifold. The first call of
 * Id registers the class together with a function that makes new instances, and every instance
 * then answers that same id.
 */
#pragma once

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrOrxAttrId.h"

// A concrete agent registered under its class name in the agents' domain.
class KyrTestRunAgent : public KyrDeclarativeManifoldAgent {
 public:
  KyrTestRunAgent() : KyrDeclarativeManifoldAgent("KyrTestRunAgent") {}
  static const KyrOrxAttrId& Id() {
    // Built once on first use and never deleted, so the returned reference stays valid until the
    // process ends.
    static KyrOrxAttrId* id = [] {
      auto* made = new KyrOrxAttrId;
      const KyrOrxAttributeDef* definition = nullptr;
      made->SecureInit(
          "KyrTestRunAgent", kAgentDomain, &KyrDeclarativeManifoldAgent::GetId(), 1,
          [] { return static_cast<KyrOrxAttribute*>(new KyrTestRunAgent); }, 0, definition);
      return made;
    }();
    return *id;
  }
  const KyrOrxAttrId& GetOrxAttrId() const override { return Id(); }
  long CreateImageManifolds() override { return 0; }
  int GetPriority() override { return 7; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrTestRunAgent; }
};
