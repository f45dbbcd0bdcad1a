#pragma once

#include <cstddef>

#include "KyrContextForFastRun.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrString.h"

class KyrAdaptiveHashTable;
class KyrBody;
class KyrCell;
class KyrFaceHashTable;
class KyrFastRunAttribute;
class KyrGeoFactory;
class KyrJournalUtilitiesForFastRun;
class KyrMultiPAD;
class KyrOrxBodyAndCells;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxStreamImpl;
class KyrPAD;
class KyrSoftwareConfiguration;
class KyrSubdOccurence;
class KyrTopData;
class KyrTopOperator;
class KyrTopology;
class KyrVqTopology;
class ListOfListOfIntegers;
struct KyrOrxNewMetaBloc;

/// The generic fast-run context of an operator. It holds what the previous run of the same
/// operation left behind (old inputs with the cells to follow, old result, a private copy of
/// its journal) beside the new inputs, decides before the run whether the old result may be
/// reused (same parameter buffer, every declared input reachable from the new inputs,
/// switches), and keeps the outcome in two statuses with their reason texts, joined by " - ".
/// The generic context only ever lowers the fast-run status to Impossible; a derived context
/// sets it Possible once it actually reused the old result. A check that cannot conclude never
/// throws: it sets the status Impossible and the operator runs fully.
///
/// An operation with several results keeps one internal context (KyrContextForFastRunInternal)
/// per result ID from 2 on; from then on result 1 has no data of its own. Every context answered
/// by `GetInternalContextForFastRunExt` or `GetInternalContextForFastRun` carries one reference
/// that the caller gives back with `Release`.
///
/// Reference counted (see KyrContextForFastRun); allocated from the pooled allocator under
/// "KyrContextForFastRunExt" in the TEMP family. The bodies are never owned.
class KyrContextForFastRunExt : public KyrContextForFastRun {
 public:
  /// Pooled allocation (answers null when the pool has no memory).
  static void* operator new(std::size_t size) noexcept;
  /// Gives back pooled memory.
  static void operator delete(void* p);

  /// A new context holding one reference: both statuses Unset, no input, no old result, the
  /// next identifier of the class counter. The switch "FASTUPDATE_STATUSIMPOSSIBLE" at 1 (or the
  /// dynamic flag "FU_StatusImpossible" of the topology debug tool) makes both statuses
  /// Impossible with their reason texts at once.
  KyrContextForFastRunExt();

  // KyrContextForFastRunExt.cpp: identity, operator, statuses, checks before and after the run.

  /// The operator served (not owned; null until `SetOperator`).
  KyrTopOperator* GetOperator() const { return operator_; }
  /// Sets the operator (not owned); with an operator, the level to execute becomes the level
  /// of its configuration for "Orx_Versionning_BooleanFastRun_LBConfusionTreatment".
  virtual void SetOperator(KyrTopOperator* op);
  /// The public context object this extension serves (not owned), or null.
  KyrContextForFastRun* GetInterface() const { return interface_; }
  /// Sets the public context object served (not owned).
  virtual void SetInterface(KyrContextForFastRun* contextInterface);
  /// Answers this context.
  KyrContextForFastRunExt* GetExtensible() override;
  /// The identifier of the context (the first context of the process has 1).
  int GetId() const { return id_; }
  /// The identifier as a text of `n` characters (padded on the left with spaces).
  KyrString GetIdAsStringOfNCharacters(int n) const;
  /// The configuration level to execute; a negative level is reported to the null report and
  /// answers -1.
  short GetLevelToExecute() const;
  /// The software configuration of the operator; a missing operator is reported to the null
  /// report and answers null.
  virtual KyrSoftwareConfiguration* GetSoftwareConfiguration();
  /// -1: the generic context; a black-box context answers 0.
  virtual int GetFastRunSolution();

