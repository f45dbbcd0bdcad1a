// The lay-down interval, the cutting data of a model vertex and the missing-track record.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"

namespace {

// An error answered by ComputePoint is thrown from here, so a caller never receives a distance
// made from a point that could not be computed.
double SquareDistance(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
  KyrMathPoint pa, pb;
  if (KyrError* error = a->ComputePoint(pa)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = b->ComputePoint(pb)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  const double d = pa.DistanceTo(pb);
  return d * d;
}

// Identity is by model vertex pointer, not by position: two vertices at the same point with
// different model vertices count as different.
bool SameModelVertex(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
  return a->GetVqVertex() == b->GetVqVertex();
}

// The sign comes from comparisons rather than from a subtraction, since a difference such as 0.3 -
// 0.1 turned into an int would give 0 and make unequal values look equal.
int Compare(double a, double b) { return a > b ? 1 : (b > a ? -1 : 0); }

}  // namespace

// ---- KyrSubdLayDownInterval ---------------------------------------------------------------

KyrSubdLayDownInterval::KyrSubdLayDownInterval(KyrSubdIntersectionVertex* firstStart,
                                               KyrSubdIntersectionVertex* firstEnd,
                                               KyrSubdIntersectionVertex* secondStart,
                                               KyrSubdIntersectionVertex* secondEnd,
                                               KyrSubdEdge* firstEdge, KyrSubdEdge* secondEdge)
    : firstStart_(firstStart),
      firstEnd_(firstEnd),
      secondStart_(secondStart),
      secondEnd_(secondEnd),
      firstEdge_(firstEdge),
      secondEdge_(secondEdge) {
  // The vertices are tested before SquareDistance calls methods on them. The two edges are stored
  // untested here; CheckLive covers them when the interval is used.
  if (!KyrSubdOccurence::IsLive(firstStart) || !KyrSubdOccurence::IsLive(firstEnd) ||
      !KyrSubdOccurence::IsLive(secondStart) || !KyrSubdOccurence::IsLive(secondEnd))
    KyrSubdBlockThrowInternalError();
  // The gap is the larger of the two end-to-end distances, start against start and end against
  // end. With starts 3 apart and ends 4 apart, d1 is 9, d2 is 16 and gap_ becomes 4.
  const double d1 = SquareDistance(firstStart, secondStart);
  const double d2 = SquareDistance(firstEnd, secondEnd);
  gap_ = std::max(std::sqrt(d2), std::sqrt(d1));
}

namespace {
// Lets go of an edge curve the computation found: the curve lives in its factory, which holds
// its first reference, so it is removed from there (it survives while another holder keeps it)
// rather than deleted under the factory's feet.
void DropComputedCurve(KyrEdgeCurve*& curve) {
  // The caller's pointer is cleared through the reference before the curve is released, so the
  // slot is null on return whichever branch runs. A null curve is accepted and does nothing.
  KyrEdgeCurve* held = curve;
  curve = nullptr;
  if (!held) return;
  if (KyrOrxContainer* container = held->GetContainer()) {
    // A curve whose removal is already under way is left alone, so it is not removed a second time
    // from within its own removal.
    if (!held->IsBeingRemoved()) container->Remove(held);
  } else {
    // Without a container there is no factory to release the curve, so it is deleted directly.
    delete held;
  }
}
}  // namespace

// The interval owns its four vertices and the computed curve until GiveUp clears them. The two
// edges are borrowed: they are forgotten, never released.
KyrSubdLayDownInterval::~KyrSubdLayDownInterval() {
  for (KyrSubdIntersectionVertex** slot : {&firstStart_, &firstEnd_, &secondStart_, &secondEnd_}) {
    if (!*slot) continue;
    KyrSubdOccurence* occurrence = *slot;
    *slot = nullptr;
    // The vertex is cut from its neighbours before it goes to the collector, which may delete it
    // at once.
    occurrence->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  DropComputedCurve(result_);
  firstEdge_ = secondEdge_ = nullptr;
}

// The arguments point to array elements that are themselves interval pointers, hence the double
// indirection. The order is by increasing gap, and the elements must not be null.
int KyrSubdLayDownInterval::CompareGaps(const void* first, const void* second) {
  const auto* a = *static_cast<KyrSubdLayDownInterval* const*>(first);
  const auto* b = *static_cast<KyrSubdLayDownInterval* const*>(second);
  return Compare(a->gap_, b->gap_);
}

// The comparison depends on order: first edge with first edge, start with start. The same stretch
// described with its edges or its ends exchanged is not recognised as the same. The answer is 1 or
// 0.
int KyrSubdLayDownInterval::IsSameAs(KyrSubdLayDownInterval* first,
                                     KyrSubdLayDownInterval* second) {
  if (!first || !second) KyrSubdBlockThrowInternalError();
  if (first->firstEdge_ != second->firstEdge_ || first->secondEdge_ != second->secondEdge_)
    return 0;
  KyrSubdIntersectionVertex* const mine[4] = {first->firstStart_, first->firstEnd_,
                                              first->secondStart_, first->secondEnd_};
  KyrSubdIntersectionVertex* const theirs[4] = {second->firstStart_, second->firstEnd_,
                                                second->secondStart_, second->secondEnd_};
  for (int i = 0; i < 4; ++i) {
    // An interval that has given up its vertices matches nothing, not even itself.
    if (!mine[i] || !theirs[i]) return 0;
    // Only a definite false separates the two vertices; an undetermined answer lets the comparison
    // go on.
    if (mine[i]->IsGeometricallyConfused(theirs[i], -1.0) == KyrSubdBooleanFalse) return 0;
  }
  return 1;
}

// The answer is 1 for closed and -1 for not closed, so it must be compared with a value: used
// directly as a condition, both answers would be true.
int KyrSubdLayDownInterval::IsClosedOn(KyrSubdIntersectionVertex* start,
                                       KyrSubdIntersectionVertex* end) {
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  if (!SameModelVertex(start, end)) return -1;
  if (start->GetContainerDimension() != 0 || end->GetContainerDimension() != 0) return -1;
  KyrSubdOccurence* a = start->GetContainer();
  KyrSubdOccurence* b = end->GetContainer();
  // The containers may be different occurrences; what has to agree is the model cell they stand
  // for.
  if (!a || !b || a->GetClass() != b->GetClass()) return -1;
  return 1;
}

int KyrSubdLayDownInterval::IsClosedOnFirstEdge() { return IsClosedOn(firstStart_, firstEnd_); }

int KyrSubdLayDownInterval::IsClosedOnSecondEdge() { return IsClosedOn(secondStart_, secondEnd_); }

void KyrSubdLayDownInterval::CheckLive() const {
  if (!KyrSubdOccurence::IsLive(firstStart_) || !KyrSubdOccurence::IsLive(firstEnd_) ||
      !KyrSubdOccurence::IsLive(secondStart_) || !KyrSubdOccurence::IsLive(secondEnd_) ||
      !KyrSubdOccurence::IsLive(firstEdge_) || !KyrSubdOccurence::IsLive(secondEdge_))
    KyrSubdBlockThrowInternalError();
}

int KyrSubdLayDownInterval::ComputeEdgeCurve(KyrSubdLayDownInterval* interval, double tolerance) {
  if (!interval) KyrSubdBlockThrowInternalError();
  interval->CheckLive();
  // An interval whose first ends share a model vertex has no length to find a curve on. The second
  // ends must then share one too. The answer is 1 although distance_ and result_ stay untouched,
  // and BuildConfusedEdge makes no edge for such an interval.
  if (SameModelVertex(interval->firstEnd_, interval->firstStart_)) {
    if (!SameModelVertex(interval->secondEnd_, interval->secondStart_))
      KyrSubdBlockThrowInternalError();
    return 1;
  }
  KyrSubdEdge* edgeA = interval->firstEdge_;
  KyrSubdEdge* edgeB = interval->secondEdge_;
  KyrEdgeCurve* curveA = edgeA->RetrieveEdgeCurve(nullptr);
  KyrEdgeCurve* curveB = edgeB->RetrieveEdgeCurve(nullptr);
  KyrCurve* supportA = edgeA->HasParametricSupport();
  KyrCurve* supportB = edgeB->HasParametricSupport();
  const KyrSubdBoolean oriA = edgeA->GetOriVsClass();
  const KyrSubdBoolean oriB = edgeB->GetOriVsClass();
  KyrPointOnEdgeCurve* startA = interval->firstStart_->RetrievePOECOnEdge(edgeA, 1);
  KyrPointOnEdgeCurve* endA = interval->firstEnd_->RetrievePOECOnEdge(edgeA, 1);
  KyrPointOnEdgeCurve* startB = interval->secondStart_->RetrievePOECOnEdge(edgeB, 1);
  KyrPointOnEdgeCurve* endB = interval->secondEnd_->RetrievePOECOnEdge(edgeB, 1);
  if (!curveA || !curveB || !startA || !endA || !startB || !endB) KyrSubdBlockThrowInternalError();
  // Each pair of parameters is read on its own edge's curve, so values of A are compared only with
  // values of A, and likewise for B.
  KyrCrvParam sA, eA, sB, eB;
  if (!startA->GetParam(curveA, sA) || !endA->GetParam(curveA, eA) ||
      !startB->GetParam(curveB, sB) || !endB->GetParam(curveB, eB))
    KyrSubdBlockThrowInternalError();
  int sign = 1;
  // The points are passed on in increasing parameter order, and each exchange flips the sign. With
  // sA = 5 and eA = 2 the points of A change places and sign becomes -1; if B needs an exchange as
  // well, sign returns to 1. Equal parameters also count as an exchange.
  if (!(sA.GetParam() < eA.GetParam())) {
    std::swap(startA, endA);
    sign = -1;
  }
  if (!(sB.GetParam() < eB.GetParam())) {
    std::swap(startB, endB);
    sign = -sign;
  }
  // Orientation 2 (undetermined) on either edge makes the relative orientation undetermined.
  int orientation = 2;
  // The value 2 is kept out of the products, since a sign of -1 would turn it into -2. For
  // determined values, sign = -1, oriA = 1 and oriB = -1 give -1 * 1 * -1 = 1.
  if (oriA != 2) {
    orientation = sign * oriA;
    orientation = (orientation == 2 || oriB == 2) ? 2 : orientation * oriB;
  }
  KyrSubdBoolean found = KyrSubdBooleanFalse;
  void* result = nullptr;
  KyrSubdComputeEdgeCurve(-1, curveA, curveB, supportA, supportB, startA, endA, startB, endB,
                          tolerance, static_cast<KyrSubdBoolean>(orientation), oriA, oriB, 1,
                          &found, &interval->distance_, &result, nullptr);
  // A curve left by an earlier computation on this interval is let go before its slot is
  // overwritten.
  DropComputedCurve(interval->result_);
  interval->result_ = static_cast<KyrEdgeCurve*>(result);
  return found == KyrSubdBooleanTrue ? 1 : 0;
}

// Ownership passes on without any release: with the slots null, the destructor leaves the vertices
// and the curve alone. The edges stay, as they were never owned.
void KyrSubdLayDownInterval::GiveUp() {
  firstStart_ = firstEnd_ = secondStart_ = secondEnd_ = nullptr;
  result_ = nullptr;
}

void KyrSubdLayDownInterval::BuildConfusedEdge(KyrSubdLayDownInterval* interval,
                                               KyrSubdArrayEdgeP* edges) {
  if (!interval || !edges) KyrSubdBlockThrowInternalError();
  interval->CheckLive();
  // A closed interval adds nothing to the array, yet it still gives up its vertices, so the caller
  // cannot expect one edge per interval.
  if (SameModelVertex(interval->firstEnd_, interval->firstStart_)) {
    interval->GiveUp();
    return;
  }
  if (SameModelVertex(interval->secondEnd_, interval->secondStart_))
    KyrSubdBlockThrowInternalError();
  KyrSubdEdge* first = interval->firstEdge_;
  KyrSubdEdge* second = interval->secondEdge_;
  // The face that is marked once the edge is built; a refusal comes before anything is made.
  KyrSubdBoundingFace* face = second->RetrieveFace();
  if (!KyrSubdOccurence::IsLive(face) || face->IsCF() == KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();

  // The coupling of the second edge's ends, whose results are the first edge's ends; the common
  // curve the computation found is the built edge's curve, the second edge's own curve when it
  // found none.
  KyrEdgeCurve* curve = second->RetrieveEdgeCurve(nullptr);
  KyrPointOnEdgeCurve* startPoint = interval->secondStart_->RetrievePOECOnEdge(second, 1);
  KyrPointOnEdgeCurve* endPoint = interval->secondEnd_->RetrievePOECOnEdge(second, 1);
  if (!curve || !startPoint || !endPoint) KyrSubdBlockThrowInternalError();
  KyrSubdEdgeCurveComputation record(interval->secondStart_, interval->secondEnd_);
  record.SetFirstResult(interval->firstStart_);
  record.SetSecondResult(interval->firstEnd_);
  record.SetEdgeCurve(curve);
  record.SetComputedEdgeCurve(interval->result_ ? interval->result_ : curve);
  record.SetFirstGeometry(startPoint);
  record.SetSecondGeometry(endPoint);
  // Both results are ends of the first edge, so that edge is the holder on either side.
  record.SetFirstHolder(first);
  record.SetSecondHolder(first);
  KyrSubdIntersectionEdge* built = nullptr;
  try {
    built = KyrSubdIntersectionVertex::BuildCouplingEdge(interval->secondStart_,
                                                         interval->secondEnd_, &record, second,
                                                         nullptr, -1);
    // The record hands nothing back: the vertices and the curve now belong to the built edge.
    record.SetFirstInput(nullptr);
    record.SetSecondInput(nullptr);
    record.SetFirstResult(nullptr);
    record.SetSecondResult(nullptr);
  } catch (...) {
    // The interval has not given up yet, so after a failure the vertices are still its own to
    // dispose of; the record must not keep them when it goes out of scope.
    record.SetFirstInput(nullptr);
    record.SetSecondInput(nullptr);
    record.SetFirstResult(nullptr);
    record.SetSecondResult(nullptr);
    throw;
  }
  if (!KyrSubdOccurence::IsLive(built)) KyrSubdBlockThrowInternalError();

  // SetIntersected is reached through the face surface type, so the cast is made only once IsFS
  // has confirmed it; other faces stay unmarked.
  if (face->IsFS() == KyrSubdBooleanTrue) static_cast<KyrSubdFaceSurface*>(face)->SetIntersected(1);
  auto* model = dynamic_cast<KyrVqEdge*>(built->GetClass());
  if (!model) KyrSubdBlockThrowInternalError();
  model->VqSetJunctionStatus(0);

  // The one confusion the coupling projects takes the interval's distance.
  KyrSubdArrayProjectionDataP* sources = built->GetProjectionSources();
  KyrSubdOccurence* source = nullptr;
  for (int i = 0; sources && i < sources->GetCount(); ++i) {
    KyrSubdProjectionData* datum = (*sources)[i];
    KyrSubdOccurence* occurrence = datum ? datum->GetConfusedEdge() : nullptr;
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    // Exactly one live confused edge is expected: a second one throws here, and none at all throws
    // at the cast below.
    if (source) KyrSubdBlockThrowInternalError();
    source = occurrence;
  }
  KyrSubdConfusedEdge* confusion = source ? source->CastToConfusedEdge() : nullptr;
  if (!confusion) KyrSubdBlockThrowInternalError();
  // ComputeEdgeCurve writes this distance, so it has to run on the interval before the edge is
  // built.
  confusion->SetDistance(interval->distance_);

  edges->Add(built);
  auto junction = [](KyrSubdEdge* edge) {
    auto* own = dynamic_cast<KyrVqEdge*>(edge->GetClass());
    return own && own->GetJunctionStatus() == 1;
  };
  // One junction among the two source edges is enough, and the mark goes on both the built edge
  // and its model edge. An edge whose model cell is not a model edge counts as no junction.
  if (junction(first) || junction(second)) {
    built->SetIsCouplingMergedCrv(KyrSubdBooleanTrue);
    model->SetIsCouplingMergedCurve();
  }

  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  // Journalling is optional: without parameters or a journal the edge is built all the same.
  // Parents without a model cell are left out of the report.
  if (KyrOrxJournalList* journal = parameters ? parameters->_Journal : nullptr) {
    KyrListPtrKyrIOrxObject parents;
    for (KyrVqCell* parent : {face->GetClass(), second->GetClass(), first->GetClass()})
      if (parent) parents.Append(parent->GetInterface());
    journal->ReportCreation(parents, model->GetInterface());
  }
  // The built edge now uses the vertices and the curve; if the interval kept them, its destructor
  // would isolate vertices that are in use.
  interval->GiveUp();
}

// ---- KyrSubdMissingTrack -------------------------------------------------------------------

KyrSubdMissingTrack::~KyrSubdMissingTrack() {
  // Only an ownership value of exactly 1 releases the cell; with any other value it is borrowed
  // and left as it is.
  if (cell_ && cellOwned_ == 1) {
    KyrSubdOccurence* cell = cell_;
    cell_ = nullptr;
    cell->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(cell);
  }
  if (otherCell && otherCellOwned == 1) {
    KyrSubdOccurence* other = otherCell;
    otherCell = nullptr;
    other->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(other);
  }
}

// An owned cell must be a point solution, while a borrowed one may be of any kind. Both setters
// run this check, so the cell and its ownership can be set in either order.
void KyrSubdMissingTrack::CheckOwnedCell() const {
  if (cellOwned_ == 1 && cell_ && cell_->IsPointSolution() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
}

void KyrSubdMissingTrack::SetCell(KyrSubdOccurence* cell) {
  // The member is stored first because the check reads it; when the check throws, the new value is
  // already in place.
  cell_ = cell;
  CheckOwnedCell();
}

void KyrSubdMissingTrack::SetCellOwned(int owned) {
  cellOwned_ = owned;
  CheckOwnedCell();
}

// This follows the same pointer-to-element convention as CompareGaps and sorts by increasing
// distance.
int KyrSubdMissingTrack::CompareDistances(const void* first, const void* second) {
  const auto* a = *static_cast<KyrSubdMissingTrack* const*>(first);
  const auto* b = *static_cast<KyrSubdMissingTrack* const*>(second);
  return Compare(a->distance, b->distance);
}
