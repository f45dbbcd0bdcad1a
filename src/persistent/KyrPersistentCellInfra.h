#pragma once

#include "KyrGMBaseInfra.h"
#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxPool.h"
#include "KyrTFOHashTable.h"

class KyrAutoBaseThreadContext;
class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrCellManifoldGroup;
class KyrDRepExtTopOperator;
class KyrDeclarativeManifold;
class KyrEdge;
class KyrEdgeHashTable;
class KyrExtTopOperator;
class KyrFace;
class KyrFaceHashTable;
class KyrGMLivePersistentCellInformer;
class KyrGMSpecInfra;
class KyrGeoFactory;
class KyrIOrxTopOperator;
class KyrIPGMTopOperator;
class KyrLiveBody;
class KyrMathTransformation;
class KyrOrxCellTracker;
class KyrOrxJournalList;
class KyrOrxStream;
class KyrPersistentBody;
class KyrPersistentCell;
class KyrPersistentCellFactory;
class KyrPersistentCellsBasedCellManifoldsManager;
class KyrPersistentCellsJournal;
class KyrPersistentEdge;
class KyrPersistentExtTopOperator;
class KyrPersistentFace;
class KyrPersistentOperator;
class KyrPersistentVertex;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrTopJournalSpy;
class KyrTopMultiResult;
class KyrTopOperator;
class KyrUnicodeString;
class KyrVariationalPatternParameters;
class KyrVertex;
class KyrtfoAgentInputDataCarrier;
class KyrtfoDataCache;
class KyrtfoPersistentContext;

/// How the modeler journal of output cells reports the expected cells (read by the filling of
/// that journal); 0 at construction.
enum KyrExpectedCellsReportingMode : int { KyrExpectedCellsReportingMode_Default = 0 };

/// The infrastructure through which a live operation works on persistent bodies. For one chain
/// of operations it holds the persistent-cell factory (which owns every persistent body and
/// persistent cell), the thread context in which those bodies have their KyrBody, the journal of
/// persistent cells, the store of manifold parameters and the agent input-data carriers of the
/// persistent operators. Its central service runs a topological operator on the bodies of
/// persistent bodies and makes the output persistent body from the operator's result and journal,
/// so that every cell of the result keeps or receives its persistent cell.
///
/// Registry: every persistent body the infrastructure knows is an entry of a table walked in
/// insertion order, with a kind: input (0), input neutral (1), kind 2, created (3). Several
/// entries may stand for one KyrBody (an output taken again as input); the newest wins.
///
/// Statuses in the manner of result handles: 0 success, 0x80004005 failure.
///
/// Errors: impossible internal states raise the face-editing invalid-internal-data error
/// ("TopOpInAllTopo_ERR_7505", KyrTopOpInError): a missing factory or thread context, a null
/// operator given to the interface run, a journal list that cannot be made during a
/// multi-result run, GetListPatternFollowers always, an unknown registry kind in RemoveBody,
/// a null operator or list entry among the agent input-data carriers, a null container where the
/// queries need one. Errors of an operator's run are reported as 0x80004005 and dropped, unless
/// the caller asks for them to be raised again; errors that are not of the platform's error
/// class always go through.
class KyrPersistentCellInfra : public KyrGMBaseInfra {
 public:
  /// The value of the new-persistent-cells level: 0, or 2 from construction; 1 and more select
  /// the newer making of output persistent bodies, 2 and more the newer filling of the modeler
  /// journal, 3 and more the newer user persistent cells.
  enum NewPCellsLevel : int {
    NewPCellsLevel_0 = 0,
    NewPCellsLevel_1 = 1,
    NewPCellsLevel_2 = 2,
    NewPCellsLevel_3 = 3
  };
  /// The registry kinds of a persistent body.
  enum BodyKind : int {
    BodyKind_Input = 0,
    BodyKind_InputNeutral = 1,
    BodyKind_2 = 2,
    BodyKind_Created = 3
  };

  // KyrPersistentCellInfra.cpp: construction, registry, fields.

  /// An infrastructure on `factory` and `configuration` (not owned) with the main error message
  /// identifier `name` (null: the base's default). Makes and owns its thread context (thread 0 of
  /// the geometry factory), its persistent-cell factory and, when all three exist, its journal of
  /// persistent cells; NewPCellsLevel is 2 when the configuration's "NewPCells" level is at
  /// least both persistent-cell levels, else 0.
  KyrPersistentCellInfra(KyrGeoFactory& factory, KyrSoftwareConfiguration* configuration,
                         const KyrUnicodeString* name);
  /// Closes the debug file, deletes the journal, the owned thread context and factory (with every
  /// persistent body and cell), the pattern parameters, the data cache (after removing its
  /// instance bodies from the geometry factory), the carriers and the parameter store.
  ~KyrPersistentCellInfra() override;
  KyrPersistentCellInfra(const KyrPersistentCellInfra&) = delete;
  KyrPersistentCellInfra& operator=(const KyrPersistentCellInfra&) = delete;

  KyrPersistentCellInfra* GetAsPersistentInfra() override { return this; }

  /// A new infrastructure sharing this one's geometry factory, thread context and persistent-cell
  /// factory, with its own journal, registry and lists; it must not outlive this one. Null when
  /// the allocation fails.
  virtual KyrPersistentCellInfra* CloneWithSamePersistentCellFactory();

