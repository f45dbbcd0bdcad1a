// Comparisons between the faces of two analyzers: same face, coplanar, concentric, equal radius
// and confused. Each asks both analyzers their questions through the interface, so it also
// decides and caches those kinds on both.

#include <cmath>

#include "KyrFaceAnalyzerImpl.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"
#include "KyrOrxVersionLevels.h"
#include "KyrTolerance.h"

namespace {
constexpr long kOk = 0;
constexpr long kFalse = 1;
constexpr long kFail = static_cast<long>(0x80004005L);
constexpr double kPi = 3.14159265358979323846;

// Holds what AskCylinder or AskCone returns. For a cone the point is its apex, which IsConfused
// relies on. The contents count only when the question was answered with kOk.
struct Axis {
  KyrMathPoint point;
  KyrMathVector axis;
};

// The line is unbounded, so distances to it ignore how far the face itself reaches along its axis.
KyrMathLine LineOf(const Axis& a) { return KyrMathLine(a.point, KyrMathDirection(a.axis)); }

long AskCylinder(KyrFaceAnalyzer* analyzer, Axis& out) {
  double radius = 0.0, low = 0.0, high = 0.0;
  KyrMathVector first, second;
  return analyzer->IsCylindrical(out.point, out.axis, radius, &first, &second, &low, &high);
}

long AskCone(KyrFaceAnalyzer* analyzer, Axis& out) {
  KyrMathVector first, second;
  return analyzer->IsConical(out.point, out.axis, &first, &second);
}

long AskSphere(KyrFaceAnalyzer* analyzer, KyrMathPoint& centre, double& radius) {
  return analyzer->IsSpherical(centre, radius, nullptr, nullptr, nullptr);
}
}  // namespace

// Identity is by pointer, not by shape. If one analyzer holds a face and the other only a cell
// manifold, the pointer asked for stays null or differs, and the answer is kFalse.
long KyrFaceAnalyzerImpl::IsEqual(KyrFaceAnalyzer* other) {
  if (!other || (!face_ && !manifold_)) return kFail;
  if (face_) {
    KyrFace* theirs = nullptr;
    other->GetAssociatedFace(theirs);
    return theirs == face_ ? kOk : kFalse;
  }
  KyrCellManifold* theirs = nullptr;
  other->GetAssociatedCM(theirs);
  return theirs == manifold_ ? kOk : kFalse;
}

// Two planes match when their normals are parallel and each one's point lies on the other plane
// within the resolution. With z = 0 against z = 5 and a resolution of 0.001, both distances are 5
// and the answer is kFalse.
long KyrFaceAnalyzerImpl::IsCoplanar(KyrFaceAnalyzer* other) {
  if ((!face_ && !manifold_) || !other) return kFail;
  const double t = GetToleranceSet().GetResolution();
  KyrMathPoint otherPoint, thisPoint;
  KyrMathVector otherNormal, thisNormal;
  if (other->IsPlanar(otherPoint, otherNormal, nullptr, nullptr) != kOk) return kFalse;
  if (IsPlanar(thisPoint, thisNormal, nullptr, nullptr) != kOk) return kFalse;
  if (!KyrMathIsParallel(otherNormal, thisNormal)) return kFalse;
  const KyrMathPlane otherPlane(otherPoint, KyrMathDirection(otherNormal));
  const KyrMathPlane thisPlane(thisPoint, KyrMathDirection(thisNormal));
  // Measuring both ways keeps the answer the same when the analyzers are swapped. With slightly
  // tilted normals, the two distances can differ.
  return thisPlane.DistanceTo(otherPoint) < t && otherPlane.DistanceTo(thisPoint) < t ? kOk
                                                                                      : kFalse;
}

