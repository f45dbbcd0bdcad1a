#pragma once

#include <cstdint>

#include <vector>

class KyrSubdArrayContourMaxP;

/// One side of a contour's parameter box in the sweep of the quick positioning of contours: its
/// value, its kind (1 the low side, 0 the high side), its rank in the sorted list of its axis, the
/// index of its contour among the candidates, and its links (the other side on the same axis, the
/// same side on the other axis, the lists of the sweep, the chains of contained contours).
class KyrSubdContourEvent {
 public:
  KyrSubdContourEvent() = default;
  KyrSubdContourEvent(const KyrSubdContourEvent&) = delete;
  KyrSubdContourEvent& operator=(const KyrSubdContourEvent&) = delete;
  virtual ~KyrSubdContourEvent() = default;

  /// Fills the index, kind, value, partner and twin.
  void Set(int32_t index, int32_t kind, double value, KyrSubdContourEvent* partner,
           KyrSubdContourEvent* twin);
  /// The order of the sort: by value, then high sides before low sides, then by the partner's
  /// value and kind (reversed for high sides); -1, 0 or 1. A missing event or partner raises the
  /// internal error.
  static int Compare(const KyrSubdContourEvent* a, const KyrSubdContourEvent* b);
  /// 1 when the contour of `a` contains the contour of `b` (their boxes overlapping on the other
  /// axis and the contour of `a` having regions), -1 otherwise. `candidates` holds the contours by
  /// index.
  static int ContourContains(const KyrSubdContourEvent* a, const KyrSubdContourEvent* b,
                             const KyrSubdArrayContourMaxP& candidates);
  /// 1 when the intervals of `a` and `b` are nested by rank, 0 otherwise.
  static int AreNested(const KyrSubdContourEvent* a, const KyrSubdContourEvent* b);

  double _Value = 0;
  int32_t _Kind = -1;
  int32_t _Rank = 0;
  int32_t _Index = -1;
  int32_t _OfRootChild = 0;
  KyrSubdContourEvent* _Partner = nullptr;
  KyrSubdContourEvent* _Twin = nullptr;
  KyrSubdContourEvent* _Previous = nullptr;
  KyrSubdContourEvent* _Next = nullptr;
  KyrSubdContourEvent* _ChainNext = nullptr;
};

/// Prepares the sweep over the parameter boxes (`GetLimits`, which each contour must have) of
/// the n `contours`: with n positive, `events` receives a new array of 4n events (the caller
/// deletes it with delete[]; with n zero it is left as it is), `eventsU` and `eventsV` the events
/// of each axis in contour order, and `axis` 1 when the boxes spread along u, relative to their
/// mean width, at least as much as along v, else -1.
void KyrSubdFindContourInclusions(const KyrSubdArrayContourMaxP& contours,
                                  KyrSubdContourEvent** events,
                                  std::vector<KyrSubdContourEvent*>& eventsU,
                                  std::vector<KyrSubdContourEvent*>& eventsV, int& axis);
