#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldCarrierBase.h"

/// The carrier of a live body moved or transformed as a whole (agent 26, priority 2): one input
/// body, each declarative manifold carried onto the images of its cell manifolds, each image
/// reported as a plain modification of its one parent. Its duplication flag tells the creator of
/// the transformation context that the images it records come from a duplication.
class KyrDeclarativeManifoldCarrierTransfoContext : public KyrDeclarativeManifoldCarrierBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrDeclarativeManifoldCarrierTransfoContext();
  ~KyrDeclarativeManifoldCarrierTransfoContext() override;

  /// 0x80004005 without manager, without exactly one input live body or without output live
  /// body; 0 otherwise.
  long CreateImageManifolds() override;
  /// With a journal, one parent and one image: a modification item without information.
  void AddCellManifoldImage(KyrListPtrKyrCellManifold& parents, KyrListPtrKyrCellManifold& images,
                            int orderType, bool flag) override;
  int GetPriority() override { return 2; }
  KyrDeclarativeManifoldCarrierTransfoContext* GetAsDeclarativeManifoldCarrierTransfoContext()
      override {
    return this;
  }
  KyrDeclarativeManifoldAgent* Clone() override {
    return new KyrDeclarativeManifoldCarrierTransfoContext;
  }

  bool GetDuplicationFlag() const { return duplication_; }
  void SetDuplicationFlag(bool on) { duplication_ = on; }

 private:
  bool duplication_ = false;
};