  /// The fast-run status.
  virtual KyrFastRunStatus GetStatus();
  /// Sets the fast-run status; a change to Impossible or Possible is dumped when the fast-run
  /// traces are on. Setting the current value does nothing.
  virtual void SetStatus(KyrFastRunStatus status);
  /// Sets both statuses Impossible with the same reason `reason`.
  virtual void SetStatusImpossible(const KyrString& reason);
  /// Appends `reason` to the fast-run reasons (after " - " when they are not empty) and sets the
  /// fast-run status Impossible.
  virtual void SetFastRunStatusImpossible(const KyrString& reason);
  /// The smartification status.
  virtual KyrSmartificationStatus GetSmartificationStatus();
  /// Appends `reason` to the smartification reasons and sets the smartification Impossible.
  virtual void SetSmartificationStatusImpossible(const KyrString& reason);
  /// A copy of the reasons why the fast run is impossible (empty when none).
  KyrString GetInfoOnFastRunImpossible() const { return fastRunReasons_; }
  /// A copy of the reasons why the smartification is impossible (empty when none).
  KyrString GetInfoOnSmartificationImpossible() const { return smartificationReasons_; }
  /// Records that `n` old journal elements were retrieved and sets the smartification Done.
  void SetSmartificationDone(int n);

  /// The checks made just before the operator runs (called by the operator framework at the end
  /// of its before-run sequence): parameter buffer, "Orx_NOFASTRUN", parameter comparison with
  /// the old result, reachability of the operator's inputs, journal completion. Every failed
  /// check sets the fast run Impossible with its reason; an error of the KyrError hierarchy
  /// becomes an Impossible status; nothing else is caught.
  virtual void BeforeRun_ContextFR();
  /// The step after the run (called as the last step of the after-run sequence): hands the new
  /// parameter attribute to the result when the context manages attributes.
  virtual void AfterRun_ContextFR();
  /// Moves the new fast-run attribute to `body`, which owns it from then on. A body that already
  /// carries one loses it and the new one stays with the context. Nothing without attribute or
  /// body.
  virtual void TransferFastRunAttribute(KyrBody* body);
  /// Sets the ignore-attribute-management flag; answers its previous value.
  virtual unsigned char SetIgnoreAttributeManagement(unsigned char ignore);
  /// The ignore-attribute-management flag.
  unsigned char GetIgnoreAttributeManagement() const { return ignoreAttributeManagement_; }
  /// The new fast-run attribute, still owned by the context (null when none).
  KyrFastRunAttribute* GetFastRunAttribute() const { return newAttribute_; }
  /// Whether the context holds a new fast-run attribute.
  unsigned char IsThereAFastRunAttribute() const { return newAttribute_ ? 1 : 0; }
  /// The attribute of the old result: the cached one, else the one found on the old result of
  /// result 1 (cached from then on), or null.
  KyrFastRunAttribute* GetOrRetrieveOldOperationAttribute();
  /// Whether the old journal is completed before the run.
  unsigned char GetDoJournalCompletion() const { return doJournalCompletion_; }
  /// Sets whether the old journal is completed before the run.
  void SetDoJournalCompletion(unsigned char doIt) { doJournalCompletion_ = doIt; }
  /// Whether the options of the operator allow a fast run: TRUE here.
  virtual unsigned char CheckForbiddenOptions();
  /// Whether the context fills a parameter buffer and hands it to the result: FALSE here. A
  /// context that answers TRUE implements `FillFastRunBuffer` and
  /// `TransferFastRunAttributeToResult`.
  virtual unsigned char IsAttributeManagementActive();
  /// Writes the operator's parameters into `stream`; throws the engine's internal error
  /// (0x2000d) here.
  virtual void FillFastRunBuffer(KyrOrxStream& stream);
  /// Hands the new attribute to the operator's result; throws the engine's internal error
  /// (0x2000d) here.
  virtual void TransferFastRunAttributeToResult();
  /// A new empty fast-run attribute, owned by the caller.
  virtual KyrFastRunAttribute* AttributeCreation();
  /// Fills the input objects the operator declared: bodies copied, bodies not copied and
  /// neutral objects (each list may be null, or the same list). FALSE without operator, without
  /// operator extension or without journal-check data.
  virtual unsigned char GetAllOperatorInputObjects(KyrListPtrKyrIOrxObject* copyBodies,
                                                   KyrListPtrKyrIOrxObject* noCopyBodies,
                                                   KyrListPtrKyrIOrxObject* neutralObjects);
  /// The fast-run attribute carried by the old result of result 1, or null.
  virtual KyrFastRunAttribute* RetrieveOldOperationAttribute();

