// The classification of one skin for a boolean operation: from its propagated position, its
// sharings and whether it belongs to the first operand, the skin is kept, removed or kept as a
// boundary; and the search of the volume of the other operand that its scar touches.

#include <algorithm>
#include <vector>

#include "KyrBody.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkinContactScope.h"
#include "KyrSubdVolume.h"
#include "KyrSubdVolumeIndexScope.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrAdaptiveHashTable.h"

namespace {

// Decides what a boolean operation does with one skin: ClassifySkin reads the propagated position,
// the number of sharings and membership of the table, then writes an action through Set, which
// overwrites that same position. A boundary skin in the table also settles the skin it lies on, so
// such a pair is decided from one side and merely checked from the other. FindConnectedVolume is a
// separate search that asks the volumes in order, inside one contact scope.
constexpr const char* kInaccurateContact = "TopObInBoolInaccurateContact_ERR_4511";
constexpr const char* kObjectsCatalog = "KyrTopologicalObjects";

int SharedFaceDataThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdBooleanThresholdLevel("DynBoolDiff_AuthorizeSharedFaceData"); });
}

int ErrorISThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdBooleanThresholdLevel("Boolean_ErrorIS"); });
}

// The level that the classification compares with its thresholds; 0 outside a session.
int CloseScarLevel() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_CloseScarOnNonManifold") : 0;
}

// The position is overwritten along with the action, so a caller that still needs the old position
// must have copied it before the first call.
void Set(KyrSubdIntersectionSkin* skin, KyrSubdPosition code) {
  skin->SetAction(code);
  skin->SetPropagPosiVs3DDisco(code);
}

bool InTable(KyrAdaptiveHashTable* table, KyrSubdIntersectionSkin* skin) {
  return table && table->Locate(skin) != nullptr;
}

KyrSubdBoundingFace* LiveFace(KyrSubdBoundingFace* face) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
  return face;
}

// The skin of the face of the other operand that `face` lies on; the internal error when that
// face is missing, not a face of the input model or without skin.
KyrSubdIntersectionSkin* ConfusedSkinOf(KyrSubdBoundingFace* face) {
  KyrSubdFace* confused = face->GetConfusedFace();
  if (!KyrSubdOccurence::IsLive(confused) || confused->IsFS() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionSkin* skin = static_cast<KyrSubdBoundingFace*>(confused)->GetShared();
  if (!KyrSubdOccurence::IsLive(skin)) KyrSubdBlockThrowInternalError();
  return skin;
}

[[noreturn]] void ThrowInaccurateContact(KyrSubdFace* face) {
  KyrVqBody* body = nullptr;
  KyrSubdFace::ExtractInBody(face, nullptr, &body, nullptr);
  KyrListPtrKyrBody shown;
  if (body) shown.Append(static_cast<KyrBody*>(body->GetInterface()));
  KyrTopOpInError error(kInaccurateContact, kObjectsCatalog);
  auto* diagnosis = new KyrOrxDiagnosis(kInaccurateContact, kObjectsCatalog);
  diagnosis->SetLocationWithInputBodies(shown, KyrListPtrKyrBody());
  error.AddDiagnosis(diagnosis);
  KYR_THROW(error);
}

}  // namespace

