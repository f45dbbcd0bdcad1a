// Whether an intersection edge leads the cut of a model edge beside an engine edge of it, and
// whether it must be positioned again before it can stay.

#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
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

namespace {

KyrSubdIntersectionVertex* TwinInterOf(KyrSubdBoundingVertex* vertex) {
  KyrSubdTwinVertexData* twin = vertex ? vertex->GetTwinData() : nullptr;
  return twin ? twin->GetInter() : nullptr;
}

// The edge curve that the model edge of `held` records: the first live edge curve among the
// model edge's engine edges, null when `held` has no model edge or the model edge none.
KyrSubdEdge* RecordedEdgeCurveOf(KyrSubdEdge* held) {
  KyrVqCell* cell = held->GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) return nullptr;
  KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (KyrSubdOccurence::IsLive(occurrence) && occurrence->IsEC() == KyrSubdBooleanTrue)
      return occurrence;
  }
  return nullptr;
}

bool IsTangentKind(KyrSubdIntersectionVertex* vertex) {
  const int kind = vertex->GetCuttingKind();
  return kind == 1 || kind == 2;
}

}  // namespace

// The edge curve a model edge records is the first live one among its engine edges: a second
// ask there catches a tangency that the edge holding the vertex, cut since, no longer shows.
KyrSubdBoolean KyrSubdIntersectionEdge::IsTangentAtEnds(KyrSubdIntersectionEdge* edge,
                                                        KyrSubdIntersectionVertex* at,
                                                        KyrSubdBoundingVertex* a,
                                                        KyrSubdBoundingVertex* b) {
  if (!IsLive(edge) || !IsLive(at) || !IsLive(a) || !IsLive(b)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* pointA = a->GetPOEC();
  KyrPointOnEdgeCurve* pointB = b->GetPOEC();
  KyrSubdOccurence* container = at->GetContainer();
  const KyrSubdBoolean onVertex = at->GetIsoDimContainer();
  if (!IsLive(container)) KyrSubdBlockThrowInternalError();
  if (onVertex == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* holder = container->CastToBoundingVertex();
    KyrSubdEdge* held = holder ? holder->GetEdge() : nullptr;
    if (!IsLive(held)) KyrSubdBlockThrowInternalError();
    const KyrSubdBoolean first =
        edge->IsTangent(held, holder->GetPOEC(), pointA, pointB, KyrSubdBooleanFalse);
    if (first == KyrSubdBooleanTrue) return first;
    KyrSubdEdge* recorded = RecordedEdgeCurveOf(held);
    if (!recorded) return first;
    return edge->IsTangent(recorded, at->GetPOEC(), pointA, pointB, KyrSubdBooleanFalse);
  }
  if (onVertex == KyrSubdBooleanFalse) {
    KyrSubdEdge* held = container->CastToEdge();
    if (!held) KyrSubdBlockThrowInternalError();
    return edge->IsTangent(held, at->GetPOEC(), pointA, pointB, KyrSubdBooleanFalse);
  }
  KyrSubdBlockThrowInternalError();
}

// An edge redressed or unset stays as it is; otherwise the intersection vertices that its ends
// and the matching ends of its linked edge already met decide whether its position must be
// asked again.
KyrSubdBoolean KyrSubdIntersectionEdge::NeedToBePositionned() {
  if (!IsLive(_Inter)) KyrSubdBlockThrowInternalError();
  const int level = KyrSubdEdgeSessionLevel("Orx_Versionning_Project_Journal_PartiallyLyingOn");
  if (_TopoStatus != -1 || _Inter->GetConfusedEdge()) return KyrSubdBooleanFalse;
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  // The ends of the linked edge that stand where this edge's start and end stand.
  const KyrSubdBoolean a = GetOriVsClass(), b = _Inter->GetOriVsClass();
  if ((a != KyrSubdBooleanTrue && a != KyrSubdBooleanFalse) ||
      (b != KyrSubdBooleanTrue && b != KyrSubdBooleanFalse))
    KyrSubdBlockThrowInternalError();
  const bool along = a == b;
  KyrSubdBoundingVertex* A = along ? _Inter->GetStart() : _Inter->GetEnd();
  KyrSubdBoundingVertex* B = along ? _Inter->GetEnd() : _Inter->GetStart();
  KyrSubdIntersectionVertex* S = TwinInterOf(start);
  KyrSubdIntersectionVertex* E = TwinInterOf(end);
  KyrSubdIntersectionVertex* SA = TwinInterOf(A);
  KyrSubdIntersectionVertex* SB = TwinInterOf(B);
  if (!S && !E) return KyrSubdBooleanFalse;
  if (!S) {
    if (SB) return KyrSubdBooleanFalse;
    if (!SA) return KyrSubdBooleanTrue;
    return IsTangentKind(SA) ? IsTangentAtEnds(_Inter, SA, A, B) : KyrSubdBooleanTrue;
  }
  if (E) return !SA || !SB ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  if (level >= KyrOrxVersionLevel_Relimit_NeedPosition)
    return SA && SB ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
  if (SA) return KyrSubdBooleanFalse;
  if (!SB) return KyrSubdBooleanTrue;
  return IsTangentKind(SB) ? IsTangentAtEnds(_Inter, SB, B, A) : KyrSubdBooleanTrue;
}
