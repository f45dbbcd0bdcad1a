#pragma once

#include <cstddef>
#include <vector>

#include "KyrContextForFastRunExt.h"
#include "KyrDiagOfPersistence.h"
#include "KyrListTypes.h"
#include "KyrOrxPointerMap.h"

class HashTableAssocList;
class KyrAdaptiveHashTable;
class KyrCrvParam;
class KyrFillingEdgesManager;
class KyrJournalWithNoDuplicata;
class KyrOrxOutput;
class KyrPointOnEdgeCurve;
class KyrSubdArrayArrayBndingEdgePP;
class KyrSubdArrayArrayVqEdgePP;
class KyrSubdArrayBoundingEdgeP;
class KyrSubdArrayCrvParam;
class KyrSubdArrayEdgeP;
class KyrSubdArrayPCurveP;
class KyrSubdArrayPointOnEdgeCurveP;
class KyrSubdArrayVqVertexP;
class KyrSubdBar;
class KyrSubdPath;
class KyrVqBody;
class KyrVqLoop;
class KyrVqVertex;
class KyrAdaptiveHashTableOfRecoverableConfusionForFastRun;
class KyrBody;
class KyrCell;
class KyrFace;
class KyrGeoFactory;
class KyrOrxContainer;
class KyrHashTableWithIntAssoc;
class KyrIOrxObject;
class KyrNewHashTable2Entries;
class KyrOrxHashTable;
class KyrOrxHashTableWithAssoc;
class KyrOrxJournalList;
class KyrPCurve;
class KyrShell;
class KyrSoftwareConfiguration;
class KyrSubdArrayBoolean;
class KyrSubdArrayEdgeCurveP;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVolumeP;
class KyrSubdArrayVqShellP;
class KyrSubdArrayVqTopologyP;
class KyrSubdArrayMultiVolumeP;
class KyrSubdBoundingFace;
class KyrSubdFaceNavigator;
class KyrSubdIntersectionSkin;
class KyrSubdMultiVolume;
class KyrSubdOccurence;
class KyrSubdSmartManager;
class KyrVqSmartBodyDuplicator;
class KyrVqCell;
class KyrVqFace;
class KyrVqVolume;
class KyrVolume;
class KyrSurface;
struct RecoverableConfusionForFastRun;
class KyrVqEdge;
class KyrVqShell;
class KyrSubdArrayVqEdgeP;
class KyrVqTopology;
struct FrozenDivisionOfPropagationTree;

