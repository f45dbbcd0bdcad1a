#pragma once

#include <vector>

#include "KyrMathBox.h"
#include "KyrMathPoint.h"

class KyrSubdArrayOccurenceP;
class KyrSubdBoxSweep;
class KyrSubdOccurence;

/// The box record of a sweep: one occurrence with its box and the nearest and farthest
/// distances of that box from the sweep's reference point.
class KyrSubdBoxSweepRecord {
 public:
  /// An empty record of `owner` (index -1, no occurrence, empty box, invalid).
  explicit KyrSubdBoxSweepRecord(KyrSubdBoxSweep* owner);

  /// Takes the occurrence at `index` of the owner's array; its box is filled by GetMathBox.
  /// An index outside the array or a null occurrence raises 0x2000d.
  void AttachByIndex(int index);
  /// Takes `candidate`, an occurrence outside the owner's array (index -1); a null one raises
  /// 0x2000d.
  void AttachCandidate(KyrSubdOccurence* candidate);
  /// Computes the near and far distances from the owner's reference point; a record without
  /// occurrence raises 0x2000d.
  void ComputeDistances();

  /// Ascending near distance.
  static bool ByNearDistance(const KyrSubdBoxSweepRecord* a, const KyrSubdBoxSweepRecord* b);
  /// Descending far distance.
  static bool ByFarDistance(const KyrSubdBoxSweepRecord* a, const KyrSubdBoxSweepRecord* b);
  /// Whether the box of `other` may still meet this one within `tolerance`: this record's far
  /// distance, widened by twice the tolerance (boxes apart by less than the tolerance on every
  /// axis are less than that apart in space), is not below the near distance of `other`. When it
  /// is below, no box later in the near order can meet this one either.
  bool MayReach(const KyrSubdBoxSweepRecord& other, double tolerance) const;

  int GetIndex() const { return index_; }
  KyrSubdOccurence* GetOccurrence() const { return occurrence_; }
  const KyrMathBox& GetBox() const { return box_; }
  double GetNearDistance() const { return near_; }
  double GetFarDistance() const { return far_; }
  bool IsValid() const { return valid_; }

 private:
  KyrSubdBoxSweep* owner_;
  int index_ = -1;
  KyrSubdOccurence* occurrence_ = nullptr;
  KyrMathBox box_;
  double far_ = 0.0;
  double near_ = 0.0;
  bool valid_ = false;
};

/// The box sweep: finds the pairs of occurrences whose boxes meet within the factory
/// resolution without comparing every two boxes. The records are sorted by the nearest and by
/// the farthest distance of their boxes from the low corner of the union of all boxes; a box
/// can only meet the boxes whose near distance is below its own far distance.
///
/// A platform error met while the sweep is built leaves it invalid (it then finds nothing);
/// the engine's own errors pass through.
class KyrSubdBoxSweep {
 public:
  /// A sweep over `occurrences` (not owned; may be null: the sweep is valid and finds
  /// nothing). A null entry raises 0x2000d.
  explicit KyrSubdBoxSweep(KyrSubdArrayOccurenceP* occurrences);
  ~KyrSubdBoxSweep();
  KyrSubdBoxSweep(const KyrSubdBoxSweep&) = delete;
  KyrSubdBoxSweep& operator=(const KyrSubdBoxSweep&) = delete;

  /// Appends to `first` and `second` (both required, else 0x2000d) every pair of distinct
  /// members whose boxes meet, the member earlier in the near-distance order in `first`.
  void FindIntersectingPairs(KyrSubdArrayOccurenceP* first, KyrSubdArrayOccurenceP* second);
  /// The pairs of FindIntersectingPairs, then, for every occurrence c of `candidates` (may be
  /// null; a null entry raises 0x2000d), each member whose box meets c's box in `first` with c
  /// in `second`.
  void FindPairs(KyrSubdArrayOccurenceP* first, KyrSubdArrayOccurenceP* second,
                 KyrSubdArrayOccurenceP* candidates);

  /// Whether the sweep was built without error.
  bool IsValid() const { return valid_ == 1; }
  /// The occurrence at `index` of the swept array; an index out of range raises 0x2000d.
  KyrSubdOccurence* GetOccurrence(int index) const;
  /// The low corner of the union of all boxes.
  KyrMathPoint GetReferencePoint() const { return globalBox_.GetLow(); }
  /// The tolerance of every box comparison: the factory resolution.
  double GetTolerance() const { return tolerance_; }

 private:
  friend void KyrSubdBoxSweepSearch(KyrSubdBoxSweep* sweep, KyrSubdBoxSweepRecord* probe,
                                    KyrSubdArrayOccurenceP* found);

  KyrSubdArrayOccurenceP* occurrences_;
  KyrMathBox globalBox_;
  std::vector<KyrSubdBoxSweepRecord*> records_;
  int valid_ = 0;
  double tolerance_ = 0.0;
  std::vector<KyrSubdBoxSweepRecord*> byNear_;
  std::vector<KyrSubdBoxSweepRecord*> byFar_;
};

/// Appends to `found` the occurrences of `sweep` whose boxes meet the box of `probe` (distances
/// computed), bounding the range by binary search on both sorted lists. 0x2000d for a missing
/// argument.
void KyrSubdBoxSweepSearch(KyrSubdBoxSweep* sweep, KyrSubdBoxSweepRecord* probe,
                           KyrSubdArrayOccurenceP* found);