  /// The persistent-cell factory; raises the invalid-internal-data error when there is none.
  KyrPersistentCellFactory& GetPersistentCellFactory() const;
  /// The thread context; raises the invalid-internal-data error when there is none.
  const KyrAutoBaseThreadContext& GetThreadContext() const;
  KyrPersistentCellsJournal* GetPersistentCellsJournal() const { return persistentCellsJournal_; }
  KyrGMSpecInfra* GetSpecInfra() const { return specInfra_; }
  /// The face-editing data cache of the edit: made on `bodies` at the first call, kept and told
  /// `bodies` (UpdateBodyList) at every later call. The infrastructure owns it.
  KyrtfoDataCache* GetDataCache(const KyrListPtrKyrBody& bodies);
  KyrVariationalPatternParameters* GetVariationalPatternParameters() const {
    return variationalPatternParameters_;
  }
  /// Replaces the pattern parameters: a different non-null `parameters` deletes a non-null old
  /// value first; a null one empties the field without deleting the old object.
  void SetVariationalPatternParameters(KyrVariationalPatternParameters* parameters);
  NewPCellsLevel GetNewPCellsLevel() const { return newPCellsLevel_; }
  /// Sets the level only when the configuration's "NewPCells" level is at least the
  /// new-persistent-cell level.
  void ActiveNewPCellLevel(NewPCellsLevel level);
  bool GetInvalidBodyDetected() const { return invalidBodyDetected_ != 0; }
  int GetInvalidBodyStatus() const { return invalidBodyStatus_; }
  void SetInvalidBodyDetected(int validity);
  void ResetInvalidBodyDetected();
  void SetExpectedCellsReportingMode(KyrExpectedCellsReportingMode mode) {
    expectedCellsReportingMode_ = mode;
  }
  KyrExpectedCellsReportingMode GetExpectedCellsReportingMode() const {
    return expectedCellsReportingMode_;
  }
  const KyrListPtrKyrPersistentBody& GetInputPersistentBodies() const {
    return inputPersistentBodies_;
  }
  const KyrListPtrKyrPersistentEdge& GetUserPersistentEdges() const { return userPersistentEdges_; }
  const KyrListPtrKyrPersistentVertex& GetUserPersistentVertices() const {
    return userPersistentVertices_;
  }
  bool HasUserPersistentEdges() const { return hasUserPersistentEdges_ != 0; }
  bool HasUserPersistentVertices() const { return hasUserPersistentVertices_ != 0; }
  /// The registry kind of `body`, or -1 when it is not in the registry.
  int GetBodyKind(const KyrPersistentBody* body) const;
  /// Number of entries of the registry.
  int GetNbRegisteredBodies() const { return persistentBodyKinds_.Size(); }

  /// Empties `followers`, then raises the invalid-internal-data error: this infrastructure keeps
  /// no pattern followers.
  virtual void GetListPatternFollowers(KyrListPtrOrxVoidP& followers);
  /// Null: this infrastructure has no bridge to the declarative operators.
  virtual void* CreateDeclarativeOperatorsBridge() { return nullptr; }
  /// False: no rematching.
  virtual bool UseRematchProcess() { return false; }

  // Registry of persistent bodies.

  /// The input persistent body of `body`: an input that already has it, else the newest
  /// persistent body of it (an earlier output, not made an input), else a new persistent body
  /// made by the factory (frozen), recorded as an input, given to `informer` and populated from
  /// the body's domains. Null for a null body. The flag is not used.
  virtual KyrPersistentBody* AppendInputBody(KyrBody* body,
                                             KyrGMLivePersistentCellInformer& informer, bool flag);
  /// Records `body` as an input; false when it is null, of another factory or already an input.
  bool AppendInputPersistentBody(KyrPersistentBody* body);
  /// The informer's persistent body becomes `body` (a null body is reported and still stored).
  void AttachPersistentBodyToCellInformer(KyrPersistentBody* body,
                                          KyrGMLivePersistentCellInformer& informer);
  /// Removes a non-null `body` from the inputs and from the registry.
  void CleanInputPersistentBodyList(KyrPersistentBody* body);
  /// Whether `body` is an input persistent body.
  virtual bool IsAnInputBody(KyrPersistentBody* body);
  /// Whether some input persistent body has `body` in the thread context.
  virtual bool IsAnInputBody(KyrBody* body);
  /// The newest persistent body of `body` in the registry, or null (null body too).
  KyrPersistentBody* GetPersistentBodyFromBody(const KyrBody* body);
  /// The same lookup, without the integrity warning.
  KyrPersistentBody* GetPersistentBodyFromBody_ForUnstream(const KyrBody* body);
  /// The same lookup for the cell-manifolds manager, without the integrity warning.
  KyrPersistentBody* GetPersistentBodyFromBody_ForCellManifoldsManager(const KyrBody* body);
  /// Every persistent body of the registry whose body is `body`, oldest first.
  void GetPersistentBodiesFromBody(KyrBody* body, KyrListPtrKyrPersistentBody& out);
  /// The live bodies of the inputs that have one, in input order.
  void GetInputLiveBodies(KyrListPtrKyrLiveBody& out);
  /// The live body of `body`'s body; with `op`, only when `op` holds the live-body access rights.
  KyrLiveBody* GetLiveBody(const KyrPersistentBody* body, const KyrDRepExtTopOperator* op);

  // KyrPersistentCellInfra_Run.cpp: running operators.

  /// Runs `op` and makes the output persistent body of its result (the first one for a
  /// multi-result operator) in `result`. See the protected form for the flags.
  long RunTopOperator(KyrTopOperator* op, const KyrListPtrKyrPersistentBody& inputs,
                      KyrPersistentBody*& result, KyrtfoPersistentContext* context,
                      KyrTopJournalSpy* spy, bool useJournalInformation, bool useCellTracker,
                      bool rethrow, bool createManifolds);
  /// The same run with rethrow off; answers the output persistent body (null on failure).
  KyrPersistentBody* RunTopOperator(KyrTopOperator* op, const KyrListPtrKyrPersistentBody& inputs,
                                    KyrtfoPersistentContext* context, KyrTopJournalSpy* spy,
                                    bool useJournalInformation, bool useCellTracker,
                                    bool createManifolds);
  /// Runs a multi-result operator: one output persistent body per result, with the cell tracker
  /// and without journal information, errors dropped.
  long RunTopOperator(KyrTopMultiResult* op, const KyrListPtrKyrPersistentBody& inputs,
                      KyrListPtrKyrPersistentBody& results, KyrtfoPersistentContext* context,
                      KyrTopJournalSpy* spy, bool createManifolds);
  /// Runs `op` without cell tracker and raises its error again.
  long RunTopOperatorRethrowingError(KyrTopOperator* op, const KyrListPtrKyrPersistentBody& inputs,
                                     KyrPersistentBody*& result, KyrtfoPersistentContext* context,
                                     KyrTopJournalSpy* spy, bool useJournalInformation,
                                     bool createManifolds);
  /// Runs an operator given through its interfaces: its input bodies by mode are read from its
  /// journal's input objects, the run is guarded, and a result of status 0 becomes a persistent
  /// body over the caller's inputs (with its manifolds when asked); kFail otherwise.
  long RunTopOperator(KyrIOrxTopOperator* op, const KyrListPtrKyrPersistentBody& inputs,
                      KyrPersistentBody*& result, KyrtfoPersistentContext* context,
                      KyrTopJournalSpy* spy, bool useJournalInformation, bool rethrow,
                      bool createManifolds);
  long RunTopOperator(KyrIPGMTopOperator* op, const KyrListPtrKyrPersistentBody& inputs,
                      KyrPersistentBody*& result, KyrtfoPersistentContext* context,
                      KyrTopJournalSpy* spy, bool useJournalInformation, bool rethrow,
                      bool createManifolds);
  long RunTopOperatorRethrowingError(KyrIPGMTopOperator* op,
                                     const KyrListPtrKyrPersistentBody& inputs,
                                     KyrPersistentBody*& result, KyrtfoPersistentContext* context,
                                     KyrTopJournalSpy* spy, bool useJournalInformation,
                                     bool createManifolds);
  /// The base's run of `op` (no persistent body is made); the arguments are passed on unchanged.
  long RunTopOperatorWithoutCreatePersistentBody(KyrTopOperator* op, KyrBody*& result,
                                                 KyrtfoPersistentContext* context,
                                                 bool takeLiveResult, bool passErrorsOn);
  /// Runs a persistent operator of this infrastructure; `result` receives its result persistent
  /// body (the best result kept so far when interrupted).
  long RunSameInfraOperator(KyrPersistentOperator* op, KyrPersistentBody*& result,
                            KyrtfoPersistentContext* context, bool rethrow);

