/*
 * Finds the volumes that a face bounds in one body and hands them out one at a time. The public
 * Set turns interface objects into model objects and passes them to the second Set, which walks
 * the links from face to shell and from shell to owner and stores every hit in order. Next only
 * moves an index over that stored list, so links changed later are not seen until Set runs again.
 */
#include "KyrVqFaceBnddIter.h"

#include <algorithm>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqDecodePath.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqThrowModelError.h"

void KyrVqFaceBnddIter::Set(KyrCell* cell, KyrBody* body) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vq) {
    KyrOrxnull();
    return;
  }
  KyrVqFace* face = vq->CastToFace();
  if (!face) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension);
  Set(face, body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr);
}

void KyrVqFaceBnddIter::Set(KyrVqFace* face, KyrVqBody* body) {
  body_ = body;
  face_ = face;
  index_ = 0;
  // Cleared before the null checks, so a refused pair leaves an empty list and not the entries of
  // the previous face.
  entries_.clear();
  if (!body_ || !face_) {
    KyrOrxnull();
    return;
  }
  if (body_->GetUpwardLinksBody() != body_) body_->EnsureInverseCache(body_, "FaceBnddIter", 1);
  if (!face_->HasUpwardLinksInContextOfBody(body_)) return;
  for (int i = face_->GetNumberOfUpwardLinks(0) - 1; i >= 0; --i) {
    KyrVqTopology* shell = nullptr;
    KyrVqLinkType link;
    face_->GetUpwardLink(i, shell, link);
    if (!shell) continue;
    for (int j = shell->GetNumberOfUpwardLinks(0) - 1; j >= 0; --j) {
      KyrVqTopology* owner = nullptr;
      KyrVqLinkType ownerLink;
      shell->GetUpwardLink(j, owner, ownerLink);
      if (!owner || !owner->HasUpwardLinksInContextOfBody(body_)) continue;
      // Starts at 2, a value that is neither matter side 1 nor -1; the decoder gets its address.
      short side = 2;
      KyrVqDecodePath(face_, owner, shell, link, &side, nullptr, 1);
      entries_.push_back({owner, shell, side});
    }
  }
  if (entries_.size() == 2) {
    // Larger side first: found as -1 then 1, the pair becomes 1 then -1.
    if (entries_[0].side < entries_[1].side) std::swap(entries_[0], entries_[1]);
  } else if (entries_.size() > 2) {
    // Here the smaller side comes first within a tag: (7, 1), (4, 1), (7, -1) becomes (4, 1), (7,
    // -1), (7, 1).
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      const int ta = a.domain ? a.domain->GetTag() : 0;
      const int tb = b.domain ? b.domain->GetTag() : 0;
      if (ta != tb) return ta < tb;
      return a.side < b.side;
    });
  }
}

KyrCell* KyrVqFaceBnddIter::Next(short* side, KyrDomain** domain) {
  if (!body_ || !face_) KYR_VQ_THROW_MODEL_ERROR(0x20012);
  // Advances past the end too, so further calls keep answering null until Reset or Set.
  const int at = index_++;
  if (at >= static_cast<int>(entries_.size())) return nullptr;
  const Entry& e = entries_[at];
  if (side) *side = e.side;
  if (domain) *domain = e.domain ? static_cast<KyrDomain*>(e.domain->GetInterface()) : nullptr;
  // A shell owned directly by a body or domain has no volume to give: the answer is null, though
  // side and domain are already filled in.
  if (!e.cell || e.cell->IsBody() || e.cell->IsDomain()) return nullptr;
  return static_cast<KyrCell*>(e.cell->GetInterface());
}

KyrBoundedCellsIterator* KyrVqFaceBnddIter::Clone() const { return new KyrVqFaceBnddIter(*this); }

KyrBody* KyrVqFaceBnddIter::GetBody() const {
  return body_ ? static_cast<KyrBody*>(body_->GetInterface()) : nullptr;
}

KyrCell* KyrVqFaceBnddIter::GetCell() const {
  return face_ ? static_cast<KyrCell*>(face_->GetInterface()) : nullptr;
}
