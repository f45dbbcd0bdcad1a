#pragma once

#include <utility>
#include <vector>

#include "KyrExtTopOperator.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrString.h"

class KyrCellManifoldGroupLayer;
class KyrGeoFactory;
class KyrLiveBody;
class KyrManifoldAttribute;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrTopData;

/// The extension of the cell-manifold group operator (KyrCellManifoldGroupOperator): it keeps
/// the requests on the groups of one layer of one live body, turns edits of existing groups into
/// removals and re-creations, prepares the live output body, removes and creates the groups and
/// writes the run's group journal (old group -> new groups). A group is never changed in place:
/// a group that gains or loses cell manifolds or sons is removed and made again, and the journal
/// reports the old group modified (item type 23) into the new one.
///
/// Requests accumulate until ClearInputs; nothing is checked before the run. A run fails (status
/// 1, no result) on inconsistent requests: a group outside the layer, a missing list, a leaf
/// already grouped in the layer, a son that already has a parent, a request with nothing to
/// group, request lists of unequal lengths. Missing internal objects and failed nested operators
/// raise the invalid-internal-data error "TopOpInAllTopo_ERR_7505".
class KyrCellManifoldGroupExtTopOperator : public KyrExtTopOperator {
 public:
  KYR_DECLARE_POOL();

  /// The operator identifier, "CellManifoldGroupOperator".
  static const KyrString _OperatorId;

  /// An extension on `factory` with `data`, editing the groups of `layer` on the live body of
  /// `body` (neither owned).
  KyrCellManifoldGroupExtTopOperator(KyrGeoFactory* factory, const KyrTopData& data,
                                     KyrBody* body, KyrCellManifoldGroupLayer* layer);
  /// Clear, then the tables.
  ~KyrCellManifoldGroupExtTopOperator() override;
  KyrCellManifoldGroupExtTopOperator(const KyrCellManifoldGroupExtTopOperator&) = delete;
  KyrCellManifoldGroupExtTopOperator& operator=(const KyrCellManifoldGroupExtTopOperator&) =
      delete;

  /// The operator identifier (a static string of the class).
  static const char* GetDefaultOperatorId() { return _OperatorId.CastToCharPtr(); }

  // Requests (each call appends one request).
  /// A group of `leaves` (copied) and `sons` (copied when given).
  void AddGroup(const KyrListPtrKyrCellManifold& leaves,
                const KyrListPtrKyrCellManifoldGroup* sons);
  /// A group of `leaves` with their `types`, `contexts` and `contextTypes` (each copied when
  /// given) and the feature attribute `attribute` (not owned).
  void AddGroup(const KyrListPtrKyrCellManifold& leaves, const KyrListValShort* types,
                const KyrListPtrKyrCellManifold* contexts, const KyrListValShort* contextTypes,
                KyrManifoldAttribute* attribute);
  /// A group of `leaves` with the feature attribute `attribute`.
  void AddGroup(const KyrListPtrKyrCellManifold& leaves, KyrManifoldAttribute* attribute);
  /// A group of `sons` only (no leaf list).
  void AddGroup(const KyrListPtrKyrCellManifoldGroup& sons);
  /// The general form: every given list is copied; `existing` is the group the new one replaces.
  void AddGroupProtected(const KyrListPtrKyrCellManifold* leaves, const KyrListValShort* types,
                         const KyrListPtrKyrCellManifold* contexts,
                         const KyrListValShort* contextTypes,
                         const KyrListPtrKyrCellManifoldGroup* sons, KyrCellManifoldGroup* existing,
                         KyrManifoldAttribute* attribute);
  /// Cell manifolds, or sons, to add to `group`: appended to the group's addition entry of that
  /// kind when it has one (nothing when that list is missing), else a new entry.
  void AddElementToGroup(KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifold& manifolds);
  void AddElementToGroup(KyrCellManifoldGroup* group, KyrCellManifold* manifold);
  void AddElementToGroup(KyrCellManifoldGroup* group, const KyrListPtrKyrCellManifoldGroup& sons);
  void AddElementToGroup(KyrCellManifoldGroup* group, KyrCellManifoldGroup* son);
  /// The same for the elements to take out of `group`.
  void RemoveElementFromGroup(KyrCellManifoldGroup* group,
                              const KyrListPtrKyrCellManifold& manifolds);
  void RemoveElementFromGroup(KyrCellManifoldGroup* group, KyrCellManifold* manifold);
  void RemoveElementFromGroup(KyrCellManifoldGroup* group,
                              const KyrListPtrKyrCellManifoldGroup& sons);
  void RemoveElementFromGroup(KyrCellManifoldGroup* group, KyrCellManifoldGroup* son);
  /// Lists `group` for removal with `noDeletionReport` (1: it is being replaced, not reported
  /// deleted); a group already listed is ignored. Without recursion, the group's parent in the
  /// layer gets the group registered as a son to take out.
  void RemoveGroup(KyrCellManifoldGroup* group, short noDeletionReport);
  /// Each group listed with flag 0 (no duplicate test), with the same parent registration.
  void RemoveGroup(const KyrListPtrKyrCellManifoldGroup& groups);
  /// RemoveGroup (group, 0), then all descendants, breadth first, without duplicates.
  void RemoveGroupWithAllChildren(KyrCellManifoldGroup* group);
  /// The groups of the input live body are edited in place.
  void InputLiveBodyIsModifiable() { modifiable_ = true; }
  bool IsInputLiveBodyModifiable() const { return modifiable_; }
  /// Allows the run to start nested group operators on parent groups.
  void SetAllowRecursivity(bool allow) { allowRecursivity_ = allow; }
  /// Copies the last run's group journal into `journal` (nothing without a run journal).
  void FillCellManifoldGroupJournal(KyrOrxJournalList* journal) const;
  /// Frees every owned inner list (entries nulled), deletes the run journal, empties the table
  /// of removed-group parents.
  void Clear();
  /// Clear, then empties every request list.
  void ClearInputs();
  /// The first last object of `group` in the run journal, or null when it has none; a missing
  /// run journal or a null first object raises the invalid-internal-data error.
  KyrCellManifoldGroup* FindUpdatedGroup(KyrCellManifoldGroup* group) const;
  /// Sets the result to the live body's body (null when none) and answers 1 when there was no
  /// live body, else 0.
  int RecordResult(KyrLiveBody* liveBody);

