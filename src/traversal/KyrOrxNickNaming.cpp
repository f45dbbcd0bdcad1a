/*
 * Keeps one lazily made service; pointers from Get dangle after deletion, and creation takes no
 * lock.
 */
#include "KyrOrxNickNaming.h"

namespace {
KyrOrxNickNaming* gService = nullptr;
}

KyrOrxNickNaming* KyrOrxNickNaming::Get() {
  if (!gService) gService = new KyrOrxNickNaming;
  return gService;
}

bool KyrOrxNickNaming::Exists() { return gService != nullptr; }

void DeleteNickNaming() {
  delete gService;
  gService = nullptr;
}
