/*
 * Decides whether two geometries coincide within a tolerance and answers with an integer verdict.
 * RunOperator hands the stored pair to Compare, which sorts both into a family, derives a distance
 * and a sine tolerance, then measures points directly, curves through SpaceCurveOf and
 * CompareCurves, and planes by offset, normal and, on request, corners. The operands are kept as
 * plain pointers and read during the run, so they must live until it ends. Each setter calls
 * ResetRun, so a new Run must come between a setter and GetResult.
 */
#include "KyrCompareGeometryOpe.h"

#include <cmath>

#include "KyrCircle.h"
#include "KyrCompareContext.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometry.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"

namespace {

enum class Family { kPoint, kCurve, kSurface, kOther };

Family FamilyOf(const KyrGeometry* geometry) {
  if (geometry->IsATypeOf(KyrGeometricTypes::kPoint)) return Family::kPoint;
  if (geometry->IsATypeOf(KyrGeometricTypes::kCurve)) return Family::kCurve;
  if (geometry->IsATypeOf(KyrGeometricTypes::kSurface)) return Family::kSurface;
  return Family::kOther;
}

struct Tolerances {
  double distance;
  double sine;
};

// Whether the unit directions `a` and `b` agree: sine of their angle within the tolerance and
// the same way.
bool DirectionsAgree(KyrMathVector a, KyrMathVector b, const Tolerances& tolerances) {
  // A vector with no length has no direction and agrees with nothing.
  if (a.Normalize() <= 0.0 || b.Normalize() <= 0.0) return false;
  // The cross product also vanishes for opposite directions; the dot product tells them apart, so
  // (1,0,0) and (-1,0,0) do not agree.
  return a.Dot(b) > 0.0 && a.Cross(b).Norm() <= tolerances.sine;
}

// The curve an edge curve stands for: its first member that is no curve on surface, searched
// through nested edge curves; the curve itself for any other curve; null when none.
const KyrCurve* SpaceCurveOf(const KyrCurve* curve, int depth = 0) {
  const auto* edgeCurve = dynamic_cast<const KyrEdgeCurve*>(curve);
  if (!edgeCurve) return curve;
  // Bounds the recursion: edge curves are opened at depths 0 to 8, and a deeper one counts as
  // having no curve.
  if (depth > 8) return nullptr;
  for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i) {
    const KyrCurve* member = edgeCurve->GetCurve(i);
    if (!member || dynamic_cast<const KyrPCurve*>(member)) continue;
    if (const KyrCurve* found = SpaceCurveOf(member, depth + 1)) return found;
  }
  // An edge curve made of p-curves only (the crossing of two planar faces): a p-line on a plane
  // is a straight line of space and stands for it.
  for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i) {
    const auto* pline = dynamic_cast<const KyrPLine*>(edgeCurve->GetCurve(i));
    if (pline && dynamic_cast<const KyrPlane*>(pline->GetSurface())) return pline;
  }
  return nullptr;
}

// The straight carrier of `curve`: a line, or a p-line on a plane (a straight line of space).
bool AsStraight(const KyrCurve* curve, KyrMathPoint& origin, KyrMathVector& vector) {
  if (const auto* line = dynamic_cast<const KyrLine*>(curve)) {
    origin = line->GetOrigin();
    vector = line->GetVector();
    return true;
  }
  const auto* pline = dynamic_cast<const KyrPLine*>(curve);
  if (!pline || !dynamic_cast<const KyrPlane*>(pline->GetSurface())) return false;
  // A p-line on a plane has the same derivative everywhere, so parameter 0 serves as well as
  // another. The vector keeps the speed of the parametrisation.
  origin = pline->EvalPoint(KyrCrvParam(0.0));
  vector = pline->EvalFirstDerivative(KyrCrvParam(0.0));
  return true;
}

