// The run of the edge-to-canonic operator: the recognition of the curve of an exact edge by the
// platform's curve-to-canonic operator, and of a polyhedral edge by its underlying curve or its
// polyline.

#include <utility>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrCurveToCanonic.h"
#include "KyrDistanceMinPtCrv.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeToCanonicExt.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrPoint.h"
#include "KyrPolyhedralEdgeCurve.h"
#include "KyrTopObjInternalError.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"

// Sends a polyhedral edge to RunPolyOperator and any other edge to RunExactOperator; both leave
// what they find in result_ and resultLimits_. An answer of 0 means that the recognition ran
// through, not that a canonic form was found, so result_ has to be looked at as well. Once a call
// has set status_, later calls answer 1 and leave the result as it is. An exception that leaves
// either run passes through here before status_ is set, so the operator then still counts as not
// run.
int KyrEdgeToCanonicExt::RunOperator() {
  if (status_ != kNotRun) return 1;
  if (!edge_) {
    status_ = kFailure;
    return 1;
  }
  const int answer =
      KyrTopTools::IsAOrxPolyhedralTopology(edge_) ? RunPolyOperator() : RunExactOperator();
  status_ = answer == 0 ? 0 : kFailure;
  if (result_) resultOwned_ = 1;
  return answer;
}

// Recognises the edge curve between the edge's two points on it. The factory given to the operator
// comes first, then the edge's own; when a factory, the curve or either point is missing, the
// answer is 1 and nothing is created.
int KyrEdgeToCanonicExt::RunExactOperator() {
  KyrGeoFactory* factory = factory_;
  if (!factory && edge_->GetImpl()) factory = edge_->GetImpl()->GetFactory();
  KyrEdgeCurve* curve = edge_->GetCurve();
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge_->GetVerticesPointsOnEdgeCurve(&start, &end);
  if (!factory || !curve || !start || !end) return 1;

  // Declared outside the try so that every way out can remove the operator; it is still null when
  // its creation throws.
  KyrCurveToCanonic* canonic = nullptr;
  int answer = 1;
  try {
    canonic = KyrCreateCurveToCanonic(factory, configuration_, curve, start, end, nullptr, 1);
    if (toleranceGiven_) canonic->SetTolerance(tolerance_);
    if (requestedType_ != kAnyType) canonic->SetRequestedType(requestedType_);
    if (canonic->Run() == 0) {
      KyrCrvLimits limits;
      // A run that answers 0 may still give a null result; the limits are then not stored, but the
      // answer is 0 all the same.
      result_ = canonic->GetResult(limits);
      if (result_) resultLimits_ = limits;
      answer = 0;
    }
  } catch (KyrError& error) {
    // Only a not-yet-built error goes on to the caller; any other KyrError is flushed and turned
    // into the answer 1.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      if (canonic) canonic->Remove();
      throw;
    }
    error.Flush();
    answer = 1;
  } catch (...) {
    if (canonic) canonic->Remove();
    throw;
  }
  if (canonic) canonic->Remove();
  return answer;
}

namespace {
constexpr uint32_t kAnyCurveType = 0x3000002;
constexpr uint32_t kLineType = 0x3500003;

// The parameter on `curve` of the vertex at `point`: the end of the same rank when the point is
// within the squared threshold of it, else the other end when it is within, else the projection.
KyrCrvParam ParamOfVertex(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          KyrCurve* curve, const KyrMathPoint& point, const KyrCrvParam& same,
                          const KyrMathPoint& samePoint, const KyrCrvParam& other,
                          const KyrMathPoint& otherPoint, double threshold2) {
  // The end of the same rank is tested first for the sake of closed curves, whose two ends
  // coincide: the start vertex then gets the low parameter and the end vertex the high one.
  // Testing in one fixed order would give both vertices the same parameter and leave an empty
  // range.
  if (point.SquareDistanceTo(samePoint) < threshold2) return same;
  if (point.SquareDistanceTo(otherPoint) < threshold2) return other;
  KyrDistanceMinPtCrv* distance = KyrCreateDistanceMin(factory, configuration, point, curve, 1);
  distance->Run();
  const KyrCrvParam param = distance->GetParam();
  distance->Remove();
  return param;
}
}  // namespace

