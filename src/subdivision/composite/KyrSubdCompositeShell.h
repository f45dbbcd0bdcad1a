#pragma once

#include <cstdint>

#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayCompositeShellP.h"
#include "KyrSubdPoolTable.h"
#include "KyrSubdTypes.h"

class KyrCellHashTable;
class KyrCloneManager;
class KyrMathPoint;
class KyrSubd3DBar;
class KyrSubd3DPath;
class KyrSubdArray3DConnectorP;
class KyrSubdArrayArrayEdgePP;
class KyrSubdArrayArrayVqEdgePP;
class KyrSubdArrayBoolean;
class KyrSubdArrayBoundingFaceP;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqEdgeP;
class KyrSubdArrayVqShellP;
class KyrSubdComponentShell;
class KyrSubdCompositeVolume;
class KyrSubdIntersectionSkin;
class KyrSubdBoundingBoxXYZ;
class KyrSubdOccurence;
class KyrSubdVolume;
class KyrVqCell;
class KyrVqShell;
template <class T>
class KyrListPtrOf;

/// A shell of the subdivision result described by the intersection skins that make it up. Each
/// use of a skin is a component shell that records the skin and the orientation in which this
/// composite shell takes it. A composite shell may be bound to the model shell it stands for
/// (the binding is mutual), may belong to a composite volume as its outer or one of its inner
/// shells, and keeps the composite shells linked to it as neighbours.
///
/// `_FaceSource` says how the composite shell is read: 1 through its bound shell (its faces are
/// the shell's faces), -1 through its component shells (the faces of their skins).
///
/// Allocation: the pool "KyrSubdCompositeShell" (TEMP family, 50 a block).
///
/// Errors (engine internal error): 0x2000d for an empty slot, a null argument or a generic
/// failure; 0x2000c for a missing or mismatched link (a component's skin or owner, the shell's
/// back-pointer, two federators); 0x20006 for an orientation that is UNSET or not 1 or -1, or a
/// side out of range; 0x20007 for a shell located neither outer nor inner; 0x20003 for a ray
/// answer outside its codes. `BuildVolume` fails with the operator error
/// "TopObInBoolImpossibleSewing_ERR_4505" when the sewn shell's orientation disagrees with the
/// shells around it.
class KyrSubdCompositeShell {
 public:
  KYR_SUBD_DECLARE_POOL();

  // ---- KyrSubdCompositeShell.cpp: data model and component shells --------------------------

  /// An empty composite shell: no volume (orientation UNSET), no component, no shell,
  /// `_ImportedSkins` UNSET, no box, no neighbour, `_FaceSource` 1.
  KyrSubdCompositeShell();
  /// Deletes the box and clears the volume and shell links; component shells and skins are
  /// released by the owner before (`Isolate`, `ReleaseComponents`, `Destroy`).
  virtual ~KyrSubdCompositeShell();

  /// Slot `index` of one of the composite shells' arrays for writing, the array extended as
  /// needed; a negative index raises the array error 0x20009.
  template <class Array>
  static auto& ComponentSlot(Array& array, int index) {
    return array[index];
  }
  /// TRUE when `other` (required, else 0x2000d) and this composite shell are linked as
  /// neighbours: the shorter of the two lists is searched.
  KyrSubdBoolean IsIntersectedWith(const KyrSubdCompositeShell* other) const;

  /// Binds the shell (non-null; the composite shell must be unbound).
  void SetShell(KyrVqShell* shell);
  /// Unbinds `shell`, which must be the bound shell; nothing changes on an error.
  void UnsetShell(KyrVqShell* shell);
  /// Clears the binding; the shell's back-pointer only when it names this composite shell.
  void ClearShellBinding();

  /// A new component shell on the skin of `bar` with the orientation of the bar against the
  /// skin, appended to the skin's sharings and to the components; `_FaceSource` becomes -1.
  /// Answers the slot of the new component shell.
  int AddComponentShell(KyrSubd3DBar* bar);
  /// Appends `component` (non-null) with `orientation` and this composite shell as its owner.
  void AppendComponent(KyrSubdComponentShell* component, KyrSubdBoolean orientation);
  /// Takes `component` out of the components: owner null, orientation UNSET; the skin keeps it.
  void RemoveComponent(KyrSubdComponentShell* component);
  /// Removes and deletes the components on `skin`; 1 when one was removed, else -1.
  int RemoveComponentsOnSkin(KyrSubdIntersectionSkin* skin);
  /// Removes and deletes both components of the internal wall `skin`.
  void RemoveInternalWall(KyrSubdIntersectionSkin* skin);
  /// Moves every component of `other` into this composite shell except those on `skin`,
  /// which are deleted; `other` is isolated.
  void Absorb(KyrSubdCompositeShell* other, KyrSubdIntersectionSkin* skin);
  /// Unbinds the shell (its back-pointer must name this composite shell, else 0x2000c) and
  /// removes and deletes every component; skins left without sharing stay alive.
  void Isolate();
  /// Deletes every component; a skin left without sharing is released with its scars and goes
  /// to the garbage list. The binding is cleared.
  void ReleaseComponents();