int CompareCurves(const KyrCurve* a, const KyrCurve* b, const Tolerances& tolerances) {
  KyrMathPoint origin1, origin2;
  KyrMathVector vector1, vector2;
  const bool straight1 = AsStraight(a, origin1, vector1);
  const bool straight2 = AsStraight(b, origin2, vector2);
  const auto* circle1 = dynamic_cast<const KyrCircle*>(a);
  const auto* circle2 = dynamic_cast<const KyrCircle*>(b);
  if (straight1 && straight2) {
    KyrMathVector direction = vector1;
    if (direction.Normalize() <= 0.0) return KyrCompareGeometryOpe::kError;
    // With a unit direction the cross product's length is the distance of the second origin from
    // the first line. For origins (0,0,0) and (5,3,0) and direction (1,0,0) it is 3: the 5 along
    // the line does not count.
    const double offset = (origin2 - origin1).Cross(direction).Norm();
    const bool same =
        offset <= tolerances.distance && DirectionsAgree(vector1, vector2, tolerances);
    return same ? KyrCompareGeometryOpe::kSame : KyrCompareGeometryOpe::kDifferent;
  }
  if (circle1 && circle2) {
    const bool same =
        (circle1->GetCentre() - circle2->GetCentre()).Norm() <= tolerances.distance &&
        std::fabs(circle1->GetRadius() - circle2->GetRadius()) <= tolerances.distance &&
        DirectionsAgree(circle1->GetNormal(), circle2->GetNormal(), tolerances);
    return same ? KyrCompareGeometryOpe::kSame : KyrCompareGeometryOpe::kDifferent;
  }
  // Pairs of equal kind have returned by now, so two recognised curves here are a line and a
  // circle. One unrecognised curve is enough to reach kNotImplemented.
  if ((straight1 || circle1) && (straight2 || circle2)) return KyrCompareGeometryOpe::kDifferent;
  return KyrCompareGeometryOpe::kNotImplemented;
}

// The four corners of the limits of `plane` in space.
void Corners(const KyrPlane& plane, KyrMathPoint corners[4]) {
  KyrSurLimits limits;
  plane.GetLimits(limits);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  corners[0] = plane.EvalPoint(KyrSurParam(lowU, lowV));
  corners[1] = plane.EvalPoint(KyrSurParam(highU, lowV));
  corners[2] = plane.EvalPoint(KyrSurParam(highU, highV));
  corners[3] = plane.EvalPoint(KyrSurParam(lowU, highV));
}

// Whether every corner of `a` lies within the tolerance of some corner of `b`.
bool CornersMeet(const KyrMathPoint a[4], const KyrMathPoint b[4], double tolerance) {
  // Corner order does not matter, so planes with other axes can still match. The test runs one way
  // only: all corners of a tiny `a` could meet one corner of `b`, which is why Compare calls it
  // both ways.
  for (int i = 0; i < 4; ++i) {
    bool met = false;
    for (int j = 0; j < 4 && !met; ++j) met = (a[i] - b[j]).Norm() <= tolerance;
    if (!met) return false;
  }
  return true;
}

// Whether every corner of `a` falls inside the limits of `plane` (within the tolerance; the
// parameters of a plane are lengths).
bool CornersInside(const KyrMathPoint a[4], const KyrPlane& plane, double tolerance) {
  KyrSurLimits limits;
  plane.GetLimits(limits);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  // Four corners are enough: the limits form a convex region in the plane's parameters, so a
  // rectangle whose corners are inside lies inside whole.
  for (int i = 0; i < 4; ++i) {
    KyrSurParam param;
    if (!plane.InvertPoint(a[i], param)) return false;
    if (param.GetU() < lowU - tolerance || param.GetU() > highU + tolerance ||
        param.GetV() < lowV - tolerance || param.GetV() > highV + tolerance)
      return false;
  }
  return true;
}

}  // namespace

KyrCompareGeometryOpe::KyrCompareGeometryOpe(KyrGeoFactory* factory, KyrCompareContext* context)
    : KyrGeoOperator(factory, context ? context->GetSoftwareConfiguration() : nullptr,
                     "KyrCompareGeometryOpe", kKyrGeoSkillStandard),
      context_(context) {}

KyrCompareGeometryOpe::~KyrCompareGeometryOpe() = default;

KyrCompareGeometryOpe* CreateKyrCompareGeometry(KyrGeoFactory* factory,
                                                KyrCompareContext* context) {
  return new KyrCompareGeometryOpe(factory, context);
}

void KyrCompareGeometryOpe::SetFirstGeometry(KyrGeometry* geometry) {
  first_ = geometry;
  ResetRun();
}

void KyrCompareGeometryOpe::SetSecondGeometry(KyrGeometry* geometry) {
  second_ = geometry;
  ResetRun();
}

void KyrCompareGeometryOpe::SetCompareCurrentLimits(bool on) {
  currentLimits_ = on;
  ResetRun();
}

