#pragma once

#include <cstdint>

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOperation.h"
#include "KyrSubdPoolTable.h"

class KyrAdaptiveHashTable;
class KyrBody;
class KyrCellHashTable;
class KyrCloneManager;
class HashTableAssocList;
class KyrSubd3DBar;
class KyrSubd3DPath;
class KyrSubdArray3DConnectorP;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayEdgeP;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdArrayVolumeP;
class KyrSubdArrayVqEdgeP;
class KyrSubdBoundingFace;
class KyrSubdComponentShell;
class KyrSubdCompositeShell;
class KyrSubdCompositeVolume;
class KyrSubdEdgeCurve;
class KyrSubdFace;
class KyrSubdMultiVolume;
class KyrSubdParameters;
class KyrTopOpInError;
class KyrSubdVolume;
class KyrVqShell;

/// The positions on the two sides of a skin's face read from the shared-face data of a dynamic
/// boolean: the first for the side that agrees with the face's orientation in the skin, the
/// second for the other side, each with the volume it refers to.
struct KyrSubdSkinSharedFaceData {
  KyrSubdPosition positions[2] = {KyrSubdPositionUnset, KyrSubdPositionUnset};
  KyrSubdVolume* volumes[2] = {nullptr, nullptr};
};

/// One piece of a shell of an operand once the other operand has cut it: a connected set of
/// bounding faces, bounded by its scar (the edge curves along which the cut separated it from
/// the rest of its shell). It records the component shells of composite shells that use it (one,
/// or two of opposite orientations), its position against the other operand, the decision of the
/// operation (KEEP, REMOVE, KEEPBOUNDARY) and the links of the three-dimensional decomposition.
///
/// Links kept in step: every face of the skin names it as its shared skin and carries its
/// orientation there; every component shell of the skin names it; every scar edge counts it
/// among its scars (at most two) and names it in its twin data. A duplicate skin names this one
/// back. Serial numbers come from one process-wide counter that ResetCounter sets to 0; the
/// engine is not re-entrant across threads.
///
/// Allocation: the pool "KyrSubdIntersectionSkin" (TEMP family, 50 a block).
///
/// Errors: a null or collected face, component shell, edge curve or bar where one is required,
/// and an empty slot of one of the skin's arrays, raise the engine internal error 0x2000d; a
/// bar that does not match in Unset3DBar raises 0x2000c; an orientation or tri-state out of
/// range 0x20006. The dumps never fail.
class KyrSubdIntersectionSkin : public KyrSubdOccurence {
 public:
  KYR_SUBD_DECLARE_POOL();

  // ---- KyrSubdIntersectionSkin.cpp: data model ----------------------------------------------

  /// An empty skin with every position UNSET, its toggle value and manifold mark TRUE, the
  /// other tri-states FALSE (the bar side UNSET) and the next serial number.
  KyrSubdIntersectionSkin();
  /// Frees the shared-face data, clears the bar, the equivalent faces and the duplicate links.
  ~KyrSubdIntersectionSkin() override;

  /// Sets the serial counter of skins to 0.
  static void ResetCounter();
  /// The serial number.
  int GetNumber() const { return _Id; }

  /// 3.
  uint32_t GetSubdType() const override;
  /// "KyrSubdIntersectionSkin".
  const char* IsA() const override;
  /// Writes "IS" (`inLine` TRUE) or "SubdIntersectionSkin" into `buffer`; nothing without one.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// Null: a skin stands for no model cell.
  KyrVqCell* GetClass() const override;
  /// TRUE.
  KyrSubdBoolean IsIS() const override;
  /// The skin itself.
  KyrSubdIntersectionSkin* CastToIntersectionSkin() override;
  /// Takes the skin off its scar edges, deletes the edges to simplify and the shared-face data,
  /// leaves its container, clears the bar, the equivalent faces and both duplicate links.
  void DeleteFromArrays() override;
  /// DeleteFromArrays, then the occurrence's clean-up.
  void PreDeleteClean() override;
  /// TRUE and FALSE swap; UNSET stays.
  void ToggleSelection() override;
  /// The position reached by the three-dimensional disconnection.
  KyrSubdPosition RetrievePositionVs3DDisconnector() override;
  /// The model shell bound to the composite shell of the skin's only sharing.
  KyrVqShell* RetrieveShell() override;

  /// Sets the container (the volume the skin lies in); changing it while the skin is held as a
  /// content raises 0x2000d.
  void SetContainer(KyrSubdOccurence* container) override;
  KyrSubdOccurence* GetContainer() const override;
  /// FALSE.
  KyrSubdBoolean GetIsoDimContainer() override;
  KyrSubdOccurence* ReturnContainer() override;
  /// Clears the contained mark without control and forgets the container.
  void ResetContainer() override;
  /// Accepts 1 and -1 and changes nothing; any other value raises 0x2000d.
  void SetContainerDimension(int dimension) override;
  /// SetContainerDimension, then SetContainer.
  void SetContainerAndDimension(KyrSubdOccurence* container, int dimension) override;
  /// With `dimension` 1, `oldContainer` the container, the skin held as a content and
  /// `newContainer` set, the container becomes `newContainer`; 0x2000d otherwise.
  void ChangeContainerOfContent(KyrSubdOccurence* oldContainer, KyrSubdOccurence* newContainer,
                                int dimension) override;

