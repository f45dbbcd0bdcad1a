// The point search on faces that the lay-down of vertices calls; its work is not written yet.

#include "KyrNewTopoSearchPointOnFaces.h"
#include "KyrNotYetBuilt.h"

void KyrNewTopoSearchPointOnFaces(KyrGeoFactory*, KyrTopData*, const KyrListPtrKyrFace&,
                                  KyrVertex*, KyrSurParam&, int&, KyrCrvParam&, KyrEdge*&,
                                  double*) {
  KYR_NOT_YET_BUILT("KyrNewTopoSearchPointOnFaces");
}
