#pragma once

#include "KyrOrxPool.h"
#include "KyrOrxStreamAttribute.h"

class KyrGeoFactory;
class KyrIOrxObject;
class KyrMathTransformation;
class KyrOrxObject;
class KyrSoftwareConfiguration;

/// A streamed attribute put on a geometry (typically the surface of a face) that points to its
/// reference geometry: a private copy of the geometry as it was declared. A carrier gives the
/// image surface of a rigidly moved face the moved copy of its parent's reference, so that the
/// declared shape follows the live body. The attribute holds at most one link, its reference
/// (referenced while linked); the link travels with the platform's attribute links, not in the
/// record.
///
/// Record: Short "KyrDeclarativeReferenceVersion" = 0. Every inconsistency (a missing owner or
/// reference, a second reference, an unknown record version) throws the invalid-internal-data
/// error of the face-editing layer.
class KyrDeclarativeReference : public KyrOrxStreamAttribute {
 public:
  KYR_DECLARE_POOL();

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  /// Links `reference` and puts the attribute on `owner`.
  KyrDeclarativeReference(KyrOrxObject* owner, KyrOrxObject* reference);
  /// An empty reference (made when a record is read).
  KyrDeclarativeReference();
  /// Removes the link to the reference.
  ~KyrDeclarativeReference() override;

  /// The linked geometry, or null.
  KyrOrxObject* GetReference() const { return reference_; }
  /// Links `geometry`.
  void SetReference(KyrOrxObject* geometry);

  /// Written with its geometry at every stream level, so that the declared shape survives a save.
  bool HasStreamRecord(int) const override { return true; }
  /// `links` becomes the reference, when there is one: the stream writes it with the attribute.
  void GetStreamLinks(KyrListPtrKyrIOrxObject& links) const override;
  /// Links the one object read as the reference (none, or a link not written, leaves it empty);
  /// more than one link throws the invalid-internal-data error.
  void SetStreamLinks(const KyrListPtrKyrIOrxObject& links) override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  /// "KyrDeclarativeReference = ", then "tag" and the reference's tag, or "NULL", then a new
  /// line.
  void Dump(KyrOrxOutput& out) const override;

  /// The declarative reference attribute of `geometry`, or null.
  static KyrDeclarativeReference* FindOn(const KyrOrxObject* geometry);
  /// Puts on `geometry` a reference that is a clone of it, unless it has one already.
  static void CreateDeclarativeReferenceWithClone(KyrOrxObject* geometry, KyrGeoFactory* factory,
                                                  KyrSoftwareConfiguration* configuration);
  /// Puts on `geometry` a reference that is `reference` moved by `transformation`, unless it has
  /// one already.
  static void CreateDeclarativeReferenceWithTransfo(KyrOrxObject* geometry, KyrGeoFactory* factory,
                                                    KyrSoftwareConfiguration* configuration,
                                                    const KyrMathTransformation* transformation,
                                                    KyrOrxObject* reference);

 private:
  KyrOrxObject* reference_ = nullptr;
};

/// The reference that the declarative reference attribute of `geometry` points to, or null.
KyrOrxObject* KyrPGMGetDeclarativeReference(const KyrOrxObject* geometry);