  /// Appends `face` (live, else 0x2000d) to the faces, makes the skin its shared skin and
  /// stores `orientation` as its orientation there (1, -1 and 0 kept, any other value as 2).
  void AddBoundingFace(KyrSubdBoundingFace* face, KyrSubdBoolean orientation);
  /// Appends `component` (null: 0x2000d) to the sharings and makes the skin its skin.
  void AddComponentShell(KyrSubdComponentShell* component);
  /// Sets the bar of the three-dimensional decomposition, its side (TRUE, FALSE or UNSET, else
  /// 0x20006) and the bar's skin link (null bar: 0x2000d). A bar recorded before stops naming
  /// the skin.
  void Set3DBar(KyrSubd3DBar* bar, KyrSubdBoolean orientation);
  /// Clears the bar `bar` (the recorded bar or its opposite), both skin links and the side;
  /// another bar raises 0x2000c. Nothing happens when the skin has no bar.
  void Unset3DBar(KyrSubd3DBar* bar);
  /// Makes and fills the 3D connectors of the scar into `connectors` for the composite shell
  /// `composite` (3D path `path` or null, mode `mode`).
  void BuildScarConnectors(KyrSubdArray3DConnectorP* connectors, KyrSubdCompositeShell* composite,
                           KyrSubd3DPath* path, int mode);
  /// Makes the skin's bar for a volume graph and the connectors of its scar into `connectors`.
  void BuildVolumeGraphBar(KyrSubdArray3DConnectorP* connectors);
  /// Sets the flat-wall mark.
  void SetFlattened(KyrSubdBoolean value) { _Flattened = value; }
  /// Mode 1 adds `edge` to the edge curves to simplify unless it is there, mode -1 appends it;
  /// any other mode raises 0x2000d. The list is made on first use.
  void AddEdgeCurveToSimplify(KyrSubdEdgeCurve* edge, int mode);
  /// Mode 1 adds `edge` (live, else 0x2000d) to the scar unless it is there, counting the skin
  /// among its scars and naming it in its twin data; any other mode takes `edge` out of the
  /// scar array when it is there (the caller keeps the edge's own scar count).
  void SetScarEdgeCurve(KyrSubdEdgeCurve* edge, int mode);
  /// Takes the skin off every scar edge and off its twin data, then empties the scar.
  void TakeOffScars();
  /// For each face and its equivalent face (the other operand's face on the same surface
  /// piece, at the same index), the one whose surface more of the neighbours in `shell` continue
  /// stays (ties keep the face): a kept face's orientation against its class is reset and its
  /// equivalent face isolated and collected; otherwise the equivalent face takes the face's
  /// place (TakeEquivalentFace). The equivalent faces are forgotten at the end. Nothing without
  /// equivalent faces.
  void ResolveEquivalentFaces(KyrVqShell* shell);
  /// `equivalent` takes the place of `face` in its shells (orientation: the product of their
  /// orientations against their classes), in the journal (the modification of `face`'s cell
  /// into `equivalent`'s) and in the skin, with that product times `face`'s orientation
  /// against the skin; its scar edges among `scarClasses` join the scar (before the face
  /// leaves with `multiFace`, after it otherwise). A `face` the engine may delete
  /// (`modifiable` TRUE) is isolated and collected; an input face (FALSE) cleans its twins and
  /// leaves the skin; another answer is the internal error.
  void TakeEquivalentFace(KyrSubdBoundingFace* face, KyrSubdBoundingFace* equivalent,
                          KyrSubdBoolean modifiable, KyrSubdArrayVqEdgeP& scarClasses,
                          bool multiFace);

  /// The skin's step of the propagation of positions against the disconnector shell
  /// `disconnector` (KyrSubdIntersectionSkin_PositionCheck.cpp): each face from `firstIndex` on
  /// hands its adjacent faces to it (with `option`); contradictory positions are forgiven for a
  /// badly positioned skin whose scar lies against other volumes, analysed (`analysis` 1, or a
  /// contradiction) and, with `diagnose` 1, reported. 1 keeps the skin, 2 asks the caller to
  /// rebuild it. A multi-face BOUNDARY skin reported is the engine's internal error.
  int CheckPositionCompatibility(KyrVqShell* disconnector, int diagnose, int analysis,
                                 int firstIndex, unsigned char option);
  /// TRUE when every scar edge of the skin touches a shell of a volume other than the skin's.
  KyrSubdBoolean IsScarAgainstOtherVolume();
  /// 1 when two scar edge curves of the skin have one class, 0 otherwise.
  int HasRepeatedScarClass();

  // Accessors of the fields.
  KyrSubdArrayBoundingFaceP& GetSharedFaces() { return _SharedFaces; }
  KyrSubdArrayComponentShellP& GetSharings() { return _Sharings; }
  KyrSubdArrayEdgeCurveP& GetScar() { return _Scar; }
  KyrSubdArrayEdgeCurveP* GetAddEdgToSimplify() const { return _AddEdgToSimplify; }
  KyrSubdArrayBoundingFaceP& GetEquivalentFaces() { return _EquivalentFaces; }
  KyrSubdPosition GetPropagPosiVs3DDisco() const { return _PropagPosiVs3DDisco; }
  void SetPropagPosiVs3DDisco(KyrSubdPosition position) { _PropagPosiVs3DDisco = position; }
  KyrSubdPosition GetPosition() const { return _Position; }
  void SetPosition(KyrSubdPosition position) { _Position = position; }
  KyrSubdPosition GetAction() const { return _Action; }
  void SetAction(KyrSubdPosition action) { _Action = action; }
  KyrSubd3DBar* Get3DBar() const { return _3DBar; }
  KyrSubdBoolean Get3DBarOrientation() const { return _3DBarOrientation; }
  KyrSubdBoolean GetToggleValue() const { return _ToggleValue; }
  void SetToggleValue(KyrSubdBoolean value) { _ToggleValue = value; }
  KyrSubdBoolean GetToSimplify() const { return _ToSimplify; }
  void SetToSimplify(KyrSubdBoolean value) { _ToSimplify = value; }
  KyrSubdBoolean GetHasFreeEdges() const { return _HasFreeEdges; }
  void SetHasFreeEdges(KyrSubdBoolean value) { _HasFreeEdges = value; }
  KyrSubdBoolean GetIsManifold() const { return _IsManifold; }
  void SetIsManifold(KyrSubdBoolean value) { _IsManifold = value; }
  KyrSubdBoolean GetFlattened() const { return _Flattened; }
  KyrSubdBoolean GetPasseDroit() const { return _PasseDroit; }
  void SetPasseDroit(KyrSubdBoolean value) { _PasseDroit = value; }
  KyrSubdIntersectionSkin* GetDuplicate() const { return _Duplicate; }
  /// Links `other` (may be null) and this skin as each other's duplicate, after clearing the
  /// former links of both.
  void SetDuplicate(KyrSubdIntersectionSkin* other);
  bool GetIncompatiblePositions() const { return _IncompatiblePositions != 0; }
  void SetIncompatiblePositions(bool value) { _IncompatiblePositions = value ? 1 : 0; }
  KyrSubdSkinSharedFaceData* GetSharedFaceData() const { return _SharedFaceData; }
  /// Records the positions `first` and `second` with the volumes they refer to as the skin's
  /// shared-face data (KyrSubdIntersectionSkin_PositionPair.cpp); made on first use. A skin that
  /// already holds other positions refuses them (the engine internal error).
  void SetPositionPair(KyrSubdPosition first, KyrSubdPosition second, KyrSubdVolume* firstVolume,
                       KyrSubdVolume* secondVolume);