  // Read access for the operator's dump, record and tests.
  KyrBody* GetBody() const { return body_; }
  KyrCellManifoldGroupLayer* GetLayer() const { return layer_; }
  KyrOrxJournalList* GetRunJournal() const { return runJournal_; }
  int GetNumberOfCreationRequests() const { return leaves_.Size(); }

  /// The level of "KyrCellManifoldGroupExtTopOperator_RunOperator" chooses the old run (below
  /// Birch_08) or the new one: 0 success, 1 failure.
  int RunOperator() override;
  /// Declares the input body (33) and the input objects (32) of the record, in the record's
  /// order, nulls skipped; then the base's declaration.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The common record, then the operator's header (KyrCellManifoldGroupOperator.cpp).
  void WriteInput(KyrOrxStream& stream) override;
  /// The base's dump, then the operator's banner and the requests, one line each
  /// (KyrCellManifoldGroupOperator.cpp).
  void Dump(KyrOrxOutput& out) override;

 private:
  friend class KyrCellManifoldGroupOperator;

  int RunOperator_New();
  int RunOperator_Old();
  // The two runs share their steps; `oldRun` selects the old run's differences.
  int Run(bool oldRun);
  KyrLiveBody* PrepareLiveOutputBody();
  KyrBody* MakeLiveCopyOfInput();
  bool PrepareInputs();
  int ManageRemoveGroup(KyrLiveBody* liveBody,
                        std::vector<std::pair<KyrCellManifoldGroup*, KyrManifoldAttribute*>>* table);
  int ManageCreateGroup(KyrLiveBody* liveBody,
                        std::vector<std::pair<KyrCellManifoldGroup*, KyrManifoldAttribute*>>* table,
                        bool oldRun);
  static void ManageCMAttributes(
      std::vector<std::pair<KyrCellManifoldGroup*, KyrManifoldAttribute*>>& table);
  void RemoveOuputLiveBody(KyrLiveBody*& liveBody);
  void RegisterParentRemoval(KyrCellManifoldGroup* group);
  KyrCellManifoldGroup* ParentOf(KyrCellManifoldGroup* group) const;
  bool InLayer(KyrCellManifoldGroup* group) const;
  int DeclarativeApplication() const;
  void RunNested(KyrCellManifoldGroup* parent, KyrCellManifoldGroup* group, bool add);

  KyrBody* body_ = nullptr;
  KyrCellManifoldGroupLayer* layer_ = nullptr;
  bool modifiable_ = false;
  // Creation requests: seven parallel lists, one entry per request.
  KyrListPtrListPOfKyrCellManifold leaves_;
  KyrListPtrOf<KyrListValShort> leafTypes_;
  KyrListPtrListPOfKyrCellManifold contexts_;
  KyrListPtrOf<KyrListValShort> contextTypes_;
  KyrListPtrListPOfKyrCellManifoldGroup sons_;
  KyrListPtrKyrCellManifoldGroup existing_;
  KyrListPtrOf<KyrManifoldAttribute> attributes_;
  // Groups to remove and their no-deletion-report flags.
  KyrListPtrKyrCellManifoldGroup toRemove_;
  KyrListValShort removeFlags_;
  // Element additions and removals: a group, its cell manifolds and its sons (owned lists).
  KyrListPtrKyrCellManifoldGroup addGroups_;
  KyrListPtrListPOfKyrCellManifold addManifolds_;
  KyrListPtrListPOfKyrCellManifoldGroup addSons_;
  KyrListPtrKyrCellManifoldGroup takeGroups_;
  KyrListPtrListPOfKyrCellManifold takeManifolds_;
  KyrListPtrListPOfKyrCellManifoldGroup takeSons_;
  KyrOrxJournalList* runJournal_ = nullptr;
  // Each removed group with its parent group, when recursion is allowed.
  std::vector<std::pair<KyrCellManifoldGroup*, KyrCellManifoldGroup*>>* removedParents_ = nullptr;
  bool allowRecursivity_ = false;
  KyrLiveBody* outputLiveBody_ = nullptr;
  // The groups removed by the run in progress, each with a reference of the run.
  std::vector<KyrCellManifoldGroup*> heldGroups_;
};
