#include "KyrBooleanArtifactsCleaner.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"

namespace {
// Below this many pairs of confused faces no sliver can be closed by the cleaner.
constexpr int kMinimalConfusedPairs = 3;
}  // namespace

int KyrBooleanArtifactsCleaner::CountConfusedFacePairs(const KyrSubdArrayOccurenceP& occurrences) {
  int pairs = 0;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!KyrSubdOccurence::IsLive(occurrence) || occurrence->IsCF() != KyrSubdBooleanTrue) continue;
    KyrSubdConfusedFace* face = occurrence->CastToConfusedFace();
    if (face && KyrSubdOccurence::IsLive(face->GetConfusedFace())) ++pairs;
  }
  return pairs;
}

void KyrBooleanArtifactsCleaner::Run(KyrSubdArrayOccurenceP& occurrences, KyrGeoFactory*,
                                     KyrSoftwareConfiguration*) {
  if (CountConfusedFacePairs(occurrences) < kMinimalConfusedPairs) return;
  KYR_NOT_YET_BUILT("KyrBooleanArtifactsCleaner::Run border edges of confused loops");
}

void KyrBooleanArtifactsCleaner::MoveOnBorder(KyrSubdEdge*, KyrVqEdge*, KyrEdgeCurve*) {
  KYR_NOT_YET_BUILT("KyrBooleanArtifactsCleaner::MoveOnBorder");
}
