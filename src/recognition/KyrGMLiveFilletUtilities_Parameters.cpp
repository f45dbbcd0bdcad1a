// Parameters along fillet faces, the centre of their sections, the curvature continuity of
// fillets with their supports and the radius samples of variable fillets.

#include "KyrGMLiveFilletUtilities.h"
#include "KyrNotYetBuilt.h"

bool KyrGMLiveFilletUtilities::CheckG2ConnectionToSupports(KyrSoftwareConfiguration*,
                                                           KyrGeoFactory*,
                                                           const KyrListPtrKyrEdge& edges, double&,
                                                           bool) {
  if (edges.Size() == 0) return true;
  // The connect checker of surfaces that measures the curvature gap is a platform service not
  // yet provided.
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::CheckG2ConnectionToSupports");
}

long KyrGMLiveFilletUtilities::ExtractVariableRadiusFilletData(
    KyrSurfaceRecognizer*, KyrRecognizerContext*, KyrBody*, KyrFace*, double, double,
    const KyrListPtrKyrFace&, const KyrListPtrKyrFace&, int, KyrRawColldouble&, KyrRawColldouble&,
    KyrRawColldouble&, KyrRawColldouble&, KyrRawCollint&, KyrRawCollint&,
    KyrListPtrOf<KyrMathPoint>&) {
  KYR_NOT_YET_BUILT("KyrGMLiveFilletUtilities::ExtractVariableRadiusFilletData");
}