  // KyrPersistentCellInfra_Services.cpp: services once persistent bodies exist.

  /// Makes the cell manifolds of `body` after a run with the cells-based manager on the input
  /// persistent bodies; `journal`, when given, receives the manager's journal. 0x80004005 for a
  /// null body or a failing manager.
  long CreateManifolds(KyrPersistentBody*& body, KyrOrxJournalList* journal,
                       KyrtfoPersistentContext* context);
  /// The same on the given inputs.
  virtual long CreateManifolds(KyrPersistentBody*& body, KyrOrxJournalList* journal,
                               KyrtfoPersistentContext* context,
                               KyrListPtrKyrPersistentBody& inputs);
  /// The full form: the inputs when given (else the input persistent bodies), the smart and
  /// assemble contexts and the declarative manifolds that are not up to date. The live-body
  /// list, transformation, the two bytes after it, live body, second journal and agent list are
  /// not used.
  virtual long CreateManifolds(KyrPersistentBody*& body, KyrOrxJournalList* journal,
                               KyrtfoPersistentContext* context,
                               KyrListPtrKyrDeclarativeManifold* notUpToDate,
                               KyrListPtrKyrDeclarativeManifold* notUpToDateOut,
                               KyrListPtrKyrPersistentBody* inputs,
                               KyrListPtrKyrLiveBody* liveBodies,
                               KyrMathTransformation* transformation, bool flag1, bool flag2,
                               KyrLiveBody* liveBody, KyrOrxJournalList* secondJournal,
                               KyrListPtrKyrDeclarativeManifoldAgent* agents, bool smart,
                               KyrOrxHashTableWithAssoc* smartFaces, bool assemble);
  /// A cells-based cell-manifolds manager from the persistent bodies of `inputs` to the first
  /// persistent body of `output`; null (with a warning on the trace output) when `output` has
  /// none.
  KyrPersistentCellsBasedCellManifoldsManager* CreateKyrPersistentCellsBasedCellManifoldsManager(
      KyrListPtrKyrBody& inputs, KyrBody* output);
  /// Translates a journal of cell manifolds into a journal of cells.
  void CreateJournalOfCellsFromJournalOfCellManifolds(KyrOrxJournalList& in,
                                                      KyrOrxJournalList& out);

  /// The parameter store's members (each raises the invalid-internal-data error without store).
  void GetParameterList(int key, KyrListPtrKyrManifoldBaseParameter& out);
  void GetParameterList(KyrCellManifoldGroup* group, int key,
                        KyrListPtrKyrManifoldBaseParameter& out);
  void GetParameterList(KyrDeclarativeManifold* manifold, int key,
                        KyrListPtrKyrManifoldBaseParameter& out);
  void SetParameterList(KyrListPtrKyrManifoldBaseParameter& parameters, int key);
  void StreamParameters(KyrOrxStream& stream, int operatorNumber);
  void UnStreamParameters(KyrOrxStream& stream, int operatorNumber, KyrLiveBody* liveBody);
  KyrDeclarativeManifold* GetParameterSecondaryDM(KyrDeclarativeManifold* manifold);
  void CleanParameterSecondaryDM(KyrDeclarativeManifold* manifold);
  void UpdateParameterWithSecondaryDM(KyrDeclarativeManifold* manifold,
                                      KyrDeclarativeManifold* secondary);

  /// Appends a non-null carrier not yet kept (the infrastructure owns it).
  void AppendAgentInputDataCarrierList(KyrtfoAgentInputDataCarrier* carrier);
  /// The first carrier of `op`; with `create`, a carrier not up to date is first updated by `op`
  /// and a missing one is made by `op` and kept. Without `create` a missing carrier is null.
  KyrtfoAgentInputDataCarrier* GetAgentInputDataCarrier(KyrPersistentExtTopOperator* op,
                                                        bool create);
  /// The first carrier of `op` loses its up-to-date mark.
  void ResetAgentInputDataCarrier(KyrPersistentExtTopOperator* op);
  /// Deletes every carrier of `op`.
  void CleanInputDataCarrier(const KyrPersistentExtTopOperator* op);
  const KyrListPtrOf<KyrtfoAgentInputDataCarrier>& GetAgentInputDataCarriers() const {
    return agentInputDataCarriers_;
  }

  /// Removes an output persistent body (kinds 2 and 3): the data cache forgets its body, the
  /// registry and the factory drop it and, from the Aster 01 level on, the persistent cells it
  /// left empty are cleaned from the journal and the user lists; `body` becomes null. An input
  /// is refused with a line on the trace output.
  virtual void RemoveBody(KyrPersistentBody*& body, bool removeFromFactory);
  /// RemoveBody on every non-null element, each through a local copy.
  void RemoveBodies(KyrListPtrKyrPersistentBody& bodies, bool removeFromFactory);
  /// RemoveBody on every registered persistent body not in `keep`, newest first.
  void RemoveAllPersistentBodiesExceptList(KyrListPtrKyrPersistentBody& keep);
  /// Removes every cell of `body`'s persistent cells from their views in `body`; 0x80004005 at a
  /// null cell or persistent cell (what was removed stays removed); 0 otherwise (null body too).
  long RemoveAllCellViews(KyrPersistentBody* body);

  /// Forward to the journal of persistent cells (nothing without it).
  void ReportCreation(KyrListPtrKyrPersistentCell& parents, KyrPersistentCell* cell, int* info);
  void ReportModification(KyrListPtrKyrPersistentCell& parents, KyrPersistentCell* cell, int* info);

