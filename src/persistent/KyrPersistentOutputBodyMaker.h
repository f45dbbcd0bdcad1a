#pragma once

#include "KyrListTypes.h"

class KyrAutoBaseThreadContext;
class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrEdge;
class KyrFace;
class KyrOrxCellTracker;
class KyrOrxJournalInfo;
class KyrOrxJournalList;
class KyrPersistentBody;
class KyrPersistentCell;
class KyrPersistentCellCellFollower;
class KyrPersistentCellFactory;
class KyrPersistentCellsJournal;
class KyrPersistentEdge;
class KyrPersistentFace;
class KyrPersistentOutputHost;
class KyrPersistentVertex;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrTopJournalSpy;
class KyrtfoPersistentContext;
class KyrVertex;

/// The persistent-cell infrastructure's making of output persistent bodies: after a topological
/// operator has run on the bodies of input persistent bodies, every face, edge and vertex of its
/// result receives a persistent cell (kept, modified, created, subdivided or absorbed, as the
/// operator's journal says), the history goes to the journal of persistent cells, and the
/// modeler journal of the output cells can be written back from that history. It also makes the
/// output persistent bodies that have no operator journal and single persistent cells on
/// request. It works on the state of its host (the infrastructure) and keeps none of its own.
///
/// Broken data raises the face-editing layer's invalid-internal-data error
/// (KyrtfoCreateInvalidInternalDataError); cells that cannot be followed are reported on the
/// trace output by lines beginning "*** PCell Error : ". Output persistent bodies are owned by
/// the host's factory and recorded in its registry with kind 3.
class KyrPersistentOutputBodyMaker {
 public:
  /// A maker on the state of `host` (not owned; it must outlive the maker).
  explicit KyrPersistentOutputBodyMaker(KyrPersistentOutputHost& host) : host_(host) {}

  // Output persistent bodies from an operator journal (KyrPersistentOutputBodyMaker.cpp).
  /// The output persistent body of an operator's result `result` from its journal: the input
  /// persistent body itself when the operator gave one back, else a new one (null when none is
  /// made). `spy` and `tracker` may be null; `useJournalInfo` keeps the informations of the
  /// modification items.
  KyrPersistentBody* CreatePersistentBodyFromOperatorResult(
      const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
      KyrOrxJournalList* journal, KyrBody*& result, KyrOrxCellTracker* tracker,
      KyrTopJournalSpy* spy, unsigned char useJournalInfo);
  /// The output persistent body of `body`, its cells followed through `journal` with `spy`;
  /// null for a null body or input and mode lists of different sizes (a bad-call line).
  KyrPersistentBody* CreatePersistentBodyFromJournal(
      KyrBody* body, const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
      KyrOrxJournalList* journal, KyrTopJournalSpy& spy, unsigned char freeze,
      unsigned char useJournalInfo, unsigned char createDomainCells);
  /// The same with a spy of its own.
  KyrPersistentBody* CreatePersistentBodyFromJournal(
      KyrBody* body, const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
      KyrOrxJournalList* journal, unsigned char freeze, unsigned char useJournalInfo,
      unsigned char createDomainCells);
  /// The newer way: `journal` read item by item, each expected output cell given its persistent
  /// cell once; cells left over are reported as not followed and the invalid-internal-data
  /// error is raised after the body has been recorded.
  KyrPersistentBody* CreatePersistentBodyFromJournal_V3(KyrBody* body,
                                                        const KyrListPtrKyrPersistentBody& inputs,
                                                        KyrRawCollint& copyInputModes,
                                                        KyrOrxJournalList* journal,
                                                        unsigned char freeze);