  /// The persistent tag of `body`, 0 for null.
  virtual unsigned int GetBodyIdentifier(KyrBody* body);
  /// Whether two parameter values are the same: TRUE only when exactly equal.
  virtual unsigned char AreTheyEqualInputParameters(double oldValue, double newValue);

  /// The fast journal (owned; null when none).
  virtual KyrOrxJournalList* GetFastJournal();
  /// Sets the fast journal; the context owns it and deletes the previous one.
  void SetFastJournal(KyrOrxJournalList* journal);
  /// The size of the fast journal (objects it produces), computed once; `oldSize` receives the
  /// size of the old journals and `percentage` 100 * fast / old (100 for an empty old journal,
  /// -1 when a size cannot be known). -1 when the fast journal is missing. Either output may be
  /// null.
  virtual int GetFastLevel(int* oldSize, double* percentage);
  /// The fast level plus the old journal elements retrieved by smartification (-1 when neither
  /// is known).
  virtual int GetSmartLevel();
  /// Stores the fast journal size (-1: not computed).
  virtual void SetFastJournalSize(int size);
  /// Stores the old journal size (-1: not computed).
  virtual void SetOldJournalSize(int size);
  /// The stored fast journal size (no computation).
  virtual int GetFastJournalSize();
  /// The stored old journal size (no computation).
  virtual int GetOldJournalSize();
  /// The number of old journal elements retrieved by smartification (-1: not known).
  virtual int GetNbOldJournalElementsRetrievedBySmartification();
  /// Stores the number of old journal elements retrieved by smartification.
  virtual void SetNbOldJournalElementsRetrievedBySmartification(int n);

  /// Reference values read from a record (replay).
  int GetStatusStoredForReplay() const { return statusStoredForReplay_; }
  /// Stores the reference fast-run status.
  void SetStatusStoredForReplay(int status) { statusStoredForReplay_ = status; }
  /// Stores the reference smartification status.
  virtual void SetSmartificationStatusStoredForReplay(KyrSmartificationStatus status);
  /// Stores the reference smart level.
  virtual void SetSmartLevelStoredForReplay(int level);
  /// The reference smartification status.
  virtual int GetSmartificationStatusStoredForReplay();
  /// The reference smart level.
  virtual int GetSmartLevelStoredForReplay();
  /// Stores the reference fast level percentage.
  virtual void SetFastLevelPercentageStoredForReplay(double percentage);
  /// Stores the reference fast journal size.
  virtual void SetFastJournalSizeStoredForReplay(int size);
  /// The reference fast level percentage.
  virtual double GetFastLevelPercentageStoredForReplay();
  /// The reference fast journal size.
  virtual int GetFastJournalSizeStoredForReplay();
  /// Whether the context was read from a replay file.
  unsigned char GetUnstreamedFromAReplayFile() const { return unstreamedFromReplayFile_; }
  /// Sets whether the context was read from a replay file.
  void SetUnstreamedFromAReplayFile(unsigned char flag) { unstreamedFromReplayFile_ = flag; }
  /// Whether values read from a record are reference values.
  unsigned char GetReadingReferenceResult() const { return readingReferenceResult_; }
  /// Sets whether values read from a record are reference values.
  void SetReadingReferenceResult(unsigned char flag) { readingReferenceResult_ = flag; }

  /// The persistence analyses (owned; null until computed).
  KyrMultiPAD* GetMultiPAD() const { return multiPAD_; }
  /// The journal utilities of the old journal, made on first use from the old journal of
  /// result 1 (owned; null without old journal or configuration).
  KyrJournalUtilitiesForFastRun* GetOldJournalUtilities();

