/*
 * Turns each path reported by a downward walk into one record, then copies the records into the
 * caller's arrays. enableGetLowerPath passes the last link of the path to Record for decoding and
 * fills in the object afterwards, since Record leaves it null. The records gather in a vector that
 * grows freely, so the walk is not bound by the array size, and CopyResults is useful only once
 * the walk has ended.
 */
#include "KyrVqScanBoundaryTopObjects.h"

#include "KyrDomain.h"
#include "KyrTopology.h"
#include "KyrVqDecodePath.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanBoundaryTopObjects, kyrorxPoolTEMP, 3)

KyrVqScanBoundaryTopObjects::KyrVqScanBoundaryTopObjects(KyrVqTopology* root, KyrTopology** objects,
                                                         short* orientations, int size,
                                                         KyrDomain** domains,
                                                         KyrGeometry** geometries)
    : root_(root),
      objects_(objects),
      orientations_(orientations),
      size_(size),
      domains_(domains),
      geometries_(geometries) {
  matches_.reserve(16);
}

KyrVqScanBoundaryTopObjects::~KyrVqScanBoundaryTopObjects() = default;

const char* KyrVqScanBoundaryTopObjects::IsA() const { return "KyrVqScanBoundaryTopObjects"; }

void KyrVqScanBoundaryTopObjects::Record(KyrVqTopology* cell, KyrVqTopology* upper,
                                         KyrVqTopology* domain, KyrVqLinkType link) {
  // The object stays null here because which end of the step is the match depends on the direction
  // of the walk; the caller sets it on matches_.back() right after.
  Match match{nullptr, 2, nullptr, nullptr};
  match.orientation = KyrVqDecodePath(cell, upper, domain, link, nullptr, nullptr, 0, &match.domain,
                                      &match.geometry);
  matches_.push_back(match);
}

void KyrVqScanBoundaryTopObjects::RecordThroughCells(KyrVqTopology* level) {
  Match match{nullptr, 2, nullptr, nullptr};
  if (level && level->IsDomain()) match.domain = static_cast<KyrDomain*>(level->GetInterface());
  matches_.push_back(match);
}

// The matched top object ends the path; the domain through which it is reached is the level
// just above it, when that level is a domain.
int KyrVqScanBoundaryTopObjects::enableGetLowerPath(int depth) {
  KyrVqTopology* path[kMaxPathLength] = {};
  KyrVqLinkType links[kMaxPathLength];
  if (depth <= 0 || !GetLowerPath(depth, path, links)) return 0;
  KyrVqTopology* matched = path[depth - 1];
  // With depth 3, path[2] is the match and path[1] its domain if it is one. With depth 1 no level
  // lies between root and match, so the domain is null.
  KyrVqTopology* domain = depth >= 2 && path[depth - 2]->IsDomain() ? path[depth - 2] : nullptr;
  Record(matched, root_, domain, links[depth - 1]);
  matches_.back().object = static_cast<KyrTopology*>(matched->GetInterface());
  return 0;
}

int KyrVqScanBoundaryTopObjects::CopyResults() const {
  const int count = static_cast<int>(matches_.size());
  // With size_ 4 and 6 matches, entries 0 to 3 are written and 6 is returned, which tells the
  // caller that two did not fit.
  for (int i = 0; i < count && i < size_; ++i) {
    if (objects_) objects_[i] = matches_[i].object;
    if (orientations_) orientations_[i] = matches_[i].orientation;
    if (domains_) domains_[i] = matches_[i].domain;
    if (geometries_) geometries_[i] = matches_[i].geometry;
  }
  return count;
}
