#include "KyrMacroPoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrCurve.h"
#include "KyrMathVector.h"
#include "KyrPointOnCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTolerance.h"
#include "KyrWithinResolution.h"

KyrMacroPoint::KyrMacroPoint(KyrOrxContainer* container) : KyrPoint(container) {}

KyrMacroPoint::~KyrMacroPoint() { ReleasePoints(); }

KYR_GEOMETRY_DEFINE_META(KyrMacroPoint, KyrPoint)

bool KyrMacroPoint::AddPoint(KyrPoint* point) {
  if (!point) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  // A point held already changes nothing: a frozen macro point accepts it as it is.
  if (points_.Locate(point) != 0) return false;
  CheckModifiable("MacroPointAddPoint");
  if (point->IsATypeOf(KyrGeometricTypes::kMacroPoint)) return false;
  point->AddRef();
  points_.Append(point);
  return true;
}

bool KyrMacroPoint::RemovePoint(KyrPoint* point) {
  CheckModifiable("MacroPointRemovePoint");
  if (!point || points_.RemoveValue(point) == 0) return false;
  point->Release();
  return true;
}

KyrPoint* KyrMacroPoint::GetBestPoint() const {
  // Among cartesian points the smallest position wins, so that a vertex merged from two that
  // each had one stands at the same place whichever of them came first.
  KyrPoint* cartesian = nullptr;
  for (KyrPoint* point : points_) {
    if (!point->IsATypeOf(KyrGeometricTypes::kCartesianPoint)) continue;
    if (!cartesian || IsBefore(point->GetMathPoint(), cartesian->GetMathPoint())) cartesian = point;
  }
  if (cartesian) return cartesian;
  if (points_.Size() <= 1) return points_.Size() == 1 ? points_[1] : nullptr;
  std::vector<KyrMathPoint> positions;
  positions.reserve(points_.Size());
  for (KyrPoint* point : points_) positions.push_back(point->GetMathPoint());
  constexpr double kRounding = 1.0e-12;
  // Positions closer than a rounding of their coordinates are one position.
  const auto same = [](const KyrMathPoint& a, const KyrMathPoint& b) {
    return std::fabs(a.GetX() - b.GetX()) <= kRounding * (1.0 + std::fabs(a.GetX())) &&
           std::fabs(a.GetY() - b.GetY()) <= kRounding * (1.0 + std::fabs(a.GetY())) &&
           std::fabs(a.GetZ() - b.GetZ()) <= kRounding * (1.0 + std::fabs(a.GetZ()));
  };
  const int n = static_cast<int>(positions.size());
  // The line each point is read along: its curve's tangent at it (none for a point on no
  // curve, which stands for its own position only).
  std::vector<KyrMathVector> directions;
  directions.reserve(points_.Size());
  for (KyrPoint* point : points_) directions.push_back(DirectionOf(point));
  const auto through = [&](int line, const KyrMathPoint& at) {
    if (directions[line].SquareNorm() == 0) return same(positions[line], at);
    const KyrMathVector off(at.GetX() - positions[line].GetX(), at.GetY() - positions[line].GetY(),
                            at.GetZ() - positions[line].GetZ());
    const double scale =
        1.0 + std::max({std::fabs(at.GetX()), std::fabs(at.GetY()), std::fabs(at.GetZ())});
    return off.Cross(directions[line]).Norm() <= kRounding * scale;
  };
  const auto parallel = [&](int a, int b) {
    if (directions[a].SquareNorm() == 0 || directions[b].SquareNorm() == 0) return false;
    constexpr double kParallel = 1.0e-9;
    return directions[a].Cross(directions[b]).Norm() <= kParallel;
  };
  // For each position, the lines of the whole set through it (parallel lines counted once) and
  // the points standing at it.
  std::vector<int> lines(n, 0), shares(n, 0);
  int mostLines = 0;
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < n; ++k) {
      if (same(positions[i], positions[k])) ++shares[i];
      if (!through(k, positions[i])) continue;
      bool counted = false;
      for (int j = 0; j < k && !counted; ++j) counted = parallel(j, k) && through(j, positions[i]);
      if (!counted) ++lines[i];
    }
    mostLines = std::max(mostLines, lines[i]);
  }
  // First, a position on one line only (where that line was cut) gives way to the positions
  // where several lines meet: lines, unlike points, do not depend on how many edges of one
  // curve hold a point there, which follows the order in which the boolean met the operands'
  // cells. Where lines meet, the lines alone decide: one point at a corner is as good as four,
  // since how many edges hold a point there follows the operand order as well. Only when no two
  // lines meet (every point read along one line), a position that one point alone gives (a
  // stretch read on one curve only) gives way to the positions that several points share.
  const int neededLines = std::min(mostLines, 2);
  int mostShared = 0;
  for (int i = 0; i < n; ++i)
    if (lines[i] >= neededLines) mostShared = std::max(mostShared, shares[i]);
  const int needed = neededLines >= 2 ? 1 : std::min(mostShared, 2);
  int best = -1;
  for (int i = 0; i < n; ++i) {
    if (lines[i] < neededLines || shares[i] < needed) continue;
    if (best < 0 || IsBefore(positions[i], positions[best])) best = i;
  }
  return points_[best + 1];
}