void KyrCompareGeometryOpe::SetDetectBiggerGeometry(bool on) {
  detectBigger_ = on;
  ResetRun();
}

int KyrCompareGeometryOpe::GetResult() const {
  RequireRun("KyrCompareGeometryOpe::GetResult");
  return result_;
}

int KyrCompareGeometryOpe::RunOperator() {
  result_ = Compare(first_, second_);
  if (result_ == kSame && context_) context_->RecordSamePair(first_, second_);
  return 0;
}

int KyrCompareGeometryOpe::Compare(KyrGeometry* first, KyrGeometry* second) const {
  // This test precedes the identity test, so one object given twice still answers kError when
  // there is no context.
  if (!context_ || !first || !second) return kError;
  if (first == second) return kSame;
  const Family family = FamilyOf(first);
  if (family != FamilyOf(second)) return kDifferentKinds;
  const KyrTolerance& tolerance = first->GetTolerance();
  Tolerances tolerances{};
  tolerances.distance = context_->GetEffectiveTolerance(tolerance.GetResolution());
  // Two lines whose angle has this sine drift apart by the distance tolerance over the infinite
  // length. With a distance of 0.001 and an infinite length of 1000000 the sine is 1e-9.
  tolerances.sine = tolerances.distance / tolerance.GetInfiniteLength();

  switch (family) {
    case Family::kPoint: {
      const auto* a = static_cast<const KyrPoint*>(first);
      const auto* b = static_cast<const KyrPoint*>(second);
      return (a->GetMathPoint() - b->GetMathPoint()).Norm() <= tolerances.distance ? kSame
                                                                                   : kDifferent;
    }
    case Family::kCurve: {
      const KyrCurve* a = SpaceCurveOf(static_cast<const KyrCurve*>(first));
      const KyrCurve* b = SpaceCurveOf(static_cast<const KyrCurve*>(second));
      if (!a || !b) return kNotImplemented;
      // Two edge curves can share a member. Catching it here answers kSame even for a kind that
      // CompareCurves does not handle.
      if (a == b) return kSame;
      return CompareCurves(a, b, tolerances);
    }
    case Family::kSurface: {
      const auto* a = dynamic_cast<const KyrPlane*>(first);
      const auto* b = dynamic_cast<const KyrPlane*>(second);
      if (!a || !b) return kNotImplemented;
      // Only the shift along the first normal counts: origins (0,0,0) and (7,2,0.5) with normal
      // (0,0,1) give 0.5.
      const double offset = std::fabs((b->GetOrigin() - a->GetOrigin()).Dot(a->GetNormal()));
      if (offset > tolerances.distance ||
          !DirectionsAgree(a->GetNormal(), b->GetNormal(), tolerances))
        return kDifferent;
      if (!currentLimits_ || (!a->HasOwnLimits() && !b->HasOwnLimits())) return kSame;
      KyrMathPoint cornersA[4], cornersB[4];
      Corners(*a, cornersA);
      Corners(*b, cornersB);
      if (CornersMeet(cornersA, cornersB, tolerances.distance) &&
          CornersMeet(cornersB, cornersA, tolerances.distance))
        return kSame;
      // Equal limits have returned above, so this answer means larger ones. A first plane that
      // holds the second is still kDifferent.
      if (detectBigger_ && CornersInside(cornersA, *b, tolerances.distance)) return kSecondIsBigger;
      return kDifferent;
    }
    case Family::kOther:
      break;
  }
  return kNotImplemented;
}

bool KyrIsSameGeometry(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                       KyrGeometry* first, KyrGeometry* second) {
  // The order of the tests matters: two nulls are false although the pointers are equal, and one
  // object given twice is true even without a factory.
  if (first == nullptr || second == nullptr) return false;
  if (first == second) return true;
  if (factory == nullptr) return false;
  // The operator keeps the address of this local context, so Remove has to come before the
  // function returns.
  KyrCompareContext context(configuration, 0.0);
  KyrCompareGeometryOpe* compare = CreateKyrCompareGeometry(factory, &context);
  if (compare == nullptr) return false;
  compare->SetFirstGeometry(first);
  compare->SetSecondGeometry(second);
  compare->Run();
  // Anything but kSame gives false, kNotImplemented included, so false does not prove that the
  // geometries differ. Limits stay off here: planes that differ only in their limits are the same.
  const bool same = compare->GetResult() == KyrCompareGeometryOpe::kSame;
  compare->Remove();
  return same;
}
