/*
 * Gathers an edge's bounded cells up front, then hands them out one by one. Set climbs two levels
 * of upward links, from edge to domain to owner, and fills entries_. Next draws on that list
 * through TakeEntry and returns public interfaces, so Set must come first.
 */
#include "KyrVqEdgeBnddIter.h"

#include <algorithm>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrVqBody.h"
#include "KyrVqDecodePath.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqLinkType.h"
#include "KyrVqThrowModelError.h"

void KyrVqEdgeBnddIter::Set(KyrVqEdge* edge, KyrVqBody* body) {
  if (!Start(edge, body, "SetEdge")) return;
  const int count = cell_->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* domain = nullptr;
    KyrVqLinkType link;
    cell_->GetUpwardLink(i, domain, link);
    if (!domain) continue;
    const int owners = domain->GetNumberOfUpwardLinks(0);
    for (int j = 0; j < owners; ++j) {
      KyrVqTopology* owner = nullptr;
      KyrVqLinkType ownerLink;
      domain->GetUpwardLink(j, owner, ownerLink);
      // An owner counts only if it has upward links within body_; bodies themselves are passed
      // over.
      if (!owner || owner->IsBody() || !owner->HasUpwardLinksInContextOfBody(body_)) continue;
      short side = 0;
      if (owner->CastToFace()) KyrVqDecodePath(cell_, owner, domain, link, &side, nullptr, 0);
      entries_.push_back({owner, domain, side});
    }
  }
  std::reverse(entries_.begin(), entries_.end());
}

KyrCell* KyrVqEdgeBnddIter::Next(short* side, KyrDomain** domain) {
  if (!body_ || !cell_) KYR_VQ_THROW_MODEL_ERROR(0x20012);
  while (const Entry* e = TakeEntry()) {
    KyrVqDomain* vqDomain = e->domain ? e->domain->CastToDomain() : nullptr;
    const bool full = vqDomain && vqDomain->GetLocation() == 2;
    // In a full loop, uses with sides 1 and -1 yield one result: the -1 entry is dropped and the
    // other reports 0.
    if (full && e->side == -1) continue;
    if (side) *side = full ? 0 : e->side;
    if (domain) *domain = e->domain ? static_cast<KyrDomain*>(e->domain->GetInterface()) : nullptr;
    return static_cast<KyrCell*>(e->cell->GetInterface());
  }
  return nullptr;
}