  // ---- KyrSubdIntersectionSkin_Fuse.cpp: fusion of boundary skins ---------------------------

  /// Fuses the skins of `skins` (BOUNDARY skins of one operand) that meet across scar edges
  /// whose model edge is met by exactly two scar edges of the set: each pair is tried in turn
  /// (TryToFuseBoundarySkins) and a skin fused into another leaves the array. `handed` receives
  /// the paired scar edges of each fusion. Both arrays must be given (else 0x2000d).
  static void FuseBoundarySkins(KyrSubdArrayIntersectionSkinP* skins, KyrSubdArrayEdgeP* handed);
  /// Tries to fuse `other` into `skin` across the scar edges of their work lists `mine` and
  /// `theirs` that lie on the same model edges: true when fused. A pair that does not pass the
  /// check leaves both lists without the examined edges, `index` (into `mine`) lowered by one
  /// for each edge taken out at or before it.
  static bool TryToFuseBoundarySkins(KyrSubdIntersectionSkin* skin, KyrSubdIntersectionSkin* other,
                                     KyrSubdArrayEdgeCurveP* mine, KyrSubdArrayEdgeCurveP* theirs,
                                     KyrSubdArrayEdgeP* handed, int& index);
  /// For each edge e of `first` and each edge f of `second`, in order, that share a class, f is
  /// appended to `pairedSecond` and e to `pairedFirst` (pairs at equal indexes). `other`, the
  /// two lists and the two outputs must be given (else 0x2000d).
  void PairEdgesByClass(KyrSubdIntersectionSkin* other, KyrSubdArrayEdgeCurveP* second,
                        KyrSubdArrayEdgeCurveP* first, KyrSubdArrayEdgeCurveP* pairedSecond,
                        KyrSubdArrayEdgeCurveP* pairedFirst);
  /// Appends to `selected`, in order, every edge of `edges` whose class (model edge) has its
  /// public cell in `cells`; an edge without class is passed over. A null argument or entry is a
  /// null report.
  static void SelectEdgesByCell(KyrSubdArrayEdgeCurveP* edges, KyrCellHashTable* cells,
                                KyrSubdArrayEdgeCurveP* selected);
  /// TRUE at the first pair (`first`[i], `second`[i]) of edges whose faces lie in loops that are
  /// not full, have no flattened face and have confused faces without flattened face, separate
  /// one pair of shells (so do their confused faces), and whose class's every occurrence has a
  /// face in a loop that is not full with a confused face; FALSE when none does.
  KyrSubdBoolean HasConfusedEdgePair(KyrSubdIntersectionSkin* other, KyrSubdArrayEdgeCurveP* first,
                                     KyrSubdArrayEdgeCurveP* second);
  /// This skin takes over `other` across the paired scar edges `mine` (of this skin) and
  /// `theirs` (of the other): its faces, its scar and the lists of the walk.
  KyrSubdBoolean Fuse(KyrSubdIntersectionSkin* other, KyrSubdArrayEdgeCurveP* mineList,
                      KyrSubdArrayEdgeCurveP* theirList, KyrSubdArrayEdgeCurveP* mine,
                      KyrSubdArrayEdgeCurveP* theirs, KyrSubdArrayEdgeP* handed, int& index);

  // ---- KyrSubdIntersectionSkin_Dump.cpp: dumps ------------------------------------------------

  using KyrSubdOccurence::Dump;
  /// The summary to the trace output: serial number, counts of faces, scar edges and
  /// sharings, position and action by name.
  void Dump();
  /// The occurrence's dump, then, for the full form (FALSE), every field of the skin.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;
  /// The name of a position or action code ("KyrSubdPositionOut" ...), "Problem" for 0 and
  /// for any value outside the table.
  static const char* PositionName(int position);

  // ---- KyrSubdIntersectionSkin_Faces.cpp: faces, shells, component shells ------------------