  /// Whether the parameter attributes of two runs hold the same bytes (FALSE when either
  /// attribute or buffer is missing). With the fast-run traces on, writes the verdict to the
  /// standard trace output and, on a difference, the rank of the first different byte; with a
  /// `context` (the one that filled the new buffer, or null) also the call stack of the writing
  /// of that byte.
  static unsigned char CompareFastRunAttributes(const KyrFastRunAttribute* oldAttribute,
                                                const KyrFastRunAttribute* newAttribute,
                                                KyrContextForFastRunExt* context);
  /// Whether the fast-run context completes the journals of old results before the run: TRUE
  /// (1) unless the environment switch "DoJournalCompletionBeforeRun" holds an integer other
  /// than 1 (an unset switch counts as 1). Read once per process.
  static unsigned char GetDoJournalCompletionBeforeRun();
  /// Whether the environment switch "Orx_NOFASTRUN" forbids the fast run: TRUE when it holds
  /// the integer 1, FALSE for any other value and when unset. Read once per process.
  static unsigned char IsFastRunForbiddenByEnvironment();
  /// The number of distinct results of `journal` and of its sub-lists: the children (last
  /// objects) of its creations, modifications, subdivisions and absorptions that are faces
  /// (`faces` set), edges (`edges` set) or vertices (`vertices` set) still in their factory;
  /// deletions and keeps name none. -1 for a null journal. The journal is put in order first.
  static int GetNumberOfResultsInJournal(KyrOrxJournalList* journal, unsigned char faces,
                                         unsigned char edges, unsigned char vertices);
  /// The same over all `journals` together (an object named by two journals counts once; an
  /// entry that is not a report list is skipped); -1 when any entry is null.
  static int GetNumberOfResultsInJournals(const KyrListPtrKyrOrxJournal& journals,
                                          unsigned char faces, unsigned char edges,
                                          unsigned char vertices);

  // KyrContextForFastRunExt_Inputs.cpp: inputs, old results, internal contexts, exchanges.

  /// Appends an input pair: the body of `oldInput` with a copy of its cells (none when empty)
  /// and `newInput`.
  virtual void AddInput(KyrOrxBodyAndCells& oldInput, KyrBody* newInput);
  /// Appends an input pair without followed cells.
  virtual void AddInput(KyrBody* oldInput, KyrBody* newInput);
  /// Appends an input pair with a copy of `cells` (may be null) as followed cells.
  void PrivateAddInput(KyrBody* oldInput, const KyrListPtrKyrCell* cells, KyrBody* newInput);
  /// Replaces the new input paired with `oldInput`; an old body not among the inputs is
  /// reported to the null report and nothing changes.
  virtual void ChangeNewInput(KyrBody* oldInput, KyrBody* newInput);
  /// Replaces the first occurrence of `body` among the new inputs; nothing when absent.
  void ReplaceNewInput(KyrBody* body, KyrBody* replacement);
  /// The new inputs become a copy of `list`.
  virtual void SetSubstitueNewInputList(const KyrListPtrKyrBody& list);
  /// The old inputs become a copy of `list`, without followed cells.
  virtual void SetSubstitueOldInputList(const KyrListPtrKyrBody& list);
  /// The old inputs become a copy of `list`; with `cellLists`, the followed cells become copies
  /// of its lists (one per old input; another count is reported to the null report).
  void PrivateSetSubstitueOldInputList(const KyrListPtrKyrBody& list,
                                       const KyrListPtrListPOfKyrCell* cellLists);
  /// The new input bodies.
  virtual const KyrListPtrKyrBody& GetNewInputList();
  /// The old input bodies.
  virtual const KyrListPtrKyrBody& GetOldInputList();
  /// The followed cells of the old input at `pos` (1-based), null when none or out of range.
  const KyrListPtrKyrCell* GetOldInputFollowedCells(int pos) const;
  /// The followed cells of the old result, null when none.
  const KyrListPtrKyrCell* GetOldOutputFollowedCells() const { return oldOutputCells_; }
  /// Reorders the input pairs so that new input i is the i-th body of `order`; nothing when
  /// `order` is empty or its size differs from the inputs'.
  void EventuallyCorrectInputOrder(const KyrListPtrKyrBody& order);
  /// Whether `other` holds the same old and the same new input bodies, in any order.
  virtual unsigned char InputBodiesMatch(KyrContextForFastRun* other);