// Looks for a pair of axes or centres that coincide, in the order cylinders, spheres, cones, then
// cone with cylinder both ways round. A pair that does not match leads on to the next one. The
// version level chooses between two forms of the axis test.
long KyrFaceAnalyzerImpl::IsConcentric(KyrFaceAnalyzer* other) {
  if ((!face_ && !manifold_) || !other) return kFail;
  const KyrTolerance& set = GetToleranceSet();
  const int L = Level("UseResolutionInsteadOfToleranceAndAllowNormalsToBeAntiParallel");
  const bool ownTolerances = L >= KyrOrxVersionLevel_GMTessform_09;
  const double d = ownTolerances ? linearTolerance_ : set.GetResolution();
  const double a = ownTolerances ? angularTolerance_ : set.GetAngleTolerance();
  const double r = set.GetResolution();
  // Already squared, for the comparison with a squared distance in the angle form.
  const double s = set.GetSquareResolution();
  Axis o, t;

  if (L < KyrOrxVersionLevel_GMTessform_05) {
    // Parallel-axis form.
    const auto parallelClose = [&](const Axis& x, const Axis& y) {
      return KyrMathIsParallel(x.axis, y.axis) && LineOf(y).DistanceTo(x.point) < d &&
             LineOf(x).DistanceTo(y.point) < d;
    };
    if (AskCylinder(other, o) == kOk && AskCylinder(this, t) == kOk && parallelClose(o, t))
      return kOk;
    KyrMathPoint oc, tc;
    double orad = 0.0, trad = 0.0;
    if (AskSphere(other, oc, orad) == kOk && AskSphere(this, tc, trad) == kOk &&
        (oc - tc).SquareNorm() < d * d)
      return kOk;
    if (AskCone(other, o) == kOk && AskCone(this, t) == kOk && parallelClose(o, t)) return kOk;
    // Cones and cylinders can share an axis, so mixed pairs count. The axes are filled afresh by
    // each question, so nothing is carried over from the pair before.
    if (AskCone(other, o) == kOk && AskCylinder(this, t) == kOk && parallelClose(o, t)) return kOk;
    if (AskCylinder(other, o) != kOk || AskCone(this, t) != kOk ||
        !KyrMathIsParallel(o.axis, t.axis))
      return kFalse;
    return parallelClose(o, t) ? kOk : kFalse;
  }

  // Angle form: axes may be parallel or opposite.
  const auto aligned = [&](const Axis& x, const Axis& y) {
    const double angle = KyrMathGetAngle(x.axis, y.axis);
    // An angle near pi means opposite directions along the same line. With a = 0.001, an angle of
    // 3.1415 passes by the second test, as it is about 0.00009 short of pi.
    return angle < a || kPi - angle < a;
  };
  const auto pointsClose = [&](const Axis& x, const Axis& y) {
    return LineOf(y).DistanceTo(x.point) < r && LineOf(x).DistanceTo(y.point) < r;
  };
  // Distance between the two unbounded lines. The parameters of the closest points are dropped,
  // but the diagnostic is handed back because the cylinder test depends on it.
  const auto lineDistance = [&](const Axis& from, const Axis& to, int& diagnostic) {
    double s1 = 0.0, s2 = 0.0;
    return LineOf(from).DistanceTo(LineOf(to), s1, s2, diagnostic);
  };
  if (AskCylinder(other, o) == kOk && AskCylinder(this, t) == kOk && aligned(o, t)) {
    int diagnostic = 0;
    const double distance = lineDistance(t, o, diagnostic);
    // Three generations of the same test: distance alone, distance with diagnostic 2, and distance
    // with any diagnostic but 1. Levels before the first of these skip the line distance and rely
    // on the points below.
    if (L < KyrOrxVersionLevel_KyrFaceAnalyzer_IsConcentricNearlyParallel) {
      if (L >= KyrOrxVersionLevel_KyrFaceAnalyzer_UseLineDistanceDiagnosis) {
        if (distance < r && diagnostic == 2) return kOk;
      } else if (L >= KyrOrxVersionLevel_KyrFaceAnalyzer_AxisConfusion && distance < r) {
        return kOk;
      }
    } else if (distance < r && diagnostic != 1) {
      return kOk;
    }
    if (pointsClose(o, t)) return kOk;
  }
  KyrMathPoint oc, tc;
  double orad = 0.0, trad = 0.0;
  if (AskSphere(other, oc, orad) == kOk && AskSphere(this, tc, trad) == kOk &&
      (oc - tc).SquareNorm() < s)
    return kOk;
  // Used for pairs with a cone. The line distance counts here whatever the diagnostic says, and
  // the point test remains as a second chance.
  const auto coneLike = [&](const Axis& x, const Axis& y) {
    if (L >= KyrOrxVersionLevel_KyrFaceAnalyzer_AxisConfusion) {
      int diagnostic = 0;
      if (lineDistance(x, y, diagnostic) < r) return true;
    }
    return pointsClose(x, y);
  };
  if (AskCone(other, o) == kOk && AskCone(this, t) == kOk && aligned(o, t) && coneLike(o, t))
    return kOk;
  if (AskCone(other, o) == kOk && AskCylinder(this, t) == kOk && aligned(o, t) && coneLike(o, t))
    return kOk;
  if (AskCylinder(other, o) != kOk || AskCone(this, t) != kOk || !aligned(o, t)) return kFalse;
  return coneLike(o, t) ? kOk : kFalse;
}