  /// Gives the persistent cells of the expected cells that the items of `journal` produce,
  /// removing each served cell from `expected`.
  void CreatePersistentCellFromJournalOnly(KyrOrxJournalList* journal,
                                           const KyrListPtrKyrPersistentBody& inputs,
                                           KyrPersistentBody* output, KyrCellHashTable& expected);
  // One item's results (`results`) from its sources (`sources`); `info` may be null.
  void CreatePersistentCellFromCreation(const KyrListPtrKyrPersistentBody& inputs,
                                        KyrPersistentBody* output, const KyrListPtrKyrCell& results,
                                        const KyrListPtrKyrCell& sources, KyrOrxJournalInfo* info,
                                        KyrCellHashTable& expected);
  void CreatePersistentCellFromSubdivision(const KyrListPtrKyrPersistentBody& inputs,
                                           KyrPersistentBody* output,
                                           const KyrListPtrKyrCell& results,
                                           const KyrListPtrKyrCell& sources,
                                           KyrOrxJournalInfo* info, KyrCellHashTable& expected);
  void CreatePersistentCellFromAbsorption(const KyrListPtrKyrPersistentBody& inputs,
                                          KyrPersistentBody* output,
                                          const KyrListPtrKyrCell& results,
                                          const KyrListPtrKyrCell& sources, KyrOrxJournalInfo* info,
                                          KyrCellHashTable& expected);
  /// One source cell modified into one result cell: the source's persistent cell keeps its
  /// identity without information; otherwise a new persistent cell modified from it.
  void CreateOrUpdatePersistentCellFromModification(const KyrListPtrKyrPersistentBody& inputs,
                                                    KyrPersistentBody* output,
                                                    const KyrListPtrKyrCell& results,
                                                    const KyrListPtrKyrCell& sources,
                                                    KyrOrxJournalInfo* info,
                                                    KyrCellHashTable& expected);
  /// Persistent cells whose cell passed into `output` unchanged keep (clone) their view.
  void CloneViewOfUntouchedPersitentCellFromInputBodies(const KyrListPtrKyrPersistentBody& inputs,
                                                        KyrPersistentBody* output,
                                                        KyrCellHashTable& expected);
  /// A new persistent cell of `cell` in `output` by its dimension (null for another dimension;
  /// a null output is a null report).
  KyrPersistentFace* CreateJournalPersistentFace(KyrPersistentBody* output, KyrCell* cell);
  KyrPersistentEdge* CreateJournalPersistentEdge(KyrPersistentBody* output, KyrCell* cell);
  KyrPersistentVertex* CreateJournalPersistentVertex(KyrPersistentBody* output, KyrCell* cell);

  // Corrections of an operator journal before it is read.
  /// An output cell that a creation and a modification both produce keeps only the modification.
  void UpdateJournalForOutputCellsWithTwoOrders(KyrOrxJournalList* journal);
  /// A persistent cell present in several inputs is followed through one modification item.
  void UpdateJournalForSharedPCellsInInputPBodies(const KyrListPtrKyrPersistentBody& inputs,
                                                  const KyrCellHashTable* expected,
                                                  KyrOrxJournalList* journal);
  /// Both corrections above, in that order.
  void UpdateJournalForPersistentBodyCreation(const KyrListPtrKyrPersistentBody& inputs,
                                              const KyrCellHashTable* expected,
                                              KyrOrxJournalList* journal);
  /// A result whose dimension is that of none of its item's sources is treated as created.
  void UpdateUserJournalForDimensionParadox(KyrOrxJournalList* journal);

