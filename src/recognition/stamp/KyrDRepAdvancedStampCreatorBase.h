#pragma once

#include "KyrDeclarativeManifoldAgent.h"

class KyrGMAdvancedStampLiveData;

/// The base of the agents that record advanced stamps as cell-manifold groups of the
/// advanced-stamp layer of the output live body.
class KyrDRepAdvancedStampCreatorBase : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();

  ~KyrDRepAdvancedStampCreatorBase() override;

  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  /// 0x80004005 for null; otherwise the live data makes its group (with the manager's
  /// configuration and factory) and 0 is answered, whatever group was made.
  long CreateDRepAdvancedStamp(KyrGMAdvancedStampLiveData* data);
  /// The live body of the manager's output body (null without manager, which is reported).
  KyrLiveBody* GetCurrentLiveBody() const;

 protected:
  explicit KyrDRepAdvancedStampCreatorBase(const char* name);
};
