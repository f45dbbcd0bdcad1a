/*
 * Does the tolerant comparisons and small matrix, line and box computations of live editing, as
 * static functions that share no mutable state. The Same tests reduce their points, lines and
 * matrices to coordinates and hand each pair to Compare, with the absolute margin picked once by
 * AbsolutePart. The flat-box, lowest-corner, null and extreme-value methods call Compare directly
 * with a margin of their own. Bad input is reported either by raising the invalid-internal-data
 * error or, in the root computation, by returning 0x80004005. The two stream methods form a pair
 * and must keep the same field order.
 */
#include "KyrGMTessformMathUtilities.h"

#include <utility>

#include <algorithm>
#include <cmath>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathLine.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxStream.h"
#include "KyrRawColl.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathTransformationKinds.h"
#include "KyrMathVectorAngles.h"
#include "KyrTolerance.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

bool KyrGMTessformMathUtilities::AreParallel(const KyrMathVector& a, const KyrMathVector& b,
                                             double tolerance) {
  const double angle = KyrMathGetAngle(a, b);
  // The second test catches opposite directions: with a tolerance of 0.01, an angle of 3.14 leaves
  // about 0.0016 to pi and passes. Both bounds are strict, so a tolerance of 0 accepts nothing
  // through an angle of exactly 0.
  return angle < tolerance || KyrPI - angle < tolerance;
}

bool KyrGMTessformMathUtilities::AreSamePoint(const KyrMathPoint& a, const KyrMathPoint& b,
                                              const void* context, const double* tolerance) {
  const KyrMathPoint origin(0, 0, 0);
  // Taking both points as vectors from the origin means the relative margin grows with the size of
  // each coordinate, not with the distance between the points.
  return AreSameVector(a - origin, b - origin, context, tolerance);
}

bool KyrGMTessformMathUtilities::AreSameTransfo(const KyrMathTransformation& a,
                                                const KyrMathTransformation& b,
                                                const void* context, const double* tolerance) {
  // The matrix comparison ignores translations, so they need their own test here.
  return AreSameVector(a.GetTranslation(), b.GetTranslation(), context, tolerance) &&
         AreSameMatrix(a, b, context, tolerance);
}

bool KyrGMTessformMathUtilities::AreConfusedMathPlane(const KyrMathPlane& a, const KyrMathPlane& b,
                                                      double tolerance) {
  // The tolerance bounds the two distances only, not the angle. Both distances are needed because
  // normals that are merely close to parallel can give different values depending on which plane
  // is measured from.
  return KyrMathIsParallel(a.GetNormal().GetVector(), b.GetNormal().GetVector()) &&
         b.DistanceTo(a.GetOrigin()) <= tolerance && a.DistanceTo(b.GetOrigin()) <= tolerance;
}

void KyrGMTessformMathUtilities::TranslateMathBox(const KyrMathBox& box,
                                                  const KyrMathTransformation& transformation,
                                                  KyrMathBox& out, double tolerance) {
  const KyrMathPoint low = transformation * box.GetLow();
  const KyrMathPoint high = transformation * box.GetHigh();
  double lo[3] = {low.GetX(), low.GetY(), low.GetZ()};
  double hi[3] = {high.GetX(), high.GetY(), high.GetZ()};
  // Mapping can reverse an axis, and a box needs its low corner below its high one. A half turn
  // about z sends the corners (0,0,0) and (1,2,3) to (0,0,0) and (-1,-2,3), so x and y change
  // places and z stays.
  for (int axis = 0; axis < 3; ++axis)
    if (!(lo[axis] < hi[axis] - tolerance)) std::swap(lo[axis], hi[axis]);
  out = KyrMathBox(KyrMathPoint(lo[0], lo[1], lo[2]), KyrMathPoint(hi[0], hi[1], hi[2]));
}

// ---- Tolerant comparisons: |b - a| <= max(|a|, |b|) r + e, r the default relative epsilon and
// e the absolute part chosen from the context (its relative epsilon times 10000) or the double.