  // Modeler journal of output cells (KyrPersistentOutputBodyMaker_OrxJournal.cpp).
  /// Writes into `journal` what became of the expected cells of `inputs` (null: the host's
  /// inputs) in `output` (may be null). 0, or 0x80004005 (older way without journal of
  /// persistent cells, or a null input).
  int FillOrxJournal(KyrPersistentBody* output, KyrOrxJournalList& journal,
                     KyrListPtrKyrPersistentBody* inputs, KyrRawCollint* keptInputs,
                     unsigned char keepAllInputs);
  /// The newer filling: one item per output cell that is neither unchanged nor kept, and one
  /// deletion of the input cells no output cell comes from. 0.
  int FillOrxJournal_NewPCells(KyrPersistentBody* output, KyrListPtrKyrPersistentBody inputs,
                               KyrRawCollint* keptInputs, KyrOrxJournalList& journal);
  /// The one item of `cell` from the history of its journal persistent cell; the input cells it
  /// is modified from leave `deletable`.
  void FillOrxJournalForOutputCell(KyrCell* cell, KyrPersistentBody* output,
                                   KyrListPtrKyrPersistentBody inputs, KyrOrxJournalList& journal,
                                   KyrCellHashTable* deletable);
  /// A new table (the caller's) of the expected cells of `body` under the reporting mode.
  KyrCellHashTable* GetExpectedCellsForReporting(KyrPersistentBody* body);
  /// Every expected cell of `body` into `out` (replaced), whatever the mode.
  void GetExpectedCellsForReporting(KyrPersistentBody* body, KyrListPtrKyrCell& out);
  int GetExpectedCellsReportingMode() const;
  /// The persistent cell of `cell` in `container` that the journal follows: neither a user nor
  /// a union persistent cell; the first when several (a trace line), null when none.
  KyrPersistentCell* GetTheJournalPersistentCellInContainer(KyrCell& cell,
                                                            KyrPersistentBody& container) const;
  /// The persistent cell of `cell` in `container`, user and union ones included.
  KyrPersistentCell* GetThePersistentCellsInContainer(KyrCell& cell,
                                                      KyrPersistentBody& container) const;
  /// Appends the journal persistent cells of `cells` in each body, each once.
  void FindJournalPCellListFromCellList(const KyrListPtrKyrPersistentBody& bodies,
                                        const KyrListPtrKyrCell& cells,
                                        KyrListPtrKyrPersistentCell& out) const;
  void FindJournalPCellListFromOneCell(const KyrListPtrKyrPersistentBody& bodies, KyrCell* cell,
                                       KyrListPtrKyrPersistentCell& out) const;
  /// Appends the persistent cells of `cells` in each body (no duplicate test).
  void FindPCellListFromCellList(const KyrListPtrKyrPersistentBody& bodies,
                                 const KyrListPtrKyrCell& cells,
                                 KyrListPtrKyrPersistentCell& out) const;
  void FindPCellListFromOneCell(const KyrListPtrKyrPersistentBody& bodies, KyrCell* cell,
                                KyrListPtrKyrPersistentCell& out) const;

  // Other output persistent bodies and single persistent cells
  // (KyrPersistentOutputBodyMaker_Other.cpp).
  KyrPersistentBody* CreatePersistentBodyFromEmptyJournal(
      KyrBody* body, const KyrListPtrKyrPersistentBody& inputs);
  KyrPersistentBody* CreatePersistentBodyFromEmptyJournal(KyrBody* body, KyrPersistentBody* input);
  /// The output persistent body of `body` whose cells are new except those of `inputs`.
  KyrPersistentBody* CreatePersistentBodyWithMinimalJournal(
      KyrBody* body, const KyrListPtrKyrPersistentBody& inputs);
  /// The persistent body of a body without parent (null for a body that is not exact).
  KyrPersistentBody* CreatePersistentBodyWithNoInfo(KyrBody* body, unsigned char freeze);
  KyrPersistentBody* CreatePersistentBodyFromJournalReportingCreationOrders(
      const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
      KyrOrxJournalList* journal, KyrBody*& body, unsigned char useJournalInfo);
  KyrPersistentBody* DONOTUSE_CreatePersistentBodyFromJournalWITHOUTFREEZINGBODY(
      KyrBody* body, const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
      KyrOrxJournalList* journal);
  /// A new persistent cell of `cell` created (modified) from `parents`, reported in the journal
  /// of persistent cells; `cell` leaves `expected`.
  void CreateOnePersistentCellAndOnePCellJournalCreationItem(KyrCell* cell,
                                                             KyrListPtrKyrPersistentCell& parents,
                                                             KyrOrxJournalInfo* info,
                                                             KyrPersistentBody* output,
                                                             KyrCellHashTable& expected);
  void CreateOnePersistentCellAndOnePCellJournalModificationItem(
      KyrCell* cell, KyrListPtrKyrPersistentCell& parents, KyrOrxJournalInfo* info,
      KyrPersistentBody* output, KyrCellHashTable& expected);
  /// Cuts the modification links from the persistent cells of `cells` in `first` to those of
  /// `cell` in `second`.
  void DeleteFiliationOrders(const KyrListPtrKyrCell& cells, KyrPersistentBody* first,
                             KyrCell* cell, KyrPersistentBody* second);
  /// The user persistent cell of one cell in `body` (older kind; null for a null body).
  KyrPersistentEdge* CreatePersistentEdge(KyrPersistentBody* body, KyrEdge* edge);
  KyrPersistentFace* CreatePersistentFace(KyrPersistentBody* body, KyrFace* face);
  KyrPersistentVertex* CreatePersistentVertex(KyrPersistentBody* body, KyrVertex* vertex);
  /// A new leaf persistent cell of the factory.
  KyrPersistentEdge* CreatePersistentEdge();
  KyrPersistentFace* CreatePersistentFace();
  KyrPersistentVertex* CreatePersistentVertex();
  KyrPersistentEdge* GetExistingOrCreatePersistentEdge(KyrPersistentBody* body, KyrEdge* edge);
  /// A new follower (the caller's) of the persistent cells of `inputs` into `output`, following
  /// no creation.
  KyrPersistentCellCellFollower* CreatePersistentCellCellFollower(
      const KyrListPtrKyrPersistentBody& inputs, KyrPersistentBody& output);
  /// The output persistent body of a new body made of `domains` (null for none).
  KyrPersistentBody* CreateNewPersistentBodyWithDomainList(const KyrListPtrKyrDomain& domains,
                                                           KyrListPtrKyrPersistentBody* inputs,
                                                           KyrtfoPersistentContext* context,
                                                           unsigned char createManifolds,
                                                           unsigned char freeze);

