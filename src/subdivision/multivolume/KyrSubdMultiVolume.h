#pragma once

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdArrayVqWireP.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdOperation.h"
#include "KyrSubdPoolTable.h"

class HashTableAssocList;
class KyrAdaptiveHashTable;
class KyrGeoFactory;
class KyrMathBox;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrSubdArrayEdgeP;
class KyrSubdArrayIntersectionSkinP;
class KyrTopOpInError;
class KyrSubdArrayVqVolumeP;
class KyrSubdSmartManager;
class KyrSubdBoundingBoxXYZ;
class KyrVqBody;
class KyrVqSmartBodyDuplicator;
class KyrVqduplicateManager;

/// The subdivision engine's container of one operand of a cutting operation: the engine volumes
/// of the operand's volumes, its free shells, its wires and its isolated vertices. It is an
/// occurrence itself, standing for no model cell. It owns its bounding box and its report
/// journal; it owns none of what its arrays point to.
///
/// State: the four arrays; the bounding box of everything added (null until the first filling,
/// never recomputed afterwards); the 3D-only mark (0); whether the three-dimensional
/// disconnection may run on it (1); the body it was filled from while there was only one, and
/// the single-body flag (1 until a second, different body is added, then 0 for good); the
/// report journal of the topology intersection (null but between that intersection and its
/// hand-over).
///
/// Errors: every inconsistency (a null array entry, a null body, an object of the wrong kind, a
/// wire or vertex domain outside the operations 9, 11 and 12, a missing engine volume or box)
/// raises the engine internal error 0x2000d. The engine stages that are not built yet raise the
/// model's 0x20001 with their name.
class KyrSubdMultiVolume : public KyrSubdOccurence {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// A multi-volume with empty arrays, no box, 3D-only mark 0, 3D disconnection allowed, no
  /// body, single-body flag 1 and no report journal.
  KyrSubdMultiVolume();
  /// DeleteFromArrays, then the arrays.
  ~KyrSubdMultiVolume() override;

  // ---- KyrSubdMultiVolume.cpp: identity and small overrides ------------------------------

  /// 5.
  uint32_t GetSubdType() const override;
  /// "KyrSubdMultiVolume".
  const char* IsA() const override;
  /// Writes "MVOL" (`inLine` TRUE) or "SubdMultiVolume" into `buffer`; nothing without buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// Null: a multi-volume stands for no model cell.
  KyrVqCell* GetClass() const override;
  /// Null.
  KyrSubdOccurence* RetrieveConfusedOccurence() override;
  /// TRUE.
  KyrSubdBoolean IsMV() const override;
  /// TRUE.
  KyrSubdBoolean IsTouched() override;
  /// TRUE.
  KyrSubdBoolean IsModifiable() override;
  /// Inside a boolean session (kind TRUE), drops null shell entries and removes from the array,
  /// and from their factory, the free shells that no volume owns and that are not frozen; then
  /// deletes the box and the report journal and forgets the body.
  void DeleteFromArrays() override;
  /// The box of everything added; 0x2000d without box.
  KyrSubdBoundingBox* CalculateBoxOnSupport() override;
  /// Copies the mathematical box of CalculateBoxOnSupport into `box`.
  void GetMathBox(KyrMathBox& box) override;
  /// For each volume, the composite shell of each of its shells, then the composite shell of
  /// each free shell, dumped; a shell without composite shell raises 0x2000d.
  void DumpComposite() override;

  // ---- KyrSubdMultiVolume_Fill.cpp: filling from a body -----------------------------------

  /// Records `body` as the source (null: 0x2000d): the first body is kept while it is the only
  /// one; a second, different body clears it and the single-body flag for good.
  void AddOriginalVqBody(KyrVqBody* body);
  /// Adds every domain of `body` in order: the engine volumes of a lump, a free shell, and,
  /// only under the operations 9, 11 and 12, a wire or the vertex of a vertex-in-volume domain;
  /// the box grows by each (a vertex's box inflated by the factory resolution). Anything of
  /// the wrong kind, a missing or collected engine volume, and a wire or vertex under another
  /// operation raise 0x2000d. May be called more than once.
  void FillWithBody(KyrVqBody* body);
  /// Adds the chosen `domains` of `body`: lumps add their engine volumes and shells add
  /// themselves as FillWithBody does; other domains are skipped. A null list is a null report.
  void ExtractVolumesAndAddItToThis(KyrListPtrKyrDomain* domains, KyrVqBody* body);

  /// Appends to the matching array (a null entry is stored as it is given).
  void AddVolume(KyrSubdVolume* volume) { _Volumes.Add(volume); }
  void AddShell(KyrVqShell* shell) { _Shells.Add(shell); }
  void AddWire(KyrVqWire* wire) { _Wires.Add(wire); }
  void AddVertex(KyrVqVertex* vertex) { _Vertices.Add(vertex); }
  /// The arrays themselves (the caller may modify them).
  KyrSubdArrayVolumeP& GetVolumes() { return _Volumes; }
  KyrSubdArrayVqShellP& GetShells() { return _Shells; }
  KyrSubdArrayVqWireP& GetWires() { return _Wires; }
  KyrSubdArrayVqVertexP& GetVertices() { return _Vertices; }
  /// The body recorded as the only source, null when none or when several were added.
  KyrVqBody* GetSingleOriginalVqBody() const { return _SingleOriginalVqBody; }
  /// 1 while no second, different body was added.
  int16_t GetSingleBodyOnly() const { return _SingleBodyOnly; }
  /// The report journal of the topology intersection, null when none.
  KyrOrxJournalList* GetReportJournal() const { return _ReportJournal; }
  /// Hands `journal` (may be null) over to the multi-volume, which deletes a former one.
  void SetReportJournal(KyrOrxJournalList* journal);

