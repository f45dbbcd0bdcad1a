#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDraftManifoldCreatorBase.h"

/// The draft manifold creator of the persistent-cell infrastructure (agent identifier 32,
/// priority 6): rebuilds draft manifolds from the draft domains that the face-editing draft
/// operators hand over with their creation journal.
class KyrDraftManifoldCreatorInfraContext : public KyrDraftManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrDraftManifoldCreatorInfraContext();
  ~KyrDraftManifoldCreatorInfraContext() override;

  long CreateImageManifolds() override;
  void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images,
                            int orderType, bool flag) override;
  int GetPriority() override { return 6; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }
  KyrDeclarativeManifoldAgent* Clone() override;
  KyrDraftManifoldCreatorInfraContext* GetAsDraftManifoldCreatorInfraContext() override {
    return this;
  }
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override;
  long SortFacesImplementation(KyrListPtrKyrFace& faces, KyrListPtrKyrDRepSeed& seeds) override;
};