  /// Links `other` (non-null) and this composite shell as neighbours, both ways.
  void LinkNeighbours(KyrSubdCompositeShell* other);
  /// Empties the neighbours.
  void ClearNeighbours() { _Neighbours.Reset(); }

  /// 1 when this composite shell is the outer shell of its volume (required), else -1.
  int GetLocationInVolume() const;
  /// The bound shell; unbound with one component, the model shell on one side of the first
  /// face of its skin; else null.
  KyrVqShell* GetSupportShell();
  /// With one component whose skin has no scar, the shell on the one set side of its first
  /// face; null otherwise.
  KyrVqShell* GetSupportShellIfUncut();
  /// Appends the faces of the skins of all components, in order.
  void GetAllFaces(KyrSubdArrayBoundingFaceP& faces);
  /// Appends each face with its orientation in this composite shell.
  void GetFacesAndOri(KyrSubdArrayBoundingFaceP& faces, KyrSubdArrayBoolean& orientations);
  /// 1 as soon as the skin of a component has two sharings, -1 when none has.
  int HasDoubleSharedSkin();
  /// Adds the federators on the positive and on the negative side of every component.
  void CollectAdjacentFederators(KyrSubdArrayOccurenceP& plus, KyrSubdArrayOccurenceP& minus);
  /// The line "      KyrSubdCompositeShell : " and the address, then the summary dump of the
  /// skin of every component.
  void Dump();
  /// Toggles the selection of every component's skin.
  void ToggleSelection();
  /// Forwarders to every component's skin.
  void CleanSkinScars(int mode);
  void UpdateLinks(int mode);
  void TransferScarsToClones(KyrCloneManager* clones);
  void CollectAdjacentVolumes(KyrListPtrOf<KyrSubdCompositeVolume>& volumes);
  void UntouchSkins();
  /// The skin of the bounding face of the model face `face` replaces it by the bounding face of
  /// the model face `clone`, with the replaced face's orientation times `orientation`.
  void ReportFaceClone(KyrVqCell* face, KyrVqCell* clone, KyrSubdBoolean orientation);
  /// Clean-up of the engine's end: the skins go to `leftovers` (when given); with mode 1 the
  /// components are deleted and the binding cleared. Answers -1.
  int SubdCleaner(int mode, KyrSubdArrayIntersectionSkinP* leftovers);

  /// The union of the boxes of the faces of the component skins, computed at the first query
  /// and kept.
  KyrSubdBoundingBoxXYZ* GetBox();
  /// The orientation of the composite shell against the volume it bounds (1 or -1, 0 when no
  /// face gives an answer); mode 1 reads the support shell, -1 the support shell if uncut.
  int CalculateOrientation(int mode);
  /// The orientation found by rays from the faces, 0 when no face gives an answer.
  int CalculateShellOrientation();
  /// The position of `point`: -1 OUT, 1 IN, or 3 BOUNDARY with `cell` set to the cell the
  /// point lies on.
  int CalculatePosition(const KyrMathPoint& point, int mode, KyrSubdOccurence*& cell);
  /// The adjacent shells across the kept double-shared skins, by federator.
  void CollectAdjacentShells(KyrSubdArrayOccurenceP* volumes, KyrSubdArrayVqShellP* outers,
                             KyrSubdArrayVqShellP* inners, KyrSubdArrayVqShellP* freeShells);

  // ---- KyrSubdCompositeShell_Build.cpp: building and sewing ---------------------------------

  /// The model shell of this composite shell: made in the result body and bound when unbound,
  /// else taken out of its federator.
  KyrVqShell* ProvideShell();
  /// A copy (no volume, `_FaceSource` 1) with one new component per component; mode 0 keeps the
  /// skins, another mode uses duplicate skins.
  KyrSubdCompositeShell* Duplicate(int mode);
  /// Feeds the three-dimensional decomposition graph with one bar per component.
  void Fill3DGraph(KyrSubdArray3DConnectorP* connectors, KyrSubd3DPath* path, int mode);
  /// One model shell per connected piece, appended to `shells`.
  void SplitIntoConnectedShells(KyrSubdArrayVqShellP& shells);
  /// One intersection skin per connected piece, appended to `skins`.
  void MergeSkinsOfConnectedSets(KyrSubdArrayIntersectionSkinP& skins);
  /// Keeps the skins on side `side` of the other operand; 1 when nothing was removed, 2 else.
  int RelimitSkins(KyrSubdBoolean side);
  /// Keeps the skins closed in the bound shell.
  void RelimitSkinsForSewing();
  /// Moves the faces of the skins shared with another composite shell into its shell.
  void TransferSharedSkinFaces();
  /// TransferSharedSkinFaces, then the result body takes the bound shell as a domain.
  KyrVqShell* TransferAndAddToBody();
  /// Closes the composite shell with skins of its neighbour, then TransferSharedSkinFaces.
  void CompleteVolume();
  /// The result volume of the sewn shell among the adjacent shells of `CollectAdjacentShells`.
  KyrSubdVolume* BuildVolume(KyrSubdArrayOccurenceP* volumes, KyrSubdArrayVqShellP* outers,
                             KyrSubdArrayVqShellP* inners);
  /// Journal items for the skins whose position stayed UNKNOWN: a deletion for each of their
  /// scar edges outside `edgeLists` (the shell's free-edge chains, required), a keep for each
  /// listed edge whose face lies on such a skin. Only in reporting mode 1 with a journal.
  void JournalUndecidedSkins(KyrSubdArrayArrayEdgePP* edgeLists);