  /// Sets the old result of result 1 with its followed cells and journal (copied).
  virtual void SetOldResult(KyrOrxBodyAndCells& oldResult, KyrOrxJournalList* journal);
  /// Sets the old result and journal of `resultID`; an ID of 2 or more creates or fills an
  /// internal context.
  virtual void SetOldResult(KyrBody* oldResult, KyrOrxJournalList* journal, int resultID);
  /// Sets this context's own old result, a copy of `cells` (may be null), a private ordered
  /// copy of `journal` (may be null) and the journal-completed flag.
  void PrivateSetOldResult(KyrBody* oldResult, const KyrListPtrKyrCell* cells,
                           KyrOrxJournalList* journal, unsigned char completed);
  /// Sets the old result 1 from the result and journal of `op`; null is reported.
  virtual void SetAllContextResults(KyrTopOperator* op);
  /// The old result of `resultID`, or null.
  virtual KyrBody* GetOldResult(int resultID);
  /// The old result of result 1, or null.
  KyrBody* GetOldOutput() { return GetOldResult(1); }
  /// The old journal of `resultID` (owned by its context), or null.
  virtual KyrOrxJournalList* GetOldJournal(int resultID);
  /// Appends the old result of every result (one entry, maybe null, without internal contexts).
  virtual void GetAllOldResult(KyrListPtrKyrBody& results);
  /// Appends the old journal of every result.
  virtual void GetAllOldJournal(KyrListPtrKyrOrxJournal& journals);
  /// Appends the fast journal of every result.
  void GetAllFastJournal(KyrListPtrKyrOrxJournal& journals);
  /// Copies the result IDs of the internal contexts into `resultIDs`.
  virtual void GetAllResultIDs(KyrRawCollint& resultIDs);
  /// A new result body sharing every domain of the old result of `resultID` (null when none);
  /// the fast journal of that result becomes a copy of its old journal, whose items are also
  /// duplicated into `*journal` (made when it points to null) when `journal` is given.
  virtual KyrBody* CreateNewResultEqualToOldResult(KyrOrxJournalList** journal, int resultID);
  /// A new copy of the old journal (owned by the caller), or null.
  KyrOrxJournalList* DuplicateOldJournal();

  /// Creates `n` internal contexts of result IDs 2 to n + 1 (nothing for n <= 0; a context that
  /// already has internal contexts must have n of them).
  virtual void SetNbOldResults(int n);
  /// The number of internal contexts.
  virtual int GetNbInternalContextForFastRun();
  /// The context of `resultID`, with one reference for the caller, or null.
  virtual KyrContextForFastRun* GetInternalContextForFastRun(int resultID);
  /// The i-th internal context (i = 0: the main context when it has none) with its result ID in
  /// `resultID`, with one reference for the caller, or null.
  virtual KyrContextForFastRun* GetInternalContextForFastRun(int i, int& resultID);
  /// The context of `resultID`, with one reference for the caller, or null.
  virtual KyrContextForFastRunExt* GetInternalContextForFastRunExt(int resultID);
  /// The i-th internal context with its result ID, with one reference for the caller, or null.
  virtual KyrContextForFastRunExt* GetInternalContextForFastRunExt(int i, int& resultID);
  /// The context that owns this one: null for a main context.
  virtual KyrContextForFastRunExt* GetOwningContext();
  /// The result ID this context stands for: 1 for a main context.
  virtual int GetResultID();

  /// Takes the data of `other`: its inputs when this context has none, then its old result.
  virtual void SetDataFromAnotherContext(KyrContextForFastRun* other);
  /// Appends the reasons of `other` to this context's and takes its statuses where this one is
  /// not Impossible, and its journal sizes.
  virtual void SetStatusFromAnotherContext(KyrContextForFastRun* other);
  /// Gives this context's inputs to `other`.
  virtual void ForwardInputInAnotherContext(KyrContextForFastRun* other);
  /// Gives this context's old result to `other`.
  virtual void ForwardOutputInAnotherContext(KyrContextForFastRun* other);

  // KyrContextForFastRunExt_Persistence.cpp: persistence queries and journal completion.

