#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldAgent.h"

class KyrOrxHashTable;

/// The data agent of a pattern group carrier; the carrying is done by a subclass in a higher
/// library. As such it creates nothing: its run fails, its priority is 0 and it clones to null.
/// It owns two tables (made by the subclass, deleted with the data) and holds two lists, all
/// empty at creation.
class KyrCellManifoldPatternGroupCarrierData : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrCellManifoldPatternGroupCarrierData();
  ~KyrCellManifoldPatternGroupCarrierData() override;

  /// Fails (0x80004005) and does nothing.
  long CreateImageManifolds() override;
  int GetPriority() override { return 0; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return nullptr; }
  /// The two steps of the pattern group carrier; both fail (0x80004005) here.
  virtual long CarryPatternGroups();
  virtual long CreatePatternGroupImages();

 protected:
  KyrOrxHashTable* patternGroups_ = nullptr;
  KyrOrxHashTable* instanceGroups_ = nullptr;
  KyrListPtrKyrCellManifoldGroup carriedGroups_;
  KyrListPtrKyrCellManifoldGroup imageGroups_;
};
