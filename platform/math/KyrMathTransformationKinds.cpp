/*
 * Recognises isometries, rotations and uniform scalings from matrix coefficients, finds real
 * eigenvectors and intersects two planes. The rotation test builds on the isometry test, then
 * reads angle, axis direction and axis point in that order, each from the one before. The
 * eigenvector search solves the characteristic cubic and turns each distinct root into directions
 * according to the rank of M - lambda I. Outputs of the recognisers are written after the last
 * test has passed.
 */
#include "KyrMathTransformationKinds.h"

#include <algorithm>
#include <cmath>

#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrMathVectorAngles.h"

namespace {
// Raises a smaller tolerance, 0 included, to the rounding allowance, so that composed matrices are
// not held to exact equality.
double Floor(double tolerance) {
  return std::max(tolerance, KyrMathTransformation::kAngleCheckTolerance);
}

KyrMathVector Column(const KyrMathTransformation& t, int column) {
  return KyrMathVector(t.GetCoefficient(0, column), t.GetCoefficient(1, column),
                       t.GetCoefficient(2, column));
}

// A row of M - shift I. When `shift` is an eigenvalue, its eigenvectors are the vectors orthogonal
// to all three such rows.
KyrMathVector Row(const KyrMathTransformation& t, int row, double shift) {
  return KyrMathVector(t.GetCoefficient(row, 0) - (row == 0 ? shift : 0.0),
                       t.GetCoefficient(row, 1) - (row == 1 ? shift : 0.0),
                       t.GetCoefficient(row, 2) - (row == 2 ? shift : 0.0));
}

// Two unit vectors across `v` (not null), making with it a right-handed frame.
void Across(const KyrMathVector& v, KyrMathVector& first, KyrMathVector& second) {
  KyrMathVector unit = v;
  unit.Normalize();
  const double ax = std::fabs(unit.GetX()), ay = std::fabs(unit.GetY()), az = std::fabs(unit.GetZ());
  // The coordinate axis least aligned with `unit` keeps the cross product away from null. For v =
  // (0, 0, 5) it is x, giving first = (0, 1, 0) and second = (-1, 0, 0).
  const KyrMathVector least = ax <= ay && ax <= az   ? KyrMathVector(1, 0, 0)
                              : ay <= az             ? KyrMathVector(0, 1, 0)
                                                     : KyrMathVector(0, 0, 1);
  first = unit.Cross(least);
  first.Normalize();
  second = unit.Cross(first);
  second.Normalize();
}

// The real roots of x^3 - a x^2 + b x - c, each once; answers their number.
int RealRoots(double a, double b, double c, double roots[3]) {
  // Substituting x = y + a/3 removes the square term and leaves y^3 + p y + q = 0; `shift` brings
  // the roots back to x.
  const double p = b - a * a / 3.0;
  const double q = -2.0 * a * a * a / 27.0 + a * b / 3.0 - c;
  const double shift = a / 3.0;
  const double scale = std::fabs(p * p * p) / 27.0 + q * q / 4.0;
  double d = q * q / 4.0 + p * p * p / 27.0;
  // Near a double root the two terms of d cancel, so its sign is only rounding noise; measuring it
  // against the size of the terms snaps it to 0.
  if (std::fabs(d) <= 1e-12 * scale || scale == 0.0) d = 0.0;
  if (scale == 0.0 || std::fabs(p) <= 1e-14 * (1.0 + a * a)) {
    roots[0] = std::cbrt(-q) + shift;
    return 1;
  }
  if (d > 0.0) {
    const double s = std::sqrt(d);
    roots[0] = std::cbrt(-q / 2.0 + s) + std::cbrt(-q / 2.0 - s) + shift;
    return 1;
  }
  if (d == 0.0) {
    // One simple and one double root: a = 6, b = 9, c = 4 gives p = -3, q = -2, u = 1 and the
    // roots 4 and 1.
    const double u = std::cbrt(-q / 2.0);
    roots[0] = 2.0 * u + shift;
    roots[1] = -u + shift;
    return roots[0] == roots[1] ? 1 : 2;
  }
  const double r = 2.0 * std::sqrt(-p / 3.0);
  // Three distinct roots, by the cosine form. Rounding can push the argument just past 1, where
  // acos has no value, hence the clamp. For a = 6, b = 11, c = 6 the angle phi is pi/6 and the
  // roots come out as 3, 2, 1.
  const double argument = std::clamp(3.0 * q / (p * r), -1.0, 1.0);
  const double phi = std::acos(argument) / 3.0;
  for (int k = 0; k < 3; ++k) roots[k] = r * std::cos(phi - 2.0 * KyrPI * k / 3.0) + shift;
  return 3;
}
}  // namespace

