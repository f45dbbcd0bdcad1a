#pragma once

#include "KyrExtTopOperator.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayWireLimitsP.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrOrxStream;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVolumeP;
class KyrSubdArrayVqCellP;
class KyrSubdContextForFastRunExt;
class KyrSubdGarbageCollector;
class KyrSubdIntersectionSkin;
class KyrSubdMultiVolume;
class KyrSubdParameters;
class KyrTopData;
class KyrTopRelimitByVolumeContextForFastRun;
class KyrVqBody;
class KyrVqCell;

/// The work of the relimitation by a volume (KyrTopRelimitByVolume): options, the data kept
/// from the first run, and the run.
///
/// The first run splits the body to relimit by dimension (lumps and shells, shells only, wires,
/// vertex domains), relimits each part by the solid once and keeps the classified pieces; every
/// run builds a fresh result body and a fresh journal (starting with a copy of the first run's
/// journal) for its selection type. With one run only, the journal goes into the caller's
/// journal and the first-run data are freed at the end of the run.
///
/// Errors: the engine internal error 0x2000d for null inputs, a solid with a domain that is not
/// a lump, a selection type out of range, a broken first-run state; the engine's import-graph and
/// propagate-position errors become "TopObInBoolIncompleteSplit_ERR_4500"; a rejected journal
/// check ends the run with the checker's error. Inputs are cleaned of engine data before an
/// error leaves the run.
class KyrTopRelimitByVolumeOrx : public KyrExtTopOperator {
 public:
  /// The class name, also the tag of its inverse-link caches.
  static constexpr const char* kClassName = "KyrTopRelimitByVolumeOrx";

  /// A relimitation of `bodyToRelimit` by `solid` on `factory` with `data` (may be null). Both
  /// bodies must have model implementations and every domain of the solid must be a lump
  /// (engine internal error 0x2000d otherwise).
  static KyrTopRelimitByVolumeOrx* Create(KyrGeoFactory* factory, const KyrTopData* data,
                                          KyrBody* bodyToRelimit, KyrBody* solid);
  /// Frees the first-run data, removes a result the caller did not take, deletes the run journal
  /// unless the journal service owns it. A missing factory raises 0x2000d.
  ~KyrTopRelimitByVolumeOrx() override;

  // Options (KyrTopRelimitByVolumeOrx.cpp).
  /// Sets the selection type (0..7, or 0..15 with the computation of boundary; 0x2000d
  /// otherwise) and the boundary-wanted flag (types with both bits 4 and 8).
  void SetSelectionType(int type);
  int GetSelectionType() const { return _SelectionType; }
  void SetCheckJournal(bool check) { _CheckJournal = check; }
  bool GetCheckJournal() const { return _CheckJournal; }
  void SetJournalMode(int mode) { _JournalMode = mode; }
  int GetJournalMode() const { return _JournalMode; }
  void SetComputationOfBoundary(bool on) { _ComputationOfBoundary = on; }
  bool GetComputationOfBoundary() const { return _ComputationOfBoundary; }
  bool IsBoundaryWanted() const { return _BoundaryWanted; }
  void SetOneRunOnly(bool on) { _OneRunOnly = on; }
  bool GetOneRunOnly() const { return _OneRunOnly; }
  /// Stores the model body of `body` (null for a null body).
  void SetBodyToRelimit(KyrBody* body);
  /// The public body of the body to relimit (null when unset).
  KyrBody* GetBodyToRelimit() const;
  void SetSolidBody(KyrBody* body);
  KyrBody* GetSolidBody() const;
  /// The number of completed runs.
  int GetNbRuns() const { return _NbRuns; }

  // Results (KyrTopRelimitByVolumeOrx.cpp); each marks the result taken.
  /// Null when there is no result; otherwise the run journal must exist (0x2000d), is copied
  /// into `journal` when given, and the public result is answered.
  KyrBody* GetResult(KyrOrxJournalList* journal);
  /// The public result (null when none).
  KyrBody* GetResult();
  /// The model result body.
  KyrVqBody* GetResultBody();
  /// The result and the run journal.
  void GetResultAndJournal(KyrBody*& body, KyrOrxJournalList*& journal) override;
  /// The run journal (null before the first run).
  KyrOrxJournalList* GetRunJournal() const { return _Journal; }
  /// The journal the first run wrote (null when freed or before it).
  KyrOrxJournalList* GetFirstRunJournal() const { return _FirstRunJournal; }

