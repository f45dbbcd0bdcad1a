// The in-place modification, update of an edge target: the edge's edge curve is merged with the
// support curves of the occurrence edges handed over to it, and its end points on edge curve
// are rebuilt to hold the occurrences' end points.

#include <algorithm>
#include <utility>
#include <vector>

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveComputationCx2.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqTopModify.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned int kEdgeCurveType = 0x3400003;
// Sizes the local arrays that receive the pairs in the edge update and is also where CollectPairs
// stops writing, so the two limits must stay the same value.
constexpr int kMaxPairs = 16;

using Pair = std::pair<KyrCurve*, KyrCrvParam>;

// A null curve answers false, so callers can pass a curve they failed to find without testing it
// first.
bool IsEdgeCurve(const KyrCurve* curve) {
  return curve && curve->GetVolatileType() == kEdgeCurveType;
}

// Whether `curve` is one of the curves of `edgeCurve` (the edge curve itself included).
bool HoldsCurve(const KyrEdgeCurve* edgeCurve, const KyrCurve* curve) {
  KyrEdgeCurveIterator walk(edgeCurve);
  while (KyrCurve* member = walk.Next())
    if (member == curve) return true;
  return false;
}

// Both points are dereferenced here; callers test them for null first.
double DistanceBetween(const KyrPointOnEdgeCurve* first, const KyrPointOnEdgeCurve* second) {
  return first->GetMathPoint().DistanceTo(second->GetMathPoint());
}

// Runs `compute` on a computation of `first` and `second`; errors of the platform class are
// flushed and leave no answer; the computation is removed in every case.
template <class Compute>
void WithComputation(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                     KyrCurve* first, KyrCurve* second, Compute compute) {
  // Declared outside the try so that the handlers can remove a computation that was made before
  // the error came.
  KyrEdgeCurveComputationCx2* computation = nullptr;
  try {
    computation = KyrCreateEdgeCurveComputation(factory, configuration, first, second);
    if (computation) compute(*computation);
  } catch (KyrError& error) {
    if (computation) computation->Remove();
    // A not-yet-built error goes on to the caller. After other platform errors the function just
    // returns, so the caller recognises the failure by its own result variable, which still has
    // its initial value.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return;
  } catch (...) {
    if (computation) computation->Remove();
    throw;
  }
  // Stands after the try, so an error raised by this removal does not reach the handlers above and
  // cause a second one. The edge curve taken in `compute` is still used by the caller after this
  // point.
  if (computation) computation->Remove();
}

void DebugDistance(const char* label, int index, double distance, double resolution) {
  if (distance <= resolution) return;
  KyrOrxOutput::GetOut() << "KyrVqTopModify_Debug  :       TopModifyCheck idxPoec " << index
                         << label << distance << " tol " << resolution << "\n";
}

}  // namespace

bool KyrVqTopModify::KeepsEndOrder(int oriVsClass, int geometryOrientation) {
  if ((oriVsClass == 1 && geometryOrientation == 1) ||
      (oriVsClass == -1 && geometryOrientation == -1))
    return true;
  if ((oriVsClass == 1 && geometryOrientation == -1) ||
      (oriVsClass == -1 && geometryOrientation == 1))
    return false;
  KyrOrxnull(__FILE__, __LINE__);
  return false;
}

double KyrVqTopModify::ComputeMergeTolerance(MergeTolerances& tolerances,
                                             const std::vector<double>& distances,
                                             double edgeCurveGap, double resolution, bool maxGap) {
  // The gap is kept from one call to the next and never falls, while the adjusted tolerance starts
  // again from the resolution at each call.
  tolerances.gap = std::max(tolerances.gap, resolution);
  tolerances.adjusted = resolution;
  for (const double distance : distances) {
    // The test is against the running value, so the order of the distances counts: 0.004 then
    // 0.0045 gives 0.005, but 0.0045 then 0.004 gives 0.0055 (resolution 0.001).
    if (distance > tolerances.adjusted) {
      tolerances.adjusted = distance + resolution;
      tolerances.gap = std::max(tolerances.gap, tolerances.adjusted);
    }
  }
  if (tolerances.gap < edgeCurveGap) tolerances.gap = (1.0 + resolution / 10.0) * edgeCurveGap;
  return maxGap ? tolerances.gap : tolerances.adjusted;
}

