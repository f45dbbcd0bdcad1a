#pragma once

#include "KyrListTypes.h"

class KyrMathVector;
class KyrOrxOutput;

/// Static services on 3D vectors (also used for points): orthonormal bases from directions, a
/// stable affine frame of a cloud of points (centroid and principal directions oriented by the
/// cloud itself, so that it depends neither on the order of the points nor on the place of the
/// cloud), the coordinates of points in such a frame, a coordinate-wise comparison that ignores
/// differences below 1e-8, and full-precision dumps.
///
/// Lists are 1-based value lists of vectors. Impossible inputs (a base that cannot be built, a
/// coordinate index outside 0..2) are reported to the null report (KyrOrxnull) and the call goes
/// on with the fallback each member gives.
class KyrVectorUtilities {
 public:
  /// Builds the orthonormal base (`u`, `v`, `w`) from the directions `first` and `second`:
  /// `u` is `first` made unit (the x axis when shorter than `tolerance`); `v` is the first of
  /// `second`, x, y, z whose component orthogonal to `u` is at least `tolerance` long, made unit
  /// (when none is, a null report and `v` is left as it was); `w` = `u` x `v`.
  static void CreateOrthonormalBase(double tolerance, const KyrMathVector& first,
                                    const KyrMathVector& second, KyrMathVector& u, KyrMathVector& v,
                                    KyrMathVector& w);

  /// Gives the stable frame of `points`: `origin` their centroid and (`v1`, `v2`, `v3`) their
  /// principal directions, each oriented towards the side of the cloud whose squared
  /// projections weigh more, the oriented axes first. When the cloud has no dominant direction
  /// (see ComputeAffineSupport) the axes are x, y, z and the origin stays the
  /// centroid. `trace`, when given, receives the fallback notice or the final base.
  static void ComputeStableBase(double tolerance, const KyrListValKyrMathVector& points,
                                KyrMathVector& origin, KyrMathVector& v1, KyrMathVector& v2,
                                KyrMathVector& v3, KyrOrxOutput* trace = nullptr);

  /// Gives in `result` the coordinates of `point` in the frame (`origin`; `a1`, `a2`, `a3`):
  /// the scalar products of `point` - `origin` with the three axes.
  static void RotoTranslateVector(const KyrMathVector& point, const KyrMathVector& origin,
                                  const KyrMathVector& a1, const KyrMathVector& a2,
                                  const KyrMathVector& a3, KyrMathVector& result);
  /// RotoTranslateVector applied in place to every vector of `points`.
  static void RotoTranslateAllVectorsInList(KyrListValKyrMathVector& points,
                                            const KyrMathVector& origin, const KyrMathVector& a1,
                                            const KyrMathVector& a2, const KyrMathVector& a3);
  /// Makes every vector of `vectors` unit (a null vector stays null).
  static void NormalizeAllVectorsInList(KyrListValKyrMathVector& vectors);

  /// Compares `a` and `b` coordinate by coordinate (x, then y, then z): two values that differ
  /// by at most 1e-8 are first rounded to 8 decimals; the first coordinate that still differs
  /// answers 1 when `b`'s value is the greater, -1 when `a`'s is. Answers 0 when all three are
  /// equal.
  static int VectorComparison_ScaleIndependent(const KyrMathVector& a, const KyrMathVector& b);

  /// The x, y or z coordinate of `v` for `index` 0, 1 or 2; any other index is a null report and
  /// answers 99.99.
  static double GetCoord(short index, const KyrMathVector& v);

  /// Writes the three coordinates of `v` to `out`, each with precision 16 in a field of width
  /// 23, separated by one space, without new line.
  static void AccurateDump(KyrOrxOutput& out, const KyrMathVector& v);
  /// Writes the four lines "Origin  = ", "Vector1 = ", "Vector2 = ", "Vector3 = ", each followed
  /// by the vector through AccurateDump.
  static void DumpSupport(KyrOrxOutput& out, const KyrMathVector& origin, const KyrMathVector& v1,
                          const KyrMathVector& v2, const KyrMathVector& v3);
  /// Writes one line per vector of `vectors`: "Element ", its position (from 1), " = " and the
  /// coordinates through AccurateDump.
  static void DumpVectors(const KyrListValKyrMathVector& vectors, KyrOrxOutput& out);
};

/// Gives the affine support of `points`: `origin` their centroid, `e1` their dominant direction,
/// `e2` the next one when it is distinct (else built from x, y, z) and `e3` = `e1` x `e2`, from
/// the eigen decomposition of their covariance matrix scaled by its infinite norm. Answers 0, or
/// 0x80004005 when the covariance's norm is below `tolerance` (a point or an empty list), the
/// decomposition fails, or no eigenvalue dominates the others by more than `tolerance`. The
/// outputs other than `origin` are unspecified on failure.
long ComputeAffineSupport(double tolerance, const KyrListValKyrMathVector& points,
                          KyrMathVector& origin, KyrMathVector& e1, KyrMathVector& e2,
                          KyrMathVector& e3);
