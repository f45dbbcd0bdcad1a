// Members that follow the topology intersection of two operands: the homogenisation of the
// cuttings of the contents and the pairing of skins of the two operands that are one and the
// same surface piece.

#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrVqWire.h"

using KyrSubdMultiVolumeWalk::ThrowIfNull;

void KyrSubdMultiVolume::HomogenizeCuttings(KyrSubdArrayOccurenceP* occurrences) {
  for (int i = 0; i < _Volumes.GetCount(); ++i)
    KyrSubdMultiVolumeWalk::EachShellOf(_Volumes[i], [&](KyrVqShell* shell) {
      if (shell->IsTouched()) shell->HomogenizeCuttings(occurrences);
    });
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    if (_Shells[i]->IsTouched()) _Shells[i]->HomogenizeCuttings(occurrences);
  }
  for (int i = 0; i < _Wires.GetCount(); ++i) {
    KyrVqWire* wire = _Wires[i];
    ThrowIfNull(wire);
    if (wire->IsTouched()) wire->HomogenizeCuttings(KyrSubdBooleanFalse);
    wire->Dishermetise();
  }
}

void KyrSubdMultiVolume::ComputeMissedConfusions(KyrSubdMultiVolume* other,
                                                 KyrSubdArrayIntersectionSkinP& thisSkins,
                                                 KyrSubdArrayIntersectionSkinP& otherSkins) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  // The dump of the skins left for analysis needs the native dump's save, which this platform
  // does not offer: an error passes on unchanged.
  int i = 0;
  while (i < thisSkins.GetCount()) {
    KyrSubdIntersectionSkin* skin = thisSkins[i];
    if (!IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdIntersectionSkin* partner = nullptr;
    KyrSubdBoolean cut = KyrSubdBooleanFalse;
    for (int k = 0; k < otherSkins.GetCount() && !partner; ++k) {
      KyrSubdIntersectionSkin* candidate = otherSkins[k];
      if (!IsLive(candidate)) KyrSubdBlockThrowInternalError(0x2000d);
      if (skin->TreatMissedConfusion(candidate, cut) == KyrSubdBooleanTrue) partner = candidate;
    }
    if (!partner) {
      ++i;
      continue;
    }
    thisSkins.RemoveByIndex(i);
    otherSkins.Remove(partner);
    if (cut != KyrSubdBooleanTrue) continue;
    for (KyrSubdIntersectionSkin* released : {skin, partner}) {
      released->DetachFromComposite();
      KyrSubdOccurence* gone = released;
      AddInGlobalGarbageCollectorOrDelete(gone);
    }
  }
  if (thisSkins.GetCount() > 0) other->RetrieveLostConfusion(&thisSkins);
  if (otherSkins.GetCount() > 0) RetrieveLostConfusion(&otherSkins);
}
