/*
 * Hands the list that GetLinkedObjects fills to a newly allocated iterator; the version here adds
 * nothing to it.
 */
#include <utility>
#include <vector>

#include "KyrOrxLinkedObjectsIterator.h"
#include "KyrSurface.h"

KyrOrxLinkedObjectsIterator* KyrSurface::GetLinkedObjectsIterator() const {
  std::vector<KyrOrxObject*> linked;
  GetLinkedObjects(linked);
  return new KyrOrxLinkedObjectsIterator(std::move(linked));
}

void KyrSurface::GetLinkedObjects(std::vector<KyrOrxObject*>&) const {}