  /// Links each face to `shell` (non-null) with its orientation times `orientation`.
  void LinkFacesToShell(KyrVqShell* shell, KyrSubdBoolean orientation);
  /// Unlinks each face from `source` and links it to `target` (both non-null) with its
  /// orientation times `orientation`.
  void MoveFacesToShell(KyrVqShell* target, KyrVqShell* source, KyrSubdBoolean orientation);
  /// Unlinks each face from `shell` (non-null).
  void UnlinkFacesFromShell(KyrVqShell* shell);
  /// Hands every face to `target` (live) with its orientation times `orientation`; with
  /// `duplicate` non-zero both skins keep the faces and become each other's duplicate,
  /// otherwise this skin forgets them.
  void TransferFaces(KyrSubdIntersectionSkin* target, KyrSubdBoolean orientation,
                     int16_t duplicate);
  /// Makes every scar edge and every edge to simplify of this skin a twin shared with `target`
  /// (live): both lists are appended to the target's.
  void CopyScarTo(KyrSubdIntersectionSkin* target);
  /// Puts `newFace` (without skin) at the place of `oldFace` (of this skin) and answers its
  /// stored orientation, the old one's times `orientation`; the old face leaves with 2.
  KyrSubdBoolean ReplaceFace(KyrSubdBoundingFace* oldFace, KyrSubdBoundingFace* newFace,
                             KyrSubdBoolean orientation);
  /// Negates every face's orientation in the skin (2 stays 2).
  void InvertFacesOrientation();
  /// TRUE with two sharings of opposite orientations against their federators (another
  /// product raises 0x20006), FALSE with one; any other count raises 0x2000d.
  KyrSubdBoolean IsDoubleShared();
  /// The volumes and composite shells on the positive and negative side of a skin of two
  /// sharings.
  void CollectNeighbourhood(KyrSubdCompositeVolume*& positiveVolume,
                            KyrSubdCompositeVolume*& negativeVolume,
                            KyrSubdCompositeShell*& positiveShell,
                            KyrSubdCompositeShell*& negativeShell);
  /// The composite volume made by merging the two composite volumes around the skin: the merge
  /// across a wall (`MergeVolumesAcrossWall`), whose refusals it passes on
  /// (KyrSubdIntersectionSkin_MergeAcross.cpp).
  KyrSubdCompositeVolume* MergeAcross();
  /// Appends the composite volumes of the sharings not owned by `shell`, each once.
  void CollectOtherVolumes(KyrSubdCompositeShell* shell,
                           KyrListPtrOf<KyrSubdCompositeVolume>& volumes);
  /// TRUE when one sharing's composite shell is bound to `shell`.
  KyrSubdBoolean IsSharedByShell(KyrVqShell* shell);
  /// Whether one sharing's composite shell is bound to a shell of a volume.
  unsigned char IsInVolume();
  /// TRUE when the first sharing's bound shell is located full in its volume.
  KyrSubdBoolean IsOnFullShell();
  /// 1 when every edge of the skin without neighbour in the bound shell of `shell` is a scar
  /// edge, 0 otherwise (the free-edge mark must agree).
  int IsClosedInShell(KyrSubdCompositeShell* shell);
  /// Moves the scar onto the clones that `clones` gives for its model edges and faces.
  void TransferScarToClones(KyrCloneManager* clones);
  /// Records every bounding edge of the skin's loops, and its model edge, against the skin.
  void MapEdgesToSkin(HashTableAssocList& edges, HashTableAssocList& classes);
  /// Journals the deletion of the skin's free boundary edges.
  void ReportDeletedBoundaryEdges();
  /// Inserts into `cells` the model edges of the scar (and of the edges to simplify) to
  /// simplify with `skins`, when the skin is to be simplified.
  void CollectCellsToSimplify(KyrSubdArrayIntersectionSkinP* skins, KyrCellHashTable* cells);
  /// The pass-through mark.
  int GetStatus() const { return _PasseDroit; }

  // ---- KyrSubdIntersectionSkin_Scar.cpp: scar building and collections ----------------------

  /// Appends to the scar the edges of `face` (live) whose model edge is among `cutEdges`; an
  /// edge of another model edge replaces the edges to simplify on its model edge.
  void BuildScarFromFace(KyrSubdBoundingFace* face, KyrSubdArrayVqEdgeP* cutEdges);
  /// Takes over the scar of `other` (live) when the two skins become one.
  void AbsorbScar(KyrSubdIntersectionSkin* other);
  /// Links as twins the twins of two scar edges that run along one model edge.
  void RelinkTwinsOfDoubledScars();
  /// Marks this skin, and each skin across its scar in `shell`, to be simplified.
  void MarkToSimplifyAcrossScar(KyrVqShell* shell);
  /// Appends the edges of the skin's loops that are alone on their model edge and are no scar
  /// edge.
  void CollectBoundaryEdgeCurves(KyrSubdArrayEdgeP& edges);
  /// Appends one loop edge per model edge not in `skipped`; nothing for a skin of one face; an
  /// empty result for several faces raises 0x2000d.
  void CollectLoopEdges(KyrSubdArrayVqEdgeP& skipped, KyrSubdArrayEdgeP& edges);
  /// CollectLoopEdges after duplicating the skin's shell into the operation's body.
  void DuplicateShellAndCollectLoopEdges(KyrSubdArrayVqEdgeP& skipped, KyrSubdArrayEdgeP& edges);
  /// Appends the model edges of the scar, each once.
  void CollectScarClasses(KyrSubdArrayVqEdgeP& classes);
  /// Appends the input faces of the skin's face surfaces.
  void CollectInputFaces(KyrListPtrKyrTopology& faces);
  /// Raises the missed-confusion error of the first skin of `first`, else of `second`; with
  /// both empty, the fatal error "AssertionFailed:FirstMissedConfusion".
  [[noreturn]] static void ThrowFirstMissedConfusion(KyrSubdArrayIntersectionSkinP& first,
                                                     KyrSubdArrayIntersectionSkinP& second);

  // ---- KyrSubdIntersectionSkin_Sharings.cpp: sharings, side shells, internal walls -------

  /// Ends the sharing `component` (null: 0x2000d; not a sharing: 0x2000c) and makes the bound
  /// shell of its owner a side shell of the skin's faces that lie in it; the temporary mark of
  /// every face involved is put back as it was, also on error. The component loses its skin.
  void RemoveComponentShell(KyrSubdComponentShell* component);
  /// RemoveComponentShell for callers that have marked the faces of the owner's bound shell
  /// themselves: no mark is set or restored.
  void DetachComponentShell(KyrSubdComponentShell* component);
  /// Makes `shell` a side shell of every face (side 2 with `boundaryOnly`, 1 otherwise); with
  /// `boundaryOnly` a skin that is not BOUNDARY is left alone. The orientation is not read.
  void SetSideShellOfFaces(KyrVqShell* shell, KyrSubdBoolean orientation, int boundaryOnly);
  /// 1, with the skin added to `walls` once, for two sharings of opposite orientations against
  /// their federators (any other pair: 0x20006); -1 for one sharing; another count 0x2000d.
  int IsInternalWall(KyrSubdArrayIntersectionSkinP& walls);
  /// Merges the composite volumes on the two sides of a wall and answers the one that now lies
  /// on both sides.
  KyrSubdCompositeVolume* MergeVolumesAcrossWall();

  // ---- KyrSubdIntersectionSkin_Release.cpp: scar check, signature and release ----------------

