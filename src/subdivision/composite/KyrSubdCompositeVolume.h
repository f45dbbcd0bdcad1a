#pragma once

#include <cstdint>

#include "KyrSubdArrayCompositeShellP.h"
#include "KyrSubdPoolTable.h"
#include "KyrSubdTypes.h"

class KyrCellHashTable;
class KyrSubd3DPath;
class KyrSubdArray3DConnectorP;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdArrayVqEdgeP;
class KyrSubdCompositeShell;
class KyrSubdUpperDimContainer;
class KyrSubdVolume;
class KyrVqDomain;
template <class T>
class KyrListPtrOf;

/// A volume of the subdivision result described by composite shells: one outer composite shell
/// and any number of inner ones, each with its orientation in the volume. It becomes an engine
/// volume of the result body (`CreateVolume`), is split by the decomposition graph when its
/// shells do not bound one volume (`Decompose`), and is dissolved shell by shell at the end of
/// the operation (`DissolveOnSide`). It does not own its composite shells: callers isolate or
/// destroy them before deleting it.
///
/// Allocation: the pool "KyrSubdCompositeVolume" (TEMP family, 50 a block).
///
/// Errors (engine internal error): a missing outer shell where one is required, a second outer
/// shell, a null composite shell, a bound outer shell whose model shell still has a live
/// federator in `CreateVolume` (0x2000d); an empty slot of the inner list (0x2000d); an answer
/// other than 1 or -1 from `HasDoubleSharedSkin`, and a location other than 1 or -1 in
/// `AbsorbVolume` (0x20006).
class KyrSubdCompositeVolume {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// No outer shell, no inner shell, `_HasSharedSkins` and `_Merged` -1, selection 1.
  KyrSubdCompositeVolume() = default;
  /// Clears the outer shell and frees the inner list; deletes no composite shell.
  virtual ~KyrSubdCompositeVolume();

  /// Sets the outer shell (non-null; the volume must have none) with its orientation.
  void SetOuterShell(KyrSubdCompositeShell* shell, KyrSubdBoolean orientation);
  /// Clears the outer shell `shell` (which must be it); the shell's orientation becomes UNSET.
  void UnsetOuterShell(KyrSubdCompositeShell* shell);
  /// Appends the inner shell `shell` (non-null) with its orientation.
  void AddInnerShell(KyrSubdCompositeShell* shell, KyrSubdBoolean orientation);
  /// Every shell leaves the volume (volume null, orientation UNSET); the lists are emptied.
  void Isolate();
  /// Isolate, for the engine volume's cleaner.
  void IsolateCleaner() { Isolate(); }
  /// Every shell is detached, isolated and deleted.
  void DestroyShells();
  /// The federator of the model shell bound to the outer shell (required), null when unbound.
  KyrSubdUpperDimContainer* GetFederator();
  /// The inner shells.
  KyrSubdArrayCompositeShellP& GetInnerShells() { return _InnerShells; }
  KyrSubdCompositeShell* GetOuterShell() const { return _OuterShell; }
  int32_t GetHasSharedSkins() const { return _HasSharedSkins; }
  int32_t GetMerged() const { return _Merged; }
  void SetMerged(int32_t merged) { _Merged = merged; }
  /// The lump the volume was put in by the spreading of lumps over connected volumes, null
  /// before.
  KyrVqDomain* GetLump() const { return _Lump; }
  void SetLump(KyrVqDomain* lump) { _Lump = lump; }
  /// 1 once the volume absorbed the engine volume confused with it, else 0.
  int32_t GetConfusionMark() const { return _ConfusionMark; }
  void SetConfusionMark(int32_t mark) { _ConfusionMark = mark; }

  /// The composite shell members applied to the outer shell (required), then to each inner one.
  void Fill3DGraph(KyrSubdArray3DConnectorP* connectors, KyrSubd3DPath* path, int mode);
  void CollectAdjacentVolumes(KyrListPtrOf<KyrSubdCompositeVolume>& volumes);
  void MarkSkinsToSimplify(KyrSubdArrayIntersectionSkinP& walls);
  /// The selection value swaps 1 and -1 (2, undetermined, and 0 stay), then every composite
  /// shell toggles the selection of its skins.
  void ToggleSelection();
  /// The selection value of the volume, the side the trimmed build reads as kept (1) or
  /// removed (-1); 0 or 2 (undetermined) otherwise. 1 for a new volume.
  KyrSubdBoolean GetSelection() const { return _Selection; }
  void SetSelection(KyrSubdBoolean selection) { _Selection = selection; }

  /// A copy whose shells are the duplicates (`KyrSubdCompositeShell::Duplicate` with `mode`) of
  /// these, with the same orientations, `_Merged` and selection value.
  KyrSubdCompositeVolume* Duplicate(int mode);
  /// The engine volume of a new model volume of the result body, bounded by the model shells of
  /// the composite shells.
  KyrSubdVolume* CreateVolume();
  /// 1 when a composite shell of the volume uses a skin of two sharings, else -1.
  void ComputeHasSharedSkins();
  /// Appends to `skins` the skin of every component of the outer shell, then of each inner
  /// shell, each once (KyrSubdCompositeVolume_Skins.cpp); a component without live skin raises
  /// 0x2000d.
  void RetrieveSkins(KyrSubdArrayIntersectionSkinP& skins);
  /// CreateVolume, whose volume then federates the outer shell (KyrSubdCompositeVolume_Skins.cpp).
  void CreateFederatorVolume();
  /// CreateVolume, split by the decomposition graph when the shells do not bound one volume.
  void Decompose();
  /// Dissolves every shell on `side` and deletes it; the lists are emptied.
  void DissolveOnSide(KyrSubdBoolean side, KyrSubdArrayVqEdgeP* watched, KyrSubdArrayVqEdgeP* edges,
                      KyrCellHashTable* cells);
  /// Moves the composite shells of `other` into this volume across its composite shell
  /// `shell`, which is deleted together with `other`.
  void AbsorbVolume(KyrSubdCompositeVolume* other, KyrSubdCompositeShell* shell);

 private:
  // The inner shell at `i` (an empty slot raises 0x2000d).
  KyrSubdCompositeShell* InnerAt(int i) const;
  // The outer shell, required.
  KyrSubdCompositeShell* RequiredOuter() const;

  KyrSubdCompositeShell* _OuterShell = nullptr;
  KyrSubdArrayCompositeShellP _InnerShells{4};
  int32_t _HasSharedSkins = -1;
  int32_t _Merged = -1;
  KyrVqDomain* _Lump = nullptr;
  int32_t _ConfusionMark = 0;
  KyrSubdBoolean _Selection = KyrSubdBooleanTrue;
};
