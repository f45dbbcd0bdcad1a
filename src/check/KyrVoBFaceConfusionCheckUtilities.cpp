/*
 * Demands both faces, the common cells, the element and the caller's table pointer before anything
 * else, and raises the internal error when one is null; the factory, configuration and tolerance
 * are not tested.
 */
#include "KyrVoBFaceConfusionCheckUtilities.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"

unsigned char KyrVoBFaceConfusionCheckUtilities::CheckConfusionOfAdjacentFaces(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrSubdOccurence* a,
    KyrSubdOccurence* b, KyrSubdArrayVqCellP* common, KyrSubdOccurence* element, double tolerance,
    KyrCellHashTable** confusedEdges) {
  (void)factory;
  (void)configuration;
  (void)tolerance;
  if (!a || !b || !common || !element || !confusedEdges) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT(
      "KyrVoBFaceConfusionCheckUtilities::CheckConfusionOfAdjacentFaces (the boundary of the "
      "confused zone)");
}
