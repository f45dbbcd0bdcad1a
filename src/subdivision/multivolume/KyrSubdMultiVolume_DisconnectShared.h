#pragma once

// Small walks shared by the disconnection, positioning and retrieval of skins of a multi-volume.

#include "KyrMathPoint.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdVolume.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

namespace KyrSubdMultiVolumeWalk {

/// 0x2000d for a null pointer.
inline void ThrowIfNull(const void* p) {
  if (!p) KyrSubdBlockThrowInternalError(0x2000d);
}

/// The session's fast-run context when one takes part (its status is not 0), null otherwise.
inline KyrSubdContextForFastRunExt* ActiveFastRunContext(KyrSubdParameters* parameters) {
  KyrSubdContextForFastRunExt* context = parameters ? parameters->_ContextForFastRun : nullptr;
  return context && context->GetStatus() != KyrFastRunImpossible ? context : nullptr;
}

/// Calls `visit` with each located domain of `volume` (null: 0x2000d), in order.
template <class Visit>
void EachDomainOf(KyrSubdVolume* volume, Visit visit) {
  ThrowIfNull(volume);
  KyrVqLocatedDomains* domains = volume->GetDomains();
  const int count = domains ? domains->Size() : 0;
  for (int j = 0; j < count; ++j)
    if (KyrVqDomain* domain = (*domains)[j]) visit(domain);
}

/// Calls `visit` with each located domain of `volume` (null: 0x2000d) that is a shell, in order.
template <class Visit>
void EachShellOf(KyrSubdVolume* volume, Visit visit) {
  EachDomainOf(volume, [&](KyrVqDomain* domain) {
    if (KyrVqShell* shell = domain->CastToShell()) visit(shell);
  });
}

/// Calls `visit` with the alive skin of each component of `shell`'s composite shell, in order; a
/// shell without composite shell has none; a null component raises 0x2000d.
template <class Visit>
void EachSkinOfShell(KyrVqShell* shell, Visit visit) {
  ThrowIfNull(shell);
  KyrSubdCompositeShell* composite = shell->GetComposite();
  if (!composite) return;
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  for (int k = 0; k < components.GetCount(); ++k) {
    ThrowIfNull(components[k]);
    KyrSubdIntersectionSkin* skin = components[k]->GetSkin();
    if (KyrSubdOccurence::IsLive(skin)) visit(skin);
  }
}

/// EachSkinOfShell over the shells of the volumes of `multiVolume` (`fromVolumes`), then over its
/// free shells (`fromFreeShells`); null volumes and free shells raise 0x2000d.
template <class Visit>
void EachSkinOf(KyrSubdMultiVolume* multiVolume, bool fromVolumes, bool fromFreeShells,
                Visit visit) {
  if (fromVolumes) {
    KyrSubdArrayVolumeP& volumes = multiVolume->GetVolumes();
    for (int i = 0; i < volumes.GetCount(); ++i)
      EachShellOf(volumes[i], [&](KyrVqShell* shell) { EachSkinOfShell(shell, visit); });
  }
  if (fromFreeShells) {
    KyrSubdArrayVqShellP& shells = multiVolume->GetShells();
    for (int i = 0; i < shells.GetCount(); ++i) EachSkinOfShell(shells[i], visit);
  }
}

/// Whether `occurrence` is a multi-volume that is not collected.
inline bool IsAliveMultiVolume(const KyrSubdOccurence* occurrence) {
  return KyrSubdOccurence::IsLive(occurrence) && occurrence->IsMV() == KyrSubdBooleanTrue;
}

/// The position of `point` against `volume`: inside its outer shells and outside its inner ones
/// is IN, on one of its shells BOUNDARY, else OUT; a shell answering otherwise raises 0x20003.
KyrSubdPosition PositionOfPointInVolume(const KyrMathPoint& point, KyrSubdVolume* volume);

/// The threshold of "Boolean_FixMissedConfusions", read once per process.
int FixMissedConfusionsThreshold();

/// The twin of a volume made by the interior disconnection, found through the composite shells
/// of its shells (null when none); a null volume raises 0x2000d.
KyrSubdVolume* SearchTwinVolume(KyrSubdVolume* volume);

/// The free contents of `source` for a compatible result: each free shell is flattened (an
/// answer 2 or a null shell: 0x2000d) and moves to `target` when it still holds faces (`source`
/// keeps none), the wires are flattened and shared, the vertices shared.
void MoveFlattenedFreeContents(KyrSubdMultiVolume* source, KyrSubdMultiVolume* target,
                               class KyrSoftwareConfiguration* configuration);

}  // namespace KyrSubdMultiVolumeWalk
