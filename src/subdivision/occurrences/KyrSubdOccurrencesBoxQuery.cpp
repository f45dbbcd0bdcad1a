/*
 * Finds the occurrences whose boxes meet a query box by reducing each box to a range of distances
 * from one shared point, so that sorted lists can narrow the candidates before boxes are compared.
 * Entries are added first, then the lists are built, then queries run. Adding another entry clears
 * the sorted flag, and queries answer with an empty output until the lists are built again.
 */
#include "KyrSubdOccurrencesBoxQuery.h"

#include <algorithm>
#include <cmath>

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"

// ---- Entry ------------------------------------------------------------------------------------

KyrSubdOccurrenceBoxEntry::KyrSubdOccurrenceBoxEntry(KyrSubdOccurrenceBoxIndex* index, int position,
                                                     KyrSubdOccurence* occurrence,
                                                     const KyrMathBox& box)
    : index_(index), position_(position), occurrence_(occurrence), box_(box) {}

void KyrSubdOccurrenceBoxEntry::ComputeDistances() {
  if (!index_ || box_.IsEmpty()) KyrSubdBlockThrowInternalError();
  KyrMathPoint p;
  index_->GetReferencePoint(p);
  const double reference[3] = {p.GetX(), p.GetY(), p.GetZ()};
  const double low[3] = {box_.GetLow().GetX(), box_.GetLow().GetY(), box_.GetLow().GetZ()};
  const double high[3] = {box_.GetHigh().GetX(), box_.GetHigh().GetY(), box_.GetHigh().GetZ()};
  double far2 = 0.0;
  double near2 = 0.0;
  // With the reference at 0, an axis running from 2 to 5 adds 25 to far2 and 4 to near2; one
  // running from -3 to 1 adds 9 and 0, as the reference lies within it.
  for (int axis = 0; axis < 3; ++axis) {
    const double toLow = low[axis] - reference[axis];
    const double toHigh = high[axis] - reference[axis];
    const double far = std::max(std::fabs(toLow), std::fabs(toHigh));
    far2 += far * far;
    // The nearest point of the box: the reference coordinate clamped into [low, high].
    double nearest = 0.0;
    if (toLow > 0.0)
      nearest = toLow;
    else if (toHigh < 0.0)
      nearest = -toHigh;
    near2 += nearest * nearest;
  }
  dmax_ = std::sqrt(far2);
  dmin_ = std::sqrt(near2);
  computed_ = true;
}

// ---- Index ------------------------------------------------------------------------------------

namespace {

KyrSubdOccurrenceBoxEntry* EntryAt(const KyrRawCollPV& list, int position) {
  auto* entry = static_cast<KyrSubdOccurrenceBoxEntry*>(list[position]);
  if (!entry) KyrSubdBlockThrowInternalError();
  return entry;
}

int ByMinIncreasing(const void* a, const void* b) {
  const double da = static_cast<const KyrSubdOccurrenceBoxEntry*>(a)->GetMinDistance();
  const double db = static_cast<const KyrSubdOccurrenceBoxEntry*>(b)->GetMinDistance();
  return da < db ? -1 : (da > db ? 1 : 0);
}

int ByMaxDecreasing(const void* a, const void* b) {
  const double da = static_cast<const KyrSubdOccurrenceBoxEntry*>(a)->GetMaxDistance();
  const double db = static_cast<const KyrSubdOccurrenceBoxEntry*>(b)->GetMaxDistance();
  return da > db ? -1 : (da < db ? 1 : 0);
}

// The first position of 1 .. n whose entry passes `beyond` in a list where the entries that pass
// come last; n + 1 when none does. Bisection over the open bounds 0 and n + 1.
template <class Beyond>
int FirstBeyond(const KyrRawCollPV& list, Beyond beyond) {
  int below = 0;
  int above = list.Size() + 1;
  // Entries up to `below` fail the test and those from `above` on pass it. For minimum distances
  // 1, 3, 6, 9 and bmax 5, the middles 2 and 3 are tried and the answer is 3. An empty list gives
  // 1 without reading an entry.
  while (above - below > 1) {
    const int middle = below + (above - below) / 2;
    if (beyond(EntryAt(list, middle)))
      above = middle;
    else
      below = middle;
  }
  return above;
}

}  // namespace

KyrSubdOccurrenceBoxIndex::KyrSubdOccurrenceBoxIndex(KyrSubdArrayOccurenceP* occurrences)
    : occurrences_(occurrences) {}

KyrSubdOccurrenceBoxIndex::~KyrSubdOccurrenceBoxIndex() {
  // The sorted lists hold these same pointers, so the entries are deleted through this list alone.
  for (int i = 1; i <= entries_.Size(); ++i)
    delete static_cast<KyrSubdOccurrenceBoxEntry*>(entries_[i]);
}

