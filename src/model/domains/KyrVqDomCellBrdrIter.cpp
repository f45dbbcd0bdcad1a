/*
 * Walks the bounding cells of a cell one domain at a time. Step takes cells from the iterator of
 * the open domain until it gives none, then opens the next domain that yields an iterator. Next
 * and NextWithPCurve both go through Step, so they share one position and may be mixed. A cell
 * must be set first, and setting one starts the walk again.
 */
#include "KyrVqDomCellBrdrIter.h"

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqDomainBrdrIter.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqThrowModelError.h"

// The open iterator is cloned, not shared, because each object deletes its own. The copy goes on
// from the same place in the walk.
KyrVqDomCellBrdrIter::KyrVqDomCellBrdrIter(const KyrVqDomCellBrdrIter& other)
    : cell_(other.cell_),
      nextDomain_(other.nextDomain_),
      domain_(other.domain_),
      domainIterator_(other.domainIterator_ ? other.domainIterator_->Clone() : nullptr) {}

KyrVqDomCellBrdrIter::~KyrVqDomCellBrdrIter() { delete domainIterator_; }

KyrBoundaryIterator* KyrVqDomCellBrdrIter::Clone() const { return new KyrVqDomCellBrdrIter(*this); }

KyrCell* KyrVqDomCellBrdrIter::GetCell() const {
  return cell_ ? static_cast<KyrCell*>(cell_->GetInterface()) : nullptr;
}

void KyrVqDomCellBrdrIter::SetCell(KyrTopology* cell) {
  KyrVqTopology* vq = cell ? KyrOrxTopologyImpl::GetImplementVqTopology(cell) : nullptr;
  SetVqCell(vq ? vq->CastToCell() : nullptr);
}

void KyrVqDomCellBrdrIter::SetVqCell(KyrVqCell* cell) {
  if (!cell || !cell->GetContainer()) {
    KyrOrxnull();
    return;
  }
  // The check stands before the assignment, so a throw leaves the former cell and position in
  // place.
  if (cell->GetDimension() < 2) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  cell_ = cell;
  Reset();
}

void KyrVqDomCellBrdrIter::Reset() {
  delete domainIterator_;
  domainIterator_ = nullptr;
  domain_ = nullptr;
  nextDomain_ = 0;
}

KyrCell* KyrVqDomCellBrdrIter::Next(short* side, KyrDomain** domain, int* newDomain) {
  return Step(side, domain, newDomain, nullptr);
}

KyrCell* KyrVqDomCellBrdrIter::NextWithPCurve(short* side, KyrDomain** domain, int* newDomain,
                                              KyrPCurve** pcurve, short* pcurveOrientation,
                                              double* start, double* end) {
  if (cell_ && cell_->GetDimension() != 2)
    KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kInvalidUpwardModelling);
  // Cleared here because Step asks no domain iterator for geometry once the domains have run out.
  if (pcurve) *pcurve = nullptr;
  const GeometryAsked geometry{pcurve, pcurveOrientation, start, end};
  return Step(side, domain, newDomain, &geometry);
}

KyrCell* KyrVqDomCellBrdrIter::Step(short* side, KyrDomain** domain, int* newDomain,
                                    const GeometryAsked* geometry) {
  // The next cell of the domain's iterator, with its geometry when asked.
  auto next = [&]() -> KyrCell* {
    if (!geometry) return domainIterator_->Next(side);
    return domainIterator_->NextWithGeometry(side, geometry->pcurve, geometry->orientation,
                                             geometry->start, geometry->end);
  };
  if (newDomain) *newDomain = 0;
  if (side) *side = 2;
  if (domain) *domain = nullptr;
  if (!cell_) {
    KyrOrxnull();
    return nullptr;
  }
  KyrCell* found = nullptr;
  if (domainIterator_) found = next();
  if (!found) {
    // The spent iterator goes first: the loop below opens a domain only while domainIterator_ is
    // null, and stops at the first that gives one.
    delete domainIterator_;
    domainIterator_ = nullptr;
    domain_ = nullptr;
    const KyrVqLocatedDomains* domains = cell_->GetDomains();
    while (domains && !domainIterator_ && nextDomain_ < domains->Size()) {
      // The index moves on before the attempt, so a null domain or one that fails is not tried
      // again on a later call.
      KyrVqDomain* candidate = (*domains)[nextDomain_++];
      if (!candidate) continue;
      try {
        domainIterator_ = candidate->CreateBrdrIter();
      } catch (KyrError& error) {
        KyrTopObjInternalError::RethrowIfNotYetBuilt();
        error.Flush();
        domainIterator_ = nullptr;
      }
      if (domainIterator_) domain_ = candidate;
    }
    if (!domainIterator_) {
      // Written again because the spent iterator was handed the same pointer in the call that
      // found nothing.
      if (side) *side = 2;
      return nullptr;
    }
    if (newDomain) *newDomain = 1;
    found = next();
  }
  // domain_ is set whenever an iterator is open, so it is not null here.
  if (domain) *domain = static_cast<KyrDomain*>(domain_->GetInterface());
  return found;
}