  // User persistent cells (KyrPersistentOutputBodyMaker_User.cpp).
  /// The user persistent edge (vertex) of `edge` in `body`, made when missing.
  KyrPersistentEdge* CreateUserPersistentEdge(KyrPersistentBody* body, KyrEdge* edge);
  KyrPersistentVertex* CreateUserPersistentVertex(KyrPersistentBody* body, KyrVertex* vertex);
  /// The user persistent edge (vertex) that the cell represents in `body`, null when none.
  KyrPersistentEdge* GetUserPersistentEdgeInContainer(KyrEdge* edge, KyrPersistentBody* body);
  KyrPersistentVertex* GetUserPersistentVertexInContainer(KyrVertex* vertex,
                                                          KyrPersistentBody* body);
  /// The distinct user persistent edges of `edges` in `body` (`out` emptied first).
  void GetUserPersistentEdgesInContainer(const KyrListPtrKyrEdge& edges, KyrPersistentBody* body,
                                         KyrListPtrKyrPersistentEdge& out);
  /// Makes the persistent edges (vertices) of `cells` followed in `bodies`; the new user cells
  /// are appended to `cells`.
  void AddPersistentEdgesToFollowInContainers(KyrListPtrKyrPersistentEdge& cells,
                                              const KyrListPtrKyrPersistentBody& bodies);
  void AddPersistentVerticesToFollowInContainers(KyrListPtrKyrPersistentVertex& cells,
                                                 const KyrListPtrKyrPersistentBody& bodies);

  // Transfers of user persistent cells (KyrPersistentOutputBodyMaker_Transfer.cpp).
  /// The user persistent edges of `input` receive their representation in `output`.
  void TransferPersistentEdgeRepresentation(KyrPersistentBody& input, KyrPersistentBody& output,
                                            KyrOrxJournalList* journal, KyrTopJournalSpy& spy);
  void TransferPersistentEdgeRepresentation(const KyrListPtrKyrPersistentBody& inputs,
                                            KyrPersistentBody* output, KyrOrxJournalList* journal,
                                            KyrTopJournalSpy& spy);
  void TransferPersistentVertexRepresentation(const KyrListPtrKyrPersistentBody& inputs,
                                              KyrPersistentBody* output, KyrOrxJournalList* journal,
                                              KyrTopJournalSpy& spy, KyrRawCollint& copyInputModes);
  void TransferPersistentVertexRepresentation(KyrPersistentBody* input, KyrPersistentBody* output,
                                              KyrOrxJournalList* journal, KyrTopJournalSpy& spy);
  void TransferUserPersistentCellsRepresentation_V3(const KyrListPtrKyrPersistentBody& inputs,
                                                    KyrPersistentBody* output,
                                                    KyrOrxJournalList* journal);

