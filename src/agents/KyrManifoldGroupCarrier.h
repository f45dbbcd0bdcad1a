#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "live/KyrManifoldGroups.h"

class KyrManifoldGroup;

/// The agent that brings the manifold groups (groups of declarative manifolds, each member with
/// a short type) of the input live bodies to the output live body: for each input group it
/// gathers the images of its members, pulls in every later input group that holds a parent of
/// those images, and asks the first group's implementation for the image group, with the image
/// types when they are consistent. Priority 20.
class KyrManifoldGroupCarrier : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrManifoldGroupCarrier();
  ~KyrManifoldGroupCarrier() override;

  /// 0x80004005 without manager or output live body; 0 otherwise.
  long CreateImageManifolds() override;
  int GetPriority() override { return 20; }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrManifoldGroupCarrier; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }

  /// Asks the implementation of the first of `parents` for the image group of `parents` on the
  /// output live body with `images` and `types` (may be null). A missing output live body, an
  /// empty parent list or a first parent without implementation goes to the null report.
  void CreateImageManifoldGroupsFromDeclarativeManifoldImage(KyrListPtrKyrManifoldGroup& parents,
                                                             KyrListPtrKyrDeclarativeManifold& images,
                                                             KyrListValShort* types);
};
