/*
 * Tests whether surface A lies on surface B inside closed loops, by sampling. A run turns the
 * p-curves on A into polygons, chaining the pieces of each loop end to end, then lays a grid over
 * the box of the polygons and keeps the grid points inside them and clear of their edges. The
 * distance from each kept point to B then decides, the first one too far ending the run. Failures
 * of input or geometry come back as a diagnosis rather than an exception, and changing a domain or
 * the second tolerance calls for a new run.
 */
#include "KyrConfusionSurSur.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrDistanceMinPtSur.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathPoint.h"
#include "KyrPCurve.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

namespace {

constexpr const char* kCreator = "KyrCreateConfusion";
// Points drawn per piece, and grid lines across the loops' box.
constexpr int kPointsPerPiece = 8;
// The box borders are left out, so 9 gives the fractions 1/9 to 8/9 each way, at most 64 candidate
// samples.
constexpr int kGridLines = 9;

// One polygon vertex in both spaces: the parameters serve the inside test, the position serves the
// joins and the distances to the boundary.
struct LoopPoint {
  KyrSurParam param;
  KyrMathPoint point;
};

// The points of a piece from one end to the other, on the p-curve of surface A.
std::vector<LoopPoint> PiecePoints(const KyrPCurve* pcurve, const KyrCrvLimits& limits,
                                   bool reversed) {
  std::vector<LoopPoint> points;
  const double low = limits.GetLow().GetParam();
  const double high = limits.GetHigh().GetParam();
  // Both ends are included, so a piece gives 9 points. With limits 2 to 6, k = 2 gives the ratio
  // 0.25 and the parameter 3, or 5 when reversed.
  for (int k = 0; k <= kPointsPerPiece; ++k) {
    double ratio = static_cast<double>(k) / kPointsPerPiece;
    if (reversed) ratio = 1.0 - ratio;
    const KyrCrvParam at(low + ratio * (high - low));
    points.push_back({pcurve->EvalParam(at), pcurve->EvalPoint(at)});
  }
  return points;
}

// Whether `param` lies inside the polygon `loop` of surface parameters (even-odd rule).
bool Inside(const std::vector<LoopPoint>& loop, const KyrSurParam& param) {
  bool inside = false;
  const double u = param.GetU();
  const double v = param.GetV();
  // j trails i and starts at the last vertex, so the closing edge is tested without repeating the
  // first vertex.
  for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const double ui = loop[i].param.GetU(), vi = loop[i].param.GetV();
    const double uj = loop[j].param.GetU(), vj = loop[j].param.GetV();
    // An edge counts only when its ends lie on different sides of v, one strictly above and one
    // not. A vertex shared by two edges is therefore not counted twice when the loop passes
    // through it, and vj - vi cannot be zero in the division.
    if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui) inside = !inside;
  }
  return inside;
}

// The distance from `point` to the polygon `loop` in space.
double DistanceToLoop(const std::vector<LoopPoint>& loop, const KyrMathPoint& point) {
  double best = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const KyrMathPoint& a = loop[i].point;
    // The modulo joins the last vertex back to the first.
    const KyrMathPoint& b = loop[(i + 1) % loop.size()].point;
    const double abx = b.GetX() - a.GetX(), aby = b.GetY() - a.GetY(), abz = b.GetZ() - a.GetZ();
    const double apx = point.GetX() - a.GetX(), apy = point.GetY() - a.GetY(),
                 apz = point.GetZ() - a.GetZ();
    const double length2 = abx * abx + aby * aby + abz * abz;
    // t is the foot's position along the edge, 0 at a and 1 at b. An edge of no length takes t = 0
    // and is measured as the point a; the clamp keeps the foot on the edge.
    double t = length2 > 0 ? (apx * abx + apy * aby + apz * abz) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const KyrMathPoint foot(a.GetX() + t * abx, a.GetY() + t * aby, a.GetZ() + t * abz);
    best = std::min(best, foot.DistanceTo(point));
  }
  return best;
}

}  // namespace