  /// A new persistent body on a new inactive body sharing the domains of `body`'s body, with
  /// the same persistent cells; null for a null body or one of another geometry factory.
  KyrPersistentBody* DuplicatePersistentBody(KyrPersistentBody* body);
  // Extraction (KyrPersistentCellInfra_Extract.cpp): bodies made of some cells of a persistent
  // body, whose cells keep their persistent cells through the journal of the extraction.
  // Journal-for-extract modes: 0 the minimal valid journal, 1 also the created edges and
  // vertices from the cells around them, 2 as 1 without extracted cells as parents.
  /// Which edges become user persistent edges on both bodies: none, the border edges of the
  /// extracted faces and the edges of the pack, or also the inner edges of the faces.
  enum CreateUserPEdgesMode : int {
    CreateUserPEdgesMode_None = 0,
    CreateUserPEdgesMode_Borders = 1,
    CreateUserPEdgesMode_BordersAndInner = 2
  };
  /// A new body of `cells` of `body`; `journal` receives the journal of the extraction (mode 0).
  KyrBody* CreateExtractBody(KyrPersistentBody& body, KyrListPtrKyrCell& cells,
                             KyrOrxJournalList& journal);
  KyrPersistentBody* CreateExtractPersistentBody(KyrPersistentBody* body, KyrListPtrKyrCell& cells,
                                                 KyrRawCollint* orientations,
                                                 unsigned char createManifolds);
  KyrPersistentBody* CreateExtractPersistentBody(KyrPersistentBody* body,
                                                 KyrListPtrKyrPersistentEdge& edges);
  KyrPersistentBody* CreateExtractPersistentBody(KyrPersistentBody* body,
                                                 KyrListPtrKyrPersistentFace& faces,
                                                 unsigned char reportEdgeCreations,
                                                 unsigned char createManifolds);
  KyrPersistentBody* CreateExtractPersistentBody(KyrPersistentBody* body,
                                                 KyrListPtrKyrPersistentFace& faces, int mode,
                                                 unsigned char createManifolds);
  /// The extraction where the chosen edges become user persistent edges (`edges`) of `body`,
  /// carried to the result.
  KyrPersistentBody* CreateExtractPersistentBodyWithUserPersistentEdgesOnBothBodies(
      KyrPersistentBody* body, KyrListPtrKyrCell& cells, CreateUserPEdgesMode mode,
      KyrListPtrKyrPersistentEdge& edges, unsigned char createManifolds);
  KyrPersistentBody* CreatePersistentExtractBodyFromCommonDomain(KyrPersistentBody* body,
                                                                 KyrListPtrKyrPersistentFace& faces,
                                                                 unsigned char reportCells);
  KyrPersistentBody* CreatePersistentBodyForFastExtract(
      KyrBody* body, KyrListPtrKyrPersistentBody& inputs, KyrListPtrKyrPersistentCell& cells,
      KyrRawCollint& counts, KyrRawCollint& unused, KyrOrxHashTableWithAssoc* newCells,
      KyrListPtrKyrPersistentCell* userCells, KyrListPtrKyrCell* cellList);
  KyrPersistentBody* CreatePersistentBodyFromTransfo(KyrPersistentBody* body,
                                                     const KyrMathTransformation& transformation,
                                                     int info, KyrOrxJournalList*& journal,
                                                     unsigned char forceCreation);

  /// Opens the debug file again with the operator identifier of `op` as additional name.
  void CreateTFOFileWithAdditionalName(KyrExtTopOperator* op);
  /// Dumps of the factory and of the registry on the trace output.
  void DumpPersistentCellFactory();
  void SynthesisDumpPersistentCellFactory();

  // KyrPersistentCellInfra_Queries.cpp: what stands behind cells and persistent cells.

  /// The persistent cells that have one of `cells` in their view in `container`.
  void GetListOfPersistentCellsInContainer(KyrCellHashTable& cells,
                                           KyrListPtrKyrPersistentCell& out,
                                           KyrPersistentBody* container);
  void GetListOfPersistentCellsInContainer(KyrListPtrKyrCell& cells,
                                           KyrListPtrKyrPersistentCell& out,
                                           KyrListPtrKyrPersistentBody& containers);
  void GetListOfPersistentCellsInContainer(KyrListPtrKyrCell& cells,
                                           KyrListPtrKyrPersistentCell& out,
                                           KyrPersistentBody* container);
  /// The persistent edges (faces, vertices) of the cells; the one-container forms append, the
  /// several-container forms append per container and then remove repeats.
  void GetListOfPersistentEdgesInContainer(KyrEdgeHashTable& edges,
                                           KyrListPtrKyrPersistentEdge& out,
                                           KyrPersistentBody* container);
  void GetListOfPersistentEdgesInContainer(KyrListPtrKyrEdge& edges,
                                           KyrListPtrKyrPersistentEdge& out,
                                           KyrListPtrKyrPersistentBody& containers);
  void GetListOfPersistentEdgesInContainer(KyrListPtrKyrEdge& edges,
                                           KyrListPtrKyrPersistentEdge& out,
                                           KyrPersistentBody* container);
  void GetListOfPersistentFacesInContainer(KyrFaceHashTable& faces,
                                           KyrListPtrKyrPersistentFace& out,
                                           KyrListPtrKyrPersistentBody& containers);
  void GetListOfPersistentFacesInContainer(KyrFaceHashTable& faces,
                                           KyrListPtrKyrPersistentFace& out,
                                           KyrPersistentBody* container);
  void GetListOfPersistentFacesInContainer(KyrListPtrKyrFace& faces,
                                           KyrListPtrKyrPersistentFace& out,
                                           KyrListPtrKyrPersistentBody& containers);
  void GetListOfPersistentFacesInContainer(KyrListPtrKyrFace& faces,
                                           KyrListPtrKyrPersistentFace& out,
                                           KyrPersistentBody* container);
  void GetListOfPersistentVerticesInContainer(KyrListPtrKyrVertex& vertices,
                                              KyrListPtrKyrPersistentVertex& out,
                                              KyrPersistentBody* container);
  /// Every persistent edge of `container` that is not a user persistent edge; a null container
  /// raises the invalid-internal-data error.
  void GetAllJournalPEdgesInContainer(KyrPersistentBody* container,
                                      KyrListPtrKyrPersistentEdge& out);
  /// The informer's persistent faces of `faces` (non-null ones appended).
  void GetListOfPersistentFaces(KyrGMLivePersistentCellInformer& informer, KyrListPtrKyrFace& faces,
                                KyrListPtrKyrPersistentFace& out);
  /// The informer's persistent face of `face`.
  KyrPersistentFace* GetPersistentFace(KyrGMLivePersistentCellInformer& informer, KyrFace* face);

