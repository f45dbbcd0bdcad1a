#pragma once

#include "KyrGMLiveInputDataManager.h"

class KyrBoneChamfer;

/// The input-data manager of a chamfer bone: its new left and right values.
class KyrGMLiveInputDataChamferManager : public KyrGMLiveInputDataManager {
 public:
  KyrGMLiveInputDataChamferManager() = default;
  KyrGMLiveInputDataChamferManager(KyrCellManifoldsManager* manager, KyrBoneChamfer* chamfer,
                                   const KyrListPtrKyrCellManifold& images);
  /// A manager without cell-manifolds manager (for the chamfer as a declarative manifold).
  KyrGMLiveInputDataChamferManager(KyrPersistentCellInfra* infra,
                                   const KyrtfoAgentInputDataCarrier* carrier,
                                   KyrPersistentBody* output, KyrDeclarativeManifold* chamfer,
                                   const KyrListPtrKyrEdge& edges)
      : KyrGMLiveInputDataManager(infra, carrier, output, chamfer, edges) {}

  /// The values scaled by the similitude of the feature's transformation, by the chamfer's
  /// kind; unchanged without carrier, input body or transformation. Throws without a chamfer.
  void GetNewLeftAndRightValues(double left, double right, double& newLeft, double& newRight);
};