  /// Whether `newBody` equals its old counterpart down to `dimension` (-1: all).
  virtual unsigned char IsEqualToOldCorrespondingInput(KyrBody* newBody, int dimension);
  /// Whether two bodies have only persistent cells down to `dimension` (-1: all); with
  /// `output`, writes the analysis when they differ.
  virtual unsigned char AreTheyEqualInputBodies(KyrBody* oldBody, KyrBody* newBody, int dimension,
                                                KyrOrxOutput* output);
  /// Whether `oldBody` has the persistent tag `identifier` and equals `newBody`.
  virtual unsigned char AreOldAndNewBodyEqual(KyrBody* oldBody, unsigned int identifier,
                                              KyrBody* newBody);
  /// Runs the persistence analyses of every input pair down to `dimension`.
  virtual KyrFastRunStatus ComputeMultiPAD(int dimension, unsigned char changeForbidsFastRun);
  /// The analyses; throws the engine's internal error when there are none.
  KyrRawCollPV& GetPADs();
  /// Whether `object` is persistent; `position` receives the analysis that answered.
  virtual unsigned char IsPersistentForFastRun(KyrTopology* object, unsigned char unused,
                                               int* position);
  /// The same for the topology presented by a model object.
  virtual unsigned char IsPersistentForFastRun(KyrVqTopology* object, unsigned char unused,
                                               int* position);
  /// The same for the model cell of an engine occurrence.
  virtual unsigned char IsPersistentForFastRun(KyrSubdOccurence* occurrence, unsigned char unused,
                                               int* position);
  /// Whether `object` appeared in the new inputs.
  unsigned char IsAppearedForFastRun(KyrTopology* object, int* position);
  /// The same for a model object.
  unsigned char IsAppearedForFastRun(KyrVqTopology* object, int* position);
  /// The same for an engine occurrence.
  unsigned char IsAppearedForFastRun(KyrSubdOccurence* occurrence, int* position);
  /// Whether `object` disappeared from the old inputs.
  unsigned char IsDisappearedForFastRun(KyrTopology* object, int* position);
  /// The same for a model object.
  unsigned char IsDisappearedForFastRun(KyrVqTopology* object, int* position);
  /// The same for an engine occurrence.
  unsigned char IsDisappearedForFastRun(KyrSubdOccurence* occurrence, int* position);
  /// Whether every object a journal consumes is persistent; `producedObjects` receives a new
  /// table of what it produces (owned by the caller) when given and TRUE.
  virtual unsigned char IsAPersistentJournalForFastRun(KyrOrxJournalList* journal,
                                                       KyrOrxHashTable** producedObjects);
  /// Whether every cell of `body` to report is produced by `journal` or persistent.
  virtual unsigned char IsAPersistentResultForFastRun(KyrBody* body, KyrOrxJournalList* journal);
  /// Whether the journal holds an item that produces something.
  static unsigned char JournalContainsSomething(KyrSoftwareConfiguration& config,
                                                KyrOrxJournalList& journal);
  /// Whether `body` holds only domains of the kinds allowed.
  static unsigned char CheckDomainDimension(KyrBody* body, unsigned char lumpsAllowed,
                                            unsigned char surfacicShellsAllowed,
                                            unsigned char wiresAllowed,
                                            unsigned char verticesInVolumeAllowed);
  /// Completes the old journal once (the argument is not used here).
  virtual void ContextJournalCompletion(short option);
  /// Whether the old result and every old input have followed cells.
  unsigned char AreFollowedCellsDefined();
  /// Completes the old journal from the input bodies.
  void CompleteJournalUsingBodies();
  /// Completes the old journal from the followed cells.
  void CompleteJournalUsingFollowedCells();
  /// Sorts the followed cells into copied inputs, not-copied inputs and the result.
  void GetCellsToFollowByType(KyrAdaptiveHashTable& copiedCells,
                              KyrAdaptiveHashTable& notCopiedCells,
                              KyrAdaptiveHashTable& resultCells);
  /// Sorts the new inputs by the reporting type the operator declared.
  unsigned char GetNewInputsByReportingType(KyrListPtrKyrBody& copied,
                                            KyrListPtrKyrBody& notCopied);
  /// Sorts the old inputs by the reporting type of their new counterparts.
  unsigned char GetOldInputsByReportingType(KyrListPtrKyrBody& copied,
                                            KyrListPtrKyrBody& notCopied);
  /// Prepares the context the way generic naming sees the old run.
  void SimulateGNBehaviorOnOldJournal();
  /// The faces the old journal creates (owned by the journal utilities), or null.
  KyrFaceHashTable* GetCreatedFacesFromJournal();
  /// The faces the old journal deletes, or null.
  KyrFaceHashTable* GetDeletedFacesFromJournal();
  /// The faces the old journal modifies, or null.
  KyrFaceHashTable* GetModifiedFacesFromJournal();
  /// The faces the old journal starts from, or null.
  KyrFaceHashTable* GetOrigineFacesFromJournal();

  // KyrContextForFastRunExt_Record.cpp: the record of the context.

