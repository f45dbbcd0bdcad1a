/*
 * Splits a wire's curves on one surface into groups of neighbours that continue each other, and
 * replaces each group by a single curve where a merge succeeds. RunOperator checks the inputs,
 * grows a group while KyrCurveOnSurfaceContinues holds, and hands it to KyrMergeCurvesOnSurface,
 * which concatenates it and lets MapPoint carry the chain's end points over. The results go to
 * results_, and groupOf_ keeps for each input the index of its result. The readers use these two
 * and the cursor current_, so they need a run first.
 */
#include "KyrWireOnSurfaceSimplif.h"

#include "KyrConcatenateEdgeCurves.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathTransformation1D.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"

namespace {

// The point of `result` that stands for `point` (a point on `input`, one of the concatenated
// edge curves): placed on every direct member of `result` at the mapped parameter. Null when
// the point has no parameter on its curve or the factory refuses the new point.
KyrPointOnEdgeCurve* MapPoint(KyrGeoFactory* factory, KyrConcatenateEdgeCurves& concatenation,
                              KyrEdgeCurve* input, KyrPointOnEdgeCurve* point,
                              KyrEdgeCurve* result) {
  KyrMathTransformation1D w;
  KyrCrvParam onInput;
  // Two steps lead to the parameter on `result`: the point's parameter on its own input, then the
  // 1D map that the concatenation gives for that input. The concatenation must therefore have run
  // with `input` among its inputs.
  if (!point->GetParam(input, onInput) || !concatenation.GetCorrespondingTransformation1D(input, w))
    return nullptr;
  const KyrCrvParam onResult(w.Apply(onInput.GetParam()));
  const int count = result->GetNumberOfCurves();
  // The fixed arrays below hold 16 members. A curve with more, or with none, gives null, which the
  // merge treats as a failure.
  if (count < 1 || count > 16) return nullptr;
  KyrCurve* curves[16];
  KyrCrvParam params[16];
  for (int i = 0; i < count; ++i) {
    curves[i] = result->GetCurve(i + 1);
    if (!result->ConvertParam(result, onResult, curves[i], params[i])) return nullptr;
  }
  return factory->CreatePointOnEdgeCurve(count, curves, params, result);
}

}  // namespace

KyrWireOnSurfaceSimplif::KyrWireOnSurfaceSimplif(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, int count,
    KyrEdgeCurve* const* edgeCurves, KyrPCurve* const* pcurves, KyrPointOnEdgeCurve* const* starts,
    KyrPointOnEdgeCurve* const* ends, KyrSurface* surface, const KyrSurLimits*, int skill)
    : KyrGeoOperator(factory, configuration, "KyrWireOnSurfaceSimplif", skill),
      factory_(factory),
      configuration_(configuration),
      surface_(surface) {
  if (!factory || count < 0 || (count > 0 && (!edgeCurves || !pcurves || !starts || !ends)))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrWireOnSurfaceSimplif");
  for (int k = 0; k < count; ++k)
    inputs_.push_back({edgeCurves[k], pcurves[k], starts[k], ends[k]});
  tolerance_ = factory->GetResolution();
}

KyrWireOnSurfaceSimplif::~KyrWireOnSurfaceSimplif() = default;

void KyrWireOnSurfaceSimplif::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  ResetRun();
}

bool KyrCurveOnSurfaceContinues(const KyrCurveOnSurfaceRun& previous,
                                const KyrCurveOnSurfaceRun& next,
                                KyrSoftwareConfiguration* configuration) {
  int subCurves = 0;
  return KyrConcatenateEdgeCurves::IsConcatenable(previous.curve, previous.start, previous.end,
                                                  next.curve, next.start, next.end, configuration,
                                                  nullptr, subCurves) == 1;
}

