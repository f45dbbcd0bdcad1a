#pragma once

#include <string>

#include "KyrListTypes.h"
#include "KyrOrxStreamAttribute.h"

class KyrCellManifoldGroup;
class KyrCellManifoldGroupCarrier;
class KyrCellManifoldGroupNavigator;
class KyrCellManifoldsManager;
class KyrAdvancedStampManifoldGroupAttribute;
class KyrBendManifoldAttribute;
class KyrCloneManager;
class KyrCutoutManifoldAttribute;
class KyrExtrusionManifoldAttribute;
class KyrGeoFactory;
class KyrGroupSpecParams;
class KyrHoleManifoldAttribute;
class KyrLiveBody;
class KyrInstancesManifoldAttribute;
class KyrInstancesManifoldSpecificationAttribute;
class KyrInstancesReferenceManifoldAttribute;
class KyrOffsetLateralFacesManifoldAttribute;
class KyrOffsetManifoldAttribute;
class KyrOffsetManifoldSpecificationAttribute;
class KyrOffsetReferenceManifoldAttribute;
class KyrOrxOutput;
class KyrLogoManifoldAttribute;
class KyrManifoldAttribute;
class KyrManifoldGroupAttribute;
class KyrPadPocketManifoldAttribute;
class KyrPairingManifoldAttribute;
class KyrPatternManifoldSpecificationAttribute;
class KyrSlotManifoldAttribute;
class KyrRawCollint;
class KyrTopData;
class KyrTransfoManager;
class KyrVolatileDraftGroupManifoldAttribute;
class KyrWallManifoldAttribute;

/// A list of feature attributes (not owning).
using KyrListPtrKyrManifoldAttribute = KyrListPtrOf<KyrManifoldAttribute>;

/// The platform base of the feature attributes that a group of manifolds carries (hole, pad,
/// pattern, logo...): the data of the feature that the group stands for. An attribute is hung
/// on one group; the group finds it again by the attribute's identifier. Each feature class
/// answers the operations below with its own data; the answers here are those of a feature
/// without data of its own: no copy, no parameters, no image, nothing linked. The attributes
/// that the copies and images answer are new, with one reference held by the caller (a group
/// that receives one takes it over).
class KyrManifoldAttribute : public KyrOrxStreamAttribute {
 public:
  /// An attribute named `name` (its class name).
  explicit KyrManifoldAttribute(std::string name);
  ~KyrManifoldAttribute() override;