bool KyrMathIsIsometry(const KyrMathTransformation& transformation, double tolerance) {
  const double bound = Floor(tolerance);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Entry (i, j) of Mt M is the dot product of columns i and j.
      const double dot = Column(transformation, i).Dot(Column(transformation, j));
      if (std::fabs(dot - (i == j ? 1.0 : 0.0)) > bound) return false;
    }
  return true;
}

bool KyrMathIsRotation(const KyrMathTransformation& transformation, double tolerance,
                       double& angle, KyrMathLine& axis) {
  if (!KyrMathIsIsometry(transformation, tolerance) || transformation.GetDeterminant() <= 0.0)
    return false;
  double trace = 0.0;
  for (int i = 0; i < 3; ++i) trace += transformation.GetCoefficient(i, i);
  const auto m = [&](int r, int c) { return transformation.GetCoefficient(r, c); };
  // sin(theta) times the axis, from the skew part of the matrix; cos(theta) from the trace.
  const KyrMathVector skew((m(2, 1) - m(1, 2)) / 2.0, (m(0, 2) - m(2, 0)) / 2.0,
                           (m(1, 0) - m(0, 1)) / 2.0);
  // The sine is a norm, never negative, so theta lies in 0..pi; using sine and cosine together
  // keeps it accurate at both ends, where acos alone loses digits.
  const double theta = std::atan2(skew.Norm(), std::clamp((trace - 1.0) / 2.0, -1.0, 1.0));
  // The skew part also vanishes at a half turn, so it cannot mark the identity without the angle.
  if (theta <= Floor(tolerance) && skew.Norm() <= Floor(tolerance)) return false;
  KyrMathVector d;
  if (theta < KyrPI / 2.0) {
    d = skew;
  } else {
    // Near a half turn: d dt = (M + Mt - 2 cos(theta) I) / (2 (1 - cos(theta))).
    const double c = std::cos(theta);
    // Each column of d dt is d times one component of d; the largest diagonal entry selects the
    // largest component, so the column is not null. A half turn about z has diagonal (-1, -1, 1)
    // and yields (0, 0, 1).
    int best = 0;
    for (int i = 1; i < 3; ++i)
      if (m(i, i) > m(best, best)) best = i;
    double column[3];
    for (int i = 0; i < 3; ++i)
      column[i] = (m(i, best) + m(best, i) - (i == best ? 2.0 * c : 0.0)) / (2.0 * (1.0 - c));
    d = KyrMathVector(column[0], column[1], column[2]);
    // The column fixes the axis only up to sign; the skew part gives the counter-clockwise sense.
    // At an exact half turn either sense fits.
    if (d.Dot(skew) < 0.0) d = -d;
  }
  if (d.Normalize() == 0.0) return false;
  const KyrMathVector& t = transformation.GetTranslation();
  const double along = t.Dot(d);
  if (std::fabs(along) > std::max(tolerance, KyrMathTransformation::kAngleCheckTolerance *
                                                 std::max(1.0, t.Norm())))
    return false;
  // A turn about the line through p sends the origin to (I - M) p: p = (t + cot(theta/2) d x t)/2
  // for the part of t across the axis.
  const KyrMathVector across = t - d * along;
  // theta is above 0 here, so the sine does not vanish. A quarter turn about the vertical line
  // through (1, 0, 0) has t = (1, -1, 0), d x t = (1, 1, 0) and cotangent 1, which gives back p =
  // (1, 0, 0).
  const double cotangent = std::cos(theta / 2.0) / std::sin(theta / 2.0);
  const KyrMathVector p = (across + d.Cross(across) * cotangent) * 0.5;
  angle = theta;
  axis.Set(KyrMathPoint(0, 0, 0) + p, KyrMathDirection(d));
  return true;
}

bool KyrMathIsScaling(const KyrMathTransformation& transformation, double tolerance,
                      KyrMathPoint& centre, double& ratio) {
  const double s = transformation.GetCoefficient(0, 0);
  const double bound = Floor(tolerance) * std::max(1.0, std::fabs(s));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (std::fabs(transformation.GetCoefficient(i, j) - (i == j ? s : 0.0)) > bound) return false;
  // Ratio 0 flattens space to a point, and ratio 1 leaves a translation or the identity, which has
  // no single centre; it would also divide by 0 below.
  if (std::fabs(s) <= bound || std::fabs(s - 1.0) <= bound) return false;
  ratio = s;
  // The centre solves c = s c + t: s = 3 with t = (-4, 0, 0) gives (2, 0, 0).
  centre = KyrMathPoint(0, 0, 0) + transformation.GetTranslation() * (1.0 / (1.0 - s));
  return true;
}

