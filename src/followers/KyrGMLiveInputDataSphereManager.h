#pragma once

#include "KyrGMLiveInputDataManager.h"

class KyrMathPoint;
class KyrSphereManifold;

/// The input-data manager of a sphere manifold: the new centre and radius of the sphere.
class KyrGMLiveInputDataSphereManager : public KyrGMLiveInputDataManager {
 public:
  KyrGMLiveInputDataSphereManager() = default;
  explicit KyrGMLiveInputDataSphereManager(const KyrGMLiveInputDataManager* other)
      : KyrGMLiveInputDataManager(other) {}
  KyrGMLiveInputDataSphereManager(KyrCellManifoldsManager* manager, KyrSphereManifold* sphere,
                                  const KyrListPtrKyrCellManifold& images);
  /// A manager without cell-manifolds manager (for the sphere as a declarative manifold).
  KyrGMLiveInputDataSphereManager(KyrPersistentCellInfra* infra,
                                  const KyrtfoAgentInputDataCarrier* carrier,
                                  KyrPersistentBody* output, KyrDeclarativeManifold* sphere,
                                  const KyrListPtrKyrEdge& edges)
      : KyrGMLiveInputDataManager(infra, carrier, output, sphere, edges) {}

  KyrGMLiveInputDataSphereManager* GetAsInputDataSphereManager() override { return this; }

  /// `center` moved by the transformation without duplication when there is one, else
  /// `center` itself.
  void GetNewCenter(const KyrMathPoint& center, KyrMathPoint& newCenter) const;
  /// The new radius: scaled by a similitude, moved by the offset, or the parameter of key 3.
  void GetNewRadius(double radius, double& newRadius);
  /// A transformation without duplication, a parameter of key 3, or an offset.
  bool HasEditingData() const;
};
