/*
 * Groups several points as one and takes its position from the best of them. The macro point holds
 * one reference on each point in its list, taken in AddPoint and given back in RemovePoint or
 * ReleasePoints.
 */
#include "KyrMacroPoint.h"

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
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
  // Refusing macro points as members keeps the grouping one level deep, so GetMathPoint cannot run
  // in a circle.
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

// The first cartesian point wins, whatever its place; without one, the first point added is taken.
// A point on curve followed by a cartesian point answers the latter.
KyrPoint* KyrMacroPoint::GetBestPoint() const {
  for (KyrPoint* point : points_) {
    if (point->IsATypeOf(KyrGeometricTypes::kCartesianPoint)) return point;
  }
  return points_.Size() > 0 ? points_[1] : nullptr;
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
  // The list is emptied before the first Release, so code run by a release finds no point that is
  // already given up.
  KyrListPtrKyrPoint held(points_);
  points_.RemoveAll();
  for (KyrPoint* point : held) point->Release();
}
