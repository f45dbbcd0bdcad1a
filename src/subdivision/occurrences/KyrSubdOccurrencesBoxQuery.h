#pragma once

#include "KyrMathBox.h"
#include "KyrRawColl.h"

class KyrSubdArrayOccurenceP;
class KyrSubdOccurence;
class KyrSubdOccurrenceBoxIndex;

/// The box entry of one occurrence for an occurrence box index: the occurrence, its position in
/// the index's occurrence array (-1 when it has none, as for a query entry), its box and the
/// range of distances between the index's reference point and the points of the box: dmax, the
/// length of the vector whose coordinates are per axis the larger of |low - P| and |high - P|,
/// and dmin, the distance from P to the box (0 when P lies in it).
class KyrSubdOccurrenceBoxEntry {
 public:
  /// An entry owned by `index` (not null for an entry that is queried or indexed) for
  /// `occurrence` at `position` with `box` (an empty box stands for no box).
  KyrSubdOccurrenceBoxEntry(KyrSubdOccurrenceBoxIndex* index, int position,
                            KyrSubdOccurence* occurrence, const KyrMathBox& box);

  KyrSubdOccurrenceBoxIndex* GetIndex() const { return index_; }
  int GetPosition() const { return position_; }
  KyrSubdOccurence* GetOccurrence() const { return occurrence_; }
  const KyrMathBox& GetBox() const { return box_; }
  /// Whether the entry has a box.
  bool HasBox() const { return !box_.IsEmpty(); }
  /// Whether the distance range is computed.
  bool IsComputed() const { return computed_; }
  double GetMinDistance() const { return dmin_; }
  double GetMaxDistance() const { return dmax_; }
  /// Computes the distance range from the owning index's reference point (an entry without
  /// index or box, or an index without box, raises the engine internal error 0x2000d).
  void ComputeDistances();

 private:
  KyrSubdOccurrenceBoxIndex* index_;
  int position_;
  KyrSubdOccurence* occurrence_;
  KyrMathBox box_;
  double dmax_ = 0.0;
  double dmin_ = 0.0;
  bool computed_ = false;
};

/// An occurrence box index: a set of occurrences (the array it is made on, not owned) with one
/// box entry each, a global box around the entries' boxes whose low corner is the reference point
/// of every distance, and the entries in two sorted lists (by minimum distance increasing, by
/// maximum distance decreasing; both indexed from 1). A query narrows the candidates by their
/// distance ranges before it tests their boxes.
///
/// Errors: the engine internal error 0x2000d (missing arguments, positions outside the array,
/// an index without box, a null entry in a sorted list).
class KyrSubdOccurrenceBoxIndex {
 public:
  /// An empty index on `occurrences` (not owned; may be null until entries are added).
  explicit KyrSubdOccurrenceBoxIndex(KyrSubdArrayOccurenceP* occurrences);
  /// Deletes the entries.
  ~KyrSubdOccurrenceBoxIndex();
  KyrSubdOccurrenceBoxIndex(const KyrSubdOccurrenceBoxIndex&) = delete;
  KyrSubdOccurrenceBoxIndex& operator=(const KyrSubdOccurrenceBoxIndex&) = delete;

  /// Adds the entry of the occurrence at `position` of the array with `box`; the global box
  /// grows to hold it and the sorted lists must be built again. A position outside the array
  /// raises 0x2000d.
  KyrSubdOccurrenceBoxEntry* AddEntry(int position, const KyrMathBox& box);
  /// Computes every entry's distance range and builds the two sorted lists.
  void BuildSortedLists();
  /// Whether the sorted lists are built for the current entries.
  bool HasSortedLists() const { return sorted_; }

  /// Empties `output` and appends the occurrences of the set whose boxes meet the box of
  /// `query` within the factory resolution (an entry of this index, made with position -1 for
  /// an occurrence outside the set; its range is computed when it is not yet). Null arguments
  /// raise 0x2000d.
  void RetrieveIntersecting(KyrSubdOccurrenceBoxEntry* query, KyrSubdArrayOccurenceP* output);
  /// The occurrence at `position` (0 .. count - 1) of the array; no array or a position outside
  /// raises 0x2000d.
  KyrSubdOccurence* GetOccurrence(int position) const;
  /// The low corner of the global box; an index without box raises 0x2000d.
  void GetReferencePoint(KyrMathPoint& point) const;
  /// The global box (empty while no entry has a box).
  const KyrMathBox& GetBox() const { return box_; }

 private:
  KyrSubdArrayOccurenceP* occurrences_;
  KyrMathBox box_;
  KyrRawCollPV entries_;
  KyrRawCollPV byMinDistance_;
  KyrRawCollPV byMaxDistance_;
  bool sorted_ = false;
};
