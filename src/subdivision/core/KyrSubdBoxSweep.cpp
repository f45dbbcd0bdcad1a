// The box sweep of the intersection check: pairs of occurrences whose boxes meet, found on two
// lists of box records sorted by their nearest and farthest distance from one reference point.

#include "KyrSubdBoxSweep.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "KyrError.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdSettings.h"
#include "KyrTopObjInternalError.h"

namespace {

// Per axis, the distance from `c` to the interval [low, high] (0 inside) and to its farther end.
void AxisDistances(double c, double low, double high, double& nearest, double& farthest) {
  // For [3, 5], c = 0 gives nearest 3 and farthest 5, and c = 4 gives 0 and 1. The case above
  // `high` matters for candidates, whose boxes may lie on any side of the reference point.
  nearest = c < low ? low - c : (c > high ? c - high : 0.0);
  farthest = std::max(std::fabs(c - low), std::fabs(c - high));
}

// Whether `error` is one of the platform's own errors, which leave a sweep invalid; the
// engine's internal errors and the marks of owed members are not.
bool IsPlatformError(const KyrError& error) {
  if (KyrTopObjInternalError::IsNotYetBuilt(error)) return false;
  return dynamic_cast<const KyrSubdInternalError*>(&error) == nullptr;
}

}  // namespace

// ---- records ---------------------------------------------------------------------------------

KyrSubdBoxSweepRecord::KyrSubdBoxSweepRecord(KyrSubdBoxSweep* owner) : owner_(owner) {}

void KyrSubdBoxSweepRecord::AttachByIndex(int index) {
  if (!owner_) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* occurrence = owner_->GetOccurrence(index);
  if (!occurrence) KyrSubdBlockThrowInternalError();
  index_ = index;
  occurrence_ = occurrence;
  // Starts from an empty box so that nothing of an earlier attachment remains; the distances stay
  // stale until ComputeDistances runs.
  box_.SetToEmpty();
  occurrence->GetMathBox(box_);
  valid_ = true;
}

void KyrSubdBoxSweepRecord::AttachCandidate(KyrSubdOccurence* candidate) {
  if (!candidate) KyrSubdBlockThrowInternalError();
  // The index -1 marks an occurrence that has no place in the owner's array, so it must not be
  // passed to GetOccurrence.
  index_ = -1;
  occurrence_ = candidate;
  box_.SetToEmpty();
  candidate->GetMathBox(box_);
  valid_ = true;
}

void KyrSubdBoxSweepRecord::ComputeDistances() {
  if (!owner_ || !occurrence_) KyrSubdBlockThrowInternalError();
  // An empty box has no corners to measure. Its record still goes into both sorted lists, at
  // distance 0.
  if (box_.IsEmpty()) {
    near_ = far_ = 0.0;
    return;
  }
  const KyrMathPoint reference = owner_->GetReferencePoint();
  const KyrMathPoint& low = box_.GetLow();
  const KyrMathPoint& high = box_.GetHigh();
  double n[3];
  double f[3];
  AxisDistances(reference.GetX(), low.GetX(), high.GetX(), n[0], f[0]);
  AxisDistances(reference.GetY(), low.GetY(), high.GetY(), n[1], f[1]);
  AxisDistances(reference.GetZ(), low.GetZ(), high.GetZ(), n[2], f[2]);
  // The per-axis values combine into the distances to the nearest and farthest points of the box:
  // nearest values 3, 4 and 0 give 5.
  near_ = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  far_ = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
}

bool KyrSubdBoxSweepRecord::ByNearDistance(const KyrSubdBoxSweepRecord* a,
                                           const KyrSubdBoxSweepRecord* b) {
  // The comparison is strict, as the standard sorts require; equal distances must compare false
  // both ways.
  return a->near_ < b->near_;
}

bool KyrSubdBoxSweepRecord::ByFarDistance(const KyrSubdBoxSweepRecord* a,
                                          const KyrSubdBoxSweepRecord* b) {
  return a->far_ > b->far_;
}

