#pragma once

#include "KyrGMLiveInputDataManager.h"

class KyrBoneFillet;
class KyrHVertex;

/// The input-data manager of a fillet bone: its new radius and the transformation of its
/// H-vertices.
class KyrGMLiveInputDataFilletManager : public KyrGMLiveInputDataManager {
 public:
  KyrGMLiveInputDataFilletManager() = default;
  explicit KyrGMLiveInputDataFilletManager(const KyrGMLiveInputDataManager* other)
      : KyrGMLiveInputDataManager(other) {}
  KyrGMLiveInputDataFilletManager(KyrCellManifoldsManager* manager, KyrBoneFillet* bone,
                                  const KyrListPtrKyrCellManifold& images);
  /// A manager without cell-manifolds manager, for a bone made outside one on `edges`.
  KyrGMLiveInputDataFilletManager(KyrPersistentCellInfra* infra,
                                  const KyrtfoAgentInputDataCarrier* carrier,
                                  KyrPersistentBody* output, KyrBoneFillet* bone,
                                  const KyrListPtrKyrEdge& edges);

  KyrGMLiveInputDataFilletManager* GetAsInputDataFilletManager() override { return this; }

  /// The new radius: scaled by a similitude, moved by the offset by the bone's convexity, or
  /// the parameter of key 0; else `radius`. Throws without a fillet bone.
  double GetNewRadius(double radius);
  /// The transformation (new, the caller's) of the cell manifolds of all the contexts of
  /// `vertex`; null for a null vertex.
  KyrMathTransformation* GetTransfo(KyrHVertex* vertex);
  /// The transformation of the contexts of `a`, with the creation order of the first context
  /// of `b`, asked of a manager on `manager`; null when either vertex is null.
  static KyrMathTransformation* GetTransfo(KyrHVertex* a, KyrHVertex* b,
                                           KyrCellManifoldsManager* manager);
  using KyrGMLiveInputDataManager::GetTransfo;
};
