/*
 * Shortens a wire on one surface by replacing runs of neighbouring edge curves that can be
 * concatenated with one merged edge curve each. The run cuts the inputs into consecutive groups,
 * merges each group of two or more, and records one result per group together with the group of
 * every input. Callers then walk the results with a cursor that starts before the first one, or
 * look a result up by input index. A group of one input hands back the caller's own objects, not
 * copies.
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
  // The parameter goes from the input curve to the merged curve through the concatenation's 1D
  // transformation, then from the merged curve to each of its members.
  KyrMathTransformation1D w;
  KyrCrvParam onInput;
  if (!point->GetParam(input, onInput) || !concatenation.GetCorrespondingTransformation1D(input, w))
    return nullptr;
  const KyrCrvParam onResult(w.Apply(onInput.GetParam()));
  const int count = result->GetNumberOfCurves();
  // The arrays below hold 16 entries; a merged curve with 17 members gives null here, which makes
  // Merge undo its work.
  if (count < 1 || count > 16) return nullptr;
  KyrCurve* curves[16];
  KyrCrvParam params[16];
  for (int i = 0; i < count; ++i) {
    // Members are numbered from 1, the arrays from 0.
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
  // The arrays may be null only when count is 0. Null entries inside them are accepted here and
  // make the run answer 1.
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

// Merges the inputs `first` to `last` (at least two) into one new edge curve carrying a p-curve
// on the surface; false, with nothing left in the factory, when the concatenation gives none.
bool KyrWireOnSurfaceSimplif::Merge(int first, int last, Result& result) {
  KyrConcatenateEdgeCurves concatenation(factory_, configuration_);
  for (int k = first; k <= last; ++k)
    concatenation.AddInput(inputs_[k].curve, inputs_[k].start, inputs_[k].end);
  concatenation.Run();
  KyrEdgeCurve* merged = concatenation.GetResult();
  if (!merged) return false;
  KyrPCurve* pcurve = nullptr;
  KyrEdgeCurveIterator leaves(merged, 1);
  while (KyrCurve* leaf = leaves.Next()) {
    auto* candidate = dynamic_cast<KyrPCurve*>(leaf);
    // A p-curve on another surface is passed over; the first one found on surface_ is kept.
    if (candidate && candidate->GetSurface() == surface_) {
      pcurve = candidate;
      break;
    }
  }
  // Each input has its own transformation, so the start is mapped through the first input and the
  // end through the last.
  KyrPointOnEdgeCurve* start =
      pcurve ? MapPoint(factory_, concatenation, inputs_[first].curve, inputs_[first].start, merged)
             : nullptr;
  KyrPointOnEdgeCurve* end =
      start ? MapPoint(factory_, concatenation, inputs_[last].curve, inputs_[last].end, merged)
            : nullptr;
  // A null end covers all three failures, because the start is tried only with a p-curve and the
  // end only with a start.
  if (!end) {
    if (start) factory_->Remove(start);
    // The curves the concatenation made for the merged curve leave the factory with it.
    std::vector<KyrCurve*> made;
    // The members are listed while the merged curve still exists. Those that belong to an input
    // are left out, as the wire still uses them.
    for (int i = 1; i <= merged->GetNumberOfCurves(); ++i) {
      KyrCurve* member = merged->GetCurve(i);
      bool given = false;
      for (int k = first; k <= last && !given; ++k) given = inputs_[k].curve->HasCurve(member);
      if (member && !given) made.push_back(member);
    }
    factory_->Remove(merged);
    for (KyrCurve* member : made) factory_->Remove(member);
    return false;
  }
  result = {merged, pcurve, start, end};
  return true;
}

// Groups are built greedily from the front. With five inputs of which only the first three
// concatenate, groupOf_ becomes 0, 0, 0, 1, 2 and there are three results. A missing surface, an
// incomplete input or a p-curve on another surface answers 1 before any group is made.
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
  for (int first = 0; first < n;) {
    int last = first;
    int subCurves = 0;
    // Only neighbours are tested, each input against the next, so the group grows until the first
    // pair that does not concatenate.
    while (last + 1 < n && KyrConcatenateEdgeCurves::IsConcatenable(
                               inputs_[last].curve, inputs_[last].start, inputs_[last].end,
                               inputs_[last + 1].curve, inputs_[last + 1].start,
                               inputs_[last + 1].end, configuration_, nullptr, subCurves) == 1)
      ++last;
    Result result{inputs_[first].curve, inputs_[first].pcurve, inputs_[first].start,
                  inputs_[first].end};
    // When the merge fails, the first input stands alone and the rest are tried again: after a
    // failure on 0 to 2, input 0 is kept and the next group starts at 1.
    if (last > first && !Merge(first, last, result)) last = first;
    // The size before the push is the index that the new result will get.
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
  // The cursor stops one past the last result: with two results it goes from -1 to 0, 1 and 2, and
  // further calls keep answering false.
  if (current_ < static_cast<int>(results_.size())) ++current_;
  return current_ < static_cast<int>(results_.size());
}

KyrEdgeCurve* KyrWireOnSurfaceSimplif::GetEdgeCurve(KyrPCurve*& pcurve, KyrPointOnEdgeCurve*& start,
                                                    KyrPointOnEdgeCurve*& end) const {
  RequireRun("KyrWireOnSurfaceSimplif::GetEdgeCurve");
  pcurve = nullptr;
  start = end = nullptr;
  // Before the first NextCurve and after the last result there is no current curve, and the
  // outputs stay null.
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
  // A run that answered 0 has replaced every -1 in groupOf_. Inputs merged together answer the
  // same curve.
  return results_[groupOf_[index]].curve;
}
