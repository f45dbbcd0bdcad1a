// Whether an intersection edge leads the cut of a model edge beside an engine edge of it.

#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdProjectionData.h"
#include "KyrVqCell.h"
#include "KyrVqSubdTools.h"

namespace {

// The container of a confused edge that answers TRUE to IsCE, which must be live.
KyrSubdOccurence* LiveContainerOf(KyrSubdEdge* confused) {
  KyrSubdOccurence* container = confused->GetContainer();
  if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
  return container;
}

// Two containers stand for one place when their model cells are one, or, when either has none,
// when they are one container.
bool SameContainerClass(KyrSubdOccurence* a, KyrSubdOccurence* b) {
  KyrVqCell* ca = a->RetrieveClass();
  KyrVqCell* cb = b->RetrieveClass();
  if (ca && cb) return ca == cb;
  return a == b;
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionEdge::IsLeaderCandidate(KyrSubdEdge* other,
                                                          KyrSubdArrayEdgeP* leaders) {
  if (other == this) return KyrSubdBooleanFalse;
  if (!IsLive(other) || !leaders) KyrSubdBlockThrowInternalError();
  if (other->IsIE() == KyrSubdBooleanTrue || other->IsCE() == KyrSubdBooleanTrue)
    SetHomogenize(KyrSubdBooleanTrue);

  KyrSubdEdge* confused = GetConfusedEdge();
  if (confused && KyrSubdOccurenceTestCellFlag(confused) != 1) {
    if (confused->IsCE() == KyrSubdBooleanTrue) {
      KyrSubdOccurence* container = LiveContainerOf(confused);
      if (confused == other || container == other) return KyrSubdBooleanFalse;
      KyrSubdEdge* its = other->GetConfusedEdge();
      if (its && its->IsCE() == KyrSubdBooleanTrue &&
          SameContainerClass(LiveContainerOf(its), container))
        return KyrSubdBooleanFalse;
    } else if (confused->IsIE() == KyrSubdBooleanTrue && confused == other) {
      return KyrSubdBooleanFalse;
    }
  }

  if (leaders->Find(this) >= 0) return KyrSubdBooleanFalse;
  for (int corner = 0; corner < 4; ++corner)
    if (static_cast<KyrSubdEdge*>(GetConfusionLimit(corner)) == other) return KyrSubdBooleanFalse;

  if (_FlattenedCE)
    return _FlattenedCE->GetConfusedEdge() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
  if (confused && confused->IsIE() == KyrSubdBooleanTrue)
    return leaders->Find(confused) >= 0 ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;

  if (!_ProjectionSources || _ProjectionSources->GetCount() == 0) return KyrSubdBooleanTrue;
  if (KyrSubdEdgeSessionLevel("Orx_Versionning_Project_DoubleLyingOn") <
      KyrOrxVersionLevel_Project_DoubleLyingOn)
    return KyrSubdBooleanFalse;
  for (int i = 0; i < _ProjectionSources->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*_ProjectionSources)[i];
    KyrSubdOccurence* source = record ? record->GetConfusedEdge() : nullptr;
    if (!source) KyrSubdBlockThrowInternalError();
    if (source == other) return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}
