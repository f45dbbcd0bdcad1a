#pragma once

#include "KyrGMLiveInputDataManager.h"
#include "live/KyrGMTessformButtonNavigatorInterface.h"

class KyrButtonManifold;
class KyrMathPlane;
class KyrMathPoint;

/// The input-data manager of a button: its new side, sphere and edge from the parameters of
/// keys 35 (sphere radius) and 36 (cap height).
class KyrGMLiveInputDataButtonManager : public KyrGMLiveInputDataManager {
 public:
  KyrGMLiveInputDataButtonManager() = default;
  explicit KyrGMLiveInputDataButtonManager(const KyrGMLiveInputDataManager* other)
      : KyrGMLiveInputDataManager(other) {}
  KyrGMLiveInputDataButtonManager(KyrCellManifoldsManager* manager, KyrButtonManifold* button,
                                  const KyrListPtrKyrCellManifold& images);
  /// A manager without cell-manifolds manager (for the button as a declarative manifold).
  KyrGMLiveInputDataButtonManager(KyrPersistentCellInfra* infra,
                                  const KyrtfoAgentInputDataCarrier* carrier,
                                  KyrPersistentBody* output, KyrDeclarativeManifold* button,
                                  const KyrListPtrKyrEdge& edges)
      : KyrGMLiveInputDataManager(infra, carrier, output, button, edges) {}

  KyrGMLiveInputDataButtonManager* GetAsInputDataButtonManager() override { return this; }

  /// 0 (unknown) without parameter of key 35 or 36; else 1 (inner) for a negative value of the
  /// first of them, 2 (outer) otherwise.
  KyrGMTessformButtonSide GetNewButtonSide();
  /// With a parameter of key 35 or 36, the sphere they give; else nothing is written.
  void GetNewSphereData(KyrMathPoint& center, double& radius);
  /// With a parameter of key 35 or 36, the button's current edge circle; else nothing.
  void GetNewEdgeData(KyrMathPoint& center, double& radius, KyrMathPlane& plane);
  /// Whether there is a parameter of key 35 or 36.
  bool HasEditingData() const;

 private:
  // The button manifold of the declarative manifold; throws when either is missing.
  KyrButtonManifold* GetInputButtonManifold() const;
  // The sphere of the parameters over the edge circle: radius |r| (key 35), or from the cap
  // height h (key 36) (h^2 + a^2) / 2h, else `radius` as given; the centre on the normal of the
  // edge plane, reversed for an inner button.
  void GetSphereDataFromParameter(KyrMathPoint& center, double& radius);
};
