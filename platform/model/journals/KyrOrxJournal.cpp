/*
 * Numbers journal elements as they are made, switches them on and off, and names their types for
 * traces.
 */
#include "KyrOrxJournal.h"

#include <atomic>

namespace {

// The next debug identifier; the first element made is numbered 1.
std::atomic<int> nextDebugIdentifier{1};

}  // namespace

KyrOrxJournal::KyrOrxJournal()
    : debugIdentifier_(nextDebugIdentifier.fetch_add(1, std::memory_order_relaxed)) {}

KyrOrxJournal::~KyrOrxJournal() = default;

// Changes bit 0 alone, so an item's reference count survives: flags 3 become 2, then 3 again.
void KyrOrxJournal::SetActiveMode(int active) {
  if (active)
    flags_ |= 1u;
  else
    flags_ &= ~1u;
}

const char* KyrOrxJournal::TypeName(int type) {
  switch (type) {
    case List: return "List";
    case Creation: return "Creation";
    case Modification: return "Modification";
    case Subdivision: return "Subdivision";
    case Absorption: return "Absorption";
    case Deletion: return "Deletion";
    case Keep: return "Keep";
    default: return "Unknown";
  }
}
