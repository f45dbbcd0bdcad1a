#pragma once

#include <cstdint>
#include <vector>

#include "KyrOrxHashTable.h"
#include "KyrSubdArrayContourMaxP.h"
#include "KyrSubdArrayContourMinP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdTypes.h"

class KyrSubdArrayConnectorP;
class KyrSubdBar;
class KyrSubdContourMax;
class KyrSubdGraph;
class KyrSubdInternalError;
class KyrSubdOrientedConnectedBarSet;
class KyrSubdPath;

/// The available bars of one connected part of a face decomposition graph, with the min and max
/// contours its walk finds and the cutting paths of its oriented walks (owned). Members are held
/// in a pointer table that iterates in insertion order; the set counts its interior bars
/// (exterior flag FALSE).
///
/// Errors: the engine internal error (0x2000d) for a null bar, a bar the table does not hold or
/// an exterior flag other than TRUE or FALSE; 0x20010 for a double trace (MakeDoubleTraceError).
class KyrSubdConnectedBarSet {
 public:
  /// An empty set whose table is sized for `sizeHint` bars.
  explicit KyrSubdConnectedBarSet(uint32_t sizeHint);
  KyrSubdConnectedBarSet(const KyrSubdConnectedBarSet&) = delete;
  KyrSubdConnectedBarSet& operator=(const KyrSubdConnectedBarSet&) = delete;
  /// Deletes the cutting paths (an empty slot raises the internal error); bars and contours stay.
  virtual ~KyrSubdConnectedBarSet();

  /// The bar enters the set (owning set this one), counted when interior.
  void InsertBar(KyrSubdBar* bar);
  /// The bar leaves the set; a bar the set does not hold raises the internal error.
  void RemoveBar(KyrSubdBar* bar);
  /// The interior count follows a bar's exterior flag changing from `oldFlag` to `newFlag`.
  void UpdateInternalCount(KyrSubdBoolean oldFlag, KyrSubdBoolean newFlag);
  /// TRUE when the set holds an interior bar.
  KyrSubdBoolean HasInternalBars() const;
  /// Whether the set holds `bar`.
  bool ContainsBar(KyrSubdBar* bar) const;
  /// Number of member bars.
  int GetBarCount() const { return _Bars.Size(); }
  /// Member `i` in table order.
  KyrSubdBar* GetBar(int i) const;

  // ---- Walk into contours (KyrSubdConnectedBarSet_Walk.cpp) --------------------------------

  /// One item of the walk's work stack: the set it walks and, while it waits for the walk of an
  /// oriented set carved out of it, what it resumes with.
  struct WorkItem {
    explicit WorkItem(KyrSubdConnectedBarSet* walked) : set(walked) {}
    KyrSubdConnectedBarSet* set;
    KyrSubdOrientedConnectedBarSet* carved = nullptr;
    int internalAnswer = 2;
    int markAnswer = 2;
    KyrSubdBar* resumeBar = nullptr;
    KyrSubdPath* resumePath = nullptr;
    KyrSubdPath* walk = nullptr;
    KyrSubdArrayPathP* closedPaths = nullptr;
    KyrSubdArrayConnectorP* branching = nullptr;
  };

  /// Walks the set into min and max contours and merges its max contours into one. On an error
  /// every bar of the set is removed from the graph and deleted before the error goes on.
  virtual void BuildContours(KyrSubdGraph* graph);
  /// Runs the work stack that starts with this set.
  void RunContourWorklist(KyrSubdGraph* graph);
  /// One step of the walk of the item at the end of `stack`.
  void WalkStep(KyrSubdGraph* graph, std::vector<WorkItem*>& stack);
  /// The bar a new walk starts from, or null.
  KyrSubdBar* ChooseStartBar();
  /// Takes ownership of a cutting path, without the bars the held ones have already.
  void AddCuttingPath(KyrSubdPath* path);
  /// Rebuilds and merges several max contours into one (KyrSubdCBSIntError 0x20004 when they
  /// cannot be merged).
  void MergeMaxContours(KyrSubdGraph* graph);
  /// The sum of the bar counts of the max contours' paths.
  int CountMaxContourBars() const;
  /// Closes a walk.
  virtual void CloseWalk(KyrSubdPath* walk, KyrSubdArrayConnectorP& branching,
                         KyrSubdArrayPathP& closedPaths);
  /// Side positions against the oriented set being carved.
  virtual void InitSidePositions(KyrSubdOrientedConnectedBarSet* carved);
  /// Positions of the connectors between on-boundary bars.
  virtual void PositionBoundaryConnectors(KyrSubdOrientedConnectedBarSet* carved,
                                          KyrSubdGraph* graph, int mode);
  /// The single max contour of the set, which receives the set's min contours as regions
  /// (another count raises KyrSubdCBSIntError 0x20004).
  virtual KyrSubdContourMax* TakeMaxContour(int mode);
  /// The single max contour, with the same check; nothing appended.
  KyrSubdContourMax* GetMaxContour() const;
  /// The next bar of a walk.
  virtual KyrSubdBar* NextBar(KyrSubdBar* current, KyrSubdPath* walk,
                              KyrSubdArrayConnectorP& branching);
  /// FALSE for a plain set.
  virtual KyrSubdBoolean IsOriented() const { return KyrSubdBooleanFalse; }
  /// Moves into `carved` every bar of the set inside its path.
  void Carve(KyrSubdOrientedConnectedBarSet* carved, KyrSubdGraph* graph, int mode);
  /// Positions the remaining bars one by one.
  void PositionBars(KyrSubdPath* carvingPath);
  /// Positions the remaining bars by groups.
  void PositionBarGroups(KyrSubdPath* carvingPath);
  /// Dissolves into `carved` the max contours lying inside its path.
  void AbsorbEnclosedMaxContours(KyrSubdOrientedConnectedBarSet* carved);
  /// Writes the double-trace lines to the trace output and answers a new internal error 0x20010
  /// for the caller to throw. Under the model-dump switch "ErrorDoubleTrace", inside a session
  /// whose parameters hold a software configuration, the model edges of the bar's engine edges
  /// and a body holding them (made in the first edge's factory) are first saved to the dump; a
  /// bar with an engine edge without model edge saves nothing.
  static KyrSubdInternalError* MakeDoubleTraceError(KyrSubdBar* bar);

  KyrOrxHashTable _Bars;
  KyrSubdArrayContourMinP _MinContours;
  KyrSubdArrayContourMaxP _MaxContours;
  KyrSubdArrayPathP _CuttingPaths;
  int32_t _InternalCount = 0;
};
