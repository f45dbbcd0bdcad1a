/*
 * Collects the domains that one cell bounds, fed either by upward links handed straight to
 * `bounded` or by downward paths that `enableGetLowerPath` reduces to the same call. `bounded`
 * merges repeated domains in `entries_` and has `Orientation` decode the link only for a first
 * meeting. Nothing reaches the caller's arrays during the walk, so `CopyResults` has to be called
 * after it.
 */
#include "KyrVqScanGetBoundedDomains.h"

#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSubdEdge.h"
#include "KyrSubdTypes.h"
#include "KyrVqCell.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanGetBoundedDomains, kyrorxPoolTEMP, 2)

namespace {

// The product of two orientation codes of an engine use, 2 when either is unset.
short ProductOfCodes(KyrSubdBoolean a, KyrSubdBoolean b) {
  // Tested before the casts so that the number behind the unset code never enters the product.
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return 2;
  const int product = static_cast<int>(a) * static_cast<int>(b);
  return product == 1 || product == -1 ? static_cast<short>(product) : 2;
}

// `relative` times the cell's own orientation, 2 when either is not single.
short WithOwnOrientation(KyrVqTopology* lower, short relative) {
  // Without this test an unknown 2 would be multiplied as if it were a sign: 2 times -1 would give
  // -2, which is no orientation code.
  if (relative != 1 && relative != -1) return 2;
  KyrVqCell* cell = lower->CastToCell();
  const short own = cell ? cell->GetGeometryOrientation() : 2;
  if (own != 1 && own != -1) return 2;
  return static_cast<short>(relative * own);
}

}  // namespace

KyrVqScanGetBoundedDomains::KyrVqScanGetBoundedDomains(KyrVqTopology* root, KyrDomain** domains,
                                                       short* orientations, int size)
    : root_(root), domains_(domains), orientations_(orientations), size_(size) {
  entries_.reserve(4);
}

KyrVqScanGetBoundedDomains::~KyrVqScanGetBoundedDomains() = default;

const char* KyrVqScanGetBoundedDomains::IsA() const { return "KyrVqScanGetBoundedDomains"; }

short KyrVqScanGetBoundedDomains::Orientation(KyrVqTopology* lower, KyrVqTopology* upper,
                                              KyrVqLinkType link) const {
  if (upper->GetDimension() == 1) {
    KyrVqEdgeDomain* edgeDomain = upper->CastToEdgeDomain();
    if (link.GetKind() == KyrVqLinkType::kSubdEdge) {
      KyrSubdEdge* use = link.GetSubdEdge();
      // The use is checked before its two codes are read, as a dead one has none to trust.
      if (!KyrSubdOccurence::IsLive(use)) KyrVqTopology::InvalidUpwardModelisation();
      return WithOwnOrientation(lower,
                                ProductOfCodes(use->GetOriVsEdgeDomain(), use->GetOriVsClass()));
    }
    // A use kept as a compact entry of its domain carries the same two codes there.
    if (link.GetKind() == KyrVqLinkType::kCompactEntry && edgeDomain) {
      // The call fills five outputs, but only the two codes are used; the edge, curve and side are
      // dropped.
      KyrEdge* edge = nullptr;
      KyrPCurve* curve = nullptr;
      KyrSubdBoolean oriVsEdge = KyrSubdBooleanUnset;
      KyrSubdBoolean oriVsDomain = KyrSubdBooleanUnset;
      short side = 2;
      edgeDomain->CompactDirectAccess(static_cast<unsigned>(link.GetCompactIndex()), edge, curve,
                                      oriVsEdge, oriVsDomain, side, 1);
      return WithOwnOrientation(lower, ProductOfCodes(oriVsDomain, oriVsEdge));
    }
    // Reached for any other link kind, and for a compact entry whose upper object is no edge
    // domain.
    KyrVqTopology::InvalidUpwardModelisation();
  }
  if (link.GetKind() == KyrVqLinkType::kOriented)
    return WithOwnOrientation(lower, link.GetOrientation());
  if (link.GetKind() == KyrVqLinkType::kPlain) return 2;
  KyrVqTopology::InvalidUpwardModelisation();
}

int KyrVqScanGetBoundedDomains::bounded(KyrVqTopology* lower, KyrVqTopology* upper,
                                        KyrVqLinkType link) {
  if (!lower || !upper) {
    KyrOrxnull();
    return 0;
  }
  if (!upper->IsDomain()) return 0;
  // A repeat sets 2 without decoding its link, even if both uses have the same sign: 1 met twice
  // ends as 2.
  for (Entry& entry : entries_) {
    if (entry.domain != upper) continue;
    entry.orientation = 2;
    return 0;
  }
  const short orientation = orientations_ ? Orientation(lower, upper, link) : 2;
  entries_.push_back({upper, orientation});
  return 0;
}

// The lower path runs from the body's first level down to the searched cell; the level above
// the cell is the domain that holds it.
int KyrVqScanGetBoundedDomains::enableGetLowerPath(int depth) {
  KyrVqTopology* path[kMaxPathLength] = {};
  KyrVqLinkType links[kMaxPathLength];
  if (depth <= 0 || !GetLowerPath(depth, path, links)) {
    KyrOrxnull();
    return 0;
  }
  // With depth 3, path[2] must be the root, path[1] is the domain above it and links[2] is the
  // root's link.
  if (depth < 2 || path[depth - 1] != root_) return 0;
  return bounded(root_, path[depth - 2], links[depth - 1]);
}

int KyrVqScanGetBoundedDomains::CopyResults() const {
  const int count = static_cast<int>(entries_.size());
  // With 5 entries and a size of 3, slots 0 to 2 are written and 5 is returned, which tells the
  // caller that the arrays were too short.
  for (int i = 0; i < count && i < size_; ++i) {
    if (domains_) domains_[i] = static_cast<KyrDomain*>(entries_[i].domain->GetInterface());
    if (orientations_) orientations_[i] = entries_[i].orientation;
  }
  return count;
}
