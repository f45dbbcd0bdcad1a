// Reports of intersection vertices onto bounding edges: a cut made on one occurrence of a model
// edge is carried to the other occurrences of the same class, and the intersection vertices that
// stand for one point on several occurrences are joined in one report ring.

#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrLocation.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdBoundingVertex_Walks.h"
#include "KyrSubdBoundingEdgeReport.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdBoundingFace.h"
#include "KyrPCurve.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// Passed with the refusal when an orientation that must be 1 or -1 is neither, as in
// ReportConfusion and RetrieveLimitsVsEdgeDomain.
constexpr unsigned kBadOrientation = 0x20006;

// The level of `name` in the session's configuration: 0 outside any session, or without
// parameters or configuration.
int SessionLevel(const char* name) {
  // The session test comes first, so the parameters are asked for only inside a session. A caller
  // comparing levels sees 0, the lowest answer given here, when nothing is configured.
  if (KyrSubdSession::IsOutsideAnySubdSession()) return 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel(name) : 0;
}

// The intersection vertices placed at `vertex` (null when none).
int PlacedCount(KyrSubdBoundingVertex* vertex) { return vertex->GetIsoDimContentsCount(); }

// Merges the model vertices of `from` into the one of `into` when they differ; both must exist.
void MergeClasses(KyrSubdIntersectionVertex* into, KyrSubdIntersectionVertex* from) {
  // The order of the arguments matters: the model vertex of `into` is passed on as the one to
  // keep. Two intersection vertices that already share a model vertex are left alone, so a caller
  // may merge without testing first.
  KyrVqVertex* kept = into->GetVqVertex();
  KyrVqVertex* gone = from->GetVqVertex();
  if (!kept || !gone) KyrSubdBlockThrowInternalError();
  if (kept != gone) KyrSubdMergeVertexCells(kept, gone);
}

// The intersection vertex recorded by a confused edge's limit vertex, null when none.
KyrSubdIntersectionVertex* LimitOf(KyrSubdBoundingVertex* limit) {
  // The cast is unchecked: `limit` must be an extremity of a confused edge and not null. An
  // ordinary bounding vertex passed here would be read as the wrong type, so callers take their
  // argument from GetStart or GetEnd of a confused edge.
  KyrSubdConfusionLimitVertex* cast = static_cast<KyrSubdConfusionLimitVertex*>(limit);
  return cast->GetLimit();
}

// The class of the container of an intersection vertex (the container must be live).
KyrVqCell* ContainerClass(KyrSubdIntersectionVertex* vertex) {
  // A container that is not live is refused, but its class may still come back null. Callers
  // compare the result with a class they have already checked, so a null one simply does not
  // match.
  KyrSubdOccurence* container = vertex->GetSupportOccurence();
  if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
  return container->GetClass();
}

// The confused edges along `edge` (its iso-dimension contents), null entries refused.
template <class Meet>
void ForEachConfusedEdge(KyrSubdEdge* edge, Meet meet) {
  // `meet` answers true to stop the walk and false to go on. The count is read once before the
  // loop, so `meet` must not add or remove contents of the edge. Contents that are not confused
  // edges are passed over, and an edge without contents gives no call.
  KyrSubdArrayOccurenceP* contents = edge->GetIsoDimContents();
  const int count = contents ? contents->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* confused = content->CastToConfusedEdge();
    if (!confused) continue;
    if (meet(confused)) return;
  }
}

// A walk around one corner that has not come back after this many steps is a broken cycle.
constexpr int kCornerWalkLimit = 100000;

// Joins the report rings of `v` and `r` unless they are one vertex or already share a ring
// (joining two members of one ring would split it).
void JoinRings(KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* r) {
  // The walk follows the ring from `v` and ends at null or back at `v`. With a ring v, a, b, a
  // call with b stops at b and changes nothing, while a call with an outside c walks the whole
  // ring and then merges. Callers can therefore join the same pair repeatedly.
  if (!r || r == v) return;
  for (KyrSubdIntersectionVertex* member = v->GetReport(); member && member != v;
       member = member->GetReport())
    if (member == r) return;
  v->MergeReportRings(r);
}

}  // namespace

// The edge is asked first, then the vertices adjacent to its start and to its end, and the first
// answer other than False is returned as it stands. An unset answer at the start thus reaches the
// caller without the end being asked. The extremities are checked only when the edge itself
// answers False.
KyrSubdBoolean KyrSubdBoundingEdge::NeedReport() {
  const KyrSubdBoolean touched = IsTouched();
  if (touched != KyrSubdBooleanFalse) return touched;
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!start || !end) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* startAdjacent = start->GetAdjacentVertex();
  KyrSubdBoundingVertex* endAdjacent = end->GetAdjacentVertex();
  if (!startAdjacent || !endAdjacent) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean atStart = startAdjacent->IsTouched();
  if (atStart != KyrSubdBooleanFalse) return atStart;
  return endAdjacent->IsTouched();
}

