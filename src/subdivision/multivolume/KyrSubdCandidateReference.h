#pragma once

class KyrMathBox;
class KyrSubdOccurence;

/// What the candidates of a local intersection check are measured against: a box, whose low
/// corner is the reference point, and the indexed occurrences that may be taken as candidates
/// (KyrSubdReferenceCandidate::SetFromReference).
class KyrSubdCandidateReference {
 public:
  virtual ~KyrSubdCandidateReference() = default;
  /// The reference's box.
  virtual const KyrMathBox& GetReferenceBox() const = 0;
  /// The number of occurrences that can be taken by index.
  virtual int GetOccurrenceCount() const = 0;
  /// The occurrence of 0-based `index` (below GetOccurrenceCount).
  virtual KyrSubdOccurence* GetOccurrence(int index) const = 0;
};
