#pragma once

#include "KyrExtrusionManifoldAttribute.h"
#include "KyrExtrusionUtilities.h"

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
  KyrExtrusionUtilities* extrusionUtilities_ = nullptr;
};
