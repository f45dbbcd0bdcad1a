#pragma once

#include <string>
#include <vector>

class KyrOrxObject;
class KyrOrxOperator;

/// The status of an anomaly of the anomaly manager.
enum KyrVq_Anomaly_Type : int {
  KyrVq_Anomaly_Unset = 0,
  KyrVq_Anomaly_Found = 1,           ///< found by a check-up, not classified yet
  KyrVq_Anomaly_New = 2,             ///< new in an operator's result
  KyrVq_Anomaly_ClosedConfig = 3,    ///< tolerated: the configuration is closed
  KyrVq_Anomaly_InInputs = 4,        ///< present in the operator's inputs
  KyrVq_Anomaly_Internal = 5,        ///< an internal anomaly of the check-up
  KyrVq_Anomaly_OperatorTolerated = 8  ///< tolerated for the operator
};

/// An anomaly of the platform's anomaly manager: an identifier text (a check-up name such as
/// "Edge.ConfusionOnGeometry"), a master object, a list of objects and a list of value texts
/// (all model objects), and a status. Reference-counted: made with one reference, deleted by
/// the last Release.
class KyrVq_Anomaly {
 public:
  /// A new anomaly with one reference, status 1.
  static KyrVq_Anomaly* CreateAnomaly(const char* identifier, KyrOrxObject* master,
                                      const std::vector<KyrOrxObject*>& objects = {},
                                      const std::vector<std::string>& values = {});
  void AddRef() { ++references_; }
  /// Lowers the count; deletes the anomaly at zero.
  void Release();

  const char* GetIdentifier() const { return identifier_.c_str(); }
  KyrOrxObject* GetMasterObject() const { return master_; }
  const std::vector<KyrOrxObject*>& GetObjects() const { return objects_; }
  const std::vector<std::string>& GetValues() const { return values_; }
  KyrVq_Anomaly_Type GetStatus() const { return status_; }
  void SetStatus(KyrVq_Anomaly_Type status) { status_ = status; }

  /// Whether the anomaly was removed: one of its objects left the model since it was found
  /// (with `flag`, also an anomaly marked removed by SetRemoved).
  bool IsRemoved(bool flag) const;
  /// Marks the anomaly removed (the manager's cleaning, or a test).
  void SetRemoved(bool on) { removed_ = on; }

  /// Same identifier, master, objects (in order) and values.
  bool IsSame(const KyrVq_Anomaly& other) const;

 private:
  KyrVq_Anomaly() = default;
  ~KyrVq_Anomaly() = default;

  std::string identifier_;
  KyrOrxObject* master_ = nullptr;
  std::vector<KyrOrxObject*> objects_;
  std::vector<std::string> values_;
  KyrVq_Anomaly_Type status_ = KyrVq_Anomaly_Found;
  bool removed_ = false;
  int references_ = 1;
};

/// The anomaly manager's table of anomalies: each held once (a reference taken), in the order
/// inserted; positions count from 0. Its lookups answer a position, -1 when none matches.
class KyrOrxHashTableOfAnomaly {
 public:
  /// `size`: the expected count.
  explicit KyrOrxHashTableOfAnomaly(int size);
  ~KyrOrxHashTableOfAnomaly();
  KyrOrxHashTableOfAnomaly(const KyrOrxHashTableOfAnomaly&) = delete;
  KyrOrxHashTableOfAnomaly& operator=(const KyrOrxHashTableOfAnomaly&) = delete;

  /// Inserts `anomaly` unless the same one (IsSame) is held: the position of the entry, -1 for
  /// a null anomaly.
  int Insert(KyrVq_Anomaly* anomaly);
  int Size() const { return static_cast<int>(entries_.size()); }
  /// The entry at `position`, null outside the table.
  KyrVq_Anomaly* Get(int position) const;
  /// Removes the entry at `position` (its reference released); later entries move down.
  void RemoveAt(int position);

  /// The entry that is the same anomaly (IsSame).
  int LocateReturnPos(const KyrVq_Anomaly* anomaly) const;
  /// An entry of the same identifier. Mode 0: with the same master object; mode 2: whose master
  /// or one of whose objects is the anomaly's master.
  int LocatePartial(const KyrVq_Anomaly* anomaly, int mode) const;
  /// The first entry of the same identifier.
  int LocateWeak(const KyrVq_Anomaly* anomaly) const;
  /// An entry of the same identifier whose master and objects hold every object of the anomaly.
  int LocateWithInclusion(const KyrVq_Anomaly* anomaly) const;

 private:
  std::vector<KyrVq_Anomaly*> entries_;
};

/// The filter that tolerates, for one operator, the new anomalies the operator is allowed to
/// make: made from the operator, it accepts the identifiers authorised for the operator's
/// identifier (AuthorizeForOperator).
class KyrVq_SetOfAnomalies_DynamicFiltering {
 public:
  /// A new filter for `op` (its identifier read now); null for a null operator.
  static KyrVq_SetOfAnomalies_DynamicFiltering* KyrCreate_SetOfAnomalies_DynamicFiltering(
      KyrOrxOperator* op);
  /// Whether the filter lets `anomaly` pass as tolerated.
  bool IsDynamicFilteringAuthorized(const KyrVq_Anomaly* anomaly) const;
  const std::string& GetOperatorId() const { return operatorId_; }

  /// Authorises anomalies of `identifier` to operators of identifier `operatorId`.
  static void AuthorizeForOperator(const char* operatorId, const char* identifier);
  /// Forgets every authorisation.
  static void ResetAuthorizations();

 private:
  std::string operatorId_;
};
