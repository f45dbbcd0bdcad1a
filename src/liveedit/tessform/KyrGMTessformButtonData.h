#pragma once

#include "KyrListTypes.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrRawColl.h"
#include "live/KyrGMTessformButtonNavigatorInterface.h"

class KyrButtonManifold;
class KyrCellManifold;
class KyrFace;
class KyrLiveBody;
class KyrOrxAttrId;
class KyrOrxAttribute;
struct KyrOrxAttributeDef;

/// h = |sphere radius - distance(sphere centre, edge centre)|, answered -h for an inner button.
double KyrGMTessformButtonHeight(const KyrMathPoint& sphereCenter, double sphereRadius,
                                 const KyrMathPoint& edgeCenter, KyrGMTessformButtonSide side);

/// A snapshot of a button's description: its cell manifolds with their roles (1 top, 2 bottom,
/// parallel lists), its kind and side, its sphere and its circular edge. It can make a button
/// manifold of a live body from the snapshot. The live body and cell manifolds are not owned.
///
/// Failures (missing input, lists out of step, a null cell manifold, a null factory) raise the
/// invalid-internal-data error.
///
/// Record, version 2: short "iVersion"; the live body; the cell manifolds; the roles (long count,
/// then one long each); long type; the sphere centre (3 doubles); double sphere radius; double
/// edge radius; the edge plane (origin, then normal: 6 doubles); the edge centre; short side.
class KyrGMTessformButtonData : public KyrGMTessformButtonNavigatorInterface {
 public:
  KyrGMTessformButtonData();
  KyrGMTessformButtonData(KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& cellManifolds,
                          const KyrRawCollint& roles, KyrGMTessformButtonType type,
                          KyrGMTessformButtonSide side, const KyrMathPoint& sphereCenter,
                          double sphereRadius, const KyrMathPoint& edgeCenter, double edgeRadius,
                          const KyrMathPlane& edgePlane);
  /// Copies `other` through its getters (its roles directly); a null source raises the
  /// invalid-internal-data error.
  explicit KyrGMTessformButtonData(KyrGMTessformButtonData* other);
  ~KyrGMTessformButtonData() override;
  KYR_DECLARE_POOL();

  /// Secures the identifier "KyrGMTessformButtonData" (domain "Orx_DRep_Navigator", under the
  /// manifold navigators) once.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// An empty button data, for reading records.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  void Dump(KyrOrxOutput& out) const override;
  void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const override;
  /// Reads the fields in the order Stream writes them; the version is read, not tested.
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  using KyrManifoldNavigator::Stream;
  using KyrManifoldNavigator::UnStream;

  KyrGMTessformButtonData* GetAsButtonData() override { return this; }
  /// The cells of every cell manifold; 0.
  long GetCells(KyrListPtrKyrCell& cells) override;
  /// Copies the cell manifolds.
  void GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) override;
  /// Empties `manifolds`, then appends those of role 2.
  void GetSupportCellManifoldList(KyrListPtrKyrCellManifold& manifolds) override;
  /// Empties `manifolds`, then appends those of role 1.
  void GetTopCellManifoldList(KyrListPtrKyrCellManifold& manifolds) override;
  /// Whether `other` is button data with the same sphere, edge, side, type, cell manifolds and
  /// roles (lists in any order), lengths within the factory's tolerance.
  bool IsEquivalentTo(KyrGMTessformButtonNavigatorInterface* other,
                      KyrGeoFactory* factory) override;
  KyrGMTessformButtonType GetButtonType() override { return type_; }
  void GetSphereCenter(KyrMathPoint& center) override { center = sphereCenter_; }
  double GetSphereRadius() override { return sphereRadius_; }
  double GetButtonHeight() override;
  KyrGMTessformButtonSide GetButtonSide() override { return side_; }
  void GetCircularEdgePlane(KyrMathPlane& plane) override { plane = edgePlane_; }
  void GetCircularEdgeCenter(KyrMathPoint& center) override { center = edgeCenter_; }
  double GetCircularEdgeRadius() override { return edgeRadius_; }

  /// Copies the roles, parallel to GetAllCellManifolds.
  void GetAllCellManifoldTypes(KyrRawCollint& roles);
  bool Contains(KyrCellManifold* manifold);
  bool Contains(KyrFace* face);
  KyrLiveBody* GetLiveBody() const { return liveBody_; }
  /// A new button manifold of `liveBody` given the top cell manifolds, the support ones and the
  /// description; a live body that makes none raises the invalid-internal-data error.
  KyrButtonManifold* CreateButtonManifoldFromData(KyrLiveBody* liveBody);
  /// Clears the live body, the cell manifolds and roles, the radii and the type.
  void ResetData();

 private:
  // The cell manifolds of `role`, after checking that the lists are in step and hold no null.
  void GetCellManifoldsOfRole(int role, KyrListPtrKyrCellManifold& manifolds);

  KyrLiveBody* liveBody_ = nullptr;
  KyrListPtrKyrCellManifold cellManifolds_;
  KyrRawCollint roles_;
  KyrGMTessformButtonType type_ = static_cast<KyrGMTessformButtonType>(0);
  KyrGMTessformButtonSide side_ = static_cast<KyrGMTessformButtonSide>(0);
  KyrMathPoint sphereCenter_;
  double sphereRadius_ = 0.0;
  KyrMathPoint edgeCenter_;
  double edgeRadius_ = 0.0;
  KyrMathPlane edgePlane_;
};

/// A new button data of the full description.
KyrGMTessformButtonData* KyrCreateGMTessformButtonData(
    KyrLiveBody* liveBody, const KyrListPtrKyrCellManifold& cellManifolds,
    const KyrRawCollint& roles, KyrGMTessformButtonType type, KyrGMTessformButtonSide side,
    const KyrMathPoint& sphereCenter, double sphereRadius, const KyrMathPoint& edgeCenter,
    double edgeRadius, const KyrMathPlane& edgePlane);
