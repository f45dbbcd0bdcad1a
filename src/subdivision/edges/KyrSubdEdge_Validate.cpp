// Validation of what the intersection of an edge with an intersection edge made, when the two
// edges share an extremity, and the growth of a confusion of two edges from a limit vertex.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrVqVertex.h"

namespace {

KyrSubdEdgeSwitch gDontRemoveOtherExtremity("Projection_DontRemoveOtherExtremity");

KyrSubdEdgeSwitch gCheckValidityCE("CheckValidityCEOfIntersectEdges");

// The class of the occurrence on which an intersection vertex lies.
KyrVqCell* HolderClass(KyrSubdVertex* v) {
  KyrSubdOccurence* holder = v ? v->GetContainer() : nullptr;
  KyrVqCell* cell = holder ? holder->GetClass() : nullptr;
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell;
}

// The common start of a confusion grown from a limit: the points and the two occurrences are
// required, and the outputs start cleared with a FALSE result.
void StartConfusion(KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
                    KyrPointOnEdgeCurve* q2, KyrSubdOccurence* other,
                    KyrSubdIntersectionVertex* limit, KyrSubdIntersectionVertex*& vertex,
                    KyrPointOnEdgeCurve*& a, KyrPointOnEdgeCurve*& b, KyrSubdBoolean& result) {
  if (!p1 || !q1 || !p2 || !q2 || !KyrSubdOccurence::IsLive(other) ||
      !KyrSubdOccurence::IsLive(limit))
    KyrSubdBlockThrowInternalError();
  vertex = nullptr;
  a = nullptr;
  b = nullptr;
  result = KyrSubdBooleanFalse;
}

// The intersection vertex on which the limit at one end of `edge` rests (live, else 0x2000d).
KyrSubdIntersectionVertex* RestingVertex(KyrSubdBoundingVertex* limit) {
  KyrSubdIntersectionVertex* vertex = limit ? limit->GetTwinInter() : nullptr;
  if (!KyrSubdOccurence::IsLive(limit) || !KyrSubdOccurence::IsLive(vertex))
    KyrSubdBlockThrowInternalError();
  return vertex;
}

// Whether the confused edge `k` is an artefact of the extremity `common` that the edge (its
// vertex `mine`, far vertex `myFar`) and the intersection edge (`theirs`, `theirFar`) share: one
// limit lies at the common extremity on both sides, the other within the resolution of it.
bool IsConfusionOfTheCommonExtremity(KyrSubdConfusedEdge* k, KyrVqVertex* common,
                                     KyrSubdBoundingVertex* mine, KyrSubdBoundingVertex* theirs,
                                     KyrSubdBoundingVertex* myFar,
                                     KyrSubdBoundingVertex* theirFar) {
  KyrSubdEdge* partner = k ? k->GetConfusedEdge() : nullptr;
  if (!KyrSubdOccurence::IsLive(k) || !KyrSubdOccurence::IsLive(partner))
    KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* ks = RestingVertex(k->GetStart());
  KyrSubdIntersectionVertex* ke = RestingVertex(k->GetEnd());
  KyrSubdIntersectionVertex* kps = RestingVertex(partner->GetStart());
  KyrSubdIntersectionVertex* kpe = RestingVertex(partner->GetEnd());
  KyrVqCell* startCell = nullptr;
  KyrVqCell* endCell = nullptr;
  k->GetExtremityClasses(&startCell, &endCell);
  KyrVqVertex* p = startCell ? startCell->CastToVertex() : nullptr;
  KyrVqVertex* q = endCell ? endCell->CastToVertex() : nullptr;
  if (!p || !q) KyrSubdBlockThrowInternalError();
  const double r = GetFactoryResolution();
  const auto holder = [](KyrSubdIntersectionVertex* v) -> KyrSubdOccurence* {
    return v->GetContainer();
  };
  const auto otherSideAt = [&](KyrVqVertex* at, KyrSubdIntersectionVertex* keptFar) {
    return (holder(kps) == theirs && kps->GetClass() == at && holder(keptFar) != myFar &&
            holder(kpe) != theirFar) ||
           (holder(kpe) == theirs && kpe->GetClass() == at && holder(keptFar) != myFar &&
            holder(kps) != theirFar);
  };
  if (holder(ks) == mine && q->MinDistanceTo(common) < r && otherSideAt(p, ke)) return true;
  return holder(ke) == mine && p->MinDistanceTo(common) < r && otherSideAt(q, ks);
}

}  // namespace

