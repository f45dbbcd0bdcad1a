#pragma once

#include <cstdint>

#include "KyrMathBox.h"

class KyrSubdCandidateReference;
class KyrSubdOccurence;

/// A candidate occurrence of a local intersection check with its bounding box and its nearest
/// and farthest distances to the reference point (the low corner of the reference's box), so
/// that candidates can be sorted and those that cannot be nearer than the current best pruned.
///
/// Errors: the engine internal error 0x2000d when a candidate is taken from a missing reference
/// or at an index outside the reference's occurrences.
class KyrSubdReferenceCandidate {
 public:
  /// A record of `reference` (not owned; may be null): index -1, no occurrence, an empty box,
  /// distances 0, not valid.
  explicit KyrSubdReferenceCandidate(const KyrSubdCandidateReference* reference);
  /// The same without reference.
  KyrSubdReferenceCandidate();

  /// Back to the state of construction, the reference kept.
  void Reset();
  /// Takes the reference's occurrence of `index`, its box and the index, then the distances.
  void SetFromReference(int index);
  /// Stores `occurrence` and its box (when not null); the index becomes -1 unless `keepIndex`
  /// is non-zero; with a reference the distances are computed and the record becomes valid.
  void SetOccurrence(KyrSubdOccurence* occurrence, int keepIndex);
  /// With a reference and an occurrence: the minimum distance (from the reference point to the
  /// box) and the maximum distance (to the farthest corner of the box); nothing otherwise.
  void ComputeDistances();
  double GetMinDistance() const { return minDistance_; }
  double GetMaxDistance() const { return maxDistance_; }
  /// Points `box` at the candidate's box.
  void GetBox(const KyrMathBox*& box) const { box = &box_; }
  /// Copies the index into `index`.
  void GetIndex(int& index) const { index = index_; }
  KyrSubdOccurence* GetOccurrence() const { return occurrence_; }
  bool IsValid() const { return valid_ == 1; }
  /// For a valid record and a given `other`: 1 when this maximum distance exceeds other's
  /// minimum distance, else -1; 2 otherwise.
  int CanBeNearerThan(const KyrSubdReferenceCandidate* other) const;

  /// Sort order by decreasing maximum distance, a null record after the others (qsort style,
  /// on pointers to records).
  static int CompareByMaxDistance(const void* a, const void* b);
  /// Sort order by increasing minimum distance, a null record after the others.
  static int CompareByMinDistance(const void* a, const void* b);

 private:
  const KyrSubdCandidateReference* reference_;
  int32_t index_ = -1;
  KyrSubdOccurence* occurrence_ = nullptr;
  KyrMathBox box_;
  double maxDistance_ = 0.0;
  double minDistance_ = 0.0;
  int32_t valid_ = 0;
};