  // ---- KyrSubdCompositeShell_Dissolve.cpp: dissolution and internal walls -------------------

  /// Dissolves the composite shell into its bound shell on side `side` (1 or -1).
  void DissolveOnSide(KyrSubdBoolean side, KyrSubdArrayVqEdgeP* watched, KyrSubdArrayVqEdgeP* edges,
                      KyrCellHashTable* cells, int mode);
  /// Every BOUNDARY skin resolves its equivalent faces against the bound shell (required).
  void TreatBoundarySkins();
  /// The cells to simplify along the scars of the skins to simplify.
  KyrCellHashTable* BuildSimplificationTable(KyrCellHashTable* cells);
  /// Appends the model edges of the scars of every skin.
  void CollectScarClasses(KyrSubdArrayVqEdgeP& edges);
  /// Runs the simplification of the bound shell by the cells of `cells`.
  void SimplifyCells(KyrCellHashTable* cells);
  /// Wall skins go to `walls`; skins used once are marked to simplify.
  void MarkSkinsToSimplify(KyrSubdArrayIntersectionSkinP& walls);
  /// Destroys the composite shell's components and, recursively, its neighbours across skins.
  void Destroy(KyrSubdBoolean recursive);

  // Accessors of the fields.
  KyrSubdCompositeVolume* GetVolume() const { return _Volume; }
  KyrSubdBoolean GetOriVsVolume() const { return _OriVsVolume; }
  /// Set and cleared together by the composite volume.
  void SetVolume(KyrSubdCompositeVolume* volume, KyrSubdBoolean orientation) {
    _Volume = volume;
    _OriVsVolume = orientation;
  }
  KyrSubdArrayComponentShellP& GetComponents() { return _Components; }
  int GetNbComponentShells() const { return _Components.GetCount(); }
  KyrVqShell* GetShell() const { return _Shell; }
  KyrSubdBoolean GetImportedSkins() const { return _ImportedSkins; }
  void SetImportedSkins(KyrSubdBoolean value) { _ImportedSkins = value; }
  KyrSubdArrayCompositeShellP& GetNeighbours() { return _Neighbours; }
  int32_t GetFaceSource() const { return _FaceSource; }
  void SetFaceSource(int32_t source) { _FaceSource = source; }
  /// The box when computed, else null.
  KyrSubdBoundingBoxXYZ* GetCachedBox() const { return _Box; }

  // Disconnection bookkeeping of the bound shell.
  /// The disconnection state: -1 while the bound shell is not disconnected, 1 once it is.
  int32_t GetDisconnectionState() const { return _DisconnectionState; }
  void SetDisconnectionState(int32_t state) { _DisconnectionState = state; }
  /// The empty mark: 1 while the composite shell was made empty for its shell and no component
  /// was built, -1 otherwise.
  int32_t GetEmptyMark() const { return _EmptyMark; }
  void SetEmptyMark(int32_t mark) { _EmptyMark = mark; }

 private:
  // The component at `i` (an empty slot raises 0x2000d).
  KyrSubdComponentShell* ComponentAt(int i) const;
  // The skin of the component at `i`, which must be alive (0x2000d).
  KyrSubdIntersectionSkin* LiveSkinAt(int i) const;
  // Removes `component` from this composite shell and from its skin, then deletes it.
  void DropComponent(KyrSubdComponentShell* component);

  KyrSubdCompositeVolume* _Volume = nullptr;
  KyrSubdBoolean _OriVsVolume = KyrSubdBooleanUnset;
  KyrSubdArrayComponentShellP _Components{25};
  KyrVqShell* _Shell = nullptr;
  KyrSubdBoolean _ImportedSkins = KyrSubdBooleanUnset;
  KyrSubdBoundingBoxXYZ* _Box = nullptr;
  KyrSubdArrayCompositeShellP _Neighbours{4};
  int32_t _FaceSource = 1;
  int32_t _DisconnectionState = -1;
  int32_t _EmptyMark = -1;
};