// Pairs are matched on the curve alone and the first one wins. With (A, 1), (B, 2) present and (B,
// 5), (C, 3) as others, the result is A 1, B 2, C 3 and the answer 3. Null curves are skipped.
// Both output arrays need room for kMaxPairs entries.
int KyrVqTopModify::CollectPairs(const std::vector<Pair>& present, const std::vector<Pair>& others,
                                 KyrCurve** curves, KyrCrvParam* params) {
  int count = 0;
  // Searches just the first `count` entries, since the caller's array is not initialised beyond
  // them; `count` is captured by reference so the search follows the additions.
  auto collected = [&](const KyrCurve* curve) {
    return std::find(curves, curves + count, curve) != curves + count;
  };
  for (const std::vector<Pair>* list : {&present, &others}) {
    for (const Pair& pair : *list) {
      // Further pairs are dropped without a report. As the present pairs come first, those of the
      // occurrences are the first to be lost.
      if (count >= kMaxPairs) return count;
      if (!pair.first || collected(pair.first)) continue;
      curves[count] = pair.first;
      params[count] = pair.second;
      ++count;
    }
  }
  return count;
}

// Works in four stages: collect the occurrence edges, line up their end points with the target's
// curve, merge their support curves one after another into `current`, then build two new end
// points. The target is modified only in the last stage, once all merges have succeeded and both
// points exist, so a failed merge leaves its geometry as it was.
void KyrVqTopModify::InjectionMiseAJourEdge(OrxFromInsideToExternal& record, KyrVqEdge* target) {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // This level changes three things below: which tolerance a merge gets, which end points are
  // compared with the container edge, and whether a failed merge is tried again. Without a
  // configuration it is off.
  const bool maxGap =
      configuration && configuration->GetOrxLevel("KyrVqTopModify::InjectionMiseAJourEdge") >=
                           KyrOrxVersionLevel_TopModify_MaxGap;
  // Having nothing to hand over is a normal case, so it leaves before any null report.
  if (!record.occurrences || record.occurrences->GetCount() == 0) return;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory ? factory->GetResolution() : 0.0;
  if (!configuration) KyrOrxnull(__FILE__, __LINE__);
  // Without its two points on edge curve the edge has no ends to carry over: nothing changes.
  if (!target || !factory || !target->GetStartPointOnEdgeCurve() ||
      !target->GetEndPointOnEdgeCurve()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const bool check = IsCheckOn();

  // The occurrence edges, each once, with the confused twin of a confused one.
  std::vector<KyrSubdEdge*> edges;
  // Keeps the order of insertion. The position in `edges` is the index that `starts` and `ends`
  // share later.
  auto addOnce = [&](KyrSubdEdge* edge) {
    if (std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
  };
  for (int k = 0; k < record.occurrences->GetCount(); ++k) {
    KyrSubdOccurence* occurrence = (*record.occurrences)[k];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    auto* edge = dynamic_cast<KyrSubdEdge*>(occurrence);
    // An occurrence that is not an edge is reported and passed over; the others are still handled.
    if (occurrence->GetDimension() != 1 || !edge) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    addOnce(edge);
    // The twin may also be in the occurrence list itself, which is why it too goes through
    // addOnce.
    KyrSubdEdge* twin = edge->GetConfusedEdge();
    if (twin && edge->IsCE() == KyrSubdBooleanTrue && twin->IsCE() == KyrSubdBooleanTrue)
      addOnce(twin);
  }

  short orientation = 1;
  // Kept unchanged so that the end of the method can tell whether any merge replaced the curve.
  KyrEdgeCurve* const initial = target->GetCurve(&orientation);
  KyrEdgeCurve* current = initial;
  KyrCrvParam edgeStart, edgeEnd;
  // These parameters follow the edge's own start and end, not the direction of the curve; with
  // orientation -1 the edge's start is where the curve ends.
  target->GetVerticesParamsOnEdgeCurve(&edgeStart, &edgeEnd);
  KyrPointOnEdgeCurve* const edgePoints[2] = {target->GetStartPointOnEdgeCurve(),
                                              target->GetEndPointOnEdgeCurve()};

  // The end points of the occurrence edges in the order of the edge's curve: starts[k] stands
  // where the curve starts, which is the edge's start when its geometry runs with the curve.
  std::vector<KyrPointOnEdgeCurve*> starts, ends;
  // Example: an occurrence running with its class (1) on a target whose geometry runs against its
  // curve (-1) gets its ends swapped, so its last vertex supplies starts[k].
  for (std::size_t k = 0; k < edges.size(); ++k) {
    KyrSubdBoundingVertex* first = edges[k]->GetStart();
    KyrSubdBoundingVertex* last = edges[k]->GetEnd();
    if (!KeepsEndOrder(edges[k]->GetOriVsClass(), orientation)) std::swap(first, last);
    KyrPointOnEdgeCurve* a = first ? first->GetPOEC() : nullptr;
    KyrPointOnEdgeCurve* b = last ? last->GetPOEC() : nullptr;
    if (!a || !b) KyrOrxnull(__FILE__, __LINE__);
    // These references are given back by the two loops at the end of the method, so an early
    // return added in between would leak them.
    if (a) a->AddRef();
    if (b) b->AddRef();
    // Null points are stored as well, to keep `starts` and `ends` in step with `edges`; later uses
    // test for them.
    starts.push_back(a);
    ends.push_back(b);
    if (check) {
      KyrPointOnEdgeCurve* curveStart = orientation == -1 ? edgePoints[1] : edgePoints[0];
      KyrPointOnEdgeCurve* curveEnd = orientation == -1 ? edgePoints[0] : edgePoints[1];
      for (const auto& [ref, pos] : {std::pair{curveStart, a}, std::pair{curveEnd, b}}) {
        if (!ref || !pos) continue;
        const double distance = DistanceBetween(ref, pos);
        if (distance <= resolution) continue;
        const KyrMathPoint r = ref->GetMathPoint(), p = pos->GetMathPoint();
        KyrOrxOutput::GetOut() << "KyrVqTopModify_Debug  :       TopModifyCheck Poec Ref = "
                               << r.GetX() << " " << r.GetY() << " " << r.GetZ() << "\n"
                               << "KyrVqTopModify_Debug  :       TopModifyCheck Poec Pos = "
                               << p.GetX() << " " << p.GetY() << " " << p.GetZ() << "\n"
                               << "KyrVqTopModify_Debug  :       TopModifyCheck Distance = "
                               << distance << " tol " << resolution << "\n";
      }
    }
  }

  // Lives outside the loop because the gap reached by one merge is the floor for the next.
  MergeTolerances tolerances;
  bool failed = false;
  // The merges are chained: each result becomes the `current` that the next support curve is
  // merged with.
  for (std::size_t k = 0; k < edges.size() && !failed; ++k) {
    KyrSubdEdge* edge = edges[k];
    KyrCurve* support = edge->HasParametricSupport();
    if (!support || IsEdgeCurve(support)) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // Two occurrence edges can share a support, or an earlier merge may have brought it in;
    // merging it again would add nothing.
    if (HoldsCurve(current, support)) continue;
    KyrCrvParam supportStart, supportEnd;
    if (!starts[k] || !ends[k] || !starts[k]->GetParam(support, supportStart) ||
        !ends[k]->GetParam(support, supportEnd)) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // Puts the edge's parameters in curve order. With orientation -1, edgeStart 5 and edgeEnd 2,
    // the low limit is 2 and the high one 5.
    const KyrCrvParam& curveLow = orientation == -1 ? edgeEnd : edgeStart;
    const KyrCrvParam& curveHigh = orientation == -1 ? edgeStart : edgeEnd;
    if (check) {
      const KyrMathPoint atStart = support->EvalPoint(supportStart);
      const KyrMathPoint atEnd = support->EvalPoint(supportEnd);
      DebugDistance(" delta = ", static_cast<int>(k), starts[k]->GetMathPoint().DistanceTo(atStart),
                    resolution);
      DebugDistance(" delta = ", static_cast<int>(k), ends[k]->GetMathPoint().DistanceTo(atEnd),
                    resolution);
      DebugDistance(" deltaCrv = ", static_cast<int>(k),
                    current->EvalPoint(curveLow).DistanceTo(atStart), resolution);
      DebugDistance(" deltaBetween = ", static_cast<int>(k),
                    current->EvalPoint(curveHigh).DistanceTo(atEnd), resolution);
    }

    // The container edge's end points against the occurrence edge's.
    std::vector<double> distances;
    // When there is no container, or its class is not an edge, `distances` stays empty and only
    // the resolution, the carried gap and the curve's own gap count.
    KyrSubdOccurence* container = edge->HasContainer();
    KyrVqCell* containerCell = container ? container->GetClass() : nullptr;
    if (KyrVqEdge* containerEdge = containerCell ? containerCell->CastToEdge() : nullptr) {
      KyrPointOnEdgeCurve* mineStart = edge->GetStart() ? edge->GetStart()->GetPOEC() : nullptr;
      KyrPointOnEdgeCurve* mineEnd = edge->GetEnd() ? edge->GetEnd()->GetPOEC() : nullptr;
      // Below the level the points are taken in the order of the target's curve, from it on in the
      // occurrence edge's own order. The two differ only for edges whose ends were swapped above.
      if (!maxGap) {
        mineStart = starts[k];
        mineEnd = ends[k];
      }
      const std::pair<KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*> pairs[2] = {
          {containerEdge->GetStartPointOnEdgeCurve(), mineStart},
          {containerEdge->GetEndPointOnEdgeCurve(), mineEnd}};
      for (const auto& [theirs, mine] : pairs)
        if (theirs && mine) distances.push_back(DistanceBetween(theirs, mine));
    }
    double tolerance =
        ComputeMergeTolerance(tolerances, distances, current->GetGap(), resolution, maxGap);

    KyrEdgeCurve* merged = nullptr;
    // Captures `tolerance` by reference, so the second call further down runs with the raised
    // value. `merged` stays null when the computation fails or does not succeed.
    auto merge = [&] {
      WithComputation(factory, configuration, current, support,
                      [&](KyrEdgeCurveComputationCx2& computation) {
                        computation.SetLimits(curveLow, curveHigh, supportStart, supportEnd);
                        computation.SetTolerance(tolerance);
                        computation.Run();
                        if (computation.IsSuccessful()) merged = computation.GetEdgeCurve();
                      });
    };
    merge();
    if (!merged && maxGap) {
      // Second try: the gaps that the edges of the group carry between the first two edge
      // curves of their curve.
      double measured = 0.0;
      KyrOrxArrayOfOrientedObjects* group = record.group;
      // Group objects are numbered from 1, and a null group simply gives no measure.
      for (int i = 1; group && i <= group->Size(); ++i) {
        KyrVqEdge* other = KyrOrxTopologyImpl::GetImplementVqEdge(group->GetObject(i));
        KyrEdgeCurve* curve = other ? other->GetCurve() : nullptr;
        KyrCurve* first = curve && curve->GetNumberOfCurves() >= 1 ? curve->GetCurve(1) : nullptr;
        KyrCurve* second = curve && curve->GetNumberOfCurves() >= 2 ? curve->GetCurve(2) : nullptr;
        if (!IsEdgeCurve(first) || !IsEdgeCurve(second)) continue;
        WithComputation(factory, configuration, first, second,
                        [&](KyrEdgeCurveComputationCx2& computation) {
                          // Runs without limits or tolerance because only the distance is wanted;
                          // no edge curve is taken from it.
                          computation.Run();
                          double distance = 0.0;
                          if (computation.GetDistance(distance))
                            measured = std::max(measured, distance);
                        });
      }
      // Trying again only makes sense with a larger tolerance: after a failure at 0.005, a measure
      // of 0.02 gives a second merge at 0.02, while 0.003 leaves the failure standing. The raised
      // value is not stored in `tolerances`.
      if (measured > tolerance) {
        tolerance = measured;
        merge();
      }
    }
    // One failure gives up the whole update, including the merges already done for earlier edges.
    if (!merged) {
      failed = true;
      break;
    }
    // The computation may answer the very curve it was given; parameters and orientation then
    // still hold.
    if (merged != current) {
      KyrCurve* reference = current->GetReferenceCurve();
      KyrCrvParam onReference;
      // Goes through pointers so that both parameters are rewritten in place, from `current` to
      // the reference curve and from there to `merged`.
      for (KyrCrvParam* param : {&edgeStart, &edgeEnd}) {
        if (reference && current->ConvertParam(current, *param, reference, onReference))
          merged->ConvertParam(reference, onReference, merged, *param);
      }
      if (reference && merged->GetOrientation(reference) != current->GetOrientation(reference))
        orientation = static_cast<short>(-orientation);
      current = merged;
      if (check) {
        const KyrMathPoint ends2[2] = {current->EvalPoint(edgeStart), current->EvalPoint(edgeEnd)};
        for (int side = 0; side < 2; ++side)
          DebugDistance(" delta = ", static_cast<int>(k),
                        ends2[side].DistanceTo(edgePoints[side]->GetMathPoint()), resolution);
      }
    }
  }

  // If no merge replaced the curve, the edge and its end points are left untouched.
  if (!failed && current != initial) {
    // The new points on edge curve: the pairs of the present point at each end, then one pair
    // per support curve of the occurrence edges, at the same end of the edge.
    KyrPointOnEdgeCurve* made[2] = {nullptr, nullptr};
    // Both points are made before the target is touched, so that failing on one side cannot leave
    // the edge half updated.
    for (int side = 0; side < 2; ++side) {
      std::vector<Pair> present, others;
      KyrPointOnEdgeCurve* point = edgePoints[side];
      for (int i = 1; i <= point->GetNumberOfPairs(); ++i) {
        KyrCurve* curve = nullptr;
        KyrCrvParam param;
        if (point->GetPair(i, curve, param)) present.emplace_back(curve, param);
      }
      const bool atCurveStart = (side == 0) == (orientation != -1);
      for (std::size_t k = 0; k < edges.size(); ++k) {
        KyrPointOnEdgeCurve* own = atCurveStart ? starts[k] : ends[k];
        KyrCurve* support = edges[k]->HasParametricSupport();
        KyrCrvParam param;
        if (own && support && own->GetParam(support, param)) others.emplace_back(support, param);
      }
      KyrCurve* curves[kMaxPairs];
      KyrCrvParam params[kMaxPairs];
      const int count = CollectPairs(present, others, curves, params);
      // With no pair to build from, the point stays null and the test below reports it.
      made[side] =
          count > 0 ? factory->CreatePointOnEdgeCurve(count, curves, params, current) : nullptr;
    }
    if (!made[0] || !made[1]) {
      KyrOrxnull(__FILE__, __LINE__);
    } else {
      target->SetGeometry(current, orientation);
      target->SetStartPointOnEdgeCurve(made[0], 1, 1);
      target->SetEndPointOnEdgeCurve(made[1], 1, 1);
      KyrVqVertex* vertices[2] = {nullptr, nullptr};
      target->GetVerticesImpl(&vertices[0], &vertices[1]);
      for (int side = 0; side < 2; ++side) {
        // The cast of a null pointer gives null, so a missing vertex and a point of another class
        // end in the same report. The edge has already been updated by then, and the other side is
        // still handled.
        auto* point =
            dynamic_cast<KyrMacroPoint*>(vertices[side] ? vertices[side]->GetPoint() : nullptr);
        if (!point) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        // A positive answer leaves the vertex's macro point as it is; otherwise the new point is
        // added, which ties the vertex to the edge's new end.
        if (point->Locate(made[side]) > 0) continue;
        if (check)
          DebugDistance(" delta = ", side,
                        made[side]->GetMathPoint().DistanceTo(point->GetMathPoint()), resolution);
        point->AddPoint(made[side]);
      }
    }
  }

  // Matches the AddRef calls made when the lists were filled, skipping the null entries. It is
  // reached after a failed merge too.
  for (KyrPointOnEdgeCurve* point : starts)
    if (point) point->Release();
  for (KyrPointOnEdgeCurve* point : ends)
    if (point) point->Release();
  // Reported only here, after the references have been released.
  if (failed) KyrOrxnull(__FILE__, __LINE__);
}