  /// The attribute of the group's image in the manager's factory; null here (nothing to copy).
  virtual KyrManifoldAttribute* Clone(KyrCloneManager& manager);
  /// The attribute of the moved copy of the group; null here.
  virtual KyrManifoldAttribute* CloneAndMove3D(KyrTransfoManager& manager);
  /// Moves the attribute's own geometric data with its group; nothing here.
  virtual void Move3D(KyrTransfoManager& manager);
  /// Appends the feature's parameters on `group` to `parameters`: 0, or 0x80004005 for a
  /// feature without parameters (here; the list is then untouched).
  virtual long GenerateParameters(KyrTopData* topData, KyrCellManifoldGroup* group,
                                  KyrListPtrKyrManifoldParameter& parameters);
  /// Whether the images of the feature's own data are their parents in the operation that
  /// `carrier` runs: true here (no data of its own).
  virtual bool AreSpecificDatasImagesEqualToParents(KyrCellManifoldGroupCarrier* carrier);
  /// Makes in `image` the attribute of the image group of the carried groups: 0 and the new
  /// attribute in `result` (null here: the feature has no image of its own).
  virtual long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& carried,
                                    KyrCellManifoldGroup* image, KyrCellManifoldsManager* manager,
                                    KyrManifoldAttribute*& result);
  /// The attribute of a manifold group made in `liveBody` from the attributes of its
  /// antecedent groups; null here.
  virtual KyrManifoldAttribute* CreateImageManifoldAttribute(
      KyrLiveBody* liveBody, const KyrListPtrKyrManifoldAttribute& antecedents);
  /// Whether the attribute `other` describes the same feature: here, when it is this attribute.
  virtual bool Matches(KyrManifoldAttribute* other);
  /// Appends the objects the attribute links (names and integers when asked); nothing here.
  virtual void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                           KyrListValKyrString* names) const;
  /// The attribute as a pattern specification, null for every other feature.
  virtual KyrPatternManifoldSpecificationAttribute* GetAsPatternManifoldSpecificationAttribute();
  /// The attribute as an extrusion-like feature (extrusion, hole, pad or pocket, notch, slot);
  /// null here.
  virtual KyrExtrusionManifoldAttribute* GetAsExtrusionManifoldAttribute();
  /// The attribute as a pad or pocket; null here.
  virtual KyrPadPocketManifoldAttribute* GetAsPadPocketManifoldAttribute();
  /// The attribute as a hole; null here.
  virtual KyrHoleManifoldAttribute* GetAsHoleManifoldAttribute();
  /// The attribute as a slot; null here.
  virtual KyrSlotManifoldAttribute* GetAsSlotManifoldAttribute();
  /// The attribute as a cutout; null here.
  virtual KyrCutoutManifoldAttribute* GetAsCutoutManifoldAttribute() { return nullptr; }
  /// The attribute as a logo; null here.
  virtual KyrLogoManifoldAttribute* GetAsLogoManifoldAttribute() { return nullptr; }
  /// The attribute as a pairing of cell manifolds; null here.
  virtual KyrPairingManifoldAttribute* GetAsPairingManifoldAttribute() { return nullptr; }
  /// The attribute as an instance of a feature of instances; null here.
  virtual KyrInstancesManifoldAttribute* GetAsInstancesManifoldAttribute() { return nullptr; }
  /// The attribute as the specification of a feature of instances; null here.
  virtual KyrInstancesManifoldSpecificationAttribute* GetAsInstancesManifoldSpecificationAttribute() { return nullptr; }
  /// The attribute as a reference of a feature of instances; null here.
  virtual KyrInstancesReferenceManifoldAttribute* GetAsInstancesReferenceManifoldAttribute() { return nullptr; }
  /// The attribute as an offset skin; null here.
  virtual KyrOffsetManifoldAttribute* GetAsOffsetManifoldAttribute() { return nullptr; }
  /// The attribute as an offset specification; null here.
  virtual KyrOffsetManifoldSpecificationAttribute* GetAsOffsetManifoldSpecificationAttribute() { return nullptr; }
  /// The attribute as an offset reference; null here.
  virtual KyrOffsetReferenceManifoldAttribute* GetAsOffsetReferenceManifoldAttribute() { return nullptr; }
  /// The attribute as the lateral faces of an offset; null here.
  virtual KyrOffsetLateralFacesManifoldAttribute* GetAsOffsetLateralFacesManifoldAttribute() { return nullptr; }
  /// The attribute as the specification parameters of a group (a thread, ...); null here.
  virtual KyrGroupSpecParams* GetAsGroupSpecParams() { return nullptr; }
  /// The attribute as a manifold group attribute (a feature that takes part in carrying its
  /// group); null here.
  virtual KyrManifoldGroupAttribute* GetAsManifoldGroupAttribute() { return nullptr; }
  /// The attribute as a sheet-metal wall; null here.
  virtual KyrWallManifoldAttribute* GetAsWallManifoldAttribute() { return nullptr; }
  /// The attribute as an advanced stamp; null here.
  virtual KyrAdvancedStampManifoldGroupAttribute* GetAsAdvancedStampManifoldGroupAttribute() {
    return nullptr;
  }
  /// The attribute as a sheet-metal bend; null here.
  virtual KyrBendManifoldAttribute* GetAsBendManifoldAttribute() { return nullptr; }
  /// The attribute as a volatile draft group (or a thin-wall draft kind of it); null here.
  virtual KyrVolatileDraftGroupManifoldAttribute* GetAsVolatileDraftGroupManifoldAttribute() {
    return nullptr;
  }
  /// Whether `other` describes the same feature with the same values, lengths compared with
  /// the tolerance of `factory`: here, when it is this attribute.
  virtual bool IsEquivalentTo(const KyrManifoldAttribute& other, KyrGeoFactory* factory);
  /// Whether `other` is a feature of the same kind: here, when its class is this class.
  virtual bool HaveSameType(KyrManifoldAttribute& other);
  /// The display colour of the feature's kind; 0, 0, 0 here.
  virtual void GetColor(int& red, int& green, int& blue);
  /// A new navigator of the feature's kind on `group` of `liveBody`, owned by the caller;
  /// `topData` is the caller's topological data (none of the features reads it yet). Null
  /// here: a feature without navigator.
  virtual KyrCellManifoldGroupNavigator* CreateGroupNavigator(KyrLiveBody* liveBody,
                                                              KyrTopData* topData,
                                                              KyrCellManifoldGroup* group);

  /// The identifier of the root class of the feature attributes ("KyrManifoldAttribute").
  static const KyrOrxAttrId& GetRootId();

  // Consistency with the geometry.
  /// Whether the feature's data agree with the geometry of `group` in `liveBody`, writing what
  /// disagrees on `out`: 0 when they agree, nonzero otherwise. 0 here (a feature without data
  /// of its own has nothing to disagree with); the feature kinds that can tell answer their own.
  virtual long CheckConsistency(KyrLiveBody* liveBody, KyrCellManifoldGroup* group,
                                KyrOrxOutput& out);
};
