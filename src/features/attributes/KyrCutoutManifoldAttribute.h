#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "live/KyrManifoldAttribute.h"

class KyrCell;
class KyrSoftwareConfiguration;

/// The attribute of a cutout group: the two sides of the cutout (its supports), two lists of
/// cell manifolds that it does not own, and the software configuration of the modeler level it
/// was made at (one reference held).
///
/// Record (no stream header, labels as given): Short "" version 1; for each side Long "nCMs"
/// the count, then Long "CMTag" per cell manifold (0 for a null entry). A tag that reads back as
/// no cell manifold appends a null entry; reading appends to the sides.
class KyrCutoutManifoldAttribute : public KyrManifoldAttribute {
 public:
  KYR_DECLARE_POOL();

  /// A cutout of the two sides `supports[0]` and `supports[1]` (copied).
  explicit KyrCutoutManifoldAttribute(const KyrListPtrKyrCellManifold supports[2]);
  /// A cutout with two empty sides.
  KyrCutoutManifoldAttribute();
  /// Copies the sides and shares the configuration (its own reference).
  KyrCutoutManifoldAttribute(const KyrCutoutManifoldAttribute& other);
  KyrCutoutManifoldAttribute& operator=(const KyrCutoutManifoldAttribute& other);
  /// Releases the configuration.
  ~KyrCutoutManifoldAttribute() override;

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  /// A new cutout with two empty sides (the clone manager is not consulted).
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  void GetColor(int& red, int& green, int& blue) override;
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// The base dump, then "CutoutSupports :" and one line per side with the tags of its cell
  /// manifolds.
  void Dump(KyrOrxOutput& out) const override;
  bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory) override;
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// A new cutout navigator on `group` of `liveBody`; the caller owns it.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;
  KyrCutoutManifoldAttribute* GetAsCutoutManifoldAttribute() override { return this; }

  /// `supports[0]` and `supports[1]` become the two sides.
  void GetCutoutSupports(KyrListPtrKyrCellManifold supports[2]) const;

  // Geometric comparisons of the equivalence.
  short CompareCells(KyrCell* first, KyrCell* second);
  bool CompareFaceLists(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second,
                        bool trace);
  bool CompareCMList(const KyrListPtrKyrCellManifold& first,
                     const KyrListPtrKyrCellManifold& second);

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrListPtrKyrCellManifold supports_[2];
};
