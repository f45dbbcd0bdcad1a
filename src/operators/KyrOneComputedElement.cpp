/*
 * Builds and frees one table element, which owns its cell array and occurrences but neither the
 * cells nor the next element.
 */
#include "KyrOneComputedElement.h"

#include <cstdint>

#include "KyrCell.h"
#include "KyrError.h"
#include "KyrOrxObject.h"
#include "KyrSubdArrayOccurenceP.h"

namespace {
uint32_t TagOf(KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetPersistentTag()) : 0u;
}
}  // namespace

KyrOneComputedElement::KyrOneComputedElement(int n, KyrCell* const* given,
                                             KyrOneComputedElement* nextElement,
                                             const KyrSubdArrayOccurenceP* given_occurrences)
    : count(n), next(nextElement) {
  if (n > 0) {
    cells = new KyrCell*[n];
    for (int i = 0; i < n; ++i) cells[i] = given[i];
    // Tags 9 and 4 are stored as 4, 9, so a pair given either way round yields the same tuple. A
    // null cell has tag 0 and sorts first.
    if (n == 2 && TagOf(given[0]) > TagOf(given[1])) {
      cells[0] = given[1];
      cells[1] = given[0];
    }
  }
  if (given_occurrences) {
    occurrences = new KyrSubdArrayOccurenceP(5);
    if (!occurrences) KYR_THROW(KyrOrxNoMoreMemory());
    // The contents are copied because the destructor deletes this array, while the caller keeps
    // its own.
    occurrences->Concat(*given_occurrences);
  }
}

KyrOneComputedElement::~KyrOneComputedElement() {
  delete[] cells;
  delete occurrences;
  count = 0;
  cells = nullptr;
  next = nullptr;
  occurrences = nullptr;
}
