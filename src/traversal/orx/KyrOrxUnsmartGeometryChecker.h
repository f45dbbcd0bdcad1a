#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrOrxSetOfCells.h"

class KyrBody;
class KyrCell;
class KyrOrxCellTracker;
class KyrString;
class KyrTopOperator;

/// One candidate anomaly: cells of one input body (selector 0) and the result cells that come
/// from them (selector 1). The number of lists holding the item is its reference count.
class KyrOrxUnsmartItem {
 public:
  KyrOrxUnsmartItem() = default;
  KyrOrxUnsmartItem(const KyrOrxSetOfCells& inputCells, const KyrOrxSetOfCells& outputCells);
  KYR_DECLARE_POOL();

  /// The input (0) or output (1) cells.
  KyrOrxSetOfCells& Get(int selector) { return selector == 0 ? input_ : output_; }
  const KyrOrxSetOfCells& Get(int selector) const { return selector == 0 ? input_ : output_; }
  /// Adds `cell` to the set of `selector`.
  void Add(int selector, KyrCell* cell) { Get(selector).Add(cell); }
  /// The hash of the set of `selector`.
  unsigned Hash(int selector) const { return Get(selector).GetHashKey(); }
  /// 0 when the set of `selector` holds the cells of `set`.
  int Compare(int selector, const KyrOrxSetOfCells& set) const {
    return Get(selector).Compare(set);
  }
  /// The number of cells of the set of `selector`.
  int Size(int selector) const { return Get(selector).Size(); }
  /// Whether every cell of the set of `selector` lies on the same geometry object (false for an
  /// empty set, and after a null report for a cell without geometry).
  bool AllOnOneGeometry(int selector) const;

  /// The number of lists holding the item.
  uint16_t referenceCount = 0;

 private:
  KyrOrxSetOfCells input_;
  KyrOrxSetOfCells output_;
};

/// The candidate anomalies of one input body, keyed by their input cells (key 0) or their output
/// cells (key 1): an item whose key set equals a stored item's is refused. The list holds a
/// reference on each item it stores and destroys the items whose count falls to 0.
class KyrOrxUnsmartList {
 public:
  /// An empty list keyed by `key` (0 input cells, 1 output cells).
  explicit KyrOrxUnsmartList(int key, int initialSize = 0);
  /// Removes every item (each destroyed with its last list).
  ~KyrOrxUnsmartList();
  KyrOrxUnsmartList(const KyrOrxUnsmartList&) = delete;
  KyrOrxUnsmartList& operator=(const KyrOrxUnsmartList&) = delete;
  KYR_DECLARE_POOL();

  /// Inserts `item` unless an item with an equal key set is stored: 1 when inserted (its count
  /// raised), 0 when refused.
  int Insert(KyrOrxUnsmartItem* item);
  /// Removes `item` (its count lowered, destroyed at 0): 1 when it was stored.
  int Remove(KyrOrxUnsmartItem* item);
  /// The stored item whose key set equals `set`, null when none.
  KyrOrxUnsmartItem* Locate(const KyrOrxSetOfCells& set) const;
  /// The stored item whose output cells equal `set`, null when none (whatever the key).
  KyrOrxUnsmartItem* LocateByOutput(const KyrOrxSetOfCells& set) const;
  /// The number of items.
  int Size() const { return static_cast<int>(items_.size()); }
  /// The item at 0-based `index` (within 0..Size()-1).
  KyrOrxUnsmartItem* Get(int index) const { return items_[static_cast<size_t>(index)]; }
  /// The key selector.
  int GetKey() const { return key_; }

 private:
  int key_;
  std::vector<KyrOrxUnsmartItem*> items_;
};

