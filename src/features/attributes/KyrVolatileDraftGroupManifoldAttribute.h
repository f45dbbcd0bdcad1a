#pragma once

#include <source_location>

#include "KyrFeatureAttributeKind.h"
#include "KyrListTypes.h"
#include "live/KyrManifoldGroupAttribute.h"

class KyrGeoFactory;
class KyrThinWallDraftGroupManifoldAttribute;
class KyrThinWallDraftSideManifoldAttribute;

/// The attribute of a volatile draft group: cell manifolds that belong together as one drafted
/// feature and carry no data beyond their membership. The base of the thin-wall draft group and
/// side attributes.
///
/// Record, inside a stream header of kind 1: Short "_VDGStreamVersion" (1 when written by this
/// class). A version other than 0 or 1 read back is reported to the null report and kept.
class KyrVolatileDraftGroupManifoldAttribute : public KyrManifoldGroupAttribute {
 public:
  KYR_DECLARE_FEATURE_ATTRIBUTE_KIND();

  /// Version 1.
  KyrVolatileDraftGroupManifoldAttribute();
  KyrVolatileDraftGroupManifoldAttribute(const KyrVolatileDraftGroupManifoldAttribute& other);
  KyrVolatileDraftGroupManifoldAttribute& operator=(
      const KyrVolatileDraftGroupManifoldAttribute& other);
  ~KyrVolatileDraftGroupManifoldAttribute() override;

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  /// Null: a volatile group has no image of its own made from antecedents.
  KyrManifoldAttribute* CreateImageManifoldAttribute(
      KyrLiveBody* liveBody, const KyrListPtrKyrManifoldAttribute& antecedents) override;
  /// A new default attribute (the manager is not consulted).
  KyrManifoldAttribute* Clone(KyrCloneManager& manager) override;
  /// Nothing: no geometry of its own.
  void Move3D(KyrTransfoManager& manager) override;
  /// 15, 8, 0.
  void GetColor(int& red, int& green, int& blue) override;
  /// True for any carrier, false for null.
  bool AreSpecificDatasImagesEqualToParents(KyrCellManifoldGroupCarrier* carrier) override;
  /// Whether `other` is a volatile draft group attribute (or of a kind derived from it).
  bool HaveSameType(KyrManifoldAttribute& other) override;
  /// A new volatile draft group navigator on `group` of `liveBody`, owned by the caller.
  KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody, KyrTopData* topData,
                                                      KyrCellManifoldGroup* group) override;
  KyrVolatileDraftGroupManifoldAttribute* GetAsVolatileDraftGroupManifoldAttribute() override {
    return this;
  }

  /// The thin-wall kinds: null here.
  virtual KyrThinWallDraftGroupManifoldAttribute* GetAsThinWallDraftGroupManifoldAttribute() {
    return nullptr;
  }
  virtual KyrThinWallDraftSideManifoldAttribute* GetAsThinWallDraftSideManifoldAttribute() {
    return nullptr;
  }

  short GetStreamVersion() const { return streamVersion_; }

 protected:
  /// 0 and a new default attribute in `result`; raises the invalid-internal-data error when it
  /// cannot be made.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// A volatile draft group attribute of the class `name` (the derived kinds).
  explicit KyrVolatileDraftGroupManifoldAttribute(const char* name);
  virtual void Write(KyrOrxStream& stream) const;
  virtual void Read(KyrOrxStream& stream);
  /// The equivalence of the thin-wall kinds: false, after a null report naming the caller's
  /// line, without `factory`; otherwise whether `other` has this attribute's type (HaveSameType),
  /// a mismatch written to the standard output as an attribute that is no `kindName`.
  bool IsEquivalentKind(const KyrManifoldAttribute& other, KyrGeoFactory* factory,
                        const char* kindName,
                        std::source_location where = std::source_location::current());

 private:
  short streamVersion_ = 1;
};