/// The fast-run context of a boolean: the generic context, with what the subdivision engine needs
/// of it. It registers itself in the parameters of the current subdivision session, reads the old
/// journal into association tables (old operand cell -> old result cells and back), tells which
/// journal items the new run can no longer trust (their results become false persistent), keeps
/// the persistent faces that are still up to date through the engine's duplications and
/// disconnections, and writes its own record after the generic one.
///
/// A list table below is a KyrOrxHashTableWithAssoc keyed by interface cells (KyrCell*) whose
/// values are KyrListPtrKyrCell lists owned by the table's owner, the context.
///
/// Operations that only a derived context (the boolean's, the relimitation's) can supply raise
/// the engine's internal error (0x2000d) here.
class KyrSubdContextForFastRunExt : public KyrContextForFastRunExt {
 public:
  /// Pooled allocation under "KyrSubdContextForFastRunExt" in the TEMP family (null when the
  /// pool has no memory).
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* p);

  KyrSubdContextForFastRunExt() = default;
  /// Not copied: the context owns its tables, and a member-wise copy would free them twice.
  KyrSubdContextForFastRunExt(const KyrSubdContextForFastRunExt&) = delete;
  KyrSubdContextForFastRunExt& operator=(const KyrSubdContextForFastRunExt&) = delete;

  // Registration in the subdivision session (KyrSubdContextForFastRunExt_Shells.cpp).
  /// The context registered in the parameters of the current subdivision session; null outside
  /// any session, without parameters or context, when `requirePossible` is set and the status
  /// is Impossible, or when `requireSmartification` is set and the smartification status is 0.
  static KyrSubdContextForFastRunExt* SafeGetContextFromParameters(bool requirePossible,
                                                                   bool requireSmartification);
  /// Registers this context in the parameters of the current subdivision session; outside any
  /// session, or without parameters, the engine's internal error.
  void AddMeToBooleanEnvironment();

  // Persistence diagnoses (KyrSubdContextForFastRunExt.cpp).
  /// 1 (persistent) when the context's persistence test answers 1 for `object` (with `option`
  /// and no position), -1 otherwise.
  KyrDiagOfPersistence DiagOfPersistenceForFastRun(KyrVqTopology* object, unsigned char option);
  /// The same for the model cell of the engine occurrence `occurrence`.
  KyrDiagOfPersistence DiagOfPersistenceForFastRun(KyrSubdOccurence* occurrence,
                                                   unsigned char option);

  // Registration and the fields the engine sets or reads (KyrSubdContextForFastRunExt_Fields.cpp).
  /// Appends `multiVolume` to the operation's multi-volumes (operand 1 first); null is ignored.
  void AddOperationMultiVolume(KyrSubdMultiVolume* multiVolume);
  /// The smart manager of the operation (not owned).
  void SetSmartManager(KyrSubdSmartManager* manager) { smartManager_ = manager; }
  KyrSubdSmartManager* GetSmartManager() const { return smartManager_; }
  void SetBuildingMode(bool mode) { buildingMode_ = mode; }
  bool GetBuildingMode() const { return buildingMode_; }
  /// Set when the fast run turns out impossible after the intersection; never cleared.
  bool GetBackUpMode() const { return backUpMode_; }
  /// Whether the build skips the position treatment of skin groups.
  void SetNoSkinGroupPositionTreat(bool skip) { noSkinGroupPositionTreat_ = skip; }
  bool GetNoSkinGroupPositionTreat() const { return noSkinGroupPositionTreat_; }
  /// Whether the context keeps an edge journal (set by the derived contexts that need it).
  void SetEdgeJournaling(bool on) { edgeJournaling_ = on; }
  bool GetEdgeJournaling() const { return edgeJournaling_; }
  /// The verdict of the last search of incompatible journal items.
  bool GetIncompatibilitiesFound() const { return incompatibilitiesFound_; }
  /// Forwards the duplication to the analysis of operand 1.
  void IntegrateDuplication(KyrVqSmartBodyDuplicator* duplicator);
  /// Forwards one replacement (`replaced` by `copy`) to the analysis of operand `operand`, which
  /// sizes its tables for `nbExpected` pairs; an operand outside 1..the number of analyses, or
  /// without its analysis, is the engine's internal error.
  void IntegrateOneDuplication(short operand, KyrVqTopology* replaced, KyrVqTopology* copy,
                               int nbExpected);

  // Old-run queries (KyrSubdContextForFastRunExt_Shells.cpp).
  /// Whether the old journal was read into a non-empty table of reusable old results.
  bool FastJournalContainsSomething() const;
  /// The duplicated-input table of the analysis of operand `operand` (1 or 2), or null.
  KyrOrxHashTableWithAssoc* GetDuplicatedInputObjectsWithAssoc(short operand);
  /// The duplicated-output table of the analysis of operand `operand` (1 or 2), or null.
  KyrOrxHashTableWithAssoc* GetDuplicateOuputObjectsWithAssoc(short operand);
  /// Whether `cell` lies in the navigator over the old operand cells (a face the old journal
  /// names, or a cell of its boundary); false for null. Internal error without that navigator
  /// (never made below the performance level).
  bool IsOldInputCell(KyrCell* cell);
  /// Whether `cell` lies in the navigator over the old result; false for null. Internal error
  /// without that navigator.
  bool IsOldResultCell(KyrCell* cell);
  /// Whether `cell` is an old result cell and not an old input cell.
  bool IsGeneratedByOldRun(KyrCell* cell);
  /// The context's table of shared faces, handed to the face-equality manager: null, the
  /// context records none (every inserted shared face is kept).
  KyrAdaptiveHashTable* GetSharedFaces();

  // Generic slots overridden (KyrSubdContextForFastRunExt_Record.cpp and _Shells.cpp).
  /// The generic analysis, then the sharing mode of the analyses from the shared-objects level.
  KyrFastRunStatus ComputeMultiPAD(int dimension, unsigned char changeForbidsFastRun) override;
  /// TRUE: the boolean's context hands its parameter attribute to the result.
  unsigned char IsAttributeManagementActive() override;
  /// The generic record, then version 3 of the context's record.
  void WriteInput(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  /// The generic record, then the context's record of versions 1 to 3.
  void ReadInput(KyrOrxStream& stream, KyrGeoFactory* factory) override;
  /// The generic check, then the count of point-volume ray tests against the recorded one.
  unsigned char CheckStatusForReplay(KyrOrxOutput& output, KyrString& text) override;
  /// Stores the recorded count of point-volume ray tests (-1: none).
  void SetNbPtVolumesStoredForReplay(int count) { nbPtVolumesStoredForReplay_ = count; }

  // Engine hooks.
  /// The processing of the topology intersection's result; TRUE when the old run brings
  /// intersections the engine must take into account (KyrSubdContextForFastRunExt_PostInter.cpp).
  virtual bool PostInterTopoProcessingForFastRun(KyrSubdArrayOccurenceP* intersections);
  /// Marks touched the loops of the operand faces that regenerated intersections cut
  /// (KyrSubdContextForFastRunExt_Touched.cpp).
  virtual void SetTouchedForFalsePersistentCutByRegenerated();
  /// A Boundary answer of a ray on `face` turned into a decision from the old run: the skin of
  /// an up-to-date face whose original the old run deleted is removed (Remove), one whose
  /// original the old run neither named nor made false persistent is kept (Keep); otherwise
  /// Boundary.
  virtual int TakeADecisionAfterBoundaryPtVolume(KyrSubdBoundingFace* face,
                                                 KyrSubdBoundingFace* hit);
  /// `newFace` receives the up-to-date original of `oldFace`, and the touched-by-regeneration
  /// entries of the old face move to the new one.
  virtual void IntegrateFaceDuplication(KyrSubdBoundingFace* oldFace, KyrSubdBoundingFace* newFace);
  /// Every piece of the split `face` receives its up-to-date original.
  virtual void IntegrateShellDisconnection(KyrSubdBoundingFace* face,
                                           KyrSubdArrayOccurenceP* pieces);
  /// Positions the regenerated intersections against the 3D disconnector, once each; nothing
  /// without regenerated intersections.
  virtual void IntegratePositionningOfRegeneration();
  /// Appends the objects a debug save adds to the inputs: none here.
  virtual void GetAdditionalObjectsForNOrxSave(KyrListPtrKyrOrxObject& objects);

  // Operations that a derived context supplies: here they raise the engine's internal error
  // (KyrSubdContextForFastRunExt_Fields.cpp).
  virtual void ToDoBeforeSmartDuplication(KyrSubdArrayOccurenceP* occurrences,
                                          KyrSubdArrayVqTopologyP* topologies);
  virtual void ToDoAfterSmartDuplication(KyrVqSmartBodyDuplicator* duplicator);
  virtual void ToDoBeforeShellDisconnection(KyrOrxJournalList* journal);
  virtual void ToDoAfterShellDisconnection();
  /// Then answers -10.
  virtual int AdaptOriToOperationType(int position, int operand);
  /// Then answers FALSE.
  virtual bool ComputeOneIntersection(KyrSubdBoundingFace* first, KyrSubdBoundingFace* second,
                                      KyrSubdArrayOccurenceP* intersections);
  virtual void RetrieveOperandShells(short operand, KyrListPtrKyrShell& shells);
  /// Then answers null.
  virtual KyrShell* DecideShellForLinking(KyrListPtrKyrShell& shells);
  /// Then answers 2.
  virtual short DecideOrientationForLinking(KyrShell* shell, KyrFace* face, short orientation);
  virtual void MarkSkinToKeepOrNot(KyrSubdIntersectionSkin* skin, bool keep);
  /// Then answers 2 (Unknown).
  virtual int RetrievePositionNeededToCorrectlyMarkSkin(KyrShell* shell, bool keep);
  virtual void SaveForNox(const KyrString& specification);

  // Owed (KyrSubdContextForFastRunExt_Owed.cpp).
  /// Splits `shells` into those the persistence analysis keeps and those to intersect.
  KyrDiagOfPersistence PersistenceDismantling(KyrSubdArrayVqShellP& shells,
                                              KyrSubdArrayVqShellP& persistent,
                                              KyrSubdArrayVqShellP& nonPersistent, int flag,
                                              int persistence);
  /// The same for volumes.
  KyrDiagOfPersistence PersistenceDismantling(KyrSubdArrayVolumeP& volumes,
                                              KyrSubdArrayVolumeP& persistent,
                                              KyrSubdArrayVolumeP& nonPersistent, int flag,
                                              int mode);
  /// Records two persistent faces whose intersection must be computed again (the engine's face
  /// cutting calls it); the pair is treated by the next TreatPersistentFacesToIntersect.
  void AddPersistentFacesToIntersect(KyrCell* first, KyrCell* second);

  // Record and debug saves (KyrSubdContextForFastRunExt_Record.cpp).
  /// Smartifies `body` against the old result when the fast run was impossible or found
  /// incompatibilities; `body` may be replaced.
  void DoSmartificationIfFastRunWasIncomplete(KyrSoftwareConfiguration* configuration,
                                              KyrBody*& body, KyrOrxJournalList* journal);
  /// Runs the debug save that the fast-run trace setting asks for: "SaveBeforeRun=" when
  /// `beforeRun` is TRUE, "SaveAfterRun=" otherwise.
  void EventuallySaveForNox(bool beforeRun);

 protected:
  ~KyrSubdContextForFastRunExt() override;

  /// The multi-volumes of the operation, operand 1 first (null before the first one).
  KyrSubdArrayMultiVolumeP* GetOperationMultiVolumes() const { return operationMultiVolumes_; }

  // Building blocks of the derived contexts (KyrSubdContextForFastRunExt_Shells.cpp).
  /// Appends the shells of operand `operand` taken from the operation's two multi-volumes.
  void RetrieveOperandShells_FromMultiVolumes(short operand, KyrListPtrKyrShell& shells);
  /// Makes the tables of the shells of operand 1 and of operand 2 (through RetrieveOperandShells).
  void CreateHTOperandShells();
  /// Deletes the two shell tables (nothing when there are none).
  void CleanHTOperandShells();
  bool IsInHTFirstBodyShells(KyrShell* shell) const;
  bool IsInHTSecondBodyShells(KyrShell* shell) const;
  /// The first shell of operand 1 in `shells`, else the last one; null for an empty list.
  KyrShell* DecideShellForLinking_BetterIfInFirstBody(KyrListPtrKyrShell& shells);
  /// The first shell; an empty list is the engine's internal error.
  KyrShell* DecideShellForLinking_FirstOneIsOK(KyrListPtrKyrShell& shells);
  /// The orientation kept by the session's operation: unchanged for an intersection or a union,
  /// reversed for a shell of operand 2 under a difference.
  short Boolean_DecideOrientationForLinking(KyrShell* shell, KyrFace* face, short orientation);
  /// The position of operand `operand` as the session's operation keeps it (1, -1, 0 or 2).
  int AdaptOriToOperationType_Boolean(int position, int operand);
  /// The generic domain-dimension check of `body`.
  unsigned char BodyCheckDomainDimension(KyrBody* body, bool lumps, bool surfacicShells, bool wires,
                                         bool verticesInVolume);
  /// Hands the pair of bodies to the generic correction of the input order.
  void EventuallyReorderThe2Inputs(KyrBody* first, KyrBody* second);
  /// The simple keep-or-remove marking of a skin: Keep or Remove in position and decision.
  void MarkSkinToKeepOrNot_Simple(KyrSubdIntersectionSkin* skin, bool keep);
  /// The marking by the position that every component shell of the skin needs (slot 112).
  void MarkSkinToKeepOrNot_ShellWillDecide(KyrSubdIntersectionSkin* skin, bool keep);
  /// Marks in advance, through slot 111, the unpositioned skins next to reused old results
  /// (kept) and to old operand faces and replaced edges (removed), and every skin of a face the
  /// analyses duplicated (removed).
  void PositionSkinsAccordingToContext();
  /// Marks through slot 111 the unpositioned skins of the faces along `edge` whose shells
  /// substitution touched (below the touching-faces fix: that have a shell).
  void SetPositionOfUnpositionedSkins(KyrVqEdge* edge, bool keep);
  /// Whether every face of `skin` is an up-to-date persistent face (TRUE without faces).
  bool IsSkinPersistentUpToDate(KyrSubdIntersectionSkin* skin);

 public:
  /// 1 when the two skins come from the same operand, -1 from different ones, 0 when it cannot
  /// be told (no component placed, or components that disagree).
  int SkinsComeFromSameOperand(KyrSubdIntersectionSkin* first, KyrSubdIntersectionSkin* second);

  // Shells touched by face substitution (KyrSubdContextForFastRunExt_Skins.cpp).
  /// Records `shell` (null ignored).
  void AddShellImpactedBySubstitution(KyrVqShell* shell);
  /// Records the left then the right shell of `face`, those present.
  void AddShellsImpactedBySubstitution(KyrSubdBoundingFace* face);
  /// Whether a side shell of `face` is recorded; false without records.
  bool IsShellImpactedBySubstitution(KyrSubdBoundingFace* face) const;
  /// Whether `shell` is recorded; false for null or without records.
  bool IsImpactedBySubstitution(KyrVqShell* shell) const;
  /// The same for the model shell of a public shell (false when it has none).
  bool IsImpactedBySubstitution(KyrShell* shell) const;
  /// Appends a model edge replaced by substitution (read by the skin positioning).
  void AddReplacedEdge(KyrVqEdge* edge);

  // Substitution bookkeeping and reconstructed faces
  // (KyrSubdContextForFastRunExt_Bookkeeping.cpp).
  /// The replaced edges, made empty with room for `capacity` edges when missing.
  KyrSubdArrayVqEdgeP* GetOrCreateReplacedEdges(int capacity);
  KyrSubdArrayVqEdgeP* GetReplacedEdges() const { return replacedEdges_; }
  /// Empties and destroys the replaced edges (the field is then null).
  void DestroyReplacedEdges();
  /// Makes the table of volumes joined by one old result face, sized for `count` volumes; a
  /// second one is the engine's internal error.
  void CreateConfusedVolumesAssociations(int count);
  /// Every two different volumes of the shells of `shells` (null shells and volumes left out)
  /// are associated both ways, repetitions kept. The table is required.
  void AddConfusedVolumesAssociations(KyrListPtrKyrShell& shells);
  /// Appends the Vq volumes associated with `volume` (null for an associated cell that is no
  /// volume). The table, the volume and its public volume are required.
  void GetConfusedVolumesAssociations(KyrVqVolume* volume, KyrListPtrOf<KyrVqVolume>& volumes);
  /// The number of distinct volumes of the side shells of the faces that are keys of `table`
  /// with a list.
  int GetNbVolumesOfOperandFaces(KyrOrxHashTableWithAssoc* table);
  /// The public volume of the engine volume federating `shell`, null when there is none.
  KyrVolume* GetShellVolume(KyrShell* shell);
  /// Makes both link tables of reconstructed faces, sized for `count` links; a second time is
  /// the engine's internal error.
  void CreateLinkReconstructedFaceToOldResultFace(int count);
  /// Links the reconstructed face `reconstructed` and the old result face `oldResult` both
  /// ways; the tables are required.
  void AddLinkReconstructedFaceToOldResultFace(KyrFace* reconstructed, KyrFace* oldResult);
  KyrFace* GetLinkReconstructedFaceToOldResultFace(KyrFace* reconstructed) const;
  KyrFace* GetLinkOldResultFaceToReconstructedFace(KyrFace* oldResult) const;
  /// Appends `face` to the reconstructed faces of `edge` (repetitions kept); the table is made
  /// on first use, sized from the filtered confusions, which are required then.
  void AddLinkEdgeToReconstructedFace(KyrVqEdge* edge, KyrVqFace* face);
  /// Appends the reconstructed faces of `edge` in link order, nulls left out.
  void GetLinkEdgeToReconstructedFace(KyrVqEdge* edge, KyrListPtrOf<KyrVqFace>& faces) const;
  /// A shell of faces on `surface` cut by `edges`, built in `body` with the session's journal
  /// and fast-run context detached; one of the two alternating classes of its faces is appended
  /// to `faces`.
  static KyrShell* CreateAlternatedFaces(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         KyrSurface* surface, KyrListPtrKyrEdge& edges,
                                         KyrBody* body, KyrListPtrKyrCell& faces);

  // Edge journal of substitutions (KyrSubdContextForFastRunExt_EdgeJournal.cpp).
  /// Makes the edge journal with the context's configuration; a second one is the engine's
  /// internal error.
  KyrJournalWithNoDuplicata* CreateEdgeJournal();
  KyrJournalWithNoDuplicata* GetEdgeJournal() const { return edgeJournal_; }
  /// Inserts the edge journal into `journal` and deletes it; nothing unless both exist.
  void InsertEdgeJournalInJournal(KyrOrxJournalList* journal);
  /// Reports into `edgeJournal` each new edge of a run that is not one of the run's old edges,
  /// made from the old edges it overlaps along `pcurve`.
  void AddEdgeJournalOrders(KyrJournalWithNoDuplicata* edgeJournal,
                            KyrSubdArrayBoundingEdgeP& oldEdges, KyrSubdArrayVqEdgeP& newEdges,
                            KyrPCurve* pcurve, double parameterTolerance, double lengthTolerance);
  /// Appends to `origins` the public edges of the old edges of a run that overlap `edge` along
  /// `pcurve` over more than a point.
  void RetrieveOriginEdges(KyrVqEdge* edge, KyrSubdArrayBoundingEdgeP& oldEdges,
                           KyrListPtrKyrCell& origins, KyrPCurve* pcurve, double parameterTolerance,
                           double lengthTolerance);

  // Face and border substitution, regenerated cuttings, filling of gaps
  // (KyrSubdContextForFastRunExt_Substitution.cpp).
  /// Puts the old result faces into the new operand shells in place of the operand faces they
  /// came from, marks the scars, journals the edges and copies the fast journal into `journal`.
  void MakeFaceSubstitutionsAccordingToContext(KyrOrxJournalList* journal);
  /// The orientation of `face` in its shell of the old result: 1, -1, or 2 when undetermined.
  short GetOrientationInOldResult(KyrVqFace* face);
  /// Rebuilds the borders of the operand faces that regenerated intersections touch.
  void MakeFaceBorderSubstitutions();
  /// Fills `vertices` with the vertices of the keys of the touched-by-regeneration and old-run
  /// tables.
  void ClassifyVertices(KyrOrxHashTable& vertices);
  /// Inserts the vertices of `cell` (a face, an edge or a vertex) into `vertices`.
  void AddCellVertices(KyrCell* cell, KyrOrxHashTable& vertices);
  /// Whether `vertex` may end an edge of a new border: TRUE without table (after a null report).
  bool IsAVertexToConsiderForSubstitution(KyrVqVertex* vertex);
  KyrOrxHashTable* GetValidVertices() const { return validVertices_; }
  void SetValidVertices(KyrOrxHashTable* vertices) { validVertices_ = vertices; }
  /// Rebuilds the loops of `face` from the edges of its old result images `images`.
  void MakeBorderSubstitution(KyrFace* face, KyrListPtrKyrCell& images);
  /// Cuts `loop` into runs of bounding edges along one p-curve, one entry per run in each array.
  void RetrieveLoopRuns(KyrVqLoop* loop, KyrSubdArrayArrayBndingEdgePP& edges,
                        KyrSubdArrayPCurveP& pcurves, KyrSubdArrayBoolean& orientations,
                        KyrSubdArrayCrvParam& startParameters, KyrSubdArrayCrvParam& endParameters,
                        KyrSubdArrayVqVertexP& startVertices, KyrSubdArrayVqVertexP& endVertices,
                        KyrSubdArrayVqEdgeP& startEdges, KyrSubdArrayVqEdgeP& endEdges,
                        KyrSubdArrayPointOnEdgeCurveP& startPoints,
                        KyrSubdArrayPointOnEdgeCurveP& endPoints, double tolerance);
  /// Whether the model edges of `run` are the edges of `edges` (same count, each found); the
  /// edges of `run` not in `edges` are appended to `missing` when given.
  bool AreTheySameEdgesInRun(KyrSubdArrayBoundingEdgeP& run, KyrSubdArrayVqEdgeP& edges,
                             KyrSubdArrayVqEdgeP* missing);
  /// AreTheySameEdgesInRun on each pair of runs (arrays of one length, else the engine's
  /// internal error); with `missing` every pair is gone through.
  bool AreTheySameEdgesInAllRuns(KyrSubdArrayArrayBndingEdgePP& runs,
                                 KyrSubdArrayArrayVqEdgePP& edges, KyrSubdArrayVqEdgeP* missing);
  /// Copies the sharpness data of the found edges to the new edges on their curves.
  void TransferSharpnessData(KyrSubdArrayVqEdgeP& found, KyrSubdArrayVqEdgeP& made);
  /// Takes out of the model the edges of the replaced loop `loop` that no loop uses any more.
  void ClearOrphanLoopEdges(KyrVqLoop* loop);
  /// Writes the trace dump of `loop`.
  void DumpLoop(KyrVqLoop* loop, KyrOrxOutput& output);
  /// Links the free borders of the substituted faces to the regenerated cuttings.
  void LinkSubstitutedFreeBordersToRegeneratedCuttings();
  /// The nature of the 2D bar `bar` in the decomposition graph.
  int BarNature(KyrSubdBar* bar);
  /// 1 or 0: the orientation of the 2D path `path` that has none.
  int32_t ComputeOrientationForNonOrientedPath(KyrSubdPath* path);
  /// The filling-edges manager, made with the context's configuration on first use.
  KyrFillingEdgesManager* GetOrCreateFillingEdgesManager();
  void DeleteFillingEdgesManager();
  KyrFillingEdgesManager* GetFillingEdgesManager() const { return fillingEdgesManager_; }
  /// The remembered filling edges from `from` to `to` on `pcurve`; FALSE without manager.
  bool FindFillingEdgeCreationInformation(KyrVqVertex* from, KyrVqVertex* to, KyrPCurve* pcurve,
                                          KyrSubdArrayVqEdgeP& edges);
  /// The manager's edges covering the gap from `from` to `to` along `pcurve`.
  void FindOrCreateFillingEdges(KyrVqVertex* from, KyrVqVertex* to, KyrPCurve* pcurve,
                                KyrPointOnEdgeCurve* fromPoint, KyrPointOnEdgeCurve* toPoint,
                                double tolerance, KyrSubdArrayVqEdgeP& edges,
                                KyrSubdArrayEdgeP& subdEdges, KyrVqBody* body,
                                KyrGeoFactory* factory);
  /// Orders the old result edges `in` of a border stretch from `v1` to `v2` along `pcurve` into
  /// `out`, keeping the useful ones and filling the gaps.
  void OrderEdgesAndFillGaps(KyrGeoFactory* factory, KyrVqBody* body, KyrSubdArrayEdgeP& subdEdges,
                             KyrSubdArrayVqEdgeP& in, KyrSubdArrayVqEdgeP& out, KyrPCurve* pcurve,
                             const KyrCrvParam& t1, const KyrCrvParam& t2, KyrVqVertex* v1,
                             KyrVqVertex* v2, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* p2,
                             bool fillStart, bool fillEnd, KyrVqVertex* v3, KyrVqVertex* v4);
  /// Whether both old result faces around `edge` are still of use (TRUE unless there are
  /// exactly two).
  bool AllBoundedFacesAreUsefulOldResults(KyrVqEdge* edge);

  // Filterable confusions (KyrSubdContextForFastRunExt_Confusions.cpp).
  /// Whether the engine may leave out the intersection of the two faces: an appeared face on a
  /// persistent face of the other operand (or on a neighbour of it on the same support) whose
  /// old result already holds the confusion. Each filterable pair gets a record.
  bool IsAFilterableConfusion(KyrSubdBoundingFace* first, KyrSubdBoundingFace* second);
  KyrAdaptiveHashTableOfRecoverableConfusionForFastRun* GetFilteredConfusionsTable() const {
    return filteredConfusions_;
  }

 protected:
  // Point-volume counting and debug saves (KyrSubdContextForFastRunExt_Record.cpp).
  /// Stores the engine's count of point-volume ray tests; a second start is the engine's
  /// internal error.
  void StartPtVolumesCounting();
  /// -1 when counting has not started, else the ray tests made since it started.
  int GetNbPtVolumes() const;
  /// Writes the two point-volume counts.
  void SpecificDump(KyrOrxOutput& output) override;
  /// Saves the four inputs as one model dump and gives the strings a test-scenario writer needs;
  /// FALSE (nothing saved) without two old and two new inputs.
  bool SaveNOrxAndGetStringsForDump(const KyrString& specification, const KyrString& operatorName,
                                    KyrString& directory, KyrString& baseName, KyrString& fileName,
                                    unsigned int& oldTag1, unsigned int& oldTag2,
                                    unsigned int& newTag1, unsigned int& newTag2,
                                    KyrString& statusText, int& fastLevel, int& smartLevel);

  // Journal interpretation (KyrSubdContextForFastRunExt_Journal.cpp).
  /// Reads the fast journal into the association tables; TRUE when something must be
  /// recomputed (incompatible items, false-persistent intersections, a touched deleted cell, a
  /// filtered confusion).
  bool FindIncompatibilities();
  /// Whether `object` is an edge used by two live faces (known by one analysis from the
  /// shared-objects level).
  bool IsSharedEdge(KyrIOrxObject* object, KyrRawCollPV& analyses, short level);
  /// Appends the model faces that contain the edge or vertex `cell` in this run.
  void RetrieveContainerFacesOfSubCell(KyrIOrxObject* cell, KyrListPtrKyrCell& faces);
  /// Removes false-persistent and disappeared operand cells from the operand table.
  void UpdateTableOfOldOperands();
  /// 1 when `cell`, or a cell of its boundary, is touched in this run, else 0. While a
  /// TouchedAnswersKept lives, an answer already given is given again without a new walk.
  int IsCellOrBoundaryTouched(KyrCell* cell);
  /// Keeps the answers of IsCellOrBoundaryTouched for as long as it lives, and forgets them when
  /// it ends. A face's answer walks its loop edges and their vertices, and the vertices are
  /// shared by many faces, so a pass that asks about many faces pays each walk once. Only a pass
  /// that sets no touched mark (of a model cell or an engine occurrence) and changes no loop,
  /// edge end or occurrence while it lives may keep the answers: a kept answer is not read
  /// again from the cells. Scopes nest; the innermost keeps its own answers.
  class TouchedAnswersKept {
   public:
    explicit TouchedAnswersKept(KyrSubdContextForFastRunExt& context);
    ~TouchedAnswersKept();
    TouchedAnswersKept(const TouchedAnswersKept&) = delete;
    TouchedAnswersKept& operator=(const TouchedAnswersKept&) = delete;

   private:
    KyrSubdContextForFastRunExt& context_;
    KyrOrxPointerMap<int>* outer_;
    KyrOrxPointerMap<int> answers_;
  };
  /// The persistent operand faces that the engine's intersection of this run cut along an
  /// appeared face: their old results no longer bound them as they stand.
  void CollectFacesCutByAppearedFaces(KyrOrxHashTable& faces);

  // Decisions on coincident and clashing skins (KyrSubdContextForFastRunExt_Decisions.cpp).
  /// Removes the pairs of unpositioned up-to-date skins that share their boundary and surface
  /// when their orientation disagrees with the operation.
  void TakeDecisionsBeforePtVolumes_Boolean();
  /// Removes the skins of unknown position whose intersection with the other operand's old
  /// result faces leaves their scar.
  void SetToRemoveForUnpositionedSkinsClashingOutsideScar();

  // Appeared faces next to false-persistent or deleted cells
  // (KyrSubdContextForFastRunExt_Appeared.cpp).
  /// Orders again the intersections along the edges where an appeared face meets a
  /// false-persistent or deleted persistent face (below the touching-faces level), or those of
  /// the faces touching each appeared face (from it on); then treats the registered pairs and
  /// makes false persistent the results of touched cells when an intersection gave a result.
  void PropagateAppearedResultWithDeleted();
  /// Appends the engine occurrences of `cell` of its own dimension: a face's engine face, the
  /// occurrence list of other cells.
  static void CollectOccurrencesOfCell(KyrVqCell* cell, KyrSubdArrayOccurenceP& occurrences);
  /// Appends to `faces` the persistent faces that hold the other side of each live intersection
  /// edge lying on the edge occurrence `edge` (its same-dimension contents); an empty slot, a
  /// dead container face, a face without model cell or more than one extra face is the engine's
  /// internal error.
  void AppendPersistentFacesAcrossIntersections(KyrSubdOccurence* edge, KyrListPtrKyrCell& faces);

  // The context's own face/face intersections (KyrSubdContextForFastRunExt_Intersections.cpp).
  /// Intersects `first` with `second` (`second` with `first` when `order` is FALSE), through the
  /// face/face intersection from its level on, else through the engine's occurrence
  /// intersection. When `intersections` grew: both faces' shells touched, both faces marked
  /// intersected and to homogenise, TRUE.
  bool ComputeAnIntersection(KyrSubdBoundingFace* first, KyrSubdBoundingFace* second,
                             KyrSubdArrayOccurenceP* intersections, bool order);
  /// The face/face intersection of the two faces, its occurrences appended to `intersections`;
  /// nothing when a face is one the session's face-equality manager shares. It is computed by
  /// the context's smart manager when there is one (a shared pair through its surfaces' record),
  /// else by itself.
  void ComputeAnIntersectionWithInterFaceFace(KyrSubdBoundingFace* first,
                                              KyrSubdBoundingFace* second,
                                              KyrSubdArrayOccurenceP* intersections);
  /// The left shell of `face`, else its right shell, else null.
  KyrVqShell* RetrieveShellFromBoundingFace(KyrSubdBoundingFace* face);
  /// Intersects every face of `first` (operand 1) with every face of `second` (operand 2), each
  /// pair once in the run; the context's tables of intersections and locked faces and its array
  /// of intersection occurrences are required.
  void ComputeIntersections(KyrOrxHashTable& first, KyrOrxHashTable& second);
  /// Puts each face of `cells` into `first` (origin 1), `second` (origin 2) or both (origin 3);
  /// cells that are not faces and disappeared faces are left out.
  void DismantleIntersections(KyrListPtrKyrCell& cells, KyrOrxHashTable& first,
                              KyrOrxHashTable& second);
  /// Intersects each face of `cells` with the faces of `others` of the other operand.
  void MakeIntersectionOrder(KyrListPtrKyrCell& cells, KyrListPtrKyrCell& others);
  /// Intersects the faces of `cells` of operand 1 with those of operand 2 (no `cell`), or `cell`
  /// with the faces of `cells` of the other operand.
  void MakeIntersectionOrder(KyrListPtrKyrCell& cells, KyrCell* cell);
  /// Treats the registered pairs of persistent faces not treated yet, in order.
  void TreatPersistentFacesToIntersect();
  /// The orders the false-persistence propagation asks for: the faces behind one false-persistent
  /// old result, behind two adjacent ones, the faces touching a false-persistent operand cell,
  /// and the filtered confusions it made unrecoverable. `touchingCounts` (operand cell -> faces
  /// ordered against it) and `orderedCounts` (old result face or adjacency -> faces ordered) are
  /// the caller's, kept between calls so that a second call orders only what changed. `moved`
  /// receives the results made false persistent at the end.
  void MakeIntersectionsAccordingToPropagation(KyrListPtrKyrCell& moved,
                                               KyrHashTableWithIntAssoc& touchingCounts,
                                               KyrHashTableWithIntAssoc& orderedCounts);
  /// Link of the old result -> the false-persistent old result faces that meet there (made by
  /// the propagation).
  KyrOrxHashTableWithAssoc* GetOldResultFalsePersistentAdjacences() const {
    return oldResultFPAdjacences_;
  }
  void SetOldResultFalsePersistentAdjacences(KyrOrxHashTableWithAssoc* table) {
    DeleteListTable(oldResultFPAdjacences_);
    oldResultFPAdjacences_ = table;
  }
  /// Releases the faces locked for the context's intersections; TRUE when at least one launched
  /// intersection gave a result.
  bool FinishFalsePersistentIntersections();
  /// The operand of `face` for the context's intersections: 1, 2 or 3 (both), 0 for a
  /// disappeared face (left out); anything else is the engine's internal error.
  int OriginForIntersection(KyrCell* face);
  KyrNewHashTable2Entries* GetPersistentFacesToIntersect() const {
    return persistentFacesToIntersect_;
  }
  int GetNbPersistentFacesToIntersectTreated() const {
    return nbPersistentFacesToIntersectTreated_;
  }
  int GetNbFaceFaceIntersectionsLaunched() const { return nbFaceFaceIntersectionsLaunched_; }
  int GetNbFaceFaceIntersectionsWithResult() const { return nbFaceFaceIntersectionsWithResult_; }
  KyrOrxHashTable* GetTableOfLockedFaces() const { return tableOfLockedFaces_; }
  /// The array that receives the context's intersection occurrences (not owned); the
  /// post-intersection processing sets it to the engine's array.
  void SetInterTopoResult(KyrSubdArrayOccurenceP* intersections) {
    interTopoResult_ = intersections;
  }

  // Filterable confusions, and their treatment and regeneration
  // (KyrSubdContextForFastRunExt_Confusions.cpp).
  /// The record of the appeared face `appeared` of operand `operand` against `persistent`, made
  /// when the appeared face has edges persisting from its operand and no other edge of it
  /// clashes with the persistent face; null otherwise.
  RecoverableConfusionForFastRun* IsAFilterableConfusion(KyrFace* appeared, KyrFace* persistent,
                                                         int operand);
  /// Whether `edge` clashes with `face` (copies of both in the factory of `container`).
  bool IsEdgeClashingFace(KyrOrxContainer* container, KyrSoftwareConfiguration* configuration,
                          KyrFace* face, KyrVqEdge* edge);
  /// Decides for each filtered confusion whether the old result recovers it (then rebuilt) or
  /// not (then handed back to the intersection, its record removed).
  void FilteredConfusionTreatment();
  /// Rebuilds the recorded confusion into its regenerated faces.
  void ConfusionRegeneration(RecoverableConfusionForFastRun* record);
  /// The faces of a shell on the common surface of `oldResult` and `appeared` cut by their edges
  /// that lie inside `appeared` or `persistent`; empty when a position is unknown.
  void RegenerateAConfusion(KyrFace* oldResult, KyrFace* appeared, KyrFace* persistent,
                            KyrListPtrKyrFace& faces);
  /// The edges of `oldResult` that did not disappear, then those of `appeared` that appeared.
  void GetEdgesToRegenerateAConfusion(KyrFace* oldResult, KyrFace* appeared,
                                      KyrListPtrKyrEdge& edges);
  /// The position (KyrLocation) of a point inside `face` against `other`.
  short FacePositionVsFace(KyrOrxContainer* container, KyrSoftwareConfiguration* configuration,
                           KyrFace* face, KyrFace* other);
  /// Links the faces rebuilt from recovered confusions to their old result face and edges, and
  /// rewires the old-run tables from the old result face to them.
  void RegenerateFilteredConfusions();

  // Navigators over the old run (KyrSubdContextForFastRunExt_Navigators.cpp).
  /// The face navigator over the old result body (index 1), its chosen faces the keys of the
  /// reusable then of the false-persistent old results, built; without old result an empty one.
  /// Both tables are required, and a navigator already made is the internal error.
  void CreateNavigatorInOldResult();
  /// The face navigator over the keys of the old operand table, built. A navigator already made
  /// or a missing table is the internal error.
  void CreateNavigatorInOldOperands();
  KyrSubdFaceNavigator* GetNavigatorInOldResult() const { return navigatorInOldResult_; }
  KyrSubdFaceNavigator* GetNavigatorInOldOperands() const { return navigatorInOldOperands_; }

  // Working tables (KyrSubdContextForFastRunExt_PostInter.cpp).
  /// Makes the working tables sized from the fast journal, after integrating the duplications
  /// of the analyses into it and deactivating its dirty items.
  void CreateWorkingTables();
  /// Deactivates the items of `journal` whose inputs are neither disappeared nor persistent, or
  /// whose results are all out of their factory.
  void CleanDirtyJournal(KyrOrxJournalList* journal, KyrMultiPAD* analyses, bool traces);
  /// Whether an old operand face of the operand table still has a live engine face.
  bool AreTherePersistentOperands();
  /// Deactivates the fast-journal items that produce a false-persistent old result.
  void CleanFastJournal();
  /// Maps every persistent input face's engine face to itself.
  void CreatePersistentUpToDateTable();
  bool IsPersistentUpToDate(KyrSubdBoundingFace* face);
  KyrSubdBoundingFace* GetOriginalPersistentFace(KyrSubdBoundingFace* face);
  /// `newFace` receives the original of `oldFace`.
  void UpdatePersistentUpToDate(KyrSubdBoundingFace* oldFace, KyrSubdBoundingFace* newFace);
  /// Every occurrence of `pieces` receives the original of `face`.
  void UpdatePersistentUpToDate(KyrSubdBoundingFace* face, KyrSubdArrayOccurenceP* pieces);

  // False-persistence propagation (KyrSubdContextForFastRunExt_Propagation.cpp).
  /// Spreads false persistence from the false-persistent old results through the old result
  /// with the face navigator. From the level that widens the analyses, one that stopped at
  /// faces would first be widened to the surfaces at the links: that widening is not built yet
  /// (0x20001).
  void PropagateFalsePersistenceResult();
  /// Decides, group by group of the adjacencies of the false-persistent result `cell`, whether
  /// they hold; false persistence crosses the groups that do not. TRUE when a group holds.
  bool KeepOrPropagateThroughGroups(KyrCell* cell, FrozenDivisionOfPropagationTree* record,
                                    KyrOrxHashTableWithAssoc* results,
                                    KyrOrxHashTableWithAssoc* falsePersistentResults,
                                    KyrListPtrKyrCell& workList,
                                    KyrOrxHashTableWithAssoc* adjacences);
  /// Writes the adjacencies of `face` (parallel lists of adjacent faces and links, one pair of
  /// lists per run, with their types when `types` is given) on the trace output.
  void DumpAdjacencies(KyrVqCell* face, KyrListPtrKyrListPtrKyrVqCell* faces,
                       KyrListPtrKyrListPtrKyrVqCell* links, KyrRawCollPV* types);

  // Adjacency classification and grouping (KyrSubdContextForFastRunExt_Adjacencies.cpp).
  /// Appends to `types` the BooleanFastRunAdjType of every adjacency of one run of the
  /// false-persistent face `face` (its previous cells `previous`, origin body `body`): the
  /// adjacent faces `adjacentFaces` through the links `links`. The two border tables belong to
  /// the face and are made by the first border test that needs them.
  void DefineAdjacencyTypeForPropagation(KyrVqCell* face, KyrListPtrKyrCell* previous,
                                         unsigned char body, unsigned char allDisappeared,
                                         KyrOrxHashTable*& borderCurves,
                                         KyrOrxHashTableWithAssoc*& ranges,
                                         KyrListPtrKyrVqCell* adjacentFaces,
                                         KyrListPtrKyrVqCell* links, KyrRawCollint& types);
  /// Cuts one run of adjacencies into the groups decided together and appends them to the three
  /// parallel group lists.
  void RegroupAdjacenciesByTypeForPropagation(KyrListPtrKyrVqCell* adjacentFaces,
                                              KyrListPtrKyrVqCell* links, KyrRawCollint& types,
                                              KyrListPtrKyrListPtrKyrVqCell* groupFaces,
                                              KyrListPtrKyrListPtrKyrVqCell* groupLinks,
                                              KyrRawCollPV* groupTypes);
  /// Turns the edges to regenerate of a group into edges to recompute when an end of their
  /// chain cannot be connected (it walks the old result with the face navigator).
  void VerifyRegenerationExtremities(KyrVqCell* face, KyrListPtrKyrCell* previous,
                                     KyrListPtrKyrListPtrKyrVqCell* groupLinks,
                                     KyrRawCollPV* groupTypes, KyrOrxHashTable*& borderCurves,
                                     KyrOrxHashTableWithAssoc*& ranges);

  // Break-of-propagation and border tests (KyrSubdContextForFastRunExt_Adjacencies.cpp).
  /// Whether the propagation may stop at the trans-body link `link` (type 2 or 3 written into
  /// `type`).
  bool IsCandidateToBreakPropagation(KyrVqCell* link, KyrVqCell* face, KyrListPtrKyrCell* previous,
                                     int body, KyrVqCell* adjacent,
                                     KyrListPtrKyrCell* adjacentPrevious, int adjacentBody,
                                     int& type);
  /// The border analysis of the break test for the edge link `link` of the false-persistent face
  /// `face` made from the operand face `operand`: the type (2 or 3) of an accepted break, -1 for
  /// a refusal.
  int BorderAnalysisOfBreak(KyrVqEdge* link, KyrVqFace* face, KyrCell* operand, bool traces);
  /// Whether the link lies within the borders of the face's input faces in the parameters of its
  /// p-curve.
  bool IsCompatibleForBorderSubstitution(KyrVqCell* link, KyrListPtrKyrCell* previous,
                                         KyrVqCell* face, KyrOrxHashTable*& borderCurves,
                                         KyrOrxHashTableWithAssoc*& ranges, bool* notOnBorderCurve);
  /// The p-curve of `edge` on `face`: side 1 for an old operand face, 2 for an old result face.
  /// Below the performance level the edge's own geometry on the face answers; from it the
  /// navigator of the side (an operand face outside its navigator asks the edge whether it
  /// bounds the face); null for another side.
  KyrPCurve* GetPCurveOnFace(KyrVqEdge* edge, KyrFace* face, short side);

  // False-persistent sets and origin bodies (KyrSubdContextForFastRunExt_FalsePersistent.cpp).
  /// Whether `cell` is a false-persistent operand cell; `kind` receives 1 (operand 1 table),
  /// 2 (operand 2 table), 3 (both) or 0.
  bool IsFalsePersistentForFastRun(KyrTopology* cell, int* kind);
  bool IsFalsePersistentForFastRun(KyrVqTopology* cell, int* kind);
  bool IsFalsePersistentForFastRun(KyrSubdOccurence* occurrence, int* kind);
  /// The other old result images of the previous cells, and the results recorded on their
  /// supports, become false persistent (appended to `workList`).
  void AllImageOfFPisFPR(KyrListPtrKyrCell* previous, KyrListPtrKyrCell& workList);
  /// The persistent previous cells of `result` become false-persistent operand cells.
  void AllPreviousOfFPRisFP(KyrCell* result, KyrListPtrKyrCell* previous);
  /// Orders the intersections of the new false-persistent face `cell` with its touched appeared
  /// neighbours (below the touching-faces level).
  void AddFPtoAdjacentIntersectionAppeared(KyrCell* cell);
  /// The origin body (1, 2 or 3) of the old result face `face` from its previous cells; 0 for
  /// none. Recorded for the face.
  int ListInWhichBody(KyrCell* face, KyrListPtrKyrCell* previous);
  /// Records the origin body of `face`; a different non-zero body already recorded is the
  /// engine's internal error.
  void SetOriginBodyForOldResultFace(KyrCell* face, int body);
  /// The false-persistent and deleted persistent neighbours of the previous cells join them, and
  /// the false-persistent results made from disappeared or false-persistent neighbours learn them.
  void AddAllAdjDelOrFP(KyrListPtrKyrCell* previous, KyrOrxHashTableWithAssoc* adjacentDeleted);
  /// The diagnosis of one neighbour `neighbour` of the previous cell `cell` for body `body`.
  void DiagAdjDelOrFP(KyrCell* cell, KyrCell* neighbour, int body, KyrOrxHashTable*& neighbours,
                      int sizeEstimate);

  // Regeneration and touched marks (KyrSubdContextForFastRunExt_Touched.cpp).
  /// Whether an adjacency of `record` that held can no longer hold; its types change in place.
  bool MustBeReactivated(KyrVqCell* face, FrozenDivisionOfPropagationTree* record,
                         KyrOrxHashTableWithAssoc* falsePersistentResults,
                         KyrOrxHashTableWithAssoc* falsePersistentIntersections,
                         KyrOrxHashTable* deleted);
  /// Whether an intersection to recompute on the operand face `operand` (its intersection edges
  /// and vertices, the operand faces of the confusions above it) may touch `link`.
  bool IntersectionsCanReach(KyrCell* operand, KyrCell* link,
                             KyrSoftwareConfiguration* configuration);
  /// Builds again in the engine the old result's intersection edge `link` on the operand face.
  bool RegenerateIntersectionResult(KyrVqCell* link, int body, KyrVqCell* face,
                                    KyrListPtrKyrCell* previous);
  /// Marks the operand face `cell` of operand `body` touched by a regeneration.
  void MarkOperandTouchedByRegeneration(int body, KyrCell* cell);
  /// Marks touched the shells of the operand faces the old journal names; TRUE when one was.
  bool SetToTouchedOfOldOperandShells();
  /// The reusable old results made from a touched operand cell become false persistent
  /// (appended to `moved` when given).
  void AllTouchedOperandIsFP(KyrListPtrKyrCell* moved);
  /// Marks touched the shells on both sides of `face`; a face without shell is the engine's
  /// internal error.
  void TouchShellsOfBoundingFace(KyrSubdBoundingFace* face);

  // Tables, read by the steps and by tests of the steps.
  KyrOrxHashTableWithAssoc* GetOperandOldRunObjectsWithAssoc() const { return operandOldRun_; }
  KyrOrxHashTableWithAssoc* GetResultOldRunObjectsWithAssoc() const { return resultOldRun_; }
  KyrOrxHashTableWithAssoc* GetFalsePersistentOldResult() const {
    return falsePersistentOldResult_;
  }
  KyrOrxHashTableWithAssoc* GetFalsePersistentInputObjects() const { return fpInputObjects_; }
  KyrOrxHashTableWithAssoc* GetFalsePersistentOperandInputObjects() const {
    return fpOperandInputObjects_;
  }
  KyrOrxHashTableWithAssoc* GetSimplifiedOperandSupports() const { return simplifiedSupports_; }
  KyrOrxHashTableWithAssoc* GetSubOperandsWithFollowedContainer() const {
    return subOperandsWithContainer_;
  }
  KyrOrxHashTableWithAssoc* GetSubResultsWithFollowedContainer() const {
    return subResultsWithContainer_;
  }
  KyrOrxHashTable* GetOperandOldDeleted() const { return operandOldDeleted_; }
  KyrOrxHashTableWithAssoc* GetFalsePersistentIntersections() const {
    return falsePersistentIntersections_;
  }
  KyrOrxHashTableWithAssoc* GetPersistentUpToDateTable() const { return persistentUpToDate_; }
  /// The intersections of the old result built anew on the operand faces (null before the
  /// false-persistence propagation ran).
  KyrSubdArrayOccurenceP* GetRegeneratedIntersections() const { return regeneratedIntersections_; }
  KyrOrxHashTableWithAssoc* GetFalsePersistentTouchedByRegenerated() const {
    return fpTouchedByRegenerated_;
  }
  KyrOrxHashTableWithAssoc* GetFalsePersistentOperandTouchedByRegenerated() const {
    return fpOperandTouchedByRegenerated_;
  }
  KyrOrxHashTableWithAssoc* GetFalsePersistentResultToRegenerate() const {
    return fpResultToRegenerate_;
  }
  /// Makes the three touched-by-regeneration tables when missing (the propagation makes them).
  void CreateTouchedByRegeneratedTables(int expectedSize);
  /// The orientations of the regenerated intersections against the kept faces (2 once
  /// positioned); null until the propagation of false persistence makes them.
  KyrSubdArrayBoolean* GetRegeneratedOriVsKeptFace() const { return regeneratedOriVsKeptFace_; }
  /// Replaces the three regenerated-intersection tables by `intersections`, `orientations` and
  /// `table` (owned from now on; any may be null), as the propagation of false persistence
  /// leaves them.
  void AdoptRegeneratedTables(KyrSubdArrayOccurenceP* intersections,
                              KyrSubdArrayBoolean* orientations, KyrHashTableWithIntAssoc* table);

 private:
  // Shells and garbage (KyrSubdContextForFastRunExt_Shells.cpp).
  int GetOriginBodyForOldResultFace(KyrCell* face) const;
  bool WereDuplicationsMadeInKyrPAD();
  void RetrieveUpToDateObjects(KyrIOrxObject* object, KyrListPtrKyrIOrxObject& objects);
  void AddObjectToRemoveAtTheEnd(KyrOrxObject* object);
  void CleanGarbageCollector();
  int GetNbPtVolumesStoredForReplay() const { return nbPtVolumesStoredForReplay_; }
  void CleanTablesOfIntersectedComposites();
  void ExtractSubCellsWithFollowedContainer();
  void DeleteListTable(KyrOrxHashTableWithAssoc*& table);
  // Scars of the face substitution (KyrSubdContextForFastRunExt_FaceSubstitution.cpp).
  /// Below the scar fix: whether the old result faces around `edge` (and the reconstructed
  /// faces linked to it) come from both operands; a face without origin is the internal error.
  bool IsScarByOrigins(KyrVqEdge* edge);
  /// From the scar fix on: whether two operand shells hold an odd number of the uses of `edge`
  /// on operand faces, or the faces of those uses lie in more than one shell of the old result;
  /// `operandShells` keeps, for the edges of one substitution, whether each subdivision shell met
  /// is an operand shell (1) or not (0).
  bool IsScarByOperandShells(KyrVqEdge* edge, KyrOrxPointerMap<int>& operandShells);
  // Decisions on coincident and clashing skins (KyrSubdContextForFastRunExt_Decisions.cpp).
  int TakeADecisionForSkinWithoutPosition(KyrSubdIntersectionSkin* skin,
                                          KyrOrxHashTableWithAssoc* notIdentical);
  bool SkinsHaveSameBoundary(KyrSubdIntersectionSkin* first, KyrSubdIntersectionSkin* second);
  bool CompareCoincidentSkins(KyrSubdIntersectionSkin* first, KyrSubdIntersectionSkin* second,
                              KyrSoftwareConfiguration* configuration, bool useGeometry,
                              int& orientation, KyrOrxHashTableWithAssoc* notIdentical);
  void SetToRemoveForSkinsClashingOutsideScar(KyrSubdArrayIntersectionSkinP& skins,
                                              KyrListPtrKyrShell& otherShells);
  bool IsSkinClashingOutsideScar(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrListPtrKyrCell& faces, KyrListPtrKyrCell& upToDate,
                                 KyrSubdArrayEdgeCurveP& scar, KyrListPtrKyrCell& oldResultFaces,
                                 KyrBody*& oldResultBody);

  KyrSubdArrayMultiVolumeP* operationMultiVolumes_ = nullptr;  // owned; elements are not
  KyrSubdSmartManager* smartManager_ = nullptr;
  bool backUpMode_ = false;
  bool buildingMode_ = false;
  bool noSkinGroupPositionTreat_ = false;
  bool edgeJournaling_ = false;
  bool incompatibilitiesFound_ = false;

  // The tables read from the old journal (list tables unless said).
  KyrOrxHashTableWithAssoc* operandOldRun_ = nullptr;  // old operand cell -> old results
  KyrOrxHashTableWithAssoc* resultOldRun_ = nullptr;   // reusable old result -> operands
  KyrOrxHashTableWithAssoc* subOperandsWithContainer_ = nullptr;
  KyrOrxHashTableWithAssoc* subResultsWithContainer_ = nullptr;
  KyrOrxHashTableWithAssoc* simplifiedSupports_ = nullptr;     // support -> old results
  KyrOrxHashTable* operandOldDeleted_ = nullptr;               // deleted, not disappeared
  KyrOrxHashTableWithAssoc* fpInputObjects_ = nullptr;         // operand 1
  KyrOrxHashTableWithAssoc* fpOperandInputObjects_ = nullptr;  // operand 2
  KyrOrxHashTableWithAssoc* falsePersistentOldResult_ = nullptr;
  // Operand face -> the KyrOrxHashTable of the faces it was intersected with.
  KyrOrxHashTableWithAssoc* falsePersistentIntersections_ = nullptr;
  KyrOrxHashTable* tableOfLockedFaces_ = nullptr;              // of bounding faces
  KyrOrxHashTableWithAssoc* oldResultFPAdjacences_ = nullptr;  // list table
  KyrOrxHashTable* validVertices_ = nullptr;  // owned by the border substitution while it runs
  KyrJournalWithNoDuplicata* edgeJournal_ = nullptr;
  KyrFillingEdgesManager* fillingEdgesManager_ = nullptr;
  // Pairs of persistent faces the engine registered, and how many were treated.
  KyrNewHashTable2Entries* persistentFacesToIntersect_ = nullptr;
  int nbPersistentFacesToIntersectTreated_ = 0;
  int nbFaceFaceIntersectionsLaunched_ = 0;
  int nbFaceFaceIntersectionsWithResult_ = 0;
  // The intersections rebuilt from the old result, their orientations against the kept face,
  // and their model cells -> index into the two arrays.
  KyrSubdArrayOccurenceP* regeneratedIntersections_ = nullptr;
  KyrSubdArrayBoolean* regeneratedOriVsKeptFace_ = nullptr;
  KyrHashTableWithIntAssoc* regeneratedHTable_ = nullptr;
  // The positions in `regeneratedHTable_` not yet positioned against the 3D disconnector: the
  // disconnection of every shell asks for the positioning, and each entry is positioned once.
  std::vector<int> pendingRegenerated_;
  bool pendingRegeneratedMade_ = false;
  KyrSubdArrayOccurenceP* interTopoResult_ = nullptr;  // not owned
  // Bounding face -> the persistent bounding face it descends from (not a list table).
  KyrOrxHashTableWithAssoc* persistentUpToDate_ = nullptr;
  // Operand face touched by a regenerated intersection -> old results, and the reverse.
  KyrOrxHashTableWithAssoc* fpTouchedByRegenerated_ = nullptr;
  KyrOrxHashTableWithAssoc* fpOperandTouchedByRegenerated_ = nullptr;
  KyrOrxHashTableWithAssoc* fpResultToRegenerate_ = nullptr;
  KyrAdaptiveHashTable* shellsImpactedBySubstitution_ = nullptr;  // of Vq shells
  // Public volume -> public volumes joined with it by one old result face (repetitions kept).
  HashTableAssocList* confusedVolumes_ = nullptr;
  KyrOrxHashTableWithAssoc* reconstructedToOldResult_ = nullptr;  // public faces
  KyrOrxHashTableWithAssoc* oldResultToReconstructed_ = nullptr;
  HashTableAssocList* edgeToReconstructed_ = nullptr;  // Vq edge -> Vq faces
  KyrAdaptiveHashTableOfRecoverableConfusionForFastRun* filteredConfusions_ = nullptr;
  KyrSubdArrayVqEdgeP* replacedEdges_ = nullptr;
  KyrAdaptiveHashTable* firstBodyShells_ = nullptr;
  KyrAdaptiveHashTable* secondBodyShells_ = nullptr;
  // Old result face -> origin code (1, 2 or 3).
  KyrHashTableWithIntAssoc* originBodyForOldResultFaces_ = nullptr;
  KyrSubdFaceNavigator* navigatorInOldResult_ = nullptr;
  KyrSubdFaceNavigator* navigatorInOldOperands_ = nullptr;
  int* ptVolumesCountAtStart_ = nullptr;
  int nbPtVolumesStoredForReplay_ = -1;
  KyrListPtrKyrOrxObject objectsToRemoveAtTheEnd_;
  // IsCellOrBoundaryTouched read from the cells: the mark of `cell`, then of its loop edges,
  // then of their ends, each asked through IsCellOrBoundaryTouched.
  int WalkCellOrBoundaryTouched(KyrCell* cell);
  // The answers of IsCellOrBoundaryTouched kept by the innermost TouchedAnswersKept; null when
  // none lives.
  KyrOrxPointerMap<int>* touchedAnswers_ = nullptr;

  static KyrOrxNewMetaBloc* poolHandle_;
};

/// Whether two consecutive adjacencies of a run (links `first` and `second` with their types)
/// are decided together: same normalised type (8 and 9 read as 1, 2 and 3 as 4) and a common
/// vertex (not persistent for type 1), or types 1 and 4 with a common vertex, or the same edge.
bool AreAdjacenciesChained(KyrSubdContextForFastRunExt* context, KyrVqCell* first,
                           KyrVqCell* second, int firstType, int secondType);

/// Below the symmetric-propagation level: whether the edge curve of the link is one of the edge
/// curves of the borders of the previous faces (a vertex link always is). `borderCurves` is made
/// on the first call for a face.
bool IsECSupportInInputFaceBorders(KyrVqCell* link, KyrListPtrKyrCell* previous,
                                   KyrOrxHashTable*& borderCurves);

/// Deletes the p-curve ranges of the border tests of one false-persistent face, with their
/// records (null afterwards).
void DeleteBorderRanges(KyrOrxHashTableWithAssoc*& ranges);

/// The list of `cell` in the list table `table`, made (empty) when missing.
KyrListPtrKyrCell* GetOrCreateCellList(KyrCell* cell, KyrOrxHashTableWithAssoc* table);
