/*
 * Flattens an edge curve and the curves nested in it into a list of steps on the first call of
 * Next, then answers the steps that pass the filters, one per call. Each option setter restarts
 * the walk, so a changed filter applies from the beginning. The list is a snapshot: a member added
 * after the first Next is not met until Reset.
 */
#include "KyrEdgeCurveIterator.h"

#include <algorithm>

#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrPCurve.h"

KyrEdgeCurveIterator::KyrEdgeCurveIterator(const KyrEdgeCurve* edgeCurve, int leafScan)
    : edgeCurve_(edgeCurve), leafScan_(leafScan) {}

void KyrEdgeCurveIterator::SetLeafScan(int on) {
  leafScan_ = on;
  Reset();
}

void KyrEdgeCurveIterator::SetTargetType(unsigned int code) {
  targetType_ = code;
  Reset();
}

void KyrEdgeCurveIterator::SetRepetitions(int on) {
  repetitions_ = on;
  Reset();
}

void KyrEdgeCurveIterator::SetRequiredSurface(const KyrSurface* surface) {
  surface_ = surface;
  Reset();
}

void KyrEdgeCurveIterator::Reset() {
  walked_ = false;
  steps_.clear();
  next_ = 0;
  answered_.clear();
}

// The whole walk, in order, before the filters: the edge curve itself, then each member, a
// nested edge curve followed at once by its own curves.
void KyrEdgeCurveIterator::Collect(const KyrEdgeCurve* edgeCurve, const KyrMapX& map) {
  for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i) {
    KyrCurve* member = edgeCurve->GetCurve(i);
    // The map down to this edge curve is applied first, the member's own map second. A scale of 2
    // above and -1 here compose to -2, so the member's orientation is -1.
    const KyrMapX memberMap = edgeCurve->GetMap(i) * map;
    steps_.push_back({member, memberMap});
    if (member->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) {
      Collect(static_cast<const KyrEdgeCurve*>(member), memberMap);
    }
  }
}

bool KyrEdgeCurveIterator::Passes(const KyrCurve* curve) const {
  if (leafScan_ && curve->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) return false;
  if (!curve->IsATypeOf(targetType_)) return false;
  if (surface_) {
    if (!curve->IsATypeOf(KyrGeometricTypes::kPCurve)) return false;
    if (static_cast<const KyrPCurve*>(curve)->GetSurface() != surface_) return false;
  }
  // Only curves already answered count as repetitions, so the first place that passes fixes the
  // orientation and map given.
  if (!repetitions_ && std::find(answered_.begin(), answered_.end(), curve) != answered_.end()) {
    return false;
  }
  return true;
}

KyrCurve* KyrEdgeCurveIterator::Next(short* orientation, KyrMapX* map) {
  if (!edgeCurve_) return nullptr;
  if (!walked_) {
    // The walk answers curves to callers that change them (non-const), the root included.
    steps_.push_back({const_cast<KyrEdgeCurve*>(edgeCurve_), KyrMapX()});
    Collect(edgeCurve_, KyrMapX());
    walked_ = true;
  }
  while (next_ < steps_.size()) {
    // The position moves on before the filters, so a rejected step is not looked at again.
    const Step& step = steps_[next_++];
    if (!Passes(step.curve)) continue;
    answered_.push_back(step.curve);
    if (orientation) *orientation = step.map.GetOrientation();
    if (map) *map = step.map;
    return step.curve;
  }
  return nullptr;
}
