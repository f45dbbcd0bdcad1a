/*
 * Keeps an owning list of seeds, where removal is a release followed by a delete, and destruction
 * goes through Clear.
 */
#include "KyrDRepSeedsContainer.h"

#include "KyrDRepSeed.h"

KyrDRepSeedsContainer::~KyrDRepSeedsContainer() { Clear(); }

void KyrDRepSeedsContainer::AddRecogPrimitive(KyrDRepSeed* seed) {
  // A seed stored twice would be deleted twice by Clear.
  if (seed == nullptr || seeds_.Locate(seed) != 0) return;
  seeds_.Append(seed);
}

void KyrDRepSeedsContainer::GetRecogPrimitives(KyrListPtrKyrDRepSeed& seeds) const {
  seeds.Append(seeds_);
}

bool KyrDRepSeedsContainer::HoldsRecogPrimitive(const KyrDRepSeed* seed) const {
  return seed != nullptr && seeds_.Locate(seed) != 0;
}

bool KyrDRepSeedsContainer::RemoveRecogPrimitive(KyrDRepSeed* seed) {
  // Releasing first ensures that only a held seed is deleted and that the list never keeps a
  // dangling pointer.
  if (!ReleaseRecogPrimitive(seed)) return false;
  delete seed;
  return true;
}

bool KyrDRepSeedsContainer::ReleaseRecogPrimitive(KyrDRepSeed* seed) {
  return seed != nullptr && seeds_.RemoveValue(seed) != 0;
}

void KyrDRepSeedsContainer::Clear() {
  // Detach the list first: a seed's destructor must not see itself still held.
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(seeds_);
  seeds_.RemoveAll();
  for (int i = 1; i <= seeds.Size(); ++i) delete seeds[i];
}
