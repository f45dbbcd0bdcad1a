// How far apart the curves of an edge's subdivision edges are (its gap), the merged curve of two
// edges flattened onto each other, the geometric containment of one edge by another, and the mark
// of an edge lying on a coupling merged curve.

#include <algorithm>
#include <memory>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveQuality.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"

namespace {

// The session's configuration when its general level deploys configurations down to the
// geometric measures; none otherwise (also outside a session).
KyrSoftwareConfiguration* MeasureConfiguration() {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!configuration) return nullptr;
  if (configuration->GetOrxLevel("") < KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4)
    return nullptr;
  return configuration;
}

// The points on edge curve at the start and end of `edge`, taken in the sense of its class.
void EndPointsInClassSense(KyrSubdEdge* edge, KyrPointOnEdgeCurve*& start,
                           KyrPointOnEdgeCurve*& end) {
  KyrSubdBoundingVertex* first = edge->GetStart();
  KyrSubdBoundingVertex* last = edge->GetEnd();
  if (!first || !last) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdBoolean orientation = edge->GetOriVsClass();
  if (orientation == KyrSubdBooleanTrue) {
    start = first->RetrievePOEC();
    end = last->RetrievePOEC();
  } else if (orientation == KyrSubdBooleanFalse) {
    start = last->RetrievePOEC();
    end = first->RetrievePOEC();
  } else {
    KyrSubdBlockThrowInternalError(0x2000d);
  }
}

}  // namespace

// Each subdivision edge's curve once (by identity) and the end points of the first edge used,
// in the sense of the class; in the shell forms only the edges that belong to `shell`.
void KyrVqEdge::CollectUsedCurves(KyrVqShell* shell, bool inShellOnly, KyrSubdArrayCurveP& curves,
                                  KyrPointOnEdgeCurve*& start, KyrPointOnEdgeCurve*& end) {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (inShellOnly && edge->BelongsToShell(shell) != KyrSubdBooleanTrue) continue;
    KyrCurve* curve = edge->RetrieveCurve();
    KyrPointOnEdgeCurve* first = nullptr;
    KyrPointOnEdgeCurve* last = nullptr;
    EndPointsInClassSense(edge, first, last);
    if (curves.Find(curve) < 0) curves.Add(curve);
    if (!start) start = first;
    if (!end) end = last;
  }
}

// The gap is measured between the edge's curve and the other curves used: an engine edge that
// runs on the edge's curve itself (the edge curve of a wire) lies at no distance from it, and the
// measure refuses the reference curve among the curves it compares with it.
double KyrVqEdge::MeasureCurvesGap(KyrGeoFactory* factory, KyrSubdArrayCurveP& curves,
                                   KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end, int mode) {
  if (curves.GetCount() < 2) return 0.0;
  KyrEdgeCurve* reference = GetCurve();
  KyrSubdArrayCurveP measured(curves.GetCount());
  for (int i = 0; i < curves.GetCount(); ++i)
    if (curves[i] != reference) measured.Add(curves[i]);
  std::unique_ptr<KyrEdgeCurveQuality> quality(
      new KyrEdgeCurveQuality(factory, MeasureConfiguration(), reference, start, end,
                              measured.GetCount(), measured.Data()));
  const double gap = quality->ComputeGlobalMaxGap(nullptr, nullptr, 0.0);
  if (mode != 1) return gap;
  // The second pass searches to within twice the first answer.
  return quality->ComputeGlobalMaxGap(nullptr, nullptr, 2.0 * gap);
}

double KyrVqEdge::ComputeGap(int mode) {
  KyrSubdArrayCurveP curves;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  CollectUsedCurves(nullptr, false, curves, start, end);
  KyrGeoFactory* factory = GetFactory();
  if (!factory) factory = ::GetFactory();
  return MeasureCurvesGap(factory, curves, start, end, mode);
}

double KyrVqEdge::ComputeGap(KyrVqShell* shell, int mode) {
  KyrSubdArrayCurveP curves;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  CollectUsedCurves(shell, true, curves, start, end);
  return MeasureCurvesGap(::GetFactory(), curves, start, end, mode);
}

double KyrVqEdge::ComputeGap(KyrSubdArrayCurveP* curves, KyrPointOnEdgeCurve* start,
                             KyrPointOnEdgeCurve* end) {
  if (!curves || !start || !end) KyrSubdBlockThrowInternalError(0x2000d);
  return MeasureCurvesGap(::GetFactory(), *curves, start, end, 0);
}

void KyrVqEdge::RetrieveUsedPCurves(KyrVqShell* shell, KyrSubdArrayCurveP* curves,
                                    KyrPointOnEdgeCurve** start, KyrPointOnEdgeCurve** end) {
  if (!curves || !start || !end) KyrSubdBlockThrowInternalError(0x2000d);
  CollectUsedCurves(shell, true, *curves, *start, *end);
}

