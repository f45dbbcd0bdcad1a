#pragma once

// Convex footprints in a plane for the tests of prisms standing on one plane: the area of a
// polygon and the exact intersection of two convex ones, so that every volume of a boolean of two
// such prisms is an area times a height.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace KyrTestFootprints {

struct Point2 {
  double x, y;
};
using Polygon = std::vector<Point2>;

inline double Cross(const Point2& o, const Point2& a, const Point2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// The signed area (positive counter-clockwise).
inline double Area(const Polygon& p) {
  double area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) area += Cross({0, 0}, p[i], p[(i + 1) % p.size()]);
  return area / 2;
}

/// The convex polygon `subject` clipped by the convex counter-clockwise polygon `clip`.
inline Polygon Clip(Polygon subject, const Polygon& clip) {
  for (std::size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
    const Point2 a = clip[e], b = clip[(e + 1) % clip.size()];
    Polygon kept;
    for (std::size_t i = 0; i < subject.size(); ++i) {
      const Point2 p = subject[i], q = subject[(i + 1) % subject.size()];
      const double sp = Cross(a, b, p), sq = Cross(a, b, q);
      if (sp >= 0) kept.push_back(p);
      if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
        const double t = sp / (sp - sq);
        kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
    subject = kept;
  }
  return subject;
}

/// The width of the convex polygon: the least distance between two parallel lines that hold it
/// between them (one of them runs along a side); 0 for fewer than three corners.
inline double Width(const Polygon& p) {
  if (p.size() < 3) return 0;
  double width = -1;
  for (std::size_t e = 0; e < p.size(); ++e) {
    const Point2 a = p[e], b = p[(e + 1) % p.size()];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length == 0) continue;
    double farthest = 0;
    for (const Point2& q : p) farthest = std::max(farthest, std::abs(Cross(a, b, q)) / length);
    width = width < 0 ? farthest : std::min(width, farthest);
  }
  return std::max(width, 0.0);
}

}  // namespace KyrTestFootprints
