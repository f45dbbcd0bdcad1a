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
// of one reading. The fusion that keeps its operands' volumes reads the same grid with each
// cell labelled by the volumes that hold it: its volumes are the groups of cells of one label,
// its faces lie between two labels. Nothing here depends on the modeler: the differential
// program shares it with the tests.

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

/// The cells of the grid of some solids' coordinates, each labelled: 0 for a cell outside the
/// body read, and cells of one label joined through faces make one volume of it.
struct LabelledGrid {
  std::array<std::vector<double>, 3> lines;  // the grid lines on each axis
  int n[3] = {0, 0, 0};                      // the cells on each axis
  std::vector<int> labels;                   // of cell (i, j, k) at (k * n[1] + j) * n[0] + i

  std::size_t Index(int i, int j, int k) const {
    return (static_cast<std::size_t>(k) * n[1] + j) * n[0] + i;
  }
  std::size_t Cells() const { return static_cast<std::size_t>(n[0]) * n[1] * n[2]; }
  /// The label of cell (i, j, k), 0 outside the grid.
  int LabelAt(int i, int j, int k) const {
    if (i < 0 || j < 0 || k < 0 || i >= n[0] || j >= n[1] || k >= n[2]) return 0;
    return labels[Index(i, j, k)];
  }
  double Size(int axis, int i) const { return lines[axis][i + 1] - lines[axis][i]; }
};

/// The grid of the coordinates of all the boxes of `solids` (coordinates within `merge` of each
/// other read as one: each within `merge` of the last one kept is read as it), every cell
/// labelled 0.
inline LabelledGrid GridOf(const std::vector<const Solid*>& solids, double merge) {
  LabelledGrid grid;
  for (int axis = 0; axis < 3; ++axis) {
    std::vector<double> all;
    for (const Solid* solid : solids) {
      for (const Box& box : *solid) {
        all.push_back(box.lo[axis]);
        all.push_back(box.hi[axis]);
      }
    }
    std::sort(all.begin(), all.end());
    for (double x : all)
      if (grid.lines[axis].empty() || x - grid.lines[axis].back() > merge)
        grid.lines[axis].push_back(x);
    grid.n[axis] = std::max(0, static_cast<int>(grid.lines[axis].size()) - 1);
  }
  grid.labels.assign(grid.Cells(), 0);
  return grid;
}

/// The sorted coordinates of all boxes on `axis`, each within `merge` of the last one kept
/// read as it (with `merge` = 0, the distinct coordinates).
inline std::vector<double> Coordinates(const Solid& a, const Solid& b, int axis, double merge) {
  return GridOf({&a, &b}, merge).lines[axis];
}

/// The cells of `grid` that `solid` fills (a coordinate is read as the last grid line not above
/// it).
inline std::vector<char> CellsOf(const LabelledGrid& grid, const Solid& solid) {
  auto lineOf = [&](int axis, double x) {
    const std::vector<double>& g = grid.lines[axis];
    const auto above = std::upper_bound(g.begin(), g.end(), x);
    return static_cast<int>(above - g.begin()) - 1;
  };
  std::vector<char> in(grid.Cells(), 0);
  for (const Box& box : solid) {
    int from[3], to[3];
    for (int axis = 0; axis < 3; ++axis) {
      from[axis] = lineOf(axis, box.lo[axis]);
      to[axis] = lineOf(axis, box.hi[axis]);
    }
    for (int k = from[2]; k < to[2]; ++k)
      for (int j = from[1]; j < to[1]; ++j)
        for (int i = from[0]; i < to[0]; ++i) in[grid.Index(i, j, k)] = 1;
  }
  return in;
}