int KyrEdgeToCanonicExt::RunPolyOperator() {
  int answer = 1;
  if (!edge_) return answer;
  KyrGeoFactory* factory = factory_;
  if (!factory && edge_->GetImpl()) factory = edge_->GetImpl()->GetFactory();
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  // Kept squared to compare with squared distances: a tolerance of 0.01 gives 0.0001, so a vertex
  // 0.005 from an end (0.000025) takes that end's parameter.
  const double threshold2 =
      toleranceGiven_ ? tolerance_ * tolerance_ : tolerance.GetSquareResolution();
  short orientation = 1;
  auto* polyline = dynamic_cast<KyrPolyhedralEdgeCurve*>(edge_->GetCurve(&orientation));
  if (!polyline || !polyline->IsATypeOf(KyrPolyhedralEdgeCurve::kTypeCode)) return answer;

  // The underlying curve, recognised between the parameters of the edge's vertices.
  if (KyrCurve* underlying = polyline->GetUnderlyingCurve()) {
    KyrCrvLimits limits;
    underlying->GetLimits(limits);
    const KyrCrvParam low = limits.GetLow();
    const KyrCrvParam high = limits.GetHigh();
    const KyrMathPoint lowPoint = underlying->EvalPoint(low);
    const KyrMathPoint highPoint = underlying->EvalPoint(high);
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge_->GetVertices(&start, &end);
    KyrPoint* startPoint = start ? start->GetPoint() : nullptr;
    KyrPoint* endPoint = end ? end->GetPoint() : nullptr;
    if (startPoint && endPoint) {
      // The parameters follow the order of the edge's vertices, not of the curve: on a curve from
      // 0 to 10 that the edge runs backwards, first is 10 and second is 0.
      const KyrCrvParam first =
          ParamOfVertex(factory, configuration_, underlying, startPoint->GetMathPoint(), low,
                        lowPoint, high, highPoint, threshold2);
      const KyrCrvParam second =
          ParamOfVertex(factory, configuration_, underlying, endPoint->GetMathPoint(), high,
                        highPoint, low, lowPoint, threshold2);
      KyrCurveToCanonic* canonic = nullptr;
      try {
        canonic = KyrCreateCurveToCanonic(factory, configuration_, underlying,
                                          KyrCrvLimits(first, second), nullptr, 1);
        if (toleranceGiven_) canonic->SetTolerance(tolerance_);
        if (requestedType_ != kAnyType) canonic->SetRequestedType(requestedType_);
        if (canonic->Run() == 0) {
          KyrCrvLimits found;
          KyrCurve* result = canonic->GetResult(found);
          // A result of another kind than asked for is dropped.
          if (result && !result->IsATypeOf(requestedType_)) {
            // The dropped curve is taken out of its container so that it does not stay behind in
            // the model.
            if (result->GetContainer()) result->GetContainer()->Remove(result);
            result = nullptr;
          }
          if (result) {
            result_ = result;
            resultLimits_ = found;
          }
          answer = 0;
        }
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
          if (canonic) canonic->Remove();
          throw;
        }
        error.Flush();
        // This does not end the run: result_ is still null, so the polyline is tried next and may
        // yet change the answer to 0.
        answer = 1;
      } catch (...) {
        if (canonic) canonic->Remove();
        throw;
      }
      if (canonic) canonic->Remove();
    }
    // Without a result, whether nothing was found, the kind was wrong or an error was flushed, the
    // polyline gets its turn.
    if (result_) return answer;
  }

  // The polyline itself: a line when every inner point lies on the chord of its ends.
  const std::vector<KyrMathPoint>& points = polyline->GetPoints();
  if (points.size() < 2) return answer;
  // From here on the polyline can be judged, so each return answers 0, with result_ null when it
  // is no line.
  answer = 0;
  // A line can only meet a request for any type, any curve or a line; for other types the points
  // are not examined.
  if (requestedType_ != kAnyType && requestedType_ != kAnyCurveType &&
      requestedType_ != kLineType)
    return answer;
  KyrMathPoint from = points.front();
  KyrMathPoint to = points.back();
  if (orientation != 1) std::swap(from, to);
  const KyrMathDirection direction(to - from);
  // Ends that coincide, as on a closed polyline, give no chord to measure against.
  if (direction.IsNull()) return answer;
  KyrMathLine chord;
  chord.Set(from, direction);
  // With two points the loop body never runs, and the single segment is accepted as a line.
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const double gap = chord.DistanceTo(points[i]);
    if (gap * gap > threshold2) return answer;
  }
  if (!factory) return answer;
  if (KyrLine* line = factory->CreateLine(from, to)) {
    result_ = line;
    // The line through the two points passes through the first at 0 and the second at 1.
    resultLimits_ = KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0));
  }
  return answer;
}