KyrEdgeCurve* KyrVqEdge::ComputeMergedCurve(KyrVqEdge* other, KyrSubdBoolean orientation,
                                            double tolerance,
                                            KyrSoftwareConfiguration* configuration) {
  if (!other) KyrSubdBlockThrowInternalError(0x2000d);
  int relative = GetGeometryOrientation() * other->GetGeometryOrientation();
  if (orientation == KyrSubdBooleanFalse)
    relative = -relative;
  else if (orientation != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError(0x2000d);
  if (relative != 1 && relative != -1) KyrSubdBlockThrowInternalError(0x2000d);
  if (subdEdges_.GetCount() < 1 || other->subdEdges_.GetCount() < 1)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdge* mine = subdEdges_[0];
  KyrSubdEdge* theirs = other->subdEdges_[0];
  if (!KyrSubdOccurence::IsLive(mine) || !KyrSubdOccurence::IsLive(theirs))
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoolean diagnostic = KyrSubdBooleanUnset;
  return mine->_CreateFlattenedMergedCurve(theirs, static_cast<KyrSubdBoolean>(relative), nullptr,
                                           KyrSubdBooleanFalse, tolerance, configuration,
                                           diagnostic, nullptr);
}

namespace {

struct Candidate {
  KyrSubdEdge* edge;
  KyrCurve* curve;
};

bool Listed(const std::vector<Candidate>& candidates, const KyrCurve* curve) {
  for (const Candidate& c : candidates)
    if (c.curve == curve) return true;
  return false;
}

// Whether `curve`, between the points `a` and `b` of `edgeCurve`, lies along `edgeCurve` inside
// the stretch from `low` to `high`: an engine edge that joined this model edge without its curve
// (its points are this edge curve's, its curve is none of its curves) is carried by the edge
// curve when its stretch is inside and its curve runs along the edge curve within the
// resolution. Points of another edge curve answer false.
bool LiesAlongWithin(KyrEdgeCurve* edgeCurve, KyrCurve* curve, KyrPointOnEdgeCurve* a,
                     KyrPointOnEdgeCurve* b, KyrPointOnEdgeCurve* low, KyrPointOnEdgeCurve* high) {
  if (!a->IsOnCurve(edgeCurve) || !b->IsOnCurve(edgeCurve) || !low->IsOnCurve(edgeCurve) ||
      !high->IsOnCurve(edgeCurve))
    return false;
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  KyrCrvParam pa, pb, pl, ph;
  a->GetParam(edgeCurve, pa);
  b->GetParam(edgeCurve, pb);
  low->GetParam(edgeCurve, pl);
  high->GetParam(edgeCurve, ph);
  const double from = std::min(pl.GetParam(), ph.GetParam());
  const double to = std::max(pl.GetParam(), ph.GetParam());
  for (const KyrCrvParam& p : {pa, pb}) {
    const KyrCrvParam inside(std::min(to, std::max(from, p.GetParam())));
    if (!edgeCurve->IsEqualForCrvParam(p, inside)) return false;
  }
  KyrCurve* const curves[] = {curve};
  KyrEdgeCurveQuality quality(factory, MeasureConfiguration(), edgeCurve, a, b, 1, curves);
  return quality.GetMeasure() <= factory->GetResolution();
}

}  // namespace

// Every curve used by `other` (and by the confusion limits of its intersection edges), each
// once with the first edge that uses it, must be covered by this edge's edge curve between the
// ends of this edge's first subdivision edge: the edge curve says so, or the curve lies along it
// there within the resolution (a curve that came with an engine edge but is none of its curves).
KyrSubdBoolean KyrVqEdge::GeometricallyContains(KyrVqEdge* other, KyrCurve* excluded) {
  if (!other || !GetCurve() || !other->GetCurve()) KyrSubdBlockThrowInternalError(0x2000d);
  if (other->subdEdges_.GetCount() < 1) KyrSubdBlockThrowInternalError(0x2000d);
  std::vector<Candidate> candidates;
  for (int i = 0; i < other->subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = other->subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrCurve* support = edge->GetSupportCurve();
    if (!support) KyrSubdBlockThrowInternalError(0x2000d);
    if (support == excluded) continue;
    if (!Listed(candidates, support)) candidates.push_back({edge, support});
    if (edge->IsIE() != KyrSubdBooleanTrue) continue;
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    auto* intersection = static_cast<KyrSubdIntersectionEdge*>(edge);
    for (int corner = 0; corner < 4; ++corner) {
      KyrSubdConfusionLimitEdge* limit = intersection->GetConfusionLimit(corner);
      if (!limit) continue;
      KyrCurve* curve = limit->GetSupportCurve();
      if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
      if (curve == support || curve == excluded || Listed(candidates, curve)) continue;
      candidates.push_back({limit, curve});
    }
  }
  if (subdEdges_.GetCount() < 1) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdge* first = subdEdges_[0];
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrPointOnEdgeCurve* low = nullptr;
  KyrPointOnEdgeCurve* high = nullptr;
  EndPointsInClassSense(first, low, high);
  if (!low || !high) KyrSubdBlockThrowInternalError(0x2000d);
  for (const Candidate& candidate : candidates) {
    KyrSubdBoundingVertex* start = candidate.edge->GetStart();
    KyrSubdBoundingVertex* end = candidate.edge->GetEnd();
    KyrPointOnEdgeCurve* a = start ? start->RetrievePOEC() : nullptr;
    KyrPointOnEdgeCurve* b = end ? end->RetrievePOEC() : nullptr;
    if (!a || !b) KyrSubdBlockThrowInternalError(0x2000d);
    if (GetCurve()->ContainsCurve(candidate.curve, low, high, a, b) < 0 &&
        !LiesAlongWithin(GetCurve(), candidate.curve, a, b, low, high))
      return KyrSubdBooleanFalse;
  }
  return KyrSubdBooleanTrue;
}

void KyrVqEdge::SetIsCouplingMergedCurve() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError(0x2000d);
  KyrTopData data(parameters->_SoftwareConfiguration, parameters->_Journal);
  SetJunctionStatus(&data, 1);
}
