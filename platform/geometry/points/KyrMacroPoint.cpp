#include "KyrMacroPoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"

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
  for (KyrPoint* point : points_) {
    if (point->IsATypeOf(KyrGeometricTypes::kCartesianPoint)) return point;
  }
  if (points_.Size() <= 1) return points_.Size() == 1 ? points_[1] : nullptr;
  std::vector<KyrMathPoint> positions;
  positions.reserve(points_.Size());
  for (KyrPoint* point : points_) positions.push_back(point->GetMathPoint());
  // Positions closer than a rounding of their coordinates are one position.
  const auto same = [](const KyrMathPoint& a, const KyrMathPoint& b) {
    constexpr double kRounding = 1.0e-12;
    return std::fabs(a.GetX() - b.GetX()) <= kRounding * (1.0 + std::fabs(a.GetX())) &&
           std::fabs(a.GetY() - b.GetY()) <= kRounding * (1.0 + std::fabs(a.GetY())) &&
           std::fabs(a.GetZ() - b.GetZ()) <= kRounding * (1.0 + std::fabs(a.GetZ()));
  };
  const int n = static_cast<int>(positions.size());
  std::vector<int> shares(n, 0);
  int mostShared = 0;
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < n; ++k)
      if (same(positions[i], positions[k])) ++shares[i];
    mostShared = std::max(mostShared, shares[i]);
  }
  // A position that one point alone gives (a stretch read on one curve only) gives way to the
  // positions that several points share.
  const int needed = std::min(mostShared, 2);
  int best = -1;
  for (int i = 0; i < n; ++i) {
    if (shares[i] < needed) continue;
    if (best < 0 || IsBefore(positions[i], positions[best])) best = i;
  }
  return points_[best + 1];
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
  return best->GetMathPoint();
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
