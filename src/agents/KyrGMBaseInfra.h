#pragma once

#include <string>

#include "KyrListTypes.h"

class KyrBody;
class KyrRawCollint;
class KyrError;
class KyrGeoFactory;
class KyrOrxDiagnosis;
class KyrOrxOperator;
class KyrPGMDRepBehavior;
class KyrPersistentCellInfra;
class KyrSoftwareConfiguration;
class KyrTopOpInError;
class KyrTopOperator;
class KyrtfoContext;
class KyrtfoDebugGraph;
class KyrGMLiveInfra;

/// The base of the infrastructures that run live operations on bodies: the factory and the
/// software configuration of the run, the declarative-representation behaviour handed to the
/// operators, whether operators may work on live bodies, and the last error and last warning of
/// the live operation with their diagnoses. Agents, the cell-manifolds manager and the persistent
/// operators report failures here; the live operator that owns the infrastructure reads them back.
///
/// Every error and diagnosis made here belongs to the catalogue "KyrTopologicalOperators" unless
/// the caller names another. Status values: 0 success, 1 nothing done, 0x80004005 failure.
class KyrGMBaseInfra {
 public:
  /// The level stored with the last error: 3 for an agent's error (also left when a persistent
  /// operator takes the error over), 4 for a cell-manifold-group error of the manager.
  enum LastErrorLevel : int {
    LastErrorLevel_None = 0,
    LastErrorLevel_Agent = 3,
    LastErrorLevel_CellManifoldGroup = 4
  };

  /// An infrastructure on `factory` and `configuration` (not owned); the main error message
  /// identifier is `mainErrorMsgId` when given and not empty, else
  /// "TopOpInDirectEditLiveOpe_ERR_8420".
  KyrGMBaseInfra(KyrGeoFactory& factory, KyrSoftwareConfiguration* configuration,
                 const char* mainErrorMsgId = nullptr);
  virtual ~KyrGMBaseInfra();
  KyrGMBaseInfra(const KyrGMBaseInfra&) = delete;
  KyrGMBaseInfra& operator=(const KyrGMBaseInfra&) = delete;

  /// Null here; the persistent-cell infrastructure answers itself.
  virtual KyrPersistentCellInfra* GetAsPersistentInfra() { return nullptr; }
  /// Null here; the live-operation infrastructure answers itself.
  virtual KyrGMLiveInfra* GetAsGMLiveInfra() { return nullptr; }

  /// The factory of the run. This platform keeps one factory per model, so a non-zero `scale`
  /// answers the same factory.
  KyrGeoFactory* GetFactory(double scale = 0.0) const;
  KyrSoftwareConfiguration* GetSoftwareConfiguration() const { return configuration_; }
  KyrPGMDRepBehavior* GetDRepBehavior() const { return drepBehavior_; }
  /// Keeps `behavior` only when none is set yet: the first one wins.
  void SetDRepBehavior(KyrPGMDRepBehavior* behavior);
  bool GetLiveBodyAllowed() const { return liveBodyAllowed_; }
  void SetLiveBodyAllowed(bool allowed) { liveBodyAllowed_ = allowed; }
  const std::string& GetMainErrorMsgId() const { return mainErrorMsgId_; }
  const std::string& GetMainWarningMsgId() const { return mainWarningMsgId_; }
  /// Replace the identifiers when `text` is not empty.
  void SetMainErrorMsgId(const char* text);
  void SetMainWarningMsgId(const char* text);
  KyrTopOpInError* GetLastError() const { return lastError_; }
  KyrTopOpInError* GetLastWarning() const { return lastWarning_; }
  LastErrorLevel GetLastErrorLevel() const { return lastErrorLevel_; }

  /// Adds a diagnosis of `messageKey` (in `catalog`, or "KyrTopologicalOperators" when null) to
  /// the last error, making the error (of the main error message identifier) on first use;
  /// locates it on `cells` when given, and stores `level`. 1 for a null or empty key (nothing
  /// changes); 0 when a last error exists afterwards.
  long SetLastError(const char* messageKey, const KyrListPtrKyrCell* cells, const char* catalog,
                    LastErrorLevel level);
  /// A topological-operator error goes to ForceLastError; any other error with a message key and
  /// a catalogue goes to the key form; otherwise 0x80004005.
  long SetLastError(const KyrError* error, const KyrListPtrKyrCell* cells, LastErrorLevel level);
  /// Takes over the diagnoses of `error` (only those the last error does not hold yet while the
  /// dated switch "FilteredSetDiagnosis" is on); an error without diagnosis records its own key
  /// and catalogue. With null the last error is detached: the pointer becomes null, the error is
  /// not released (the caller has taken it) and the level stays.
  void ForceLastError(const KyrTopOpInError* error, const KyrListPtrKyrCell* cells,
                      LastErrorLevel level);
  /// Forgets the last error (and frees it).
  void RemoveLastError();
  /// A new copy of the last error owned by the caller, or null.
  KyrTopOpInError* GetCopyOfLastError() const;
  /// Whether the last error contains `text`; false without a last error.
  bool LastErrorContains(const char* text) const;

