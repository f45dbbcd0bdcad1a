// Validation of what the intersection of an edge with an intersection edge made, when the two
// edges share an extremity, and the growth of a confusion of two edges from a limit vertex.

#include <utility>

#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrReadOnce.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdCuspsChecker.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

KyrSubdEdgeSwitch gDontRemoveOtherExtremity("Projection_DontRemoveOtherExtremity");

KyrSubdEdgeSwitch gCheckValidityCE("CheckValidityCEOfIntersectEdges");

// The class of the occurrence on which an intersection vertex lies (for a confusion limit, the
// class of the vertex it rests on).
KyrVqCell* HolderClass(KyrSubdVertex* v) {
  KyrSubdOccurence* holder = v ? v->GetContainer() : nullptr;
  KyrVqCell* cell = holder ? holder->RetrieveClass() : nullptr;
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

// The product of two orientations, 2 (unset) when either is neither 1 nor -1.
KyrSubdBoolean Product(KyrSubdBoolean x, KyrSubdBoolean y) {
  const bool known = (x == KyrSubdBooleanTrue || x == KyrSubdBooleanFalse) &&
                     (y == KyrSubdBooleanTrue || y == KyrSubdBooleanFalse);
  return known ? static_cast<KyrSubdBoolean>(static_cast<int>(x) * static_cast<int>(y))
               : KyrSubdBooleanUnset;
}

// What a confusion growth makes for itself and deletes on every road: the temporary vertices
// where the walks start, the two walkers and the parameter mapping.
struct ConfusionScratch {
  KyrSubdIntersectionVertex* w1 = nullptr;
  KyrSubdIntersectionVertex* w2 = nullptr;
  KyrSubdCuspsChecker* first = nullptr;
  KyrSubdCuspsChecker* second = nullptr;
  KyrMathSetOfPointsND* mapping = nullptr;
  ConfusionScratch() = default;
  ConfusionScratch(const ConfusionScratch&) = delete;
  ConfusionScratch& operator=(const ConfusionScratch&) = delete;
  ~ConfusionScratch() {
    delete first;
    delete second;
    for (KyrSubdIntersectionVertex* w : {w1, w2}) {
      if (!w) continue;
      w->ClearForDestruction();
      delete w;
    }
    delete mapping;
  }
};

// A grown confusion that is not kept: the confused edges (C1 destroys its partner), the far-end
// pair, which rests on the far points, and the far points themselves.
void DropGrownConfusion(KyrGeoFactory* factory, KyrSubdConfusedEdge* c1,
                        KyrSubdIntersectionVertex*& vertex, KyrSubdIntersectionVertex* twin,
                        KyrPointOnEdgeCurve*& a, KyrPointOnEdgeCurve*& b) {
  // The far points are held while the pair that rests on them goes: its vertices release them,
  // which may end the last reference but the factory's, and the factory removes them after.
  for (KyrPointOnEdgeCurve* point : {a, b})
    if (point) point->AddRef();
  KyrSubdOccurence* edge = c1;
  if (KyrSubdOccurence::IsLive(edge)) {
    c1->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(edge);
  }
  for (KyrSubdIntersectionVertex* end : {vertex, twin}) {
    KyrSubdOccurence* occurrence = end;
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    end->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  vertex = nullptr;
  for (KyrPointOnEdgeCurve** point : {&a, &b}) {
    if (*point) {
      factory->Remove(*point);
      (*point)->Release();
    }
    *point = nullptr;
  }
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
  if (holder(ks) == mine && KyrWithinResolution::IsWithin(q->MinDistanceTo(common), r) &&
      otherSideAt(p, ke))
    return true;
  return holder(ke) == mine && KyrWithinResolution::IsWithin(p->MinDistanceTo(common), r) &&
         otherSideAt(q, ks);
}

// Lays `confused` on `support` between the limit `limit` and the vertex `found` at the far end
// of the stretch: the limits keep their corners (`limitSide` at the limit, `foundSide` at the
// found vertex), and the start limit is the one at the support's lower end, so that the
// confused edge runs along its support as the edge it lies on does. `direction` is the
// stretch's direction from the limit along the support (1 or -1).
void LayConfusedEdgeAlongSupport(KyrSubdConfusedEdge* confused, KyrCurve* support,
                                 KyrSubdIntersectionVertex* limit,
                                 KyrSubdIntersectionVertex* found, int limitSide, int foundSide,
                                 KyrSubdBoolean direction, KyrSubdBoolean orientation,
                                 KyrSubdBoolean relative) {
  if (direction == KyrSubdBooleanTrue)
    confused->CreateLimitVerticesWithSides(support, limit, found, limitSide, foundSide,
                                           orientation, relative);
  else
    confused->CreateLimitVerticesWithSides(support, found, limit, foundSide, limitSide,
                                           orientation, relative);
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
    KyrVqCell* farMine = myFar->RetrieveClass();
    KyrVqCell* farTheirs = theirFar->RetrieveClass();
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
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  short orientation1 = 2;
  short orientation2 = 2;
  KyrEdgeCurve* curve1 = RetrieveEdgeCurve(&orientation1);
  KyrEdgeCurve* curve2 = other->RetrieveEdgeCurve(&orientation2);
  if (!curve1 || !curve2) KyrSubdBlockThrowInternalError();
  // Each pair of points belongs to the edge whose curve carries it: the callers that hand the
  // roles over pass their own pair first, which then lies on the other edge.
  if (curve1 != curve2 && !p1->IsOnCurve(curve1) && p2->IsOnCurve(curve1) &&
      p1->IsOnCurve(curve2)) {
    std::swap(p1, p2);
    std::swap(q1, q2);
  }

  // The two temporary vertices where the walks start, kept out of the session's register.
  KyrSubdArrayIntersectionVertexP* registered = parameters->_IntersectionVertices;
  parameters->_IntersectionVertices = nullptr;
  ConfusionScratch scratch;
  try {
    scratch.w1 = new KyrSubdIntersectionVertex(p1);
    scratch.w2 = new KyrSubdIntersectionVertex(p2);
  } catch (...) {
    parameters->_IntersectionVertices = registered;
    throw;
  }
  parameters->_IntersectionVertices = registered;
  auto* limitClass = dynamic_cast<KyrVqVertex*>(limit->GetClass());
  if (!limitClass) KyrSubdBlockThrowInternalError();
  KyrSubdVertexSetStateCode(scratch.w1, 1);
  KyrSubdVertexSetStateCode(scratch.w2, 1);

  KyrSubdBoolean o1 = KyrSubdBooleanUnset;
  KyrSubdBoolean o2 = KyrSubdBooleanUnset;
  KyrSubdCornerToOrientationPair(KyrSubdLimitSideReverse(limitType), o1, o2);
  const KyrSubdBoolean a1 = Product(o1, GetOriVsClass());
  const KyrSubdBoolean a2 = Product(o2, other->GetOriVsClass());
  if ((a1 != KyrSubdBooleanTrue && a1 != KyrSubdBooleanFalse) ||
      (a2 != KyrSubdBooleanTrue && a2 != KyrSubdBooleanFalse))
    KyrSubdBlockThrowInternalError();

  scratch.first = new KyrSubdCuspsChecker(scratch.w1, this, a1, q1);
  scratch.second = new KyrSubdCuspsChecker(scratch.w2, other, a2, q2);
  scratch.mapping = new KyrMathSetOfPointsND(2);
  const KyrSubdBoolean propagated = KyrSubdCuspsChecker::PropagateConfusion(
      scratch.first, scratch.second, limitClass, vertex, a, b, scratch.mapping);
  if (propagated == KyrSubdBooleanFalse) return result;
  if (propagated != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();

  result = KyrSubdBooleanTrue;
  KyrSubdOccurence* v = vertex;
  KyrSubdVertex* twin = IsLive(v) ? vertex->GetTwin() : nullptr;
  KyrSubdIntersectionVertex* vTwin = IsLive(twin) ? twin->CastToIntersectionVertex() : nullptr;
  KyrSubdVertex* limitTwin = limit->GetTwin();
  KyrSubdIntersectionVertex* lTwin =
      IsLive(limitTwin) ? limitTwin->CastToIntersectionVertex() : nullptr;
  if (!vTwin || !lTwin) KyrSubdBlockThrowInternalError();
  for (KyrSubdIntersectionVertex* end : {vertex, vTwin}) {
    end->SetPositions(4, 4, 4, 4);
    end->SetTopoStatus(1);
  }
  vertex->LinkOnEdgeByKind(this);
  vTwin->LinkOnEdgeByKind(other);

  auto* c1 = new KyrSubdConfusedEdge;
  auto* c2 = new KyrSubdConfusedEdge;
  KyrSubdOccurence* live1 = c1;
  KyrSubdOccurence* live2 = c2;
  if (!IsLive(live1) || !IsLive(live2)) KyrSubdBlockThrowInternalError();
  if (!GetSupportCurve() || !other->GetSupportCurve()) KyrSubdBlockThrowInternalError();
  // The corner's directions are read along the material, as the far points were chosen
  // (RetrieveEndOfPropagation): times the edge's orientation against its material they tell
  // whether the stretch from the limit runs along the edge's support or against it. Each
  // confused edge is laid along its support, from the limit or from the vertex found, as the
  // edges it lies on run; the merged curve reads each edge's orientation from its support and
  // pairs the four limits by the relative orientation, which says whether the two starts meet.
  // Laid along its edge, a confused edge has the edge's orientation against the class.
  const KyrSubdBoolean d1 = Product(o1, RetrieveOriVsMaterial());
  const KyrSubdBoolean d2 = Product(o2, other->RetrieveOriVsMaterial());
  if ((d1 != KyrSubdBooleanTrue && d1 != KyrSubdBooleanFalse) ||
      (d2 != KyrSubdBooleanTrue && d2 != KyrSubdBooleanFalse))
    KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean product = Product(d1, d2);
  LayConfusedEdgeAlongSupport(c1, GetSupportCurve(), limit, vertex,
                              KyrSubdLimitSideReverse(limitType), limitType, d1,
                              GetOriVsClass(), product);
  const int swapped = KyrSubdLimitSideSwap(limitType);
  LayConfusedEdgeAlongSupport(c2, other->GetSupportCurve(), lTwin, vTwin,
                              KyrSubdLimitSideReverse(swapped), swapped, d2,
                              other->GetOriVsClass(), product);
  c1->LinkConfusedEdge(c2, product);
  c1->SetMergeMapping(scratch.mapping);
  c2->SetMergeMapping(scratch.mapping);

  KyrSubdBoolean drop = KyrSubdBooleanUnset;
  try {
    c1->CreateMergedCurve(curve1, orientation1, curve2, orientation2, nullptr, &drop, -1);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error) ||
        dynamic_cast<KyrInternalError*>(&error))
      throw;
    c1->SetMergeMapping(nullptr);
    c2->SetMergeMapping(nullptr);
    DropGrownConfusion(factory, c1, vertex, vTwin, a, b);
    result = KyrSubdBooleanFalse;
    throw;
  }
  c1->SetMergeMapping(nullptr);
  c2->SetMergeMapping(nullptr);
  if (drop == KyrSubdBooleanTrue) {
    DropGrownConfusion(factory, c1, vertex, vTwin, a, b);
    result = KyrSubdBooleanFalse;
    return result;
  }
  c1->SetOwnedPOEC(vTwin->GetPOEC(), a);
  c2->SetOwnedPOEC(vertex->GetPOEC(), b);
  LinkIsoDimContent(c1, 0);
  other->LinkIsoDimContent(c2, 0);
  return result;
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
