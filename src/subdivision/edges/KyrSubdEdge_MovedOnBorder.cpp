// The mark of an engine edge that the artefacts cleaner moved onto the border of its face: bit 31
// of the flag word, which nothing else uses.

#include "KyrSubdEdge.h"

namespace {
constexpr uint32_t kMovedOnBorderBit = 0x80000000u;
}  // namespace

void KyrSubdEdge::SetMovedOnBorder(bool moved) {
  if (moved)
    flags_ |= kMovedOnBorderBit;
  else
    flags_ &= ~kMovedOnBorderBit;
}

bool KyrSubdEdge::IsMovedOnBorder() const { return (flags_ & kMovedOnBorderBit) != 0; }
