/*
 * Collects the cells bounded by an edge in one body when it is set, then hands them out one by
 * one. Set climbs two levels of upward links, from the edge to its domains and from each domain to
 * its owners, and keeps one entry for each pair it accepts. Next turns the entries into public
 * interfaces. The entries are a snapshot: after a change of the topology the iterator has to be
 * set again, and a clone carries the same entries and position.
 */
#include "KyrVqEdgeBnddIter.h"

#include <algorithm>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqDecodePath.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqLinkType.h"
#include "KyrVqThrowModelError.h"

void KyrVqEdgeBnddIter::Set(KyrCell* cell, KyrBody* body) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return;
  }
  KyrVqEdge* edge = vq->CastToEdge();
  if (!edge) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  Set(edge, body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr);
}

void KyrVqEdgeBnddIter::Set(KyrVqEdge* edge, KyrVqBody* body) {
  body_ = body;
  edge_ = edge;
  index_ = 0;
  // The old entries go before the null check, so a null edge or body here leaves nothing of the
  // former walk, and Next then raises 0x20012.
  entries_.clear();
  if (!body_ || !edge_) {
    KyrOrxnull();
    return;
  }
  // The walk below reads upward links, which must be those of this body, so the cache is made
  // current first.
  if (body_->GetUpwardLinksBody() != body_) body_->EnsureInverseCache(body_, "SetEdge", 1);
  if (!edge_->HasUpwardLinksInContextOfBody(body_)) return;
  const int count = edge_->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* domain = nullptr;
    KyrVqLinkType link;
    edge_->GetUpwardLink(i, domain, link);
    if (!domain) continue;
    const int owners = domain->GetNumberOfUpwardLinks(0);
    for (int j = 0; j < owners; ++j) {
      KyrVqTopology* owner = nullptr;
      KyrVqLinkType ownerLink;
      domain->GetUpwardLink(j, owner, ownerLink);
      // An owner that is the body itself is not a bounded cell, and an owner without links in this
      // body is not part of the answer.
      if (!owner || owner->IsBody() || !owner->HasUpwardLinksInContextOfBody(body_)) continue;
      short side = 0;
      // Only a face gives a side. A wire under a volume keeps 0, and mode 0 of the decoding would
      // not accept its edge.
      if (owner->CastToFace()) KyrVqDecodePath(edge_, owner, domain, link, &side, nullptr, 0);
      entries_.push_back({owner, domain, side});
    }
  }
  std::reverse(entries_.begin(), entries_.end());
}

KyrCell* KyrVqEdgeBnddIter::Next(short* side, KyrDomain** domain) {
  if (!body_ || !edge_) KYR_VQ_THROW_MODEL_ERROR(0x20012);
  while (true) {
    // The index moves on even at the end, so further calls go on answering null until Reset or
    // Set.
    const int at = index_++;
    if (at >= static_cast<int>(entries_.size())) return nullptr;
    const Entry& e = entries_[at];
    KyrVqDomain* vqDomain = e.domain ? e.domain->CastToDomain() : nullptr;
    const bool full = vqDomain && vqDomain->GetLocation() == 2;
    // An edge used both ways in a full loop has two entries, sides 1 and -1; skipping -1 leaves
    // one, which is given with side 0.
    if (full && e.side == -1) continue;
    if (side) *side = full ? 0 : e.side;
    if (domain) *domain = e.domain ? static_cast<KyrDomain*>(e.domain->GetInterface()) : nullptr;
    return static_cast<KyrCell*>(e.cell->GetInterface());
  }
}

KyrBoundedCellsIterator* KyrVqEdgeBnddIter::Clone() const { return new KyrVqEdgeBnddIter(*this); }

KyrBody* KyrVqEdgeBnddIter::GetBody() const {
  return body_ ? static_cast<KyrBody*>(body_->GetInterface()) : nullptr;
}

KyrCell* KyrVqEdgeBnddIter::GetCell() const {
  return edge_ ? static_cast<KyrCell*>(edge_->GetInterface()) : nullptr;
}
