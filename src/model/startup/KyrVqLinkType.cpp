/*
 * Converts between 64-bit links and the few-bit codes under which a topology stores its owners.
 * The single table kCodeLocations serves both directions, so code 3 means location 2 whether it is
 * being written, compared or read back. Functions that build a code end in
 * InvalidUpwardModelisation when the link cannot describe an owner, while the comparing and
 * decoding ones answer false or 0.
 */
#include "KyrVqLinkType.h"

#include "KyrOrxnull.h"
#include "KyrVqTopology.h"

namespace {
// Locations of the compact owner codes 1 to 6.
constexpr short kCodeLocations[7] = {0, -1, 1, 2, 3, 4, 10};

// The search starts at 1, so location 0 yields 0, meaning "no code", although slot 0 of the table
// holds that value.
unsigned CodeOfLocation(short location) {
  for (unsigned code = 1; code <= 6; ++code)
    if (kCodeLocations[code] == location) return code;
  return 0;
}
}  // namespace

KyrVqLinkType KyrVqLinkType::ThroughSubdEdge(const KyrSubdEdge* edge) {
  // The kind goes into the three low bits, which 8-byte alignment leaves clear; GetSubdEdge masks
  // them off again.
  return KyrVqLinkType(reinterpret_cast<uint64_t>(edge) | kSubdEdge);
}

KyrSubdEdge* KyrVqLinkType::GetSubdEdge() const {
  return reinterpret_cast<KyrSubdEdge*>(value_ & ~uint64_t(7));
}

unsigned KyrVqLinkType::OwnerCodeOf(const KyrVqLinkType& link) {
  if (link.GetKind() == kPlain) return 0;
  if (link.GetKind() == kLocated) {
    unsigned code = CodeOfLocation(link.GetLocation());
    if (code) return code;
  }
  KyrVqTopology::InvalidUpwardModelisation();
}

bool KyrVqLinkType::OwnerCodeMatches(unsigned code, const KyrVqLinkType& link) {
  if (code == 0) return link.GetKind() == kPlain;
  if (code > 6 || link.GetKind() != kLocated) return false;
  return kCodeLocations[code] == link.GetLocation();
}

short KyrVqLinkType::LocationOfOwnerCode(unsigned code) {
  return code <= 6 ? kCodeLocations[code] : 0;
}

unsigned KyrVqLinkType::RelocatedOwnerCode(unsigned code, short newLocation) {
  unsigned newCode = CodeOfLocation(newLocation);
  if (code == 0 || code > 6 || newCode == 0) KyrVqTopology::InvalidUpwardModelisation();
  return newCode;
}

unsigned KyrVqLinkType::OrientedOwnerBit(const KyrVqLinkType& link) {
  if (link.GetKind() == kOriented) {
    if (link.GetOrientation() == -1) return 0;
    if (link.GetOrientation() == 1) return 1;
  }
  KyrVqTopology::InvalidUpwardModelisation();
}

unsigned KyrVqLinkType::VertexOwnerTag(const KyrVqTopology* owner, const KyrVqLinkType& link) {
  if (owner && owner->CastToEdge()) {
    if (link.GetKind() == kVertexOfEdge) {
      if (link.GetOrientation() == 1) return 0;
      if (link.GetOrientation() == -1) return 1;
    }
    KyrVqTopology::InvalidUpwardModelisation();
  }
  if (owner && (owner->CastToVertexInFace() || owner->CastToVertexInVolume())) return 2;
  KyrOrxnull();
  return 2;
}