KyrSubdOccurrenceBoxEntry* KyrSubdOccurrenceBoxIndex::AddEntry(int position,
                                                               const KyrMathBox& box) {
  // Looked up first, so that a bad position raises before an entry is allocated or the global box
  // grows.
  KyrSubdOccurence* occurrence = GetOccurrence(position);
  auto* entry = new KyrSubdOccurrenceBoxEntry(this, position, occurrence, box);
  entries_.Append(entry);
  box_.AddInside(box);
  // The low corner of the global box may have moved, which would put the computed ranges and both
  // orders out of date.
  sorted_ = false;
  return entry;
}

// Entries without a box stay out of the lists: no query box can meet them.
void KyrSubdOccurrenceBoxIndex::BuildSortedLists() {
  byMinDistance_.RemoveAll();
  byMaxDistance_.RemoveAll();
  for (int i = 1; i <= entries_.Size(); ++i) {
    auto* entry = static_cast<KyrSubdOccurrenceBoxEntry*>(entries_[i]);
    if (!entry->HasBox()) continue;
    // Computed again even for entries that already have a range, since the reference point may
    // have moved since.
    entry->ComputeDistances();
    byMinDistance_.Append(entry);
    byMaxDistance_.Append(entry);
  }
  byMinDistance_.QuickSort(ByMinIncreasing);
  byMaxDistance_.QuickSort(ByMaxDecreasing);
  sorted_ = true;
}

// A one-dimensional sweep on the distance ranges first: the entries whose range meets the
// query's are the ones with dmin <= bmax (a prefix of the first list) and dmax >= bmin (a prefix
// of the second); their number tells when the shorter prefix can stop being walked.
void KyrSubdOccurrenceBoxIndex::RetrieveIntersecting(KyrSubdOccurrenceBoxEntry* query,
                                                     KyrSubdArrayOccurenceP* output) {
  if (!output || !query) KyrSubdBlockThrowInternalError();
  output->RemoveAllFrom(0);
  const double tolerance = GetFactoryResolution();
  // Lists that are not built give an empty output here, not an error.
  if (!query->HasBox() || !query->GetBox().Intersects(box_, tolerance) || !sorted_) return;
  // The range is measured from the query's own index, so it compares with the entries' ranges only
  // when that is this index.
  if (!query->IsComputed()) query->ComputeDistances();
  const double bmin = query->GetMinDistance();
  const double bmax = query->GetMaxDistance();
  const int n = byMinDistance_.Size();
  const int k1 = FirstBeyond(byMinDistance_, [bmax](const KyrSubdOccurrenceBoxEntry* e) {
    return e->GetMinDistance() > bmax;
  });
  const int k2 = FirstBeyond(byMaxDistance_, [bmin](const KyrSubdOccurrenceBoxEntry* e) {
    return e->GetMaxDistance() < bmin;
  });
  // No entry can fail both tests, as its dmin would then exceed its dmax, so the two prefixes
  // together cover the list and their overlap is the number of ranges that meet. With n = 10, k1 =
  // 8 and k2 = 6 it is 7 + 5 - 10 = 2.
  const int expected = (k1 - 1) + (k2 - 1) - n;
  const KyrRawCollPV& walked = k1 < k2 ? byMinDistance_ : byMaxDistance_;
  const int last = std::min(k1, k2) - 1;
  int counted = 0;
  for (int i = 1; i <= last && counted < expected; ++i) {
    const KyrSubdOccurrenceBoxEntry* entry = EntryAt(walked, i);
    if (entry->GetMinDistance() > bmax || entry->GetMaxDistance() < bmin) continue;
    // Counted before the box test, because `expected` is a number of matching ranges, not of
    // matching boxes.
    ++counted;
    if (!entry->GetBox().Intersects(query->GetBox(), tolerance)) continue;
    if (entry->GetPosition() >= 0) output->Add(GetOccurrence(entry->GetPosition()));
  }
}

KyrSubdOccurence* KyrSubdOccurrenceBoxIndex::GetOccurrence(int position) const {
  if (!occurrences_ || position < 0 || position >= occurrences_->GetCount())
    KyrSubdBlockThrowInternalError();
  // Positions in this array count from 0, unlike those in the entry lists, which count from 1.
  return (*occurrences_)[position];
}

void KyrSubdOccurrenceBoxIndex::GetReferencePoint(KyrMathPoint& point) const {
  if (box_.IsEmpty()) KyrSubdBlockThrowInternalError();
  point = box_.GetLow();
}