namespace {
// A non-null context takes precedence and the tolerance is then ignored. The context serves as a
// flag here and is never dereferenced, so its type does not matter.
double AbsolutePart(const void* context, const double* tolerance) {
  if (context) return KyrGetDefaultTolerance().GetEpsgForRelativeTest() * 10000.0;
  if (tolerance) return *tolerance;
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
}

// -1, 0 or +1 as b is below, equal to or above a.
int Compare(double a, double b, double absolute) {
  // The margin has a part that scales with the larger operand and a fixed part that still works
  // near zero. With a relative epsilon of 1e-12 and an absolute part of 0.001, 1000 and 1000.0005
  // are equal while 1000 and 1000.002 are not. Such equality is not transitive, so a chain of
  // equal neighbours may have unequal ends.
  const double t = std::max(std::fabs(a), std::fabs(b)) * KyrGetDefaultTolerance().GetEpsgForRelativeTest() +
                   absolute;
  const double d = b - a;
  return d < -t ? -1 : d > t ? 1 : 0;
}

// Each axis is judged alone with its own relative margin, so the accepted region is a small box
// around the vector and not a sphere.
bool SameCoordinates(const KyrMathVector& a, const KyrMathVector& b, double absolute) {
  return Compare(a.GetX(), b.GetX(), absolute) == 0 && Compare(a.GetY(), b.GetY(), absolute) == 0 &&
         Compare(a.GetZ(), b.GetZ(), absolute) == 0;
}

// Coefficients are addressed row first, then column, both from 0. The translation is not part of
// any of the three columns.
KyrMathVector Column(const KyrMathTransformation& t, int column) {
  return KyrMathVector(t.GetCoefficient(0, column), t.GetCoefficient(1, column),
                       t.GetCoefficient(2, column));
}
}  // namespace

bool KyrGMTessformMathUtilities::AreSameVector(const KyrMathVector& a, const KyrMathVector& b,
                                               const void* context, const double* tolerance) {
  return SameCoordinates(a, b, AbsolutePart(context, tolerance));
}

bool KyrGMTessformMathUtilities::AreSameDouble(double a, double b, const void* context,
                                               const double* tolerance) {
  return Compare(a, b, AbsolutePart(context, tolerance)) == 0;
}

// Angles are compared as plain numbers without reduction by full turns, so 0 and 2 pi are
// different.
bool KyrGMTessformMathUtilities::AreSameAngle(double a, double b, const void* context,
                                              const double* tolerance) {
  return AreSameDouble(a, b, context, tolerance);
}

bool KyrGMTessformMathUtilities::AreSameMatrix(const KyrMathTransformation& a,
                                               const KyrMathTransformation& b, const void* context,
                                               const double* tolerance) {
  const double absolute = AbsolutePart(context, tolerance);
  for (int column = 0; column < 3; ++column)
    if (!SameCoordinates(Column(a, column), Column(b, column), absolute)) return false;
  return true;
}

bool KyrGMTessformMathUtilities::AreSameLine(const KyrMathLine& a, const KyrMathLine& b,
                                             const void* context, const double* tolerance) {
  const double absolute = AbsolutePart(context, tolerance);
  const KyrMathVector oa = a.GetOrigin() - KyrMathPoint(0, 0, 0);
  const KyrMathVector ob = b.GetOrigin() - KyrMathPoint(0, 0, 0);
  return SameCoordinates(a.GetDirection().GetVector(), b.GetDirection().GetVector(), absolute) &&
         SameCoordinates(oa, ob, absolute);
}

bool KyrGMTessformMathUtilities::AreConfused(const KyrMathLine& a, const KyrMathLine& b,
                                             const void* context, const double* tolerance) {
  const double absolute = AbsolutePart(context, tolerance);
  const KyrMathVector d = a.GetDirection().GetVector();
  if (!SameCoordinates(d, b.GetDirection().GetVector(), absolute)) return false;
  const KyrMathVector w = b.GetOrigin() - a.GetOrigin();
  // Removing from w its part along d leaves the offset perpendicular to the first line, which
  // relies on d having unit length. For a line along x through (0,0,0) and a second origin
  // (5,0.2,0), w.d is 5 and the offset is (0,0.2,0), so the distance tested is 0.2. Sliding the
  // origin along the line changes nothing, unlike in AreSameLine.
  const KyrMathVector across = w - d * w.Dot(d);
  return Compare(0.0, across.Norm(), absolute) == 0;
}

