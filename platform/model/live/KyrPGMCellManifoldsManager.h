#pragma once

#include "KyrListTypes.h"

class KyrCellFollower;
class KyrCellManifoldGroupCarrier;
class KyrDeclarativeContext;
class KyrMathTransformation;
class KyrOrxHashTable;
class KyrOrxJournalList;
class KyrOrxProgressBar;
class KyrPGMDRepBehavior;
class KyrPersistentCellsBasedCellManifoldsManager;

/// The model interface of the object that makes the result of a topological operator live: it
/// is given the operator's inputs, output body and journal, creates the live body of the output
/// body and runs its declarative manifold agents over it. The library's cell-manifolds manager
/// implements it; callers of other libraries hold it through this interface.
class KyrPGMCellManifoldsManager {
 public:
  virtual ~KyrPGMCellManifoldsManager() = default;

  /// Takes the origin modeler, the application and the declarative context of `behavior`.
  virtual void TransferDataFromDRepBehavior(KyrPGMDRepBehavior* behavior) = 0;
  /// The vertices where the new cell manifolds must be cut (a copy is kept).
  virtual void SetUserDefinedCuttingVertices(const KyrListPtrKyrVertex& vertices) = 0;
  /// The make-live run; `journal` receives the cell-manifold journal; `skipLiveBodyCheck` skips
  /// the check of the new live body. Answers 0, or 0x80004005 when the run failed.
  virtual long CreateImageManifolds(KyrOrxJournalList* journal, bool skipLiveBodyCheck) = 0;
  /// The same with the check of the live body.
  virtual long CreateImageManifolds(KyrOrxJournalList* journal) = 0;
  /// The group run on an output body that is already live; codes as CreateImageManifolds.
  virtual long CreateImageManifoldGroups(KyrOrxJournalList* journal, bool skipLiveBodyCheck) = 0;
  virtual void SetDeclarativeContext(KyrDeclarativeContext* context) = 0;
  virtual void SetDeclarativeApplication(int application) = 0;
  virtual void SetUserDefinedSelection(const KyrListPtrKyrFace& faces) = 0;
  virtual void GetUserDefinedSelection(KyrListPtrKyrFace& faces) = 0;
  /// The journal of the operator's topological data.
  virtual KyrOrxJournalList* GetJournal() = 0;
  /// The global transformation of the agent input data, null when none.
  virtual KyrMathTransformation* GetGlobalTransformation() = 0;
  /// The groups carried before the manifold group carrier (made empty on first request).
  virtual KyrOrxHashTable* GetGroupsCarriedBeforeManifoldGroupCarrier() = 0;
  virtual void SetBRepToDRepMode(bool mode) = 0;
  virtual void SetPatternOfPatternCollisionCM(const KyrListPtrKyrCellManifold& manifolds) = 0;
  virtual KyrListPtrKyrCellManifold GetPatternOfPatternCollisionCM() = 0;
  virtual void SetPatternNumberOfInstances(int count) = 0;
  virtual int GetPatternNumberOfInstances() = 0;
  /// One list of groups per instance (an array made with new[]; the manager owns it).
  virtual void SetPatternGroupsInInstances(KyrListPtrKyrCellManifoldGroup* groups) = 0;
  virtual KyrListPtrKyrCellManifoldGroup* GetPatternGroupsInInstances() = 0;
  /// The live bodies given to the agent context (not owned).
  virtual void SetLivificationInputLiveBodyList(KyrListPtrKyrLiveBody* bodies) = 0;
  virtual void SetFullDomainMove() = 0;
  virtual void SetIsLastRun(bool value) = 0;
  virtual void SetIsCalledByRedoFillet(bool value) = 0;
  virtual void SetSplitterMode(int contextualMode) = 0;
  virtual void SetProgressBar(KyrOrxProgressBar* bar) = 0;
  /// The persistent-cells-based manager, or null.
  virtual KyrPersistentCellsBasedCellManifoldsManager*
  GetAsPersistentCellsBasedCellManifoldsManager() = 0;
  /// A new cell follower of the operator's journal (owned by the caller).
  virtual KyrCellFollower* CreateCellFollower(bool onlyThroughModifyOrders) = 0;
  /// A new cell-manifold group carrier (owned by the caller).
  virtual KyrCellManifoldGroupCarrier* CreateCellManifoldGroupCarrier() = 0;
};
