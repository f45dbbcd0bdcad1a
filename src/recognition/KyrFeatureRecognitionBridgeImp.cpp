#include "KyrFeatureRecognitionBridgeImp.h"

#include <algorithm>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "TopologicalBasic.h"

namespace {
// Samples per edge before the best ones are refined; enough to bracket the single extreme that
// an arc of up to a full turn has along a direction between two neighbouring samples.
constexpr int kSamples = 32;
// Golden-section rounds on the bracket of a sample: the bracket shrinks below 1e-12 of the edge.
constexpr int kRefinements = 60;

struct Range {
  bool any = false;
  double low = 0.0;
  double high = 0.0;
  void Add(double value) {
    low = any ? std::min(low, value) : value;
    high = any ? std::max(high, value) : value;
    any = true;
  }
};

// The position along the direction of the edge's point at t in [0, 1], through its curve on
// `face`; false when the edge cannot be evaluated there.
bool PositionAt(double t, KyrEdge* edge, KyrFace* face, const KyrMathVector& direction,
                const KyrMathPoint& origin, double& value) {
  KyrMathPoint point;
  if (TopologicalBasic::Eval(t, edge, face, &point, nullptr, nullptr, nullptr, nullptr) != 0)
    return false;
  value = direction.Dot(point - origin);
  return true;
}

// The extreme (largest when `sign` is 1, smallest when -1) of the position in [a, b], starting
// from the sampled value `start` met there.
double Refine(double a, double b, int sign, double start, KyrEdge* edge, KyrFace* face,
              const KyrMathVector& direction, const KyrMathPoint& origin) {
  const double ratio = 0.6180339887498949;
  double best = sign * start;
  for (int round = 0; round < kRefinements; ++round) {
    const double c = b - ratio * (b - a);
    const double d = a + ratio * (b - a);
    double fc = 0.0, fd = 0.0;
    if (!PositionAt(c, edge, face, direction, origin, fc) ||
        !PositionAt(d, edge, face, direction, origin, fd))
      break;
    fc *= sign;
    fd *= sign;
    best = std::max(best, std::max(fc, fd));
    if (fc > fd)
      b = d;
    else
      a = c;
  }
  return sign * best;
}

void AddEdge(KyrEdge* edge, KyrFace* face, const KyrMathVector& direction,
             const KyrMathPoint& origin, Range& range) {
  double values[kSamples + 1];
  for (int k = 0; k <= kSamples; ++k)
    if (!PositionAt(static_cast<double>(k) / kSamples, edge, face, direction, origin, values[k]))
      return;
  int highest = 0, lowest = 0;
  for (int k = 0; k <= kSamples; ++k) {
    range.Add(values[k]);
    if (values[k] > values[highest]) highest = k;
    if (values[k] < values[lowest]) lowest = k;
  }
  const auto bracket = [](int k, double& a, double& b) {
    a = static_cast<double>(std::max(k - 1, 0)) / kSamples;
    b = static_cast<double>(std::min(k + 1, kSamples)) / kSamples;
  };
  double a = 0.0, b = 0.0;
  bracket(highest, a, b);
  range.Add(Refine(a, b, 1, values[highest], edge, face, direction, origin));
  bracket(lowest, a, b);
  range.Add(Refine(a, b, -1, values[lowest], edge, face, direction, origin));
}
}  // namespace

KyrFeatureRecognitionBridgeImp::KyrFeatureRecognitionBridgeImp() { _Bridge = this; }

void KyrFeatureRecognitionBridgeImp::Initialise() {
  if (!_Bridge) new KyrFeatureRecognitionBridgeImp;
}

bool KyrFeatureRecognitionBridgeImp::Extent(KyrBody* body, const KyrMathVector& direction,
                                            const KyrMathPoint& origin, double& minimum,
                                            double& maximum) {
  if (!body) return false;
  Range range;
  KyrListPtrKyrCell vertices;
  body->GetAllCells(vertices, 0);
  for (KyrCell* cell : vertices) {
    auto* vertex = dynamic_cast<KyrVertex*>(cell);
    KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
    if (point) range.Add(direction.Dot(point->GetMathPoint() - origin));
  }
  // Each edge is read on the first face met that it bounds: its curve there carries its points.
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  KyrListPtrKyrCell measured;
  for (KyrCell* cell : faces) {
    auto* face = dynamic_cast<KyrFace*>(cell);
    KyrVqCell* vq = face ? KyrOrxTopologyImpl::GetImplementVqCell(face) : nullptr;
    KyrBoundaryIterator* iterator = vq ? vq->CreateBoundaryIterator() : nullptr;
    if (!iterator) continue;
    while (KyrCell* next = iterator->Next(nullptr, nullptr, nullptr)) {
      auto* edge = dynamic_cast<KyrEdge*>(next);
      if (!edge || measured.Locate(edge) > 0) continue;
      measured.Append(edge);
      AddEdge(edge, face, direction, origin, range);
    }
    delete iterator;
  }
  if (!range.any) return false;
  minimum = range.low;
  maximum = range.high;
  return true;
}

double KyrFeatureRecognitionBridgeImp::DoHoleDepth(KyrGeoFactory*, KyrSoftwareConfiguration*,
                                                   KyrBody* body, const KyrMathLine& axis,
                                                   const KyrMathPoint&, KyrMathPoint& end) {
  double low = 0.0, high = 0.0;
  if (!Extent(body, axis.GetDirection().GetVector(), axis.GetOrigin(), low, high)) return 0.0;
  end = axis.EvalPoint(low);
  return high - low;
}

void KyrFeatureRecognitionBridgeImp::DoBodyExtrema(KyrGeoFactory*, KyrSoftwareConfiguration*,
                                                   KyrBody* body,
                                                   const KyrMathDirection& direction,
                                                   const KyrMathPoint& origin, double& minimum,
                                                   double& maximum) {
  Extent(body, direction.GetVector(), origin, minimum, maximum);
}

extern "C" void KyrFeatureRecognitionBridgeImp_INIT() { KyrFeatureRecognitionBridgeImp::Initialise(); }

namespace {
[[maybe_unused]] const bool gInitRegistered = [] {
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrFeatureRecognitionBridgeImp_INIT",
                                   reinterpret_cast<void*>(&KyrFeatureRecognitionBridgeImp_INIT));
  return true;
}();
}  // namespace
