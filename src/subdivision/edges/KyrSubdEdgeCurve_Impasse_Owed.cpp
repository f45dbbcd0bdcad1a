// Members that the dead-end removal of edge curves calls and that another step builds: each
// answers by name that it is not built yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionEdge.h"

KyrSubdBoolean KyrSubdIntersectionEdge::RetrieveOriVsLimit() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::RetrieveOriVsLimit");
}