bool KyrSubdBoxSweepRecord::MayReach(const KyrSubdBoxSweepRecord& other, double tolerance) const {
  // With a far distance of 5 and a tolerance of 0.5, a near distance of 6 is still reached and 6.2
  // is not.
  return far_ + 2.0 * tolerance >= other.near_;
}

// ---- sweep -----------------------------------------------------------------------------------

KyrSubdBoxSweep::KyrSubdBoxSweep(KyrSubdArrayOccurenceP* occurrences) : occurrences_(occurrences) {
  try {
    tolerance_ = GetFactoryResolution();
    if (occurrences_) {
      const int count = occurrences_->GetCount();
      records_.reserve(count);
      for (int i = 0; i < count; ++i) {
        records_.push_back(new KyrSubdBoxSweepRecord(this));
        // The record is stored before it is attached, so if attaching raises, it is already in
        // records_ and can be deleted from there.
        records_.back()->AttachByIndex(i);
        if (i == 0)
          globalBox_ = records_.back()->GetBox();
        else
          globalBox_.AddInside(records_.back()->GetBox());
      }
      byNear_.reserve(count);
      byFar_.reserve(count);
      // Needs a second loop: the reference point is the low corner of the union, which is final
      // only once every box has been added.
      for (KyrSubdBoxSweepRecord* record : records_) {
        record->ComputeDistances();
        byNear_.push_back(record);
        byFar_.push_back(record);
      }
      // Stable sorts keep the array's order among equal distances.
      std::stable_sort(byNear_.begin(), byNear_.end(), KyrSubdBoxSweepRecord::ByNearDistance);
      std::stable_sort(byFar_.begin(), byFar_.end(), KyrSubdBoxSweepRecord::ByFarDistance);
    }
  } catch (const KyrError& error) {
    // A constructor that throws never gets its destructor run, so the records are deleted here
    // before the error goes on.
    if (!IsPlatformError(error)) {
      for (KyrSubdBoxSweepRecord* record : records_) delete record;
      throw;
    }
    // The constructor ends normally with valid_ still 0, so the destructor will delete the
    // records. The sorted lists may be partly filled or unsorted, which is why the searches test
    // IsValid first.
    return;
  }
  // Also reached for a null array, which gives a valid sweep without records.
  valid_ = 1;
}

KyrSubdBoxSweep::~KyrSubdBoxSweep() {
  occurrences_ = nullptr;
  // byNear_ and byFar_ hold the same pointers as records_, so deleting through this one list frees
  // each record once.
  for (KyrSubdBoxSweepRecord* record : records_) delete record;
  records_.clear();
  byNear_.clear();
  byFar_.clear();
  valid_ = 0;
}

// Reads the caller's array at the time of the call, while the indices date from construction; the
// array must therefore outlive the sweep and keep its order.
KyrSubdOccurence* KyrSubdBoxSweep::GetOccurrence(int index) const {
  if (!occurrences_ || index < 0 || index >= occurrences_->GetCount())
    KyrSubdBlockThrowInternalError();
  return (*occurrences_)[index];
}

void KyrSubdBoxSweep::FindIntersectingPairs(KyrSubdArrayOccurenceP* first,
                                            KyrSubdArrayOccurenceP* second) {
  if (!first || !second) KyrSubdBlockThrowInternalError();
  if (!IsValid() || !occurrences_ || byNear_.empty()) return;
  for (size_t i = 0; i < byNear_.size(); ++i) {
    const KyrSubdBoxSweepRecord* r = byNear_[i];
    // Starting at i + 1 meets each pair once and never pairs a record with itself. Near distances
    // ascend, so the first one out of reach ends the walk for r.
    for (size_t j = i + 1; j < byNear_.size() && r->MayReach(*byNear_[j], tolerance_); ++j) {
      const KyrSubdBoxSweepRecord* s = byNear_[j];
      // Being in reach is necessary but not enough: two boxes can be equally far from the
      // reference point in different directions, so the boxes themselves decide.
      if (!r->GetBox().Intersects(s->GetBox(), tolerance_)) continue;
      if (r->GetIndex() < 0 || s->GetIndex() < 0) continue;
      first->Add(GetOccurrence(r->GetIndex()));
      second->Add(GetOccurrence(s->GetIndex()));
    }
  }
}