bool KyrGMTessformMathUtilities::IsNullMathTransfo(const KyrMathTransformation* transformation,
                                                   double tolerance) {
  if (!transformation) return true;
  double trace = 0.0;
  for (int i = 0; i < 3; ++i) trace += transformation->GetCoefficient(i, i);
  // The squared length is what meets the tolerance: with 1e-4, a translation of 0.005 gives 2.5e-5
  // and still counts as null.
  return Compare(0.0, transformation->GetTranslation().SquareNorm(), tolerance) == 0 &&
         Compare(0.0, transformation->GetDeterminant(), tolerance) == 0 &&
         Compare(0.0, trace, tolerance) == 0;
}

// The result is the all-zero matrix, not the identity: it sends every point to the origin and has
// no inverse.
void KyrGMTessformMathUtilities::SetTransfoNull(KyrMathTransformation& transformation) {
  const KyrMathVector zero(0, 0, 0);
  transformation = KyrMathTransformation(zero, zero, zero, zero);
}

KyrMathTransformation KyrGMTessformMathUtilities::Power(const KyrMathTransformation& transformation,
                                                        int n) {
  // The default-constructed transformation is the identity, the neutral start of the product, so n
  // = 0 skips the loop and returns it. For a negative n the product is built first and inverted
  // once at the end.
  KyrMathTransformation result;
  for (int i = 0; i < (n < 0 ? -n : n); ++i) result = result * transformation;
  if (n < 0) result.Inverse();
  return result;
}

// A general matrix with three real eigenvectors: M = P D P^-1 gives the root P D^(1/n) P^-1
// (real n-th roots of the eigenvalues: a negative one needs an odd n), and the vector u of the
// root solves (I + R + ... + R^(n-1)) u = t. A matrix without such a root fails.
long KyrGMTessformMathUtilities::NthRoot(const KyrMathTransformation& transformation, int n,
                                         const KyrTolerance& tolerance, KyrMathTransformation& out) {
  // The output is assigned only on the paths that return 0, so a failed call leaves the caller's
  // value as it was.
  if (n < 1) return 0x80004005L;
  if (n == 1) {
    out = transformation;
    return 0;
  }
  const double absolute = tolerance.GetEpsgForLengthTest();
  const KyrMathTransformation identity;
  bool pure = true;
  for (int column = 0; column < 3; ++column)
    if (!SameCoordinates(Column(transformation, column), Column(identity, column), absolute))
      pure = false;
  // With an identity matrix the n steps simply add up, so a vector (9,0,0) and n = 3 give (3,0,0).
  // The identity itself also ends here.
  if (pure) {
    out = KyrMathTransformation::Translation(transformation.GetTranslation() * (1.0 / n));
    return 0;
  }
  double angle = 0.0;
  KyrMathLine axis;
  // Rotations must be taken out before the eigenvector step: a quarter turn has a single real
  // eigenvector direction and would fail there. Here it gives, for n = 3, a turn of 30 degrees
  // about the same axis.
  if (KyrMathIsRotation(transformation, 0.0, angle, axis)) {
    out = KyrMathTransformation::Rotation(axis.GetOrigin(), axis.GetDirection(), angle / n);
    return 0;
  }
  double values[3];
  KyrMathVector vectors[3];
  if (KyrMathEigenVectors(transformation, values, vectors) != 3) return 0x80004005L;
  const KyrMathVector zero(0, 0, 0);
  // The eigenvectors become the columns of P. It must be invertible, since its inverse carries
  // vectors into the eigenvector frame where the root is a plain scaling.
  KyrMathTransformation basis(vectors[0], vectors[1], vectors[2], zero), inverse;
  if (!basis.Inverse(inverse)) return 0x80004005L;
  KyrMathVector scaled[3];
  for (int i = 0; i < 3; ++i) {
    if (values[i] < 0.0 && n % 2 == 0) return 0x80004005L;
    // std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken out
    // and put back. For n = 3 an eigenvalue of -8 gives -2; for an even n the line above has
    // already refused it.
    const double root = values[i] < 0.0 ? -std::pow(-values[i], 1.0 / n) : std::pow(values[i], 1.0 / n);
    scaled[i] = vectors[i] * root;
  }
  // The scaled columns are P D^(1/n), so one product with the inverse of P completes the root
  // matrix. Each value must stay paired with the vector of the same index.
  const KyrMathTransformation root =
      KyrMathTransformation(scaled[0], scaled[1], scaled[2], zero) * inverse;
  // The power starts as the identity and the sum as zero, so the loop adds I, R, up to R^(n-1).
  // Columns are added by hand because the product operator composes transformations and does not
  // add them.
  KyrMathTransformation power, sum(zero, zero, zero, zero);
  for (int k = 0; k < n; ++k) {
    sum = KyrMathTransformation(Column(sum, 0) + Column(power, 0), Column(sum, 1) + Column(power, 1),
                                Column(sum, 2) + Column(power, 2), zero);
    power = power * root;
  }
  if (!sum.Inverse()) return 0x80004005L;
  // Applying the root n times accumulates (I + R + ... + R^(n-1)) u, which must equal the original
  // vector. In one dimension, x -> 8x + 7 with n = 3 has R = 2, a sum of 1 + 2 + 4 = 7 and u = 1;
  // x -> 2x + 1 then takes 0 to 1, 3 and 7.
  out = KyrMathTransformation(Column(root, 0), Column(root, 1), Column(root, 2),
                              sum * transformation.GetTranslation());
  return 0;
}