// Null is the answer when no volume is connected; a second connected volume is an internal error.
// The strictness 1 given to IsConnectedToVolume must match the one given to FalseUnlessAmong,
// which keeps an answer for each.
KyrSubdVolume* KyrSubdIntersectionSkin::FindConnectedVolume(KyrSubdArrayVolumeP& volumes) {
  // Every volume asks the same scar occurrences about their shells: they are found once each.
  const KyrSubdSkinContactScope contacts;
  KyrSubdVolume* found = nullptr;
  auto ask = [&](KyrSubdVolume* volume) {
    if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
    const KyrSubdBoolean connected = IsConnectedToVolume(volume, 1);
    if (connected == KyrSubdBooleanTrue) {
      if (found) KyrSubdBlockThrowInternalError();
      found = volume;
    } else if (connected != KyrSubdBooleanFalse) {
      KyrSubdBlockThrowInternalError(0x20006);
    }
  };
  KyrSubdVolumeIndexScope* index = KyrSubdVolumeIndexScope::Current();
  const int count = volumes.GetCount();
  for (int i = 0; i < count; ++i) {
    ask(volumes[i]);
    const std::vector<const KyrSubdOccurence*>* met =
        index && i + 1 < count ? KyrSubdSkinContactScope::FalseUnlessAmong(this, 1) : nullptr;
    if (!met) continue;
    // Every volume left answers false but those among the shells met: only they are asked, in
    // their order.
    std::vector<int> places;
    bool indexed = true;
    for (const KyrSubdOccurence* side : *met)
      indexed = indexed && index->PlacesOf(volumes, side, i + 1, places);
    if (!indexed) continue;
    // With five volumes, i at 0 and places 3 and 1, volumes 1 then 3 are asked, and 2 and 4 are
    // skipped. The places are complete before these asks, which may rewrite what met points to.
    std::sort(places.begin(), places.end());
    for (int place : places) ask(volumes[place]);
    break;
  }
  return found;
}

// A skin without faces answers false, and ClassifySkin then removes it.
bool KyrSubdIntersectionSkin::HasFaceWithSeveralBoundaryEdges() {
  for (int i = 0; i < _SharedFaces.GetCount(); ++i)
    if (LiveFace(_SharedFaces[i])->HasSeveralBoundaryEdges()) return true;
  return false;
}