KyrConfusionSurSur::KyrConfusionSurSur(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrSurface* surfaceA, KyrSurface* surfaceB,
                                       const KyrRawCollint& loopSizes,
                                       const KyrListPtrKyrPCurve& pcurvesA,
                                       const KyrListPtrKyrPCurve& pcurvesB,
                                       const KyrListPtrKyrEdgeCurve& edgeCurves,
                                       const KyrListPtrKyrCrvLimits& limits, double tolerance,
                                       int skill)
    : KyrGeoOperator(factory, configuration, "KyrConfusionSurSur", skill),
      surfaces_{surfaceA, surfaceB},
      loopSizes_(loopSizes),
      pcurvesA_(pcurvesA),
      pcurvesB_(pcurvesB),
      edgeCurves_(edgeCurves),
      limits_(limits),
      tolerance_(std::max(tolerance, 0.0)) {
  if (!factory || !surfaceA || !surfaceB)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
}

KyrConfusionSurSur::~KyrConfusionSurSur() = default;

// A null or empty domain leaves that side unbounded. The domain is copied, so the caller's object
// need not outlive the call.
void KyrConfusionSurSur::SetDomains(const KyrSurLimits* domainA, const KyrSurLimits* domainB) {
  const KyrSurLimits* domains[2] = {domainA, domainB};
  for (int side = 0; side < 2; ++side) {
    bounded_[side] = domains[side] && !domains[side]->IsEmpty();
    if (bounded_[side]) domains_[side] = *domains[side];
  }
  ResetRun();
}

// A negative value goes back to the main tolerance, and a value below the main tolerance has no
// effect, since Diagnose takes the larger of the two.
void KyrConfusionSurSur::SetSecondTolerance(double tolerance) {
  secondTolerance_ = tolerance;
  ResetRun();
}

// The returned 0 does not tell success; the outcome is in diagnosis_. GetDiagnosis does not start
// a run, so after a setter it still gives the previous outcome until Run is called.
int KyrConfusionSurSur::RunOperator() {
  diagnosis_ = Diagnose();
  return 0;
}

