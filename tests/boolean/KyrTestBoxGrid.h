#pragma once

// The exact result of a boolean of two solids that are unions of axis-aligned boxes, for the
// tests that check what the boolean operator gives. The coordinates of all the boxes cut space
// into a grid of cells; each cell lies wholly inside or outside each operand, so the result is
// a set of filled cells: its volume is the sum of theirs, its boundary the cell faces between a
// filled cell and an empty one, and its lumps the groups of filled cells joined through faces
// (cells meeting along an edge or at a vertex only belong to different lumps, as two boxes
// touching along an edge give two lumps), its faces the groups of boundary cell faces on one
// plane, facing one way, joined through edges. A segment of a grid line is on an edge when the
// four cells around it are not all alike and not two side by side (a plane through it), the
// edge reading which cells are filled around it; edges are maximal runs of such segments, and
// a grid point is a vertex where the segments that meet there are not just two opposite ones
// of one reading. Nothing here depends on the modeler: the
// differential program shares it with the tests.

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace KyrTestBoxGrid {

/// An axis-aligned box [lo, hi] (lo < hi on each axis).
struct Box {
  std::array<double, 3> lo, hi;
};

/// A solid: the union of its boxes.
using Solid = std::vector<Box>;

/// The boolean operations.
enum class Operation { kUnion, kIntersection, kDifference };

/// What is known exactly of the result.
struct Result {
  double volume = 0;  // the sum of the filled cells' volumes
  double area = 0;    // the area of the boundary: cell faces between a filled and an empty cell
  int lumps = 0;      // the groups of filled cells joined through faces
  int faces = 0;      // the boundary's faces: its cell faces of one plane and one side joined
                      // through edges (coplanar pieces merged, as one planar face)
  int edges = 0;      // the edges between those faces (one shared by two lumps counts once)
  int vertices = 0;   // the vertices: where edges end, cross, or change the faces they bound
  bool empty() const { return lumps == 0; }
};

/// The sorted coordinates of all boxes on `axis`, each within `merge` of the last one kept
/// read as it (with `merge` = 0, the distinct coordinates).
inline std::vector<double> Coordinates(const Solid& a, const Solid& b, int axis, double merge) {
  std::vector<double> all;
  for (const Solid* solid : {&a, &b}) {
    for (const Box& box : *solid) {
      all.push_back(box.lo[axis]);
      all.push_back(box.hi[axis]);
    }
  }
  std::sort(all.begin(), all.end());
  std::vector<double> kept;
  for (double x : all)
    if (kept.empty() || x - kept.back() > merge) kept.push_back(x);
  return kept;
}

/// The result of `a` op `b` on the grid of the boxes' coordinates. With `merge` > 0, the
/// coordinates of one axis that lie within `merge` of each other are read as one (each moved to
/// the lowest of its run): the reading of a modeler that takes faces within its resolution to
/// be on one plane.
inline Result Exact(const Solid& a, const Solid& b, Operation op, double merge = 0) {
  std::array<std::vector<double>, 3> grid;
  for (int axis = 0; axis < 3; ++axis) grid[axis] = Coordinates(a, b, axis, merge);
  // The index on `axis` of the grid line a coordinate is read as: the last one not above it.
  auto lineOf = [&](int axis, double x) {
    const std::vector<double>& g = grid[axis];
    const auto above = std::upper_bound(g.begin(), g.end(), x);
    return static_cast<int>(above - g.begin()) - 1;
  };
  const int n[3] = {static_cast<int>(grid[0].size()) - 1, static_cast<int>(grid[1].size()) - 1,
                    static_cast<int>(grid[2].size()) - 1};
  Result result;
  if (n[0] < 1 || n[1] < 1 || n[2] < 1) return result;
  const auto index = [&](int i, int j, int k) {
    return (static_cast<std::size_t>(k) * n[1] + j) * n[0] + i;
  };
  const std::size_t cells = static_cast<std::size_t>(n[0]) * n[1] * n[2];
  // The cells of each solid: every box fills the cells between its lines.
  auto fill = [&](const Solid& solid) {
    std::vector<char> in(cells, 0);
    for (const Box& box : solid) {
      int from[3], to[3];
      for (int axis = 0; axis < 3; ++axis) {
        from[axis] = lineOf(axis, box.lo[axis]);
        to[axis] = lineOf(axis, box.hi[axis]);
      }
      for (int k = from[2]; k < to[2]; ++k)
        for (int j = from[1]; j < to[1]; ++j)
          for (int i = from[0]; i < to[0]; ++i) in[index(i, j, k)] = 1;
    }
    return in;
  };
  const std::vector<char> inA = fill(a), inB = fill(b);
  std::vector<char> filled(cells, 0);
  for (std::size_t c = 0; c < cells; ++c) {
    switch (op) {
      case Operation::kUnion:
        filled[c] = inA[c] || inB[c];
        break;
      case Operation::kIntersection:
        filled[c] = inA[c] && inB[c];
        break;
      case Operation::kDifference:
        filled[c] = inA[c] && !inB[c];
        break;
    }
  }
  const auto size = [&](int axis, int i) { return grid[axis][i + 1] - grid[axis][i]; };
  const auto isFilled = [&](int i, int j, int k) {
    return i >= 0 && j >= 0 && k >= 0 && i < n[0] && j < n[1] && k < n[2] && filled[index(i, j, k)];
  };
  // Volume and boundary area.
  for (int k = 0; k < n[2]; ++k) {
    for (int j = 0; j < n[1]; ++j) {
      for (int i = 0; i < n[0]; ++i) {
        if (!filled[index(i, j, k)]) continue;
        const double dx = size(0, i), dy = size(1, j), dz = size(2, k);
        result.volume += dx * dy * dz;
        result.area += dy * dz * (!isFilled(i - 1, j, k) + !isFilled(i + 1, j, k));
        result.area += dx * dz * (!isFilled(i, j - 1, k) + !isFilled(i, j + 1, k));
        result.area += dx * dy * (!isFilled(i, j, k - 1) + !isFilled(i, j, k + 1));
      }
    }
  }
  // Faces: the boundary squares of each side of each plane, joined to their neighbours in the
  // plane (a union-find over the squares, each named by its filled cell and side).
  std::vector<std::size_t> parent;
  std::vector<long> squareOf(cells * 6, -1);
  const auto root = [&](std::size_t x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  static const int kSides[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                   {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  for (int k = 0; k < n[2]; ++k)
    for (int j = 0; j < n[1]; ++j)
      for (int i = 0; i < n[0]; ++i)
        for (int side = 0; side < 6 && filled[index(i, j, k)]; ++side) {
          const int* s = kSides[side];
          if (isFilled(i + s[0], j + s[1], k + s[2])) continue;
          squareOf[index(i, j, k) * 6 + side] = static_cast<long>(parent.size());
          parent.push_back(parent.size());
        }
  for (int k = 0; k < n[2]; ++k)
    for (int j = 0; j < n[1]; ++j)
      for (int i = 0; i < n[0]; ++i)
        for (int side = 0; side < 6; ++side) {
          const long here = squareOf[index(i, j, k) * 6 + side];
          if (here < 0) continue;
          // The neighbours one step along the two axes of the plane, on the same side.
          for (int axis = 0; axis < 3; ++axis) {
            if (kSides[side][axis] != 0) continue;
            int c[3] = {i, j, k};
            ++c[axis];
            if (c[axis] >= n[axis]) continue;
            const long there = squareOf[index(c[0], c[1], c[2]) * 6 + side];
            if (there >= 0)
              parent[root(static_cast<std::size_t>(there))] = root(static_cast<std::size_t>(here));
          }
        }
  for (std::size_t x = 0; x < parent.size(); ++x) result.faces += root(x) == x ? 1 : 0;
  // Edges and vertices. The reading of the segment from grid point p along `axis`: the cells
  // around it as four bits, -1 when it lies on no edge.
  const auto reading = [&](const int* p, int axis) {
    if (p[axis] < 0 || p[axis] >= n[axis]) return -1;
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    int bits = 0;
    for (int q = 0; q < 4; ++q) {
      int cell[3];
      cell[axis] = p[axis];
      cell[b] = p[b] - 1 + (q & 1);
      cell[c] = p[c] - 1 + (q >> 1);
      if (isFilled(cell[0], cell[1], cell[2])) bits |= 1 << q;
    }
    // Nothing or everything around, or a plane through it (two cells side by side).
    if (bits == 0 || bits == 15 || bits == 3 || bits == 12 || bits == 5 || bits == 10) return -1;
    return bits;
  };
  const auto isVertex = [&](const int* p) {
    int segments = 0, axisOf = -1;
    bool straight = true;  // two opposite segments of one reading
    for (int axis = 0; axis < 3; ++axis) {
      int before[3] = {p[0], p[1], p[2]};
      --before[axis];
      const int back = reading(before, axis), ahead = reading(p, axis);
      const int here = (back >= 0) + (ahead >= 0);
      if (here == 0) continue;
      segments += here;
      straight = straight && axisOf < 0 && here == 2 && back == ahead;
      axisOf = axis;
    }
    return segments > 0 && !(segments == 2 && straight);
  };
  for (int k = 0; k <= n[2]; ++k)
    for (int j = 0; j <= n[1]; ++j)
      for (int i = 0; i <= n[0]; ++i) {
        const int p[3] = {i, j, k};
        if (!isVertex(p)) continue;
        ++result.vertices;
        // Every edge starts at its lowest vertex.
        for (int axis = 0; axis < 3; ++axis) result.edges += reading(p, axis) >= 0 ? 1 : 0;
      }
  // Lumps: a flood through the faces from every filled cell not reached yet.
  std::vector<char> reached(cells, 0);
  std::vector<std::array<int, 3>> stack;
  for (int k = 0; k < n[2]; ++k) {
    for (int j = 0; j < n[1]; ++j) {
      for (int i = 0; i < n[0]; ++i) {
        if (!filled[index(i, j, k)] || reached[index(i, j, k)]) continue;
        ++result.lumps;
        reached[index(i, j, k)] = 1;
        stack.push_back({i, j, k});
        while (!stack.empty()) {
          const std::array<int, 3> c = stack.back();
          stack.pop_back();
          for (const auto& s : kSides) {
            const int x = c[0] + s[0], y = c[1] + s[1], z = c[2] + s[2];
            if (!isFilled(x, y, z) || reached[index(x, y, z)]) continue;
            reached[index(x, y, z)] = 1;
            stack.push_back({x, y, z});
          }
        }
      }
    }
  }
  return result;
}

}  // namespace KyrTestBoxGrid
