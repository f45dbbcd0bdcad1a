#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "live/KyrGMTessformButtonNavigatorInterface.h"

class KyrButtonManifold;
class KyrCellManifold;
class KyrFace;
class KyrLiveBody;
class KyrOrxAttrId;
class KyrOrxAttribute;
struct KyrOrxAttributeDef;

/// The navigator of a button manifold of a live body: every answer is read from the button
/// manifold (its own cell manifolds are the top, its contexts the support). It owns neither the
/// live body nor the button manifold. Every query of the description raises the
/// invalid-internal-data error without button manifold.
///
/// Record, version 1: short "iVersion"; the live body; the button manifold's tag (0 for none).
class KyrGMTessformButtonNavigator : public KyrGMTessformButtonNavigatorInterface {
 public:
  KyrGMTessformButtonNavigator();
  KyrGMTessformButtonNavigator(KyrLiveBody* liveBody, KyrButtonManifold* button);
  /// The live body and button manifold of `other`; a null source raises the
  /// invalid-internal-data error.
  explicit KyrGMTessformButtonNavigator(KyrGMTessformButtonNavigator* other);
  ~KyrGMTessformButtonNavigator() override;
  KYR_DECLARE_POOL();

  /// Secures the identifier "KyrGMTessformButtonNavigator" (domain "Orx_DRep_Navigator", under
  /// the manifold navigators) once.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// An empty navigator, for reading records.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  /// The heading, then the dump of the button manifold's implementation when there is a button
  /// manifold (one without implementation raises the invalid-internal-data error).
  void Dump(KyrOrxOutput& out) const override;
  void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const override;
  /// Reads the version, the live body and a declarative manifold, keeping its button view (null
  /// for a manifold of another kind).
  void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  using KyrManifoldNavigator::Stream;
  using KyrManifoldNavigator::UnStream;

  KyrGMTessformButtonNavigator* GetAsButtonNavigator() override { return this; }
  /// Empties `cells`, then gives the cells of the top and support cell manifolds; 0.
  long GetCells(KyrListPtrKyrCell& cells) override;
  /// Appends the top, then the support cell manifolds.
  void GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) override;
  /// Empties `manifolds`, then appends the button manifold's contexts.
  void GetSupportCellManifoldList(KyrListPtrKyrCellManifold& manifolds) override;
  /// Empties `manifolds`, then appends the button manifold's own cell manifolds.
  void GetTopCellManifoldList(KyrListPtrKyrCellManifold& manifolds) override;
  /// Whether `other` is a button navigator whose button manifold has the same specification as
  /// this one's at the factory's resolution; a null factory or no button manifold here raises
  /// the invalid-internal-data error.
  bool IsEquivalentTo(KyrGMTessformButtonNavigatorInterface* other,
                      KyrGeoFactory* factory) override;
  KyrGMTessformButtonType GetButtonType() override;
  void GetSphereCenter(KyrMathPoint& center) override;
  double GetSphereRadius() override;
  double GetButtonHeight() override;
  KyrGMTessformButtonSide GetButtonSide() override;
  void GetCircularEdgePlane(KyrMathPlane& plane) override;
  void GetCircularEdgeCenter(KyrMathPoint& center) override;
  double GetCircularEdgeRadius() override;

  bool Contains(KyrCellManifold* manifold);
  bool Contains(KyrFace* face);
  KyrLiveBody* GetLiveBody() const { return liveBody_; }
  KyrButtonManifold* GetButtonManifold() const { return button_; }

 private:
  // The button manifold, or the invalid-internal-data error without one.
  KyrButtonManifold* Button() const;

  KyrLiveBody* liveBody_ = nullptr;
  KyrButtonManifold* button_ = nullptr;
};

/// A new navigator of `button` in `liveBody`.
KyrGMTessformButtonNavigator* KyrCreateGMTessformButtonNavigator(KyrLiveBody* liveBody,
                                                                 KyrButtonManifold* button);
