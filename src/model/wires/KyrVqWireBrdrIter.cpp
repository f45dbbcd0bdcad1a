/*
 * Walks a wire's edges one per call, keeping only a position between calls. The constructor fixes
 * both ends of the walk, and Next looks up each following edge in the wire when asked, so the wire
 * must outlive the iterator.
 */
#include "KyrVqWireBrdrIter.h"

#include "KyrCell.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqWire.h"

KYR_DEFINE_POOL(KyrVqWireBrdrIter, kyrorxPoolTEMP, 3)

KyrVqWireBrdrIter::KyrVqWireBrdrIter(KyrVqWire* wire) : wire_(wire) {
  if (!wire_) {
    KyrOrxnull();
    state_ = 3;
    return;
  }
  first_ = wire_->GetFirstEdge();
  // Next stops by comparing against this edge; if it equals first_, one use is answered and the
  // following call ends.
  last_ = first_ ? wire_->GetPreviousEdgeInDomain(first_) : nullptr;
  state_ = first_ ? -1 : 3;
}

KyrVqWireBrdrIter::~KyrVqWireBrdrIter() {
  wire_ = nullptr;
  first_ = current_ = last_ = nullptr;
  state_ = -1;
}

KyrVqDomainBrdrIter* KyrVqWireBrdrIter::Clone() const { return new KyrVqWireBrdrIter(*this); }

void KyrVqWireBrdrIter::Reset() {
  current_ = nullptr;
  // first_ and last_ stay as constructed; with a null first_, Next still answers null.
  state_ = -1;
}

// The orientation of a use against its edge's direction is the edge's geometry orientation,
// turned over when the use runs against the edge curve in the domain.
KyrCell* KyrVqWireBrdrIter::Next(short* orientation) {
  if (orientation) *orientation = 2;
  KyrSubdBoundingEdge* next = nullptr;
  if (state_ == -1) {
    next = first_;
    state_ = 2;
  } else if (state_ == 2) {
    // Tested before advancing, so the last use is already answered: edges A, B, C give A, B, C,
    // then null.
    if (current_ == last_) {
      state_ = 3;
    } else {
      if (!KyrSubdOccurence::IsLive(current_)) {
        KyrOrxnull();
        return nullptr;
      }
      next = wire_->GetNextEdgeInDomain(current_);
    }
  } else {
    current_ = nullptr;
    return nullptr;
  }
  current_ = next;
  if (!current_) return nullptr;

  KyrVqEdge* edge = current_->GetVqEdge();
  if (!edge) {
    KyrOrxnull();
    return nullptr;
  }
  if (orientation) {
    const int c = current_->GetOriVsClass();
    const int o = current_->GetOriVsEdgeDomain();
    if (c != KyrSubdBooleanUnset && o != KyrSubdBooleanUnset) {
      const short g = edge->GetGeometryOrientation();
      // With c = -1, o = 1 and g = 1 the product is -1 and the answer -1.
      if (c * o == 1)
        *orientation = g;
      else if (c * o == -1)
        *orientation = static_cast<short>(-g);
    }
  }
  return static_cast<KyrCell*>(edge->GetInterface());
}
