// The check of a recorded reordering of faces around a non-manifold edge by intersections of a
// circle with the faces' surfaces.

#include "KyrNotYetBuilt.h"
#include "KyrTopGenericNamingUtilities.h"

// The intersection of a curve with a surface restricted to a face's domain is not part of the
// geometry layer yet.
bool KyrTopGenericNamingUtilities::CheckOrderingWithCircleIntersection(KyrSoftwareConfiguration*,
                                                                       const KyrListPtrKyrCell&) {
  KYR_NOT_YET_BUILT("KyrTopGenericNamingUtilities::CheckOrderingWithCircleIntersection");
}