  /// Declares the body to relimit (kind 33) and the solid (kind 32) as inputs.
  void RequireDefinitionOfInputAndOutputObjects() override;

  // Option record (KyrTopRelimitByVolumeOrx.cpp).
  /// Writes the record version 2, the check flag, the selection type, the one-run flag and the
  /// journal mode.
  void WriteOptions(KyrOrxStream& stream);
  /// Reads an option record of a relimit record of version 3 (inner version 1 or 2; another is a
  /// null report and reading goes on). A type of 8 or more turns the computation of boundary on;
  /// a type out of range raises 0x2000d.
  void ReadOptions(KyrOrxStream& stream);
  /// Reads the options of relimit records of versions 1 and 2 (`version`).
  void ReadOldOptions(KyrOrxStream& stream, int version);

  // The run (KyrTopRelimitByVolumeOrx_Run.cpp).
  /// One run: opens a session, gives the fast-run context its chance, prepares the first run
  /// once, builds the result of the run, checks the journal on request, removes an empty result,
  /// smartifies, and hands the journal over. Answers 0; failures are thrown.
  int RunOperator() override;

  // First run (KyrTopRelimitByVolumeOrx_FirstRun.cpp).
  void PrepareFirstRun();
  void RelimitWirePart();
  void PositionWirePieces();
  void PositionVertexDomains();
  /// Frees every first-run datum (parts made by the split, work bodies, engine containers,
  /// wire records, first-run journal).
  void CleanRunData();
  /// The engine part of CleanRunData: in a session of its own, the multi-volumes release their
  /// shells' contents and volumes, and they and the result volumes go to the garbage list.
  void ReleaseEngineContainers();
  /// Releases one multi-volume inside an engine session: its skins' scars, its composites, its
  /// shells' engine contents and its volumes; it then goes to the garbage list and becomes null.
  void ReleaseMultiVolume(KyrSubdMultiVolume*& multiVolume);

  // Lumps and shells (KyrTopRelimitByVolumeOrx_Lumps.cpp).
  void RelimitPart3D();
  void RelimitShellsPart();
  void ReportIntersectionOrigins(KyrSubdArrayOccurenceP* occurrences);
  /// The engine session's parameters for a step relimiting into `container`: a garbage
  /// collector of its own when the session has none (in `collector`, for the caller to
  /// release), the first run's journal in `journalMode`, the reporting modes and the operation
  /// type of the operator's options.
  void SetUpSession(KyrSubdParameters* parameters, KyrSubdGarbageCollector*& collector,
                    int journalMode, KyrVqBody* container, KyrSoftwareConfiguration* configuration);
  /// Activates `activated` against the solid in the work body `work` (engine form `container`)
  /// and answers the activated part's engine form (0x2000d when there is none);
  /// `activationDone` is set once the activation has run.
  KyrVqBody* ActivateAgainstSolid(KyrGeoFactory* factory, KyrTopData& data, KyrBody* work,
                                  KyrVqBody* container, KyrBody*& activated, bool& activationDone);
  /// Fills `partVolume` with `part` and `solidVolume` with the solid, hands both to the
  /// session's fast-run context when it takes part and intersects them (boundary cells collected
  /// when wanted); answers that fast-run context, null when none takes part.
  KyrSubdContextForFastRunExt* IntersectWithSolid(KyrSubdParameters* parameters, KyrVqBody* part,
                                                  KyrSubdMultiVolume*& partVolume,
                                                  KyrSubdMultiVolume*& solidVolume,
                                                  KyrSubdArrayOccurenceP* occurrences);

  // Result of each run (KyrTopRelimitByVolumeOrx_Result.cpp).
  void BuildResultOfRun();
  void BuildFromVolumesAndShells();
  /// Whether the faces of `skin` already bound a volume kept in the result (a lump's piece
  /// that AddKeptVolumes took), so that keeping the skin would put its faces in a second shell.
  bool InKeptVolume(KyrSubdIntersectionSkin* skin);
  void AddKeptVolumes();
  void KeepOrRemoveSkin(KyrSubdIntersectionSkin* skin, int decision, KyrListPtrKyrCell& kept,
                        KyrOrxHashTable* faceTable);
  void BuildShellsFromKeptFaces(KyrListPtrKyrCell& kept, KyrVqBody* part);