  /// The scar, edge by edge with its position and model edge, to the trace output.
  void CheckScar();
  /// Looks for the open ends of the scar against `shell` and tries to close them: `status`
  /// becomes 2 when every open end closed, `confirmed` TRUE when the scar stays open, or when
  /// no open end was found outside a sewing (KyrSubdIntersectionSkin_Signature.cpp).
  void AnalyseScarSignature(KyrSubdParameters* parameters, KyrVqShell* shell, int mode, int& status,
                            int& confirmed);
  /// The "TopObInBoolIncompleteCut_ERR_4503" error of a scar whose IN and OUT edges do not
  /// match, located on the edges cut on both sides and on the others; the caller throws it.
  KyrTopOpInError* DiagnoseBadSignature(KyrListPtrKyrBody* saved);
  /// Releases the scar: twins and boundary-class twins cleaned (for `shell`); with `keep` 0 the
  /// scar and the edges to simplify are emptied, otherwise the scar is kept and the skin passes
  /// through. `edges`, when given, collects the model edges of more than two edge curves.
  void ReleaseScars(int keep, KyrSubdArrayVqEdgeP* edges, KyrVqShell* shell);
  /// Cleans the twins that other skins left on the edge curves of the scar's model edges.
  void CleanOtherSkinsTwins();
  /// Undoes the cut marks of the skin on its trimming shell.
  void Untouch();

  // ---- KyrSubdIntersectionSkin_Positions.cpp: positioning against the other operand -------

