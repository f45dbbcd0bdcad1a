/*
 * Set flattens the vertex's upward links into entries of cell, domain and side, and Next hands
 * them out one by one through TakeEntry. An edge is linked directly and its side is read from the
 * link, while a face or volume is reached through the cell between, with the side decoded from
 * that path. Set has to come before Next.
 */
#include "KyrVqVertexBnddIter.h"

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqDecodePath.h"
#include "KyrVqLinkType.h"
#include "KyrVqVertex.h"

void KyrVqVertexBnddIter::Set(KyrVqVertex* vertex, KyrVqBody* body) {
  if (!Start(vertex, body, "VertexBnddIter")) return;
  const int count = cell_->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    cell_->GetUpwardLink(i, upper, link);
    if (!upper) continue;
    if (upper->CastToEdge()) {
      if (link.GetKind() != KyrVqLinkType::kVertexOfEdge) KyrVqTopology::InvalidUpwardModelisation();
      const short side = link.GetShort();
      // Cell and side are compared together: links (E, 1), (E, -1), (E, 1) leave two entries, so a
      // closed edge keeps both ends.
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
        KyrVqDecodePath(cell_, owner, upper, ownerLink, &side, nullptr, 0);
        entries_.push_back({owner, upper, side});
      }
    }
  }
}

KyrCell* KyrVqVertexBnddIter::Next(short* side, KyrDomain** domain) {
  if (domain) *domain = nullptr;
  if (!body_ || !cell_) {
    KyrOrxnull();
    return nullptr;
  }
  const Entry* taken = TakeEntry();
  if (!taken) return nullptr;
  const Entry& e = *taken;
  if (side) *side = e.side;
  // Edge entries hold a null domain, so the caller's pointer stays null for them.
  if (domain && e.domain) *domain = static_cast<KyrDomain*>(e.domain->GetInterface());
  return static_cast<KyrCell*>(e.cell->GetInterface());
}
