/*
 * Turns the parameter boxes of contours into linked interval ends and answers the ordering and
 * containment questions of a sweep over them. KyrSubdFindContourInclusions builds four events per
 * contour and picks the axis to sweep. Compare reads values and kinds, so it can sort events that
 * have no rank yet, whereas ContourContains and AreNested read _Rank and need the sorted lists
 * ranked first.
 */
#include "KyrSubdContourEvent.h"

#include <algorithm>

#include "KyrSubdContour.h"
#include "KyrSubdInternalError.h"
#include "KyrSurLimits.h"

void KyrSubdContourEvent::Set(int32_t index, int32_t kind, double value,
                              KyrSubdContourEvent* partner, KyrSubdContourEvent* twin) {
  _Index = index;
  _Kind = kind;
  _Value = value;
  _Partner = partner;
  _Twin = twin;
}

namespace {
int Order(double a, double b) { return a > b ? 1 : (a < b ? -1 : 0); }
}  // namespace

int KyrSubdContourEvent::Compare(const KyrSubdContourEvent* a, const KyrSubdContourEvent* b) {
  if (!a || !b || !a->_Partner || !b->_Partner) KyrSubdBlockThrowInternalError();
  if (int byValue = Order(a->_Value, b->_Value)) return byValue;
  // At equal values the high side (0) sorts before the low side (1), so the touching intervals
  // [0,1] and [1,2] do not overlap by rank.
  if (int byKind = Order(a->_Kind, b->_Kind)) return byKind;
  int byPartner = Order(a->_Partner->_Value, b->_Partner->_Value);
  if (!byPartner) byPartner = Order(a->_Partner->_Kind, b->_Partner->_Kind);
  // Of two intervals sharing a side, the shorter comes first: [0,1] opens before [0,5], and the
  // reversal makes [3,5] close before [0,5].
  return a->_Kind == 0 ? -byPartner : byPartner;
}

namespace {
// The low and high events of the other axis of `e`'s box.
void OtherAxis(const KyrSubdContourEvent* e, const KyrSubdContourEvent*& low,
               const KyrSubdContourEvent*& high) {
  const KyrSubdContourEvent* twin = e ? e->_Twin : nullptr;
  if (!twin || !twin->_Partner) KyrSubdBlockThrowInternalError();
  low = e->_Kind == 1 ? twin : twin->_Partner;
  high = e->_Kind == 1 ? twin->_Partner : twin;
}
}  // namespace

int KyrSubdContourEvent::ContourContains(const KyrSubdContourEvent* a, const KyrSubdContourEvent* b,
                                         const KyrSubdArrayContourMaxP& candidates) {
  if (!b || !a) KyrSubdBlockThrowInternalError();
  const KyrSubdContourEvent *aLow, *aHigh, *bLow, *bHigh;
  OtherAxis(b, bLow, bHigh);
  OtherAxis(a, aLow, aHigh);
  // With a over [0,2] and b over [2,3] the ranks are 0, 1 and 2, 3: aHigh (1) is not above bLow
  // (2), so the answer is -1 without a call to Contains.
  if (!(aLow->_Rank < bHigh->_Rank && aHigh->_Rank > bLow->_Rank)) return -1;
  KyrSubdContourMax* outer = candidates[a->_Index];
  if (!outer || outer->_Regions.GetCount() == 0) return -1;
  return outer->Contains(candidates[b->_Index]) == 1 ? 1 : -1;
}

int KyrSubdContourEvent::AreNested(const KyrSubdContourEvent* a, const KyrSubdContourEvent* b) {
  if (!a || !b || !a->_Partner || !b->_Partner) KyrSubdBlockThrowInternalError();
  const int ra = a->_Rank, rb = b->_Rank, pa = a->_Partner->_Rank, pb = b->_Partner->_Rank;
  // For two events of one kind, ranks 0..3 and 1..2 give 1, while 0..2 and 1..3 give 0. For a low
  // and a high event the same comparisons amount to an overlap of the two intervals.
  return ((rb < ra && pb > pa) || (rb > ra && pb < pa)) ? 1 : 0;
}

void KyrSubdFindContourInclusions(const KyrSubdArrayContourMaxP& contours,
                                  KyrSubdContourEvent** events,
                                  std::vector<KyrSubdContourEvent*>& eventsU,
                                  std::vector<KyrSubdContourEvent*>& eventsV, int& axis) {
  axis = 0;
  if (!events) KyrSubdBlockThrowInternalError();
  const int n = contours.GetCount();
  // The array reaches the caller before the loop can throw, so the caller's handler can delete it.
  if (n > 0) *events = new KyrSubdContourEvent[4 * n];
  constexpr double kInfinite = 1e300;
  double uMin = kInfinite, vMin = kInfinite, uMax = -kInfinite, vMax = -kInfinite;
  double uWidths = 0, vWidths = 0;
  for (int i = 0; i < n; ++i) {
    KyrSubdContourMax* contour = contours[i];
    if (!contour) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSurLimits* limits = contour->GetLimits();
    if (!limits) KyrSubdBlockThrowInternalError();
    double uLow = 0, vLow = 0, uHigh = 0, vHigh = 0;
    limits->GetExtremities(uLow, vLow, uHigh, vHigh);
    KyrSubdContourEvent* e = *events;
    // Contour i owns slots i, n+i, 2n+i and 3n+i (u low, u high, v low, v high): with n = 3,
    // contour 1 has 1, 4, 7 and 10.
    e[i].Set(i, 1, uLow, &e[n + i], &e[2 * n + i]);
    e[n + i].Set(i, 0, uHigh, &e[i], &e[3 * n + i]);
    e[2 * n + i].Set(i, 1, vLow, &e[3 * n + i], &e[i]);
    e[3 * n + i].Set(i, 0, vHigh, &e[2 * n + i], &e[n + i]);
    eventsU.push_back(&e[i]);
    eventsU.push_back(&e[n + i]);
    eventsV.push_back(&e[2 * n + i]);
    eventsV.push_back(&e[3 * n + i]);
    uMin = std::min(uMin, uLow), vMin = std::min(vMin, vLow);
    uMax = std::max(uMax, uHigh), vMax = std::max(vMax, vHigh);
    uWidths += uHigh - uLow;
    vWidths += vHigh - vLow;
  }
  // Two boxes of width 1 over a range of 10 give a spread of 10; two of width 2 over a range of 4
  // give 2, and the first axis is swept.
  const double uSpread = (uMax - uMin) / (uWidths / n);
  const double vSpread = (vMax - vMin) / (vWidths / n);
  axis = uSpread >= vSpread ? 1 : -1;
}