// Here `this` is the edge that receives the report and `other` the edge that carries `v`, which
// matters for the corner lookup below. `candidate` may be null; it is a vertex that could already
// stand for the point. `created` tells the caller whether the answer was newly made or already
// existed, and the answer ends up in the ring of `v`.
KyrSubdIntersectionVertex* KyrSubdBoundingEdge::ReportOnEdgeCurve(
    KyrSubdIntersectionVertex* v, KyrSubdIntersectionVertex* candidate, KyrSubdBoundingEdge* other,
    KyrSubdArrayIntersectionVertexP* vertices, KyrSubdBoolean& created) {
  if (!IsLive(v) || !IsLive(other)) KyrSubdBlockThrowInternalError();
  const int level = SessionLevel("Orx_Versionning_Intersection_4Aretes");

  // A vertex already reported on this edge is answered at once, so repeating the call makes no
  // second vertex and changes no model vertex.
  if (KyrSubdIntersectionVertex* known = v->FindReportOnEdge(this)) {
    created = KyrSubdBooleanFalse;
    return known;
  }

  KyrSubdIntersectionVertex* answer = nullptr;
  if (v->IsPlacedAtVertex() == KyrSubdBooleanFalse) {
    KyrSubdOccurence* reported =
        Report(v, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr, KyrSubdBooleanFalse);
    KyrSubdIntersectionVertex* r = reported ? reported->CastToIntersectionVertex() : nullptr;
    if (!IsLive(r)) KyrSubdBlockThrowInternalError();
    // The report has to exist before it can be compared with the candidate. When the two are
    // confused, the fresh report is deleted and the candidate kept, so that one point does not get
    // two vertices on this edge. A candidate placed at a vertex cannot match here, because `v`
    // itself is a cut away from the extremities.
    if (candidate && candidate->IsPlacedAtVertex() == KyrSubdBooleanFalse &&
        candidate->AreConfused(r, 1) == KyrSubdBooleanTrue) {
      r->IsolateAndDelete();
      answer = candidate;
      created = KyrSubdBooleanFalse;
    } else {
      answer = r;
      created = KyrSubdBooleanTrue;
    }
  } else {
    KyrSubdOccurence* container = v->GetSupportOccurence();
    KyrSubdBoundingVertex* b = container ? container->CastToBoundingVertex() : nullptr;
    if (!IsLive(b)) KyrSubdBlockThrowInternalError();
    // The lookup goes from `other` to this edge, so `b` has to belong to `other`. Both `w` and its
    // adjacent vertex are needed, since an intersection vertex of this corner may be placed on
    // either of them.
    KyrSubdBoundingVertex* w = b->RetrieveCorrespondingVertexOnEdge(other, this);
    KyrSubdBoundingVertex* wAdjacent = w ? w->GetAdjacentVertex() : nullptr;
    if (!IsLive(w) || !IsLive(wAdjacent)) KyrSubdBlockThrowInternalError();
    // Both sides of the corner are counted: with none at `w` and one at `wAdjacent` the total is
    // 1, and the corner counts as occupied.
    const int placed = PlacedCount(w) + PlacedCount(wAdjacent);
    const bool candidateHere = candidate && (candidate->GetSupportOccurence() == w ||
                                             candidate->GetSupportOccurence() == wAdjacent);
    // When `v` carries a confusion limit, the candidate is not consulted. An empty corner gets a
    // new vertex. An occupied one is reused: first the limit of a matching confused edge on this
    // edge, found through the confused edge of `other` that ends at `b`, then another vertex of
    // the same class around the corner. Finding neither in an occupied corner is refused.
    if (KyrSubdVertexHasConfusionLimit(v) == KyrSubdBooleanTrue) {
      if (placed == 0) {
        answer = KyrSubdIntersectionVertex::LinkOnEdge(v, w);
        created = KyrSubdBooleanTrue;
      } else {
        created = KyrSubdBooleanFalse;
        KyrSubdConfusionLimitVertex* limit = nullptr;
        KyrSubdConfusedEdge* confused = other->RetrieveConfusionCriteria(b, limit);
        if (confused) answer = RetrieveConfusionLimit(confused, w, other);
        if (!answer) answer = w->GetOtherOfClassAround(nullptr);
        if (!IsLive(answer)) KyrSubdBlockThrowInternalError();
        MergeClasses(answer, v);
      }
    } else if (!candidate) {
      answer = KyrSubdIntersectionVertex::LinkOnEdge(v, w);
      created = KyrSubdBooleanTrue;
      KyrSubdIntersectionVertex::MergePoints(v, answer);
    } else if (candidateHere) {
      MergeClasses(candidate, v);
      answer = candidate;
      created = KyrSubdBooleanFalse;
    } else {
      // The candidate stands somewhere else, so it is set aside. A vertex of the class around `w`
      // is preferred, and a new one is linked only when there is none. The merge below then runs
      // for both outcomes and does nothing if the model vertices already agree.
      answer = w->GetOtherOfClassAround(nullptr);
      if (!answer) {
        answer = KyrSubdIntersectionVertex::LinkOnEdge(v, w);
        created = KyrSubdBooleanTrue;
      } else {
        created = KyrSubdBooleanFalse;
      }
      if (!IsLive(answer)) KyrSubdBlockThrowInternalError();
      MergeClasses(answer, v);
    }
    if (!IsLive(answer)) KyrSubdBlockThrowInternalError();
    wAdjacent->ManageCorner(v, b);
  }

  // A report that answers the vertex itself has no ring to join (from the level that removes
  // useless missing reports on, and on a full loop, this is the documented rule; below it a
  // ring of the vertex with itself is refused by the ring anyway).
  (void)level;
  (void)vertices;
  // The answer may be a candidate or an older vertex that is already in the ring of `v`, or `v`
  // itself. JoinRings leaves those cases untouched, so no branch above has to sort them out.
  JoinRings(v, answer);
  return answer;
}

