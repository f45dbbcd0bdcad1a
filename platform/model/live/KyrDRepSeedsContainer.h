#pragma once

#include "KyrListTypes.h"

class KyrDRepSeed;

/// The seeds of one recognition run: the container owns the seeds given to it and deletes them
/// with itself (or on `RemoveRecogPrimitive` / `Clear`). Not copyable: a seed has one owner.
class KyrDRepSeedsContainer {
 public:
  KyrDRepSeedsContainer() = default;
  KyrDRepSeedsContainer(const KyrDRepSeedsContainer&) = delete;
  KyrDRepSeedsContainer& operator=(const KyrDRepSeedsContainer&) = delete;
  virtual ~KyrDRepSeedsContainer();

  /// Takes `seed` (kept at the end; null and a seed already held are ignored).
  void AddRecogPrimitive(KyrDRepSeed* seed);
  /// Appends every held seed to `seeds`, in the order they were added.
  void GetRecogPrimitives(KyrListPtrKyrDRepSeed& seeds) const;
  /// The number of held seeds.
  int GetNumberOfRecogPrimitives() const { return seeds_.Size(); }
  /// Whether `seed` is held.
  bool HoldsRecogPrimitive(const KyrDRepSeed* seed) const;
  /// Deletes the held `seed` and forgets it; false (nothing deleted) when it is not held.
  bool RemoveRecogPrimitive(KyrDRepSeed* seed);
  /// Gives up `seed` without deleting it (the caller owns it again); false when not held.
  bool ReleaseRecogPrimitive(KyrDRepSeed* seed);
  /// Deletes every held seed.
  void Clear();

 private:
  KyrListPtrKyrDRepSeed seeds_;
};
