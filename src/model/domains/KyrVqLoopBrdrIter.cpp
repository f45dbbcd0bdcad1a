/*
 * Walks the edge uses of a loop one step at a time and answers the geometry of the use it stands
 * on. Initialize takes both ends of the chain and the direction from the loop, and must come
 * before Next, which throws without a loop. Next moves the current use and the state together;
 * Geometry reads that use without moving it. The loop and its uses are held by plain pointers and
 * are not deleted here.
 */
#include "KyrVqLoopBrdrIter.h"

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrLocation.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqThrowModelError.h"

KYR_DEFINE_POOL(KyrVqLoopBrdrIter, kyrorxPoolTEMP, 3)

namespace {
/// Whether the two uses of a full loop are those of one edge (both alive).
bool SameEdge(KyrSubdBoundingEdge* a, KyrSubdBoundingEdge* b) {
  return KyrSubdOccurence::IsLive(a) && KyrSubdOccurence::IsLive(b) && a->GetVqEdge() &&
         a->GetVqEdge() == b->GetVqEdge();
}
}  // namespace

KyrVqLoopBrdrIter::~KyrVqLoopBrdrIter() {
  loop_ = nullptr;
  first_ = current_ = last_ = nullptr;
}

// An empty loop is a valid one under construction: its iterator just gives nothing.
void KyrVqLoopBrdrIter::Initialize(KyrVqLoop* loop) {
  loop_ = loop;
  first_ = current_ = last_ = nullptr;
  if (!loop_) {
    KyrOrxnull();
    return;
  }
  first_ = loop_->GetFirstEdge();
  if (first_ && !KyrSubdOccurence::IsLive(first_)) {
    KyrOrxnull();
    first_ = nullptr;
  }
  // The last use is found as the one before the first, so for a chain A, B, C it is C, and a
  // backward walk gives C, B, A.
  last_ = first_ ? loop_->GetPreviousEdgeInDomain(first_) : nullptr;
  backward_ = loop_->RunsBackwards() ? 1 : 0;
  state_ = backward_ ? 3 : -1;
}

KyrVqDomainBrdrIter* KyrVqLoopBrdrIter::Clone() const { return new KyrVqLoopBrdrIter(*this); }

void KyrVqLoopBrdrIter::Reset() {
  // The ends and the direction stay as they are, so an earlier Reverse still holds and the chain
  // is not read again.
  current_ = nullptr;
  state_ = backward_ ? 3 : -1;
}

void KyrVqLoopBrdrIter::Reverse() {
  backward_ = backward_ ? 0 : 1;
  // Swapping 3 and -1 keeps "not started" and "ended" true for the new direction; in state 2 the
  // walk turns round at the current use.
  if (state_ == 3)
    state_ = -1;
  else if (state_ == -1)
    state_ = 3;
}

// Forwards the walk starts at the first use and stops after the last one; backwards it starts
// at the last use and stops after the first one, in the state a forward walk starts from.
KyrCell* KyrVqLoopBrdrIter::Next(short* orientation) {
  if (!loop_) KYR_VQ_THROW_MODEL_ERROR(0x20012);
  // Set first, so that every return of null leaves 2 here.
  if (orientation) *orientation = 2;
  const bool full = loop_->GetLocation() == KyrLocationFull;
  const int startState = backward_ ? 3 : -1;
  const int endState = backward_ ? -1 : 3;
  KyrSubdBoundingEdge* start = backward_ ? last_ : first_;
  KyrSubdBoundingEdge* stop = backward_ ? first_ : last_;
  if (state_ == startState) {
    current_ = start;
    state_ = 2;
  } else if (state_ == 2) {
    // Tested before stepping, so a closed chain does not come round to its start again. With an
    // empty loop both are null, and the second call reaches the end state.
    if (current_ == stop) {
      current_ = nullptr;
      state_ = endState;
    } else if (full) {
      if (!SameEdge(current_, stop)) {
        KyrOrxnull();
        return nullptr;
      }
      current_ = nullptr;
      state_ = endState;
    } else {
      if (!KyrSubdOccurence::IsLive(current_)) {
        KyrOrxnull();
        return nullptr;
      }
      current_ = backward_ ? loop_->GetPreviousEdgeInDomain(current_)
                           : loop_->GetNextEdgeInDomain(current_);
    }
  } else {
    current_ = nullptr;
    return nullptr;
  }
  if (!current_) return nullptr;

  KyrVqEdge* edge = current_->GetVqEdge();
  if (!edge) {
    KyrOrxnull();
    return nullptr;
  }
  if (orientation) *orientation = full ? 0 : current_->GetSubdSide(nullptr, 0);
  return static_cast<KyrCell*>(edge->GetInterface());
}

void KyrVqLoopBrdrIter::Geometry(KyrCurve** curve, short* orientation, KyrCrvParam* start,
                                 KyrCrvParam* end) const {
  if (!current_ || !curve) return;
  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  current_->GetGeometry(*curve, startPoint, endPoint);
  if (orientation) {
    const KyrVqEdge* edge = current_->GetVqEdge();
    // The two signs multiply: -1 and -1 give 1.
    const short c = current_->GetOriVsClass() == KyrSubdBooleanFalse ? -1 : 1;
    const short g = edge && const_cast<KyrVqEdge*>(edge)->GetGeometryOrientation() == -1 ? -1 : 1;
    *orientation = static_cast<short>(c * g);
  }
  if (start && startPoint) startPoint->GetParam(*curve, *start);
  if (end && endPoint) endPoint->GetParam(*curve, *end);
}
