/*
 * Keeps two independent process-wide version numbers in atomics, so threads can read or replace
 * them without a lock.
 */
#include "KyrOrxStreamVersion.h"

#include <atomic>

namespace {
std::atomic<int> sStreamVersionOfKyrPartSaved{kKyrOrxStreamVersionOfKyrPartSavedDefault};
std::atomic<int> sStreamVersionOfNOrxSaved{kKyrOrxStreamVersionOfNOrxSavedDefault};
}  // namespace

int KyrOrxStreamVersionOfKyrPartSaved() { return sStreamVersionOfKyrPartSaved.load(); }

int KyrOrxSetStreamVersionOfKyrPartSaved(int version) {
  if (version < 1) return -1;
  // exchange stores and fetches in one step, so concurrent setters each get the value they
  // replaced.
  return sStreamVersionOfKyrPartSaved.exchange(version);
}

int KyrOrxStreamVersionOfNOrxSaved() { return sStreamVersionOfNOrxSaved.load(); }

int KyrOrxSetStreamVersionOfNOrxSaved(int version) {
  if (version < 1) return -1;
  return sStreamVersionOfNOrxSaved.exchange(version);
}
