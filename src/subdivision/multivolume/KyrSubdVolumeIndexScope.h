#pragma once

#include <utility>
#include <vector>

class KyrSubdArrayVolumeP;
class KyrSubdOccurence;

/// While one lives, the search for the volume a skin is connected to
/// (`KyrSubdIntersectionSkin::FindConnectedVolume`) finds where a volume stands among the volumes
/// it searches through an index made once, and asks only the volumes a shell along the scar
/// bounds once the answer for the others is known, instead of asking every volume about every
/// skin. The selection of skins keeps one for its walk, during which its volumes do not change.
/// The index is made again for another array, an array of another count, or an entry found out
/// of place. An inner scope keeps its own, and the outer one's comes back when it ends.
class KyrSubdVolumeIndexScope {
 public:
  KyrSubdVolumeIndexScope();
  ~KyrSubdVolumeIndexScope();
  KyrSubdVolumeIndexScope(const KyrSubdVolumeIndexScope&) = delete;
  KyrSubdVolumeIndexScope& operator=(const KyrSubdVolumeIndexScope&) = delete;

  /// The scope living, or null.
  static KyrSubdVolumeIndexScope* Current();

  /// Appends to `places` the places, `from` on, where a volume that is `side` stands in
  /// `volumes`. False (and nothing appended) when a slot of `volumes` is empty or holds a dead
  /// volume: the caller then asks every volume, which reports it.
  bool PlacesOf(KyrSubdArrayVolumeP& volumes, const KyrSubdOccurence* side, int from,
                std::vector<int>& places);

 private:
  void Index(KyrSubdArrayVolumeP& volumes);

  KyrSubdVolumeIndexScope* outer_;  // the scope this one hides
  const KyrSubdArrayVolumeP* indexed_ = nullptr;
  int count_ = -1;
  bool sound_ = false;  // every slot indexed holds a live volume
  std::vector<std::pair<const KyrSubdOccurence*, int>> places_;  // by occurrence, then place
};
