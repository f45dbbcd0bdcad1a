#pragma once

// A fillet surface laid on a plane that answers the convexity it is given: faces on it have a
// decided convexity (the surface's, times the face's orientations) without curved geometry.

#include "KyrFilletSurface.h"
#include "KyrTestTypedSurface.h"

class KyrTestConvexFillet : public KyrTestTypedSurface<KyrFilletSurface> {
 public:
  KyrTestConvexFillet(KyrOrxContainer* container, KyrSurface* plane, int convexity)
      : KyrTestTypedSurface<KyrFilletSurface>(container, plane, 0x6060004), convexity_(convexity) {}
  int GetFilletType() const override { return 0; }
  int GetConvexity() const override { return convexity_; }

 private:
  int convexity_;
};
