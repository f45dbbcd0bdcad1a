/*
 * Builds orthonormal frames from directions or from a cloud of points, expresses points in such
 * frames, and compares and prints vectors. For a cloud, ComputeStableBase gets the centroid and
 * principal axes from ComputeAffineSupport, which relies on CreateOrthonormalBase to complete
 * them, then settles the sign and order of the axes from the points themselves. The frame it gives
 * has the form the RotoTranslate functions take. Nothing is kept between calls: results travel
 * only through the reference parameters.
 */
#include "KyrVectorUtilities.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "KyrMathTools.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"

namespace {
// The cast gives a negative number where long has 32 bits and a positive one where it has 64, so
// callers must test against 0, as ComputeStableBase does, and not the sign.
constexpr long kFailure = static_cast<long>(0x80004005);

const KyrMathVector kI(1.0, 0.0, 0.0);
const KyrMathVector kJ(0.0, 1.0, 0.0);
const KyrMathVector kK(0.0, 0.0, 1.0);

// Rounding to 8 decimals of the comparison: small values through a 64-bit integer, the others
// through the platform's decimal rounding.
double RoundTo8Decimals(double value) {
  // Below 10 in magnitude the scaled value stays under about 1e9, far inside 64 bits. For example
  // 0.123456784 becomes 12345678.4, then 12345678 after adding 0.5 and taking the floor, hence
  // 0.12345678.
  if (value > -10.0 && value < 10.0) {
    return static_cast<double>(static_cast<int64_t>(std::floor(value * 1e8 + 0.5))) * 1e-8;
  }
  return KyrMathTools::RoundBaseOfTen(value, -8);
}
}  // namespace

void KyrVectorUtilities::CreateOrthonormalBase(double tolerance, const KyrMathVector& first,
                                               const KyrMathVector& second, KyrMathVector& u,
                                               KyrMathVector& v, KyrMathVector& w) {
  // `u` is written before `second` is read through the candidates, so the two must not be the same
  // object.
  u = first;
  // The negated test also sends a NaN length to the x axis. The second test catches a null vector
  // when `tolerance` is 0.
  if (!(u.Norm() >= tolerance) || u.Normalize() == 0.0) u = kI;
  const KyrMathVector* candidates[4] = {&second, &kI, &kJ, &kK};
  bool found = false;
  for (const KyrMathVector* candidate : candidates) {
    // Removes the part of the candidate along `u`. With `u` = (1, 0, 0) and `second` = (3, 4, 0),
    // the rest is (0, 4, 0), so `v` becomes (0, 1, 0) and `w` (0, 0, 1).
    KyrMathVector rest = *candidate - u * candidate->Dot(u);
    if (rest.Norm() >= tolerance && rest.Normalize() > 0.0) {
      v = rest;
      found = true;
      break;
    }
  }
  if (!found) KyrOrxnull(__FILE__, __LINE__);
  // No normalization is needed here: the product of two orthogonal unit vectors is already unit.
  w = u.Cross(v);
}

long ComputeAffineSupport(double tolerance, const KyrListValKyrMathVector& points,
                          KyrMathVector& origin, KyrMathVector& e1, KyrMathVector& e2,
                          KyrMathVector& e3) {
  const int n = points.Size();
  // Reset before the empty test, so that `origin` holds a defined value even when the list has no
  // point.
  origin = KyrMathVector();
  if (n == 0) return kFailure;
  for (int i = 1; i <= n; ++i) origin += points[i];
  origin *= 1.0 / n;

  double cov[3][3] = {};
  for (int i = 1; i <= n; ++i) {
    const KyrMathVector d = points[i] - origin;
    const double c[3] = {d.GetX(), d.GetY(), d.GetZ()};
    for (int r = 0; r < 3; ++r) {
      for (int s = 0; s < 3; ++s) cov[r][s] += c[r] * c[s];
    }
  }
  double norm = 0.0;
  for (int r = 0; r < 3; ++r) {
    double rowSum = 0.0;
    for (int s = 0; s < 3; ++s) {
      cov[r][s] /= n;
      rowSum += std::fabs(cov[r][s]);
    }
    if (rowSum > norm) norm = rowSum;
  }
  // The norm is a squared length: two points at distance d on the x axis give d * d / 4. Dividing
  // by it brings the eigenvalues to at most 1 in magnitude, which makes the later comparisons
  // independent of the size of the cloud.
  if (!(norm >= tolerance)) return kFailure;
  for (auto& row : cov) {
    for (double& entry : row) entry /= norm;
  }

  double values[3];
  KyrMathVector vectors[3];
  if (!KyrMathTools::EigenSymmetric3x3(cov, values, vectors)) return kFailure;
  for (const KyrMathVector& vector : vectors) {
    // An eigenvector is expected to be unit; a clearly shorter or NaN one counts as a failed
    // decomposition.
    if (!(vector.Norm() > 0.9)) return kFailure;
  }
  // The last eigenvalue is taken as the dominant one, so this relies on the decomposition giving
  // them by increasing magnitude.
  if (!(std::fabs(values[2]) > std::fabs(values[1]) + tolerance)) return kFailure;
  // When the two smaller eigenvalues are too close, their directions are arbitrary. A null
  // `second` then makes CreateOrthonormalBase fall through to x, y, z: for points spread along x
  // only, `e2` becomes the y axis.
  const KyrMathVector second =
      std::fabs(values[1]) > std::fabs(values[0]) + tolerance ? vectors[1] : KyrMathVector();
  KyrVectorUtilities::CreateOrthonormalBase(tolerance, vectors[2], second, e1, e2, e3);
  return 0;
}