  void Isolate() override;
  KyrSubdBoolean IsolateCleaner() override;
  KyrSubdPosition IsPositionnedByMultiVolume(KyrSubdMultiVolume* multiVolume) override;
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags = nullptr) override;

  /// Flattens the skin onto `partner`, which it may set to null: AbsorbConfusedSkin.
  void FlattenOnConfused(const class KyrSoftwareConfiguration* configuration,
                         KyrSubdFace*& partner);
  /// Flattens a skin of several faces onto `partnerSkin` and removes from `faces` the faces it
  /// treated, the head face among them: AbsorbConfusedSkinFaces.
  void FlattenOnConfusedFaces(const class KyrSoftwareConfiguration* configuration,
                              class KyrSubdArrayFaceP& faces, KyrSubdIntersectionSkin* partnerSkin);

  // ---- KyrSubdIntersectionSkin_Absorb.cpp: the merge at flattening --------------------------

  /// This one-face boundary skin takes over the skin of `confused`, the face of the other
  /// operand confused with its face: the shells that hold `confused` take this skin's face in
  /// its place (orientation: the product of the two orientations against their classes);
  /// `confused` is then destroyed and cleared (below "Simplif_ConfusionFaces", or in the
  /// compatible operation), else kept among the equivalent faces; the other skin's component
  /// shells move here (orientation times the relative orientation of the faces) and the other
  /// skin is isolated and collected. Both skins must be BOUNDARY; from
  /// "SplitVolume_TreatIncompatibleSkins" on two that are not become INCOMPATIBLE and merge.
  /// Missing parameters, configuration, faces or skin are the internal error.
  void AbsorbConfusedSkin(const KyrSoftwareConfiguration* configuration, KyrSubdFace*& confused);
  /// The several-face form (from "Boolean_AllowMultiFaceBoundarySkins" on) over the confused
  /// faces of this skin's faces, all in `other`: each face of this skin leaves `faces` (it must
  /// be there), takes its confused face's places, and the confused face is kept or destroyed as
  /// above; the relative orientations must agree. The confused links of the faces that remain
  /// are cleared at the end.
  void AbsorbConfusedSkinFaces(const KyrSoftwareConfiguration* configuration,
                               KyrSubdArrayFaceP& faces, KyrSubdIntersectionSkin* other);
  /// Keeps in this skin's list of edges to simplify (required) only the edges whose model edge
  /// `other`'s list holds too; an emptied list is deleted.
  void IntersectEdgesToSimplify(KyrSubdIntersectionSkin* other);
  /// Sets the to-be-deleted flag.
  void SetToBeDeleted(int value);
  /// The to-be-deleted flag: 1 for a skin that the selection deletes; 0 at creation.
  int GetToBeDeleted() const { return _ToBeDeleted; }
  /// Deletes `skins` together: their component shells leave their composite shells and are
  /// deleted, their scars are released, the deletion of their faces is journaled and the skins
  /// go to the garbage.
  static void DeleteSkins(KyrSubdArrayIntersectionSkinP& skins);
  /// Removes `skins` with their faces: each skin's component shells leave their composite
  /// shells and are deleted, the twins of its scar edges doubled on one model edge are relinked
  /// and its scar released, the deletion of each face's model face is journaled, each face is
  /// isolated and collected, and the skin is collected. From the level "Boolean_ProtectInputs"
  /// on (general level of the session's configuration) a face of a frozen model face only loses
  /// its skin link, and the internal error follows the last skin: a removal may not destroy a
  /// face of an input body. Below that level a face whose frozen model face refuses to lose it
  /// raises the freeze error before anything changes. An empty slot is 0x2000d.
  static void RemoveSkins(KyrSubdArrayIntersectionSkinP& skins);

  // ---- Positioning against a multi-volume (KyrSubdIntersectionSkin_PositionVsMultiVolume.cpp) -

  /// A propagated position other than UNKNOWN and UNSET is answered as it stands. Otherwise the
  /// skin is positioned against the volumes of `multiVolume` (null: 0x2000d): the propagated
  /// position takes the answer, which also goes into the last classified position (-1 to 7) or
  /// the action (8 to 10); an IN skin without container becomes a content of the volume found
  /// (another container, or a volume found for another answer, is 0x2000d).
  KyrSubdPosition PositionVsMultiVolume(KyrSubdMultiVolume* multiVolume);
  /// A skin of two or more faces gets REMOVE as propagated position and action, and answers it;
  /// a smaller one answers its propagated position unchanged.
  KyrSubdPosition RemoveIfSeveralFaces();

  // Skins lying on each other (KyrSubdIntersectionSkin_ConfusedSkins.cpp).
  /// TRUE when this skin and `other` (null: 0x2000d) have as many faces and each face of either
  /// faces, as confused or flattened partner, a face of the other; `bothToRemove` is TRUE when
  /// every such link is a flattened one. Itself or a dead skin answers FALSE.
  KyrSubdBoolean IsConfusedWith(KyrSubdIntersectionSkin* other, KyrSubdBoolean& bothToRemove);
  // ---- Classification and positioning against the other operand
  // (KyrSubdIntersectionSkin_Classify*.cpp)
  /// The skin's position against `multiVolume` (live, else 0x2000d): a propagated position is
  /// answered as it stands (an IN one finds its volume as the level says); an open one is
  /// settled by the flat-wall test, the regularisation rule or, with `geometric`, the geometry,
  /// and stored. An IN skin found in a volume becomes that volume's content.
  KyrSubdPosition ComputePositionVsMultiVolume(KyrSubdMultiVolume* multiVolume,
                                               unsigned char geometric);
  /// The volume of `volumes` that holds this IN skin (else internal error): its container, the
  /// only volume, the one its scar touches, or the one the geometry finds; null otherwise.
  KyrSubdVolume* RetrieveContainingVolume(KyrSubdArrayVolumeP& volumes);
  /// The one volume of `volumes` whose shells the scar touches (strict test), null for none; two
  /// raise the internal error, an empty slot 0x2000d, a test neither TRUE nor FALSE 0x20006.
  KyrSubdVolume* FindConnectedVolume(KyrSubdArrayVolumeP& volumes);
  /// The position of the skin's faces against `volumes` (none: OUT), the volumes its scar
  /// touches first: BOUNDARY there answers GEOMBOUNDARY, IN names the volume in `found`. Then
  /// every volume, where BOUNDARY follows the level (GEOMBOUNDARY from
  /// "Boolean_FixMissedConfusions" on; below it only a fast run accepts it). Another answer raises
  /// 0x20003.
  KyrSubdPosition PositionVsVolumes(KyrSubdArrayVolumeP& volumes, KyrSubdVolume*& found);
  /// The position of the skin's faces against `volume` (KyrSubdVolume::CalculateContainerPosition:
  /// a point of each face away from its scars, then samples beside its edges): IN, OUT, KEEP or
  /// REMOVE from the first face that decides, else BOUNDARY or UNKNOWN. Within a session only.
  KyrSubdPosition PositionVsContainer(KyrSubdVolume* volume);
  /// Whether one face of the skin is bounded by edges of at least two model edges.
  bool HasFaceWithSeveralBoundaryEdges();
  /// Writes KEEP, REMOVE or KEEPBOUNDARY into the action and propagated position for the
  /// operation, from the propagated position, the sharings and whether the skin is in `table`
  /// (the first operand's skins); OUT, IN and BOUNDARY skins only. `inVolume` FALSE for a skin
  /// of a free shell; `removed`, when given, collects boundary pairs that close nothing.
  void ClassifySkin(KyrSubdOperation operation, KyrAdaptiveHashTable* table,
                    KyrSubdBoolean inVolume, KyrSubdArrayIntersectionSkinP* removed,
                    unsigned char flag);
  /// Whether the scar touches a shell of `volume` (live, else 0x2000d): without `strict`, TRUE
  /// at the first scar edge whose model edge has an occurrence on such a shell; with it, TRUE
  /// when some edge does and no other edge leaves the skin (no twin of this skin, no wall).
  KyrSubdBoolean IsConnectedToVolume(KyrSubdVolume* volume, int strict);
  /// Whether the skin is a flat wall inside the volume of its own shell: no free edge, a scar
  /// whose model edges each come twice, and an edge of at most two faces in the shell (mode 1:
  /// TRUE, marked flattened; otherwise FALSE) or, all edges with three faces or more, mode 1
  /// (TRUE, marked) or the point/volume ray near the skin's shared faces within the shell's box:
  /// FALSE when it finds a point inside, else TRUE, marked.
  KyrSubdBoolean DetectFlattened(int mode);

  // ---- Decisions from the neighbourhood, removal, sewing and shared-face data of skins -------
  // (KyrSubdIntersectionSkin_ClassifyScars.cpp, _ClassifyRemoval.cpp, _Sew.cpp, _SharedFace.cpp)

  /// Reads the shared-face data of the skins connected to this one along the interface of two
  /// volumes (`table`: the skins of the first operand) into the two flags the classification
  /// turns into its decision; contradictory records raise 0x2000d.
  void ScanSharedFaceData(KyrSubdBoolean* first, KyrSubdBoolean* second,
                          KyrAdaptiveHashTable* table);

  /// For the operation (0 intersection, 1 union, 2 difference; another code raises 0x2000d) and
  /// the skin tables of the first (`own`) and second (`other`) operands: at the first scar edge
  /// whose model edge carries no other scar edge of this skin and whose neighbours are all
  /// decided and in one of the tables, the skin becomes KEEP when an odd number of them is kept
  /// for the operation (a KEEPBOUNDARY neighbour counts one half), REMOVE otherwise (an odd
  /// number of halves raises 0x2000d). Unchanged when no scar edge decides.
  void TakeDecisionAnalysingScars(KyrSubdOperation operation, KyrAdaptiveHashTable* own,
                                  KyrAdaptiveHashTable* other);
  /// For a KEEPBOUNDARY skin: between it and the skin of its first face's confused face (also
  /// KEEPBOUNDARY, else 0x2000d), keeps one (KEEP, its face's orientation against its model
  /// face undetermined) and removes the other. From the level that asks for it the skin of one
  /// sharing wins over the skin of two; otherwise, the kept skins around the scar on either
  /// support surface decide, `preferThis` on a tie. The removed skin goes to `removed` when
  /// given, else its face cleans its loop scars.
  void TreatKeepBoundaryConflict(KyrSubdBoolean preferThis, KyrSubdArrayIntersectionSkinP* removed);
  /// Of the three coincident skins of a flattened boundary situation, removes the two that agree
  /// in membership of `table` and gives the third the decision of its single neighbour across
  /// a scar edge (REMOVE when none decides). A skin none of whose faces has several boundary
  /// edges is removed at once.
  void SimplifyFlattenedSituation(KyrAdaptiveHashTable* table);
  /// 1 or -1: the side of the first face's material against its confused face's, read along
  /// its first loop (the sign of KyrSubdBoundingFace::EvalNormalDotTangent, each normal turned
  /// to its face's material).
  int SideOfFirstFace();
  /// Sews the skin into `composite` (its only component shell is this skin's, of orientation
  /// `orientation`; the session's current shell is the composite's shell): across each scar
  /// edge with one or two neighbours, the skin continuing the material is kept and joins the
  /// receiving composite shell, the skin on this skin's side is removed. A continuing skin
  /// already kept in a free composite shell of `multiVolume` merges this composite into that one
  /// (answer 1; -1 otherwise). No scar: "TopOpInSewSkinBoundaryNoLaid_ERR_6451"; a neighbour
  /// decided otherwise: "TopObInBoolImpossibleSewing_ERR_4505"; no scar edge with at most two
  /// neighbours, or inconsistent links: 0x2000d.
  int Sew(KyrSubdMultiVolume* multiVolume, KyrSubdCompositeShell* composite,
          KyrSubdBoolean orientation);
  /// Adds to `queue` the skins across this skin's scar that continue the walk between the
  /// volumes `x` and `y` (all four arguments required): not OUT, not visited, contained in one
  /// of the two volumes and with a side shell in the other.
  void CollectConnectedSkins(KyrSubdArrayIntersectionSkinP* visited,
                             KyrSubdArrayIntersectionSkinP* queue, KyrSubdOccurence* x,
                             KyrSubdOccurence* y);
  /// Removes the single component shell (exactly one, else 0x2000d) from the skin and its
  /// composite shell, deletes it and isolates the skin.
  void RemoveSingleComponent();
  /// Takes a skin without sharing (else 0x2000d) out of the subdivision: its faces forget it
  /// (their orientation against it undetermined unless it has a mutual duplicate), modifiable
  /// faces go to the session's isolation holder and are released, frozen ones clean the twins of
  /// their loops, deletions are journaled, the scar is emptied. The bar link is left as it is.
  void RemoveAfterHealing();
  // ---- Missed confusions (KyrSubdIntersectionSkin_MissedConfusion.cpp) -----------------------
  /// Repairs a missed confusion between this skin and `other` (live, else 0x2000d): FALSE when
  /// the scars differ in size or `other`'s scar holds a model edge that this one does not; TRUE
  /// when the pair was matched face for face and linked; `cut` tells whether a face was cut.
  /// Face counts that do not fit the inner edges raise 0x2000d.
  KyrSubdBoolean TreatMissedConfusion(KyrSubdIntersectionSkin* other, KyrSubdBoolean& cut);
  /// Cuts the single face of `other` along `edges` (inner edges of this skin of several faces)
  /// and links each face of this skin with the face cut from it that matches it.
  void CutAndLink(KyrSubdIntersectionSkin* other, KyrSubdArrayEdgeP& edges);
  /// A new "TopObInBoolMissedConfusion_ERR_4507" whose diagnosis shows a body made of the
  /// model edges of the scar; the scar is released. The caller throws it.
  KyrTopOpInError* DiagnoseMissedConfusion();
  /// Appends to `located` the topologies of the skin, which locate an error on it: the model
  /// face of each of its faces, in order (a face without model face adds nothing; a null face
  /// raises 0x2000d).
  void AddTopologiesToList(KyrListPtrKyrTopology& located);
  /// Releases a treated skin: its only sharing (else 0x2000d) leaves the skin and its composite
  /// shell and is deleted; the skin is isolated.
  void DetachFromComposite();
  // Skins lying on each other (KyrSubdIntersectionSkin_ConfusedSkins.cpp).
  /// Links the single faces of this skin and `other` as confused faces, or as flattened faces
  /// when `other` is BOUNDARY already (edges `own` and `theirs` on one model edge, both or
  /// neither); both skins end BOUNDARY and a confused `other` leaves its container.
  void LinkConfusedSkins(KyrSubdIntersectionSkin* other, KyrSubdEdgeCurve* own,
                         KyrSubdEdgeCurve* theirs);
  /// Flattens this skin against `other` when the edges of `first` and `second` pair up: each
  /// face then gets a one-face skin linked with the other's face of the same boundary, and both
  /// skins are emptied (TRUE). An edge left without partner changes nothing else (FALSE).
  KyrSubdBoolean FlattenAgainst(KyrSubdIntersectionSkin* other, KyrSubdArrayEdgeP& first,
                                KyrSubdArrayEdgeP& second);
  /// The skin of the model face confused with this skin's first face: null without face, when
  /// that face has no confused face or it is no model face, and for a skin of several faces
  /// below "Boolean_AllowMultiFaceBoundarySkins". A missing first face raises 0x2000d.
  KyrSubdIntersectionSkin* GetBoundarySupport();

  // ---- Position against a disconnector (KyrSubdIntersectionSkin_Disconnector.cpp) -----------
  /// The side (1 or -1) of the skin against the wires of `wireBody` along the scar edges that
  /// lie on its wire edges; 2 when none does. A contradiction between two scar edges gives 6
  /// with `toleranceMode` -1; otherwise the flattening test (`testBody`'s upward links made
  /// first when given) may answer 2, else the propagation error 0x20008 (two wires) or the
  /// internal error 0x20003 (one wire, older levels). `flattening` receives the flattening
  /// test's answer, -1 when it did not run.
  KyrSubdPosition ComputePositionVsWire(class KyrVqBody* wireBody, class KyrVqBody* testBody,
                                        int toleranceMode, int& flattening);
  /// The skin's position from its scar edges that lie on `edges` (model edges, required, else
  /// 0x2000d); UNKNOWN when none does; INCOMPATIBLE stops the walk.
  KyrSubdPosition ComputePositionVsEdges(KyrListPtrKyrEdge* edges, int toleranceMode);
  /// The skin's position from the positions its scar edges received from the 3D disconnection.
  /// From "Fix_EdgeTwinning_In_ISCreation" on (level of `configuration`, 0 without), a scar edge
  /// without real twin brings in the skins of the same operand sharing the other twin-less edge
  /// curves of its model edge, whose scars count as well.
  KyrSubdPosition ComputePositionVs3DDisconnector(int toleranceMode,
                                                  class KyrSoftwareConfiguration* configuration);
  /// One step of the above over `group`: this skin's scar edges with a real twin combine into
  /// `position`; the others bring into `group` the skins sharing the twin-less edge curves of
  /// their model edge (of the same operand when `context` is given). A null scar entry raises
  /// 0x2000d.
  void PropagatePositionThroughScar(KyrSubdPosition& position, KyrSubdArrayIntersectionSkinP& group,
                                    int toleranceMode, class KyrSubdContextForFastRunExt* context);
  /// `position` merged with the position of the scar edge curve `scar` (live, else 0x2000d)
  /// against the 3D disconnector; with `restriction`, a scar edge outside it leaves `position`
  /// (UNSET read as UNKNOWN). IN against OUT gives INCOMPATIBLE with `toleranceMode` -1 and
  /// otherwise raises the propagation error 0x20006 after a debug save or a hint on the trace
  /// output; a BOUNDARY scar edge raises 0x2000d.
  KyrSubdPosition CombineScarPosition(KyrSubdEdgeCurve* scar, KyrSubdPosition position,
                                      KyrSubdArrayEdgeP* restriction, int toleranceMode);
  /// The orientation (1 or -1) of this skin lying on the disconnector against `shell`: its first
  /// face's orientation against `shell` times that against its confused face times the side of
  /// the confused face (or of its container) on which a shell lies (only a left one 1, only a
  /// right one -1). Below "Boolean_AllowMultiFaceBoundarySkins" (level of `configuration`, else
  /// of the session's) a skin of several faces, a propagated position other than UNKNOWN or
  /// BOUNDARY, missing faces, shells on both sides or none, or a product that is not 1 or -1
  /// raise 0x2000d (KyrSubdIntersectionSkin_Disconnector.cpp).
  int OrientationVsShell(KyrVqShell* shell, const class KyrSoftwareConfiguration* configuration);
  /// The skin's position read from the disconnector edges facing its scar edges (OUT, IN or
  /// UNKNOWN), also stored on the skin and handed to the skins across its twins; owed.
  KyrSubdPosition PositionFromDisconnector();
  // Skins after an interior healing (KyrSubdIntersectionSkin_Healing.cpp).
  /// For a skin of exactly one face (else the internal error): without a live confused partner
  /// of its face, 0 and nothing changes; otherwise the partner's skin (live, with one sharing) is
  /// taken off its scars, loses its component shell, is removed after healing and collected, and
  /// the answer is -1 (keep this skin) when the two faces agree in orientation against their
  /// model faces and their skins, 1 (remove) when they disagree. An orientation left undetermined
  /// raises the internal error before anything changes.
  int RemoveConfusedSkin();
  /// Sets the flattened mark of this skin and of the skins across its scar edges in `shell`;
  /// both edge curves of each such pair are listed to be simplified.
  void MarkWithNeighbours(KyrVqShell* shell);
  /// Cleans the twins of the engine edges of the model edges of the scar that lie in the scar
  /// of another skin. A skin without scar edges is an internal error.
  void CleanNeighbourScarTwins();
  /// The removal test of a skin after an interior healing: -1 (keep) for a skin whose boundary
  /// mark is not FALSE; 1 (remove) sets the to-be-deleted flag. `mode` is -1.
  int IsToRemoveAfterHealing(int mode);

 private:
  // Makes this IN skin a content of `volume` (null: nothing); another answer or another
  // container raise the internal error.
  void SettleInVolume(KyrSubdVolume* volume, KyrSubdPosition position);

  // Clears the duplicate links of this skin and of its duplicate.
  void ClearDuplicate();
  // Clears the bar, its side and the bar's skin link when it names this skin; with
  // `skinGoing`, the opposite bar's skin link too.
  void ClearBarLinks(bool skinGoing);

  KyrSubdOccurence* _Container = nullptr;
  KyrSubdArrayBoundingFaceP _SharedFaces;
  KyrSubdArrayComponentShellP _Sharings;
  KyrSubdArrayEdgeCurveP _Scar;
  KyrSubdPosition _PropagPosiVs3DDisco = KyrSubdPositionUnset;
  KyrSubdPosition _Position = KyrSubdPositionUnset;
  KyrSubdPosition _Action = KyrSubdPositionUnset;
  KyrSubd3DBar* _3DBar = nullptr;
  KyrSubdBoolean _3DBarOrientation = KyrSubdBooleanUnset;
  KyrSubdBoolean _ToggleValue = KyrSubdBooleanTrue;
  KyrSubdBoolean _ToSimplify = KyrSubdBooleanFalse;
  int32_t _Id = 0;
  KyrSubdArrayEdgeCurveP* _AddEdgToSimplify = nullptr;
  KyrSubdBoolean _HasFreeEdges = KyrSubdBooleanFalse;
  KyrSubdBoolean _IsManifold = KyrSubdBooleanTrue;
  KyrSubdBoolean _Flattened = KyrSubdBooleanFalse;
  KyrSubdBoolean _PasseDroit = KyrSubdBooleanFalse;
  KyrSubdIntersectionSkin* _Duplicate = nullptr;
  KyrSubdArrayBoundingFaceP _EquivalentFaces;
  unsigned char _IncompatiblePositions = 0;
  KyrSubdSkinSharedFaceData* _SharedFaceData = nullptr;
  int32_t _ToBeDeleted = 0;
};

/// A body of the skin's faces for a debug save: one shell, in a domain of dimension 3, holding
/// every face of the skin with orientation 1, made in the engine's factory.
KyrBody* KyrSubdBodyOfSkinFaces(KyrSubdIntersectionSkin* skin);
