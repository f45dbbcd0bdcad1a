#include "KyrOrxReplayServices.h"

#include "KyrOrxFunctionRegistry.h"

void KyrOrxReplayServices::Register(const char* library, const KyrOrxReplayServices* services) {
  if (!library || !*library) return;
  // The registry holds function pointers; the table's address goes through it unchanged.
  KyrOrxFunctionRegistry::Register(library, kFunctionName,
                                   const_cast<KyrOrxReplayServices*>(services));
}

const KyrOrxReplayServices* KyrOrxReplayServices::Find(const char* library) {
  if (!library || !*library) return nullptr;
  return static_cast<const KyrOrxReplayServices*>(
      KyrOrxFunctionRegistry::Find(library, kFunctionName));
}
