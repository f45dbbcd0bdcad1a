#pragma once

// Lookups of the skin groups in the body builder's registry (private to the groups folder).

#include "KyrSubdInterSkin.h"
#include "KyrSubdEngineRegistry.h"

/// The root of the registry of `object`.
inline KyrSubdTrimGarbage* KyrSubdRegistryRoot(KyrSubdTrimGarbage* object) {
  return object->GetOwner() ? object->GetOwner() : object;
}
/// The inter-skin recorded for `skin`, null when none.
inline KyrSubdInterSkin* KyrSubdFindInterSkin(KyrSubdTrimGarbage* registry,
                                              KyrSubdIntersectionSkin* skin) {
  return dynamic_cast<KyrSubdInterSkin*>(registry->FindRecorded(skin));
}
/// The volume entry recorded for `volume`, null when none.
inline KyrSubdTrimVolumeEntry* KyrSubdFindVolumeEntry(KyrSubdTrimGarbage* registry,
                                                      KyrVqVolume* volume) {
  return dynamic_cast<KyrSubdTrimVolumeEntry*>(registry->FindRecorded(volume));
}
