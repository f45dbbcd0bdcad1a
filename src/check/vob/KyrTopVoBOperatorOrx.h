#pragma once

#include <vector>

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCellHashTable;
class KyrCheckerBody;
class KyrGeoFactory;
class KyrMProcVoBAppliManager;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVoBCheckOptions;
class KyrOrxVoBOptionControl;
class KyrTopData;
class KyrVoBContactCheck;

/// The data and the checks of the volume-of-body operator (KyrTopVoBOperator). It holds a deep
/// duplicate of the checked operation's journal (the journal for creation), the input bodies of
/// that operation and the body to check (neither owned), a copy of the checks to run, the option
/// word that the checks read, the contact check, the results of the last run and the reference
/// results read from a replay record. Allocated in the TEMP pool under "KyrTopVoBOperatorOrx".
///
/// A run ORs the run options into the option word, then runs the checks the options ask for, in
/// this order: collisions (through the body checker, or by verifying the recorded contacts when
/// the word has 0x400), the self-intersection trace, non-manifold cells. Every finding is one
/// result; the results of one run replace those of the run before.
class KyrTopVoBOperatorOrx : public KyrExtTopOperator {
 public:
  KYR_DECLARE_POOL();

  /// The extension of a check of `body` with the checks `options` (copied); `factory` and
  /// `data` are the operator's and are not kept here. A new option word (0) is made.
  KyrTopVoBOperatorOrx(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                       const KyrOrxVoBCheckOptions& options);
  ~KyrTopVoBOperatorOrx() override;

  void WriteInput(KyrOrxStream& stream) override;
  void Dump(KyrOrxOutput& out) override;
  /// The run (see the class comment): 0, or -1 (after a null report) without options or option
  /// word.
  int RunOperator() override;
  /// Polyhedral inputs only when the non-manifold check is the only check asked for.
  bool Is_PolyInputs_Allowed() override;
  /// Declares the body to check, then each input body, as inputs consumed by the operation.
  void RequireDefinitionOfInputAndOutputObjects() override;
  void DumpOutput(KyrOrxOutput& out) override;
  /// 0, nothing checked.
  int CheckOutput(KyrOrxOutput& out) override;

  // The checks (KyrTopVoBOperatorOrx_Detect.cpp, KyrTopVoBOperatorOrx_Contacts.cpp).

  /// Appends to `cells` (may be null) the pairs of cells that the body checker finds invalid.
  virtual void CheckCollisions(KyrListPtrKyrCell* cells);
  /// Writes the self-intersection counts of the surface of every face; `cells` stays as it is.
  virtual void TraceSelfIntersections(KyrListPtrKyrCell* cells);
  /// Appends to `cells` (null: null report) the non-manifold edges, then the non-manifold
  /// vertices, among the cells the checked operation created or changed.
  virtual void FindNonManifoldCells(KyrListPtrKyrCell* cells);
  /// Starts the run in a worker process; answers 0 when it started, -1 when it did not.
  virtual int RunInBackground();
  /// Makes a new contact check (an earlier one is kept) and answers it.
  virtual KyrVoBContactCheck* CreateVoBContactCheck();
  /// The last contact check made, null when none.
  virtual KyrVoBContactCheck* GetVoBContactCheck() { return contactCheck_; }
  /// Verifies every recorded contact; appends a collision result to `*results` (made when null)
  /// for each one confirmed. Answers whether one was confirmed.
  virtual bool CheckContacts(KyrListPtrKyrOrxVoBResult** results);
  /// Verifies the contact `cells` of `type`; the vertices confirmed go into `*vertices`.
  virtual bool CheckContactSet(KyrListPtrKyrCell* cells, int type, KyrCellHashTable** vertices,
                               KyrListPtrKyrOrxVoBResult** results);
  /// Sets the body to check when none is set.
  virtual void SetBodyToCheck(KyrBody* body);
  /// Keeps a deep duplicate of `journal` (null: nothing).
  virtual void SetJournalForCreation(KyrOrxJournalList* journal);
  /// Appends the bodies of `bodies` to the input bodies (null: nothing).
  virtual void SetInputBodies(KyrListPtrKyrBody* bodies);
  /// ORs `*word` into the option word (null pointer or no option word: nothing).
  virtual void AddVoBOptions(const unsigned int* word);
  /// Appends copies of the results to `results` (see KyrTopVoBOperator::GetVoBResults).
  virtual void GetVoBResults(KyrListPtrKyrOrxVoBResult& results, bool wait, bool& done);
  /// The same, waiting, the done flag discarded.
  virtual void GetVoBResults(KyrListPtrKyrOrxVoBResult& results);
  /// 0 no background run, 1 running, 2 ended or failed to start, 3 results taken.
  virtual int GetBackgroundState() { return backgroundState_; }