  // Other parts (KyrTopRelimitByVolumeOrx_Parts.cpp).
  void BuildFromShells();
  void BuildFromWires();
  void BuildFromVertices();
  void AddBoundaryCells();
  /// The keep rule of a position for the selection type: BOUNDARY with bit 4, IN with bit 1,
  /// OUT with bit 2; KEEP too when `keepCounts` (skins).
  static bool IsKept(int position, int selection, bool keepCounts);

  // Fast run (KyrTopRelimitByVolumeOrx_FastRun.cpp).
  /// The operator's fast-run context, made on the first call and kept.
  KyrContextForFastRun* GetOrCreateContextForFastRun() override;
  /// 0 without context; otherwise the context's status after its checks.
  KyrFastRunStatus PrepareOrExecuteFastRun() override;

  // What the first run kept, for checks.
  KyrVqBody* GetPart3D() const { return _Part3D; }
  KyrVqBody* GetPartShells() const { return _PartShells; }
  KyrVqBody* GetPartWires() const { return _PartWires; }
  KyrVqBody* GetPartVertices() const { return _PartVertices; }
  KyrVqBody* GetWireWorkBody() const { return _WireWorkBody; }
  const KyrSubdArrayWireLimitsP& GetWireDomains() const { return _WireDomains; }
  const KyrSubdArrayInt& GetVertexPositions() const { return _VertexPositions; }

  // Boundary cells (KyrTopRelimitByVolumeOrx_Boundary.cpp).
  /// Replaces `_BoundaryEdges` with the model edges and vertices of the live intersection edges
  /// and intersection vertices of `occurrences`, each once (null when there is none). A null
  /// entry raises 0x2000d.
  void CollectBoundaryCells(KyrSubdArrayOccurenceP* occurrences);
  /// A new array of the live intersection edges of `occurrences` that run along an input edge
  /// whose model edge is not their own, each once: those whose origins the strict journal
  /// reports.
  KyrSubdArrayOccurenceP* OriginOccurrences(KyrSubdArrayOccurenceP* occurrences);
  /// The boundary cells the first run kept (null when none or not wanted).
  const KyrSubdArrayVqCellP* GetBoundaryEdges() const { return _BoundaryEdges; }

 private:
  KyrTopRelimitByVolumeOrx();
  /// The software configuration of the topological data (may be null).
  KyrSoftwareConfiguration* Configuration() const;
  /// Removes `body` from its container unless it is null or `keep`.
  static void RemoveFromFactory(KyrVqBody* body, KyrVqBody* keep = nullptr);

  bool _ComputationOfBoundary = false;
  bool _CheckJournal = false;
  int _SelectionType = 0;
  bool _BoundaryWanted = false;
  KyrVqBody* _BodyToRelimit = nullptr;
  KyrVqBody* _SolidBody = nullptr;
  KyrOrxJournalList* _FirstRunJournal = nullptr;
  KyrVqBody* _Result = nullptr;
  KyrOrxJournalList* _Journal = nullptr;
  int _NbRuns = 0;
  int _JournalMode = 0;
  KyrVqBody* _Part3D = nullptr;
  KyrVqBody* _PartShells = nullptr;
  KyrVqBody* _PartWires = nullptr;
  KyrVqBody* _PartVertices = nullptr;
  KyrVqBody* _WorkBody = nullptr;
  KyrVqBody* _ShellsWorkBody = nullptr;
  KyrVqBody* _WireWorkBody = nullptr;
  KyrSubdMultiVolume* _SolidMultiVolume = nullptr;
  KyrSubdMultiVolume* _RelimitedMultiVolume = nullptr;
  KyrSubdMultiVolume* _ShellsMultiVolume = nullptr;
  KyrSubdArrayVolumeP* _InnerVolumes = nullptr;
  KyrSubdArrayVolumeP* _OuterVolumes = nullptr;
  KyrSubdArrayIntersectionSkinP* _SolidSkinsIn = nullptr;
  KyrSubdArrayIntersectionSkinP* _SolidSkinsOut = nullptr;
  KyrSubdArrayIntersectionSkinP* _SolidSkinsOther = nullptr;
  KyrSubdArrayIntersectionSkinP* _SolidSkinsFree = nullptr;
  KyrSubdArrayWireLimitsP _WireDomains{5};
  KyrSubdArrayVqCellP* _BoundaryEdges = nullptr;
  KyrSubdArrayInt _VertexPositions{5};
  bool _ResultTaken = false;
  bool _OneRunOnly = false;
};