void KyrVectorUtilities::ComputeStableBase(double tolerance, const KyrListValKyrMathVector& points,
                                           KyrMathVector& origin, KyrMathVector& v1,
                                           KyrMathVector& v2, KyrMathVector& v3,
                                           KyrOrxOutput* trace) {
  KyrMathVector axes[3];
  if (ComputeAffineSupport(tolerance, points, origin, axes[0], axes[1], axes[2]) != 0) {
    if (trace) {
      *trace << "ComputeAffineSupport failed or returned null vectors: we replace them by canonic "
                "(I, J, K) base"
             << KyrOrxEndl;
    }
    v1 = kI;
    v2 = kJ;
    v3 = kK;
    return;
  }
  // Each axis points towards the side of the cloud whose squared projections weigh more; an
  // axis whose two sides weigh the same stays as the decomposition gave it.
  bool decided[3] = {false, false, false};
  for (int k = 0; k < 3; ++k) {
    double positive = 0.0;
    double negative = 0.0;
    for (int i = 1; i <= points.Size(); ++i) {
      // For abscissas 0, 0, 3 the centroid is 1. An axis along -x gives projections 1, 1, -2, so 2
      // on the positive side against 4 on the negative, and the axis is flipped to +x.
      const double projection = (points[i] - origin).Dot(axes[k]);
      if (projection > 0.0) {
        positive += projection * projection;
      } else {
        negative += projection * projection;
      }
    }
    // Both sums are squared lengths, hence the squared tolerance.
    if (std::fabs(positive - negative) > tolerance * tolerance) {
      decided[k] = true;
      if (negative > positive) axes[k] = -axes[k];
    }
  }
  KyrMathVector* outputs[3] = {&v1, &v2, &v3};
  int next = 0;
  // The first pass writes the decided axes and the second the others, each in their original
  // order: if only the first is undecided, the outputs are axes 1, 2, then 0. Flips and reordering
  // keep the base orthonormal but can make it left-handed.
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < 3; ++k) {
      if (decided[k] == (pass == 0)) *outputs[next++] = axes[k];
    }
  }
  if (trace) {
    *trace << "Final support base" << KyrOrxEndl;
    DumpSupport(*trace, origin, v1, v2, v3);
  }
}

void KyrVectorUtilities::RotoTranslateVector(const KyrMathVector& point,
                                             const KyrMathVector& origin, const KyrMathVector& a1,
                                             const KyrMathVector& a2, const KyrMathVector& a3,
                                             KyrMathVector& result) {
  const KyrMathVector d = point - origin;
  result = KyrMathVector(d.Dot(a1), d.Dot(a2), d.Dot(a3));
}

// `origin` and the axes must not refer to elements of `points`, since these are overwritten while
// the loop still reads the frame.
void KyrVectorUtilities::RotoTranslateAllVectorsInList(KyrListValKyrMathVector& points,
                                                       const KyrMathVector& origin,
                                                       const KyrMathVector& a1,
                                                       const KyrMathVector& a2,
                                                       const KyrMathVector& a3) {
  for (int i = 1; i <= points.Size(); ++i) {
    KyrMathVector moved;
    RotoTranslateVector(points[i], origin, a1, a2, a3, moved);
    points[i] = moved;
  }
}

void KyrVectorUtilities::NormalizeAllVectorsInList(KyrListValKyrMathVector& vectors) {
  for (int i = 1; i <= vectors.Size(); ++i) vectors[i].Normalize();
}

int KyrVectorUtilities::VectorComparison_ScaleIndependent(const KyrMathVector& a,
                                                          const KyrMathVector& b) {
  for (short index = 0; index < 3; ++index) {
    double x = GetCoord(index, a);
    double y = GetCoord(index, b);
    const double gap = std::fabs(x - y);
    if (gap == 0.0) continue;
    // Values that round alike let the next coordinate decide: 1.000000001 and 1.000000002 both
    // give 1. Close values on either side of a rounding boundary still differ: 1.000000004 against
    // 1.000000006 answers 1.
    if (gap <= 1e-8) {
      x = RoundTo8Decimals(x);
      y = RoundTo8Decimals(y);
    }
    if (y > x) return 1;
    if (x > y) return -1;
  }
  return 0;
}

double KyrVectorUtilities::GetCoord(short index, const KyrMathVector& v) {
  switch (index) {
    case 0:
      return v.GetX();
    case 1:
      return v.GetY();
    case 2:
      return v.GetZ();
    default:
      KyrOrxnull(__FILE__, __LINE__);
      return 99.99;
  }
}

void KyrVectorUtilities::AccurateDump(KyrOrxOutput& out, const KyrMathVector& v) {
  out.Printf("%23.16g %23.16g %23.16g", v.GetX(), v.GetY(), v.GetZ());
}

void KyrVectorUtilities::DumpSupport(KyrOrxOutput& out, const KyrMathVector& origin,
                                     const KyrMathVector& v1, const KyrMathVector& v2,
                                     const KyrMathVector& v3) {
  const char* labels[4] = {"Origin  = ", "Vector1 = ", "Vector2 = ", "Vector3 = "};
  const KyrMathVector* vectors[4] = {&origin, &v1, &v2, &v3};
  for (int i = 0; i < 4; ++i) {
    out << labels[i];
    AccurateDump(out, *vectors[i]);
    out << KyrOrxEndl;
  }
}

void KyrVectorUtilities::DumpVectors(const KyrListValKyrMathVector& vectors, KyrOrxOutput& out) {
  for (int i = 1; i <= vectors.Size(); ++i) {
    out << "Element " << i << " = ";
    AccurateDump(out, vectors[i]);
    out << KyrOrxEndl;
  }
}
