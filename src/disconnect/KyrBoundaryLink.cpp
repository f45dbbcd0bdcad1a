/*
 * Keeps a link and the link lists of its two end cells in step: constructors add the link to both,
 * the destructor removes it, and moving an end updates the lists concerned.
 */
#include "KyrBoundaryLink.h"

#include "DiscoErrors.h"
#include "KyrWorkCell.h"

KyrBoundaryLink::KyrBoundaryLink(KyrWorkCell* bounding, KyrWorkCell* bounded, int orientation)
    : orientation_(orientation) {
  // All checks come before AddLink, since a throwing constructor runs no destructor and a cell
  // would keep a dangling pointer.
  DiscoAssert(bounding);
  DiscoAssert(bounded);
  if (bounded->GetRank() - bounding->GetRank() != 1)
    BadError("KyrBoundaryLink constructor, bad cell rank");
  bounded_ = bounded;
  bounding_ = bounding;
  bounding->AddLink(this);
  bounded->AddLink(this);
}

KyrBoundaryLink::KyrBoundaryLink(KyrWorkCell* bounding, KyrWorkCell* bounded)
    : orientation_(0), componentIndex_(-1) {
  DiscoAssert(bounding);
  DiscoAssert(bounded);
  bounded_ = bounded;
  bounding_ = bounding;
  bounding->AddLink(this);
  bounded->AddLink(this);
}

KyrBoundaryLink::~KyrBoundaryLink() {
  if (bounding_) bounding_->RemoveLink(this);
  if (bounded_) bounded_->RemoveLink(this);
  bounding_ = nullptr;
  bounded_ = nullptr;
}

KyrWorkCell* KyrBoundaryLink::Other(const KyrWorkCell* cell) const {
  // The null test keeps a null argument from matching an end that was detached.
  if (cell && cell == bounded_) return bounding_;
  if (cell && cell == bounding_) return bounded_;
  BadError("KyrBoundaryLink::Other, bad input");
}

// A null cell detaches this end; orientation and component index are kept.
void KyrBoundaryLink::ReplaceBoundedCell(KyrWorkCell* cell) {
  if (bounded_) bounded_->RemoveLink(this);
  bounded_ = cell;
  if (cell) cell->AddLink(this);
}
