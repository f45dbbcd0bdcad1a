#include "KyrOrxReplayLoaders.h"

#include <mutex>
#include <set>

#include "KyrOrxFunctionRegistry.h"

namespace {
// The loaders registered through KyrOrxReplayLoaders::Register: the function registry may hold
// other entry points under "KyrLoad" names, with other signatures.
std::set<KyrOrxReplayLoader>& TypedLoaders() {
  static auto* loaders = new std::set<KyrOrxReplayLoader>;  // lives until the process ends
  return *loaders;
}
std::mutex& LoadersMutex() {
  static auto* mutex = new std::mutex;  // lives until the process ends
  return *mutex;
}
}  // namespace

std::string KyrOrxReplayLoaders::LoaderName(const char* identifier) {
  return identifier ? std::string(kPrefix) + identifier : std::string();
}

void KyrOrxReplayLoaders::Register(const char* library, const char* identifier,
                                   KyrOrxReplayLoader loader) {
  if (!library || !*library || !identifier || !*identifier) return;
  if (loader) {
    std::lock_guard<std::mutex> lock(LoadersMutex());
    TypedLoaders().insert(loader);
  }
  KyrOrxFunctionRegistry::Register(library, LoaderName(identifier).c_str(),
                                   reinterpret_cast<void*>(loader));
}

KyrOrxReplayLoader KyrOrxReplayLoaders::Find(const char* library, const char* identifier) {
  if (!library || !*library || !identifier || !*identifier) return nullptr;
  auto loader = reinterpret_cast<KyrOrxReplayLoader>(
      KyrOrxFunctionRegistry::Find(library, LoaderName(identifier).c_str()));
  if (!loader) return nullptr;
  std::lock_guard<std::mutex> lock(LoadersMutex());
  return TypedLoaders().count(loader) ? loader : nullptr;
}