  // Shared steps of the checks.

  /// Packs and dumps `journal`, then appends the live cells its creation items construct to
  /// `created` and its modification and subdivision items with a live new cell to `changing`.
  static void CollectJournalCells(KyrOrxJournalList* journal, KyrListPtrKyrCell& created,
                                  KyrListPtrKyrOrxJournal& changing);
  /// Adds to `edges` the edges that changed from the first old object to the first new one:
  /// the new edge of an edge pair; of a face pair, the edges of the new face that only appeared.
  static void AddModifiedEdgesOfFacePair(KyrGeoFactory* factory, KyrCellHashTable& edges,
                                         const KyrListPtrKyrIOrxObject& oldObjects,
                                         const KyrListPtrKyrIOrxObject& newObjects);

  // Read access (records, tests).

  /// The results of the last run, null when none.
  const KyrListPtrKyrOrxVoBResult* GetResults() const { return results_; }
  /// Replaces the results by `results` (taken over, null allowed); the former are deleted.
  void SetResults(KyrListPtrKyrOrxVoBResult* results);
  /// The reference results read from a replay record, null when none.
  const KyrListPtrKyrOrxVoBResult* GetReferenceResults() const { return referenceResults_; }
  /// Reads a results record from `stream` into a new list that becomes the reference results.
  void ReadReferenceResults(KyrOrxStream& stream);
  /// Reads a results record from `stream` into a new list that becomes the results.
  void ReadResults(KyrOrxStream& stream);
  /// Writes the results record of the current results.
  void WriteResults(KyrOrxStream& stream);
  /// Compares the counts of results and reference results (see ValidateTopOutput).
  bool ValidateResults();
  KyrOrxJournalList* GetJournalForCreation() const { return journal_; }
  const KyrListPtrKyrBody& GetInputBodies() const { return inputBodies_; }
  KyrBody* GetBodyToCheck() const { return bodyToCheck_; }
  const KyrOrxVoBCheckOptions* GetCheckOptions() const { return options_; }
  KyrOrxVoBOptionControl* GetOptionControl() const { return optionControl_; }
  bool AreWarningsActive() const { return warnings_; }
  void ActivateWarnings() { warnings_ = true; }

 private:
  // Steps of CheckCollisions: the invariant blocks of the input bodies, and the findings of a
  // run that found the body invalid, as pairs of cells (a disconnection with a null partner).
  void AddInvariantBlocks(KyrCheckerBody& checker);
  void CollectCollisions(KyrCheckerBody& checker, uint32_t word, KyrListPtrKyrCell& cells);
  KyrListPtrKyrOrxVoBResult* ReadResultList(KyrOrxStream& stream);
  static void DeleteResults(KyrListPtrKyrOrxVoBResult*& results);

  KyrOrxJournalList* journal_ = nullptr;
  KyrListPtrKyrBody inputBodies_;
  KyrOrxVoBCheckOptions* options_ = nullptr;
  KyrListPtrKyrOrxVoBResult* results_ = nullptr;
  KyrListPtrKyrOrxVoBResult* referenceResults_ = nullptr;
  KyrBody* bodyToCheck_ = nullptr;
  KyrOrxVoBOptionControl* optionControl_ = nullptr;
  KyrVoBContactCheck* contactCheck_ = nullptr;
  bool warnings_ = false;
  std::vector<KyrVoBContactCheck*> retiredContactChecks_;
  KyrMProcVoBAppliManager* backgroundManager_ = nullptr;
  int backgroundState_ = 0;
};
