/*
 * Keeps a plain process-wide counter of effective fast runs and a debug switch taken once from the
 * environment.
 */
#include "KyrFastRunDbgTools.h"

#include "KyrEnvironment.h"
#include "KyrReadOnce.h"

namespace {
// The count of the fast runs still possible after their intersection stage.
int nbFastRunEffectifs = 0;
}  // namespace

bool KyrFastRunDbgTools::Orx_FASTRUN_ZYVA() {
  static KyrReadOnce<bool> setOnce;
  const bool set = setOnce.Get([&] { return KyrGetEnv("Orx_FASTRUN_ZYVA") != nullptr; });
  return set;
}

void KyrFastRunDbgTools::IncrementeNbFastRunEffectifs() { ++nbFastRunEffectifs; }

int KyrFastRunDbgTools::ReadNbFastRunEffectifs() { return nbFastRunEffectifs; }

void KyrFastRunDbgTools::ResetNbFastRunEffectifs() { nbFastRunEffectifs = 0; }

void KyrFastRunDbgTools::UnsetNbFastRunEffectifs() {
  // Increments after this count on from the marker value, so a usable count needs
  // ResetNbFastRunEffectifs first.
  nbFastRunEffectifs = kUnsetNbFastRunEffectifs;
}
