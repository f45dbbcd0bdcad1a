#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldAgent.h"

class KyrMathTransformation;

/// The abstract base of the agent that creates pattern feature groups; its work is done by
/// subclasses in a higher library. It has the agent's identity (it registers none of its own),
/// runs at priority 24 and does not work on cell manifolds without advanced parent.
class KyrCellManifoldPatternCreator : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();

  KyrCellManifoldPatternCreator();
  /// Ignores both values: the same object as the default constructor.
  KyrCellManifoldPatternCreator(short count, const KyrMathTransformation& unitary);
  /// A new agent base: the run state of an agent is never copied.
  KyrCellManifoldPatternCreator(const KyrCellManifoldPatternCreator& other);
  ~KyrCellManifoldPatternCreator() override;

  int GetPriority() override { return 24; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }

 protected:
  explicit KyrCellManifoldPatternCreator(const char* name);
};
