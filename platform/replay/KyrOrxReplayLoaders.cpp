/*
 * Keeps the replay loaders of each library in the common function registry, beside typed sets that
 * remember the signature each function was registered with. A registration notes the function and
 * its name pair under the lock, then hands the untyped pointer to the registry. A lookup takes the
 * pointer from the registry and answers it only when the set of the matching signature holds it.
 * Plain and geometric loaders share one form of name and one listing.
 */
#include "KyrOrxReplayLoaders.h"

#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyrOrxFunctionRegistry.h"

namespace {
// The loaders registered through KyrOrxReplayLoaders::Register: the function registry may hold
// other entry points under "KyrLoad" names, with other signatures.
std::set<KyrOrxReplayLoader>& TypedLoaders() {
  static auto* loaders = new std::set<KyrOrxReplayLoader>;  // lives until the process ends
  return *loaders;
}
// The geometric loaders registered through KyrOrxReplayLoaders::RegisterGeometric.
std::set<KyrOrxGeoReplayLoader>& GeometricLoaders() {
  static auto* loaders = new std::set<KyrOrxGeoReplayLoader>;  // lives until the process ends
  return *loaders;
}
// The names registered with a loader, for the listing.
std::set<std::pair<std::string, std::string>>& RegisteredNames() {
  static auto* names = new std::set<std::pair<std::string, std::string>>;  // lives until the end
  return *names;
}
// One lock guards the three sets, so the helpers above are called with it held; it is not held
// while the registry is called.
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
  {
    std::lock_guard<std::mutex> lock(LoadersMutex());
    if (loader) {
      TypedLoaders().insert(loader);
      RegisteredNames().emplace(library, identifier);
    } else {
      // The function stays in the typed set, since it may still serve another name; a lookup
      // starts from the registry, so the set alone never makes it reachable.
      RegisteredNames().erase({library, identifier});
    }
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
  // A pointer that was registered only through RegisterGeometric or by other code is not in this
  // set and gives null, instead of a call through the wrong signature.
  return TypedLoaders().count(loader) ? loader : nullptr;
}

void KyrOrxReplayLoaders::RegisterGeometric(const char* library, const char* identifier,
                                            KyrOrxGeoReplayLoader loader) {
  if (!library || !*library || !identifier || !*identifier) return;
  {
    std::lock_guard<std::mutex> lock(LoadersMutex());
    if (loader) {
      GeometricLoaders().insert(loader);
      RegisteredNames().emplace(library, identifier);
    } else {
      RegisteredNames().erase({library, identifier});
    }
  }
  KyrOrxFunctionRegistry::Register(library, LoaderName(identifier).c_str(),
                                   reinterpret_cast<void*>(loader));
}

KyrOrxGeoReplayLoader KyrOrxReplayLoaders::FindGeometric(const char* library,
                                                         const char* identifier) {
  if (!library || !*library || !identifier || !*identifier) return nullptr;
  auto loader = reinterpret_cast<KyrOrxGeoReplayLoader>(
      KyrOrxFunctionRegistry::Find(library, LoaderName(identifier).c_str()));
  if (!loader) return nullptr;
  std::lock_guard<std::mutex> lock(LoadersMutex());
  return GeometricLoaders().count(loader) ? loader : nullptr;
}

std::vector<std::pair<std::string, std::string>> KyrOrxReplayLoaders::Registered() {
  std::lock_guard<std::mutex> lock(LoadersMutex());
  // The pairs are copied while the lock is held, so later registrations do not change the caller's
  // list; the set already keeps them in order.
  return {RegisteredNames().begin(), RegisteredNames().end()};
}
