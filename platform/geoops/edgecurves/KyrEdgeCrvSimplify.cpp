/*
 * Reduces an edge curve to the member curves named as entries, building a new edge curve and two
 * new end points in the factory when something changes. The merged curve, its two points and the
 * entries are given first; RunOperator then checks them, picks the reference curve and hands over
 * to Build, and the getters read what the run left. Changing an input or a mode resets the run,
 * and the getters require one. In simulation mode the run stops at the yes-or-no answer and makes
 * nothing.
 */
#include "KyrEdgeCrvSimplify.h"

#include <algorithm>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMapX.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"

namespace {
// The curves of `curve` that are not edge curves, each once, in the walk's order.
std::vector<KyrCurve*> Leaves(const KyrEdgeCurve* curve) {
  std::vector<KyrCurve*> leaves;
  KyrEdgeCurveIterator walk(curve, 1);
  while (KyrCurve* leaf = walk.Next()) leaves.push_back(leaf);
  return leaves;
}

bool Contains(const std::vector<KyrCurve*>& curves, const KyrCurve* curve) {
  return std::find(curves.begin(), curves.end(), curve) != curves.end();
}
}  // namespace

KyrEdgeCrvSimplify::KyrEdgeCrvSimplify(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration, int skill)
    : KyrGeoOperator(factory, configuration, "KyrEdgeCrvSimplify", skill) {
  // Build uses the factory without a null check, so a null one is refused here.
  if (!factory)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrEdgeCrvSimplify");
}

KyrEdgeCrvSimplify::~KyrEdgeCrvSimplify() = default;

// Compares sets, not order: distinct given curves, as many as the leaves and each found among
// them, must be the same set. Leaves {B, A} thus match first = A, second = B. With a count of 2
// and the same curve twice, one leaf is expected; with a count of 1, `second` is ignored.
bool KyrEdgeCrvSimplify::IsEdgeCurveAlreadySimplified(const KyrEdgeCurve* curve, int count,
                                                      KyrPCurve* first, KyrPCurve* second) {
  if (!curve || count < 1 || count > 2) return false;
  const std::vector<KyrCurve*> leaves = Leaves(curve);
  std::vector<KyrCurve*> given{first};
  if (count == 2 && second != first) given.push_back(second);
  if (leaves.size() != given.size()) return false;
  return std::all_of(given.begin(), given.end(),
                     [&](KyrCurve* c) { return c && Contains(leaves, c); });
}

void KyrEdgeCrvSimplify::AddMergedCurve(KyrEdgeCurve* curve, KyrPointOnEdgeCurve* start,
                                        KyrPointOnEdgeCurve* end) {
  merged_ = curve;
  start_ = start;
  end_ = end;
  ResetRun();
}

void KyrEdgeCrvSimplify::AddEntry(KyrCurve* curve, KyrSurface* surface) {
  entries_.push_back(Entry{curve, surface});
  ResetRun();
}

void KyrEdgeCrvSimplify::SetSimulationMode(bool on) {
  simulation_ = on;
  ResetRun();
}

void KyrEdgeCrvSimplify::SetForceFirstCurveToRefCurve(bool on) {
  forceFirst_ = on;
  ResetRun();
}

int KyrEdgeCrvSimplify::RunOperator() {
  // Cleared before any check, so a failed run cannot leave the results of an earlier one.
  result_ = nullptr;
  newStart_ = newEnd_ = nullptr;
  simplifiable_ = false;
  if (!merged_ || !start_ || !end_ || entries_.empty()) return 1;
  if (!start_->IsOnCurve(merged_) || !end_->IsOnCurve(merged_)) return 1;
  const std::vector<KyrCurve*> leaves = Leaves(merged_);
  std::vector<KyrCurve*> needed;
  for (const Entry& entry : entries_) {
    if (!entry.curve || !Contains(leaves, entry.curve)) return 1;
    // An entry without a surface is accepted on its curve alone.
    if (entry.surface) {
      auto* pcurve = dynamic_cast<KyrPCurve*>(entry.curve);
      if (!pcurve || pcurve->GetSurface() != entry.surface) return 1;
    }
    if (!Contains(needed, entry.curve)) needed.push_back(entry.curve);
  }
  // The reference of the result goes first.
  KyrCurve* reference = needed.front();
  // With leaves {A, B, C} and entries C then A, the reference is A and the order becomes {A, C};
  // when the first is forced it stays C, giving {C, A}.
  if (!forceFirst_ && Contains(needed, leaves.front())) reference = leaves.front();
  std::stable_partition(needed.begin(), needed.end(), [&](KyrCurve* c) { return c == reference; });

  // `needed` is a duplicate-free subset of the leaves, so equal sizes mean equal members. A change
  // of reference alone also counts.
  simplifiable_ = needed.size() != leaves.size() || reference != leaves.front();
  if (simulation_) return 0;
  if (!simplifiable_) {
    result_ = merged_;
    newStart_ = start_;
    newEnd_ = end_;
    return 0;
  }
  // If Build fails, the answer is 1 and the result stays null, but `simplifiable_` remains true.
  return Build(needed);
}

