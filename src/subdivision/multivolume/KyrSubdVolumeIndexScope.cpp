// The index of a multi-volume's volumes by occurrence, kept while a selection walks its skins.

#include "KyrSubdVolumeIndexScope.h"

#include <algorithm>

#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdVolume.h"

namespace {
// Holds the head of a chain of scopes linked through outer_, so scopes must end in the reverse
// order of their creation. PlacesOf answers from a sorted list of volume and place pairs that
// Index builds on demand. Each hit is compared with the array itself, which is how a stale index
// is noticed.
KyrSubdVolumeIndexScope* gScope = nullptr;
}  // namespace

KyrSubdVolumeIndexScope::KyrSubdVolumeIndexScope() : outer_(gScope) { gScope = this; }

KyrSubdVolumeIndexScope::~KyrSubdVolumeIndexScope() { gScope = outer_; }

KyrSubdVolumeIndexScope* KyrSubdVolumeIndexScope::Current() { return gScope; }

void KyrSubdVolumeIndexScope::Index(KyrSubdArrayVolumeP& volumes) {
  indexed_ = &volumes;
  count_ = volumes.GetCount();
  sound_ = true;
  places_.clear();
  places_.reserve(static_cast<std::size_t>(count_));
  for (int i = 0; i < count_; ++i) {
    KyrSubdVolume* volume = volumes[i];
    if (!KyrSubdOccurence::IsLive(volume)) {
      sound_ = false;
      places_.clear();
      return;
    }
    places_.emplace_back(static_cast<const KyrSubdOccurence*>(volume), i);
  }
  std::sort(places_.begin(), places_.end());
}

bool KyrSubdVolumeIndexScope::PlacesOf(KyrSubdArrayVolumeP& volumes, const KyrSubdOccurence* side,
                                       int from, std::vector<int>& places) {
  // A new scope has a null array and count -1, so its first search builds the index.
  if (&volumes != indexed_ || volumes.GetCount() != count_) Index(volumes);
  for (int pass = 0; pass < 2; ++pass) {
    if (!sound_) return false;
    const std::size_t before = places.size();
    // For a volume at places 1, 4 and 7 with from 2, the search lands on 4, and 4 then 7 are
    // appended.
    auto at = std::lower_bound(places_.begin(), places_.end(), std::make_pair(side, from));
    bool inPlace = true;
    for (; at != places_.end() && at->first == side; ++at) {
      if (static_cast<const KyrSubdOccurence*>(volumes[at->second]) != side) inPlace = false;
      places.push_back(at->second);
    }
    if (inPlace) return true;
    // The array changed under the index without changing its count: index it again.
    places.resize(before);
    Index(volumes);
  }
  return sound_;
}
