#pragma once

#include "KyrError.h"
#include "KyrExtrusionManifoldAttribute.h"
#include "KyrExtrusionUtilities.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

/// An extrusion attribute that owns an extrusion-utilities companion, made by every constructor
/// with the attribute's configuration and the attribute as owner (null only when its allocation
/// failed) and deleted before the extrusion part. `Self` is the attribute class; it gives its
/// class name as `kClassName`, which the constructors pass to the extrusion part.
template <class Self>
class KyrExtrusionManifoldAttributeWithUtilities : public KyrExtrusionManifoldAttribute {
 public:
  /// The cell-manifold form of the extrusion attribute.
  KyrExtrusionManifoldAttributeWithUtilities(KyrSoftwareConfiguration* configuration,
                                             const KyrMathVector& direction,
                                             const KyrListPtrKyrCellManifold& extrusions,
                                             const KyrListPtrKyrCellManifold& supports,
                                             const KyrListPtrKyrCellManifold& ends,
                                             const KyrListPtrKyrCellManifold& exits)
      : KyrExtrusionManifoldAttribute(configuration, direction, extrusions, supports, ends, exits,
                                      Self::kClassName),
        extrusionUtilities_(new KyrExtrusionUtilities(configuration_, this)) {}
  /// The face form of the extrusion attribute.
  KyrExtrusionManifoldAttributeWithUtilities(KyrSoftwareConfiguration* configuration,
                                             const KyrMathVector& direction,
                                             const KyrListPtrKyrFace& extrusions,
                                             const KyrListPtrKyrFace& supports,
                                             const KyrListPtrKyrFace& ends,
                                             const KyrListPtrKyrFace& exits)
      : KyrExtrusionManifoldAttribute(configuration, direction, extrusions, supports, ends, exits,
                                      Self::kClassName),
        extrusionUtilities_(new KyrExtrusionUtilities(configuration_, this)) {}
  /// The default form (for reading and cloning).
  KyrExtrusionManifoldAttributeWithUtilities()
      : KyrExtrusionManifoldAttribute(Self::kClassName),
        extrusionUtilities_(new KyrExtrusionUtilities(configuration_, this)) {}
  ~KyrExtrusionManifoldAttributeWithUtilities() override {
    delete extrusionUtilities_;
    extrusionUtilities_ = nullptr;
  }

 protected:
  /// CreateImageAttribute of a single-prototype attribute: `Self`'s CreateImageThroughJournal
  /// through the journal of `manager` into `result`, and 0. An attribute of more or fewer than
  /// one prototype throws the invalid-internal-data error with the caller's source `file` and
  /// `line`.
  long CreateSinglePrototypeImageAttribute(KyrCellManifoldsManager* manager,
                                           KyrManifoldAttribute*& result, const char* file,
                                           int line) const {
    if (prototypes_.Size() != 1) KYR_THROW(KyrtfoCreateInvalidInternalDataError(file, line));
    result = static_cast<const Self*>(this)->CreateImageThroughJournal(JournalOf(manager));
    return 0;
  }

  KyrExtrusionUtilities* extrusionUtilities_ = nullptr;
};