  /// The representation in `container` (null: nothing) of `cells`, of the persistent cells
  /// modified from them and of their previous modified cells, with orientations and types when
  /// lists are given.
  void GetListOfPersistentCellsRepresentation(KyrPersistentBody* container,
                                              const KyrListPtrKyrPersistentCell& cells,
                                              KyrListPtrKyrCell& out, KyrRawCollint* orientations,
                                              KyrRawCollint* types);
  void GetListOfPersistentCellsRepresentationByModificationAndCreation(
      KyrPersistentBody* container, const KyrListPtrKyrPersistentCell& cells,
      KyrListPtrKyrCell& out);
  void GetListOfPersistentCellsRepresentationByModificationAndCreation(
      KyrPersistentBody* container, const KyrTFOHashTable<KyrPersistentCell>& cells,
      KyrCellHashTable& out);
  void GetListOfPersistentCellsRepresentationByModificationAndCreationAncestors(
      KyrPersistentBody* container, const KyrListPtrKyrPersistentCell& cells,
      KyrListPtrKyrCell& out);
  /// Representations of persistent edges (faces, vertices), plain, widened by ancestors, by
  /// creations, or both.
  void GetListOfPersistentEdgesRepresentation(KyrPersistentBody* container,
                                              const KyrListPtrKyrPersistentEdge& edges,
                                              KyrListPtrKyrEdge& out, KyrRawCollint* orientations);
  void GetListOfPersistentEdgesRepresentationByModificationAncestors(
      KyrPersistentBody* container, const KyrListPtrKyrPersistentEdge& edges,
      KyrListPtrKyrEdge& out);
  void GetListOfPersistentEdgesRepresentationByModificationAndCreation(
      KyrPersistentBody* container, const KyrListPtrKyrPersistentEdge& edges,
      KyrListPtrKyrEdge& out);
  void GetListOfPersistentEdgesRepresentationByModificationAndCreationAncestors(
      KyrPersistentBody* container, const KyrListPtrKyrPersistentEdge& edges,
      KyrListPtrKyrEdge& out);
  void GetListOfPersistentFacesRepresentation(KyrPersistentBody* container,
                                              const KyrListPtrKyrPersistentFace& faces,
                                              KyrListPtrKyrFace& out);
  void GetListOfPersistentFacesRepresentation(KyrPersistentBody* container,
                                              const KyrListPtrKyrPersistentFace& faces,
                                              KyrFaceHashTable& out);
  void GetListOfPersistentFacesRepresentationByModificationAncestors(
      KyrPersistentBody* container, const KyrListPtrKyrPersistentFace& faces,
      KyrListPtrKyrFace& out);
  void GetListOfPersistentFacesRepresentationByModificationAndCreation(
      KyrPersistentBody* container, const KyrListPtrKyrPersistentFace& faces,
      KyrListPtrKyrFace& out);
  void GetListOfPersistentFacesRepresentationByModificationAndCreationAncestors(
      KyrPersistentBody* container, const KyrListPtrKyrPersistentFace& faces,
      KyrListPtrKyrFace& out);
  void GetListOfPersistentVerticesRepresentation(KyrPersistentBody* container,
                                                 const KyrListPtrKyrPersistentVertex& vertices,
                                                 KyrListPtrKyrVertex& out);
  void GetListOfPersistentVerticesRepresentationByModificationAncestors(
      KyrPersistentBody* container, const KyrListPtrKyrPersistentVertex& vertices,
      KyrListPtrKyrVertex& out);
  void GetListOfPersistentVerticesRepresentationByModificationAndCreation(
      KyrPersistentBody* container, const KyrListPtrKyrPersistentVertex& vertices,
      KyrListPtrKyrVertex& out);
  void GetListOfPersistentVerticesRepresentationByModificationAndCreationAncestors(
      KyrPersistentBody* container, const KyrListPtrKyrPersistentVertex& vertices,
      KyrListPtrKyrVertex& out);
  /// The public cell form on [cell]; nothing when `container` or `cell` is null.
  void GetCellsRepresentation(KyrPersistentBody* container, KyrPersistentCell* cell,
                              KyrListPtrKyrCell& out, KyrRawCollint* orientations,
                              KyrRawCollint* types);
  /// The cells of `cell`'s own view whose type is `type` (none when the view has no types).
  void GetCellsRepresentationByType(KyrPersistentBody* container, KyrPersistentCell* cell, int type,
                                    KyrListPtrKyrCell& out);
  /// The faces of the views of `faces` and of the faces modified from them whose type is `type`.
  void GetFacesRepresentationByType(KyrPersistentBody* container,
                                    const KyrListPtrKyrPersistentFace& faces, int type,
                                    KyrListPtrKyrFace& out);
  /// The edge's own view before the Fjord 01 level, the edge worker from it on.
  void GetPersistentEdgeRepresentation(KyrPersistentBody* container, KyrPersistentEdge* edge,
                                       KyrListPtrKyrEdge& out);
  /// The face worker on [face]; `orientations` is left untouched.
  void GetPersistentFaceRepresentation(KyrPersistentBody* container, KyrPersistentFace* face,
                                       KyrFaceHashTable& out, KyrRawCollint* orientations);
  void GetPersistentFaceRepresentation(KyrPersistentBody* container, KyrPersistentFace* face,
                                       KyrListPtrKyrFace& out, KyrRawCollint* orientations);
  void GetPersistentVertexRepresentation(KyrPersistentBody* container, KyrPersistentVertex* vertex,
                                         KyrListPtrKyrVertex& out);

