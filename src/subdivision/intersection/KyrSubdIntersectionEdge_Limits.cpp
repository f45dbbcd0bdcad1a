// Confusion limits at the corners of an intersection edge: their corners, free corners, links
// and the orientations kept in step with the edge.

#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdInternalError.h"

namespace {

KyrSubdBoolean Reversed(KyrSubdBoolean orientation) {
  if (orientation == KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  if (orientation == KyrSubdBooleanFalse) return KyrSubdBooleanTrue;
  return orientation;
}

}  // namespace

int KyrSubdIntersectionEdge::GetConfusionLimitCorner(const KyrSubdConfusionLimitEdge* limit) const {
  if (limit && limit == LL) return 0;
  if (limit && limit == LR) return 1;
  if (limit && limit == RR) return 3;
  if (limit && limit == RL) return 2;
  KyrSubdBlockThrowInternalError(0x2000c);
}

KyrSubdBoolean KyrSubdIntersectionEdge::GetAnyConfusionLimit(KyrSubdConfusionLimitEdge** limit) const {
  KyrSubdConfusionLimitEdge* found = nullptr;
  for (KyrSubdConfusionLimitEdge* corner : {LL, LR, RL, RR})
    if (corner) found = corner;
  if (!found) return KyrSubdBooleanFalse;
  if (limit) *limit = found;
  return KyrSubdBooleanTrue;
}

// A pair of intersection edges bounds at most two confusions.
int32_t KyrSubdIntersectionEdge::CountConfusionLimits() const {
  int count = 0;
  for (KyrSubdConfusionLimitEdge* corner : {LL, LR, RL, RR})
    if (corner) ++count;
  if (count > 2) KyrSubdBlockThrowInternalError();
  return count;
}

// With `direction` -1 a corner is free only when the linked edge's matching corner is too.
int KyrSubdIntersectionEdge::FindFreeCorner(int corner, int direction) const {
  if (corner < 0 || corner > 3) KyrSubdBlockThrowInternalError();
  if (direction != 1 && direction != -1) KyrSubdBlockThrowInternalError();
  if (direction == -1 && !IsLive(_Inter)) KyrSubdBlockThrowInternalError();
  auto isFree = [&](int c) {
    if (GetConfusionLimit(c)) return false;
    return direction == 1 || !_Inter->GetConfusionLimit(GetLinkedCorner(c));
  };
  if (isFree(corner)) return corner;
  for (int c = 0; c < 4; ++c)
    if (c != corner && isFree(c)) return c;
  return 4;
}

void KyrSubdIntersectionEdge::DetachConfusionLimits() {
  for (int corner = 0; corner < 4; ++corner) DetachConfusionLimit(corner);
}

// An unset orientation is simply written: a new edge takes its first orientation this way.
void KyrSubdIntersectionEdge::UpdateOriVsClass(KyrSubdBoolean orientation) {
  const KyrSubdBoolean current = GetOriVsClass();
  if (current == KyrSubdBooleanUnset) {
    SetOriVsClass(orientation);
    return;
  }
  if (orientation != KyrSubdBooleanTrue && orientation != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  const int product = current * orientation;
  if (product == 1) return;
  if (product != -1) KyrSubdBlockThrowInternalError(0x20006);
  SetOriVsClass(orientation);
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RR, RL})
    if (limit) limit->SetOriVsClass(Reversed(limit->GetOriVsClass()));
}

// Several limits make the side undecided (0).
KyrSubdBoolean KyrSubdIntersectionEdge::RetrieveOriVsMaterial() {
  if (KyrSubdEdge* confused = GetConfusedEdge()) return confused->RetrieveOriVsMaterial();
  int answer = KyrSubdBooleanUnset;
  KyrSubdConfusionLimitEdge* corners[4] = {LL, LR, RL, RR};
  for (int c = 0; c < 4; ++c) {
    KyrSubdConfusionLimitEdge* limit = corners[c];
    if (!limit) continue;
    if (answer == KyrSubdBooleanUnset) {
      answer = limit->RetrieveOriVsMaterial();
    } else {
      if (c == 3) return static_cast<KyrSubdBoolean>(0);
      answer = 0;
    }
  }
  return answer == KyrSubdBooleanUnset ? KyrSubdBooleanTrue : static_cast<KyrSubdBoolean>(answer);
}

void KyrSubdIntersectionEdge::NewUpdatePOECS(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
                                             KyrSubdBoolean updatePoints) {
  KyrSubdEdge::NewUpdatePOECS(start, end, updatePoints);
  for (KyrSubdConfusionLimitEdge* limit : {LL, LR, RL, RR})
    if (limit) limit->NewUpdatePOECS(start, end, updatePoints);
}
