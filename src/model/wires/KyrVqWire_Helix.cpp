// The cuts of a helix wire into edges of at most half a turn: intersection vertices made on the
// wire's first edge at regular parameters of the first curve of its edge curve, linked on the
// edge by their kind, each with its model vertex.

#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTolerance.h"
#include "KyrToleranceError.h"
#include "KyrVqWire.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// What both cuts need of the wire: its first edge, the first curve of that edge's edge curve,
// the points of the edge's ends and their parameters on the curve.
struct HelixEdge {
  KyrGeoFactory* factory = nullptr;
  KyrSubdBoundingEdge* edge = nullptr;
  KyrEdgeCurve* edgeCurve = nullptr;
  KyrCurve* curve = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  KyrCrvParam t0;
  KyrCrvParam t1;
  int level = 0;
};

HelixEdge TakeHelixEdge(KyrVqWire* wire) {
  HelixEdge helix;
  helix.edge = wire->GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(helix.edge)) KyrSubdBlockThrowInternalError(0x2000d);
  helix.factory = HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!helix.factory || !parameters) KyrSubdBlockThrowInternalError(0x2000d);
  if (parameters->_SoftwareConfiguration)
    helix.level =
        parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_ToleranceForHelixCutting");
  short orientation = 1;
  helix.edgeCurve = helix.edge->RetrieveEdgeCurve(&orientation);
  helix.curve = helix.edgeCurve ? helix.edgeCurve->GetCurve(1) : nullptr;
  KyrSubdBoundingVertex* startVertex = helix.edge->GetStart();
  KyrSubdBoundingVertex* endVertex = helix.edge->GetEnd();
  helix.start = startVertex ? startVertex->GetPOEC() : nullptr;
  helix.end = endVertex ? endVertex->GetPOEC() : nullptr;
  if (!helix.curve || !helix.start || !helix.end || !helix.start->GetParam(helix.curve, helix.t0) ||
      !helix.end->GetParam(helix.curve, helix.t1))
    KyrSubdBlockThrowInternalError(0x2000d);
  return helix;
}

// A cut of the edge at `param` of the curve: an intersection vertex of kind 9 on a new point of
// the edge curve, given its cutting kind on the edge. Null (the vertex collected) when it lies
// on an end of the edge and `dropAtEnd`; an internal error when it lies there and not.
KyrSubdIntersectionVertex* Cut(const HelixEdge& helix, const KyrCrvParam& param,
                               bool dropAtEnd) {
  KyrSubdIntersectionVertex* vertex = KyrSubdIntersectionVertex::CreateOnEdgeCurve(
      helix.factory, helix.curve, param, helix.edgeCurve, helix.start, helix.end);
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(0x2000d);
  const int kind = vertex->GetCuttingKind();
  if (kind == 1 || kind == 2) {
    if (!dropAtEnd) KyrSubdBlockThrowInternalError(0x2000d);
    vertex->Isolate();
    KyrSubdOccurence* collected = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    return nullptr;
  }
  vertex->LinkOnEdgeByKind(helix.edge);
  vertex->CreateVqVertex();
  return vertex;
}

double RelativeTolerance(const KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance().GetEpsgForRelativeTest()
                 : KyrTolerance::kDefaultEpsgForRelativeTest;
}

// The factory's tolerance object (the default one without factory), its refused settings raised
// before its values are read.
const KyrTolerance& CheckedTolerance(const KyrGeoFactory* factory) {
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  KyrToleranceError(tolerance);
  return tolerance;
}

}  // namespace

void KyrVqWire::InsertVariableCutOnHelix() {
  const HelixEdge helix = TakeHelixEdge(this);
  const double r = helix.factory->GetResolution();
  const double turns = std::fabs(helix.t1.GetParam() - helix.t0.GetParam()) / (2 * kPi);
  const double whole = std::floor(turns);
  int cuts = 0;
  if (std::fabs(turns - whole) <= RelativeTolerance(helix.factory)) {
    cuts = 2 * static_cast<int>(whole) - 1;
  } else {
    cuts = 2 * static_cast<int>(whole);
    if (turns - whole > 0.5 + r) ++cuts;
  }
  for (int k = 1; k <= cuts; ++k) {
    const KyrCrvParam param(helix.t0.GetParam() + k * kPi);
    const bool last = k + 1 > cuts;
    Cut(helix, param, last && helix.level >= KyrOrxVersionLevel_Helix_VariableCut);
  }
}

void KyrVqWire::InsertPeriodicCutOnHelix(double angle) {
  const HelixEdge helix = TakeHelixEdge(this);
  // The half-turn margins are the period tolerance, the comparison with whole turns the relative
  // one.
  const KyrTolerance& tolerance = CheckedTolerance(helix.factory);
  const double period = tolerance.GetParametricMargin();
  const double relative = tolerance.GetEpsgForRelativeTest();
  const double turns = angle / (2 * kPi);
  const double whole = std::floor(turns);
  const double margin = helix.level >= KyrOrxVersionLevel_Helix_PeriodTolerance ? period : 0.0;
  if (!(turns > margin + 0.5)) return;

  // The curve's stretch over which the regular cuts are spread.
  KyrCrvLimits limits(helix.t0, helix.t1);
  double regular = whole;
  if (std::fabs(turns - whole) >= relative) {
    regular = whole == 0 ? 0.5 : whole;
    const KyrCrvParam first(helix.t0.GetParam() + regular * 2 * kPi);
    limits = KyrCrvLimits(helix.t0, first);
    Cut(helix, first, true);
    const double threshold =
        helix.level < KyrOrxVersionLevel_ToleranceForHelixCutting ? 0.5 : period + 0.5;
    if (turns - regular > threshold)
      Cut(helix, KyrCrvParam(helix.t0.GetParam() + (regular + 0.5) * 2 * kPi), true);
  }
  const int count = static_cast<int>(std::lround(2 * regular));
  for (int k = 1; k < count; ++k) {
    KyrCrvParam param;
    param.SetParam(static_cast<double>(k) / count, limits.GetLow(), limits.GetHigh());
    Cut(helix, param, false);
  }
}
