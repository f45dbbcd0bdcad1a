// The skins, shells and lost confusions of a multi-volume, and the reset of the touched state of
// its faces.

#include <exception>

#include "KyrAdaptiveHashTable.h"
#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrSubdSession.h"
#include "KyrTopOpInError.h"
#include "KyrVqFace.h"

namespace {

using KyrSubdMultiVolumeWalk::ThrowIfNull;

// Appends `skin` to `skins` when given and when not there yet.
void AddOnce(KyrSubdArrayIntersectionSkinP* skins, KyrSubdIntersectionSkin* skin) {
  // The search is linear and the lists keep the order of first arrival; a skin reached through
  // several faces or shells is entered once.
  if (skins && skins->Find(skin) < 0) skins->Add(skin);
}

// The configuration's general level, 0 outside a session or without configuration.
int GeneralLevel() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters && parameters->_SoftwareConfiguration
             ? parameters->_SoftwareConfiguration->GetOrxLevel("")
             : 0;
}

}  // namespace

// Fills up to three optional lists in one pass. Skins on shells, whether of volumes or free, go to
// the second list, those found among the lower-dimensional contents of volumes to the third, and
// both kinds to the first. A skin found both ways is in the second and third lists but only once
// in the first.
void KyrSubdMultiVolume::RetrieveAllSkins(KyrSubdArrayIntersectionSkinP* all,
                                          KyrSubdArrayIntersectionSkinP* onShells,
                                          KyrSubdArrayIntersectionSkinP* inVolumes) {
  if (!all && !onShells && !inVolumes) return;
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    KyrSubdVolume* volume = _Volumes[i];
    KyrSubdMultiVolumeWalk::EachShellOf(volume, [&](KyrVqShell* shell) {
      KyrSubdMultiVolumeWalk::EachSkinOfShell(shell, [&](KyrSubdIntersectionSkin* skin) {
        AddOnce(all, skin);
        AddOnce(onShells, skin);
      });
    });
    if (KyrSubdArrayOccurenceP* contents = volume->GetLowerDimContents()) {
      for (int k = 0; k < contents->GetCount(); ++k) {
        KyrSubdOccurence* content = (*contents)[k];
        // Contents that are no longer alive are skipped before the cast, which would read them.
        if (!IsLive(content)) continue;
        if (KyrSubdIntersectionSkin* skin = content->CastToIntersectionSkin()) {
          AddOnce(all, skin);
          AddOnce(inVolumes, skin);
        }
      }
    }
  }
  // Free shells feed only the first two lists, so their walk is spared when just the skins inside
  // volumes are wanted.
  if (!all && !onShells) return;
  // The volumes are switched off here because their shells were walked above.
  KyrSubdMultiVolumeWalk::EachSkinOf(this, false, true, [&](KyrSubdIntersectionSkin* skin) {
    AddOnce(all, skin);
    AddOnce(onShells, skin);
  });
}

// The caller owns the returned table, which is empty rather than null when this multi-volume is
// not alive. Only the value 1 switches a source on; 2, for instance, leaves it off.
KyrAdaptiveHashTable* KyrSubdMultiVolume::RetrieveIS(unsigned char fromVolumes,
                                                     unsigned char fromFreeShells) {
  KyrSubdArrayIntersectionSkinP collected;
  if (KyrSubdMultiVolumeWalk::IsAliveMultiVolume(this))
    KyrSubdMultiVolumeWalk::EachSkinOf(this, fromVolumes == 1, fromFreeShells == 1,
                                       [&](KyrSubdIntersectionSkin* skin) { collected.Add(skin); });
  // The skins are collected first so that the table can be sized with half as much room again: 10
  // skins ask for 15. The division is integral, so 1 skin asks for 1.
  auto* table = new KyrAdaptiveHashTable(collected.GetCount() * 3 / 2);
  for (int i = 0; i < collected.GetCount(); ++i) table->Insert(collected[i]);
  return table;
}

// Each volume and each free shell appends its own skins, volumes first; what the array already
// holds stays.
void KyrSubdMultiVolume::RetrieveIS(KyrSubdArrayIntersectionSkinP& skins) {
  for (int i = 0; i < _Volumes.GetCount(); ++i) {
    ThrowIfNull(_Volumes[i]);
    _Volumes[i]->RetrieveIS(skins);
  }
  for (int i = 0; i < _Shells.GetCount(); ++i) {
    ThrowIfNull(_Shells[i]);
    _Shells[i]->RetrieveIS(&skins);
  }
}

