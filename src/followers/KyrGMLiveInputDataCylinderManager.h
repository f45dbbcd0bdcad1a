#pragma once

#include "KyrGMLiveInputDataManager.h"

class KyrCylinderManifold;
class KyrMathLine;

/// The input-data manager of a cylinder manifold: its new axis and radius.
class KyrGMLiveInputDataCylinderManager : public KyrGMLiveInputDataManager {
 public:
  KyrGMLiveInputDataCylinderManager() = default;
  explicit KyrGMLiveInputDataCylinderManager(const KyrGMLiveInputDataManager* other)
      : KyrGMLiveInputDataManager(other) {}
  KyrGMLiveInputDataCylinderManager(KyrCellManifoldsManager* manager, KyrCylinderManifold* cylinder,
                                    const KyrListPtrKyrCellManifold& images);
  /// A manager without cell-manifolds manager (for the cylinder as a declarative manifold).
  KyrGMLiveInputDataCylinderManager(KyrPersistentCellInfra* infra,
                                    const KyrtfoAgentInputDataCarrier* carrier,
                                    KyrPersistentBody* output, KyrDeclarativeManifold* cylinder,
                                    const KyrListPtrKyrEdge& edges)
      : KyrGMLiveInputDataManager(infra, carrier, output, cylinder, edges) {}

  KyrGMLiveInputDataCylinderManager* GetAsInputDataCylinderManager() override { return this; }

  /// `axis` moved by the transformation without duplication; else `axis` (a parameter of key 2
  /// must carry a value).
  void GetNewAxis(const KyrMathLine& axis, KyrMathLine& newAxis) const;
  /// 0 when a new radius was found (scaled, offset or the parameter of key 1), else
  /// 0x80004005 with `newRadius` = `radius`.
  long GetNewRadius(double radius, double& newRadius);
  /// Whether the live operation edits the cylinder.
  bool HasEditingData() const;
};
