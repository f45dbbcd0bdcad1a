#pragma once

// The exact parts of solids of revolution in a box, for the drawn families of curved booleans:
// the area a disc has in common with a convex polygon (exact), the section of a box by a plane,
// and the integral along an axis of the disc's part of the box's section there; the lens of two
// discs, a convex polygon clipped by a half-plane, and the common part of two long cylinders at
// an angle.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "KyrMathPoint.h"
#include "KyrMathVector.h"

namespace KyrTestSections {

/// The signed area the disc of radius r about the origin has in common with the triangle of the
/// origin, a and b (positive when a to b turns counter-clockwise): the side from a to b is cut
/// where it crosses the circle; a piece inside the circle adds its triangle with the origin, a
/// piece outside the sector it sees.
inline double DiscTriangleShare(double ax, double ay, double bx, double by, double r) {
  const double dx = bx - ax, dy = by - ay;
  const double qa = dx * dx + dy * dy, qb = 2 * (ax * dx + ay * dy), qc = ax * ax + ay * ay - r * r;
  std::vector<double> ts{0, 1};
  const double disc = qb * qb - 4 * qa * qc;
  if (qa > 0 && disc > 0)
    for (const double sign : {-1.0, 1.0}) {
      const double t = (-qb + sign * std::sqrt(disc)) / (2 * qa);
      if (0 < t && t < 1) ts.push_back(t);
    }
  std::sort(ts.begin(), ts.end());
  double share = 0;
  for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
    const double px = ax + ts[k] * dx, py = ay + ts[k] * dy;
    const double qx = ax + ts[k + 1] * dx, qy = ay + ts[k + 1] * dy;
    const double mx = 0.5 * (px + qx), my = 0.5 * (py + qy);
    const double cross = px * qy - py * qx, dot = px * qx + py * qy;
    share += mx * mx + my * my < r * r ? 0.5 * cross : 0.5 * r * r * std::atan2(cross, dot);
  }
  return share;
}

/// The area the disc of centre (cx, cy) and radius r has in common with the rectangle
/// [x0, x1] x [y0, y1]: over each stretch of x between the places where the circle crosses the
/// lines y = y0 and y = y1, the section's top is the circle or y1 and its bottom the circle or y0
/// throughout, and the circle's part integrates in closed form. The stretches are read as offsets
/// u = x - cx, so that the disc's own ends are -r and r exactly: the primitive's slope is infinite
/// there, and an end read a rounding off would move it by the square root of that rounding.
inline double DiscInRectangleArea(double cx, double cy, double r, double x0, double x1, double y0,
                                  double y1) {
  const double from = std::max(x0 - cx, -r), to = std::min(x1 - cx, r);
  if (from >= to) return 0;
  std::vector<double> cuts{from, to};
  for (const double y : {y0, y1}) {
    const double d = std::fabs(y - cy);
    if (d >= r) continue;
    for (const double u : {-std::sqrt(r * r - d * d), std::sqrt(r * r - d * d)})
      if (from < u && u < to) cuts.push_back(u);
  }
  std::sort(cuts.begin(), cuts.end());
  const auto half = [=](double u) { return std::sqrt(std::max(0.0, r * r - u * u)); };
  // The integral of half(u) from -r to u.
  const auto primitive = [=](double u) {
    u = std::clamp(u, -r, r);
    return 0.5 * (u * std::sqrt(std::max(0.0, r * r - u * u)) + r * r * std::asin(u / r));
  };
  double area = 0;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const double a = cuts[k], b = cuts[k + 1], m = 0.5 * (a + b), s = half(m);
    const double top = std::min(y1, cy + s), bottom = std::max(y0, cy - s);
    if (top <= bottom) continue;
    const double arc = primitive(b) - primitive(a);
    area += (cy + s < y1 ? cy * (b - a) + arc : y1 * (b - a)) -
            (cy - s > y0 ? cy * (b - a) - arc : y0 * (b - a));
  }
  return area;
}

/// The corner `i` (bits 1, 2, 4 for x, y, z) of the box [lo, hi].
inline KyrMathPoint CornerOf(const KyrMathPoint& lo, const KyrMathPoint& hi, int i) {
  return KyrMathPoint(i & 1 ? hi.GetX() : lo.GetX(), i & 2 ? hi.GetY() : lo.GetY(),
                      i & 4 ? hi.GetZ() : lo.GetZ());
}

/// The section of the box [lo, hi] by the plane through `at` square to the unit `w`, in the
/// coordinates of the frame (e1, e2) of that plane about `at`, counter-clockwise about w; empty
/// when the plane misses the box.
inline std::vector<std::array<double, 2>> BoxSection(const KyrMathPoint& lo,
                                                     const KyrMathPoint& hi,
                                                     const KyrMathPoint& at,
                                                     const KyrMathVector& w,
                                                     const KyrMathVector& e1,
                                                     const KyrMathVector& e2) {
  std::vector<std::array<double, 2>> points;
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4}) {
      if (i & bit) continue;
      const KyrMathPoint p = CornerOf(lo, hi, i), q = CornerOf(lo, hi, i | bit);
      const double dp = (p - at).Dot(w), dq = (q - at).Dot(w);
      if ((dp < 0) == (dq < 0)) continue;
      const KyrMathPoint x = p + (q - p) * (dp / (dp - dq));
      points.push_back({(x - at).Dot(e1), (x - at).Dot(e2)});
    }
  if (points.size() < 3) return {};
  double cx = 0, cy = 0;
  for (const auto& q : points) cx += q[0] / points.size(), cy += q[1] / points.size();
  std::sort(points.begin(), points.end(), [=](const auto& a, const auto& b) {
    return std::atan2(a[1] - cy, a[0] - cx) < std::atan2(b[1] - cy, b[0] - cx);
  });
  return points;
}