// The new edge curve over `needed` (reference first) with the merged curve's parameter, and its
// two end points; nothing is left in the factory on failure.
int KyrEdgeCrvSimplify::Build(const std::vector<KyrCurve*>& needed) {
  KyrGeoFactory* factory = GetFactory();
  // `maps[i]` takes a parameter of the merged curve to one of `needed[i]`; both vectors must keep
  // the same order.
  std::vector<KyrMapX> maps(needed.size());
  for (size_t i = 0; i < needed.size(); ++i)
    if (!merged_->FindCurve(needed[i], maps[i])) return 1;
  // The members are checked over the stretch between the two points the result is made for.
  KyrCrvParam startParam, endParam;
  if (!start_->GetParam(merged_, startParam) || !end_->GetParam(merged_, endParam)) return 1;
  const KyrCrvLimits stretch(startParam, endParam);
  KyrEdgeCurve* curve = factory->CreateEdgeCurve(needed[0], maps[0]);
  if (!curve) return 1;
  for (size_t i = 1; i < needed.size(); ++i) {
    if (!curve->AddCurve(needed[i], maps[i], stretch)) {
      factory->Remove(curve);
      return 1;
    }
  }
  // Each new point lies on every entry, at the old point's parameter carried by the maps.
  auto pointAt = [&](KyrPointOnEdgeCurve* old) -> KyrPointOnEdgeCurve* {
    KyrCrvParam t;
    if (!old->GetParam(merged_, t)) return nullptr;
    std::vector<KyrCrvParam> params;
    for (const KyrMapX& map : maps) params.push_back(map.Apply(t));
    return factory->CreatePointOnEdgeCurve(static_cast<int>(needed.size()), needed.data(),
                                           params.data(), curve);
  };
  KyrPointOnEdgeCurve* start = pointAt(start_);
  KyrPointOnEdgeCurve* end = start ? pointAt(end_) : nullptr;
  if (!start || !end) {
    // The points made on the new curve go before the curve itself.
    if (start) factory->Remove(start);
    factory->Remove(curve);
    return 1;
  }
  result_ = curve;
  newStart_ = start;
  newEnd_ = end;
  return 0;
}

bool KyrEdgeCrvSimplify::IsEdgeCurveSimplifiable() const {
  RequireRun("KyrEdgeCrvSimplify::IsEdgeCurveSimplifiable");
  return simplifiable_;
}

// A status of 0 covers both no result and the merged curve handed back unchanged; the pointer
// tells them apart.
KyrEdgeCurve* KyrEdgeCrvSimplify::GetResult(short& orientation, int& status) const {
  RequireRun("KyrEdgeCrvSimplify::GetResult");
  orientation = 1;
  status = result_ && result_ != merged_ ? 1 : 0;
  return result_;
}

// Returns 1 just when the points are new; otherwise they are the given ones, or null after a
// simulation or a failed run.
int KyrEdgeCrvSimplify::GetPoecs(KyrPointOnEdgeCurve*& start, KyrPointOnEdgeCurve*& end) const {
  RequireRun("KyrEdgeCrvSimplify::GetPoecs");
  start = newStart_;
  end = newEnd_;
  return result_ && result_ != merged_ ? 1 : 0;
}