// The caller owns the returned array. Shells of volumes precede the free shells, which are added
// as they stand.
KyrSubdArrayVqShellP* KyrSubdMultiVolume::RetrieveShells() {
  auto* shells = new KyrSubdArrayVqShellP();
  for (int i = 0; i < _Volumes.GetCount(); ++i)
    KyrSubdMultiVolumeWalk::EachShellOf(_Volumes[i],
                                        [&](KyrVqShell* shell) { shells->Add(shell); });
  for (int i = 0; i < _Shells.GetCount(); ++i) shells->Add(_Shells[i]);
  return shells;
}

// Looks for each listed skin's confused partner among the skins of this multi-volume. Skins that
// find one leave the list at the end; the others stay in it, or raise a diagnosis when the level
// is below the threshold.
void KyrSubdMultiVolume::RetrieveLostConfusion(KyrSubdArrayIntersectionSkinP* skins) {
  ThrowIfNull(skins);
  // Outside a session the level is 0, so any positive threshold makes a missed confusion raise.
  const bool raiseWhenMissed =
      GeneralLevel() < KyrSubdMultiVolumeWalk::FixMissedConfusionsThreshold();
  KyrSubdArrayIntersectionSkinP own;
  RetrieveIS(own);

  KyrSubdArrayIntersectionSkinP found;
  try {
    for (int i = 0; i < skins->GetCount(); ++i) {
      KyrSubdIntersectionSkin* skin = (*skins)[i];
      // A partner removed earlier in this walk may be listed here too: it is gone (deleted or
      // collected), was found, and is only compared, never read.
      if (found.Find(skin) >= 0) continue;
      if (!IsLive(skin)) KyrSubdBlockThrowInternalError(0x2000d);
      bool confused = false;
      // The first confused partner ends the search, even if others would match.
      for (int j = 0; j < own.GetCount() && !confused; ++j) {
        KyrSubdIntersectionSkin* partner = own[j];
        ThrowIfNull(partner);
        if (!IsLive(partner)) continue;
        KyrSubdBoolean bothToRemove = KyrSubdBooleanFalse;
        if (skin->IsConfusedWith(partner, bothToRemove) != KyrSubdBooleanTrue) continue;
        // Shortening the array inside the loop over it does no harm, because the search ends with
        // this partner and the next skin starts again from index 0. The partner is noted as found
        // too, as it may come later in the caller's list.
        if (bothToRemove == KyrSubdBooleanTrue) {
          // Outside a collecting session the pair is deleted: the walk forgets both first.
          own.Remove(partner);
          own.Remove(skin);
          for (KyrSubdIntersectionSkin* gone : {skin, partner}) {
            gone->RemoveSingleComponent();
            KyrSubdOccurence* occurrence = gone;
            KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
          }
          found.Add(partner);
        }
        found.Add(skin);
        confused = true;
      }
      if (confused || !raiseWhenMissed) continue;
      // The diagnosis is owned here: it is copied and deleted before the throw, so that the
      // exception travels by value.
      KyrTopOpInError* error = skin->DiagnoseMissedConfusion();
      ThrowIfNull(error);
      KyrTopOpInError raised(*error);
      delete error;
      raised.SetSource(__FILE__, __LINE__);
      throw raised;
    }
  } catch (KyrError& error) {
    // The position is set on the exception in flight, and the bare throw passes on that same
    // object with its full type.
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  // Removal waits until the walk is over, since taking entries out earlier would shift the indices
  // and make it miss skins. Entries may be gone by now and serve only as values to compare.
  for (int i = 0; i < found.GetCount(); ++i) skins->Remove(found[i]);
}

// Works on the multi-volume passed in, not on this one, and covers the shells of its volumes as
// well as its free shells.
void KyrSubdMultiVolume::ResetIsTouchForFaces(KyrSoftwareConfiguration* configuration,
                                              KyrSubdMultiVolume* multiVolume) {
  if (!multiVolume) {
    KyrOrxnull();
    return;
  }
  KyrSubdArrayVqShellP shells;
  multiVolume->GetAllShells(shells);
  for (int i = 0; i < shells.GetCount(); ++i) {
    KyrVqShell* shell = shells[i];
    ThrowIfNull(shell);
    // Faces are numbered from 1, so a shell of 6 faces is asked for 1 to 6.
    for (int f = 1; f <= shell->GetNbFaces(); ++f) {
      KyrVqFace* face = shell->GetFaceImpl(f);
      // Only faces marked as touched have their state computed again; the others are left as they
      // are.
      if (!face || !face->IsTouched()) continue;
      KyrSubdFace* occurrence = face->GetSubdFace();
      // A touched face without an engine face has nothing to compute on; the walk goes on with the
      // next face.
      if (!occurrence) {
        KyrOrxnull();
        continue;
      }
      KyrSubdFace::CalculateTouched(occurrence, configuration, KyrSubdBooleanFalse);
    }
  }
}