bool KyrMergeCurvesOnSurface(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             KyrSurface* surface, const std::vector<KyrCurveOnSurfaceRun>& chain,
                             KyrCurveOnSurfaceRun& result) {
  if (!factory || chain.size() < 2) return false;
  KyrConcatenateEdgeCurves concatenation(factory, configuration);
  for (const KyrCurveOnSurfaceRun& input : chain)
    concatenation.AddInput(input.curve, input.start, input.end);
  concatenation.Run();
  KyrEdgeCurve* merged = concatenation.GetResult();
  if (!merged) return false;
  KyrPCurve* pcurve = nullptr;
  // The first leaf that is a p-curve on this very surface object is taken. The test compares
  // pointers, so an equal surface held by another object does not match.
  KyrEdgeCurveIterator leaves(merged, 1);
  while (KyrCurve* leaf = leaves.Next()) {
    auto* candidate = dynamic_cast<KyrPCurve*>(leaf);
    if (candidate && candidate->GetSurface() == surface) {
      pcurve = candidate;
      break;
    }
  }
  // The start is tried only with a p-curve, and the end only once the start exists, so a null
  // `end` below stands for any of the three failures.
  KyrPointOnEdgeCurve* start =
      pcurve ? MapPoint(factory, concatenation, chain.front().curve, chain.front().start, merged)
             : nullptr;
  KyrPointOnEdgeCurve* end =
      start ? MapPoint(factory, concatenation, chain.back().curve, chain.back().end, merged)
            : nullptr;
  if (!end) {
    if (start) factory->Remove(start);
    // The curves the concatenation made for the merged curve leave the factory with it.
    std::vector<KyrCurve*> made;
    // The members are listed while `merged` can still be asked for them. One that an input curve
    // already holds is the caller's geometry and must stay in the factory.
    for (int i = 1; i <= merged->GetNumberOfCurves(); ++i) {
      KyrCurve* member = merged->GetCurve(i);
      bool given = false;
      for (const KyrCurveOnSurfaceRun& input : chain)
        given = given || input.curve->HasCurve(member);
      if (member && !given) made.push_back(member);
    }
    factory->Remove(merged);
    for (KyrCurve* member : made) factory->Remove(member);
    return false;
  }
  // `result` is written only on success, so a caller can fill it beforehand with a fallback, as
  // RunOperator does with the group's first input.
  result = {merged, pcurve, start, end};
  return true;
}

int KyrWireOnSurfaceSimplif::RunOperator() {
  results_.clear();
  groupOf_.assign(inputs_.size(), -1);
  current_ = -1;
  if (!surface_) return 1;
  for (const Input& input : inputs_)
    if (!input.curve || !input.pcurve || !input.start || !input.end ||
        input.pcurve->GetSurface() != surface_)
      return 1;
  const int n = static_cast<int>(inputs_.size());
  // Each pass takes the longest group that starts at `first`. With five inputs of which only 0, 1
  // and 2 continue each other and merge, the groups are 0 to 2, 3 and 4, and groupOf_ becomes 0,
  // 0, 0, 1, 2.
  for (int first = 0; first < n;) {
    int last = first;
    while (last + 1 < n &&
           KyrCurveOnSurfaceContinues(inputs_[last], inputs_[last + 1], configuration_))
      ++last;
    Result result = inputs_[first];
    const std::vector<KyrCurveOnSurfaceRun> group(inputs_.begin() + first,
                                                  inputs_.begin() + last + 1);
    // After a failed merge `result` is still the first input, which is answered alone. The next
    // pass starts at the input after it and can still merge the rest: when 0 to 2 fails, 1 to 2 is
    // tried.
    if (last > first && !KyrMergeCurvesOnSurface(factory_, configuration_, surface_, group, result))
      last = first;
    for (int k = first; k <= last; ++k) groupOf_[k] = static_cast<int>(results_.size());
    results_.push_back(result);
    first = last + 1;
  }
  return 0;
}

int KyrWireOnSurfaceSimplif::GetNumberOfCurves() const {
  RequireRun("KyrWireOnSurfaceSimplif::GetNumberOfCurves");
  return static_cast<int>(results_.size());
}

bool KyrWireOnSurfaceSimplif::NextCurve() {
  RequireRun("KyrWireOnSurfaceSimplif::NextCurve");
  // The cursor stops at the number of results, so further calls keep answering false. With two
  // results it goes from -1 to 0, 1 and 2, and the third call is the first to answer false.
  if (current_ < static_cast<int>(results_.size())) ++current_;
  return current_ < static_cast<int>(results_.size());
}

KyrEdgeCurve* KyrWireOnSurfaceSimplif::GetEdgeCurve(KyrPCurve*& pcurve, KyrPointOnEdgeCurve*& start,
                                                    KyrPointOnEdgeCurve*& end) const {
  RequireRun("KyrWireOnSurfaceSimplif::GetEdgeCurve");
  pcurve = nullptr;
  start = end = nullptr;
  if (current_ < 0 || current_ >= static_cast<int>(results_.size())) return nullptr;
  const Result& result = results_[current_];
  pcurve = result.pcurve;
  start = result.start;
  end = result.end;
  return result.curve;
}

int KyrWireOnSurfaceSimplif::GetOrientationVsWire() const {
  RequireRun("KyrWireOnSurfaceSimplif::GetOrientationVsWire");
  return current_ >= 0 && current_ < static_cast<int>(results_.size()) ? 1 : 0;
}

KyrEdgeCurve* KyrWireOnSurfaceSimplif::GetCorrespondingNewGeometries(int index) const {
  RequireRun("KyrWireOnSurfaceSimplif::GetCorrespondingNewGeometries");
  if (index < 0 || index >= static_cast<int>(groupOf_.size())) return nullptr;
  // A run that answers 0 has given each input a group index from 0 up, so this lookup stays inside
  // results_.
  return results_[groupOf_[index]].curve;
}
