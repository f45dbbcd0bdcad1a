/*
 * Merges neighbouring edge curves that continue each other on one surface, and records which
 * result each input went to. The run splits the inputs into groups of consecutive curves, may join
 * the last group to the first across the closure, then tries to merge each chain. Results and
 * inputs are read through two separate cursors, both set before their first element by a run.
 */
#include "KyrSimplifEdgeCrvOnSupport.h"

#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathPoint.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"

KyrSimplifEdgeCrvOnSupport::KyrSimplifEdgeCrvOnSupport(KyrGeoFactory* factory, int count,
                                                       KyrEdgeCurve* const* edgeCurves,
                                                       KyrPCurve* const* pcurves,
                                                       KyrPointOnEdgeCurve* const* starts,
                                                       KyrPointOnEdgeCurve* const* ends,
                                                       KyrSurface* surface, int skill)
    : KyrGeoOperator(factory, nullptr, "KyrSimplifEdgeCrvOnSupport", skill), surface_(surface) {
  if (!factory || count < 0 || (count > 0 && (!edgeCurves || !pcurves || !starts || !ends)))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrSimplifEdgeCrvOnSupport");
  for (int k = 0; k < count; ++k)
    inputs_.push_back({edgeCurves[k], pcurves[k], starts[k], ends[k]});
}

KyrSimplifEdgeCrvOnSupport::~KyrSimplifEdgeCrvOnSupport() = default;

void KyrSimplifEdgeCrvOnSupport::SetClosureSimplification(bool on) {
  closure_ = on;
  // The flag changes the grouping, so results computed under the former value no longer apply.
  ResetRun();
}

int KyrSimplifEdgeCrvOnSupport::RunOperator() {
  results_.clear();
  // -1 marks an input without a result; it stays so for every input when the checks below end the
  // run with 1.
  resultOf_.assign(inputs_.size(), -1);
  current_ = currentInput_ = -1;
  if (!surface_) return 1;
  for (const KyrCurveOnSurfaceRun& input : inputs_)
    if (!input.curve || !input.pcurve || !input.start || !input.end ||
        input.pcurve->GetSurface() != surface_)
      return 1;
  KyrGeoFactory* factory = GetFactory();
  const int n = static_cast<int>(inputs_.size());

  // The groups of consecutive inputs that continue each other, as index ranges.
  std::vector<std::pair<int, int>> groups;
  for (int first = 0; first < n;) {
    int last = first;
    // Each input is compared only with its direct successor, so a group grows link by link. If 0
    // continues into 1 and 1 into 2, but 2 not into 3, the first group is {0, 2}.
    while (last + 1 < n && KyrCurveOnSurfaceContinues(inputs_[last], inputs_[last + 1], nullptr))
      ++last;
    groups.push_back({first, last});
    first = last + 1;
  }
  // Across the closure of a closed chain, the last group may continue into the first.
  bool acrossClosure = false;
  // At least two groups are needed: with one, first and last would be the same group and its
  // inputs would enter the chain twice. This test also comes first because back() and front() need
  // a non-empty list.
  if (closure_ && groups.size() >= 2 && n >= 2 &&
      inputs_.back().end->GetMathPoint().DistanceTo(inputs_.front().start->GetMathPoint()) <=
          factory->GetResolution() &&
      KyrCurveOnSurfaceContinues(inputs_.back(), inputs_.front(), nullptr))
    acrossClosure = true;

  // The chain of each result, in order: the closure group first when there is one.
  std::vector<std::vector<int>> chains;
  // The last group goes before the first so that the chain follows the curve through the closure.
  // Groups {0,1}, {2,3}, {4,4} give the chains 4,0,1 and 2,3. Both joined groups are then taken
  // out, so no input is handled twice.
  if (acrossClosure) {
    std::vector<int> chain;
    for (int k = groups.back().first; k <= groups.back().second; ++k) chain.push_back(k);
    for (int k = groups.front().first; k <= groups.front().second; ++k) chain.push_back(k);
    chains.push_back(chain);
    groups.pop_back();
    groups.erase(groups.begin());
  }
  for (const auto& group : groups) {
    std::vector<int> chain;
    for (int k = group.first; k <= group.second; ++k) chain.push_back(k);
    chains.push_back(chain);
  }
  for (const std::vector<int>& chain : chains) {
    KyrCurveOnSurfaceRun merged;
    std::vector<KyrCurveOnSurfaceRun> runs;
    for (int k : chain) runs.push_back(inputs_[k]);
    if (chain.size() >= 2 && KyrMergeCurvesOnSurface(factory, nullptr, surface_, runs, merged)) {
      // The index is read before the push, so it is the position the merged curve is about to
      // take; all inputs of the chain share it.
      for (int k : chain) resultOf_[k] = static_cast<int>(results_.size());
      results_.push_back(merged);
      continue;
    }
    // A single input, or a chain that could not be merged, passes through unchanged: the result
    // holds the caller's own pointers. If 4,0,1 fails to merge, inputs 4, 0 and 1 become results
    // 0, 1 and 2, in chain order.
    for (int k : chain) {
      resultOf_[k] = static_cast<int>(results_.size());
      results_.push_back(inputs_[k]);
    }
  }
  return 0;
}

int KyrSimplifEdgeCrvOnSupport::GetNumberOfCurves() const {
  RequireRun("KyrSimplifEdgeCrvOnSupport::GetNumberOfCurves");
  return static_cast<int>(results_.size());
}

bool KyrSimplifEdgeCrvOnSupport::NextCurve() {
  RequireRun("KyrSimplifEdgeCrvOnSupport::NextCurve");
  // The cursor stops one past the last result, so further calls keep answering false and
  // GetEdgeCurve then gives null.
  if (current_ < static_cast<int>(results_.size())) ++current_;
  return current_ < static_cast<int>(results_.size());
}

KyrEdgeCurve* KyrSimplifEdgeCrvOnSupport::GetEdgeCurve(KyrPCurve*& pcurve,
                                                       KyrPointOnEdgeCurve*& start,
                                                       KyrPointOnEdgeCurve*& end) const {
  RequireRun("KyrSimplifEdgeCrvOnSupport::GetEdgeCurve");
  pcurve = nullptr;
  start = end = nullptr;
  if (current_ < 0 || current_ >= static_cast<int>(results_.size())) return nullptr;
  const KyrCurveOnSurfaceRun& result = results_[current_];
  pcurve = result.pcurve;
  start = result.start;
  end = result.end;
  return result.curve;
}

void KyrSimplifEdgeCrvOnSupport::BeginningInputCurve() {
  RequireRun("KyrSimplifEdgeCrvOnSupport::BeginningInputCurve");
  currentInput_ = -1;
}

bool KyrSimplifEdgeCrvOnSupport::NextInputCurve() {
  RequireRun("KyrSimplifEdgeCrvOnSupport::NextInputCurve");
  if (currentInput_ < static_cast<int>(inputs_.size())) ++currentInput_;
  return currentInput_ < static_cast<int>(inputs_.size());
}

int KyrSimplifEdgeCrvOnSupport::GetSimplifiedCurveIndex() const {
  RequireRun("KyrSimplifEdgeCrvOnSupport::GetSimplifiedCurveIndex");
  // Answers -1 before the first NextInputCurve and after the last input. Several inputs may answer
  // the same index, and the indices need not increase when the closure was joined.
  if (currentInput_ < 0 || currentInput_ >= static_cast<int>(resultOf_.size())) return -1;
  return resultOf_[currentInput_];
}