KyrSubdBoolean KyrSubdEdge::IntersectionIsValidatedByIntersectionEdge(
    KyrSubdIntersectionEdge* edge, KyrSubdArrayOccurenceP& results) {
  const int general = KyrSubdEdgeSessionLevel("");
  KyrSubdBoundingVertex *mine = nullptr, *theirs = nullptr, *myFar = nullptr, *theirFar = nullptr;
  KyrVqVertex* common =
      edge ? HasCommonExtremity(edge, &mine, &theirs, &myFar, &theirFar) : nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  if (common) {
    if (!IsLive(myFar) || !IsLive(theirFar)) KyrSubdBlockThrowInternalError();
    KyrVqCell* farMine = myFar->GetClass();
    KyrVqCell* farTheirs = theirFar->GetClass();
    if (!farMine || !farTheirs) KyrSubdBlockThrowInternalError();
    KyrVqCell* both = farMine == farTheirs ? farMine : nullptr;
    const bool older = general < gDontRemoveOtherExtremity.Threshold();
    for (int i = 0; i < results.GetCount();) {
      KyrSubdOccurence* occurrence = results[i];
      if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
      bool remove = false;
      if (occurrence->IsIV() == KyrSubdBooleanTrue) {
        KyrSubdIntersectionVertex* v = occurrence->CastToIntersectionVertex();
        KyrSubdVertex* twin = v->GetTwin();
        if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
        KyrVqCell* c = HolderClass(v);
        KyrVqCell* ct = HolderClass(twin);
        const KyrSubdBoolean mixed = v->GetMixed();
        if (mixed == KyrSubdBooleanTrue) {
          remove = false;
        } else if (mixed != KyrSubdBooleanFalse) {
          KyrSubdBlockThrowInternalError();
        } else if (older || both) {
          remove = c == common || ct == common || (both && (c == both || ct == both));
        } else {
          remove = (c == common && ct != farMine && ct != farTheirs) ||
                   (ct == common && c != farMine && c != farTheirs);
        }
      } else if (general >= gCheckValidityCE.Threshold() &&
                 occurrence->IsCE() == KyrSubdBooleanTrue) {
        remove = IsConfusionOfTheCommonExtremity(occurrence->CastToConfusedEdge(), common, mine,
                                                 theirs, myFar, theirFar);
      }
      if (!remove) {
        ++i;
        continue;
      }
      results.RemoveByIndex(i);
      occurrence->Destroy(nullptr);
      AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
  if (general >= KyrOrxVersionLevel_Boolean_EdgeVsIE_NewValidityCriteriaForMixedSol)
    KyrSubdEdgeRemoveCoincidentMixedSolutions(results);
  return results.GetCount() > 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdEdge::IntersectionIsValidatedByIntersectionEdgeOreille(
    KyrSubdIntersectionEdge* edge, KyrSubdArrayOccurenceP* results) {
  if (!results) KyrSubdBlockThrowInternalError();
  if (results->GetCount() != 1 || !edge) return KyrSubdBooleanFalse;
  KyrSubdBoundingVertex *mine = nullptr, *theirs = nullptr, *myFar = nullptr, *theirFar = nullptr;
  if (!HasCommonExtremity(edge, &mine, &theirs, &myFar, &theirFar)) return KyrSubdBooleanFalse;
  KyrSubdOccurence* occurrence = (*results)[0];
  if (!IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  if (KyrSubdEdge* limits = occurrence->CastToEdge()) {
    for (KyrSubdBoundingVertex* limit : {limits->GetStart(), limits->GetEnd()}) {
      if (!IsLive(limit)) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* rest = limit->GetTwinInter();
      if (rest && !IsLive(rest)) KyrSubdBlockThrowInternalError();
    }
  }
  return KyrSubdBooleanFalse;
}

// ---- Confusion grown from a limit -------------------------------------------------------------

KyrSubdBoolean KyrSubdEdge::ConfusionIsCalculatedOnEdge(
    KyrSubdEdge* other, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1, KyrPointOnEdgeCurve* p2,
    KyrPointOnEdgeCurve* q2, KyrSubdIntersectionVertex* limit, int limitType,
    KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a, KyrPointOnEdgeCurve*& b,
    KyrSubdBoolean& result) {
  if (HasFactory() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  StartConfusion(p1, q1, p2, q2, other, limit, vertex, a, b, result);
  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();
  if (limitType < 0 || limitType > 3) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdCuspsChecker::PropagateConfusion");
}

KyrSubdBoolean KyrSubdEdge::ConfusionIsCalculatedOnVirtualEdge(
    KyrSubdVirtualEdge* other, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1,
    KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* q2, KyrSubdIntersectionVertex* limit,
    int limitType, KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a,
    KyrPointOnEdgeCurve*& b, KyrSubdBoolean& result) {
  StartConfusion(p1, q1, p2, q2, other, limit, vertex, a, b, result);
  KyrSubdVertex* twin = limit->GetTwin();
  KyrSubdIntersectionVertex* twinLimit = IsLive(twin) ? twin->CastToIntersectionVertex() : nullptr;
  if (!twinLimit) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* found = nullptr;
  const KyrSubdBoolean answer = other->ConfusionIsCalculatedOnEdge(
      this, p2, q2, p1, q1, twinLimit, KyrSubdLimitSideSwap(limitType), found, b, a, result);
  if (found) {
    KyrSubdVertex* image = found->GetTwin();
    vertex = image ? image->CastToIntersectionVertex() : nullptr;
  }
  return answer;
}
