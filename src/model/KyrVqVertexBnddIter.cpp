#include "KyrVqVertexBnddIter.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqDecodePath.h"
#include "KyrVqLinkType.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

void KyrVqVertexBnddIter::Set(KyrCell* cell, KyrBody* body) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return;
  }
  KyrVqVertex* vertex = vq->CastToVertex();
  if (!vertex) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  Set(vertex, body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr);
}

void KyrVqVertexBnddIter::Set(KyrVqVertex* vertex, KyrVqBody* body) {
  body_ = body;
  vertex_ = vertex;
  index_ = 0;
  entries_.clear();
  if (!body_ || !vertex_) {
    KyrOrxnull();
    return;
  }
  if (body_->GetUpwardLinksBody() != body_) body_->EnsureInverseCache(body_, "VertexBnddIter", 1);
  if (!vertex_->HasUpwardLinksInContextOfBody(body_)) return;
  const int count = vertex_->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    vertex_->GetUpwardLink(i, upper, link);
    if (!upper) continue;
    if (upper->CastToEdge()) {
      if (link.GetKind() != KyrVqLinkType::kVertexOfEdge) KyrVqTopology::InvalidUpwardModelisation();
      const short side = link.GetShort();
      bool known = false;
      for (const Entry& e : entries_) known = known || (e.cell == upper && e.side == side);
      if (!known) entries_.push_back({upper, nullptr, side});
      continue;
    }
    const int owners = upper->GetNumberOfUpwardLinks(0);
    for (int j = 0; j < owners; ++j) {
      KyrVqTopology* owner = nullptr;
      KyrVqLinkType ownerLink;
      upper->GetUpwardLink(j, owner, ownerLink);
      if (!owner || !owner->HasUpwardLinksInContextOfBody(body_)) continue;
      if (owner->CastToFace() || owner->CastToVolume()) {
        short side = 2;
        KyrVqDecodePath(vertex_, owner, upper, ownerLink, &side, nullptr, 0);
        entries_.push_back({owner, upper, side});
      }
    }
  }
}

KyrCell* KyrVqVertexBnddIter::Next(short* side, KyrDomain** domain) {
  if (domain) *domain = nullptr;
  if (!body_ || !vertex_) {
    KyrOrxnull();
    return nullptr;
  }
  const int at = index_++;
  if (at >= static_cast<int>(entries_.size())) return nullptr;
  const Entry& e = entries_[at];
  if (side) *side = e.side;
  if (domain && e.domain) *domain = static_cast<KyrDomain*>(e.domain->GetInterface());
  return static_cast<KyrCell*>(e.cell->GetInterface());
}

KyrBoundedCellsIterator* KyrVqVertexBnddIter::Clone() const { return new KyrVqVertexBnddIter(*this); }

KyrBody* KyrVqVertexBnddIter::GetBody() const {
  return body_ ? static_cast<KyrBody*>(body_->GetInterface()) : nullptr;
}

KyrCell* KyrVqVertexBnddIter::GetCell() const {
  return vertex_ ? static_cast<KyrCell*>(vertex_->GetInterface()) : nullptr;
}
