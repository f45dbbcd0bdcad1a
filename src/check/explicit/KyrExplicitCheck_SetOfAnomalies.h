#pragma once

#include <cstdint>
#include <vector>

#include "KyrExplicitCheckTypes.h"
#include "KyrOrxPool.h"

class KyrExplicitCheck_AnomalyBase;
class KyrMathStream;
class KyrOrxOutput;

/// The table of a set of selected anomalies: at most one anomaly per number, kept in insertion
/// order; each anomaly it holds carries one reference owned by the table, released when the
/// table is destroyed.
class KyrExplicitCheck_HashTableOfAnomalyBase {
 public:
  /// An empty table sized for `size` anomalies.
  explicit KyrExplicitCheck_HashTableOfAnomalyBase(int size);
  /// Releases every anomaly once.
  ~KyrExplicitCheck_HashTableOfAnomalyBase();
  KyrExplicitCheck_HashTableOfAnomalyBase(const KyrExplicitCheck_HashTableOfAnomalyBase&) = delete;
  KyrExplicitCheck_HashTableOfAnomalyBase& operator=(
      const KyrExplicitCheck_HashTableOfAnomalyBase&) = delete;

  /// The key of `anomaly`: its number; 0 for null.
  static uint32_t HashAnomaly(const KyrExplicitCheck_AnomalyBase* anomaly);
  /// 0 when both have the same number, 1 when they differ, -1 when either is null.
  static int CompareAnomalies(const KyrExplicitCheck_AnomalyBase* a,
                              const KyrExplicitCheck_AnomalyBase* b);

  /// Inserts `anomaly` and takes a reference on it; answers false (taking nothing) when null or
  /// when an anomaly of the same number is held.
  bool Insert(KyrExplicitCheck_AnomalyBase* anomaly);
  /// The anomaly of `number`, null when none.
  KyrExplicitCheck_AnomalyBase* Locate(KyrOrxExplicitCheckAnomaly number) const;
  /// The number of anomalies and the anomaly at 0-based `position` (insertion order).
  int Size() const { return static_cast<int>(items_.size()); }
  KyrExplicitCheck_AnomalyBase* Get(int position) const { return items_[position]; }

  KYR_DECLARE_POOL();

 private:
  std::vector<KyrExplicitCheck_AnomalyBase*> items_;
};

/// The selection of anomalies of an explicit check: at most one anomaly object per number, in
/// the order added. Shared by reference count (1 after construction). The keyword 1
/// ("AllSpecificAnomalies") expands into the specific anomalies. A set whose table could not be
/// made does nothing, reports no anomaly, writes and reads nothing.
class KyrExplicitCheck_SetOfAnomalies {
 public:
  /// An empty set (its table sized 7).
  KyrExplicitCheck_SetOfAnomalies();
  /// Destroys the table, which releases every anomaly.
  virtual ~KyrExplicitCheck_SetOfAnomalies();
  KyrExplicitCheck_SetOfAnomalies(const KyrExplicitCheck_SetOfAnomalies&) = delete;
  KyrExplicitCheck_SetOfAnomalies& operator=(const KyrExplicitCheck_SetOfAnomalies&) = delete;

  void AddRef() { ++_RefCount; }
  /// Removes one reference, destroys the set when none is left; answers the count before.
  int Release();
  int GetRefCount() const { return _RefCount; }

  /// Selects the anomaly of `number` (made by the factory) unless one of that number is
  /// selected; 1 selects every specific anomaly not yet selected; numbers without a class are
  /// ignored.
  void AddAnomaly(KyrOrxExplicitCheckAnomaly number);
  /// Inserts the existing `anomaly`; the set takes a reference only when it accepts it (no
  /// anomaly of its number selected). Answers whether it was accepted.
  bool InsertAnomaly(KyrExplicitCheck_AnomalyBase* anomaly);
  /// The selected anomaly of `number`, null when none.
  KyrExplicitCheck_AnomalyBase* LocateAnomaly(KyrOrxExplicitCheckAnomaly number) const;
  /// The anomaly after `anomaly` in insertion order (the first for null), null after the last.
  KyrExplicitCheck_AnomalyBase* NextAnomaly(const KyrExplicitCheck_AnomalyBase* anomaly) const;
  /// The number of selected anomalies.
  int GetNbSelectedAnomalies() const;
  /// Whether an anomaly of the check-up family (3) is selected.
  bool HasCheckUpAnomalies() const;
  /// Whether an anomaly of the specific-check family (2) is selected.
  bool HasSpecificAnomalies() const;

  /// Sets a parameter of the selected anomaly `number` (nothing when it is not selected).
  void SetParameter(KyrOrxExplicitCheckAnomaly number, KyrExplicitLabelParameter label,
                    unsigned char value);
  void SetParameter(KyrOrxExplicitCheckAnomaly number, KyrExplicitLabelParameter label,
                    int32_t value);
  void SetParameter(KyrOrxExplicitCheckAnomaly number, KyrExplicitLabelParameter label,
                    double value);

  /// Writes "- List Of Selected Anomalies = ", then "~~~~~~~~~~" and the dump of each anomaly.
  void Dump(KyrOrxOutput& out) const;
  /// Writes the count "NbSpecificAnomalies", then per anomaly its number
  /// "KyrOrxExplicitCheckAnomaly" and its parameter record for `version`.
  void Write(KyrMathStream& stream, short version) const;
  /// Reads a record written by Write at `version` and selects what it holds.
  void Read(KyrMathStream& stream, short version);

  /// Sets the process-wide length scale factor that the scaled parameters are read with
  /// (1.0 when the library is loaded; nothing resets it).
  static void SetLengthScaleFactor(double factor);
  /// The length scale factor.
  static double GetLengthScaleFactor();

  KYR_DECLARE_POOL();

 private:
  // Inserts a new anomaly of `number` and releases the creator's reference.
  void CreateAndInsert(KyrOrxExplicitCheckAnomaly number);

  KyrExplicitCheck_HashTableOfAnomalyBase* table_ = nullptr;
  int _RefCount = 1;
  static double _LengthScaleFactor;
};