// A position other than out, in or boundary leaves the skin untouched. Otherwise the first
// matching case decides: no face with several boundary edges, free shell, boundary in the table,
// boundary outside it, sharings other than one, then one sharing. Both table and removed may be
// null.
void KyrSubdIntersectionSkin::ClassifySkin(KyrSubdOperation operation,
                                           KyrAdaptiveHashTable* table, KyrSubdBoolean inVolume,
                                           KyrSubdArrayIntersectionSkinP* removed,
                                           unsigned char flag) {
  // p must be read before any Set: later tests, such as those after a provisional Keep, still
  // compare the position held on entry.
  const KyrSubdPosition p = _PropagPosiVs3DDisco;
  if (p != KyrSubdPositionOut && p != KyrSubdPositionIn && p != KyrSubdPositionBoundary) return;
  if (!HasFaceWithSeveralBoundaryEdges()) {
    Set(this, KyrSubdPositionRemove);
    return;
  }

  const int level = CloseScarLevel();
  // The shared-face check of the debug switch needs the platform's debugging, which this
  // platform does not offer: it never runs.
  const bool sharedFaceCheck = false;
  const bool sharedFaceRule = level >= SharedFaceDataThreshold() && !sharedFaceCheck;
  const int n = _Sharings.GetCount();
  const bool inT = InTable(table, this);
  const bool isUnion = operation == KyrSubdOperationUnion;
  const bool isInter = operation == KyrSubdOperationIntersection;
  const bool isDiff = operation == KyrSubdOperationDifference;
  const bool isDelta = operation == KyrSubdOperationDelta;

  // Skin of a free shell.
  if (inVolume != KyrSubdBooleanTrue) {
    // Remove is the default that the keep cases overwrite. A boundary position matches none of
    // them, and a difference keeps only outside skins of the table.
    Set(this, KyrSubdPositionRemove);
    if ((isUnion && p == KyrSubdPositionOut) || (isInter && p == KyrSubdPositionIn) ||
        (isDiff && p == KyrSubdPositionOut && inT) ||
        (isDelta && (p == KyrSubdPositionOut || p == KyrSubdPositionIn)))
      Set(this, KyrSubdPositionKeep);
    return;
  }

  if (p == KyrSubdPositionBoundary && inT) {
    if (_SharedFaces.GetCount() != 1) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingFace* face = LiveFace(_SharedFaces[0]);
    if (face->IsFlattened() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionSkin* other = ConfusedSkinOf(face);
    const bool a = IsOnFullShell() == KyrSubdBooleanTrue;
    const bool b = other->IsOnFullShell() == KyrSubdBooleanTrue;
    if (a && b) {
      Set(this, KyrSubdPositionRemove);
      Set(other, KyrSubdPositionRemove);
      return;
    }
    // Only this skin is on a full shell: the partner survives except in a union. In the mirrored
    // case below, this skin survives in an intersection or a delta, so a difference removes both.
    if (a) {
      Set(this, KyrSubdPositionRemove);
      Set(other, isInter || isDiff || isDelta ? KyrSubdPositionKeep : KyrSubdPositionRemove);
      return;
    }
    if (b) {
      Set(this, isInter || isDelta ? KyrSubdPositionKeep : KyrSubdPositionRemove);
      Set(other, KyrSubdPositionRemove);
      return;
    }
    const int m = other->GetSharings().GetCount();
    // With n 2 and m 1, s is 3, as it is with n 1 and m 2; the cases where the split matters
    // therefore test n as well.
    const int s = n + m;
    auto both = [&](KyrSubdPosition mine, KyrSubdPosition its) {
      Set(this, mine);
      Set(other, its);
    };
    // Removes both skins. With a removed array they are recorded there and their loop scars are
    // left alone; without one, the loop scars of each skin's first face are cleaned at once.
    auto closing = [&] {
      both(KyrSubdPositionRemove, KyrSubdPositionRemove);
      if (removed) {
        removed->Add(this);
        removed->Add(other);
        return;
      }
      if (!_SharedFaces.GetCount() || !other->GetSharedFaces().GetCount())
        KyrSubdBlockThrowInternalError();
      LiveFace(_SharedFaces[0])->CleanLoopScars();
      LiveFace(other->GetSharedFaces()[0])->CleanLoopScars();
    };
    // Side 1 keeps both as boundaries for an intersection or union, side -1 for a difference.
    // Every other combination closes, a delta included whatever the side.
    auto sidedBoundary = [&] {
      const int t = SideOfFirstFace();
      if (((isInter || isUnion) && t == 1) || (isDiff && t == -1))
        both(KyrSubdPositionKeepBoundary, KyrSubdPositionKeepBoundary);
      else
        closing();
    };
    // With flag, three sharings can keep both skins as boundaries: an intersection for either
    // split, a difference only for n 2 and m 1. A union with three closes, whereas without flag it
    // keeps this skin.
    if (flag) {
      // A delta decides by the sharings alone: the side of the first face is never asked.
      if (isDelta && n == 1 && m == 2)
        both(KyrSubdPositionKeep, KyrSubdPositionRemove);
      else if (isDelta && n == 2 && m == 1)
        both(KyrSubdPositionRemove, KyrSubdPositionKeep);
      else if (isDelta)
        closing();
      else if (s == 2)
        sidedBoundary();
      else if (s == 3 && (isInter || (isDiff && n == 2)))
        both(KyrSubdPositionKeepBoundary, KyrSubdPositionKeepBoundary);
      else
        closing();
      return;
    }
    // Without flag, a sum of 3 or 4 keeps at most one skin of the pair. A difference with n 1 and
    // m 2 closes, as does a sum of 4 in a difference or delta.
    if (s == 2) {
      sidedBoundary();
    } else if (s == 3 && (isInter || isUnion)) {
      both(KyrSubdPositionKeep, KyrSubdPositionRemove);
    } else if (s == 3 && isDelta) {
      if (n == 2)
        both(KyrSubdPositionRemove, KyrSubdPositionKeep);
      else
        both(KyrSubdPositionKeep, KyrSubdPositionRemove);
    } else if (s == 3 && isDiff && n == 2) {
      both(KyrSubdPositionKeep, KyrSubdPositionRemove);
    } else if (s == 4 && (isInter || isUnion)) {
      both(KyrSubdPositionKeep, KyrSubdPositionRemove);
    } else {
      closing();
    }
    return;
  }

  // Outside the table no action is set: the table skin of a confused pair writes both. What
  // follows only verifies that the partners are still at the boundary position.
  if (p == KyrSubdPositionBoundary) {
    if (!_SharedFaces.GetCount()) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingFace* face = LiveFace(_SharedFaces[0]);
    KyrSubdFace* confused = face->GetConfusedFace();
    KyrSubdFace* flattened = face->GetFlattenedFace();
    if (confused) {
      KyrSubdIntersectionSkin* other = static_cast<KyrSubdBoundingFace*>(confused)->GetShared();
      if (!other || other->GetPropagPosiVs3DDisco() != KyrSubdPositionBoundary) {
        if (level >= ErrorISThreshold()) ThrowInaccurateContact(confused);
        KyrSubdBlockThrowInternalError();
      }
      if (!flattened) return;
    }
    if (!flattened) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionSkin* flatSkin = static_cast<KyrSubdBoundingFace*>(flattened)->GetShared();
    if (!flatSkin || flatSkin->GetPropagPosiVs3DDisco() != KyrSubdPositionBoundary)
      KyrSubdBlockThrowInternalError();
    return;
  }

  // Inside or outside, shared by two or more composite shells: an internal wall.
  if (n != 1) {
    // An n of 0 is removed here too, like three or more; with flag, even two sharings go.
    if (flag || n != 2) {
      Set(this, KyrSubdPositionRemove);
      return;
    }
    // Provisional Keep for two sharings: a union leaves it for both positions, an intersection
    // only inside, a delta only outside.
    Set(this, KyrSubdPositionKeep);
    if (isInter && p == KyrSubdPositionOut) Set(this, KyrSubdPositionRemove);
    if (isDelta && p == KyrSubdPositionIn) Set(this, KyrSubdPositionRemove);
    if (!isDiff) return;
    if (p == KyrSubdPositionOut) {
      if (!inT) Set(this, KyrSubdPositionRemove);
      return;
    }
    // Inside in a difference.
    if (!sharedFaceRule || !inT) {
      Set(this, KyrSubdPositionRemove);
      return;
    }
    // The zero test comes first: positions 0 and Out keep the skin, while In and Out remove it.
    // With no data, or with neither value present, the scan decides.
    if (_SharedFaceData) {
      const KyrSubdPosition* positions = _SharedFaceData->positions;
      if (positions[0] == 0 || positions[1] == 0) return;
      if (positions[0] == KyrSubdPositionOut || positions[1] == KyrSubdPositionOut) {
        Set(this, KyrSubdPositionRemove);
        return;
      }
    }
    KyrSubdBoolean first = KyrSubdBooleanFalse;
    KyrSubdBoolean second = KyrSubdBooleanFalse;
    ScanSharedFaceData(&first, &second, table);
    if (second != KyrSubdBooleanTrue) Set(this, KyrSubdPositionRemove);
    return;
  }

  // One sharing, inside or outside.
  Set(this, KyrSubdPositionRemove);
  if (IsOnFullShell() == KyrSubdBooleanTrue) return;
  if (p == KyrSubdPositionIn) {
    if (isInter || isDelta) {
      Set(this, KyrSubdPositionKeep);
    } else if (isDiff) {
      // An inside skin of the table goes from a difference unless the shared-face rule applies and
      // either scan result is true.
      if (inT) {
        if (sharedFaceRule) {
          KyrSubdBoolean first = KyrSubdBooleanFalse;
          KyrSubdBoolean second = KyrSubdBooleanFalse;
          ScanSharedFaceData(&first, &second, table);
          if (first == KyrSubdBooleanTrue || second == KyrSubdBooleanTrue) Set(this, KyrSubdPositionKeep);
        }
      } else if (!sharedFaceRule) {
        // Below the shared-face level an inside skin that is not in the table is kept without a
        // scan; from it on, a true first removes it.
        Set(this, KyrSubdPositionKeep);
      } else {
        KyrSubdBoolean first = KyrSubdBooleanFalse;
        KyrSubdBoolean second = KyrSubdBooleanFalse;
        ScanSharedFaceData(&first, &second, table);
        if (first != KyrSubdBooleanTrue) Set(this, KyrSubdPositionKeep);
      }
    }
    return;
  }
  // p is out here. Table membership matters only to a difference, which keeps the outside skins of
  // the table; an intersection keeps none.
  if (inT ? (isUnion || isDiff || isDelta) : (isUnion || isDelta)) Set(this, KyrSubdPositionKeep);
}
