// The selection of skins: every skin of the other operand's shells is positioned against this
// multi-volume, the position recorded on the skin for the operation's decision.

#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdVolumeIndexScope.h"

using KyrSubdMultiVolumeWalk::ThrowIfNull;

void KyrSubdMultiVolume::SelectShells(KyrSubdMultiVolume* other,
                                      KyrSubdArrayIntersectionSkinP* boundarySkins,
                                      unsigned char fullClassification) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  // The walk positions skins without changing this multi-volume's volumes: the search for the
  // volume a skin is connected to indexes them once for the whole walk.
  const KyrSubdVolumeIndexScope volumeIndex;
  KyrSubdArrayVolumeP& volumes = other->GetVolumes();
  for (int i = 0; i < volumes.GetCount(); ++i) {
    ThrowIfNull(volumes[i]);
    KyrSubdMultiVolumeWalk::EachShellOf(volumes[i], [&](KyrVqShell* shell) {
      SelectShell(shell, boundarySkins, fullClassification);
    });
  }
  KyrSubdArrayVqShellP& shells = other->GetShells();
  for (int i = 0; i < shells.GetCount(); ++i) {
    ThrowIfNull(shells[i]);
    SelectShell(shells[i], boundarySkins, fullClassification);
  }
}

void KyrSubdMultiVolume::SelectShell(KyrVqShell* shell,
                                     KyrSubdArrayIntersectionSkinP* boundarySkins,
                                     unsigned char fullClassification) {
  ThrowIfNull(shell);
  KyrSubdCompositeShell* composite = shell->GetComposite();
  ThrowIfNull(composite);
  KyrSubdArrayComponentShellP& components = composite->GetComponents();
  KyrSubdArrayIntersectionSkinP toDelete;
  for (int i = 0; i < components.GetCount(); ++i) {
    ThrowIfNull(components[i]);
    KyrSubdIntersectionSkin* skin = components[i]->GetSkin();
    if (!IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdPosition position = skin->ComputePositionVsMultiVolume(this, fullClassification);
    // Only the first position computed is recorded.
    if (skin->GetPropagPosiVs3DDisco() == KyrSubdPositionUnknown) {
      skin->SetPropagPosiVs3DDisco(position);
      if (position >= KyrSubdPositionKeep && position <= KyrSubdPositionKeepBoundary)
        skin->SetAction(position);
      else
        skin->SetPosition(position);
    }
    switch (position) {
      case KyrSubdPositionOut:
      case KyrSubdPositionIn:
      case KyrSubdPositionUnknown:
      case KyrSubdPositionBoundary:
      case KyrSubdPositionKeep:
      case KyrSubdPositionRemove:
        break;
      case KyrSubdPositionGeomBoundary:
        ThrowIfNull(boundarySkins);
        if (boundarySkins->Find(skin) < 0) boundarySkins->Add(skin);
        break;
      default:
        KyrSubdBlockThrowInternalError(0x20003);
    }
    if (skin->GetToBeDeleted() == 1) toDelete.Add(skin);
  }
  // The marked skins go together, once the walk over the components is over.
  // A deleted skin leaves the boundary-skin list first, which must not keep it.
  if (boundarySkins)
    for (int i = 0; i < toDelete.GetCount(); ++i)
      if (const int at = boundarySkins->Find(toDelete[i]); at >= 0) boundarySkins->RemoveByIndex(at);
  if (toDelete.GetCount() > 0) KyrSubdIntersectionSkin::DeleteSkins(toDelete);
}
