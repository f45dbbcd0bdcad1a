/*
 * Holds the tag lists in one process-wide map keyed by implementation address, with a lock around
 * each map access.
 */
#include "KyrOrxStreamHistoricalTags.h"

#include <map>
#include <mutex>

namespace {
std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}
std::map<const KyrOrxStreamImpl*, std::vector<uint32_t>>& Lists() {
  static std::map<const KyrOrxStreamImpl*, std::vector<uint32_t>> lists;
  return lists;
}
}  // namespace

std::vector<uint32_t>* KyrOrxStreamHistoricalTags::Of(const KyrOrxStreamImpl* impl) {
  if (!impl) return nullptr;
  std::lock_guard<std::mutex> lock(Guard());
  auto found = Lists().find(impl);
  // Map nodes do not move, so the pointer stays valid after unlocking, until Forget erases the
  // entry; the lock does not cover use of the list.
  return found == Lists().end() ? nullptr : &found->second;
}

std::vector<uint32_t>* KyrOrxStreamHistoricalTags::GetOrCreate(const KyrOrxStreamImpl* impl) {
  if (!impl) return nullptr;
  std::lock_guard<std::mutex> lock(Guard());
  return &Lists()[impl];
}

void KyrOrxStreamHistoricalTags::Forget(const KyrOrxStreamImpl* impl) {
  std::lock_guard<std::mutex> lock(Guard());
  Lists().erase(impl);
}
