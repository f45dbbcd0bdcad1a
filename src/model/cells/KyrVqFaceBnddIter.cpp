/*
 * Collects the owners of the shells above a face, then hands them out one at a time. Set climbs
 * two levels of upward links, face to shell and shell to owner, and keeps the owners linked in the
 * context of the body. It also fixes the order, so Next, which needs Set to have run, merely reads
 * the stored entries.
 */
#include "KyrVqFaceBnddIter.h"

#include <algorithm>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrVqBody.h"
#include "KyrVqDecodePath.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqThrowModelError.h"

void KyrVqFaceBnddIter::Set(KyrVqFace* face, KyrVqBody* body) {
  if (!Start(face, body, "FaceBnddIter")) return;
  for (int i = cell_->GetNumberOfUpwardLinks(0) - 1; i >= 0; --i) {
    KyrVqTopology* shell = nullptr;
    KyrVqLinkType link;
    cell_->GetUpwardLink(i, shell, link);
    if (!shell) continue;
    for (int j = shell->GetNumberOfUpwardLinks(0) - 1; j >= 0; --j) {
      KyrVqTopology* owner = nullptr;
      KyrVqLinkType ownerLink;
      shell->GetUpwardLink(j, owner, ownerLink);
      if (!owner || !owner->HasUpwardLinksInContextOfBody(body_)) continue;
      short side = 2;
      KyrVqDecodePath(cell_, owner, shell, link, &side, nullptr, 1);
      entries_.push_back({owner, shell, side});
    }
  }
  if (entries_.size() == 2) {
    // The larger side goes first: -1 and 1 become 1 and -1, while equal sides stay as found. The
    // sort below does the reverse within one tag.
    if (entries_[0].side < entries_[1].side) std::swap(entries_[0], entries_[1]);
  } else if (entries_.size() > 2) {
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      const int ta = a.domain ? a.domain->GetTag() : 0;
      const int tb = b.domain ? b.domain->GetTag() : 0;
      if (ta != tb) return ta < tb;
      return a.side < b.side;
    });
  }
}

KyrCell* KyrVqFaceBnddIter::Next(short* side, KyrDomain** domain) {
  if (!body_ || !cell_) KYR_VQ_THROW_MODEL_ERROR(0x20012);
  const Entry* taken = TakeEntry();
  if (!taken) return nullptr;
  const Entry& e = *taken;
  if (side) *side = e.side;
  if (domain) *domain = e.domain ? static_cast<KyrDomain*>(e.domain->GetInterface()) : nullptr;
  // The side and domain are already written when a body or domain owner yields null here.
  if (!e.cell || e.cell->IsBody() || e.cell->IsDomain()) return nullptr;
  return static_cast<KyrCell*>(e.cell->GetInterface());
}
