#pragma once

// A stand-in surface of kind `Base` laid on a plane that answers the type code it is given and
// a chosen canonical form (itself by default, another surface, or none), and inverts no point:
// for the tests of the recognizers that read a surface's kind.

#include "analysis/KyrTestSurfaceOnPlane.h"

template <class Base>
class KyrTestTypedSurface : public KyrTestOnPlane<Base> {
 public:
  KyrTestTypedSurface(KyrOrxContainer* container, KyrSurface* plane, unsigned type)
      : KyrTestOnPlane<Base>(container, plane), type_(type) {}
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  KyrSurface* GetCanonicalSurface() override {
    return !hasCanonical_ ? nullptr : canonical_ ? canonical_ : this;
  }
  unsigned int GetVolatileType() const override { return type_; }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }

  KyrSurface* canonical_ = nullptr;
  bool hasCanonical_ = true;

 protected:
  unsigned type_;
};
