#include "KyrSubdCutting.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

void KyrSubdCompleteScarCore(KyrSubdArrayOccurenceP*, int, int, int, int&, int, int,
                             KyrSubdArrayEdgeP&) {
  KYR_NOT_YET_BUILT("KyrSubdCompleteScarCore");
}

namespace {
bool IsCollected(KyrSubdOccurence* occurrence) { return !KyrSubdOccurence::IsLive(occurrence); }
}  // namespace

// The entries appended during the walk are not visited: the count is read once.
void KyrSubdCheckConfusionIEPosition(KyrSubdArrayOccurenceP* results, KyrSubdBoolean confusedFaces,
                                     KyrSubdBoolean intersectionEdges, KyrSubdBoolean deadEnds) {
  if (!results) KyrSubdBlockThrowInternalError(0x2000d);
  const int n = results->GetCount();
  for (int i = 0; i < n; ++i) {
    KyrSubdOccurence* occurrence = (*results)[i];
    if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", 10893);
    if (IsCollected(occurrence)) continue;
    if (occurrence->IsCF() == KyrSubdBooleanTrue) {
      KyrSubdFace* face = occurrence->CastToConfusedFace();
      KyrSubdFace* partner = face ? face->GetConfusedFace() : nullptr;
      if (confusedFaces == KyrSubdBooleanTrue) {
        if (!partner || IsCollected(partner)) {
          KyrSubdFace* flattened = face ? face->GetFlattenedFace() : nullptr;
          if (!flattened || IsCollected(flattened)) KyrSubdBlockThrowInternalError(0x2000d);
        }
        KYR_NOT_YET_BUILT("KyrSubdConfusedFace::PositionAdjacentOnConfusionBorder");
      }
      if (deadEnds == KyrSubdBooleanTrue) KYR_NOT_YET_BUILT("KyrSubdFace::RemoveLoopDeadEnds");
    } else if (occurrence->IsIE() == KyrSubdBooleanTrue && intersectionEdges == KyrSubdBooleanTrue) {
      KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::CheckConfusionPosition");
    }
  }
}

// The chain set and the bar count are scratch data of the core; the intersection edges it made
// while closing scars come back in `missing` and join the results from the level on which the
// cuttings are updated with them.
void KyrSubdScarComplete(KyrSubdArrayVqShellP*, KyrSubdArrayVqShellP*,
                         KyrSubdArrayOccurenceP* results, int closeScars, int barFlag,
                         int deadEndMode, int secondPass) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel("unused") : 0;
  int barCount = 0;
  KyrSubdArrayEdgeP missing;
  KyrSubdCompleteScarCore(results, closeScars, barFlag, deadEndMode, barCount, secondPass, 0,
                          missing);
  if (level < KyrOrxVersionLevel_ScarComplete_UpdateCuttingsWithMissingIEs || !results) return;
  for (int i = 0; i < missing.GetCount(); ++i) {
    KyrSubdEdge* edge = missing[i];
    if (!edge) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdIntersect", 2826);
    if (!IsCollected(edge)) results->FindOrAdd(edge);
  }
}
