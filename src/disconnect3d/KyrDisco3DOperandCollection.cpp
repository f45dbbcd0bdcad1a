// The collection of one operand of the three-dimensional disconnection: its taking part volumes
// become 3D volumes, the intersection skins of its taking part shells become 3D skins, and the
// links say which skin bounds which volume, on which side and through which shell.

#include "KyrDisco3DEngineCaller.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdVolume.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"

namespace {

constexpr short kOuterShell = 1;
constexpr short kInnerShell = -1;  // 0xFFFF as the links store it
constexpr short kInsideShell = 2;

// The intersection-skin entries of `shell`: the components of its composite shell (none without
// composite shell).
KyrSubdArrayComponentShellP* EntriesOf(KyrVqShell* shell) {
  KyrSubdCompositeShell* composite = shell->GetComposite();
  return composite ? &composite->GetComponents() : nullptr;
}

bool Collected(const KyrSubdIntersectionSkin* skin) {
  return !KyrSubdOccurence::IsLive(skin);
}

// The 3D skin of `skin` in `table`, made for `operand` and entered on first meeting.
KyrDisco3DSkin* SkinOf(KyrOrxHashTableWithAssoc& table, KyrSubdIntersectionSkin* skin,
                       int operand) {
  if (table.Locate(skin)) {
    auto* found = static_cast<KyrDisco3DSkin*>(table.LocateAssoc(skin));
    if (!found) KyrSubdBlockThrowInternalError();
    return found;
  }
  auto* made = new KyrDisco3DSkin(skin, operand);
  table.Insert(skin, made);
  return made;
}

}  // namespace

void KyrDisco3DEngineCaller::CollectOperand(KyrSubdMultiVolume* container, int operand) {
  if (!container) KyrSubdBlockThrowInternalError();
  KyrOrxHashTableWithAssoc table(2);
  // The skins made so far go to the collection even when an error passes through, so that the
  // caller, who owns them, releases them.
  auto handOver = [&] {
    for (int i = 0; i < table.Size(); ++i) _Skins.Add(static_cast<KyrDisco3DSkin*>(table.GetAssoc(i)));
    table.RemoveAll();
  };
  try {
    KyrSubdArrayVolumeP& volumes = container->GetVolumes();
    for (int v = 0; v < volumes.GetCount(); ++v) {
      KyrSubdVolume* volume = volumes[v];
      if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
      const int active = volume->HasActiveContents(2);
      bool taken = active == KyrSubdBooleanTrue ||
                   (_KeepEmptyVolumesInside && _KeepOtherEmptyVolumes);
      if (!taken && (_KeepEmptyVolumesInside || _KeepOtherEmptyVolumes)) {
        // The first intersection skin of the first shell tells whether the empty volume lies in
        // the other operand.
        KyrSubdIntersectionSkin* first = volume->RetrieveFirstIS();
        if (!first || Collected(first)) KyrSubdBlockThrowInternalError();
        const bool inside = first->GetPosition() == KyrSubdPositionIn && first->HasContainer();
        taken = inside ? _KeepEmptyVolumesInside != 0 : _KeepOtherEmptyVolumes != 0;
      }
      if (!taken) continue;
      if (active != 1 && active != -1) KyrSubdBlockThrowInternalError();
      auto* vol = new KyrDisco3DVol(volume, operand);
      _Vols.Add(vol);
      vol->_Touched = active;

      KyrVqLocatedDomains* domains = volume->GetDomains();
      int16_t shellIndex = 0;
      int16_t innerShells = 0;
      for (int d = 0; domains && d < domains->Size(); ++d) {
        KyrVqDomain* domain = (*domains)[d];
        if (!domain) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqShell* shell = domain->CastToShell();
        if (!shell) continue;
        const int16_t index = shellIndex++;
        const short location = shell->GetLocation();
        if (location == kInnerShell) ++innerShells;
        const bool used = shell->IsTouched() ||
                          (location != kInnerShell && location != kInsideShell) ||
                          (location == kInnerShell && _KeepUntouchedInnerShells) ||
                          (location == kInsideShell && _KeepUntouchedInsideShells);
        if (!used) continue;
        KyrSubdArrayComponentShellP* entries = EntriesOf(shell);
        for (int e = 0; entries && e < entries->GetCount(); ++e) {
          KyrSubdComponentShell* entry = (*entries)[e];
          if (!entry) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdIntersectionSkin* is = entry->GetSkin();
          if (!is || Collected(is)) continue;
          if (location == kInsideShell && !AcceptIntersectionSkin(is)) continue;
          KyrDisco3DSkin* skin = SkinOf(table, is, operand);
          // A skin lies inside one volume only, and a skin lying inside bounds none.
          if (skin->_FullVol) KyrSubdBlockThrowInternalError();
          if (location == kInsideShell)
            skin->MakeFullSkin(vol, active);
          else
            KyrDisco3DLinkVolSkin::LinkSkinToVol(skin, vol, entry->GetOrientation(),
                                                 static_cast<uint16_t>(location), index);
        }
      }
      vol->_NbInnerShells = innerShells;
    }

    KyrSubdArrayVqShellP& shells = container->GetShells();
    for (int s = 0; s < shells.GetCount(); ++s) {
      KyrVqShell* shell = shells[s];
      if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
      if (!shell->IsTouched() && !_KeepUntouchedFreeShells) continue;
      KyrSubdArrayComponentShellP* entries = EntriesOf(shell);
      for (int e = 0; entries && e < entries->GetCount(); ++e) {
        KyrSubdComponentShell* entry = (*entries)[e];
        if (!entry) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdIntersectionSkin* is = entry->GetSkin();
        if (!is || Collected(is) || !AcceptIntersectionSkin(is)) continue;
        SkinOf(table, is, operand)->_Shell = 1;
      }
    }
  } catch (...) {
    handOver();
    throw;
  }
  handOver();
}
