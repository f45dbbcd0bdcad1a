#pragma once

#include <string>

#include "KyrListTypes.h"
#include "live/KyrManifoldNavigator.h"

class KyrGeoFactory;
class KyrGMTessformButtonData;
class KyrMathPlane;
class KyrMathPoint;

/// The kind of a button: 1 a circular button.
enum KyrGMTessformButtonType : int { KyrGMTessformCircularButton = 1 };

/// The side of a button: 1 inner, 2 outer (other values are unnamed sides).
enum KyrGMTessformButtonSide : int {
  KyrGMTessformInnerButtonSide = 1,
  KyrGMTessformOuterButtonSide = 2,
};

/// The roles of the cell manifolds of a button: 1 top (the cap), 2 bottom (the support).
enum KyrGMTessformButtonRole : int { KyrGMTessformButtonTop = 1, KyrGMTessformButtonBottom = 2 };

/// The platform's navigator of a button: a sphere (centre, radius) whose cap (the top cell
/// manifolds) stands on support cell manifolds and is bounded by a circular edge (centre,
/// radius, plane). The live-edit subsystem implements it twice: over a snapshot of the
/// description (button data) and over a button manifold of a live body (button navigator).
class KyrGMTessformButtonNavigatorInterface : public KyrManifoldNavigator {
 public:
  explicit KyrGMTessformButtonNavigatorInterface(std::string name)
      : KyrManifoldNavigator(std::move(name)) {}

  /// This navigator when it is a snapshot of button data, null otherwise.
  virtual KyrGMTessformButtonData* GetAsButtonData() { return nullptr; }
  /// This navigator when it reads a button manifold, null otherwise.
  virtual KyrGMTessformButtonNavigator* GetAsButtonNavigator() { return nullptr; }

  virtual void GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual void GetSupportCellManifoldList(KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual void GetTopCellManifoldList(KyrListPtrKyrCellManifold& manifolds) = 0;
  /// Whether `other` describes the same button at the resolution of `factory`.
  virtual bool IsEquivalentTo(KyrGMTessformButtonNavigatorInterface* other,
                              KyrGeoFactory* factory) = 0;
  virtual KyrGMTessformButtonType GetButtonType() = 0;
  virtual void GetSphereCenter(KyrMathPoint& center) = 0;
  virtual double GetSphereRadius() = 0;
  /// The height of the cap above its edge, negative for an inner button.
  virtual double GetButtonHeight() = 0;
  virtual KyrGMTessformButtonSide GetButtonSide() = 0;
  virtual void GetCircularEdgePlane(KyrMathPlane& plane) = 0;
  virtual void GetCircularEdgeCenter(KyrMathPoint& center) = 0;
  virtual double GetCircularEdgeRadius() = 0;
};