// A cut inside the edge is reported here and linked by its kind. A cut placed at a vertex is
// instead carried around the whole corner through the current shell, which is why the shell is
// required even before the two cases part. In the corner case the answer is the vertex met at the
// last step of the walk.
KyrSubdIntersectionVertex* KyrSubdBoundingEdge::ReportOnEdgeCurve(KyrSubdIntersectionVertex* v,
                                                                  KyrSubdBoundingEdge* other) {
  if (!IsLive(v) || !IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!shell) KyrSubdBlockThrowInternalError();
  if (KyrSubdIntersectionVertex* known = v->FindReportOnEdge(this)) return known;

  if (v->IsPlacedAtVertex() == KyrSubdBooleanFalse) {
    KyrSubdOccurence* reported =
        Report(v, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr, KyrSubdBooleanFalse);
    KyrSubdIntersectionVertex* r = reported ? reported->CastToIntersectionVertex() : nullptr;
    if (!IsLive(r)) KyrSubdBlockThrowInternalError();
    r->LinkOnEdgeByKind(this);
    JoinRings(v, r);
    return r;
  }

  // Around the corner of v's bounding vertex b: every vertex at b's point across the shell
  // stands for v, through the vertex already placed there or a new one.
  KyrSubdOccurence* container = v->GetSupportOccurence();
  KyrSubdBoundingVertex* b = container ? container->CastToBoundingVertex() : nullptr;
  if (!IsLive(b)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* current = b;
  KyrSubdIntersectionVertex* r = nullptr;
  int missing = 0;
  // Each step crosses from `current` to its adjacent vertex `a`, then over the edge of `a` to the
  // neighbouring edge in the shell, where `next` is the matching vertex. An intersection vertex at
  // `a` is used first, then one at `next`. Only when both are empty is a new one linked at `a`,
  // and whichever is found joins the ring of `v`.
  for (int step = 0;; ++step) {
    if (step > kCornerWalkLimit) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* a = current->GetAdjacentVertex();
    if (!IsLive(a)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* e = a->GetEdge();
    if (!e) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* f = e->GetAdjacentEdge(shell, 1);
    r = a->GetFirstOfClass();
    const bool firstAtA = r != nullptr;
    KyrSubdBoundingVertex* next = nullptr;
    if (f) {
      next = a->RetrieveCorrespondingVertexOnEdge(e, f);
      if (!r && IsLive(next)) r = next->GetFirstOfClass();
    } else {
      // Counts the open sides of the fan. For example, if the third step finds no neighbouring
      // edge, the count becomes 1 and the walk restarts across the own edge of `b`. When that
      // direction also runs out, the count becomes 2 and the walk ends. If the own edge has no
      // neighbour either, `next` stays null and the walk ends at 1.
      ++missing;
    }
    if ((!f || !firstAtA) && !r) {
      r = KyrSubdIntersectionVertex::LinkOnEdge(v, a);
      JoinRings(v, r);
    } else {
      JoinRings(v, r);
    }
    if (!f && missing < 2) {
      // The fan is open on this side: go on from the other side of b.
      KyrSubdEdge* own = b->GetEdge();
      KyrSubdEdge* across = own ? own->GetAdjacentEdge(shell, 1) : nullptr;
      next = across ? b->RetrieveCorrespondingVertexOnEdge(own, across) : nullptr;
    }
    current = next;
    // A closed fan comes back to `b` or to its adjacent vertex, depending on the side from which
    // it is reached, so both are tested. Without the second test the walk could go round again
    // until the step limit refuses it.
    if (!current || current == b || current == b->GetAdjacentVertex() || missing >= 2) break;
  }
  return r;
}

// Carries the cuts and confusions of this edge to `passive`. The cuts come before the confusions
// on purpose: ReportConfusion makes missing limits only at vertices, so a limit that is a cut
// inside the edge must already have its report on `passive`.
void KyrSubdBoundingEdge::ReportOnPassive(KyrSubdBoundingEdge* passive) {
  if (!passive || !GetStart() || !GetEnd()) KyrSubdBlockThrowInternalError();
  const int mine = GetOriVsClass();
  const int its = passive->GetOriVsClass();
  // The product gives the relative direction of the two edges: -1 and -1 give 1, while 1 and -1
  // give -1. The value 2 is kept out because 2 times -1 would give -2, which is no orientation. An
  // unset result is refused by ReportConfusion, so it passes only when no confused edge lies along
  // this edge.
  const KyrSubdBoolean orientation =
      (mine == 2 || its == 2) ? KyrSubdBooleanUnset : static_cast<KyrSubdBoolean>(mine * its);
  KyrVqLoop* loop = RetrieveLoop();
  KyrVqLoop* passiveLoop = passive->RetrieveLoop();
  if (!loop || !passiveLoop) KyrSubdBlockThrowInternalError();
  passiveLoop->SetTouched(loop->IsTouched());

  // The cuts inside this edge, then those at its extremities.
  const int inner = GetLowerDimContentsCount();
  for (int i = 0; i < inner; ++i) {
    KyrSubdOccurence* content = (*GetLowerDimContents())[i];
    KyrSubdIntersectionVertex* cut = content ? content->CastToIntersectionVertex() : nullptr;
    if (!cut) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* reported = passive->Report(cut, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                                 nullptr, KyrSubdBooleanFalse);
    KyrSubdIntersectionVertex* r = reported ? reported->CastToIntersectionVertex() : nullptr;
    if (!IsLive(r)) KyrSubdBlockThrowInternalError();
    JoinRings(cut, r);
  }
  for (KyrSubdBoundingVertex* extremity : {GetStart(), GetEnd()})
    extremity->MergeReportRingsWith(extremity->RetrieveCorrespondingVertexOnEdge(this, passive));

  // The confusions along this edge.
  const int along = GetIsoDimContentsCount();
  for (int i = 0; i < along; ++i) {
    KyrSubdOccurence* content = (*GetIsoDimContents())[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* confused = content->CastToConfusedEdge();
    if (!confused) continue;
    KyrSubdConfusedEdge* made =
        passive->ReportConfusion(confused, orientation, KyrSubdBooleanFalse);
    if (!made) KyrSubdBlockThrowInternalError();
    // ReportConfusion leaves the confusion rings alone, so joining the new edge to the ring of its
    // source is the job of this caller. The ring of the source is checked before the merge.
    confused->CheckReportCycle();
    KyrSubdConfusedEdge::MergeConfusionRings(confused, made);
  }
}

// Makes the counterpart of `confused` on this edge. The reports of its two limits are found or
// made first, then the new edge is linked, its corners are freed and its limits created, and last
// it is attached to the model edge of the source. `orientation` is the direction of this edge
// relative to the one that carries `confused`.
KyrSubdConfusedEdge* KyrSubdBoundingEdge::ReportConfusion(KyrSubdConfusedEdge* confused,
                                                          KyrSubdBoolean orientation,
                                                          KyrSubdBoolean markLimits) {
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  // The orientation decides which report starts the new edge: refuse anything but 1 and -1
  // before a confused edge is made or a vertex is linked.
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(kBadOrientation);
  KyrVqEdge* model = confused->GetVqEdge();
  const KyrSubdBoolean sourceOrientation = confused->GetOriVsClass();

  // The intersection vertices at c's two limits.
  KyrSubdBoundingVertex* startLimit = confused->GetStart();
  KyrSubdBoundingVertex* endLimit = confused->GetEnd();
  if (!IsLive(startLimit) || !IsLive(endLimit)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* is = LimitOf(startLimit);
  KyrSubdIntersectionVertex* ie = LimitOf(endLimit);
  if (!IsLive(is) || !IsLive(ie)) KyrSubdBlockThrowInternalError();

  // Each limit's report on this edge, made at the corresponding vertex when missing.
  KyrSubdOccurence* along = confused->GetContainer();
  KyrSubdEdge* supportEdge = along ? along->CastToEdge() : nullptr;
  auto reportOf = [&](KyrSubdIntersectionVertex* limit) -> KyrSubdIntersectionVertex* {
    if (KyrSubdIntersectionVertex* known = limit->FindReportOnEdge(this)) return known;
    // Only a limit at a vertex can be given a report here, since its place on this edge follows
    // from the corresponding vertex. A cut inside the edge has no such place and must have been
    // reported beforehand.
    if (limit->IsPlacedAtVertex() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* container = limit->GetSupportOccurence();
    KyrSubdBoundingVertex* b = container ? container->CastToBoundingVertex() : nullptr;
    if (!IsLive(b) || !IsLive(supportEdge)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* w = b->RetrieveCorrespondingVertexOnEdge(supportEdge, this);
    KyrSubdBoundingVertex* wAdjacent = w ? w->GetAdjacentVertex() : nullptr;
    if (!IsLive(w) || !IsLive(wAdjacent)) KyrSubdBlockThrowInternalError();
    // A corner that already holds an intersection vertex accepts another only if the two edges are
    // occurrences of the same class. Otherwise the call is refused before anything is linked.
    if (PlacedCount(w) + PlacedCount(wAdjacent) > 0 && supportEdge->GetClass() != GetClass())
      KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* linked = KyrSubdIntersectionVertex::LinkOnEdge(limit, w);
    if (!IsLive(linked)) KyrSubdBlockThrowInternalError();
    JoinRings(limit, linked);
    return linked;
  };
  KyrSubdIntersectionVertex* isReport = reportOf(is);
  KyrSubdIntersectionVertex* ieReport = reportOf(ie);
  // With orientation 1 the new edge runs from the report of `is` to that of `ie`. With -1 it runs
  // the other way, so the report of `ie` becomes its start.
  KyrSubdIntersectionVertex* s = orientation == KyrSubdBooleanFalse ? ieReport : isReport;
  KyrSubdIntersectionVertex* e = orientation == KyrSubdBooleanFalse ? isReport : ieReport;

  // A limit that was a free cut is no longer one: out of the session's free vertices, with
  // its associated vertex, and unlinked.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSubdArrayIntersectionVertexP* freeVertices =
      parameters ? parameters->_FreeIntersectionVertices : nullptr;
  for (KyrSubdIntersectionVertex* limit : {s, e}) {
    if (limit->IsFree() != KyrSubdBooleanTrue) continue;
    if (freeVertices) {
      freeVertices->Remove(limit);
      if (KyrSubdIntersectionVertex* associated = limit->GetAssociatedVertex())
        freeVertices->Remove(associated);
    }
    limit->UnlinkAll();
  }

  // The new edge is made once both reports stand, so that a refusal above leaves none behind.
  KyrSubdConfusedEdge* made = new KyrSubdConfusedEdge();
  if (!IsLive(made)) KyrSubdBlockThrowInternalError();
  LinkIsoDimContent(made, 0);
  // The direction against the class is composed the same way as in ReportOnPassive: a source of -1
  // reported with -1 gives 1. An unset source stays unset instead of entering the product.
  made->SetOriVsClass((sourceOrientation == KyrSubdBooleanUnset)
                          ? KyrSubdBooleanUnset
                          : static_cast<KyrSubdBoolean>(sourceOrientation * orientation));
  const KyrSubdBoolean material = RetrieveOriVsMaterial();
  KyrPCurve* pcurve = RetrievePCurve();

  // A limit already holding the corner the new edge needs is replaced by its duplicate here.
  auto freeCorner = [&](KyrSubdIntersectionVertex* limit, int corner,
                        KyrSubdIntersectionVertex* source) -> KyrSubdIntersectionVertex* {
    // The start of the new edge needs corner 0 and its end corner 3. A limit without any confusion
    // limit, or with that corner empty, is used as it is.
    if (limit->HasConfusionLimit() != KyrSubdBooleanTrue) return limit;
    // The limits are put in order with respect to the material before a corner is read, because
    // the test picks them by position. The original is ordered again after the duplication.
    limit->ReorderConfusionLimits(material, 1);
    KyrSubdConfusionLimitVertex* held =
        corner == 0 ? limit->GetConfusionLimit0() : limit->GetConfusionLimit3();
    if (!held) return limit;
    KyrSubdIntersectionVertex* duplicate = limit->DuplicateOnEdge(this);
    if (!IsLive(duplicate)) KyrSubdBlockThrowInternalError();
    limit->ReorderConfusionLimits(material, 1);
    KyrSubdOccurence* container = source->GetSupportOccurence();
    if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
    if (container->IsEC() == KyrSubdBooleanTrue)
      duplicate->ReportOnEdge(this, container->CastToEdge());
    return duplicate;
  };
  // A duplicate is reported back through the container of the limit it stands for: crossed,
  // the new edge starts at the end limit's report and ends at the start limit's.
  s = freeCorner(s, 0, orientation == KyrSubdBooleanFalse ? ie : is);
  e = freeCorner(e, 3, orientation == KyrSubdBooleanFalse ? is : ie);

  // Both corners must be free by now. The new limits are added to `s` and `e`, so the two are
  // ordered again afterwards, and the points are copied only once the limit vertices exist to
  // receive them.
  made->CreateLimitVertices(pcurve, s, e, KyrSubdBooleanTrue);
  s->ReorderConfusionLimits(material, 1);
  e->ReorderConfusionLimits(material, 1);
  KyrSubdConfusedEdge::CopyLimitPoints(confused, made, orientation);

  confused->SetReported(KyrSubdBooleanTrue);
  if (!model) KyrSubdBlockThrowInternalError();
  model->LinkOccurence(made);

  // The partner of c, when it is the intersection edge made for the same stretch.
  KyrSubdEdge* partner = confused->GetConfusedEdge();
  KyrSubdIntersectionEdge* inter =
      partner && partner->IsIE() == KyrSubdBooleanTrue ? partner->CastToIntersectionEdge() : nullptr;
  if (inter) {
    inter->SetPositions(4, 4, 4, 4);
    KyrSubdOccurence* twinOccurrence = inter->RetrieveTwinOccurence();
    KyrSubdIntersectionEdge* twin =
        twinOccurrence ? twinOccurrence->CastToIntersectionEdge() : nullptr;
    // The two branches exclude each other. `markLimits` has an effect only when a twin exists,
    // where the links of each source limit and its report are merged on side -1. Without a twin,
    // the face of this edge is marked instead, and only in the two projection operations.
    if (twin) {
      twin->SetPositions(4, 4, 4, 4);
      if (markLimits == KyrSubdBooleanTrue) {
        KyrSubdIntersectionVertex::MergeEdgeLinksOnSide(is, s, -1);
        KyrSubdIntersectionVertex::MergeEdgeLinksOnSide(ie, e, -1);
      }
    } else if (parameters && (parameters->_OperationType == KyrSubdOperationProjection ||
                              parameters->_OperationType == KyrSubdOperationSmartProjection)) {
      KyrSubdBoundingFace* face = RetrieveFace();
      if (!face) KyrSubdBlockThrowInternalError();
      face->SetConfusionReported(KyrSubdBooleanTrue);
    }
  }

  if (confused->GetMultiConfused() == KyrSubdBooleanTrue)
    made->PropagateMultiConfused(KyrSubdBooleanTrue);
  return made;
}

// Sorts the occurrences of the model edge, lets KyrSubdBoundingEdgeReport do the reporting and
// returns its answer. On a full loop without `self` nothing is sorted, yet the report still runs
// with empty lists and the end vertices still report.
KyrSubdBoolean KyrSubdBoundingEdge::BuildReport(KyrSubdArrayIntersectionVertexP* vertices,
                                                KyrSubdArrayOccurenceP* occurrences,
                                                KyrSubdArrayEdgeP* edges, KyrSubdBoolean self) {
  KyrSubdArrayBoundingEdgeP binomials(5);
  KyrSubdArrayEdgeP monomials(5);
  KyrSubdArrayEdgeP others(5);
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  KyrSubdEdge* own = self == KyrSubdBooleanTrue ? this : nullptr;

  // The occurrences of the model edge, sorted into pairs across a shell and singles. An edge of
  // a full loop is paired with its neighbour across the current shell only on its own request.
  KyrVqEdgeDomain* domain = RetrieveEdgeDomain();
  if (!domain || domain->GetLocation() != KyrLocationFull) {
    RetrieveBinomialAndMonomialEdges(&binomials, &monomials, &others, KyrSubdBooleanFalse, own);
  } else if (own) {
    KyrSubdEdge* adjacent = GetAdjacentEdge(shell, 1);
    monomials.Add(this);
    if (adjacent) monomials.Add(adjacent);
    KyrVqEdge* model = GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    KyrSubdArrayMemEdgeP& occurrences = model->GetSubdEdges();
    // This edge and its neighbour were added above, so they are skipped in the loop. The remaining
    // occurrences are looked at only when the model edge has more than two.
    if (occurrences.GetCount() > 2) {
      for (int i = 0; i < occurrences.GetCount(); ++i) {
        KyrSubdEdge* other = occurrences[i];
        if (!other) KyrSubdBlockThrowInternalError();
        if (other == this || other == adjacent) continue;
        other->BinomialOrMonomialEdge(&binomials, &monomials, &others, shell, ReturnWire(), this);
      }
    }
  }
  // What is added is this edge, once, and not the singles that were found. `edges` may be null
  // when the caller does not want the list.
  if (edges && monomials.GetCount() > 0) edges->Add(this);

  const KyrSubdBoolean answer =
      KyrSubdBoundingEdgeReport(&binomials, &monomials, vertices, occurrences);

  // Each end vertex's model vertex reports across its non-manifold neighbourhood.
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* first = start->GetClass() ? start->GetClass()->CastToVertex() : nullptr;
  KyrVqVertex* second = end->GetClass() ? end->GetClass()->CastToVertex() : nullptr;
  if (!first || !second) KyrSubdBlockThrowInternalError();
  first->NonManifoldReport();
  second->NonManifoldReport();
  return answer;
}

// Makes an intersection vertex from a point on the curve of this edge, with a model vertex of its
// own. Null is a normal answer that callers must expect: it means the vertex was given cutting
// kind 8. Until the vertex is linked to the edge, each exit after the liveness check deletes it
// first, so a refusal leaves nothing behind.
KyrSubdIntersectionVertex* KyrSubdBoundingEdge::BuildIVFromPOEC(KyrPointOnEdgeCurve* point) {
  KyrSubdIntersectionVertex* made = KyrSubdIntersectionVertex::Create(point, ReturnPCurve(), 9);
  if (!IsLive(made)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) {
    made->IsolateAndDelete();
    KyrSubdBlockThrowInternalError();
  }
  const KyrSubdBoolean orientation = GetOriVsClass();
  KyrPoint* first = nullptr;
  KyrPoint* second = nullptr;
  // The points are passed in the direction of the class, not of this occurrence. With orientation
  // -1 the point of the end vertex therefore comes first. An unset orientation gives no order and
  // is refused.
  if (orientation == KyrSubdBooleanTrue) {
    first = start->RetrievePOEC();
    second = end->RetrievePOEC();
  } else if (orientation == KyrSubdBooleanFalse) {
    first = end->RetrievePOEC();
    second = start->RetrievePOEC();
  } else {
    made->IsolateAndDelete();
    KyrSubdBlockThrowInternalError();
  }
  made->SetCuttingKindOnEdge(1, 1, first, second);
  // On a reversed edge, kind 7 or 8 is not taken at once: the kind is computed again with the two
  // points swapped. The test for 8 below therefore judges the second result in that case.
  if (orientation == KyrSubdBooleanFalse &&
      (made->GetCuttingKind() == 7 || made->GetCuttingKind() == 8))
    made->SetCuttingKindOnEdge(1, 1, second, first);
  if (made->GetCuttingKind() == 8) {
    made->IsolateAndDelete();
    return nullptr;
  }
  // The model vertex needs the session's container body and the engine's factory: without
  // them the new vertex is taken back before it is linked anywhere.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr;
  if (!body || !factory) {
    made->IsolateAndDelete();
    KyrSubdBlockThrowInternalError();
  }
  // The link comes before the point is looked up, since RetrievePOECOnEdge asks for the point of
  // `made` on this very edge. If it answers null, the macro point is still given to the model
  // vertex, without a point added here.
  made->LinkOnEdgeByKind(this);
  KyrVqVertex* model = body->CreateVertexInContainer();
  KyrMacroPoint* points = factory->CreateMacroPoint();
  if (!model || !points) KyrSubdBlockThrowInternalError();
  if (KyrPointOnEdgeCurve* onEdge = made->RetrievePOECOnEdge(this, 1)) points->AddPoint(onEdge);
  model->SetPoint(points, 0);
  model->LinkOccurence(made);
  return made;
}

// Appends to the list without clearing it: the contents inside the edge first, then those found by
// the start and the end. Nothing removes duplicates here, so a caller that passes a filled list
// keeps its old entries.
void KyrSubdBoundingEdge::RetrieveAllIV(KyrSubdArrayOccurenceP* occurrences) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!occurrences || !start || !end) KyrSubdBlockThrowInternalError();
  if (KyrSubdArrayOccurenceP* inner = GetLowerDimContents()) occurrences->Concat(*inner);
  start->RetrieveAllIV(occurrences);
  end->RetrieveAllIV(occurrences);
}

// Finds the first confused edge along this edge with a limit at the class of `b`, which may be
// another occurrence of the same cell. If both limits match, the start is taken. `limit` is
// written only on success, so the caller should set it to null beforehand. A confused edge with a
// missing limit is passed over.
KyrSubdConfusedEdge* KyrSubdBoundingEdge::RetrieveConfusionCriteria(
    KyrSubdBoundingVertex* b, KyrSubdConfusionLimitVertex*& limit) {
  if (!IsLive(b) || !b->GetClass()) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = b->GetClass();
  KyrSubdConfusedEdge* answer = nullptr;
  ForEachConfusedEdge(this, [&](KyrSubdConfusedEdge* confused) {
    KyrSubdBoundingVertex* s = confused->GetStart();
    KyrSubdBoundingVertex* e = confused->GetEnd();
    if (!IsLive(s) || !IsLive(e)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* is = LimitOf(s);
    KyrSubdIntersectionVertex* ie = LimitOf(e);
    if (!is || !ie) return false;
    if (ContainerClass(is) == cell) {
      limit = static_cast<KyrSubdConfusionLimitVertex*>(s);
    } else if (ContainerClass(ie) == cell) {
      limit = static_cast<KyrSubdConfusionLimitVertex*>(e);
    } else {
      return false;
    }
    answer = confused;
    return true;
  });
  return answer;
}

// Unlike RetrieveConfusionCriteria, this collects all matches, so the walk is never stopped early.
// The two lists run in parallel: a confused edge c with both limits s and e at the cell is added
// twice, giving c, c beside s, e. They must therefore start with equal counts for the indexes to
// agree.
void KyrSubdBoundingEdge::RetrieveConfusionCriterias(KyrSubdBoundingVertex* b,
                                                     KyrSubdArrayConfusedEdgeP* confusedEdges,
                                                     KyrSubdArrayBoundingVertexP* limits) {
  if (!IsLive(b) || !b->GetClass() || !confusedEdges || !limits) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = b->GetClass();
  ForEachConfusedEdge(this, [&](KyrSubdConfusedEdge* confused) {
    KyrSubdBoundingVertex* s = confused->GetStart();
    KyrSubdBoundingVertex* e = confused->GetEnd();
    if (!s || !e || !LimitOf(s) || !LimitOf(e)) return false;
    if (ContainerClass(LimitOf(s)) == cell) {
      confusedEdges->Add(confused);
      limits->Add(s);
    }
    if (ContainerClass(LimitOf(e)) == cell) {
      confusedEdges->Add(confused);
      limits->Add(e);
    }
    return false;
  });
}

// Searches the confused edges along this edge for a limit at the corner of `b`. Those whose ring
// already has a member on `other` are passed over, as are those not compatible with `confused`.
// Null means no match, and ReportOnEdgeCurve then looks for a vertex of the class around the
// corner.
KyrSubdIntersectionVertex* KyrSubdBoundingEdge::RetrieveConfusionLimit(
    KyrSubdConfusedEdge* confused, KyrSubdBoundingVertex* b, KyrSubdBoundingEdge* other) {
  if (!IsLive(confused) || !IsLive(b) || !IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* answer = nullptr;
  ForEachConfusedEdge(this, [&](KyrSubdConfusedEdge* d) {
    if (d->FindInRingBySupport(other)) return false;
    // The confused edge itself needs no compatibility question.
    if (d != confused && d->IsCompatibleWith(confused) != KyrSubdBooleanTrue) return false;
    KyrSubdIntersectionVertex* is = d->GetStart() ? LimitOf(d->GetStart()) : nullptr;
    KyrSubdIntersectionVertex* ie = d->GetEnd() ? LimitOf(d->GetEnd()) : nullptr;
    if (!IsLive(is) || !IsLive(ie)) KyrSubdBlockThrowInternalError();
    // A limit may be placed on either side of the corner, so `b` and its adjacent vertex count
    // alike. The start limit is tried before the end limit.
    auto at = [&](KyrSubdIntersectionVertex* x) {
      KyrSubdOccurence* where = x->GetSupportOccurence();
      return where == b || where == b->GetAdjacentVertex();
    };
    if (at(is))
      answer = is;
    else if (at(ie))
      answer = ie;
    return answer != nullptr;
  });
  return answer;
}

// Gives the extremities in the direction of the edge domain: orientation 1 keeps start and end,
// and -1 exchanges them. Any other orientation is refused before either reference is written.
void KyrSubdBoundingEdge::RetrieveLimitsVsEdgeDomain(KyrSubdBoundingVertex*& start,
                                                     KyrSubdBoundingVertex*& end) {
  if (!IsLive(GetStart()) || !IsLive(GetEnd())) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean orientation = GetOriVsEdgeDomain();
  if (orientation == KyrSubdBooleanTrue) {
    start = GetStart();
    end = GetEnd();
  } else if (orientation == KyrSubdBooleanFalse) {
    start = GetEnd();
    end = GetStart();
  } else {
    KyrSubdBlockThrowInternalError(kBadOrientation);
  }
}