KyrMathVector KyrMacroPoint::DirectionOf(const KyrPoint* point) {
  const KyrCurve* curve = nullptr;
  KyrCrvParam param;
  if (const auto* onEdgeCurve = dynamic_cast<const KyrPointOnEdgeCurve*>(point)) {
    KyrCurve* first = nullptr;
    if (onEdgeCurve->GetNumberOfPairs() > 0 && onEdgeCurve->GetPair(1, first, param))
      curve = first;
  } else if (const auto* onCurve = dynamic_cast<const KyrPointOnCurve*>(point)) {
    curve = onCurve->GetCurve();
    param = onCurve->GetParam();
  }
  if (!curve) return KyrMathVector(0, 0, 0);
  KyrMathVector direction = curve->EvalFirstDerivative(param);
  if (direction.SquareNorm() == 0) return direction;
  direction.Normalize();
  return direction;
}

bool KyrMacroPoint::IsBefore(const KyrMathPoint& a, const KyrMathPoint& b) {
  if (a.GetX() != b.GetX()) return a.GetX() < b.GetX();
  if (a.GetY() != b.GetY()) return a.GetY() < b.GetY();
  return a.GetZ() < b.GetZ();
}

int KyrMacroPoint::IsRemovalAllowed(const KyrPoint* point) const {
  return point && points_.Locate(point) != 0 && IsModifiable() ? 1 : 0;
}

KyrMathPoint KyrMacroPoint::GetMathPoint() const {
  const KyrPoint* best = GetBestPoint();
  if (!best) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathPoint();
  }
  const KyrMathPoint at = best->GetMathPoint();
  if (best->IsATypeOf(KyrGeometricTypes::kCartesianPoint)) return at;
  // Points gathered from curves that met beyond the resolution of one another (two cuts read
  // as one on an edge they both lie near): the best one stands off the surfaces through the
  // farthest one by the whole spread, the middle of their box by half of it. The middle is
  // taken only when every point lies within the resolution of it; farther apart, no position
  // lies on all of them and the best point stays.
  const double resolution = GetTolerance().GetResolution();
  double low[3] = {at.GetX(), at.GetY(), at.GetZ()}, high[3] = {low[0], low[1], low[2]};
  bool spread = false;
  for (KyrPoint* point : points_) {
    const KyrMathPoint p = point->GetMathPoint();
    if (KyrWithinResolution::IsBeyond(p.DistanceTo(at), resolution)) spread = true;
    const double c[3] = {p.GetX(), p.GetY(), p.GetZ()};
    for (int k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], c[k]);
      high[k] = std::max(high[k], c[k]);
    }
  }
  if (!spread) return at;
  const KyrMathPoint middle((low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2);
  for (KyrPoint* point : points_)
    if (KyrWithinResolution::IsBeyond(point->GetMathPoint().DistanceTo(middle), resolution))
      return at;
  return middle;
}

unsigned int KyrMacroPoint::GetVolatileType() const { return KyrGeometricTypes::kMacroPoint; }

KyrOrxObject* KyrMacroPoint::NewSameType(KyrOrxContainer* container) const {
  return new KyrMacroPoint(container);
}

void KyrMacroPoint::Clear() {
  ReleasePoints();
  KyrPoint::Clear();
}

void KyrMacroPoint::ReleasePoints() {
  KyrListPtrKyrPoint held(points_);
  points_.RemoveAll();
  for (KyrPoint* point : held) point->Release();
}