  /// History, forwarded to the journal of persistent cells (empty results without it).
  void GetAllCreatedCells(KyrListPtrKyrPersistentCell& out, bool onlyWithParents);
  void GetAllModifiedCells(KyrListPtrKyrPersistentCell& out);
  void GetCreatedPersistentCells(const KyrListPtrKyrPersistentCell& cells,
                                 KyrListPtrKyrPersistentCell& out, int information);
  void GetCreatedPersistentCells(KyrPersistentCell* cell, KyrListPtrKyrPersistentCell& out,
                                 int information);
  void GetCreatedPersistentCells(const KyrTFOHashTable<KyrPersistentCell>& cells,
                                 KyrTFOHashTable<KyrPersistentCell>& out, int information) const;
  void GetCreatedPersistentCells(KyrPersistentCell* cell, KyrTFOHashTable<KyrPersistentCell>& out,
                                 int information) const;
  void GetCreatedPersistentEdges(const KyrListPtrKyrPersistentEdge& edges,
                                 KyrListPtrKyrPersistentEdge& out, int information);
  void GetCreatedPersistentFaces(const KyrListPtrKyrPersistentFace& faces,
                                 KyrListPtrKyrPersistentFace& out, int information);
  void GetCreatedPersistentVertices(const KyrListPtrKyrPersistentVertex& vertices,
                                    KyrListPtrKyrPersistentVertex& out, int information);
  void GetExclusiveCreatedPersistentCells(const KyrListPtrKyrPersistentCell& cells,
                                          KyrListPtrKyrPersistentCell& out);
  void GetExclusiveCreatedPersistentCells(KyrPersistentCell* cell, KyrListPtrKyrPersistentCell& out,
                                          int information);
  void GetExclusiveCreatedPersistentEdges(const KyrListPtrKyrPersistentEdge& edges,
                                          KyrListPtrKyrPersistentEdge& out);
  void GetExclusiveChildrenPersistentCells(const KyrListPtrKyrPersistentCell& cells,
                                           KyrListPtrKyrPersistentCell& out);
  void GetExclusiveModifiedChildrenPersistentCells(const KyrListPtrKyrPersistentCell& cells,
                                                   KyrListPtrKyrPersistentCell& out);
  void GetModifiedPersistentCells(const KyrListPtrKyrPersistentCell& cells,
                                  KyrListPtrKyrPersistentCell& out);
  void GetModifiedPersistentCells(const KyrTFOHashTable<KyrPersistentCell>& cells,
                                  KyrTFOHashTable<KyrPersistentCell>& out);
  void GetModifiedPersistentEdges(const KyrListPtrKyrPersistentEdge& edges,
                                  KyrListPtrKyrPersistentEdge& out);
  void GetModifiedPersistentFaces(const KyrListPtrKyrPersistentFace& faces,
                                  KyrListPtrKyrPersistentFace& out);
  void GetModifiedPersistentVertices(const KyrListPtrKyrPersistentVertex& vertices,
                                     KyrListPtrKyrPersistentVertex& out);
  void GetParentPersistentCells(KyrPersistentCell* cell, KyrListPtrKyrPersistentCell& out);
  void GetParentPersistentCellsWithInfo(KyrPersistentCell* cell, KyrListPtrKyrPersistentCell& out);
  void GetParentPersistentCellsWithInfoAndGetInfo(KyrPersistentCell* cell,
                                                  KyrListPtrKyrPersistentCell& out,
                                                  int& information);
  void GetParentPersistentCellsInContainers(const KyrListPtrKyrPersistentCell& cells,
                                            KyrListPtrKyrPersistentCell& out,
                                            KyrListPtrKyrPersistentBody& containers);
  void GetParentPersistentCellsInContainers(const KyrTFOHashTable<KyrPersistentCell>& cells,
                                            KyrTFOHashTable<KyrPersistentCell>& out,
                                            KyrListPtrKyrPersistentBody& containers);
  void GetParentPersistentCellsInContainers(KyrPersistentCell* cell,
                                            KyrListPtrKyrPersistentCell& out,
                                            KyrListPtrKyrPersistentBody& containers,
                                            unsigned char& hasInformation, int& information);
  void GetParentModifiedPersistentCellsInContainers(const KyrListPtrKyrPersistentCell& cells,
                                                    KyrListPtrKyrPersistentCell& out,
                                                    KyrListPtrKyrPersistentBody& containers);
  void GetParentModifiedPersistentCellsInContainers(const KyrTFOHashTable<KyrPersistentCell>& cells,
                                                    KyrTFOHashTable<KyrPersistentCell>& out,
                                                    KyrListPtrKyrPersistentBody& containers);
  void GetParentModifiedPersistentCellsInContainers(KyrPersistentCell* cell,
                                                    KyrListPtrKyrPersistentCell& out,
                                                    KyrListPtrKyrPersistentBody& containers,
                                                    unsigned char& hasInformation,
                                                    int& information);
  void GetParentModifiedPersistentCells(KyrPersistentCell* cell, KyrListPtrKyrPersistentCell& out);

  /// The representation in `container` of the cells created from `cells` with `information`; a
  /// null container or entry raises the invalid-internal-data error.
  void GetCreatedCellsByInfo(const KyrListPtrKyrPersistentCell& cells, KyrPersistentBody* container,
                             int information, KyrListPtrKyrCell& out);
  void GetCreatedCellsByInfo(KyrPersistentCell* cell, KyrPersistentBody* container, int information,
                             KyrListPtrKyrCell& out);
  /// Appends the faces of GetCreatedCellsByInfo.
  void GetCreatedFacesByInfo(const KyrListPtrKyrPersistentCell& cells, KyrPersistentBody* container,
                             int information, KyrListPtrKyrFace& out);
  /// The faces of `container` that stand only for persistent faces created from `faces`.
  void GetCreatedImageFacesInContainer(KyrListPtrKyrFace& faces,
                                       KyrListPtrKyrPersistentBody& inputs,
                                       KyrPersistentBody* container, KyrListPtrKyrFace& out);
  /// The children of `cells` from `input` to `output` through the modeler journal of the history,
  /// with their journal information as types (emptied when none carried information).
  void GetAllChildrenWithTypes(const KyrListPtrKyrCell& cells, KyrPersistentBody* input,
                               KyrPersistentBody* output, KyrListPtrKyrCell& children,
                               KyrRawCollint& types);
  /// Sets `cell`'s view in `container` to `cells`, splitting the persistent cell when its
  /// representation would hold more than one cell.
  void SetRepresentationOfPersistentCellInContainerFromList(KyrPersistentCell* cell,
                                                            KyrPersistentBody* container,
                                                            KyrListPtrKyrCell& cells,
                                                            KyrRawCollint& orientations,
                                                            KyrRawCollint* types);
  /// Inverts the orientations of `cell`'s view in `container` while NewPCellsLevel is 0.
  void InvertRepresentationInContainer(KyrPersistentCell* cell, KyrPersistentBody* container);
  void SetOrientationFromGeometryInContainer(KyrPersistentBody* container, KyrCell* cell,
                                             int orientation);
  void SetOrientationFromGeometryInContainer(KyrPersistentCell* cell, KyrPersistentBody* container,
                                             KyrCell* modelCell, int orientation);
  bool IsBorderEdge(KyrPersistentBody* container, KyrEdge* edge);
  KyrBody* GetBodyFromPersistentBody(const KyrPersistentBody* body) const;