/// The volumes of the groups of cells of `grid` joined through faces: with `anyLabel` every
/// labelled cell joins its labelled neighbours (the lumps), otherwise only those of its own
/// label (the volumes of a body of several). In the order of their first cell.
inline std::vector<double> VolumesOf(const LabelledGrid& grid, bool anyLabel) {
  static const int kSides[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                   {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  std::vector<double> volumes;
  std::vector<char> reached(grid.Cells(), 0);
  std::vector<std::array<int, 3>> stack;
  for (int k = 0; k < grid.n[2]; ++k) {
    for (int j = 0; j < grid.n[1]; ++j) {
      for (int i = 0; i < grid.n[0]; ++i) {
        const int label = grid.LabelAt(i, j, k);
        if (!label || reached[grid.Index(i, j, k)]) continue;
        double volume = 0;
        reached[grid.Index(i, j, k)] = 1;
        stack.push_back({i, j, k});
        while (!stack.empty()) {
          const std::array<int, 3> c = stack.back();
          stack.pop_back();
          volume += grid.Size(0, c[0]) * grid.Size(1, c[1]) * grid.Size(2, c[2]);
          for (const auto& s : kSides) {
            const int x = c[0] + s[0], y = c[1] + s[1], z = c[2] + s[2];
            const int there = grid.LabelAt(x, y, z);
            if (!there || (!anyLabel && there != label) || reached[grid.Index(x, y, z)]) continue;
            reached[grid.Index(x, y, z)] = 1;
            stack.push_back({x, y, z});
          }
        }
        volumes.push_back(volume);
      }
    }
  }
  return volumes;
}

/// What is known of the body whose cells `grid` labels: its volume, the area between its cells
/// and the outside, its lumps, and its faces, edges and vertices. A face is a group of the cell
/// faces of one plane between one label below and one above, joined through edges; a segment
/// of a grid line is on an edge when the four cells around it are not all of one label and not
/// two pairs of one label side by side (a plane through it); edges are maximal runs of segments
/// with the same four labels around them, and a grid point is a vertex where the segments that
/// meet there are not just two opposite ones of one reading.
inline Result Read(const LabelledGrid& grid) {
  Result result;
  const int* n = grid.n;
  if (n[0] < 1 || n[1] < 1 || n[2] < 1) return result;
  const std::size_t cells = grid.Cells();
  static const int kSides[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                   {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  // Volume and boundary area.
  for (int k = 0; k < n[2]; ++k) {
    for (int j = 0; j < n[1]; ++j) {
      for (int i = 0; i < n[0]; ++i) {
        if (!grid.LabelAt(i, j, k)) continue;
        const double dx = grid.Size(0, i), dy = grid.Size(1, j), dz = grid.Size(2, k);
        result.volume += dx * dy * dz;
        result.area += dy * dz * (!grid.LabelAt(i - 1, j, k) + !grid.LabelAt(i + 1, j, k));
        result.area += dx * dz * (!grid.LabelAt(i, j - 1, k) + !grid.LabelAt(i, j + 1, k));
        result.area += dx * dy * (!grid.LabelAt(i, j, k - 1) + !grid.LabelAt(i, j, k + 1));
      }
    }
  }
  // Faces: the cell faces between two labels, each named by the cell on its lower side and its
  // axis (the cell below the grid is named by the cell above and a side of its own), joined to
  // their neighbours in the plane with the same two labels (a union-find).
  std::vector<std::size_t> parent;
  const auto root = [&](std::size_t x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  // The square on the side of cell c facing `side`, -1 when the labels on both sides agree.
  std::vector<long> squareOf(cells * 6, -1);
  for (int k = 0; k < n[2]; ++k)
    for (int j = 0; j < n[1]; ++j)
      for (int i = 0; i < n[0]; ++i)
        for (int side = 0; side < 6; ++side) {
          const int* s = kSides[side];
          const int here = grid.LabelAt(i, j, k);
          const int there = grid.LabelAt(i + s[0], j + s[1], k + s[2]);
          if (here == there) continue;
          // A square between two cells of the grid is held by the cell on its lower side only.
          const bool inside = i + s[0] >= 0 && j + s[1] >= 0 && k + s[2] >= 0 &&
                              i + s[0] < n[0] && j + s[1] < n[1] && k + s[2] < n[2];
          if (inside && (s[0] + s[1] + s[2]) < 0) continue;
          squareOf[grid.Index(i, j, k) * 6 + side] = static_cast<long>(parent.size());
          parent.push_back(parent.size());
        }
  for (int k = 0; k < n[2]; ++k)
    for (int j = 0; j < n[1]; ++j)
      for (int i = 0; i < n[0]; ++i)
        for (int side = 0; side < 6; ++side) {
          const long here = squareOf[grid.Index(i, j, k) * 6 + side];
          if (here < 0) continue;
          const int* s = kSides[side];
          const int below = grid.LabelAt(i, j, k);
          const int above = grid.LabelAt(i + s[0], j + s[1], k + s[2]);
          // The neighbours one step along the two axes of the plane, with the same labels.
          for (int axis = 0; axis < 3; ++axis) {
            if (s[axis] != 0) continue;
            int c[3] = {i, j, k};
            ++c[axis];
            if (c[axis] >= n[axis]) continue;
            const long there = squareOf[grid.Index(c[0], c[1], c[2]) * 6 + side];
            if (there < 0 || grid.LabelAt(c[0], c[1], c[2]) != below ||
                grid.LabelAt(c[0] + s[0], c[1] + s[1], c[2] + s[2]) != above)
              continue;
            parent[root(static_cast<std::size_t>(there))] = root(static_cast<std::size_t>(here));
          }
        }
  for (std::size_t x = 0; x < parent.size(); ++x) result.faces += root(x) == x ? 1 : 0;
  // Edges and vertices. The reading of the segment from grid point p along `axis`: the labels
  // of the four cells around it, none when it lies on no edge.
  using Reading = std::array<int, 4>;
  const auto reading = [&](const int* p, int axis, Reading& labels) {
    if (p[axis] < 0 || p[axis] >= n[axis]) return false;
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    for (int q = 0; q < 4; ++q) {
      int cell[3];
      cell[axis] = p[axis];
      cell[b] = p[b] - 1 + (q & 1);
      cell[c] = p[c] - 1 + (q >> 1);
      labels[q] = grid.LabelAt(cell[0], cell[1], cell[2]);
    }
    // One label around, or a plane through it (two pairs of one label side by side).
    const Reading& l = labels;
    if (l[0] == l[1] && l[2] == l[3]) return false;
    if (l[0] == l[2] && l[1] == l[3]) return false;
    return true;
  };
  const auto isVertex = [&](const int* p) {
    int segments = 0, axisOf = -1;
    bool straight = true;  // two opposite segments of one reading
    for (int axis = 0; axis < 3; ++axis) {
      int before[3] = {p[0], p[1], p[2]};
      --before[axis];
      Reading back{}, ahead{};
      const bool hasBack = reading(before, axis, back), hasAhead = reading(p, axis, ahead);
      const int here = hasBack + hasAhead;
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
        Reading labels{};
        for (int axis = 0; axis < 3; ++axis) result.edges += reading(p, axis, labels) ? 1 : 0;
      }
  // Lumps: a flood through the faces from every labelled cell not reached yet.
  result.lumps = static_cast<int>(VolumesOf(grid, true).size());
  return result;
}

/// The result of `a` op `b` on the grid of the boxes' coordinates. With `merge` > 0, the
/// coordinates of one axis that lie within `merge` of each other are read as one (each moved to
/// the lowest of its run): the reading of a modeler that takes faces within its resolution to
/// be on one plane.
inline Result Exact(const Solid& a, const Solid& b, Operation op, double merge = 0) {
  LabelledGrid grid = GridOf({&a, &b}, merge);
  const std::vector<char> inA = CellsOf(grid, a), inB = CellsOf(grid, b);
  for (std::size_t c = 0; c < grid.Cells(); ++c) {
    switch (op) {
      case Operation::kUnion:
        grid.labels[c] = inA[c] || inB[c];
        break;
      case Operation::kIntersection:
        grid.labels[c] = inA[c] && inB[c];
        break;
      case Operation::kDifference:
        grid.labels[c] = inA[c] && !inB[c];
        break;
    }
  }
  return Read(grid);
}

/// The fusion of `parts` that keeps each: every cell labelled by the set of parts that fill it,
/// so that each group of cells filled by the same parts is one volume of the result and the
/// faces of every part stay. The parts are the volumes of the operands (a body of two volumes
/// gives two parts).
inline LabelledGrid Fusion(const std::vector<Solid>& parts) {
  std::vector<const Solid*> all;
  for (const Solid& part : parts) all.push_back(&part);
  LabelledGrid grid = GridOf(all, 0);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const std::vector<char> in = CellsOf(grid, parts[p]);
    for (std::size_t c = 0; c < grid.Cells(); ++c)
      if (in[c]) grid.labels[c] |= 1 << p;
  }
  return grid;
}

}  // namespace KyrTestBoxGrid
