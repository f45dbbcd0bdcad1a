#pragma once

#include <cstdint>
#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxLinkType.h"
#include "KyrSubdOperation.h"
#include "KyrSubdTypes.h"
#include "KyrDiagOfPersistence.h"
#include "KyrVqClassMacros.h"
#include "KyrVqDomain.h"
#include "KyrVqOrientedFaces.h"

class KyrBody;
class KyrCell;
class KyrContextForFastRunExt;
class KyrMathPoint;
class KyrSubd3DPath;
class KyrSubdArray3DConnectorP;
class KyrSubdArrayArrayArrayVqEdgePPP;
class KyrSubdArrayArrayVqEdgePP;
class KyrSubdArrayConfusedEdgeP;
class KyrSubdArrayEdgeCurveP;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqShellP;
class KyrVqBody;
class KyrCloneManager;
class KyrIOrxObject;
class KyrMathBox;
class KyrRawCollint;
class KyrTransfoManager;
class KyrOrxJournalList;
class KyrShell;
class KyrSubdAdjacentLink;
class KyrMathTreeDim;
class KyrSubdArrayArrayOccurencePP;
class KyrSubdArrayArrayVqEdgePP;
class KyrSubd3DBar;
class KyrSubdArrayComponentShellP;
class KyrSubdArrayEdgeCurveP;
class KyrSubdArrayInterFaceFaceP;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdArrayOccurenceP;
class KyrSubdSmartManager;
class KyrSubdArrayBoolean;
class KyrSubdArrayBoundingFaceP;
class KyrSubdArrayEdgeGapDataP;
class KyrSubdArrayVertexGapDataP;
class KyrSubdArrayVertexP;
class KyrSubdBoundingFace;
class KyrSubdCompositeShell;
class KyrSubdOccurence;
class KyrSubdUpperDimContainer;
class KyrVqFace;
class KyrSoftwareConfiguration;
class KyrSubdArrayEdgeP;
class KyrSubdArrayArrayEdgePP;
class KyrSubdArrayConnectorP;
class KyrSubdArrayEdgeCurveP;
class KyrSubdArrayIntersectionEdgeP;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayMemEdgeP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqVertexP;
class KyrSubdCheckParameters;
class KyrSubdIntersectionEdge;
class KyrSubdIntersectionSkin;
class KyrVqVertex;
class KyrVqSmartBodyDuplicator;
class KyrVqduplicateManager;
// The topology intersection of shells.
class KyrContextForFastRunExt;
class KyrMathTreeDim;
class KyrSubdArrayArrayOccurencePP;
class KyrSubdArrayInterFaceFaceP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqShellP;
class KyrSubdSmartManager;
class KyrVqVertex;
class KyrVqWire;
class KyrSubdArrayArrayEdgePP;
class KyrSubdArrayConnectorP;
class KyrSubdArrayFaceP;
class KyrSubdArrayIntersectionVertexP;
class KyrSubdArrayMemEdgeP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayTouchDownDataP;
class KyrSubdArrayVqShellP;
class KyrSubdCheckParameters;
class KyrSubdIntersectionEdge;
class KyrVqEdge;
class KyrVqVertex;

/// A shell: faces each used with an orientation (+1 or -1), bounding a volume (its outer shell,
/// an inner shell around a cavity, or a shell lying inside it) or standing alone in a body as a
/// skin. Dimension 2, high dimension 3; type code 0x8123005; stream type 520; pooled in the TOPO
/// family.
///
/// The faces live in an embedded KyrVqOrientedFaces owned by the shell from construction on, so
/// every face of a shell carries an oriented upward link to it (0x1012 for +1, 0xFF2 for -1).
/// Beside them the shell keeps its federator (the engine volume of the volume it bounds, set by
/// the volume's upward link), its orientation against that federator (2 until set), a cache of
/// the closed test (kept only by a frozen shell), the engine's composite shell bound to it, the
/// head of its ring of adjacency records, and the links with the shell it was duplicated from
/// and the shell duplicated from it.
///
/// Orientations reported outwards (GetCellImpl, Owns, the border iterator) are the stored ones,
/// turned over when the shell is reversed against its federator and again when the face is
/// reversed against its surface.
///
/// Errors (KyrTopObjInternalError): 0x20002 for a cell of the wrong dimension; 0x2000b for an
/// orientation out of range, with the operation's name and "KyrVqShell" as parameters; 0x20009
/// (invalid upward modelling) for an upward link that is not located or a location a volume may
/// not give; the list's errors for positions (0x2000f) and contexts (0x20009). A frozen shell
/// refuses every change with the freeze error naming it ("ShellAddCell", "ShellAddFace",
/// "ShellInvert", "ShellLinkFace", "ShellReplaceCell", "ShellUnLinkFace").
class KyrVq_CHECKUP;

class KyrVqShell : public KyrVqDomain {
  KYR_VQ_DECLARE_META();
  KYR_VQ_DECLARE_CONCRETE();

 public:
  // Self-check (KyrVqShell_SelfCheck.cpp).
  /// The self-check of the shell into `report`, answering the number of faults recorded; not
  /// written yet: raises the "operation not provided" error.
  virtual int CheckUp(KyrVq_CHECKUP& report);
  /// The inventory of the shell, each line preceded by `level` times two blanks and `text`;
  /// not written yet: raises the "operation not provided" error.
  virtual void Inventory(int level, const char* text);

  /// The value of the closed cache while nothing is known.
  static constexpr uint16_t kClosedUnknown = 0xFFFF;

  /// Makes an empty shell in `container` (location 10, no body), presenting `KyrShell` through
  /// its tie; its face list is owned by the shell.
  explicit KyrVqShell(KyrOrxContainer* container);
  /// Forgets the federator, the composite shell and the adjacency ring (without freeing them),
  /// unlinks the duplication partners, then destroys the face list and the domain part.
  ~KyrVqShell() override;

  // Identity (KyrVqShell.cpp).
  /// Sets 1 and answers true: a shell streams at every level.
  bool _IsStreamable(int level, unsigned char& flag) const override;