  /// Writes the record of the context (and of its internal contexts).
  virtual void WriteInput(KyrOrxStream& stream, KyrGeoFactory* factory);
  /// Reads the record of the context (versions 1 to 10).
  virtual void ReadInput(KyrOrxStream& stream, KyrGeoFactory* factory);
  /// Appends the bodies the record names to `objects` (each once), counting them in `count`.
  void WriteFastRunBodies(int& count, KyrListPtrKyrIOrxObject& objects);
  /// Compares the replayed statuses with the reference values, appends a summary to `text`
  /// and answers TRUE when nothing got worse.
  virtual unsigned char CheckStatusForReplay(KyrOrxOutput& output, KyrString& text);

  // KyrContextForFastRunExt_Smartification.cpp: smartification of the new result.

  /// Smartifies `newResult` against the old result of the data's journal; answers the smart
  /// body or `newResult`. `reserved` must be null.
  virtual KyrBody* SmartificationFromOldResult(KyrTopData* data, const KyrBody* newResult,
                                               void* reserved, KyrListPtrKyrIOrxObject* objects);
  /// Whether the context has an old result and an old journal for `resultID`.
  virtual unsigned char IsValidForSmartification(int resultID);
  /// Smartifies `result` (replaced by the smart body when there is one).
  virtual void DoSmartification(KyrSoftwareConfiguration* config, KyrBody*& result,
                                KyrOrxJournalList* journal, int resultID);
  /// Smartifies one new result; answers the smart body or null.
  KyrBody* DoSingleSmartification(KyrGeoFactory& factory, KyrSoftwareConfiguration& config,
                                  KyrBody* newResult, KyrOrxJournalList* journal,
                                  KyrListPtrKyrIOrxObject* objects, int resultID);
  /// Smartifies several new results at once.
  void DoMultiSmartification(KyrGeoFactory& factory, KyrSoftwareConfiguration& config,
                             KyrListPtrKyrBody& newResults, KyrRawCollint& resultIDs,
                             KyrListPtrKyrBody& results, KyrListPtrKyrOrxJournal& journals,
                             KyrListPtrKyrIOrxObject* objects, ListOfListOfIntegers* groups);

  // KyrContextForFastRunExt_Dump.cpp: dumps and traces.

  /// The type name of the context class (a class that does not define its own warns).
  KyrString GetType() override;
  /// Dumps the context: its own data, then the generic data.
  virtual void Dump(KyrOrxOutput& output);
  /// A one-line summary of both statuses.
  virtual KyrString GetStatusInfo();
  /// The description used by the traces: "<" type " #" identifier ">".
  KyrString GetDescription();
  /// `value` with two decimals, cut and not rounded (12.349 gives "12.34").
  static KyrString FormatTwoDecimalsCut(double value);

 protected:
  /// Releases the internal contexts and deletes what the context owns; the bodies stay.
  ~KyrContextForFastRunExt() override;

  // KyrContextForFastRunExt.cpp
  /// Sets the smartification status; a change to Impossible or Done is dumped with the traces.
  virtual void SetSmartificationStatus(KyrSmartificationStatus status);
  /// Makes the new attribute and fills its buffer through `FillFastRunBuffer`.
  void CreateFastRunAttributeAndFillBuffer();
  /// The "Orx_NOFASTRUN" test.
  void CheckFastRunAntiVariable();
  /// The parameter comparison, then the input-objects check.
  void CheckPersistencyOfOptionsAndObjects();
  /// Compares the new parameter attribute with the old result's.
  void CheckPersistencyOfOperationParameters();
  /// Checks that every input object the operator declared is reachable from the new inputs.
  void CheckThatAllOperationInputsAreInContext();
  /// Fills the buffer again up to `n` bytes and prints the call stack of the next write.
  void DumpCallStackOfBufferFilling(unsigned long n);

  // KyrContextForFastRunExt_Persistence.cpp
  /// Sets the fast run Impossible when the old journal has a creation item without origin.
  void CheckNoOrphanCreationInOldJournal();

  // KyrContextForFastRunExt_Record.cpp
  /// Writes the fast journal size and percentage (0 and 0.0 unless the status is Possible).
  void WriteFastLevelToStream(KyrOrxStreamImpl* stream);
  /// Reads them into the reference values (only while reading a reference result).
  void ReadFastLevelFromStream(KyrOrxStreamImpl* stream);