int KyrMathEigenVectors(const KyrMathTransformation& transformation, double values[3],
                        KyrMathVector vectors[3]) {
  const auto m = [&](int r, int c) { return transformation.GetCoefficient(r, c); };
  // Trace, sum of the principal 2x2 minors and determinant are the coefficients of the
  // characteristic cubic that RealRoots expects.
  const double a = m(0, 0) + m(1, 1) + m(2, 2);
  const double b = m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0) + m(0, 0) * m(2, 2) - m(0, 2) * m(2, 0) +
                   m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1);
  const double c = transformation.GetDeterminant();
  double roots[3];
  const int count = RealRoots(a, b, c, roots);
  int found = 0;
  // Keeps a candidate only if it is independent of the vectors already found: not parallel to the
  // first, then not in the plane of the first two.
  const auto add = [&](const KyrMathVector& candidate, double value) {
    if (found >= 3) return;
    KyrMathVector v = candidate;
    if (v.Normalize() == 0.0) return;
    if (found == 1 && vectors[0].Cross(v).Norm() <= 1e-9) return;
    if (found == 2 && std::fabs(vectors[0].Cross(vectors[1]).Dot(v)) <= 1e-9) return;
    values[found] = value;
    vectors[found++] = v;
  };
  for (int k = 0; k < count; ++k) {
    bool repeated = false;
    for (int j = 0; j < k; ++j)
      if (std::fabs(roots[j] - roots[k]) <= 1e-9 * (1.0 + std::fabs(roots[k]))) repeated = true;
    if (repeated) continue;
    const double lambda = roots[k];
    const KyrMathVector rows[3] = {Row(transformation, 0, lambda), Row(transformation, 1, lambda),
                                   Row(transformation, 2, lambda)};
    double size = 0.0;
    int largest = 0;
    for (int i = 0; i < 3; ++i)
      if (rows[i].Norm() > size) {
        size = rows[i].Norm();
        largest = i;
      }
    const double rowBound = 1e-9 * std::max(1.0, std::fabs(lambda));
    if (size <= rowBound) {  // M = lambda I: every direction.
      add(KyrMathVector(1, 0, 0), lambda);
      add(KyrMathVector(0, 1, 0), lambda);
      add(KyrMathVector(0, 0, 1), lambda);
      continue;
    }
    // At rank 2 the eigenvector is orthogonal to two independent rows, hence along their cross
    // product; the longest of the three products is the least affected by rounding.
    KyrMathVector cross;
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j) {
        const KyrMathVector candidate = rows[i].Cross(rows[j]);
        if (candidate.Norm() > cross.Norm()) cross = candidate;
      }
    if (cross.Norm() > 1e-9 * size * size) {
      add(cross, lambda);
    } else {  // rank 1: the plane across the row.
      // For diag(2, 2, 5) and lambda 2 the only nonzero row is (0, 0, 3), and every direction
      // across it is an eigenvector, so two are added.
      KyrMathVector first, second;
      Across(rows[largest], first, second);
      add(first, lambda);
      add(second, lambda);
    }
  }
  return found;
}

int KyrMathIntersect(const KyrMathPlane& first, const KyrMathPlane& second, KyrMathLine& line,
                     double tolerance) {
  const KyrMathVector n1 = first.GetNormal().GetVector();
  const KyrMathVector n2 = second.GetNormal().GetVector();
  if (KyrMathIsParallel(n1, n2)) return first.DistanceTo(second.GetOrigin()) <= tolerance ? 2 : 0;
  const KyrMathVector direction = n1.Cross(n2);
  // The point of the line nearest the origin: the combination of the normals meeting both
  // plane equations.
  const double h1 = n1.Dot(first.GetOrigin() - KyrMathPoint(0, 0, 0));
  const double h2 = n2.Dot(second.GetOrigin() - KyrMathPoint(0, 0, 0));
  const double d12 = n1.Dot(n2);
  // This 2x2 solution holds for unit normals; det is the squared sine of their angle, kept off 0
  // by the parallel test. With normals (1, 0, 0) and (0.6, 0.8, 0), h1 = 2 and h2 = 4, c1 is
  // -0.625, c2 is 4.375 and the point is (2, 3.5, 0).
  const double det = 1.0 - d12 * d12;
  const double c1 = (h1 - h2 * d12) / det;
  const double c2 = (h2 - h1 * d12) / det;
  line.Set(KyrMathPoint(0, 0, 0) + n1 * c1 + n2 * c2, KyrMathDirection(direction));
  return 1;
}