 private:
  // Steps of TransferUserPersistentCellsRepresentation_V3
  // (KyrPersistentOutputBodyMaker_UserTransfer.cpp).
  /// The whole-body form of older configurations: every output edge and vertex is examined
  /// against the user cells of each input.
  void TransferUserCellsOverWholeBody(const KyrListPtrKyrPersistentBody& inputs,
                                      KyrPersistentBody* output, KyrOrxJournalList* journal);
  /// The user cells of `input` (the one edge or vertex of each user persistent cell) and the
  /// cells to spy around them (each user cell and the faces, and edges for a vertex, it bounds).
  void GetInputBodyUserCellsAndCellsToSpy(KyrPersistentBody* input, KyrListPtrKyrCell& userCells,
                                          KyrCellHashTable& toSpy);
  /// Reports in `userJournal` that `cell` comes from `sources`, with the type and information
  /// read from the journals about it.
  void FillUserCellsJournalForNewCell(KyrCell* cell, KyrPersistentBody* output,
                                      const KyrListPtrKyrCell& sources, KyrOrxJournalList* journal,
                                      KyrOrxJournalList& userJournal);
  /// Sets or creates the user persistent cells of `output` from `userJournal`; the user cells
  /// left in `unchanged` keep their user persistent cells.
  void ReportUserPCellsFromUserCellsJournal(const KyrListPtrKyrPersistentBody& inputs,
                                            KyrPersistentBody* output,
                                            KyrOrxJournalList& userJournal,
                                            KyrCellHashTable& unchanged);

  /// The journal-spy mode's images in `output` of the persistent edges of an input edge
  /// (`edges`): the representation of the persistent edges created from them (only from them
  /// with `exclusive`), of those modified from these and of those the history gives as modified
  /// into them, each cell once with its orientation.
  void CreatedEdgeImages(const KyrListPtrKyrPersistentEdge& edges, KyrPersistentBody* output,
                         bool exclusive, KyrListPtrKyrCell& images, KyrRawCollint& orientations);

  void GetAllUserPersistentEdgesInContainer(KyrPersistentBody* body,
                                            KyrListPtrKyrPersistentEdge& out) const;
  void GetAllUserPersistentVerticesInContainer(KyrPersistentBody* body,
                                               KyrListPtrKyrPersistentVertex& out) const;
  KyrPersistentCellFactory& Factory() const;
  const KyrAutoBaseThreadContext& Context() const;
  KyrSoftwareConfiguration* Configuration() const;
  /// The configuration's level for `name` (the newest without configuration).
  int LevelOf(const char* name) const;
  /// A new persistent cell of `cell` in `output` by the cell's dimension.
  KyrPersistentCell* CreateJournalPersistentCell(KyrPersistentBody* output, KyrCell* cell);
  /// The persistent cell of `cell` made in `output` and reported from `parents` as a creation
  /// (or a modification) with the number of `info`, `cell` then dropped from `expected`; nothing
  /// without a cell, a made persistent cell or a journal of persistent cells.
  void CreateOnePersistentCellAndReport(KyrCell* cell, KyrListPtrKyrPersistentCell& parents,
                                        KyrOrxJournalInfo* info, KyrPersistentBody* output,
                                        KyrCellHashTable& expected, bool creation);
  /// The journal persistent cells of `cell` in each input, each once.
  void JournalParentsOfOneCell(const KyrListPtrKyrPersistentBody& inputs, KyrCell* cell,
                               KyrListPtrKyrPersistentCell& parents) const;
  /// Writes the debug-file trace of an output body made from `journal`.
  void TraceOnDebugFile(KyrBody* body, const KyrListPtrKyrPersistentBody& inputs,
                        KyrOrxJournalList* journal);
  /// The older making through the spy (steps after the bad-call test).
  KyrPersistentBody* CreatePersistentBodyFromJournalOlder(
      KyrBody* body, const KyrListPtrKyrPersistentBody& inputs, KyrRawCollint& copyInputModes,
      KyrOrxJournalList* journal, KyrTopJournalSpy& spy, unsigned char freeze,
      unsigned char useJournalInfo, unsigned char createDomainCells);
  /// Reports as created the persistent cells of the cells `journal` creates from no cell
  /// (only those whose views all lie in `onlyIn` when given).
  void ReportOrphanCreations(const KyrListPtrKyrCell& others, KyrPersistentBody* onlyIn);

  // Journals of bodies made without one (KyrPersistentOutputBodyMaker_Other.cpp).
  /// Reports in `journal` the creation from nothing of each expected cell of `body` that no
  /// input holds among its expected cells.
  void ReportCellsOfNoInput(KyrBody* body, const KyrListPtrKyrPersistentBody& inputs,
                            KyrOrxJournalList& journal);

  KyrPersistentOutputHost& host_;
};
