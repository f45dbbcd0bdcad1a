#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "live/KyrManifoldAttribute.h"

class KyrMathLine;
class KyrSoftwareConfiguration;

/// The attribute of a sheet-metal bend group (a cylindrical region between two walls). It
/// holds only the software configuration of the current modeler level (one reference held);
/// everything about the bend is computed on demand by the static queries below from the group:
/// its own cell manifolds coded by bend side (0 or 1; other codes ignored) and its context cell
/// manifolds, the walls it touches, coded by the bend side they touch. Record: Short "" 0.
///
/// The queries answer 0 or 0x80004005; a failed query leaves the caller's lists as they were.
class KyrBendManifoldAttribute : public KyrManifoldAttribute {
 public:
  KYR_DECLARE_POOL();

  KyrBendManifoldAttribute();
  /// Copies the base part and shares the configuration, with a reference of its own.
  KyrBendManifoldAttribute(const KyrBendManifoldAttribute& other);
  KyrBendManifoldAttribute& operator=(const KyrBendManifoldAttribute& other);
  ~KyrBendManifoldAttribute() override;

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  /// Null: a bend made without parent context has no attribute.
  KyrManifoldAttribute* CreateImageManifoldAttribute(
      KyrLiveBody* liveBody, const KyrListPtrKyrManifoldAttribute& antecedents) override;
  /// A new bend attribute with a fresh configuration.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// Nothing: the bend holds no geometry of its own.
  void Move3D(KyrTransfoManager&) override {}
  /// 0, 15, 0.
  void GetColor(int& red, int& green, int& blue) override;
  /// A new bend attribute when the manager has a journal; without manager the
  /// invalid-internal-data error.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// The base dump only.
  void Dump(KyrOrxOutput& out) const override;
  /// Another bend; otherwise "Bodies Mapping Error : Attribute is not a
  /// KyrBendManifoldAttribute" on the standard output and false.
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// A new bend navigator on `group` of `liveBody`; the caller owns it.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;
  KyrBendManifoldAttribute* GetAsBendManifoldAttribute() override { return this; }

  /// Appends the group's own cell manifolds of code 0 to `sides[0]` and of code 1 to
  /// `sides[1]`; fails for a group whose attribute is not a bend attribute.
  static long GetRepByWallSide(KyrCellManifoldGroup* group, KyrSoftwareConfiguration* configuration,
                               KyrListPtrKyrCellManifold sides[2]);
  /// The axis and the radius of the cylinder of each side (its first face).
  static long GetCylinderData(KyrCellManifoldGroup* group, KyrSoftwareConfiguration* configuration,
                              KyrMathLine lines[2], double radii[2]);
  /// Appends the wall groups touching each bend side (each once) to `walls[i]` and, when asked,
  /// the wall side facing the bend's sides to `wallSides[i]`.
  static long GetConnectedWallsByBendSide(KyrCellManifoldGroup* group,
                                          KyrSoftwareConfiguration* configuration,
                                          KyrLiveBody* liveBody,
                                          KyrListPtrKyrCellManifoldGroup walls[2],
                                          KyrListValShort* wallSides);
  /// The wall-and-bend network of the first wall the bend touches (side 0, then side 1).
  static long GetGroupOfWallAndBend(KyrCellManifoldGroup* group,
                                    KyrSoftwareConfiguration* configuration, KyrLiveBody* liveBody,
                                    KyrListPtrKyrCellManifoldGroup& groups, KyrListValShort* codes);
  /// The sheet's thickness, the inner and outer radii and the bend angle.
  static long GetBendData(KyrCellManifoldGroup* group, KyrSoftwareConfiguration* configuration,
                          KyrLiveBody* liveBody, double& thickness, double& innerRadius,
                          double& outerRadius, double& angle);

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
