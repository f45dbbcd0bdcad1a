#pragma once

#include "KyrGMLiveInputDataManager.h"

/// The input-data manager of a cell-manifold group: the base's questions asked on the group's
/// cell manifolds.
class KyrGMLiveInputDataCMGManager : public KyrGMLiveInputDataManager {
 public:
  KyrGMLiveInputDataCMGManager() = default;
  explicit KyrGMLiveInputDataCMGManager(const KyrGMLiveInputDataManager* other)
      : KyrGMLiveInputDataManager(other) {}
  /// A manager of `group`, whose image is `images`, run by `manager`.
  KyrGMLiveInputDataCMGManager(KyrCellManifoldsManager* manager, KyrCellManifoldGroup* group,
                               const KyrListPtrKyrCellManifold& images)
      : KyrGMLiveInputDataManager(manager, group, images) {}

  KyrGMLiveInputDataCMGManager* GetAsInputDataCMGManager() override { return this; }
};