  // KyrPersistentCellInfra_Rematch.cpp: repairing the persistent cells of a body changed in place.

  /// Detaches the result cells of `journal` from their persistent cells in `body`, then gives
  /// every expected result cell a persistent cell from the journal items, recording the history
  /// (journal persistent cells first, user persistent cells second). `journal` is compacted. A
  /// null body, a journal naming neither cells nor cell manifolds, null objects and cells without
  /// persistent cell raise the invalid-internal-data error.
  void RematchPersistentCellsInPersistentBody(KyrPersistentBody* body, KyrOrxJournalList& journal,
                                              const KyrListPtrKyrPersistentBody& inputs);
  /// `modelCell` leaves `cell`'s view in `container`; a persistent cell left without any view is
  /// forgotten by the journal, the user lists and the factory (only with a journal).
  void CleanCellRepInContainer(KyrPersistentCell* cell, KyrCell* modelCell,
                               KyrPersistentBody* container);

  // The making of output persistent bodies and the modeler journal of output cells, done by
  // KyrPersistentOutputBodyMaker on this infrastructure's state
  // (KyrPersistentCellInfra_Output.cpp).

  KyrPersistentBody* CreatePersistentBodyFromJournal(
      KyrBody* body, const KyrListPtrKyrPersistentBody& inputs, const KyrRawCollint& modes,
      KyrOrxJournalList* journal, bool freeze, bool useJournalInformation, bool createDomainCells);
  /// The persistent body of a body without parent (null for a body that is not exact).
  KyrPersistentBody* CreatePersistentBodyWithNoInfo(KyrBody* body, unsigned char freeze);
  int FillOrxJournal(KyrPersistentBody* output, KyrOrxJournalList& journal,
                     KyrListPtrKyrPersistentBody* inputs, const KyrRawCollint* keptInputs,
                     unsigned char keepAllInputs);
  /// A new table (the caller's) of the expected cells of `body` under the reporting mode.
  KyrCellHashTable* GetExpectedCellsForReporting(KyrPersistentBody* body);
  /// The user persistent edge (vertex) of `edge` in `body`, made and kept on this infrastructure
  /// when missing.
  KyrPersistentEdge* CreateUserPersistentEdge(KyrPersistentBody* body, KyrEdge* edge);
  KyrPersistentVertex* CreateUserPersistentVertex(KyrPersistentBody* body, KyrVertex* vertex);

  // Other output persistent bodies, made by KyrPersistentOutputBodyMaker on this infrastructure
  // (KyrPersistentCellInfra_Output.cpp).
  /// The output persistent body of `body` from an empty journal on `inputs` (mode 1 each).
  KyrPersistentBody* CreatePersistentBodyFromEmptyJournal(
      KyrBody* body, const KyrListPtrKyrPersistentBody& inputs);
  KyrPersistentBody* CreatePersistentBodyFromEmptyJournal(KyrBody* body, KyrPersistentBody* input);
  /// The output persistent body of `body` whose cells are new except those of `inputs`.
  KyrPersistentBody* CreatePersistentBodyWithMinimalJournal(
      KyrBody* body, const KyrListPtrKyrPersistentBody& inputs);
  /// The output persistent body of `body` from `journal`, reporting the creation orders.
  KyrPersistentBody* CreatePersistentBodyFromJournalReportingCreationOrders(
      const KyrListPtrKyrPersistentBody& inputs, const KyrRawCollint& modes,
      KyrOrxJournalList* journal, KyrBody*& body, unsigned char useJournalInformation);

  KYR_DECLARE_POOL();

  /// The edges and vertices that `journal` makes of `cells`: their last images, a face giving
  /// its edges and vertices, with the end vertices of the edges. A new table the caller owns.
  static KyrCellHashTable* GetOutputCellsToAnalyze(KyrOrxJournalList* journal,
                                                   const KyrListPtrKyrCell& cells);

 protected:
  /// An infrastructure sharing `threadContext` and `cellFactory` (not owned).
  KyrPersistentCellInfra(KyrGeoFactory& factory, const KyrAutoBaseThreadContext* threadContext,
                         KyrPersistentCellFactory* cellFactory);

  /// The run of a topological operator: see the class comment. One output persistent body per
  /// result is appended to `results` (even a null one).
  long RunTopOperator(KyrTopOperator* op, const KyrListPtrKyrPersistentBody& inputs,
                      KyrListPtrKyrPersistentBody& results, KyrtfoPersistentContext* context,
                      KyrTopJournalSpy* spy, bool useJournalInformation, bool useCellTracker,
                      bool rethrow, bool createManifolds);
  /// Records a non-null `body` as created (kind 3).
  void AddToCreatedPersistentBodiesList(KyrPersistentBody* body);
  KyrBody* CreateExtractBodyMain(KyrPersistentBody* body, KyrListPtrKyrCell& cells,
                                 KyrRawCollint* orientations, int mode, KyrOrxJournalList& journal);
  KyrOrxJournalList* CreateOrxJournalForExtract(KyrPersistentBody* body, KyrBody* extracted,
                                                int mode, KyrListPtrKyrCell& cells);
  KyrPersistentBody* CreateExtractPersistentBodyMain(KyrPersistentBody* body,
                                                     KyrListPtrKyrCell& cells,
                                                     KyrRawCollint* orientations, int mode,
                                                     unsigned char createManifolds);
  /// Fills `out` with the orientation of each of `cells` in the view of its first persistent
  /// cell in `body` that is no union; false at the first cell without one (invalid internal
  /// data for a null cell or a view that does not hold its cell).
  bool ViewOrientations(const KyrAutoBaseThreadContext& context, KyrPersistentCellFactory& factory,
                        KyrPersistentBody* body, const KyrListPtrKyrCell& cells,
                        KyrRawCollint& out);
  /// `faces` followed by the persistent faces modified from them, each once.
  KyrListPtrKyrPersistentCell WithModifiedFaces(const KyrListPtrKyrPersistentFace& faces);
  /// Removes `cell` from both user lists.
  virtual void RemovePCellOfInternalDatas(KyrPersistentCell* cell);
  /// The data cache forgets `body`'s body.
  void RemoveBodyInDataCache(KyrPersistentBody* body);
  void DumpAllPersistentBodyHashTable();
  /// No persistent cell of `body` keeps any of the cells of `objects` (cells, or the cells of
  /// cell manifolds).
  void CleanBadPersistentCells(KyrPersistentBody* body, const KyrListPtrKyrIOrxObject& objects);
  /// The persistent cells present in at least two of `containers`.
  void GetCommonPersistentCells(KyrListPtrKyrPersistentBody& containers,
                                KyrListPtrKyrPersistentCell& out) const;

