#include "KyrGMLiveGeometricUtilities.h"

#include "KyrNotYetBuilt.h"
#include "KyrSurParam.h"

long KyrGMLiveGeometricUtilities::GetMinDistance(KyrGeoFactory*, KyrSoftwareConfiguration*,
                                                 const KyrMathPoint&, const KyrListPtrKyrFace&,
                                                 const KyrListPtrKyrEdge&, double&,
                                                 KyrListPtrKyrSurParam& parameters,
                                                 KyrRawCollint& ranks) {
  // The parameters already in the list are the caller's earlier answers: freed first.
  for (KyrSurParam* parameter : parameters) delete parameter;
  parameters.RemoveAll();
  ranks.RemoveAll();
  KYR_NOT_YET_BUILT(
      "KyrGMLiveGeometricUtilities::GetMinDistance (the platform's minimum-distance, "
      "point-position and projection operators)");
}
