// Members of other classes, and of the multi-volume's other stages, that the topology
// intersection stage calls before their own steps are built.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdSmartManager.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

void KyrVqWire::IntersectTopology(KyrVqWire*, KyrSubdArrayOccurenceP*, int*) {
  KYR_NOT_YET_BUILT("KyrVqWire::IntersectTopology");
}

void KyrVqWire::IntersectTopology(KyrVqVertex*, KyrSubdArrayOccurenceP*, int*) {
  KYR_NOT_YET_BUILT("KyrVqWire::IntersectTopology");
}

void KyrVqWire::HomogenizeConfusionOnOneSide(KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrVqWire::HomogenizeConfusionOnOneSide");
}

void KyrVqWire::CleanDisconnectInfo() { KYR_NOT_YET_BUILT("KyrVqWire::CleanDisconnectInfo"); }

void KyrVqVertex::SubdCheck() { KYR_NOT_YET_BUILT("KyrVqVertex::SubdCheck"); }

// Only a list that holds live confused faces has anything to shrink; the shrinking itself
// belongs to the confused faces' own step.
void KyrSubdConfusedFace::ComputeConfusedFaces(KyrSoftwareConfiguration*,
                                               KyrSubdArrayOccurenceP* occurrences,
                                               KyrGeoFactory*) {
  if (!occurrences) return;
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (occurrence && occurrence->GetCollectorMark() == 0 &&
        occurrence->IsCF() == KyrSubdBooleanTrue)
      KYR_NOT_YET_BUILT("KyrSubdConfusedFace::ComputeConfusedFaces");
  }
}