void KyrGMTessformMathUtilities::ComputeTransformation(const KyrMathPoint& first,
                                                       const KyrMathPoint& second,
                                                       const KyrMathLine& line,
                                                       KyrMathTransformation& out) {
  const KyrMathPoint& origin = line.GetOrigin();
  const KyrMathVector d = line.GetDirection().GetVector();
  const KyrMathVector w1 = first - origin;
  const KyrMathVector w2 = second - origin;
  // Only the parts perpendicular to the line define the turn; the parts along it are left to the
  // final translation.
  KyrMathVector a = w1 - d * w1.Dot(d);
  KyrMathVector b = w2 - d * w2.Dot(d);
  a.Normalize();
  b.Normalize();
  // The sine comes from the cross product measured along the line's direction and the cosine from
  // the dot product, so the angle is signed and covers the full range from -pi to pi. An arc
  // cosine would lose the sense of rotation.
  const double angle = std::atan2(a.Cross(b).Dot(d), a.Dot(b));
  const KyrMathTransformation rotation = KyrMathTransformation::Rotation(origin, line.GetDirection(), angle);
  const KyrMathVector rotated = rotation * w1;
  // The added vector is what the rotation leaves over. About the z axis through the origin,
  // (1,0,0) to (0,2,5) is a quarter turn reaching (0,1,0), then a shift of (0,1,5).
  out = KyrMathTransformation(Column(rotation, 0), Column(rotation, 1), Column(rotation, 2),
                              rotation.GetTranslation() + (w2 - rotated));
}

void KyrGMTessformMathUtilities::GetCurvature(const KyrMathVector& first,
                                              const KyrMathVector& second, KyrMathVector& out) {
  const double s = first.SquareNorm();
  // The test is on s * s, the actual divisor, because it can underflow to 0 while s is still
  // positive. For D1 = (2,0,0) and D2 = (1,4,0), s is 4 and the result is ((4,16,0) - (4,0,0)) /
  // 16 = (0,1,0).
  if (s * s > 0.0)
    out = (second * first.Dot(first) - first * first.Dot(second)) * (1.0 / (s * s));
  else
    out = KyrMathVector(0, 0, 0);
}

double KyrGMTessformMathUtilities::ComputeMathBoxDiagonal(const KyrMathBox& box) {
  return (box.GetHigh() - box.GetLow()).Norm();
}