  KyrPersistentBody* CreatePersistentBodyFromOperatorResult(
      const KyrListPtrKyrPersistentBody& inputs, const KyrRawCollint& modes,
      KyrOrxJournalList* journal, KyrBody*& body, KyrOrxCellTracker* tracker, KyrTopJournalSpy* spy,
      bool useJournalInformation);

 private:
  /// The infrastructure's state as the making of output persistent bodies reads and updates it.
  class OutputHost;

  /// The body of `body` in the thread context, null (without report) when it has none there.
  KyrBody* BodyOf(const KyrPersistentBody* body) const;
  void Construct(KyrSoftwareConfiguration* configuration, int newPCellsLevel);
  KyrPersistentBody* LookUpNewest(const KyrBody* body);
  /// The followed inputs of an operator: the persistent bodies of its copy-mode, then no-copy
  /// bodies, once each, with their modes.
  void BuildFollowedInputs(const KyrListPtrKyrBody& copyBodies,
                           const KyrListPtrKyrBody& noCopyBodies, KyrListPtrKyrPersistentBody& out,
                           KyrRawCollint& modes, bool noCopyMessages, bool allUnknown);
  /// The representation workers; `creations` adds the persistent cells created from the given
  /// ones, `ancestors` looks at parents instead of descendants.
  void GetListOfPersistentCellsRepresentation(KyrPersistentBody* container,
                                              const KyrListPtrKyrPersistentCell& cells,
                                              bool creations, bool ancestors,
                                              KyrListPtrKyrCell& out);
  void GetHashTabOfPersistentCellsRepresentation(KyrPersistentBody* container,
                                                 const KyrTFOHashTable<KyrPersistentCell>& cells,
                                                 bool creations, bool ancestors,
                                                 KyrCellHashTable& out) const;
  void GetListOfPersistentEdgesRepresentation(KyrPersistentBody* container,
                                              const KyrListPtrKyrPersistentEdge& edges,
                                              bool creations, bool ancestors,
                                              KyrListPtrKyrEdge& out, KyrRawCollint* orientations);
  void GetListOfPersistentFacesRepresentation(KyrPersistentBody* container,
                                              const KyrListPtrKyrPersistentFace& faces,
                                              bool creations, bool ancestors,
                                              KyrListPtrKyrFace& out);
  void GetListOfPersistentFacesRepresentation(KyrPersistentBody* container,
                                              const KyrListPtrKyrPersistentFace& faces,
                                              bool creations, bool ancestors,
                                              KyrFaceHashTable& out);
  void GetListOfPersistentVerticesRepresentation(KyrPersistentBody* container,
                                                 const KyrListPtrKyrPersistentVertex& vertices,
                                                 bool creations, bool ancestors,
                                                 KyrListPtrKyrVertex& out);
  /// The persistent cells whose representation the workers take: the given ones, their modified
  /// and (with creations) created cells, or (with ancestors) their parents in `container`, then
  /// their previous modified cells.
  void WidenedCells(KyrPersistentBody* container, const KyrListPtrKyrPersistentCell& cells,
                    bool creations, bool ancestors, KyrListPtrKyrPersistentCell& out);
  /// The widened cells of `cells` (as WidenedCells) that are of their kind, in `kept`; false,
  /// with nothing kept, without a container.
  template <class T>
  bool WidenedOfKind(KyrPersistentBody* container, const KyrListPtrOf<T>& cells, bool creations,
                     bool ancestors, KyrListPtrOf<T>& kept);
  /// The journal's parents of `cells` with `containers` as inputs.
  void ParentsInContainers(const KyrListPtrKyrPersistentCell& cells,
                           KyrListPtrKyrPersistentCell& out,
                           KyrListPtrKyrPersistentBody& containers, bool onlyModification);
  /// The journal's created cells of `cells`, repeats removed.
  void CreatedOf(const KyrListPtrKyrPersistentCell& cells, KyrListPtrKyrPersistentCell& out,
                 int information, bool exclusive);
  /// The created cells (information `information`) of `cells` that are of their kind, in `out`
  /// (emptied first).
  template <class T>
  void CreatedOfKind(const KyrListPtrOf<T>& cells, KyrListPtrOf<T>& out, int information);
  /// The modified cells of `cells` that are of their kind, in `out` (emptied first).
  template <class T>
  void ModifiedOfKind(const KyrListPtrOf<T>& cells, KyrListPtrOf<T>& out);
  /// The faces (a list or a table, emptied first) that represent the widened faces of `faces` in
  /// `container`.
  template <class Faces>
  void FacesRepresentation(KyrPersistentBody* container, const KyrListPtrKyrPersistentFace& faces,
                           bool creations, bool ancestors, Faces& out);

  KyrPersistentCellFactory* persistentCellFactory_ = nullptr;
  unsigned char ownsFactoryAndThreadContext_ = 0;
  const KyrAutoBaseThreadContext* threadContext_ = nullptr;
  KyrListPtrKyrPersistentBody inputPersistentBodies_;
  KyrOrxHashTableWithAssoc persistentBodyKinds_;
  int kindTags_[4] = {0, 1, 2, 3};
  KyrPersistentCellsJournal* persistentCellsJournal_ = nullptr;
  unsigned char hasUserPersistentEdges_ = 0;
  KyrListPtrKyrPersistentEdge userPersistentEdges_;
  KyrListPtrKyrPersistentVertex userPersistentVertices_;
  unsigned char hasUserPersistentVertices_ = 0;
  KyrVariationalPatternParameters* variationalPatternParameters_ = nullptr;
  KyrtfoDataCache* dataCache_ = nullptr;
  KyrGMSpecInfra* specInfra_ = nullptr;
  KyrListPtrOf<KyrtfoAgentInputDataCarrier> agentInputDataCarriers_;
  NewPCellsLevel newPCellsLevel_ = NewPCellsLevel_0;
  unsigned char invalidBodyDetected_ = 0;
  int invalidBodyStatus_ = 0;
  KyrExpectedCellsReportingMode expectedCellsReportingMode_ = KyrExpectedCellsReportingMode_Default;
};