// Checks the input, builds the loops, samples them, then measures against B; each stage returns
// its own diagnosis as soon as it fails. The lists are indexed from 1.
int KyrConfusionSurSur::Diagnose() const {
  const int pieces = pcurvesA_.Size();
  if (pcurvesB_.Size() != pieces || edgeCurves_.Size() != pieces || limits_.Size() != pieces)
    return kError;
  int total = 0;
  for (int l = 1; l <= loopSizes_.Size(); ++l) total += loopSizes_[l];
  if (total != pieces || pieces == 0) return kError;
  for (int i = 1; i <= pieces; ++i)
    if (!pcurvesA_[i] || !limits_[i] || pcurvesA_[i]->GetSurface() != surfaces_[0]) return kError;
  const double meet = std::max(secondTolerance_ >= 0 ? secondTolerance_ : tolerance_, tolerance_);

  // The loops in the parameters of A, each piece turned to follow the previous one.
  std::vector<std::vector<LoopPoint>> loops;
  // next runs on through all the loops: with sizes 4 and 3, the second loop takes pieces 5 to 7.
  int next = 1;
  for (int l = 1; l <= loopSizes_.Size(); ++l) {
    std::vector<LoopPoint> loop;
    for (int k = 0; k < loopSizes_[l]; ++k, ++next) {
      std::vector<LoopPoint> piece = PiecePoints(pcurvesA_[next], *limits_[next], false);
      if (!loop.empty()) {
        // The first piece is turned when the second one meets its start only.
        auto meets = [&](const KyrMathPoint& at) {
          return piece.front().point.DistanceTo(at) <= meet ||
                 piece.back().point.DistanceTo(at) <= meet;
        };
        // The first piece is laid down before its direction is known. If it runs P to Q and the
        // second piece touches only P, it is reversed to Q to P, so that the chain can go on from
        // P. Later pieces must not turn what is already chained.
        if (k == 1 && !meets(loop.back().point) && meets(loop.front().point))
          std::reverse(loop.begin(), loop.end());
        const KyrMathPoint& end = loop.back().point;
        // A piece is turned only when its far end alone meets the chain. When both ends meet it,
        // the piece keeps its own direction.
        if (piece.back().point.DistanceTo(end) <= meet &&
            piece.front().point.DistanceTo(end) > meet)
          std::reverse(piece.begin(), piece.end());
        else if (piece.front().point.DistanceTo(end) > meet)
          return kNonClosedLoops;
        // The first point of the piece repeats the end of the chain and is skipped: four pieces
        // give 9 + 3 * 8 = 33 points.
        loop.insert(loop.end(), piece.begin() + 1, piece.end());
      } else {
        loop = piece;
      }
    }
    // A loop of zero pieces is empty and stops at the size test, before back() and front() are
    // read. A single closed piece passes.
    if (loop.size() < 2 || loop.back().point.DistanceTo(loop.front().point) > meet)
      return kNonClosedLoops;
    // The last point repeats the first one, and both polygon helpers close the loop themselves.
    loop.pop_back();
    loops.push_back(loop);
  }

  // Samples strictly inside the loops.
  KyrSurLimits box;
  for (const std::vector<LoopPoint>& loop : loops)
    for (const LoopPoint& p : loop) box.AddInside(p.param);
  std::vector<KyrMathPoint> samples;
  for (int i = 1; i < kGridLines; ++i)
    for (int j = 1; j < kGridLines; ++j) {
      const KyrSurParam param = box.GetParamAt(static_cast<double>(i) / kGridLines,
                                               static_cast<double>(j) / kGridLines);
      if (bounded_[0]) {
        double lowU, lowV, highU, highV;
        domains_[0].GetExtremities(lowU, lowV, highU, highV);
        if (param.GetU() < lowU || param.GetU() > highU || param.GetV() < lowV ||
            param.GetV() > highV)
          continue;
      }
      int inside = 0;
      // Parity over all the loops makes an inner loop a hole: a point inside both the outer and
      // the inner loop counts 2 and is dropped. The direction of the loops does not matter.
      for (const std::vector<LoopPoint>& loop : loops) inside += Inside(loop, param) ? 1 : 0;
      if (inside % 2 == 0) continue;
      const KyrMathPoint point = surfaces_[0]->EvalPoint(param);
      bool clear = true;
      // Points near any loop, holes included, are dropped, so that the verdict rests on the
      // interior and not on the shared boundary.
      for (const std::vector<LoopPoint>& loop : loops)
        if (DistanceToLoop(loop, point) <= tolerance_) clear = false;
      if (clear) samples.push_back(point);
    }
  // This must come before the distance loop, which would otherwise find nothing too far and answer
  // kConfused.
  if (samples.empty()) return kNoSamplingPoints;

  for (const KyrMathPoint& point : samples) {
    // The limits of B have to be set before Run for the distance to take them into account. A
    // distance equal to the tolerance still passes.
    KyrDistanceMinPtSur distance(GetFactory(), GetSoftwareConfiguration(), point, surfaces_[1],
                                 bounded_[1] ? 1 : 0, 1, GetSkill());
    if (bounded_[1]) distance.SetLimits(domains_[1]);
    distance.Run();
    if (distance.GetDistance() > tolerance_) return kNotConfused;
  }
  return kConfused;
}

// The tolerance comes by reference but goes on by value, so the caller's variable is not changed.
KyrConfusionSurSur* KyrCreateConfusion(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrSurface* surfaceA, KyrSurface* surfaceB,
                                       const KyrRawCollint& loopSizes,
                                       const KyrListPtrKyrPCurve& pcurvesA,
                                       const KyrListPtrKyrPCurve& pcurvesB,
                                       const KyrListPtrKyrEdgeCurve& edgeCurves,
                                       const KyrListPtrKyrCrvLimits& limits, double& tolerance,
                                       int skill) {
  return new KyrConfusionSurSur(factory, configuration, surfaceA, surfaceB, loopSizes, pcurvesA,
                                pcurvesB, edgeCurves, limits, tolerance, skill);
}
