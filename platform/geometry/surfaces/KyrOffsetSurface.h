#pragma once

#include "KyrSurParam.h"
#include "KyrSurface.h"

/// An offset surface (type 0x6080004): the points of its reference surface moved along the
/// reference's normal by the offset value (signed, length units). Its parameters map onto the
/// reference's through its parameter mapping. The class holds the queries that users of offsets
/// rely on; this platform makes the offsets of planes, cylinders, spheres, cones and tori
/// (KyrAnalyticOffset).
class KyrOffsetSurface : public KyrSurface {
 public:
  /// The reference surface, null when it is missing.
  virtual KyrSurface* GetReferenceSurface() const = 0;
  /// The signed offset value.
  virtual double GetOffsetValue() const = 0;
  /// The parameter of the reference surface that `param` of this surface maps to.
  virtual KyrSurParam MapToReference(const KyrSurParam& param) const = 0;

 protected:
  explicit KyrOffsetSurface(KyrOrxContainer* container) : KyrSurface(container) {}
};

/// The side test of a surface on two parameters: whether the side of the parameter box from
/// `first` to `second` is usable, that is, not degenerate (its ends and its middle are not one
/// point of space within `tolerance`). A face built on a whole surface gets a boundary curve on
/// exactly the usable sides.
bool KyrIsSurfaceSideUsable(const KyrSurface& surface, const KyrSurParam& first,
                            const KyrSurParam& second, double tolerance);