  /// Adds a diagnosis of `messageKey` to the last warning when `op` reports warnings (its
  /// warning mode is 701; 702 defers to the current transaction of kind 0x4000). 1 when nothing
  /// is recorded; 0 when a last warning exists afterwards.
  long SetLastWarning(KyrOrxOperator* op, const char* messageKey, const KyrListPtrKyrCell* cells,
                      const char* catalog);
  /// The same with an error: an input error goes to ForceLastWarning; any other error with a
  /// message key and a catalogue goes to the key form; otherwise 0x80004005. Then the last
  /// diagnosis of the last warning, when there is one, takes the error's information on error
  /// type.
  long SetLastWarning(KyrOrxOperator* op, const KyrError* error, const KyrListPtrKyrCell* cells,
                      bool flag);
  /// Takes over the diagnoses of a warning error.
  void ForceLastWarning(KyrOrxOperator* op, const KyrError* error, const KyrListPtrKyrCell* cells,
                        bool flag);
  /// Releases the last warning with its diagnoses and forgets it.
  void ReleaseLastWarning();
  /// Empties `diagnoses` and copies the last warning's diagnoses into it (no new references).
  void GetWarningList(KyrListPtrKyrOrxDiagnosis& diagnoses) const;
  /// Appends each non-null diagnosis not yet kept to the permanent warnings, with one reference.
  void AppendPermanentWarningList(const KyrListPtrKyrOrxDiagnosis& diagnoses);
  /// The permanent warnings, in the order they were appended.
  const KyrListPtrKyrOrxDiagnosis& GetPermanentWarningList() const { return permanentWarnings_; }

  /// Locates `diagnosis` on bodies made from `cells` (with `orientations`) and `secondCells`. A
  /// null configuration raises the invalid-internal-data error; a null diagnosis answers 1; 0
  /// when a location body was made, else 0x80004005.
  static long SetLocationToError(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                                 KyrOrxDiagnosis* diagnosis, const KyrListPtrKyrCell* cells,
                                 const KyrRawCollint* orientations,
                                 const KyrListPtrKyrCell* secondCells);

  /// Runs `op` for the live operation: it must have a journal; the live-body right is handed to
  /// it when live bodies are allowed; `result` is its result body (its live result when
  /// `takeLiveResult`); a missing result is a failure.
  long RunTopOperator(KyrTopOperator* op, KyrBody*& result, KyrtfoContext* context,
                      bool takeLiveResult, bool passErrorsOn);
  /// The same run, where a missing result is not a failure (the result is dropped).
  long RunTopOperatorWithoutResult(KyrTopOperator* op, KyrtfoContext* context, bool passErrorsOn);
  /// The run itself: platform errors become 0x80004005 (the interruption error marks `context`),
  /// flushed unless `passErrorsOn`; other errors go through.
  static long RunTopOperatorWithoutCreatePersistentBodyStatic(KyrTopOperator* op, KyrBody*& result,
                                                              KyrtfoContext* context,
                                                              bool passErrorsOn,
                                                              bool resultRequired);
  /// When live bodies are allowed, lets the operator's declarative extension work on them.
  void TransferLiveBodyAccessRights(KyrTopOperator* op);
  /// Hands the declarative-representation behaviour to `op` (nothing for null).
  void TransfertDRepBehavior(KyrTopOperator* op);
  /// The debug graph, made on demand when the debug switch "DebugGraph" is on; else null.
  KyrtfoDebugGraph* GetDebugGraph();

 private:
  KyrOrxDiagnosis* MakeDiagnosis(const char* messageKey, const char* catalog,
                                 const KyrListPtrKyrCell* cells) const;
  void MakeLastErrorIfNone();
  void MakeLastWarningIfNone();
  static bool ReportsWarnings(KyrOrxOperator* op);

  KyrGeoFactory* factory_;
  KyrSoftwareConfiguration* configuration_;
  bool liveBodyAllowed_ = true;
  KyrTopOpInError* lastError_ = nullptr;
  KyrTopOpInError* lastWarning_ = nullptr;
  KyrListPtrKyrOrxDiagnosis permanentWarnings_;
  LastErrorLevel lastErrorLevel_ = LastErrorLevel_None;
  std::string mainErrorMsgId_;
  std::string mainWarningMsgId_;
  KyrPGMDRepBehavior* drepBehavior_ = nullptr;
  KyrtfoDebugGraph* debugGraph_ = nullptr;
};