  /// Sets the 3D-only mark read by the isolation of the multi-volume.
  void SetOnly3D(int value) { _only3D = value; }
  /// The 3D-only mark.
  int GetOnly3D() const { return _only3D; }
  /// Whether the three-dimensional disconnection may run on this operand (1 at construction).
  unsigned char GetDisco3DAllowed() const { return _Disco3DAllowed; }
  /// Sets it.
  void SetDisco3DAllowed(unsigned char allowed) { _Disco3DAllowed = allowed; }

  // ---- KyrSubdMultiVolume_Queries.cpp: queries ---------------------------------------------

  /// TRUE when there is at least one volume and no free shell, wire or vertex; FALSE otherwise.
  KyrSubdBoolean IsPureVolumic() const;
  /// Appends, volume by volume, the volume's located domains that are shells, then the free
  /// shells.
  void GetAllShells(KyrSubdArrayVqShellP& shells);
  /// The number of faces of every shell located in a volume and of every free shell.
  int GetNbFaces();
  /// The number of free shells plus, for each volume, its number of located domains.
  int GetTotalNbShells();
  /// GetBoundariesWithoutVolume with the without-volume flag FALSE.
  void GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension, KyrSubdBoolean recursive,
                     KyrSubdArrayBoolean* flags = nullptr) override;
  /// Appends the boundary occurrences of `dimension` (3, 2, 1, 0; -1 every dimension) in the
  /// order volumes, free shells, wires, vertices, with their orientations in `flags` when given
  /// (1, -1, or 2 for none). With `withoutVolume` TRUE the volumes' own boundaries stand in for
  /// the volumes; with `recursive` TRUE the boundaries of the boundaries below are added too.
  /// A face without engine face is left out; null entries raise 0x2000d.
  void GetBoundariesWithoutVolume(KyrSubdArrayOccurenceP& result, int dimension,
                                  KyrSubdBoolean recursive, KyrSubdArrayBoolean* flags,
                                  KyrSubdBoolean withoutVolume);
  /// Runs KyrSubdFace::ActivateVerticesInFace with `vertices` (null: 0x2000d) on every engine
  /// face of the multi-volume; a face that is no face surface raises 0x2000d.
  void ActivateVerticesInFace(KyrSubdArrayOccurenceP* vertices);
  /// KyrVqShell::CleanLower2Dim on every shell of every volume, then on every free shell.
  void CleanLower2Dim();
  /// The position against the volumes of a point inside `face` next to `edge` (ratio 0.5):
  /// the first volume that answers IN or BOUNDARY decides; OUT when there is no volume or all
  /// answer OUT; UNKNOWN otherwise.
  KyrSubdPosition PositionFaceNearEdge(KyrSubdOccurence* face, KyrSubdOccurence* edge);
  // KyrSubdMultiVolume_PositionNearEdge.cpp
  /// PositionFaceNearEdge against the operands' original volumes: each volume is replaced by its
  /// original through the session's volume duplication memory when there is one (a null or
  /// dead original raises 0x2000d).
  KyrSubdPosition PositionNearEdge(KyrSubdOccurence* face, KyrSubdOccurence* edge);

  // ---- KyrSubdMultiVolume_Stages.cpp: the engine stages ----------------------------------

  /// Each volume propagates its matter into `domain` (a new lump of the session's body when
  /// null), `occurrences` filtering; in the compatible operation the free shells also become one
  /// shell per skin, the edges of free wires that bound no face join the session's current
  /// occurrences (from the full-wire level on, not those full in some volume), and the free
  /// vertices' vertex-in-volume domains go to the session's body. Without session parameters: a
  /// null report and nothing done; null entries and missing lists or body: 0x2000d.
  void PropagateManifolds(KyrVqDomain* domain, KyrSubdArrayOccurenceP* occurrences) override;
  /// IntersectAndDuplicateTouchedFaces with `multiVolume`, without occurrences or duplicator.
  void IsSmartifiedByMultiVolume(KyrSubdMultiVolume* multiVolume, KyrSubdOccurence*& first,
                                 KyrSubdOccurence*& second) override;

  // ---- Isolation and the contents of finished volumes (KyrSubdMultiVolume_Contents.cpp) -----
  /// Isolates the occurrence part of a multi-volume that holds no volume any more (0x2000d
  /// otherwise), then its free shells: with the only-3D flag each goes, its composite shell
  /// dissolved, to the session's result body (required, else 0x2000d) and the array is emptied;
  /// without it a shell without federator lets its used faces go, loses its composite shell and,
  /// unless frozen, is isolated, and a shell with a federator only lets its used faces go.
  void Isolate() override;
  /// Empties the live `volume` (else 0x2000d) of its lower-dimension contents; in the compatible
  /// operation the contents held in a contents array go first.
  static void TreatLowerDimContents(KyrSubdVolume* volume);

  // ---- Disconnection, positioning and retrieval of skins, decisions from scars -------------
  // KyrSubdMultiVolume_Disconnect.cpp: disconnection and relimitation of shells.

  /// Disconnects every shell of the volumes (KyrVqShell::Disconnect with mode 1 and FALSE) and
  /// then each volume's full wires, then every free shell. A null volume or shell, or a wire of
  /// a volume at another location than full (2), raises 0x2000d.
  void DisconnectShells();
  /// Each volume disconnects its boundary with FALSE, each free shell is disconnected with mode
  /// 1 and `state`, each free wire closes its definition and is disconnected. Null entries
  /// raise 0x2000d.
  void DisconnectBoundary(KyrSubdBoolean state) override;
  /// Moves the result of the volumes' interior disconnection into a new multi-volume appended
  /// to `results`; answers 2. Needs a session; 0x2000d for null entries and a forbidden 3D
  /// disconnection, 0x20006 for a volume whose modifiability is neither TRUE nor FALSE. On
  /// error the new multi-volume is destroyed and the error passes on.
  KyrSubdStatus DisconnectInterior(KyrSubdArrayOccurenceP& results) override;
  /// Disconnects the shells of `other` (alive, else 0x2000d) and of this operand, then selects
  /// the skins of each against the other's shells. The session's fast-run context, when one is
  /// active, is told before and after the disconnection.
  void MutualDisconnectShells(KyrSubdMultiVolume* other);
  /// Disconnects every shell of `other` (alive, else 0x2000d) and selects it against this
  /// multi-volume with full classification; the skins found on the geometric boundary are
  /// appended to `boundarySkins` (may be null when none can be). This operand is left alone.
  void RelimitShells(KyrSubdMultiVolume* other, KyrSubdArrayIntersectionSkinP* boundarySkins);
  /// RelimitShells for the one `shell` (null: 0x2000d).
  void RelimitShell(KyrVqShell* shell, KyrSubdArrayIntersectionSkinP* boundarySkins);

  // KyrSubdMultiVolume_Position.cpp: positioning of skins and separation test.

  /// Positions every skin of this multi-volume against `other` and appends to `found` (null:
  /// 0x2000d once a skin needs it) the skins left on its geometric boundary (7). Nothing when
  /// this multi-volume is collected.
  void PositionAllSkinsVsMultiVolume(KyrSubdMultiVolume* other,
                                     KyrSubdArrayIntersectionSkinP* found);
  /// Positions the skins of `other` against this one into `otherSkins`, then this one's into
  /// `thisSkins`, checks the crossings across scars (from the level that asks for it) and
  /// computes the missed confusions; the crossing error is raised only after that. A missing
  /// configuration or other: 0x2000d.
  void MutuallyPositionSkins(KyrSubdMultiVolume* other, KyrSoftwareConfiguration* configuration,
                             KyrSubdArrayIntersectionSkinP& thisSkins,
                             KyrSubdArrayIntersectionSkinP& otherSkins);
  /// The separation test of two operands: disconnects and positions both, and raises
  /// "TopObInBoolMissedConfusion_ERR_4507" when a skin stays on the other's geometric boundary.
  /// The session's current occurrence list is cleaned of collected entries on every exit.
  /// Answers 1.
  KyrSubdStatus IsSeparatedByMultiVolume(KyrSubdMultiVolume* separator,
                                         KyrSubdArrayOccurenceP& pieces) override;
  /// The position of `other` (alive, else 0x2000d) against this multi-volume, written into
  /// `position` and answered; an occurrence without that query raises 0x20002.
  KyrSubdPosition Position(KyrSubdOccurence* other, KyrSubdPosition& position) override;

  // KyrSubdMultiVolume_Retrieve.cpp: retrieval of skins, shells and lost confusions.

  /// Appends, once per array, the alive skins of the volumes' shells to `all` and `onShells`
  /// and the volumes' skin contents to `all` and `inVolumes`, then (when `all` or `onShells` is
  /// given) the skins of the free shells to both. Null arrays are skipped.
  void RetrieveAllSkins(KyrSubdArrayIntersectionSkinP* all, KyrSubdArrayIntersectionSkinP* onShells,
                        KyrSubdArrayIntersectionSkinP* inVolumes);
  /// A new table (owned by the caller, never null) of the alive skins of the volumes' shells
  /// (`fromVolumes` 1) and of the free shells (`fromFreeShells` 1).
  KyrAdaptiveHashTable* RetrieveIS(unsigned char fromVolumes, unsigned char fromFreeShells);
  /// Appends the skins of the volumes (KyrSubdVolume::RetrieveIS), then of the free shells.
  void RetrieveIS(KyrSubdArrayIntersectionSkinP& skins);
  /// A new array (owned by the caller) of the volumes' shells, then the free shells.
  KyrSubdArrayVqShellP* RetrieveShells();
  /// Takes out of `skins` (null: 0x2000d) those confused with a skin of this multi-volume; a
  /// pair that is to be removed loses its components. Below the level of
  /// "Boolean_FixMissedConfusions" a skin without partner raises
  /// "TopObInBoolMissedConfusion_ERR_4507"; from it on, it stays in the array.
  void RetrieveLostConfusion(KyrSubdArrayIntersectionSkinP* skins);
  /// Recomputes the touched state of the engine face of every touched face of the shells of
  /// `multiVolume` (null: a null report).
  static void ResetIsTouchForFaces(KyrSoftwareConfiguration* configuration,
                                   KyrSubdMultiVolume* multiVolume);

  // KyrSubdMultiVolume_Scars.cpp: decisions from scars and the missing-crossing check.

  /// Lets every skin of the volumes' shells of this multi-volume, then of `other`, whose
  /// position is unknown or unset take its decision from its scars. Needs a session whose
  /// operation is an intersection, a union or a difference, and `other` alive (else 0x2000d).
  void TakeDecisionsAnalysingScars(KyrSubdMultiVolume* other);
  /// Null when the skins met across the scars of `skins` are positioned as `multiVolume` says;
  /// otherwise a new "TopObInTopoInaccurateContact_ERR_4526" located on the skins (owned by the
  /// caller; null when no body could be made). Raises only for null entries (0x2000d).
  static KyrTopOpInError* CheckMissingCrossingBetweenShells(
      KyrSubdArrayIntersectionSkinP& skins, KyrSubdMultiVolume* multiVolume,
      KyrSoftwareConfiguration* configuration);

  // ---- Selection of skins (KyrSubdMultiVolume_Select.cpp) ----------------------------------
  /// SelectShell on every shell of `other`'s volumes (live, else 0x2000d), then on its free
  /// shells; a null volume or shell raises 0x2000d.
  void SelectShells(KyrSubdMultiVolume* other, KyrSubdArrayIntersectionSkinP* boundarySkins,
                    unsigned char fullClassification);
  /// Positions the skin of every component of `shell`'s composite shell (both required, else
  /// 0x2000d) against this multi-volume; a skin still open takes the answer. A GEOMBOUNDARY skin
  /// joins `boundarySkins` once (required then, else 0x2000d); an answer other than OUT, IN,
  /// UNKNOWN, BOUNDARY, GEOMBOUNDARY, KEEP or REMOVE raises 0x20003.
  void SelectShell(KyrVqShell* shell, KyrSubdArrayIntersectionSkinP* boundarySkins,
                   unsigned char fullClassification);

  // ---- KyrSubdMultiVolume_Intersect.cpp: the topology intersection stage -------------------

  /// Intersects the topology of this operand with `other` (not null, not collected: else the
  /// engine internal error 0x2000d) and brings both into the state the disconnection expects:
  /// pairwise intersection, report and missing, homogenisation of cuttings, global missing,
  /// checks of dead ends and scars, journal. Every occurrence made is appended to
  /// `occurrences` (null: a list of the call's own serves). With `hasIntersection` the call only
  /// tests whether the operands meet: the int is set to 0, then 1 at the first intersection,
  /// and nothing is left behind (a TRUE result in that mode is the engine internal error).
  /// Answers TRUE when something was intersected, FALSE when nothing was (boxes apart), 0 when
  /// the pieces disagree. Takes the multi-process lock for the whole call and releases it on
  /// every exit; a collector is made for the call when the session has none; the session's
  /// current occurrence list is as it was on every exit. A platform error of the stages is
  /// raised again after the release; the remaining stages do not run.
  KyrSubdBoolean IntersectTopologyMulti(KyrSubdMultiVolume* other,
                                        KyrSubdArrayOccurenceP* occurrences,
                                        int* hasIntersection);
  /// The engine's tri-state "or": TRUE when either is TRUE, FALSE when both are FALSE, UNSET
  /// when both are UNSET, 0 otherwise.
  static KyrSubdBoolean CombineResults(KyrSubdBoolean a, KyrSubdBoolean b);

  // ---- KyrSubdMultiVolume_IntersectPairs.cpp: pairwise intersection of the contents ---------

  using KyrSubdOccurence::IntersectTopology;
  /// Intersects every content of this operand (A) with every content of `other` (B): volumes,
  /// free shells, free wires, free vertices, and the wires inside volumes, pairs filtered by
  /// their boxes (tolerance 0). Each elementary intersection writes into `receiving`, which is
  /// appended to `occurrences` and emptied after each pair (and at the end of every phase).
  /// Free vertices that fall on the other's shells or wires leave their operand; two free
  /// vertices that meet are merged into A. With `hasIntersection`, the first intersection
  /// found sets `stop` TRUE and ends the call. `smart` (may be null) goes to the shell pairs;
  /// `touchedVolumes` (may be null) receives, in the compatible operation, the model volumes
  /// whose box meets an item of the other operand. Answers TRUE when anything was touched,
  /// FALSE when nothing was. B or a list missing: internal error 0x2000c; a null content:
  /// 0x2000d.
  KyrSubdBoolean IntersectTopology(KyrSubdMultiVolume*& other,
                                   KyrSubdArrayOccurenceP*& occurrences,
                                   KyrSubdArrayOccurenceP*& receiving, int*& hasIntersection,
                                   KyrSubdBoolean& stop, KyrSubdSmartManager* smart,
                                   KyrSubdArrayVqVolumeP* touchedVolumes);

  // ---- KyrSubdMultiVolume_IntersectReport.cpp: report and missing, cutting removal ---------

  /// Installs the intersection vertices' find-wire routine in the session (it stays), then
  /// has every touched shell (of the volumes, then free) report its cuttings and look for
  /// missing intersections (KyrVqShell::ReportAndMissing with `occurrences`, no face list and
  /// `scar`), and every touched wire homogenise its confusions on one side. A non-shell domain
  /// of a volume must be full (location 2); a vertex in a volume needs the level that allows
  /// it. Missing parameters, null entries, other domains: internal error 0x2000d.
  void ReportAndMissing(KyrSubdArrayOccurenceP* occurrences, unsigned char* scar);
  /// Removes the cuttings of the domains of the model volumes, then of the free shells; free
  /// wires and vertices keep theirs. A volume without model volume: internal error 0x2000d.
  void RemoveCuttings() override;

  // ---- KyrSubdMultiVolume_IntersectServices.cpp: cleaner, check, dump, small services ------

  using KyrSubdOccurence::SubdCleaner;
  /// Runs every shell's cleaner (volume shells, then free shells) with `mode`: FALSE reports
  /// the leftovers on the trace output and prints the separator line, TRUE isolates and
  /// collects them (a platform error of one leftover is flushed). `label` is not interpreted.
  /// Answers TRUE when no shell reported leftovers, FALSE otherwise.
  KyrSubdBoolean SubdCleaner(KyrSubdBoolean mode, const char* label);
  /// The self-check of every volume, free shell, free wire and free vertex, in that order; a
  /// null entry is the engine internal error.
  void SubdCheck() override;
  /// The occurrence dump, then in mode FALSE the volumes (short dumps), the free shells
  /// ("VqShl[tag]"), "AUCUN" for an empty list, and the 3D-only value.
  void SubdDumpDebug(KyrSubdBoolean inLine) override;
  /// Flags every touched shell (volume shells, then free shells) for homogenisation.
  void SetHomogenize();
  /// Each free shell simplifies its intersection skins; volume shells are not visited.
  void SimplifyIs();
  /// The volumes clean their compatible results with `side`, then the free wires clear their
  /// disconnection data.
  void _CleanCompatibleResults(KyrSubdBoolean side);
  /// Pairs the volumes of this multi-volume with their confused volumes in the other
  /// multi-volume (`others` must hold exactly it, alive), the pairs going to new multi-volumes
  /// appended to `created`; then appends this multi-volume to `results`. The three arrays must
  /// be given (else the engine internal error). Of a pair, the other's volume absorbs this one's
  /// when its model volume is frozen, else this one's absorbs the other's; the modification is
  /// journalled when the session journals.
  void SimplifyConfusedOccurence(KyrSubdArrayOccurenceP* results, KyrSubdArrayOccurenceP* others,
                                 KyrSubdArrayOccurenceP* created) override;
  /// `treated` (not null) separates itself from this multi-volume into `pieces`.
  KyrSubdStatus Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces) override;
  /// `other` (alive) smartifies itself against this multi-volume, the outputs swapped.
  void Smartify(KyrSubdOccurence* other, KyrSubdOccurence*& first,
                KyrSubdOccurence*& second) override;

  /// Makes the arrays refer to the duplicates, in `target`, of the frozen contents that were
  /// touched, and shares the rest; answers the multi-volume itself (it is never copied). An
  /// untouched shell gets its inverse links in `target`. Needs a running subdivision session
  /// (else the engine internal error 0x2000d); a null entry raises 0x2000d; a duplicate of the
  /// wrong kind is a null report and null. Missing `target` or `manager`: a null report and null.
  KyrSubdOccurence* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                              KyrVqduplicateManager* manager) override;


  // ---- The sewing of a skin (KyrSubdMultiVolume_Sewing.cpp) ---------------------------------

  /// Lays the free edges of the skin shells of `other` (free shells only) down on the faces of
  /// this multi-volume within `tolerance` (negative: the default), filling `results`.
  void TouchDownTopology(KyrSubdOccurence* other, KyrSubdBoolean layDownBody, KyrSubdBoolean side,
                         KyrSubdArrayOccurenceP& results, double tolerance,
                         KyrSubdArrayEdgeP* edges) override;
  /// Sews the skin multi-volume `skin` (alive, else 0x2000d) onto this operand: touch-down of its
  /// free edges within `tolerance` (`side` and `edges`, may be null, go to the touch-down), both
  /// operands kept through the smart duplication, then the boundary disconnection of the skin
  /// and of this operand. `checkScars` 1 requires every skin of `skin` to have a closed scar:
  /// none at all is "TopOpInSewSkinBoundaryNoLaid_ERR_6451", an open one the skin's
  /// bad-signature error.
  void CompatibleSewing(KyrSubdMultiVolume* skin, KyrSubdBoolean side, double tolerance,
                        KyrSubdArrayEdgeP* edges, unsigned char checkScars);
  /// Sews each shell of this skin multi-volume (its composite shell holds one component with an
  /// alive skin, else 0x2000d), inverted first on side FALSE (a frozen shell then raises
  /// "TopOpInSewSkinBoundaryNoLaid_ERR_6451"); a shell merged into another composite shell
  /// leaves the array and the factory. Each kept composite shell then goes to the result body,
  /// alone or as a sewn volume with its adjacent shells.
  void SelectSewing(KyrSubdBoolean side);
  /// Appends to `volumes` the modifiable volumes whose located domains all are shells holding
  /// one undecided skin (neither KEEP nor REMOVE), and to `shells` the free shells, not frozen,
  /// holding one; either array may be null.
  void RetriveTouchedNonSewn(KyrSubdArrayVolumeP* volumes, KyrSubdArrayVqShellP* shells);
  /// Puts into `result` (required) a lump for each volume whose model volume is frozen and, from
  /// the level "MultiVolume_TouchedNonSew" on, for each of `volumes`, and a duplicate of each of
  /// `shells` (either may be null).
  void TransferNonTouched(KyrVqBody* result, KyrSubdArrayVolumeP* volumes,
                          KyrSubdArrayVqShellP* shells);
  /// TRUE without free shells or when one of them has no free edge, FALSE otherwise; each free
  /// shell needs its composite shell, which journals its undecided skins when `journal` is TRUE.
  KyrSubdBoolean AnalyseSewingResult(KyrSoftwareConfiguration* configuration,
                                     KyrSubdBoolean journal);
  /// Hands to the garbage collector each modifiable volume not in `volumes` and isolates each
  /// free shell, not frozen, not in `shells` (either may be null or empty); the arrays stay.
  void DestroyForSew(KyrSubdArrayVolumeP* volumes, KyrSubdArrayVqShellP* shells);
  /// Links each skin of `skins` to the volume it touches; the further volumes it touches are
  /// merged into the first (their shells, as inner shells, and their contents). A skin touching
  /// no volume, or an unmodifiable volume to merge, raises 0x2000d.
  void AssignToVolumes(KyrSubdArrayIntersectionSkinP& skins);

  // ---- The result and the clean-up (KyrSubdMultiVolume_Build.cpp) --------------------------

  /// DestroyVolumes, then every free shell that is not frozen is isolated; the arrays stay
  /// filled. `occurrences` is not used.
  void Destroy(KyrSubdArrayOccurenceP* occurrences = nullptr) override;
  /// Every modifiable volume is isolated and handed to the garbage collector.
  void DestroyVolumes();
  /// Every wire that is not frozen and not in `kept` (when given and not empty) leaves the
  /// factory that holds it.
  void DestroyWires(KyrSubdArrayVqWireP* kept = nullptr);
  /// Each volume destroys its composites on `side`; the composite shell of each free shell is
  /// dissolved on `side` and deleted.
  void DestroyComposites(KyrSubdBoolean side) override;
  /// Each result (a multi-volume, else 0x2000d) cleans its compatible results with `side`.
  void CleanCompatibleResults(KyrSubdArrayOccurenceP& results, KyrSubdBoolean side) override;
  /// Removes from `factory` (null: nothing) the model volumes of the volumes, the free shells,
  /// the wires and the vertices, emptying the four arrays.
  void CleanModelObjects(KyrGeoFactory* factory);
  /// The result multi-volumes after the three-dimensional disconnection: the volumes of each
  /// operand, then the remaining data, the second operand first (its remaining data before the
  /// volumes of the first below the level of "NewFlattenTreatment"); each result is appended to
  /// its output. A missing configuration or operand: 0x2000d.
  static void FillResultAndCleanUpAfterDisco3D(KyrSoftwareConfiguration* configuration,
                                               KyrSubdMultiVolume* first,
                                               KyrSubdMultiVolume* second,
                                               KyrSubdArrayVolumeP& firstVolumes,
                                               KyrSubdArrayVolumeP& secondVolumes,
                                               KyrSubdArrayOccurenceP& firstResults,
                                               KyrSubdArrayOccurenceP& secondResults);
  /// Fills a new result multi-volume (into `result`; null: a null report) with the volumes
  /// that hold nothing and the new `volumes` (those the flattening empties are destroyed, a
  /// twin already in the result absorbs its new volume); the volumes still holding something
  /// lose their composites and, when modifiable, go. `_Volumes` is emptied. On error the result
  /// is destroyed and the error passes on. Needs a session.
  void FillResultAndCleanUp_Vols(KyrSubdArrayVolumeP& volumes, KyrSubdMultiVolume** result);
  /// For the compatible operation only, moves the free contents into `result` (null: a null
  /// report): free shells flattened (those still holding faces move), wires flattened, vertices
  /// shared. On error `result` is destroyed and the error passes on. Needs a session.
  void FillResultWithRemainingData_AndCleanUp(KyrSubdMultiVolume* result);
  /// A new body of the engine's factory holding domains made from the model volumes of the
  /// volumes (each with orientation 1); the volumes are forgotten. Needs a session.
  class KyrBody* BuildBodyForNOrx();

  // ---- Full wires of the compatible operation (KyrSubdMultiVolume_FullWires.cpp) ------------

  /// Cuts the free wires at their cuttings and puts each piece, as a new wire, inside the first
  /// of `candidates` that holds it (and its twin).
  void MakeRelevantFreeWiresAsFull(const KyrSubdArrayVolumeP& candidates, KyrVqBody* body,
                                   KyrSoftwareConfiguration* configuration);
  /// The candidate volumes of both operands' free wires, then the member on each.
  static void MakeRelevantFreeWiresAsFull(KyrSubdMultiVolume* first, KyrSubdMultiVolume* second,
                                          const KyrSubdArrayVolumeP& firstVolumes,
                                          const KyrSubdArrayVolumeP& secondVolumes,
                                          HashTableAssocList* splitVolumes, KyrVqBody* body,
                                          KyrSoftwareConfiguration* configuration,
                                          unsigned char addOwnVolumes);
  /// Hands the inside wires of every modifiable volume over to `results`.
  void MoveFullWiresToResultVols(const KyrSubdArrayVolumeP& results, KyrVqBody* body,
                                 KyrSoftwareConfiguration* configuration);
  /// Moves the inside wires of each volume of both operands to its twin, and those of each split
  /// volume of `splitVolumes` to the volumes that replace it.
  static void MoveFullWiresToResultVols(KyrSubdMultiVolume* first, KyrSubdMultiVolume* second,
                                        HashTableAssocList* splitVolumes, KyrVqBody* body,
                                        KyrSoftwareConfiguration* configuration);

  // ---- After the topology intersection (KyrSubdMultiVolume_Stage.cpp) ----------------------

  /// Homogenises the cuttings of the touched shells (volume shells, then free shells) and of the
  /// touched wires over `occurrences`; every wire is dishermetised. Null entries: 0x2000d.
  void HomogenizeCuttings(KyrSubdArrayOccurenceP* occurrences);
  /// From the level that asks for it, propagates the degenerate vertices along the new
  /// intersection edges and confused faces; then clears the multi-confused mark of every new
  /// intersection vertex that stands free with its free partner. Needs a session.
  void CheckMultiConfusedOnIV(KyrSubdMultiVolume* other, KyrSubdArrayOccurenceP* occurrences);
  /// For the compatible operation, or when every intersection occurrence is to be journaled,
  /// from the level of "Orx_Versionning_Compatible_Journal": reports the creation of the model
  /// cells of the new intersection vertices and edges from the cells of their containers (and
  /// the deletion of the vertex cells among those), with the extremities of the edges.
  void BuildIntersectionJournal(KyrSubdMultiVolume* other, KyrSubdArrayOccurenceP* occurrences);
  /// Pairs the skins of `thisSkins` with those of `otherSkins` that are one surface piece (both
  /// leave their arrays; released when a face was cut); the skins left go to the other
  /// multi-volume's RetrieveLostConfusion. `other` alive, else 0x2000d. An error passes on;
  /// under the debug switch "ComputeMissedConfusions" its model dump of the skins left is owed.
  void ComputeMissedConfusions(KyrSubdMultiVolume* other, KyrSubdArrayIntersectionSkinP& thisSkins,
                               KyrSubdArrayIntersectionSkinP& otherSkins);

  // ---- Entry of a volume boolean: intersection and duplication (KyrSubdMultiVolume_Duplicate*)
  /// Intersects the topology of this operand with `other` (alive; session parameters needed,
  /// else 0x2000d), appending the new occurrences to `occurrences` (null: a list of the
  /// intersection's own). With a face equality manager, the shells of `other`'s volumes are
  /// registered with it and its equal faces count as a contact. No contact: `first` is this
  /// multi-volume, `second` is `other`. Contact: the loops of touched frozen shells are touched,
  /// the session's fast-run context is handed this multi-volume and `other`, in that order,
  /// both operands are smart-duplicated into the session's body (`first`, `second`) and the
  /// session's volume duplication memory records the duplication. An undecided intersection
  /// raises 0x20006. The duplicator goes to `duplicator` when given (null when none was made),
  /// else it is deleted; a platform error of the duplication passes after that.
  void IntersectAndDuplicateTouchedFaces(KyrSubdMultiVolume* other, KyrSubdOccurence*& first,
                                         KyrSubdOccurence*& second,
                                         KyrSubdArrayOccurenceP* occurrences,
                                         KyrVqSmartBodyDuplicator** duplicator);
  /// Checks that nothing of this operand's lower dimension lies on its own shells: every
  /// isolated vertex and every model edge of every wire is tested against every free shell and
  /// every shell of a volume; a lying one, a null entry or an edge without model edge raises
  /// 0x2000d. Nothing without free shells and volumes.
  void CheckNoLyingOnThisBody();
  /// Replaces in `_Wires` each wire with edges lying on `other` by its duplicate in the
  /// session's body (made by one full duplication without lying-on links of `other` into that
  /// body), appending the duplicates to `replaced` (null: 0x2000d once one is needed). From the
  /// level of "Orx_Versionning_Compatible_WiresnotLyingOn", the duplicate of a wire without
  /// lying edges is removed from the session's body again. A missing session body or a null wire
  /// raises 0x2000d.
  void DuplicateWiresLyingOnOtherBody(KyrBody* other, KyrSubdArrayVqWireP* replaced);
  /// Touches the loops of the touched shells of every volume that still has active contents
  /// and whose model volume is frozen, then of every touched frozen free shell. A null entry
  /// raises 0x2000d.
  void TouchLoops();

  // ---- Decisions on the skins for the operation (KyrSubdMultiVolume_Classify.cpp) ----------

  /// Classifies every skin of this multi-volume and of `other` (alive, else 0x2000d; a session
  /// is needed) for `operation`, resolves the pairs of coincident KEEPBOUNDARY skins, then, from
  /// the levels that ask for them, redeems removed skins and damns kept skins around model edges
  /// where an odd number of kept skins meet. With `flag` set and below the level of
  /// "DynSolidBoolean_Disco3D_IntegrateAllSkins", the first face of each removed boundary skin
  /// cleans its loop scars.
  void ClassifySkinsAndTreatConficts(KyrSubdMultiVolume* other, KyrSubdOperation operation,
                                     unsigned char flag);
  /// Simplifies the flattened situations of both operands, then classifies the skins of this
  /// multi-volume (the KEEPBOUNDARY ones appended to `boundary` when given) and of `other`
  /// against the table of this multi-volume's skins.
  void ClassifySkins(KyrSubdMultiVolume* other, KyrSubdOperation operation,
                     KyrSubdArrayIntersectionSkinP* boundary,
                     KyrSubdArrayIntersectionSkinP* removed, unsigned char flag);
  /// Every alive skin of the shells of the volumes, then of the free shells, simplifies its
  /// flattened situation against `table`; nothing for a collected multi-volume.
  void SimplifyFlattenedSituations(KyrAdaptiveHashTable* table);
  /// Settles the skins of the two lists whose action is still open from their neighbours
  /// across the scar (KyrSubdIntersectionSkin::TakeDecisionAnalysingScars against the skin
  /// tables of the volumes of `first` and `second`), pass after pass while one settles a skin;
  /// settled skins leave their list. Only for an intersection, a union or a difference.
  static void EpureListsByAnalysingScar(KyrSubdOperation operation, KyrSubdMultiVolume* first,
                                        KyrSubdMultiVolume* second,
                                        KyrSubdArrayIntersectionSkinP& firstSkins,
                                        KyrSubdArrayIntersectionSkinP& secondSkins);
  /// Along each model edge where the loops of three or more of `skins` meet, every edge curve
  /// of one skin's loops joins that skin's scar (once) and names it as its sharing skin; an
  /// edge curve without twin data gets twin data of side 1, UNKNOWN against the 3D disconnector.
  /// A null skin, or an edge curve in the loops of two skins, raises 0x2000d.
  static void HealScarForEdgeInIntersectionSkin(KyrSubdArrayIntersectionSkinP& skins);
  /// Removes kept skins around the model edges of `classes` (not empty, else 0x2000d): the
  /// kept skin whose scar lies on those edges only and, with `flag` 0, the single kept skin of
  /// an edge.
  void DamnationForSkins(KyrAdaptiveHashTable& classes, unsigned char flag);

  // ---- Selection of the pieces of a relimited skin body (KyrSubdMultiVolume_Selection.cpp) ---
  /// Intersects this relimiting operand with the skin body `other` (live, else 0x2000d) over
  /// `occurrences`, duplicates the operands into the session's result body when they touch
  /// (this one too when `keepThisOperand` is 0), relimits `other`'s shells against this one
  /// (a skin left on the geometric boundary raises 0x2000d when `last` is 1), disconnects
  /// `other` (exactly one live piece, which goes to the garbage; `outOccurrences` is emptied)
  /// and appends its shells to `outShells`. An intersection answer other than TRUE or FALSE
  /// raises 0x20006.
  void SubdivideMulti(KyrSubdMultiVolume* other, KyrSubdArrayOccurenceP* occurrences,
                      KyrSubdArrayOccurenceP* outOccurrences, KyrSubdArrayVqShellP* outShells,
                      int keepThisOperand, int last);
  /// Keeps the pieces of `shells` on `side` (1 or -1) of the relimiting body: the volumes of
  /// the multi-volumes of `multiVolumes` on the other side are discarded, each shell keeps the
  /// skins on its side (after the relimitation of its skins when `relimitComponentSkins` is not
  /// 0), and `shells` receives the shells kept or rebuilt. `*other` (required) goes to the
  /// garbage and is cleared, also when a platform error passes (the composite shells built
  /// for the shells are released first). Missing configuration, null entries or unexpected
  /// answers raise 0x2000d, 0x20004 for the side keeping.
  void SelectMulti(KyrSubdMultiVolume** other, KyrSubdArrayOccurenceP* multiVolumes,
                   KyrSubdArrayVqShellP* shells, int side, int relimitComponentSkins);
  /// Turns each shell of `shells` (last first; each with a composite shell, else 0x2000d) into
  /// sewing skins appended to `skins`: the components that take no part in the sewing go, the
  /// connected sets become skins, and the composite shell is dissolved on side -1 and deleted.
  void SelectMultiForSewing(KyrSubdArrayVqShellP* shells, KyrSubdArrayIntersectionSkinP* skins);

 private:
  // One pass of EpureListsByAnalysingScar over `skins`; true when it settled a skin.
  static bool EpureOneListByAnalysingScar(KyrSubdOperation operation,
                                          KyrSubdArrayIntersectionSkinP& skins,
                                          KyrAdaptiveHashTable& tableA,
                                          KyrAdaptiveHashTable& tableB);
  // Classifies the skins of `multiVolume` (nothing unless an alive multi-volume).
  static void ClassifySkins(KyrSubdMultiVolume* multiVolume, KyrSubdOperation operation,
                            KyrAdaptiveHashTable* table, KyrSubdArrayIntersectionSkinP* boundary,
                            KyrSubdArrayIntersectionSkinP* removed, unsigned char flag);
  // Redemption asked for the model edges of the scars around which an odd number of kept skins
  // in a volume meet.
  void EventualRedemptionForSkins(KyrSubdOperation operation);
  // Damnation asked for the model edges that the rule of `flag` finds suspicious.
  void EventualDamnationForSkins(unsigned char flag);

 public:
 private:
  // ---- KyrSubdMultiVolume_Redeem.cpp: redemption of removed skins --------------------------
  friend class KyrSubdMultiVolumeRedeemAccess;
  /// Gives the keep decision back to removed skins that close the model edges of `edges` (not
  /// empty: else the engine internal error 0x2000d) around which a single kept skin remains: a
  /// removed skin whose scar lies on those edges only, and whose every scar edge has exactly one
  /// kept neighbour on the side the operation `operation` asks for (intersection and union: the
  /// other side; difference and delta: the same side), is a candidate; at each edge with one kept
  /// skin, the candidate of smallest serial number becomes KEEP (position and action) and counts
  /// as kept for the edges that follow. A null engine edge of a model edge, or a null scar edge,
  /// raises 0x2000d.
  void RedemptionForSkins(KyrSubdOperation operation, class KyrAdaptiveHashTable& edges);

  /// After the lay-down of a skin onto this multi-volume's shells, marks touched the model
  /// cells that carry the intersection vertices at the ends of the intersection edges of
  /// `occurrences` (not null) when those vertices lie on a shell of this multi-volume; the
  /// session's current shell is as before on every exit.
  void ManageTouchForSewSkin(KyrSubdArrayOccurenceP* occurrences);

  // Grows the box by `box` (the first filling makes it).
  void GrowBox(const KyrMathBox& box);
  // Appends the engine volumes of the lump `domain`; 0x2000d for anything that is not a live
  // engine volume of a volume cell.
  void AddLumpVolumes(KyrVqDomain* domain, KyrMathBox& box);

  KyrSubdArrayVolumeP _Volumes;
  KyrSubdArrayVqShellP _Shells;
  KyrSubdArrayVqWireP _Wires;
  KyrSubdArrayVqVertexP _Vertices;
  KyrSubdBoundingBoxXYZ* _Box = nullptr;
  int32_t _only3D = 0;
  unsigned char _Disco3DAllowed = 1;
  KyrVqBody* _SingleOriginalVqBody = nullptr;
  int16_t _SingleBodyOnly = 1;
  KyrOrxJournalList* _ReportJournal = nullptr;
};

/// Reports in `journal` one modification item (23) from the model cell of `a` to that of `b`;
/// a missing journal, occurrence, model cell or public cell is a null report and nothing more.
void KyrSubdReportCellModification(KyrOrxJournalList* journal, KyrSubdOccurence* a,
                                   KyrSubdOccurence* b);
