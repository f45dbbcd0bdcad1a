/*
 * Associates stream implementations with local data through a process-wide, mutex-guarded map of
 * raw pointers. The map owns neither side, so an entry left behind after either one dies would
 * dangle.
 */
#include "KyrOrxIncrementalStreamLocalData.h"

#include <map>
#include <mutex>

namespace {
std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}
std::map<const KyrOrxStreamImpl*, KyrOrxIncrementalStreamLocalData*>& Attached() {
  static std::map<const KyrOrxStreamImpl*, KyrOrxIncrementalStreamLocalData*> attached;
  return attached;
}
}  // namespace

KyrOrxIncrementalStreamLocalData* KyrOrxIncrementalStreamLocalData::Of(
    const KyrOrxStreamImpl* impl) {
  if (!impl) return nullptr;
  std::lock_guard<std::mutex> lock(Guard());
  auto found = Attached().find(impl);
  return found == Attached().end() ? nullptr : found->second;
}

void KyrOrxIncrementalStreamLocalData::Attach(const KyrOrxStreamImpl* impl,
                                              KyrOrxIncrementalStreamLocalData* data) {
  if (!impl) return;
  std::lock_guard<std::mutex> lock(Guard());
  // A second attach overwrites the pointer without deleting the earlier data; erasing an
  // implementation that has no entry does nothing.
  if (data)
    Attached()[impl] = data;
  else
    Attached().erase(impl);
}
