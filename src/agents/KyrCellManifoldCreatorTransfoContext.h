#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldAgent.h"

/// The creator of cell manifolds for a global transformation of one input body (agent 4,
/// priority 1): each input cell manifold becomes one new output cell manifold made of the images
/// of its cells (through the transformation journal, else the cell follower), recorded on the
/// run's carrier of the transformation context.
class KyrCellManifoldCreatorTransfoContext : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrCellManifoldCreatorTransfoContext();
  ~KyrCellManifoldCreatorTransfoContext() override;

  /// 0; 0x80004005 when the manager, the output live body, the carrier of the transformation
  /// context, the follower or the one input live body is missing.
  long CreateImageManifolds() override;
  int GetPriority() override { return 1; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrCellManifoldCreatorTransfoContext; }
};
