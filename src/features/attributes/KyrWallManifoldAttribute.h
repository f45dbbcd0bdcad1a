#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "live/KyrManifoldAttribute.h"

class KyrMathPlane;
class KyrSoftwareConfiguration;

/// The attribute of a sheet-metal wall group (a flat region between bends). It holds no
/// geometric data, only the software configuration of the current modeler level (one
/// reference held; a copy shares it with a reference of its own). Record: Short "" 0.
class KyrWallManifoldAttribute : public KyrManifoldAttribute {
 public:
  KYR_DECLARE_POOL();

  KyrWallManifoldAttribute();
  KyrWallManifoldAttribute(const KyrWallManifoldAttribute& other);
  KyrWallManifoldAttribute& operator=(const KyrWallManifoldAttribute& other);
  ~KyrWallManifoldAttribute() override;

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  /// Null: a wall made without parent context has no attribute.
  KyrManifoldAttribute* CreateImageManifoldAttribute(
      KyrLiveBody* liveBody, const KyrListPtrKyrManifoldAttribute& antecedents) override;
  /// A new wall attribute with a fresh configuration.
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// Nothing: the wall holds no geometry of its own.
  void Move3D(KyrTransfoManager&) override {}
  /// A new wall attribute when the manager has a journal; without manager the
  /// invalid-internal-data error.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// 0, 0, 15.
  void GetColor(int& red, int& green, int& blue) override;
  /// The base dump only.
  void Dump(KyrOrxOutput& out) const override;
  /// Whether `other` is a wall attribute too; otherwise the mapping error is traced.
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;
  KyrWallManifoldAttribute* GetAsWallManifoldAttribute() override { return this; }
  /// The configuration the attribute holds (shared by its copies).
  KyrSoftwareConfiguration* GetConfig() const { return configuration_; }

  /// The wall's cell manifolds split by wall side 0 and 1: 0 or 0x80004005.
  static long GetRepByWallSide(KyrCellManifoldGroup* wall, KyrSoftwareConfiguration* configuration,
                               KyrListPtrKyrCellManifold sides[2]);
  /// The groups of the wall-and-bend network reached from `wall`, with their codes when asked.
  static long GetGroupOfWallAndBend(KyrCellManifoldGroup* wall,
                                    KyrSoftwareConfiguration* configuration, KyrLiveBody* liveBody,
                                    KyrListPtrKyrCellManifoldGroup& groups, KyrListValShort* codes);
  // The geometry of a wall and the bends it meets.
  /// The plane of each side (through a point of its first face, along that face's normal): 0,
  /// or 0x80004005 at the first side without a planar face.
  static long GetPlaneData(KyrCellManifoldGroup* wall, KyrSoftwareConfiguration* configuration,
                           KyrMathPlane planes[2]);
  /// The distance from the plane of side 0 to the origin of the plane of side 1.
  static long GetWallData(KyrCellManifoldGroup* wall, KyrSoftwareConfiguration* configuration,
                          double& thickness);
  /// Appends the bend groups that meet the wall on exactly one of their sides and, when asked,
  /// the side value each bend gives the wall there.
  static long GetConnectedBends(KyrCellManifoldGroup* wall, KyrSoftwareConfiguration* configuration,
                                KyrLiveBody* liveBody, KyrListPtrKyrCellManifoldGroup& bends,
                                KyrListValShort* sides);

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
