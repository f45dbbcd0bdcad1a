// Validation of what the intersection of an edge with an intersection edge made, when the two
// edges share an extremity, and the growth of a confusion of two edges from a limit vertex.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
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
        KYR_NOT_YET_BUILT("KyrSubdConfusedEdge::GetLimitPoints");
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
