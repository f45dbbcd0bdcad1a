#pragma once

// Convex polyhedra for the tests of booleans of blocks in any position: a block as its six
// outward faces, clipped by the half-spaces of another block, and the volume of what is left, so
// that every volume of a boolean of two blocks is exact (to rounding).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace KyrTestConvexClip {

using Point = std::array<double, 3>;

inline Point Sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Point Add(const Point& a, const Point& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Point Scale(const Point& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Point Cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

/// A convex polyhedron: its faces, each a polygon running counter-clockwise seen from outside.
using Polyhedron = std::vector<std::vector<Point>>;

/// The block of corner `o` and edges `u`, `v`, `w` (a right-handed frame: (u x v) . w > 0).
inline Polyhedron BlockOf(const Point& o, const Point& u, const Point& v, const Point& w) {
  const Point c[8] = {o,          Add(o, u),          Add(Add(o, u), v),          Add(o, v),
                      Add(o, w),  Add(Add(o, u), w),  Add(Add(Add(o, u), v), w),  Add(Add(o, v), w)};
  return {{c[0], c[3], c[2], c[1]}, {c[4], c[5], c[6], c[7]}, {c[0], c[1], c[5], c[4]},
          {c[1], c[2], c[6], c[5]}, {c[2], c[3], c[7], c[6]}, {c[3], c[0], c[4], c[7]}};
}

/// The volume enclosed by `p` (the sum over its faces' fans of the signed tetrahedra from the
/// origin).
inline double Volume(const Polyhedron& p) {
  double six = 0;
  for (const auto& face : p)
    for (std::size_t i = 1; i + 1 < face.size(); ++i)
      six += Dot(face[0], Cross(face[i], face[i + 1]));
  return six / 6;
}

/// `p` cut by the plane through `at` of outward normal `n`, keeping the side (x - at) . n <= 0:
/// each face clipped, and the section closed by a face of its own on the plane.
inline Polyhedron ClipByPlane(const Polyhedron& p, const Point& at, const Point& n) {
  Polyhedron kept;
  std::vector<Point> section;
  for (const auto& face : p) {
    std::vector<Point> out;
    for (std::size_t i = 0; i < face.size(); ++i) {
      const Point& a = face[i];
      const Point& b = face[(i + 1) % face.size()];
      const double da = Dot(Sub(a, at), n), db = Dot(Sub(b, at), n);
      if (da <= 0) out.push_back(a);
      if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
        const Point x = Add(a, Scale(Sub(b, a), da / (da - db)));
        out.push_back(x);
        section.push_back(x);
      }
      if (da == 0) section.push_back(a);
    }
    if (out.size() >= 3) kept.push_back(out);
  }
  if (section.size() >= 3) {
    // The section's points in turn about their centre, counter-clockwise seen along n.
    Point centre{0, 0, 0};
    for (const Point& q : section) centre = Add(centre, q);
    centre = Scale(centre, 1.0 / static_cast<double>(section.size()));
    const Point e1 = Sub(section[0], centre);
    const Point e2 = Cross(n, e1);
    std::vector<std::pair<double, Point>> around;
    for (const Point& q : section) {
      const Point d = Sub(q, centre);
      around.push_back({std::atan2(Dot(d, e2), Dot(d, e1)), q});
    }
    std::sort(around.begin(), around.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Point> cap;
    for (const auto& [angle, q] : around)
      if (cap.empty() || std::sqrt(Dot(Sub(q, cap.back()), Sub(q, cap.back()))) > 1e-14)
        cap.push_back(q);
    if (cap.size() >= 3) kept.push_back(cap);
  }
  return kept;
}

/// The part of `p` inside the block of corner `o` and edges `u`, `v`, `w`.
inline Polyhedron ClipByBlock(Polyhedron p, const Point& o, const Point& u, const Point& v,
                              const Point& w) {
  const Point far = Add(Add(Add(o, u), v), w);
  for (const Point& edge : {u, v, w}) {
    p = ClipByPlane(p, o, Scale(edge, -1));
    p = ClipByPlane(p, far, edge);
  }
  return p;
}

}  // namespace KyrTestConvexClip
