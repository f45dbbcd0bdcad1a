#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrDeclarativeOperatorsBridge;
class KyrLiveBody;
class KyrOrxHashTable;
class KyrPersistentCellInfra;
class KyrVariationalPatternParameters;

/// The context of one make-live run, made by the cell-manifolds manager and handed to every
/// agent it runs: which declarative manifolds of the input live bodies come over untouched
/// (every domain of their body is in the output body) with their cell manifolds, which domains
/// are new or lost, which cells the operator modified, whether the run duplicates, and who called
/// the run. The manager owns it; agents only point at it, and the manager takes it back from
/// them when it deletes it.
class KyrDMAgentContext {
 public:
  /// Fills the tables and lists from the input live bodies and the output body (neither owned).
  /// Throws the invalid-internal-data error when a body answers a null domain, an input live body
  /// has no body or a kept declarative manifold answers a null cell manifold. With either input
  /// missing it stays empty and its tables stay null.
  KyrDMAgentContext(KyrListPtrKyrLiveBody* inputLiveBodies, KyrBody* outputBody);
  /// A copy holds tables of its own with the same entries (each context deletes its tables).
  KyrDMAgentContext(const KyrDMAgentContext& other);
  KyrDMAgentContext& operator=(const KyrDMAgentContext& other);
  ~KyrDMAgentContext();

  /// The declarative manifolds of the input live bodies whose body's domains are all in the
  /// output body; null when the context was made without inputs.
  KyrOrxHashTable* GetKeptDeclarativeManifolds() const { return keptDeclarativeManifolds_; }
  /// The cell manifolds of those declarative manifolds; null without inputs.
  KyrOrxHashTable* GetKeptCellManifolds() const { return keptCellManifolds_; }
  /// Every domain of the output body, in the body's order.
  const KyrListPtrKyrDomain& GetOutputDomains() const { return outputDomains_; }
  /// The domains of the output body that no input body holds.
  const KyrListPtrKyrDomain& GetNewDomains() const { return newDomains_; }
  /// The domains of input bodies that the output body does not hold.
  const KyrListPtrKyrDomain& GetLostDomains() const { return lostDomains_; }

  /// True when input live bodies were given and no domain is new or lost.
  bool AllInputDomainsInOutput() const { return allInputDomainsInOutput_; }
  bool DuplicationMode() const { return duplicationMode_; }
  /// The input live bodies the context was made from (not owned; may be null).
  KyrListPtrKyrLiveBody* GetInputLiveBodies() const { return inputLiveBodies_; }
  /// Sets the duplication mode; there is no way back.
  void SetDuplicationMode() { duplicationMode_ = true; }

  /// Appends `cells` to the modified cells.
  void AppendModifiedCells(const KyrListPtrKyrCell& cells) { modifiedCells_.Append(cells); }
  /// A copy of the modified cells.
  KyrListPtrKyrCell GetModifiedCells() const { return modifiedCells_; }

  KyrLiveBody* GetOriginalBodyForKeepManifolds() const { return originalBodyForKeepManifolds_; }
  void SetOriginalBodyForKeepManifolds(KyrLiveBody* body) { originalBodyForKeepManifolds_ = body; }
  KyrPersistentCellInfra* GetLiveInfra() const { return liveInfra_; }
  void SetLiveInfra(KyrPersistentCellInfra* infra) { liveInfra_ = infra; }
  /// The variational pattern parameters of the live infrastructure; null without one (the value
  /// given to SetVariationalPatternParameters is kept and copied, never answered).
  KyrVariationalPatternParameters* GetVariationalPatternParameters() const;
  void SetVariationalPatternParameters(KyrVariationalPatternParameters* parameters) {
    variationalPatternParameters_ = parameters;
  }
  bool GetIsFullDomainMove() const { return fullDomainMove_; }
  void SetIsFullDomainMove(bool value) { fullDomainMove_ = value; }
  bool GetIsLastRun() const { return lastRun_; }
  void SetIsLastRun(bool value) { lastRun_ = value; }
  bool GetIsCalledByRedoFillet() const { return calledByRedoFillet_; }
  void SetIsCalledByRedoFillet(bool value) { calledByRedoFillet_ = value; }
  bool GetIsCalledByLiveOperator() const { return calledByLiveOperator_; }
  void SetIsCalledByLiveOperator(bool value) { calledByLiveOperator_ = value; }
  KyrDeclarativeOperatorsBridge* GetDeclarativeOperatorsBridge() const { return bridge_; }
  void SetDeclarativeOperatorsBridge(KyrDeclarativeOperatorsBridge* bridge) { bridge_ = bridge; }

 private:
  void Init();
  void CopyFrom(const KyrDMAgentContext& other);

  KyrListPtrKyrLiveBody* inputLiveBodies_;
  KyrLiveBody* originalBodyForKeepManifolds_ = nullptr;
  KyrBody* outputBody_;
  KyrOrxHashTable* keptDeclarativeManifolds_ = nullptr;
  KyrOrxHashTable* keptCellManifolds_ = nullptr;
  KyrListPtrKyrDomain outputDomains_;
  KyrListPtrKyrDomain newDomains_;
  KyrListPtrKyrDomain lostDomains_;
  bool allInputDomainsInOutput_ = false;
  bool duplicationMode_ = false;
  KyrListPtrKyrCell modifiedCells_;
  KyrPersistentCellInfra* liveInfra_ = nullptr;
  KyrVariationalPatternParameters* variationalPatternParameters_ = nullptr;
  bool fullDomainMove_ = false;
  bool lastRun_ = false;
  bool calledByRedoFillet_ = false;
  bool calledByLiveOperator_ = false;
  KyrDeclarativeOperatorsBridge* bridge_ = nullptr;
};
