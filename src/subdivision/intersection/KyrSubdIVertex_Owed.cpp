// Members of neighbouring engine objects that the intersection vertex calls and that are built
// with their own objects.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionEdge.h"

KyrSubdBoolean KyrSubdIntersectionEdge::HasCommonShell(KyrSubdIntersectionEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::HasCommonShell");
}
