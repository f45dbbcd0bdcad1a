// Candidates of a local intersection check, measured from a reference point.

#include "KyrSubdReferenceCandidate.h"

#include <algorithm>
#include <cmath>

#include "KyrSubdCandidateReference.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"

namespace {

// Both comparisons on pointers to records: two nulls are equal, a null goes after a record.
template <typename Less>
int Compare(const void* a, const void* b, Less before) {
  // The sort hands over addresses of array slots, and each slot is itself a pointer to a record,
  // hence the double indirection.
  const auto* first = *static_cast<const KyrSubdReferenceCandidate* const*>(a);
  const auto* second = *static_cast<const KyrSubdReferenceCandidate* const*>(b);
  if (!first && !second) return 0;
  if (!first) return 1;
  if (!second) return -1;
  return before(*first, *second);
}

}  // namespace

KyrSubdReferenceCandidate::KyrSubdReferenceCandidate(const KyrSubdCandidateReference* reference)
    : reference_(reference) {}

KyrSubdReferenceCandidate::KyrSubdReferenceCandidate() : reference_(nullptr) {}

void KyrSubdReferenceCandidate::Reset() {
  index_ = -1;
  occurrence_ = nullptr;
  box_.SetToEmpty();
  maxDistance_ = minDistance_ = 0.0;
  valid_ = 0;
}

void KyrSubdReferenceCandidate::SetFromReference(int index) {
  if (!reference_) KyrSubdBlockThrowInternalError();
  if (index < 0 || index >= reference_->GetOccurrenceCount()) KyrSubdBlockThrowInternalError();
  // The index is stored after this call because keepIndex 0 makes SetOccurrence put it back to -1.
  SetOccurrence(reference_->GetOccurrence(index), 0);
  index_ = index;
}

void KyrSubdReferenceCandidate::SetOccurrence(KyrSubdOccurence* occurrence, int keepIndex) {
  occurrence_ = occurrence;
  // Emptying the box first leaves no trace of the former occurrence when the new one is null.
  box_.SetToEmpty();
  if (occurrence_) occurrence_->GetMathBox(box_);
  if (!keepIndex) index_ = -1;
  if (reference_) {
    ComputeDistances();
    valid_ = 1;
  }
}

// Works axis by axis on the box and sums squares, so no corner has to be enumerated. Without a
// reference or an occurrence the distances keep their former values.
void KyrSubdReferenceCandidate::ComputeDistances() {
  if (!reference_ || !occurrence_) return;
  const KyrMathPoint& p = reference_->GetReferenceBox().GetLow();
  const double point[3] = {p.GetX(), p.GetY(), p.GetZ()};
  const double low[3] = {box_.GetLow().GetX(), box_.GetLow().GetY(), box_.GetLow().GetZ()};
  const double high[3] = {box_.GetHigh().GetX(), box_.GetHigh().GetY(), box_.GetHigh().GetZ()};
  double nearSum = 0.0, farSum = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    const double below = low[axis] - point[axis];
    const double above = point[axis] - high[axis];
    // On an axis where the point lies between the two sides both differences are negative or zero,
    // so the gap is 0; a point inside the box thus has minimum distance 0. With low 2, high 5 and
    // the point at 0, below is 2, above is -5 and the gap is 2.
    const double gap = std::max({below, above, 0.0});
    nearSum += gap * gap;
    // The farther of the two sides gives the farthest corner's coordinate on this axis: in the
    // same example max(2, 5) = 5.
    const double reach = std::max(std::fabs(below), std::fabs(above));
    farSum += reach * reach;
  }
  minDistance_ = std::sqrt(nearSum);
  maxDistance_ = std::sqrt(farSum);
}

// Only this record's valid flag is tested, so the distances of `other` must have been computed
// before the call. The comparison is strict: a maximum of 5 against a minimum of 3 gives 1, a
// maximum of 3 against 3 gives -1.
int KyrSubdReferenceCandidate::CanBeNearerThan(const KyrSubdReferenceCandidate* other) const {
  if (valid_ != 1 || !other) return 2;
  return maxDistance_ > other->minDistance_ ? 1 : -1;
}

int KyrSubdReferenceCandidate::CompareByMaxDistance(const void* a, const void* b) {
  return Compare(a, b, [](const KyrSubdReferenceCandidate& x, const KyrSubdReferenceCandidate& y) {
    // Equal distances must answer 0, otherwise the order would contradict itself when the two
    // arguments are exchanged.
    if (x.maxDistance_ == y.maxDistance_) return 0;
    return x.maxDistance_ > y.maxDistance_ ? -1 : 1;
  });
}

// Ascending, the reverse direction of CompareByMaxDistance; null records still go last because
// Compare settles them before the lambda runs.
int KyrSubdReferenceCandidate::CompareByMinDistance(const void* a, const void* b) {
  return Compare(a, b, [](const KyrSubdReferenceCandidate& x, const KyrSubdReferenceCandidate& y) {
    if (x.minDistance_ == y.minDistance_) return 0;
    return x.minDistance_ < y.minDistance_ ? -1 : 1;
  });
}