void KyrSubdBoxSweep::FindPairs(KyrSubdArrayOccurenceP* first, KyrSubdArrayOccurenceP* second,
                                KyrSubdArrayOccurenceP* candidates) {
  if (!first || !second) KyrSubdBlockThrowInternalError();
  FindIntersectingPairs(first, second);
  if (!candidates) return;
  // One record serves all candidates. It is not in records_ or the sorted lists, so it is never
  // found as a member nor deleted by the sweep.
  KyrSubdBoxSweepRecord probe(this);
  for (int c = 0; c < candidates->GetCount(); ++c) {
    KyrSubdOccurence* candidate = (*candidates)[c];
    if (!candidate) KyrSubdBlockThrowInternalError();
    probe.AttachCandidate(candidate);
    // Must follow each attachment, because the search compares the probe's near and far distances,
    // which would otherwise be those of the previous candidate.
    probe.ComputeDistances();
    KyrSubdArrayOccurenceP found(8);
    KyrSubdBoxSweepSearch(this, &probe, &found);
    for (int k = 0; k < found.GetCount(); ++k) {
      if (!found[k]) KyrSubdBlockThrowInternalError();
      first->Add(found[k]);
      second->Add(candidate);
    }
  }
}

void KyrSubdBoxSweepSearch(KyrSubdBoxSweep* sweep, KyrSubdBoxSweepRecord* probe,
                           KyrSubdArrayOccurenceP* found) {
  if (!sweep || !probe || !found) KyrSubdBlockThrowInternalError();
  // The sweep must be valid because the binary searches below rely on fully sorted lists.
  if (!sweep->IsValid() || sweep->byNear_.empty() || probe->GetBox().IsEmpty()) return;
  const double tolerance = sweep->GetTolerance();
  // The records whose near distance the probe's far distance reaches: a prefix of the
  // near-distance list; those whose far distance reaches the probe's near distance: a prefix of
  // the far-distance list. Only records in both can meet the probe.
  const auto& byNear = sweep->byNear_;
  const auto& byFar = sweep->byFar_;
  // Finds the first record the probe cannot reach. With a probe far distance of 5, tolerance 0 and
  // near distances 1, 3, 5, 7, the end falls on 7.
  const auto nearEnd = std::upper_bound(
      byNear.begin(), byNear.end(), probe,
      [tolerance](const KyrSubdBoxSweepRecord* p, const KyrSubdBoxSweepRecord* r) {
        return !p->MayReach(*r, tolerance);
      });
  // Far distances descend, so the records that reach the probe come first. With a probe near
  // distance of 4, tolerance 0 and far distances 9, 6, 4, 2, the end falls on 2.
  const auto farEnd = std::partition_point(
      byFar.begin(), byFar.end(),
      [probe, tolerance](const KyrSubdBoxSweepRecord* r) { return r->MayReach(*probe, tolerance); });
  // Every hit lies in both prefixes, so walking the shorter one is enough. The order of `found`
  // follows the list walked and can differ from one probe to the next.
  const bool walkNear = nearEnd - byNear.begin() <= farEnd - byFar.begin();
  const auto begin = walkNear ? byNear.begin() : byFar.begin();
  const auto end = walkNear ? nearEnd : farEnd;
  for (auto it = begin; it != end; ++it) {
    const KyrSubdBoxSweepRecord* record = *it;
    if (!record->GetBox().Intersects(probe->GetBox(), tolerance)) continue;
    if (record->GetIndex() < 0) continue;
    found->Add(sweep->GetOccurrence(record->GetIndex()));
  }
}