  // KyrContextForFastRunExt_Smartification.cpp
  /// The older single-body smartification path.
  virtual KyrBody* SmartifyBody(KyrSoftwareConfiguration* config, KyrOrxJournalList*& journalOut,
                                KyrBody* newResult, KyrOrxJournalList* journal, int resultID);

  // KyrContextForFastRunExt_Dump.cpp
  /// Writes the context's own data (nothing here).
  virtual void SpecificDump(KyrOrxOutput& output);
  /// Writes the generic data and the internal contexts.
  void GenericDump(KyrOrxOutput& output);

  /// Creates one internal context of `resultID` and appends it (null report on failure);
  /// answers it without extra reference.
  KyrContextForFastRunExt* CreateInternalContext(int resultID);

 private:
  // KyrContextForFastRunExt_Inputs.cpp
  template <class List, class Get>
  void CollectPerResult(List& list, Get get);

  // KyrContextForFastRunExt_Persistence.cpp
  void ComputeFollowedCellsForAllBodies();
  void CallOrxJournalCompletion();

  // KyrContextForFastRunExt_Record.cpp
  void StoreFastRunStatusComingFromStream(int status);
  void StoreSmartificationStatusComingFromStream(int status);
  void StoreFastLevelComingFromStream(int size);
  void StoreFastLevelPercentageComingFromStream(double percentage);
  void StoreSmartLevelComingFromStream(int level);
  void StoreNbOldResultsComingFromStream(int n);

  // KyrContextForFastRunExt_Record.cpp: the parts of a record read by ReadInput.
  void ReadPairsOfInputs(KyrOrxStream& stream, KyrGeoFactory* factory);
  void ReadListsOfInputs(KyrOrxStream& stream, KyrGeoFactory* factory, short version);
  void ReadOldResult(KyrOrxStream& stream, KyrGeoFactory* factory, int nbInternal);
  void ReadOldResults(KyrOrxStream& stream, KyrGeoFactory* factory, short version, int nbInternal);

  // KyrContextForFastRunExt_Dump.cpp
  void DumpFastRunStatusChange();
  void DumpSmartificationStatusChange();

  // KyrContextForFastRunExt_Inputs.cpp
  void DeleteOldInputCells();

  static KyrOrxNewMetaBloc* poolHandle_;
  static int _ContextFastRun_MaxId;

  KyrTopOperator* operator_ = nullptr;
  KyrContextForFastRun* interface_ = nullptr;
  KyrListPtrKyrBody oldInputs_;
  KyrListPtrListPOfKyrCell oldInputCells_;
  KyrListPtrKyrBody newInputs_;
  KyrRawCollint _ResultIDList;
  KyrRawCollPV _InternalContextList;
  KyrBody* _OldOutput = nullptr;
  KyrListPtrKyrCell* oldOutputCells_ = nullptr;
  KyrOrxJournalList* _OldJournal = nullptr;
  unsigned char journalCompleted_ = 0;
  KyrMultiPAD* multiPAD_ = nullptr;
  KyrJournalUtilitiesForFastRun* oldJournalUtilities_ = nullptr;
  KyrSmartificationStatus smartificationStatus_ = KyrSmartificationUnset;
  KyrString smartificationReasons_;
  int nbOldJournalElementsRetrieved_ = -1;
  KyrOrxJournalList* fastJournal_ = nullptr;
  KyrFastRunStatus fastRunStatus_ = KyrFastRunUnset;
  KyrString fastRunReasons_;
  int fastJournalSize_ = -1;
  int oldJournalSize_ = -1;
  int statusStoredForReplay_ = -1;
  int smartificationStatusStoredForReplay_ = -1;
  double fastLevelPercentageStoredForReplay_ = -1.0;
  int fastJournalSizeStoredForReplay_ = -1;
  int smartLevelStoredForReplay_ = -1;
  unsigned char unstreamedFromReplayFile_ = 0;
  unsigned char readingReferenceResult_ = 0;
  short levelToExecute_ = -1;
  int id_ = 0;
  KyrFastRunAttribute* newAttribute_ = nullptr;
  KyrFastRunAttribute* oldAttribute_ = nullptr;
  unsigned char ignoreAttributeManagement_ = 0;
  unsigned char doJournalCompletion_ = 0;
};