/// The integral of `f` over [a, b] by Gauss-Legendre's five points on `pieces` equal pieces.
inline double GaussIntegral(const std::function<double(double)>& f, double a, double b,
                            int pieces) {
  const double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                       0.9061798459386640};
  const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                       0.2369268850561891, 0.2369268850561891};
  double sum = 0;
  for (int k = 0; k < pieces; ++k) {
    const double from = a + (b - a) * k / pieces, to = a + (b - a) * (k + 1) / pieces;
    for (int i = 0; i < 5; ++i)
      sum += 0.5 * (to - from) * w[i] * f(0.5 * (from + to) + 0.5 * (to - from) * x[i]);
  }
  return sum;
}

/// The part of the solid of revolution about the line through `centre` along the unit `axis`, of
/// radius radius(z) at z along it from z0 to z1, inside the box [lo, hi]: the integral along the
/// axis of the area its disc has in common with the box's section there (the sum of the disc's
/// shares of the triangles of its centre and the section's sides), on the stretches between the
/// heights of the box's corners, where the section keeps its sides (Gauss-Legendre on many pieces
/// of each).
inline double RevolutionInBox(const KyrMathPoint& lo, const KyrMathPoint& hi,
                              const KyrMathPoint& centre, const KyrMathVector& axis,
                              const std::function<double(double)>& radius, double z0, double z1,
                              int pieces = 2000) {
  KyrMathVector e1 =
      std::fabs(axis.GetX()) < 0.9 ? KyrMathVector(1, 0, 0) ^ axis : KyrMathVector(0, 1, 0) ^ axis;
  e1.Normalize();
  const KyrMathVector e2 = axis ^ e1;
  const auto area = [&](double z) {
    const std::vector<std::array<double, 2>> section =
        BoxSection(lo, hi, centre + axis * z, axis, e1, e2);
    const double r = radius(z);
    double sum = 0;
    for (std::size_t k = 0; k < section.size(); ++k) {
      const auto& a = section[k];
      const auto& b = section[(k + 1) % section.size()];
      sum += DiscTriangleShare(a[0], a[1], b[0], b[1], r);
    }
    return std::fabs(sum);
  };
  std::vector<double> cuts{z0, z1};
  for (int i = 0; i < 8; ++i) {
    const double z = (CornerOf(lo, hi, i) - centre).Dot(axis);
    if (z0 < z && z < z1) cuts.push_back(z);
  }
  std::sort(cuts.begin(), cuts.end());
  double volume = 0;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
    volume += GaussIntegral(area, cuts[k], cuts[k + 1], pieces);
  return volume;
}

/// The area two discs of radii r1 and r2 whose centres lie d apart have in common: nothing when
/// they are apart or touch outside, the smaller disc when it lies in the other, else the two
/// circular segments beyond their common chord.
inline double LensArea(double r1, double r2, double d) {
  if (d >= r1 + r2) return 0;
  if (d <= std::fabs(r1 - r2)) return std::numbers::pi * std::min(r1, r2) * std::min(r1, r2);
  const double a1 = std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1));
  const double a2 = std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2));
  return r1 * r1 * a1 + r2 * r2 * a2 -
         0.5 * std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
}

/// The part of the convex polygon `polygon` where c + ca x + cb y <= 0 (Sutherland and Hodgman's
/// clip by one line): a convex polygon, empty when nothing is left.
inline std::vector<std::array<double, 2>> ClipToHalfPlane(
    const std::vector<std::array<double, 2>>& polygon, double c, double ca, double cb) {
  std::vector<std::array<double, 2>> kept;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const auto& p = polygon[k];
    const auto& q = polygon[(k + 1) % polygon.size()];
    const double fp = c + ca * p[0] + cb * p[1], fq = c + ca * q[0] + cb * q[1];
    if (fp <= 0) kept.push_back(p);
    if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
      const double t = fp / (fp - fq);
      kept.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
    }
  }
  return kept.size() < 3 ? std::vector<std::array<double, 2>>{} : kept;
}

/// The area of the polygon `polygon` (the shoelace, unsigned).
inline double PolygonArea(const std::vector<std::array<double, 2>>& polygon) {
  double twice = 0;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const auto& p = polygon[k];
    const auto& q = polygon[(k + 1) % polygon.size()];
    twice += p[0] * q[1] - p[1] * q[0];
  }
  return 0.5 * std::fabs(twice);
}

/// The common part of two long cylinders of radii a and b whose axes make the angle theta and
/// lie e apart along their common perpendicular: the section at height y along that
/// perpendicular is the parallelogram of two strips, 2 sqrt(a^2 - y^2) and
/// 2 sqrt(b^2 - (y - e)^2) wide, at the angle theta, so the volume is
/// (4 / sin theta) int sqrt(a^2 - y^2) sqrt(b^2 - (y - e)^2) dy over the heights both span, with
/// y = c + h sin t a smooth integrand over [-pi / 2, pi / 2] (Gauss-Legendre on many pieces).
inline double SkewCommon(double a, double b, double e, double theta) {
  const double lo = std::max(-a, e - b), hi = std::min(a, e + b);
  if (!(lo < hi)) return 0;
  const double c = 0.5 * (lo + hi), h = 0.5 * (hi - lo);
  const auto column = [=](double t) {
    const double y = c + h * std::sin(t);
    return h * std::cos(t) * std::sqrt(std::max(0.0, a * a - y * y)) *
           std::sqrt(std::max(0.0, b * b - (y - e) * (y - e)));
  };
  return 4 * GaussIntegral(column, -0.5 * std::numbers::pi, 0.5 * std::numbers::pi, 4000) /
         std::sin(theta);
}

}  // namespace KyrTestSections