/// The debugging check of unsmart geometry after an operator run: places where connected cells
/// of an input body on one support became result cells on several geometries, so that the
/// result carries objects in excess. It never changes the model and never fails the operator.
///
/// The check asks the operator's cell tracker for the sources of every edge and face of the
/// result in every input body, widens each source to its patch of connected cells on one
/// support (KyrOrxConnectedCellsSameSupport), groups the result cells by patch, refines the
/// groups (dimension, geometry type, connexity, sharp junctions) and keeps a group as an
/// anomaly when its result cells are two or more and do not all lie on one geometry; anomalies
/// are kept only when every input body agrees, and result cells without source in some input
/// body give cross-body anomalies.
///
/// Reports (debugging only, into the directory of "Zub_IMAGE_DOS_DIR" (its "LOG" folder) or
/// "Zub_Nox_TMP"): the statistics file "DumpStatisticsUnsmartGeometry.txt", the summary
/// ".OrxUnsmartGeometry.CSV" and one detail file per step.
class KyrOrxUnsmartGeometryChecker {
 public:
  /// Releases the bodies and deletes the tracker and the lists.
  ~KyrOrxUnsmartGeometryChecker();
  KyrOrxUnsmartGeometryChecker(const KyrOrxUnsmartGeometryChecker&) = delete;
  KyrOrxUnsmartGeometryChecker& operator=(const KyrOrxUnsmartGeometryChecker&) = delete;
  KYR_DECLARE_POOL();

  /// The value of "KyrOrxUnsmartGeometry" (read once; 0 when debugging is not available).
  static int GetUnsmartGeometryLevel();
  /// Whether the check is active: the level is 1 or 2.
  static bool IsUnsmartGeometryCheckActive();
  /// False for a null identifier and for "BodyDatumiser", true otherwise.
  static bool IsUnsmartCheckPertinent(const KyrString* operatorId);

  /// A checker of `op`'s run from `inputBodies` (duplicates are removed from the list itself) to
  /// `result`; null after a null report for a null operator or result.
  static KyrOrxUnsmartGeometryChecker* Create(KyrTopOperator* op, KyrListPtrKyrBody& inputBodies,
                                              KyrBody* result);

  /// Runs the check with the operator's cell tracker: 0 after a complete check (also when an
  /// inconsistency stopped it early, after a null report); 0x80004005 when no tracker can be
  /// made ("Cell Tracker Creation Failed (No Journal)" on the trace output).
  int Run();
  /// Runs the check with `tracker` (owned from then on) in place of the operator's; the
  /// tracker is configured for multi-dimension tracking. 0x80004005 for a null tracker.
  int RunWithTracker(KyrOrxCellTracker* tracker);

  /// The anomalies of the first input body, plus its cross-body anomalies when there are some.
  int GetNbAnomalies() const;
  /// The anomalies as the input body at `index` sees them (after Run), null out of range.
  const KyrOrxUnsmartList* GetAnomalies(int index) const;

  // KyrOrxUnsmartGeometryChecker_Reports.cpp
  /// Writes the summary line and the detail file of this step; nothing when there is no
  /// anomaly or no input body, or without a report directory.
  void WriteReports();
  /// Appends "OK, " and "OK" (anomalies found) or "KO" (none) to the statistics file.
  void WriteStatistics();
  /// The text of the summary line and of the detail file of step `step` (what WriteReports
  /// writes), and the dimension tag of the detail file name ("Dim2" or "Dim1").
  void BuildReports(unsigned step, std::string& summary, std::string& detail,
                    std::string& dimensionTag) const;

 private:
  KyrOrxUnsmartGeometryChecker(KyrTopOperator* op, const KyrListPtrKyrBody& inputs,
                               KyrBody* result);
  // The steps of RunWithTracker.
  void CollectCandidates(std::vector<KyrCellHashTable*>& noSource);
  void RefineByInputs(KyrOrxUnsmartList& list);
  void SplitByOutputs(KyrOrxUnsmartList& list);
  void HarmoniseBodies();
  void DropUnsmartFree(KyrOrxUnsmartList& list);
  void CrossBodies(const std::vector<KyrCellHashTable*>& noSource);
  void IntersectBodies();
  bool SharpLinked(KyrCell* a, KyrCell* b) const;
  void ClearLists();

  KyrTopOperator* operator_;
  KyrListPtrKyrBody inputBodies_;
  KyrBody* result_;
  KyrOrxCellTracker* tracker_ = nullptr;
  std::vector<KyrOrxUnsmartList*> byInputs_;
  std::vector<KyrOrxUnsmartList*> byOutputs_;
  std::vector<int> bodyOrder_;
  std::vector<KyrOrxUnsmartList*> crossBodies_;
  unsigned char hasCrossBodies_ = 0;
  std::vector<class KyrOrxConnectedCellsSameSupport*> supports_;
};
