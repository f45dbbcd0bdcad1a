#include "KyrOrxStreamVersion.h"

#include <atomic>

namespace {
std::atomic<int> sStreamVersionOfKyrPartSaved{kKyrOrxStreamVersionOfKyrPartSavedDefault};
}  // namespace

int KyrOrxStreamVersionOfKyrPartSaved() { return sStreamVersionOfKyrPartSaved.load(); }

int KyrOrxSetStreamVersionOfKyrPartSaved(int version) {
  if (version < 1) return -1;
  return sStreamVersionOfKyrPartSaved.exchange(version);
}