void KyrGMTessformMathUtilities::ComputeMathBoxDimensionList(const KyrMathBox& box,
                                                             KyrRawColldouble& dimensions) {
  dimensions.RemoveAll();
  const KyrMathVector extent = box.GetHigh() - box.GetLow();
  dimensions.Append(extent.GetX());
  dimensions.Append(extent.GetY());
  dimensions.Append(extent.GetZ());
}

void KyrGMTessformMathUtilities::AvoidFlatMathBox(KyrMathBox& box, const KyrGeoFactory& factory) {
  const double resolution = factory.GetResolution();
  const double delta = 1000.0 * resolution;
  double low[3], high[3];
  box.GetLow().GetCoord(low[0], low[1], low[2]);
  box.GetHigh().GetCoord(high[0], high[1], high[2]);
  // Each flat axis is widened on both sides and the others are kept. With a resolution of 0.001,
  // an axis running from 5 to 5 becomes 4 to 6.
  for (int axis = 0; axis < 3; ++axis)
    if (Compare(low[axis], high[axis], resolution) == 0) {
      low[axis] -= delta;
      high[axis] += delta;
    }
  box = KyrMathBox(KyrMathPoint(low[0], low[1], low[2]), KyrMathPoint(high[0], high[1], high[2]));
}

void KyrGMTessformMathUtilities::GetMinPoint(const KyrMathBox& box, const KyrMathVector& direction,
                                             KyrMathPoint& out, double tolerance) {
  const KyrMathPoint& lo = box.GetLow();
  const KyrMathPoint& hi = box.GetHigh();
  bool first = true;
  double minimum = 0.0;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: 4 for x, 2 for y, 1 for z. So i = 0 is the low corner and i
    // = 5 takes high x, low y and high z. This order decides which corner is kept when projections
    // tie.
    const KyrMathPoint corner((i & 4) ? hi.GetX() : lo.GetX(), (i & 2) ? hi.GetY() : lo.GetY(),
                              (i & 1) ? hi.GetZ() : lo.GetZ());
    const double projection = (corner - KyrMathPoint(0, 0, 0)).Dot(direction);
    if (first || Compare(minimum, projection, tolerance) < 0) {
      minimum = projection;
      out = corner;
      first = false;
    }
  }
}

double KyrGMTessformMathUtilities::GetDefaultTolerance(const KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance().GetEpsgForLengthTest()
                 : KyrGetDefaultTolerance().GetEpsgForLengthTest();
}

double KyrGMTessformMathUtilities::GetMax(const KyrRawColldouble& values,
                                          const KyrGeoFactory& factory) {
  // Element 1 seeds the search, so an empty list has to be refused before it is read. The
  // collection is indexed from 1.
  if (values.Size() == 0) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const double absolute = factory.GetTolerance().GetEpsgForRelativeTest();
  double best = values[1];
  for (int i = 2; i <= values.Size(); ++i)
    if (Compare(best, values[i], absolute) > 0) best = values[i];
  return best;
}

double KyrGMTessformMathUtilities::GetMin(const KyrRawColldouble& values,
                                          const KyrGeoFactory& factory) {
  if (values.Size() == 0) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const double absolute = factory.GetTolerance().GetEpsgForRelativeTest();
  double best = values[1];
  for (int i = 2; i <= values.Size(); ++i)
    if (Compare(best, values[i], absolute) < 0) best = values[i];
  return best;
}

// A point is written as its three coordinates.
void KyrGMTessformMathUtilities::StreamMathPointList(const KyrListValKyrMathPoint& points,
                                                     KyrOrxStream& stream) {
  stream.WriteLong(points.Size(), "");
  for (int i = 1; i <= points.Size(); ++i) {
    stream.WriteDouble(points[i].GetX(), "");
    stream.WriteDouble(points[i].GetY(), "");
    stream.WriteDouble(points[i].GetZ(), "");
  }
}

void KyrGMTessformMathUtilities::UnStreamMathPointList(KyrListValKyrMathPoint& points,
                                                       KyrOrxStream& stream) {
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    double x = 0.0, y = 0.0, z = 0.0;
    stream.ReadDouble(x, "");
    stream.ReadDouble(y, "");
    stream.ReadDouble(z, "");
    points.Append(KyrMathPoint(x, y, z));
  }
}