  // Records (KyrVqShell_Stream.cpp).
  /// Writes the shell's record: its faces as linked objects (in an incremental save, from level
  /// 1708, only the faces not taken from its old shell, the others described as blocks of the
  /// old shell's face list), the location and the face orientations (packed into bits with
  /// stream option 0x400), then "IsClosed". Clears the old-shell link.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record written by Stream into this new shell: the faces (rebuilt from the old
  /// shell's blocks in the incremental layout) with their orientations, in the debug reorder
  /// order when asked, the location and the closed flag. Missing faces are skipped; an old shell
  /// tag that names no shell is a null report. Throws KyrOrxStreamError (count out of range)
  /// for counts that the record cannot hold, 0x2000f for a block outside the old shell's faces.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;
  /// Old-format writer of `object` (a shell): linked objects its faces and the next domain of
  /// the old chain (or the shell itself), then the face count, the location, the orientations
  /// and the closed flag.
  static void StreamV2R0(KyrOrxObject& object, KyrOrxStream& stream);
  /// Old-format reader: the face count, the location, the orientations, the faces; below level
  /// 1007 the closed flag when bytes remain (else closed). Throws KyrOrxStreamError (count out
  /// of range) for a face count the record cannot hold.
  static void UnStreamV2R0(KyrOrxObject& object, KyrListPtrKyrIOrxObject& linked,
                           KyrOrxStream& stream);
  /// Puts the faces in the platform's reorder permutation (`undo` 0, only on a shell not marked
  /// reordered; the mark is then set) or back in their order (`undo` 1, only on a marked shell;
  /// the mark is cleared). Nothing otherwise.
  void DoUnDoReOrder(unsigned char undo);
  /// The shell this one was derived from in the previous incremental save, null when none.
  KyrVqShell* GetIncrementalOldShell() const { return oldShell_; }
  /// The number of faces this shell shares with its old shell.
  int GetIncrementalSharedFaces() const { return sharedFaces_; }
  /// Records the old shell of the previous incremental save (null for none) and the number of
  /// faces shared with it (the operations that derive shells set them; Stream clears the link).
  /// The link never outlives the old shell: clearing or destroying the old shell clears it.
  void SetIncrementalOldShell(KyrVqShell* oldShell, int sharedFaces);
  /// Clears the old-shell link and the count of shared faces.
  void ForgetIncrementalOldShell() const;
  /// 520.
  int GetType() const override;
  /// The size of a shell object.
  int GetStaticMemoryBytes() const override;
  /// The domain's dynamic bytes plus those of the face list.
  int GetDynamicMemoryBytes() const override;
  /// 16.
  int GetStreamPreferedRank() const override { return 16; }
  /// 4.
  int GetDependencyDimension() const { return 4; }
  // Dump, links and queries (KyrVqShell_Dump.cpp).
  /// Passes the query on to each face that `manager` accepts from the shell (the face's own
  /// propagation, with the shell as caller). A null manager is a null report.
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override;
  // Comparison (KyrVqShell_Compare.cpp).
  /// Same as another shell whose faces match its own one to one (in the same order under the
  /// context's check order, kind 6 otherwise); Error against a non-shell.
  KyrCompareTopologyOutcome CompareWithTopology(KyrCompareTopoContextImp& context,
                                                KyrVqTopology* other) override;
  /// " Domain Location : " with the location, " IsClosed " or " IsOpened ", then " Number of
  /// Faces : " and one line per face ("[i] ", its orientation sign, " Face ", its tag, and the
  /// side on which it bounds the shell, "Left" or "Right"), then the domain's dump.
  void Dump(KyrOrxOutput& out) const override;
  /// Empties `links` (and `names` when given), then lists each face's public interface, named
  /// "Face <i>" from 1, and, for `linkType` 17, the volume of the shell's federator, named
  /// "Owning Volume"; `counts`, when given, receives one 0 per link. A null face, or one being
  /// removed, is a null report and is left out.
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrOrxLinkType linkType,
                   KyrRawCollint* counts = nullptr, KyrListValKyrString* names = nullptr);

  // Faces (KyrVqShell_Faces.cpp). Positions count from 1.
  /// The face list, read-only.
  const KyrVqOrientedFaces& GetOrientedFaces() const { return faces_; }
  /// The oriented faces, as GetOrientedFaces, for the callers that order the faces.
  const KyrVqOrientedFaces& GetOrientedFacesForOrdering() const { return faces_; }
  /// The number of faces.
  int GetNbFaces() const { return faces_.Size() > 0 ? faces_.Size() : 0; }
  /// The number of faces.
  int GetNbCellUses() override { return GetNbFaces(); }
  /// The face at `position`; outside 1..GetNbFaces() the list's IndexOutOfRange (0x2000f).
  KyrVqFace* GetFaceImpl(int position) const;
  /// The face at `position` (0x2000f outside 1..GetNbFaces()); `orientation` receives its
  /// orientation as reported outwards. With `orientation`, a null face is a null report and null.
  KyrVqCell* GetCellImpl(int position, short* orientation = nullptr) override;
  /// Makes, for each face in order that has an engine face, an engine vertex in face for every
  /// vertex-in-face domain of the face, linked to its vertex and appended to `vertices`. A null
  /// array raises 0x2000d.
  void ActivateVerticesInFace(KyrSubdArrayVertexP* vertices);
  // Gap (KyrVqShell_Gap.cpp).
  /// The largest gap of the loops of the shell's faces, each loop measured within this shell
  /// (KyrVqEdgeDomain::ComputeGap); `maxEdgeGap` and `maxVertexGap` are raised to the largest
  /// edge and vertex gaps met, never lowered. The records made go to the given arrays (the
  /// caller owns them); without either array they are deleted before the answer. A null face
  /// or record raises 0x2000d; `mode` is passed on to the edges' gap.
  double ComputeGap(double& maxEdgeGap, double& maxVertexGap,
                    KyrSubdArrayEdgeGapDataP* edgeRecords,
                    KyrSubdArrayVertexGapDataP* vertexRecords, int mode);
  /// Empties `occurrences`, then appends in order the engine face of every face that has one.
  void GetCopyOfFaces(KyrSubdArrayBoundingFaceP& occurrences) const;
  /// Fills position i of both arrays, emptied first, with the engine face of face i (null when
  /// none) and its stored orientation; 0x20009 (InvalidContext) for an orientation other than 1
  /// or -1.
  void GetCopyOfFacesAndOri(KyrSubdArrayBoundingFaceP& occurrences,
                            KyrSubdArrayBoolean& orientations) const;
  /// Appends `face` with the engine orientation `orientation` (1 or -1, else 0x2000b "AddFace")
  /// and forgets the closed answer. Freeze error "ShellAddFace".
  void AddFace(KyrVqFace* face, KyrSubdBoolean orientation);
  /// Adds the face `cell` with `orientation` (1, -1, or 2 taken as +1; else 0x2000b
  /// "AddCellImpl"), stored as KyrVqRetrieveSubdFlag gives it against the face, then AddFace.
  /// A null cell or one that is no face is a null report; 0x20002 for a cell of dimension other
  /// than 2; freeze error "ShellAddCell".
  void AddCellImpl(KyrVqCell* cell, short orientation) override;
  /// Puts the model face of `occurrence` at `position` (0-based, -1 appends) with `orientation`
  /// (1 or -1, else 0x2000b "AddFace") and makes the shell a side shell of the occurrence. A dead
  /// occurrence or one without face is a null report; freeze error "ShellLinkFace". The closed
  /// answer is kept.
  void LinkFace(KyrSubdBoundingFace* occurrence, KyrSubdBoolean orientation, int position = -1);
  /// Takes the model face of `occurrence` out (not from its factory) and forgets the closed
  /// answer; answers its former 0-based position, -1 after a null report for a dead occurrence or
  /// one without face. Freeze error "ShellUnLinkFace".
  int UnlinkFace(KyrSubdBoundingFace* occurrence, unsigned char rebuildAdjacency);
  /// Removes the face `cell` (from its factory too with `removeFromFactory` 1, when nothing else
  /// uses it) and forgets the closed answer. A cell of another dimension writes the line
  /// "KyrVqShell::RemoveTopCellImpl : Wrong cell type : ABORT" to the standard output and
  /// changes nothing. A null cell is a null report.
  void RemoveCellImpl(KyrVqCell* cell, unsigned char removeFromFactory) override;
  /// ReplaceCellImpl on the implementations of `oldCell` and `newCell` (null reports for
  /// missing ones).
  void ReplaceCell(KyrCell* oldCell, KyrCell* newCell, short orientation);
  /// Puts the face `newCell` in the place of the face `oldCell`: orientation 2 keeps the old
  /// orientation; 1 and -1 are taken against the new face (KyrVqRetrieveSubdFlag); any other
  /// raises 0x2000b "ReplaceCellImpl". 0x20002 for a cell of dimension other than 2; freeze
  /// error "ShellReplaceCell"; null cells and non-faces are null reports.
  void ReplaceCellImpl(KyrVqCell* oldCell, KyrVqCell* newCell, short orientation);
  /// ReplaceCellImplByIndex on the implementation of `newCell`.
  void ReplaceCellByIndex(int position, KyrCell* newCell, short orientation,
                          unsigned char removeFromFactory);
  /// Puts the face `newCell` at `position` (from 1; 0x2000f outside), with `orientation` (1, -1,
  /// or 2 taken as +1; else 0x2000b "AddCellImpl") taken against the new face; the old face is
  /// given up as RemoveCellImpl does with `removeFromFactory`. Freeze error "ShellReplaceCell".
  void ReplaceCellImplByIndex(int position, KyrVqCell* newCell, short orientation,
                              unsigned char removeFromFactory);
  /// Replaces the face of `oldOccurrence` by the face of `newOccurrence`, keeping its
  /// orientation; nothing changes when both stand for the same face. A dead occurrence or one
  /// without face is the engine's internal error 0x2000d.
  void ReplaceFace(KyrSubdBoundingFace* oldOccurrence, KyrSubdBoundingFace* newOccurrence);
  /// Turns every face over in the shell (the stored orientations are negated); with an upward
  /// context the engine faces' tags and sides follow. Freeze error "ShellInvert"; 0x20009
  /// (InvalidContext) for a stored orientation other than 1 or -1.
  void Invert() override;
  /// Whether the shell is closed: at least one face and every boundary edge met an even number
  /// of times (the edges of loops located 2 are not counted). An unfrozen shell computes it on
  /// every call; a frozen shell is closed when its federator is a volume, else computes it once
  /// and keeps the answer.
  bool IsClosed();
  /// The closed cache: 0 open, 1 closed, kClosedUnknown while not known.
  uint16_t GetClosedCache() const { return closed_; }
  /// Sets the closed cache (a duplicate takes its source's), without any mark.
  void SetClosedCache(uint16_t closed) { closed_ = closed; }
  /// A new border iterator over the faces in order (the caller destroys it).
  KyrVqDomainBrdrIter* CreateBrdrIter() override;

  // Box (KyrVqShell_Box.cpp).
  /// The kept box on support, or else the union of the 3D boxes on support of the faces that
  /// have an engine face, each face's surface locked meanwhile, kept as a KyrSubdBoundingBoxXYZ
  /// and returned. A face whose engine face gives no box raises 0x2000d (surfaces unlocked).
  KyrSubdBoundingBox* CalculateBoxOnSupport() override;
  /// Whether `cell` lies in the shell: for a face, whether the shell holds it, with
  /// `orientation` (when given) set to its orientation as reported outwards (2 when not held);
  /// for any other cell, the cell's own inside test. A null cell is a null report and false.
  unsigned char Owns(KyrCell* cell, short* orientation = nullptr) override;
  /// Makes every face's engine side name this shell (left for +1, right for -1). With `strict`
  /// a side naming anything else raises the engine internal error 0x2000d; with `noOverwrite`
  /// so does a side naming another shell; otherwise the side is set. 0x20009 (InvalidContext)
  /// for a stored orientation other than 1 or -1.
  void RepairUpwardLinksOfFaces(unsigned char strict, unsigned char noOverwrite);

  // Smart duplication (KyrVqShell_Smart.cpp).
  /// Duplicates the shell into `target` (KyrVqTopology::SmartDuplicate) once its inverse links
  /// are made in `input`, inside an engine session that carries `journal`; `cells` is not used.
  /// Answers the duplicate's public interface; null after a null report when a body is not of
  /// this model or no shell comes out. Errors of the duplication are thrown again.
  KyrShell* SmartDuplication(KyrBody* target, KyrListPtrKyrCell* cells, KyrOrxJournalList* journal,
                             KyrBody* input);

  // Copies and moves (KyrVqShell_Copy.cpp).
  /// A copy in the manager's target factory, registered with the body being cloned, at the
  /// shell's location, with its orientation against the federator and the images of its faces
  /// with their stored orientations; a cached box on support is kept when the manager copies
  /// only bodies. Answers the copy's interface; null after a null report when the copy or a
  /// face image cannot be had. A bound composite shell replaces each face by its image, updates
  /// its contents for the manager and is bound to the copy.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// As Clone (without reframing), the cached box kept only for a pure translation, moved by
  /// it; null after a null report when a box is kept and the manager has no transformation.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces every face whose image differs by its image, keeping the stored orientation
  /// (removed then appended, or in place at the newest "Orx_Versionning_DestroyUselessIV"
  /// level), a bound composite shell replacing them too and then updating its contents; a pure
  /// translation moves the cached box, any other transformation leaves it.
  void Move3D(KyrTransfoManager& manager) override;

  // Duplication (KyrVqShell_Duplicate.cpp).
  /// Duplicates the shell into `target` for the duplication engine. An unfrozen shell is its
  /// own duplicate: each face whose engine face is touched (or that carries the new-touch mark)
  /// is replaced by what its engine face duplicates into, and with `smart` an untouched face by
  /// what `smart` made of it. A frozen shell gets a new shell at its location in `target` with,
  /// in order and with the same orientations, the duplicates of its touched faces, its other
  /// faces (or what `smart` made of them) and its faces without engine face as they stand; the
  /// new shell takes the origin link, the orientation against the federator, the ring of
  /// adjacency records, the closed cache and (unless `smart` keeps marks) the touched mark;
  /// `manager` records the pair; a bound composite shell is bound to the new shell. A null
  /// target or manager, or a face without duplicate, is a null report and null (a new shell
  /// then leaves the target); 0x20009 (InvalidContext) for a stored orientation other than 1
  /// and -1; 0x20006 for a touched answer neither TRUE nor FALSE. Before an in-place
  /// duplication, from the duplicator's level "Orx_Versionning_Fillet_DuplicateWithUpdateTouched",
  /// each touched face spreads its touch over its loops (in a session of the duplicator's
  /// configuration).
  KyrVqTopology* duplicate(KyrVqBody* target, KyrVqSmartBodyDuplicator* smart,
                           KyrVqduplicateManager* manager) override;

  // Federator and engine links (KyrVqShell_Links.cpp).
  /// The cached federator; without one, the engine volume of the exclusive owning cell when it
  /// is a volume (not cached); else null.
  KyrSubdUpperDimContainer* GetFederator();
  /// Caches `federator` (may be null).
  void SetFederator(KyrSubdUpperDimContainer* federator);
  /// The orientation against the federator: 1 or -1, 2 until set.
  int GetOriVsFederator() const { return oriVsFederator_; }
  /// Sets it (no check of the value).
  void SetOriVsFederator(int orientation) { oriVsFederator_ = orientation; }
  /// The engine's composite shell bound to the shell, null when none.
  KyrSubdCompositeShell* GetComposite() const { return compositeShell_; }
  /// Binds `composite` (may be null); the composite shell's own binding calls it.
  void SetComposite(KyrSubdCompositeShell* composite) { compositeShell_ = composite; }
  /// The shell this one was duplicated from, null when not tracked.
  KyrVqShell* GetDuplicationOrigin() const { return origin_; }
  /// The shell duplicated from this one, null when not tracked.
  KyrVqShell* GetDuplicate() const { return duplicate_; }
  /// Makes `duplicate` (may be null) the shell duplicated from this one, and this shell its
  /// origin; the former partners of both lose their back links.
  void SetDuplicate(KyrVqShell* duplicate);

  // Links and traversal (KyrVqShell_Links.cpp).
  /// The number of faces.
  int GetNumberOfDownwardLinks(short dimension) override;
  /// The face at `index` (from 0) and the oriented link of its orientation; 0x2000f outside.
  void GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) override;
  /// Downward step over the faces in order (faces being removed are skipped).
  int DOWNWARD(KyrVqDOWN_DATA& record) override;
  /// Activates the owner entry of `owner` under the located `link` (another kind throws
  /// 0x20009). An owning volume becomes the federator (its engine volume must be live, else a
  /// null report) and must give the location -1, 1, 2 or 3 (else 0x20009, the federator set).
  void AddUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Deactivates it (same kind check); an owning volume's federator is cleared.
  void RemoveUpwardLink(KyrVqTopology* owner, KyrVqLinkType link) override;
  /// Deactivates every entry; the federator is cleared when an owner is a volume.
  void RemoveAllUpwardLink() override;
  /// Clears the adjacency ring, the face list (cleared state), then the domain part.
  void Clear() override;
  /// The head of the ring of adjacency records across the shell, null when none.
  KyrSubdAdjacentLink* GetAdjacentLinks() const { return adjacentLinks_; }
  /// Sets that head (the adjacency records keep it; may be null).
  void SetAdjacentLinks(KyrSubdAdjacentLink* head) { adjacentLinks_ = head; }

  // Subdivision data of the shell (KyrVqShell_Isolate.cpp).
  /// Clears and destroys the subdivision data that the shell holds, and forgets it: its ring of
  /// adjacency records is freed and a bound composite shell is isolated and deleted; the faces
  /// stay.
  void LightIsolate();
  /// Empties `occurrences`, then appends in order the engine face of every face that has one
  /// and, when `box` is given, whose model face's box meets it (within the resolution of the
  /// shell's geometry factory, 0 without factory). An engine face met twice raises the engine
  /// internal error 0x2000d.
  void GetCopyOfFacesInBox(KyrSubdArrayBoundingFaceP& occurrences,
                           const KyrMathBox* box = nullptr) const;

  // Reports, missing intersections, queries, upkeep, self-check and cleaner of the shell's
  // subdivision data (KyrVqShell_SubdReport.cpp, KyrVqShell_SubdReportUpkeep.cpp).
  /// Couples the vertices of the shell's faces still to be coupled (their cutting state TRUE,
  /// then FALSE), reports them and completes the missing intersections, inside a session of its
  /// own. `occurrences` receives what the engine makes; with `faces` the vertices are first
  /// reported as missing intersections onto those faces; `hasDangling`, when given, tells
  /// whether dangling vertices remained after the missing treatment (that alone is no error).
  /// Throws KyrSubdReportMissingIntError 0x20001 when vertices remain at the end.
  void ReportAndMissing(KyrSubdArrayOccurenceP* occurrences, KyrListPtrKyrFace* faces = nullptr,
                        unsigned char* hasDangling = nullptr);
  /// The same treatment for sets of free edges (one edge array per set; a null set or edge is
  /// 0x2000d). Throws 0x20001 when vertices remain.
  void ReportAndMissingOnFreeEdges(KyrSubdArrayArrayEdgePP* freeEdges,
                                   KyrSubdArrayOccurenceP* occurrences);
  /// Finds and completes the missing intersections among `vertices` (required, in and out);
  /// leaves the unsolved ones. Without `connectors` unsolved potential missing intersections
  /// are dropped. The passes are bounded: one that still makes vertices past the bound raises
  /// 0x2000d.
  void Missing(KyrSubdArrayIntersectionVertexP* vertices, KyrSubdArrayConnectorP* connectors);
  /// Treats the vertices that carry a corner limit or a coupling link (touch and go, or a
  /// contact on a cell of this shell) and takes them out of `vertices` (required).
  void MonoCouplingAndTouchAndGo(KyrSubdArrayIntersectionVertexP* vertices);
  /// Reports each vertex as a missing intersection onto the faces that touch it (`faces` may be
  /// null); the vertices reported leave `vertices` (required).
  void ReportMissings(KyrSubdArrayIntersectionVertexP* vertices, KyrListPtrKyrFace* faces);
  /// Couples and reports the faces' vertices with the installed report procedure; `missing`
  /// TRUE also runs the missing treatment. `couple` TRUE couples only the faces still to be
  /// coupled. Any error is replaced by KyrSubdReportMissingIntError 0x20001.
  void _Report(KyrSubdBoolean missing, KyrSubdArrayOccurenceP* occurrences,
               KyrSubdBoolean couple);
  /// _Report without missing treatment, with the simple report procedure installed.
  void SimpleReport(KyrSubdArrayOccurenceP* occurrences, KyrSubdBoolean couple);
  /// Reports every non-manifold vertex of the shell's faces onto its neighbours.
  void NonManifoldVerticesReport();
  /// Isolates the dangling vertices that end a removable intersection edge, with their report
  /// rings; the caller then drops the dead vertices from `vertices`.
  void EliminateDanglingReportRings(KyrSubdArrayIntersectionVertexP* vertices);
  /// Takes out of `vertices` (not destroyed) those whose confused partner lies on another cell.
  void RemoveUnusefulMissing(KyrSubdArrayIntersectionVertexP* vertices);

  /// The number of free edges of the shell's faces, each appended to `edges` when given.
  int RetrieveFreeEdges(KyrSubdArrayEdgeCurveP* edges);
  /// Fills `sets` (required) with the free edges grouped by the free-edge intersection.
  void RetrieveFreeEdges(KyrSoftwareConfiguration* configuration, KyrSubdArrayArrayEdgePP* sets,
                         int mode);
  /// Appends the skin of every component of the composite shell to `skins` (required); no
  /// composite shell is 0x2000c.
  void RetrieveIS(KyrSubdArrayIntersectionSkinP* skins);
  /// The skin of the first component of the composite shell (0x2000c without one).
  KyrSubdIntersectionSkin* RetrieveFirstIS();
  /// Appends the non-manifold vertices of every face occurrence to `vertices`.
  void RetrieveNonManifoldVertices(KyrSubdArrayVqVertexP* vertices);
  /// Adds once to `edges` every live intersection edge that starts at an occurrence of `vertex`
  /// and lies on a face of `shell` (0x20002 without vertex or shell).
  static void RetrieveIntersectionEdgesAtVertex(KyrVqVertex* vertex, KyrVqShell* shell,
                                                KyrSubdArrayIntersectionEdgeP* edges);
  /// Sets the missing side links of the face occurrences to this shell; 0x20006 for side links
  /// that contradict the orientation, 0x20009 for an orientation byte other than 1 and 255.
  void RestoreOriLinks();
  /// Drops the cached box and invalidates the extended caches.
  void ResetBoundingBox() override;
  /// Runs the homogenisation of every face occurrence in a session of its own.
  void SetHomogenize();
  /// Touches the loops of the touched faces (0x20009 for a bad orientation byte).
  void TouchLoops();
  /// Updates the links of the composite shell with `mode` (0x2000c without one).
  void UpdateLinks(int mode);
  /// Displays every face occurrence with the three integers.
  void Visu(int red, int green, int blue);
  /// Runs _SubdCheck and prints its diagnoses to the trace output.
  void SubdCheck() override;
  /// Records the diagnoses of the shell ("Subd data remaining" while it holds its composite
  /// shell) and of its faces in `parameters` (required).
  void _SubdCheck(KyrSubdCheckParameters* parameters);
  /// The end-of-operation check of the subdivision data left on the shell: TRUE when clean.
  /// Mode FALSE prints what remains, TRUE removes it (touched mark, composite shell), any other
  /// mode cleans the composite shell and the faces silently; `occurrences` receives what the
  /// cleaners of the faces and of the composite shell hand over.
  KyrSubdBoolean SubdCleaner(KyrSubdBoolean mode, KyrSubdArrayOccurenceP* occurrences);

  // Disconnection, import and release of intersection skins, confusion and position tests
  // (KyrVqShell_SubdDisconnect.cpp, KyrVqShell_SubdDisconnectSkins.cpp,
  // KyrVqShell_SubdDisconnectTests.cpp).
  /// Disconnects the touched shell along its cuttings inside a subdivision session of its own:
  /// the boundary step, then the interior step with `mode` (0 keeps no composite for an
  /// untouched shell and builds none) and `side`. A shell whose composite is in state 1 is left
  /// as it is; another state than -1 raises 0x20006. Platform errors pass through after the
  /// session is closed.
  void Disconnect(int mode, KyrSubdBoolean side);
  /// Disconnects the touched hermetised loops of the touched faces from their adjacent faces
  /// and runs the flatten treatment of the faces with flattened partners. `edges` must be null
  /// on entry; it may receive a new array of the flattened model edges (each referenced once
  /// more), which the caller deletes. Answers TRUE when a loop was disconnected. A touched
  /// shell drops a composite still in state -1; 0x20006 for a frozen touched shell, a state
  /// other than -1 or 1, or a touched answer outside TRUE/FALSE. On a platform error the faces
  /// release their cuttings and the error passes through.
  KyrSubdBoolean DisconnectBoundaryAndFlattenTreatment(class KyrSubdArrayVqEdgeP*& edges);
  /// Splits the touched faces into their pieces (in this shell and the shell on their other
  /// side) and builds the composite shell: directly from the faces when `mode` is not 0, no
  /// loop was disconnected at the boundary and the shell bounds an engine volume, else by
  /// propagation. Releases the extra reference of every edge of `flattenedEdges`. With `mode`
  /// not 0 the composite ends in state 1 (0x2000c when there is none). Errors: 0x20006 frozen
  /// shell, bad state or touched answer; 0x20004 for a split answer other than 1 or 2; 0x2000d
  /// for null entries.
  void DisconnectInterior(KyrSubdBoolean boundaryDisconnected,
                          class KyrSubdArrayVqEdgeP* flattenedEdges, int mode,
                          KyrSubdBoolean side);
  /// The boundary step alone: disconnects the touched hermetised loops of the touched faces,
  /// cleans their boundary twins unless `noTwinCleaning`, closes their loop boundaries when
  /// `closeBoundaries`, and appends every face with flattened partners to `flattenedFaces`
  /// (required, else the internal error). Answers TRUE when a loop was disconnected.
  KyrSubdBoolean DisconnectBoundary(KyrSubdArrayBoundingFaceP* flattenedFaces, int noTwinCleaning,
                                    int closeBoundaries);
  /// Every touched face detects its flattened faces along its touched loops (0x20006 for a
  /// touched answer outside TRUE/FALSE).
  void DetectFlattenedFaces();
  /// Adds the faces of `skin` (required) to the shell, each with `orientation` times its
  /// orientation against the skin (UNSET when either is UNSET); with `withComposite` the skin
  /// becomes a component of the shell's composite (made empty when missing) with `orientation`,
  /// and the composite's state becomes 1. Null or dead faces and faces without model face raise
  /// the engine internal error.
  void ImportIS(class KyrSubdIntersectionSkin* skin, KyrSubdBoolean orientation,
                unsigned char withComposite);
  /// The federators on both sides of the composite's components (0x2000d without composite).
  void IdentifyAdjacentFederators(class KyrSubdArrayOccurenceP& plus,
                                  class KyrSubdArrayOccurenceP& minus);
  /// TRUE when every face with an engine face is totally confused; FALSE at the first one that
  /// is not, and for a shell without such faces.
  KyrSubdBoolean IsTotallyConfused();
  /// Intersects the shell with `other` (required; inside a session), answers IsTotallyConfused
  /// and removes everything the intersection made; `created` (may be null) tells whether it made
  /// anything.
  KyrSubdBoolean IsTotallyConfusedOn(KyrVqShell* other, KyrSubdBoolean* created);
  /// TRUE when the shell lies inside `other` (required), FALSE outside, tried on the point of
  /// one face after the other until one is not on `other`: the start of the first edge of the
  /// face (`mode` TRUE) or a point inside it (FALSE). 0x2000d for a shell without face, another
  /// mode, an undecided answer or no decisive point.
  KyrSubdBoolean IsExclusivelyInside(KyrVqShell* other, KyrSubdBoolean mode);
  /// TRUE when a face with an engine face holds `point`, else the last face's answer (FALSE
  /// without face).
  KyrSubdBoolean IsOnShell(const class KyrMathPoint& point);
  /// Lays the skins of the confused and flattened faces onto their partners once the shell is
  /// disconnected: 1 after a flattening, 2 for a shell of two faces lying on each other (which
  /// only drops the components that other shells' composites own). Broken links and skins not
  /// in position BOUNDARY raise the engine internal error.
  KyrSubdStatus Flatten(const class KyrSoftwareConfiguration* configuration);
  /// Releases every component shell and skin of the composite and deletes the composite; the
  /// marker bits of the faces are left as they were. Nothing without composite.
  void FreeAllISFromThis();
  // Topology intersection of shells (KyrVqShell_SubdIntersect.cpp; against vertices and wires
  // KyrVqShell_SubdIntersectCells.cpp; surfaces KyrVqShell_SubdIntersectSurfaces.cpp).
  /// Intersects this shell with `other` (not null): the faces that can meet (those of
  /// `faces`/`otherFaces` when given, else those whose box on support meets the common box of
  /// the two shells) are paired and intersected (IntersectSurfaces2), the intersection curves
  /// relimited against the faces into `created` (not null, empty on entry), coincident
  /// intersection vertices rectified, and both shells given composite shells that record each
  /// other. With `hasIntersection`, the int is set to 0, then to 1 at the first intersection
  /// found, and nothing is left behind (no relimitation). `pairsDone` is raised by one when the
  /// step ran to its end, `pairsRemaining` lowered by one when nothing could meet (both may be
  /// null). The persistences steer the face choice of a fast run. Engine internal error 0x2000d
  /// for missing arguments, a closed session, a non-empty `created`, a null listed face or a
  /// missing box; errors of the work are raised again after the surfaces are unlocked and the
  /// session's working fields reset.
  void IntersectTopology(KyrVqShell* other, KyrListPtrKyrFace* faces,
                         KyrListPtrKyrFace* otherFaces, KyrSubdArrayOccurenceP* created,
                         KyrSubdSmartManager* smartManager, int* hasIntersection,
                         int* pairsDone, int* pairsRemaining, KyrDiagOfPersistence persistence,
                         KyrDiagOfPersistence otherPersistence);
  /// The same without smart manager.
  void IntersectTopology(KyrVqShell* other, KyrListPtrKyrFace* faces,
                         KyrListPtrKyrFace* otherFaces, KyrSubdArrayOccurenceP* created,
                         int* hasIntersection, int* pairsDone, int* pairsRemaining,
                         KyrDiagOfPersistence persistence, KyrDiagOfPersistence otherPersistence);
  /// Intersects every face of this shell with `vertex` (not null) into `created` (not null);
  /// with `hasIntersection`, stops at the first intersection and leaves nothing.
  void IntersectTopology(KyrVqVertex* vertex, KyrSubdArrayOccurenceP* created,
                         int* hasIntersection);
  /// Intersects every face of this shell with the edges and gaps of `wire` (not null) into
  /// `created` (not null); with `hasIntersection`, stops at the first intersection and leaves
  /// nothing.
  void IntersectTopology(KyrVqWire* wire, KyrSubdArrayOccurenceP* created, int* hasIntersection);
  /// Intersects this shell with every shell of `shells` (this shell first, or second when `swap`
  /// is 1), the occurrences of each pair made into `receiving` and moved to `main` (not null);
  /// the main list is cleaned of collected occurrences and the collector flushed once it holds
  /// more than 950 of them. A non-zero has-intersection int sets `stop`; a set `stop` ends the
  /// walk with FALSE. A fast-run context that is not in backup mode splits the list by
  /// persistence. Answers TRUE when this shell is touched at the end, FALSE otherwise (and FALSE
  /// at once for an empty list).
  KyrSubdBoolean IntersectShells(KyrSubdArrayVqShellP& shells, KyrSubdArrayOccurenceP*& main,
                                 KyrSubdArrayOccurenceP*& receiving, int& pairsDone,
                                 int& pairsRemaining, int*& hasIntersection,
                                 KyrSubdBoolean& stop, KyrSubdSmartManager* smartManager,
                                 KyrDiagOfPersistence persistence,
                                 KyrDiagOfPersistence splitPersistence,
                                 KyrSubdArrayVqShellP* persistentShells,
                                 KyrSubdArrayVqShellP* nonPersistentShells, unsigned char swap);
  /// Pairs the faces of `first` (this shell's) with those of `second` (the other shell's, each
  /// of orientation 1 or -1) whose boxes meet in `tree` (built on the boxes of `second`, in its
  /// order; an empty box for a face without engine face), makes one face/face record per pair
  /// into `records` (the caller deletes them) and computes them. With `hasIntersection` each
  /// record is computed and relimited at once and deleted; the first that relimits something
  /// sets the int to 1 and ends the scan, its pieces withdrawn. Marks the engine faces of every
  /// pair intersected, and both shells touched when some record made occurrences. A face with a
  /// box that is not finite meets nothing. Two shells sharing a face: trace lines and engine
  /// internal error 0x20001. A platform error of a pair's work becomes the input error
  /// "TopObInBoolFaceFaceFailed_ERR_4508" whose diagnosis locates standalone copies of the two
  /// faces; every record then discards its occurrences. The multi-process lock is taken for the
  /// step and released on every exit.
  void IntersectSurfaces2(KyrVqShell* other, KyrVqOrientedFaces* first, KyrVqOrientedFaces* second,
                          KyrMathTreeDim* tree, int* pairsDone, int* pairsRemaining,
                          int* hasIntersection, KyrSubdArrayInterFaceFaceP* records,
                          KyrSubdSmartManager* smartManager);
  /// The older road of IntersectSurfaces2: one occurrence array per computed pair into `arrays`.
  void IntersectSurfaces(KyrVqShell* other, KyrVqOrientedFaces* first, KyrVqOrientedFaces* second,
                         KyrMathTreeDim* tree, int* pairsDone, int* pairsRemaining,
                         int* hasIntersection, KyrSubdArrayArrayOccurencePP* arrays);
  /// Dishermetises the loops of every face of the shell that has an engine face.
  void Dishermetise();
  // Shell steps that the multi-volume topology intersection calls.
  // Owed by another step, stubbed here
  /// Simplifies the shell's intersection skins.
  void SimplifyIS();
  // Missing intersections, cuttings and checks of the shell (KyrVqShell_SubdMissing*.cpp,
  // KyrVqShell_SubdCuttings.cpp, KyrVqShell_SubdChecks.cpp).
  /// Appends to `cuttings` the lower-dimension contents of the engine faces of the shell, then
  /// the intersection edges confused with the iso-dimension contents of their bounding edges
  /// (each model edge that needs a report treated once). Every model edge keeps its report-done
  /// value. Null contents, a null or dead first bounding edge and a bounding edge without model
  /// edge raise 0x2000d.
  void GetCuttings(KyrSubdArrayOccurenceP& cuttings);
  /// Appends the cutting faces of every engine face of the shell; answers the sum of their
  /// counts.
  int GetCuttingFaces(KyrSubdArrayOccurenceP& cuttings);
  /// The number of engine edges of `edge` (may be null: 0) whose left or right side shell is
  /// this shell. A null engine edge, or one with both side shells set, raises 0x2000d.
  int GetNbSubdInThis(KyrVqEdge* edge);
  /// Homogenises the cuttings of every engine face of the shell inside a session of its own,
  /// with this shell as the parameters' current shell and `occurrences` (when given) as their
  /// current occurrence list; neither is reset. Errors are raised again after the session is
  /// closed.
  void HomogenizeCuttings(KyrSubdArrayOccurenceP* occurrences);
  /// Makes the cuttings of every engine face compatible with the edge lists `lists`, with this
  /// shell as the parameters' current shell for the time of the call. A platform error is
  /// written to the trace output and raised again.
  void CompatibleCuttings(KyrListPtrListPOfKyrEdge* lists);

  /// The whole missing treatment of `vertices` (required): report onto `faces` when given,
  /// point solutions and reported vertices dropped, the comparisons, the one-sided test into
  /// `dangling` when given, mono-coupling and touch-and-go. Raises KyrSubdReportMissingIntError
  /// 0x20001 when vertices remain (they stay in the list).
  void EpureMissingList(KyrSubdArrayIntersectionVertexP* vertices, KyrListPtrKyrFace* faces,
                        unsigned char* dangling);
  /// Removes the reported plain missing vertices and the isolated point solutions (destroyed
  /// unless they close a free boundary or are not missing on this shell).
  void EliminatePointSolutionsAndReported(KyrSubdArrayIntersectionVertexP& vertices);
  /// Before a report step: removes the reported plain missing vertices, except that from
  /// `level` "Projection_NoReportOnPointSolution" on a vertex whose model vertex bounds fewer
  /// than two edges, lies on no boundary shell and (in projection operations) is no projection
  /// of a wire end becomes a potential missing and stays.
  void EliminateReported(KyrSubdArrayIntersectionVertexP& vertices, KyrSubdOperation operation,
                         short level);
  /// Removes the potential missing vertices (PotentialMissing TRUE); nothing is destroyed.
  void EliminateNonSolvedPotentialMissing(KyrSubdArrayIntersectionVertexP& vertices);
  /// Removes the missing vertices whose model vertex already carries a reported intersection
  /// vertex on the same place; those whose Mixed flag is FALSE are destroyed.
  void EliminateAlreadyMergedMissing(KyrSubdArrayIntersectionVertexP& vertices);
  /// Inserts the missing vertices lying inside an edge into that edge's homogenisation table and
  /// the faces around them, and removes them from the list.
  void InsertMissing(KyrSubdArrayIntersectionVertexP& vertices);
  /// Pairs missing vertices with each other (same vertex, then along a common edge); solved
  /// vertices leave the list. `connectors` may be null.
  void CompareMissingWithMissing(KyrSubdArrayIntersectionVertexP& vertices,
                                 KyrSubdArrayConnectorP* connectors);
  /// Pairs missing vertices with the vertices met along their scars; solved ones leave the list.
  void CompareMissingWithTrack(KyrSubdArrayIntersectionVertexP& vertices);
  /// Pairs missing vertices across the gap of the model (boolean operations only).
  void CompareMissingWithMissingUsingGap(KyrSubdArrayIntersectionVertexP& vertices);
  /// Solves at most one missing vertex by itself (none when `connectors` is given); the carrier
  /// of the solved vertex goes to `memoryEdges` when given, a vertex made by the projection
  /// solver to `created`.
  void AloneMissingUsingGap(KyrSubdArrayIntersectionVertexP& vertices,
                            KyrSubdArrayIntersectionVertexP& created,
                            KyrSubdArrayConnectorP* connectors, KyrSubdArrayMemEdgeP* memoryEdges);
  /// TRUE when a vertex of `vertices` has no corner confusion limit and exactly one of its two
  /// coupling links, else FALSE. A null vertex raises 0x2000d.
  KyrSubdBoolean HasDanglingIntersectionVertex(KyrSubdArrayIntersectionVertexP& vertices);
  /// Whether the intersection edge `edge`, which ends at a dangling intersection vertex of model
  /// vertex `vertex`, can be removed with that end: the end meets the edge's two faces and one
  /// more face of this shell, and no other intersection edge of the three faces ends there.
  bool IsRemovableWireEnd(KyrSubdIntersectionEdge* edge, KyrVqVertex* vertex);

  /// TRUE when two faces of the shell (or of `first`, with regularisation) cut each other, else
  /// FALSE; every cutting face gets its self-intersection marker. `first`, `second` and
  /// `occurrences` may be null. An error of a pair test ends the check and is raised again (in
  /// repair mode after a trace).
  KyrSubdBoolean CheckSelfIntersection(KyrSubdCheckParameters* parameters, KyrSubdArrayFaceP* first,
                                       KyrSubdArrayFaceP* second, KyrSubdBoolean mode,
                                       KyrSubdArrayOccurenceP* occurrences);
  /// TRUE when a face of this shell cuts a face of `other` (with `faces`, only pairs of which
  /// exactly one face is listed), else FALSE.
  KyrSubdBoolean CheckIntersection(KyrSubdCheckParameters* parameters, KyrVqShell* other,
                                   KyrSubdArrayFaceP* faces, KyrSubdBoolean mode);
  /// Computes the touch-down cuttings of the chains of free edges `chains`, a record per edge in
  /// `occurrences`; TRUE when a chain held a reversed edge or an edge not touched down all along.
  KyrSubdBoolean CheckTouchDown(KyrSubdArrayArrayEdgePP& chains,
                                KyrSubdArrayTouchDownDataP& occurrences,
                                KyrSubdArrayVqShellP* shells);


 private:
  /// Couples the intersection vertices at the corners of skins: the ends of the monomial edges
  /// (and of the full-loop edges) around every edge of `edges`.
  void ManageSkinCorner(KyrSubdArrayArrayEdgePP& edges, KyrSubdArrayIntersectionVertexP& vertices);

 public:
  // Engine support steps of the shell: position, orientation and checks
  // (KyrVqShell_SubdSupport_Checks.cpp), support routines (KyrVqShell_SubdSupport_Routines.cpp),
  // new shells and composite shells (KyrVqShell_SubdSupport_NewShells.cpp).
  /// The position of `point` against the shell (KyrSubdCompositeShell::CalculatePosition, side
  /// 1): -1 OUT, 1 IN, 3 BOUNDARY. A shell without composite shell gets an empty one for the
  /// call, unbound and deleted before the answer. `boundingFace`, when given, receives the
  /// bounding face the point lies on (null when none).
  KyrSubdPosition CalculatePosition(const KyrMathPoint& point,
                                    KyrSubdBoundingFace** boundingFace);
  /// The orientation of the shell's composite shell against its volume (side 1); a shell
  /// without composite shell raises 0x2000c.
  KyrSubdBoolean CalculateOrientation();
  /// 1 when the shell is one planar face whose plane `box` does not meet, else 0.
  int Aside(const KyrMathBox& box);
  /// Debug check that every occurrence of `occurrences` (may be null) lies on this shell: its
  /// container, or its confused occurrence's container, has this shell on one side. A null
  /// occurrence, a dead confused occurrence or an occurrence on other shells raises 0x2000d.
  void CheckResults(KyrSubdArrayOccurenceP* occurrences);
  /// Dumps the scar of the skin of every component of the composite shell to the trace
  /// output. Without composite shell, or with a null component or a dead skin, 0x2000d.
  void CheckScar();
  /// Appends to `results`, for each confused edge of `edges` (may be null), the intersection
  /// vertex it projects to or else its intersection edge. A null element, one that is no live
  /// confused edge, or a missing or dead result raises 0x2000d.
  static void CollectProjectionResults(KyrSubdArrayConfusedEdgeP* edges,
                                       KyrSubdArrayOccurenceP& results);
  /// Locks the equation of every shell of `shells` (may be null); a null shell raises 0x2000d.
  static void LockShells(KyrSubdArrayVqShellP* shells);
  /// Journals the cells a boundary healing of `shell` took out: the faces of the three arrays,
  /// the healed shells `shells` and the new shells `newShells`. Null arguments raise 0x2000d.
  static void HealBoundaryJournal(KyrVqShell* shell, KyrSubdArrayBoundingFaceP* firstFaces,
                                  KyrSubdArrayBoundingFaceP* secondFaces,
                                  KyrSubdArrayBoundingFaceP* thirdFaces,
                                  KyrSubdArrayVqShellP* shells, KyrSubdArrayVqShellP* newShells);
  /// Appends to `output` (orientation 1) the faces of `faces` whose box meets `box` and that a
  /// fast run must intersect again: with `context`, `intersectAppeared` TRUE and `persistentOnly`
  /// not TRUE, the faces whose engine face appeared; else, with `option` and `context`, the
  /// faces whose engine face is persistent; else every face with an engine face. A face
  /// without box raises 0x2000d.
  static void SelectFacesForFastRun(KyrContextForFastRunExt* context, unsigned char option,
                                    int intersectAppeared, int persistentOnly,
                                    const KyrVqOrientedFaces& faces, const KyrMathBox& box,
                                    KyrVqOrientedFaces& output);
  /// Rebuilds the domains of the healed `shells` in `body` with the create-domains tool: the
  /// first domain made from a shell takes its place in `firstShells`, the others go to
  /// `otherShells`. A null shell raises 0x2000d.
  static void RecomposeHealedShells(KyrSubdArrayVqShellP& shells, KyrVqBody* body,
                                    KyrSubdArrayVqShellP& firstShells,
                                    KyrSubdArrayVqShellP& otherShells, unsigned char option);
  /// One new shell of the session's working body per component of the composite shell, the
  /// component's skin moving its faces into it (appended to `shells`), and per component an
  /// edge table appended to `tables`: slot j lists the model edges of the skin's scar found
  /// in group j of `groups` (else of `secondGroups`), the last slot the edges of the skin's
  /// boundary when the skin has free edges. Missing arguments, a missing composite, null
  /// components, dead skins or a scar edge in no group raise the engine internal error.
  void CreateNewShells(KyrSubdArrayArrayVqEdgePP* groups, KyrSubdArrayArrayVqEdgePP* secondGroups,
                       KyrSubdArrayVqShellP* shells, KyrSubdArrayArrayArrayVqEdgePPP* tables);
  /// CreateNewShells, a scar edge filed under every group holding it, and, with
  /// `boundingEdges`, per component the model edges inside its skin (scar curves whose twin is
  /// in the same skin).
  void CreateNewShellsAndFillBoundingEdgesTable(KyrSubdArrayArrayVqEdgePP* groups,
                                                KyrSubdArrayArrayVqEdgePP* secondGroups,
                                                KyrSubdArrayVqShellP* shells,
                                                KyrSubdArrayArrayArrayVqEdgePPP* tables,
                                                KyrSubdArrayArrayVqEdgePP* boundingEdges);
  /// Removes the skins that only the extrapolation of `secondGroups` made. Missing groups
  /// raise 0x2000d.
  void KeepUsefullExtrapolation(KyrSubdArrayArrayVqEdgePP* groups,
                                KyrSubdArrayArrayVqEdgePP* secondGroups);
  /// One shell of the working body per component (added to the body); a single component
  /// leaves this shell as it is and adds it to the body; none does nothing.
  void CreateOneShellPerIS();
  /// Makes the composite shell of the shell and builds its components by propagation of the
  /// positions against the 3D disconnector. Answers the new composite shell, or null when the
  /// shell had one (which must be empty: mark 1, else 0x2000d), whose components are built
  /// again. The composite's empty mark is -1 afterwards; the session opened for the call is
  /// closed on every exit.
  KyrSubdCompositeShell* CreateComposite();
  /// The composite shell, or a new empty one bound to the shell (disconnection state -1, empty
  /// mark 1).
  KyrSubdCompositeShell* CreateEmptyComposite();
  /// Hands the three-dimensional graph construction to the composite shell (mode 1); without
  /// composite shell 0x2000c.
  void Create3DGraphObjects(KyrSubdArray3DConnectorP* connectors, KyrSubd3DPath* path);
  /// Dissolves the composite shell on side -1 and deletes it; `occurrences` is not used.
  void Destroy(KyrSubdArrayOccurenceP& occurrences) override;
  // Face/face intersection with another shell, positions against the 3D disconnector, removal
  // of useless extrapolation skins and unlinking of used faces (KyrVqShell_SubdFaceFace.cpp,
  // KyrVqShell_SubdPositions.cpp, KyrVqShell_SubdExtrap.cpp).
  /// The oldest generation of the face/face intersection with `other`: each pair of faces of
  /// `faces` and `otherFaces` whose boxes meet in `tree` intersected and relimited in turn;
  /// `interrupt` and `progress` only count by their presence; with `hasIntersection` the call
  /// only tests, stops at the first pair that makes something (the flag then 1) and takes back
  /// all it made. The faces of pairs that made something are marked to be coupled, both shells
  /// touched when `occurrences` is not empty. The lists, the tree (one box per face of
  /// `otherFaces`), `occurrences` and a session are required (else 0x2000d); a face on both
  /// sides of a pair raises 0x20001; a failed pair raises "TopObInBoolFaceFaceFailed_ERR_4508"
  /// with a diagnosis on copies of its two faces.
  void SerializedInterAndRelimit(KyrVqShell* other, KyrVqOrientedFaces* faces,
                                 KyrVqOrientedFaces* otherFaces, KyrMathTreeDim* tree,
                                 void* interrupt, void* progress, int* hasIntersection,
                                 KyrSubdArrayOccurenceP* occurrences);
  /// The middle generation: relimits, group by group, the geometric results of the face pairs
  /// of this shell and `other` (`groups`, one array per pair, each result on the pair's first
  /// face, its twin on the second) into `occurrences`, the faces' supports locked meanwhile;
  /// both shells are marked touched when `occurrences` is not empty, and it is left without
  /// null or dead entry. On a failure the results of the failing group and of the later ones
  /// leave their faces, the pairs are checked, and the error passes on. All three arguments and
  /// a session are required (else 0x2000d).
  void RelimitGeometricIntersection(KyrVqShell* other, KyrSubdArrayArrayOccurencePP* groups,
                                    KyrSubdArrayOccurenceP* occurrences);
  /// The newest generation: runs each face/face intersection of `objects` (its faces' supports
  /// locked meanwhile; Compute, then Relimit into `occurrences` with `manager`, which may be
  /// null); both shells are marked touched when `occurrences` is not empty, and it is left
  /// without null or dead entry. On a failure the intersection checks of the failing object
  /// and of every later one run and the error passes on. `other`, `objects` and `occurrences`
  /// are required (else 0x2000d).
  void RelimitGeometricIntersection2(KyrVqShell* other, KyrSubdArrayInterFaceFaceP* objects,
                                     KyrSubdArrayOccurenceP* occurrences,
                                     KyrSubdSmartManager* manager);
  /// Puts every face of the shell that has an engine face into a skin that is a component of
  /// the composite shell: a one-face skin checked by propagation (`diagnose` and `analysis`
  /// handed to the skin's check) for a face without skin, a new component for a skin that the
  /// composite shell does not use yet. No composite shell, or none bound, raises 0x2000c; on
  /// any failure the composite shell is dissolved and deleted before the error passes on.
  void PropagatePositionVs3DDisconnector(KyrSubdBoolean diagnose, KyrSubdBoolean analysis);
  /// The shell's position from its skins': OUT as soon as a skin is OUT, else IN when one is,
  /// else UNKNOWN. No composite shell raises 0x2000c, an UNSET skin read 0x20003.
  KyrSubdPosition RetrievePositionVs3DDisconnector();
  /// Finds the skins made by an extrapolation that proved useless: a scar curve whose model
  /// edge is in set i of `secondSets` and whose twin's skin reaches no edge of set i of
  /// `firstSets`. Both skins go to `toRemove`, the edge leaves `secondSets`, both curves are
  /// freed from their twins and go to `released` (and to `releasedNotToSimplify` when they were
  /// not to simplify). `kept` is filled by RemoveIntersectionSkinsAndUpdateMe.
  void RetrieveSkinsToRemoveForUsefulExtrapolation(KyrSubdArrayArrayVqEdgePP* firstSets,
                                                   KyrSubdArrayArrayVqEdgePP* secondSets,
                                                   KyrSubdArrayIntersectionSkinP* toRemove,
                                                   KyrSubdArrayIntersectionSkinP* kept,
                                                   KyrSubdArrayEdgeCurveP* released,
                                                   KyrSubdArrayEdgeCurveP* releasedNotToSimplify);
  /// Removes the skins of `toRemove` (each with exactly one component) from the composite
  /// shell, appends the skins left to `kept`, propagates the positions again (the new skins
  /// are marked to simplify) and gives the released curves back to their faces' skins as twin
  /// curves. Nothing without a skin to remove.
  void RemoveIntersectionSkinsAndUpdateMe(KyrSubdArrayIntersectionSkinP* toRemove,
                                          KyrSubdArrayIntersectionSkinP* kept,
                                          KyrSubdArrayEdgeCurveP* released,
                                          KyrSubdArrayEdgeCurveP* releasedNotToSimplify);
  /// Unlinks from the shell the faces of its used components (removing the components too when
  /// `removeComponents` is non-zero). A frozen shell unlinks nothing: FALSE when every
  /// component is used (the shell is then deactivated when it lies in the session's container
  /// body), TRUE when none is. Answers TRUE otherwise.
  unsigned char UnlinkUsedFaces(int removeComponents);
  /// Whether the shell is unlinking the faces of its used components.
  bool IsUnlinkingFaces() const { return unlinkingFaces_; }

 protected:
  /// Unlinks the bounding faces of the skins of `components` (required) from the shell, the
  /// unlinking mark set meanwhile; with `removeComponents` non-zero each component leaves the
  /// composite shell and its skin and is deleted.
  void UnlinkComponentAndFaces(KyrSubdArrayComponentShellP* components, int removeComponents);

 public:
  // Touch-down of edges, wires and skins on the shell (KyrVqShell_SubdTouchDown.cpp).
  /// Lays the chain `edges` (each edge sharing an extremity with the next) down on the faces of
  /// the shell within `tolerance` (on those of `faces` only when given), inside a nested
  /// session: the intersection and confused-edge results of each edge go, edge after edge, to
  /// `occurrences`; the faces met at an edge's far end are tried first for the next edge, the
  /// untried candidates after. `vertices` and `intersectionVertices` (may be null) receive what
  /// the lying-on construction appends; `specialEdges` (may be null) are edges whose projection
  /// results already made on the shell count as touch-down in a sewing. A chain whose box misses
  /// the shell's does nothing; a broken chain raises 0x2000d.
  void TouchDownTopology(KyrSubdArrayEdgeP* edges, class KyrSubdArrayBoundingFaceP* faces,
                         double tolerance, KyrSubdBoolean mode, KyrSubdArrayVqVertexP* vertices,
                         KyrSubdArrayIntersectionVertexP* intersectionVertices,
                         KyrSubdArrayOccurenceP* occurrences, KyrSubdArrayEdgeP* specialEdges);
  /// The chain form on each of `chains` in order, without vertex arrays.
  void TouchDownTopology(KyrSubdArrayArrayEdgePP* chains, class KyrSubdArrayBoundingFaceP* faces,
                         double tolerance, KyrSubdBoolean mode, KyrSubdArrayOccurenceP* occurrences,
                         KyrSubdArrayEdgeP* specialEdges);
  /// The chain form on the bounding edges of `wire` in domain order, mode FALSE.
  void TouchDownTopology(KyrVqWire* wire, double tolerance, class KyrSubdArrayBoundingFaceP* faces,
                         KyrSubdArrayVqVertexP* vertices,
                         KyrSubdArrayIntersectionVertexP* intersectionVertices,
                         KyrSubdArrayOccurenceP* occurrences);
  /// Lays the free edges of `skin` down on the shell (the session's touch-down threshold set to
  /// `tolerance`), reports, homogenises and checks: TRUE when the skin is not touched or its
  /// touch-down check finds no fault, FALSE when it finds one, UNSET when it cannot tell.
  KyrSubdBoolean TouchDownTopology(KyrVqShell* skin, class KyrSubdArrayBoundingFaceP* faces,
                                   KyrSubdBoolean mode, KyrSubdArrayOccurenceP* occurrences,
                                   double tolerance);
  /// Marks touched the faces of the shell having a loop of non-zero high dimension located
  /// outside, and then the shell.
  void TouchFacesWithFullDoms();
  /// Runs the shell's report step on `occurrences` with the missing treatment and `mode` as the
  /// faces-to-couple tri-state, the projection report procedure installed for its length.
  void ProjectionReport(KyrSubdArrayOccurenceP* occurrences, KyrSubdBoolean mode);

  // Projection of a wire's edges onto the faces of the shell (KyrVqShell_SubdProjectWire.cpp).
  /// Projects the edges `edges` (model edges of `wire`, in order) onto the faces `faces` (null:
  /// the shell's) along `direction` (null: normally) within `maxDistance` (negative: none); what
  /// the projections make goes to `occurrences`. `gap` sets the keep-errors flag of each face
  /// projection and, when 0 or more, is lowered to the distance of each face whose projection
  /// failed. Each bounding edge whose face scan stopped early goes to `stoppedEdges` with its
  /// stop distance in `stopDistances` (both may be null). With `deferred` (and from the level
  /// on), the edge-on-face projections are appended to it instead of being run: the caller runs
  /// and deletes them. Answers the first error of the edge projections, or null; it is not
  /// thrown. The boxes of the wire and of its edges are inflated as copies: their cached boxes
  /// keep their extent.
  class KyrError* ProjectWireInternal(KyrVqWire* wire, const class KyrMathDirection* direction,
                                      double maxDistance,
                                      const class KyrSubdArrayBoundingFaceP* faces,
                                      KyrSubdArrayOccurenceP* occurrences, double& gap,
                                      const class KyrSubdArrayVqEdgeP* edges,
                                      class KyrSubdArrayBoundingEdgeP* stoppedEdges,
                                      class KyrSubdArrayReal* stopDistances,
                                      class KyrPairCacheTable** cache,
                                      class KyrSubdArrayProjectEdgeOnFaceP* deferred);
  /// Makes `prepared` (owned by the caller) the candidate faces: the given ones (from the level
  /// on, only those of this shell), or the shell's (within `box` when `maxDistance` is 0 or
  /// more); their support surfaces are held and appended to `surfaces` once per run of equal
  /// surfaces. Answers the number of candidate faces counted before the list is filled.
  int PrepareFaceListForProjection(const class KyrSubdArrayBoundingFaceP* given,
                                   class KyrSubdArrayBoundingFaceP*& prepared,
                                   KyrListPtrKyrGeometry& surfaces, const KyrMathBox* box,
                                   double maxDistance);
  /// Projects one bounding edge onto the faces `faces`; with `orderedScan` 1 the faces are tried
  /// by increasing box distance to the edge and the scan may stop early (`stopDistance` then
  /// tells where). Answers the first error of the face projections (later ones dropped), or null.
  class KyrError* ProjectEdgeToFaces(unsigned char orderedScan, class KyrSubdBoundingEdge* edge,
                                     const class KyrSubdArrayBoundingFaceP* faces,
                                     class KyrTopOpEnvironment* environment,
                                     const class KyrMathDirection* direction, double maxDistance,
                                     KyrSubdArrayOccurenceP* occurrences, double& gap,
                                     const KyrMathBox* edgeBox, double& stopDistance,
                                     double minDistance, class KyrPairCacheTable** cache,
                                     class KyrSubdArrayProjectEdgeOnFaceP* deferred,
                                     class KyrSubdArrayBoundingEdgeP* stoppedEdges,
                                     class KyrSubdArrayReal* stopDistances);
  /// An entry point that projects nothing: gives each edge of `edges` a distance in `distances`
  /// (0.0 for new entries) and answers null.
  class KyrError* ProjectEdgeListToOrderedFaces(class KyrSubdArrayBoundingEdgeP* edges,
                                                const class KyrMathDirection* direction,
                                                class KyrSubdArrayReal* distances,
                                                double maxDistance,
                                                class KyrSubdArrayBoundingFaceP* faces,
                                                KyrSubdArrayOccurenceP* occurrences, double& gap,
                                                class KyrSubdArrayProjectEdgeOnFaceP* deferred);
  /// Appends to `records` one distance record per face of `faces` against the box of `edge`,
  /// sorted by increasing distance.
  static void SortFacesByDistanceToEdge(class KyrSubdBoundingEdge* edge,
                                        const class KyrSubdArrayBoundingFaceP* faces,
                                        std::vector<class KyrVqShellFaceDistance>& records);

  // Clean-up, isolation, journal logging, face linking, export of 3D bar faces and used
  // components (KyrVqShell_SubdCleanup.cpp, KyrVqShell_SubdLinks.cpp).
  /// A copy of the shell in `second` whose faces lose their loops located full, or null when no
  /// face has any (nothing is made then). Each face listed in `toRemove` (may be null) must be
  /// one that was cleaned: its cleaned face leaves the copy and is appended to `removed`, which
  /// must then be given. Both bodies are required; a face without engine face, a failed
  /// duplication or a dead occurrence raise the engine internal error. On a platform error the
  /// copy is removed from its factory and the error passes on.
  KyrVqShell* CleanFullInShell(KyrVqBody* first, KyrVqBody* second, KyrListPtrKyrCell* toRemove,
                               KyrListPtrKyrCell* removed);
  /// Removes the domains located full (other than wires) from the model faces of the faces with
  /// an engine face, last to first, clearing the face's touched mark after each; a null domain
  /// raises 0x2000d.
  void DeleteFullDomsOfFaces();
  /// Takes the vertices lying inside the faces off the engine: each model vertex drops its twin
  /// data, the engine vertex is isolated and collected. A dead content or one without model
  /// vertex raises the engine internal error.
  void CleanLower2Dim();
  /// Destroys and collects the live vertices lying inside the faces; dead ones are stepped over.
  void EliminateLower2DDim();
  /// LightIsolate, then every face leaves the shell (KyrVqOrientedFaces::Isolate), journalled
  /// into the session's journal when the session logs (journal mode 1), without journal else.
  void Isolate() override;
  /// When the session logs into its journal (journal mode 1), reports the model face of every
  /// face with an engine face as deleted (26); a face occurrence without model face raises the
  /// engine internal error.
  void LogFacesDeletion();
  /// Logs the faces of the shell into the journal through their occurrences (`body` and `type`
  /// passed on): a face with two side volumes in `body` only when both are in `volumes`, neither
  /// first, and this shell's federator is the first side volume; any other face always. A null
  /// body raises the engine internal error.
  void LogInJournal(KyrVqBody* body, int type, KyrSubdArrayOccurenceP& volumes);
  /// Dumps every face occurrence (KyrSubdFace::DumpSubd).
  void DumpSubd();
  /// Links the live `face` (else the internal error) with `orientation`. From the level
  /// "RegularizeFillShell" of "Orx_Versionning_CloseScarOnNonManifold", a face whose boundary
  /// uses a single model edge is not linked but reported deleted in the session's journal.
  void LinkSubdFace(KyrSubdBoundingFace* face, KyrSubdBoolean orientation);
  /// Moves the faces of the skin of `bar` into this shell and makes the bar a component of the
  /// shell's composite. A bar with an opposite bar just adds the faces; a bar alone takes each
  /// face from the side shell that held it for the bar's side (and from the shell of
  /// `composite`, may be null, when that composite dropped its components on the skin). With
  /// `side` TRUE nothing happens when the skin is already a component here. No bar, no
  /// composite or a dead skin raise 0x2000c, contradicting side shells 0x2000c, a null face
  /// 0x2000d, a frozen shell or a `side` other than TRUE/FALSE the internal error.
  void Export3DBarFaces(KyrSubd3DBar* bar, KyrSubdCompositeShell* composite, KyrSubdBoolean side);
  /// Appends to `used`, from the last to the first, the components of the composite whose skin
  /// is In or Boundary (under the compatible operation also shared twice or contained); answers
  /// 1 when some component is not used, else 0. No composite raises the internal error.
  unsigned char FindUsedComponents(KyrSubdArrayComponentShellP& used);
  /// A point inside the faces from `start` on (from 0): the first face that finds an inner
  /// parameter is evaluated there into `point` and TRUE answered; else the last face's answer,
  /// FALSE when `start` is past the faces. A dead face occurrence or a face without support
  /// raises the internal error.
  KyrSubdBoolean EvaluateXYZPointInsideShellFaces(KyrMathPoint& point, int start);
  /// A parameter record of the shell steps: an occurrence, its parameter and a secondary value.
  struct ParameterRecord {
    KyrSubdOccurence* object = nullptr;
    double parameter = 0.0;
    double secondary = 0.0;
  };
  /// Comparator of two ParameterRecord for KyrRawCollPV::QuickSort: by parameter beyond the
  /// resolution of the factory of a's model cell (0 without), else by secondary value (-1 when
  /// equal). A null record is a null report and 0.
  static int CompareParameterRecords(const void* a, const void* b);

  // Healing of the shell and recomposition of the healed shells (KyrVqShell_SubdHeal.cpp,
  // KyrVqShell_SubdInteriorHeal.cpp, KyrVqShell_SubdRecompose.cpp,
  // KyrVqShell_SubdHealingJournal.cpp).
  /// Heals the shell: `kind` FALSE runs BoundaryHealer(faces, reported, outputs, side), TRUE
  /// runs InteriorHealer(volume, faces, *reported, regularise, simplify, outputs); any other
  /// kind answers 0 and changes nothing. Answers the healer's result.
  int Healer(KyrSubdBoolean kind, class KyrSubdVolume* volume, KyrSubdArrayFaceP* faces,
             KyrSubdBoolean regularise, KyrSubdBoolean simplify, KyrSubdBoolean side,
             KyrSubdArrayFaceP** reported, class KyrSubdArrayArrayVqShellPP* outputs);
  /// Repairs crossing face boundaries of the shell (every face when `faces` is null), rebuilds
  /// a touched shell in a copy and appends one array of result shells to `outputs` (required);
  /// an untouched shell gives an array holding itself. The faces of the edges that the
  /// two-dimensional check of edges found are appended once each to `*reported` (made, room 4,
  /// when null). Answers 1 when a healed copy was built, 0 otherwise. Runs in a session of kind
  /// 1 with a factory, a container body and a configuration (internal error otherwise).
  int BoundaryHealer(KyrSubdArrayFaceP* faces, KyrSubdArrayFaceP** reported,
                     class KyrSubdArrayArrayVqShellPP* outputs, KyrSubdBoolean side);
  /// The boundary repair: every face (or, with `faces`, every listed face of this shell and the
  /// faces reached from the repaired ones) has its crossing loops cut, and the repaired faces
  /// get their healed mark. `side` TRUE restricts the regularisation to small edges.
  void BoundaryHealerIntersectTopology(KyrSubdArrayFaceP* faces, KyrSubdBoolean side);
  /// Rebuilds the touched faces of the shell from their two-dimensional graphs: kept faces
  /// close their boundaries, replaced faces give way to their pieces; unusable pieces go to
  /// `badlyOriented`, `included` and `external` (all required). A shell with a composite is an
  /// internal error, a frozen touched shell 0x20006. On failure the operation code becomes -1.
  void HealerDisconnect(KyrSubdArrayFaceP* badlyOriented, KyrSubdArrayFaceP* included,
                        KyrSubdArrayFaceP* external);
  /// Merges the model vertices that lie within the resolution at the two ends of the confused
  /// edges recorded on the bounding edges of the faces of `shell` (nothing for a null shell).
  static void AvoidShortEdges(class KyrGeoFactory* factory,
                              KyrSoftwareConfiguration* configuration, KyrVqShell* shell);
  /// Merges the model vertex of `end` into that of `start` when two of their points are within
  /// the factory's resolution; nothing when a limit or its model vertex is missing, or when
  /// both stand for the same vertex.
  static void MergeCloseLimitVertices(class KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      class KyrSubdIntersectionVertex* start,
                                      class KyrSubdIntersectionVertex* end);
  /// Splits the model faces of `candidates` (emptied) into those connected to the faces of
  /// `shell` step by step (`connected`) and the rest (`others`), in table order.
  static void SplitConnectedFaces(KyrVqShell* shell, class KyrAdaptiveHashTable& candidates,
                                  class KyrAdaptiveHashTable& connected,
                                  class KyrAdaptiveHashTable& others);
  /// The first model face of `candidates`, in table order, one of whose loop edges is used by
  /// exactly one engine edge of a loop of a face of `faces`; null when none.
  static KyrVqFace* FindConnectedFace(class KyrAdaptiveHashTable& candidates,
                                      class KyrAdaptiveHashTable& faces);
  /// Repairs faces of the shell that cut each other (the self-intersection check in repair
  /// mode, with `faces` and `second` as its two lists, either may be null), rebuilds a touched
  /// shell in a copy, disconnects it and recomposes its pieces; appends the result shell arrays
  /// to `outputs` (required). `simplify` TRUE first simplifies the edge curves (TRUE or FALSE,
  /// else internal error). Answers 1 when the shell was touched, 0 otherwise.
  int InteriorHealer(class KyrSubdVolume* volume, KyrSubdArrayFaceP* faces,
                     KyrSubdArrayFaceP* second, KyrSubdBoolean regularise,
                     KyrSubdBoolean simplify, class KyrSubdArrayArrayVqShellPP* outputs);
  /// The repair check of the interior healer: the self-intersection check of the shell in
  /// repair mode; the new occurrences go to `occurrences` (may be null).
  void InteriorHealerIntersectTopology(KyrSubdArrayFaceP* faces, KyrSubdArrayFaceP* second,
                                       KyrSubdBoolean regularise,
                                       KyrSubdArrayOccurenceP* occurrences);
  /// Decides, on the disconnected healed copy, which intersection skins survive, turns the
  /// survivors into shells (entered in `created`) and appends one array of result shells to
  /// `outputs` (required). The composite shell is dissolved and deleted.
  void InteriorHealingRecomposition(class KyrSubdArrayArrayVqShellPP* outputs,
                                    unsigned char hasVolume, class KyrAdaptiveHashTable& created);
  /// The boundary healer's recomposition: with `mode` above 1 every unusable face is traced and,
  /// when there is one, the internal error is raised; otherwise SimpleRecomposeShells.
  void RecomposeShells(int mode, KyrSubdArrayFaceP* badlyOriented, KyrSubdArrayFaceP* included,
                       KyrSubdArrayFaceP* external, class KyrSubdArrayArrayVqShellPP* groups);
  /// Appends a group holding this shell (when it has faces) and a one-face shell per badly
  /// oriented and external face, then a group of one one-face shell per included face. The
  /// loops of the badly oriented faces have their reversed mark fixed first.
  void SimpleRecomposeShells(KyrSubdArrayFaceP* badlyOriented, KyrSubdArrayFaceP* included,
                             KyrSubdArrayFaceP* external, class KyrSubdArrayArrayVqShellPP* groups);
  /// Rebuilds the shells of `shells` (and the faces of `extraFaces`, may be null) into new shells
  /// of `body` with the create-domains tool, keeping the input order of the faces and the
  /// orientation of the first face; the new shells replace the content of `shells` and enter
  /// `newShells` when given.
  static void RecomposeShellsByDomains(KyrSubdArrayVqShellP& shells, KyrVqBody* body,
                                       KyrSoftwareConfiguration* configuration,
                                       class KyrAdaptiveHashTable* extraFaces,
                                       class KyrAdaptiveHashTable* newShells);
  /// Removes from `shells` (at least two) the shells of new faces that are slivers within their
  /// largest cell gap; answers 1 when some were removed, 0 otherwise.
  static unsigned char RemoveDegeneratedShells(KyrSubdArrayVqShellP& shells,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrVqBody* body, KyrOrxJournalList* journal);
  /// Rewrites the journal of a healing of this shell (`groups`: the engine edges of the
  /// healing; both required): absorptions of edges from outside the healing become
  /// modifications, edges that only survive as several pieces are reported deleted.
  void HealingJournalPostTreatment(KyrSubdArrayArrayEdgePP* groups, KyrOrxJournalList* journal);
  /// The same from the free edges of the shell, restricted to the cells of `tags` and adding to
  /// it the cells it reports; `tags` is required from the level "Healing_JournalOptimization".
  void HealingJournalPostTreatment(KyrSubdArrayArrayEdgePP* groups, KyrOrxJournalList* journal,
                                   class KyrCellTagHashTable* tags);
  /// The shell with its edge curves simplified before an interior healing: a copy, or the
  /// shell itself.
  KyrVqShell* SimplifyEdgeCurves();

 private:
  bool unlinkingFaces_ = false;

 private:
  /// Clears the old-shell links of the shells derived from this one.
  void ForgetDerivedShells();
  friend class KyrVqShellBrdrIter;
  /// The orientation of a stored `orientation` of `face` as reported outwards.
  short Reported(short orientation, KyrVqFace* face) const;
  /// Forgets the closed answer, marking the shell modified when one was known.
  void ResetClosedCache();
  /// Computes the closed test.
  bool ComputeClosed();
  /// Rebuilds the adjacency records around `occurrence` (nothing while the ring is empty).
  void RebuildAdjacentLinks(KyrSubdBoundingFace* occurrence);
  /// The common part of Clone and CloneAndMove3D; `hadBox` and `box` receive the cached box
  /// kept for the copy.
  KyrVqShell* NewCopy(KyrCloneManager& manager, bool* hadBox, KyrMathBox* box);
  /// The live engine face and model face of `occurrence`, null after a null report.
  static KyrVqFace* LiveFaceOf(KyrSubdBoundingFace* occurrence);
  /// The blocks of the incremental layout of `newShell` against `oldShell`
  /// (KyrVqShell_Stream.cpp): runs of at least 4 faces of the new shell that sit in the same
  /// order at consecutive positions of the old shell, as `nbBlocks` triples (length, start in
  /// the old shell, start in the new shell, from 0), and the faces outside every block in
  /// `newFaces`, in order. Answers true when at least one block was found and fewer new faces
  /// than faces remain; as many new faces as faces also writes a line to the standard output.
  static bool GetIncrementalStreamFormatInfo(const KyrVqShell* newShell, const KyrVqShell* oldShell,
                                             unsigned& nbBlocks, std::vector<uint32_t>& lengths,
                                             std::vector<uint32_t>& oldStarts,
                                             std::vector<uint32_t>& newStarts,
                                             KyrListPtrKyrOrxObject& newFaces);

  KyrSubdUpperDimContainer* federator_ = nullptr;
  KyrSubdCompositeShell* compositeShell_ = nullptr;
  uint16_t closed_ = kClosedUnknown;
  int32_t oriVsFederator_ = 2;
  KyrVqOrientedFaces faces_;
  KyrVqShell* origin_ = nullptr;
  KyrVqShell* duplicate_ = nullptr;
  int32_t counter_ = 0;
  KyrSubdAdjacentLink* adjacentLinks_ = nullptr;
  mutable KyrVqShell* oldShell_ = nullptr;
  mutable int sharedFaces_ = 0;
};

/// Makes the tie that presents `KyrShell` on a `KyrVqShell` (null when allocation fails).
extern "C" KyrBaseUnknown* CreateTIEKyrShellKyrVqShell(void* implementation, void* passThrough);