// Compares radii as cylinders, as spheres and as fillets. Missing input gives kFalse here, where
// the other comparisons give kFail. With a resolution of 0.001, radii of 5 and 5.0004 are equal.
long KyrFaceAnalyzerImpl::HasEqualRadius(KyrFaceAnalyzer* other) {
  if ((!face_ && !manifold_) || !other) return kFalse;
  const KyrTolerance& set = GetToleranceSet();
  const double t = set.GetResolution();
  long answer = kFalse;
  KyrMathPoint point;
  KyrMathVector axis;
  double ro = 0.0, rt = 0.0;
  if (other->IsCylindrical(point, axis, ro, nullptr, nullptr, nullptr, nullptr) == kOk &&
      IsCylindrical(point, axis, rt, nullptr, nullptr, nullptr, nullptr) == kOk)
    answer = std::fabs(ro - rt) < t ? kOk : kFalse;
  if (AskSphere(other, point, ro) == kOk && AskSphere(this, point, rt) == kOk &&
      std::fabs(ro - rt) < t)
    answer = kOk;
  // At least one fillet radius must exceed the resolution, so two radii of 0 do not count as
  // equal. A mismatch here keeps a yes found above.
  if (other->IsAFillet(ro) == kOk && IsAFillet(rt) == kOk && (ro > t || rt > t))
    answer = std::fabs(ro - rt) < t ? kOk : answer;
  return answer;
}

// The answer is only ever raised to kOk, and a yes does not end the method, so all kinds are still
// asked.
long KyrFaceAnalyzerImpl::IsConfused(KyrFaceAnalyzer* other) {
  if ((!face_ && !manifold_) || !other) return kFail;
  long answer = kFalse;
  if (IsCoplanar(other) == kOk) answer = kOk;
  KyrMathPoint oc, tc;
  double orad = 0.0, trad = 0.0;
  // Both must be spheres before the general comparisons are used, because IsConcentric also
  // accepts other kinds. The cylinder test below needs the same guard, as a cone and a cylinder
  // may be concentric.
  if (AskSphere(other, oc, orad) == kOk && AskSphere(this, tc, trad) == kOk &&
      IsConcentric(other) == kOk && HasEqualRadius(other) == kOk)
    answer = kOk;
  Axis o, t;
  if (AskCylinder(other, o) == kOk && AskCylinder(this, t) == kOk && IsConcentric(other) == kOk &&
      HasEqualRadius(other) == kOk)
    answer = kOk;
  const double tolerance = GetToleranceSet().GetResolution();
  if (AskCone(other, o) == kOk && AskCone(this, t) == kOk && IsConcentric(other) == kOk) {
    const KyrMathVector gap = o.point - t.point;
    // Cones have no single radius to compare, so the apexes must coincide instead. Each coordinate
    // is checked by itself against the resolution.
    if (std::fabs(gap.GetX()) < tolerance && std::fabs(gap.GetY()) < tolerance &&
        std::fabs(gap.GetZ()) < tolerance)
      answer = kOk;
  }
  return answer;
}
