#pragma once

#include <pthread.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "KyrDisconnectCell.h"
#include "KyrDisconnectEngine.h"
#include "KyrRawColl.h"
#include "KyrSkinCell.h"

class KyrSoftwareConfiguration;

using Point = std::pair<double, double>;

// The synthetic 2D client. Skin cells are polylines of the plane. A skin cell lies inside a
// closed boundary when the midpoint of its first segment lies inside the polygon of the
// boundary's polylines (even-odd rule). The matter question walks each polyline forwards where
// its side flag is 1 (the piece lies on its left) and backwards otherwise: the piece is bounded
// when the enclosed signed area is positive.
class PlaneClient : public KyrDisconnectEngine {
 public:
  explicit PlaneClient(KyrSoftwareConfiguration* configuration = nullptr)
      : KyrDisconnectEngine(configuration) {}

  int IsContainedCB(void* id, int n, void** ids) override {
    ++containedCalls;
    return Inside(id, n, ids) ? 1 : 0;
  }
  // The domain encloses the test cells when the first of them lies inside its polygon.
  int IsSetEnclosingCB(int nDomain, void** domainIds, short*, int nTest, void** testIds) override {
    ++enclosingCalls;
    return nTest > 0 && Inside(testIds[0], nDomain, domainIds) ? 1 : 0;
  }
  int IsMatterInsideCB(int n, void** ids, int* sides) override {
    ++matterCalls;
    double area = 0;
    for (int i = 0; i < n; ++i) {
      const auto& pts = Points(ids[i]);
      double part = 0;
      for (std::size_t k = 0; k + 1 < pts.size(); ++k)
        part += pts[k].first * pts[k + 1].second - pts[k + 1].first * pts[k].second;
      area += sides[i] ? part : -part;
    }
    return area > 0 ? 1 : 0;
  }
  // The creation callbacks record the identifier lists they receive.
  void DiscoCellCreatedLevel1CB(KyrDisconnectCell*, KyrDisconnectCell*,
                                KyrRawCollPV* moved) override {
    ++creationCalls;
    level1.push_back(Ids(moved));
  }
  void DiscoCellCreatedLevel2CB(KyrDisconnectCell*, KyrRawCollPV* resultLeft,
                                KyrRawCollPV* resultRight, KyrDisconnectCell*,
                                KyrRawCollPV* splitLeft, KyrRawCollPV* splitRight) override {
    ++creationCalls;
    level2.push_back({Ids(resultLeft), Ids(resultRight), Ids(splitLeft), Ids(splitRight)});
  }

  // Declares the polyline through `points` as a skin cell.
  KyrSkinCell* Line(std::vector<Point> points) {
    lines_.push_back(std::make_unique<std::vector<Point>>(std::move(points)));
    return AddSkinCell(lines_.back().get());
  }
  // Declares the closed polygon through `corners` (one skin cell a side) with its junctions:
  // each side ends (Left) where the next one starts (Right).
  std::vector<KyrSkinCell*> Polygon(const std::vector<Point>& corners) {
    std::vector<KyrSkinCell*> sides;
    for (std::size_t i = 0; i < corners.size(); ++i)
      sides.push_back(Line({corners[i], corners[(i + 1) % corners.size()]}));
    for (std::size_t i = 0; i < sides.size(); ++i)
      Join({sides[i], sides[(i + 1) % sides.size()]}, {0, 1});
    return sides;
  }
  std::vector<KyrSkinCell*> Square(double x, double y, double size, bool clockwise = false) {
    std::vector<Point> corners{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    if (clockwise) corners = {corners[0], corners[3], corners[2], corners[1]};
    return Polygon(corners);
  }
  // A polygon of n + 2 sides: a zigzag of n segments along the x axis closed by two sides above.
  std::vector<KyrSkinCell*> Zigzag(int n) {
    std::vector<Point> corners;
    for (int i = 0; i < n; ++i) corners.push_back({static_cast<double>(i), i % 2 ? 1.0 : 0.0});
    corners.push_back({static_cast<double>(n), 10.0});
    corners.push_back({0.0, 10.0});
    return Polygon(corners);
  }
  void Join(std::vector<KyrSkinCell*> cells, std::vector<int> flags) {
    AddConnection(static_cast<int>(cells.size()), cells.data(), flags.data());
  }

  // Every disconnect cell as the set of the polylines bounding it.
  std::set<std::set<void*>> Cells() {
    std::set<std::set<void*>> cells;
    for (int i = 0; i < GetNumberOfDisconnectCells(); ++i) {
      std::set<void*> ids;
      KyrDisconnectCell* cell = GetDisconnectCell(i);
      for (int j = 0; j < GetNumberOfSkinCells(cell); ++j) {
        int component = 0, left = 0;
        ids.insert(GetSkinCellClientId(GetSkinCell(cell, j, component, left)));
      }
      cells.insert(ids);
    }
    return cells;
  }
  // Every disconnect cell as the set of the point lists of its polylines: cells of two clients
  // that declared the same scene compare equal.
  std::set<std::set<std::vector<Point>>> CellsByPoints() {
    std::set<std::set<std::vector<Point>>> out;
    for (const auto& cell : Cells()) {
      std::set<std::vector<Point>> lines;
      for (void* id : cell) lines.insert(Points(id));
      out.insert(lines);
    }
    return out;
  }

  int containedCalls = 0;
  int enclosingCalls = 0;
  int matterCalls = 0;
  int creationCalls = 0;
  std::vector<std::set<void*>> level1;
  std::vector<std::array<std::set<void*>, 4>> level2;

 private:
  static std::set<void*> Ids(KyrRawCollPV* list) {
    std::set<void*> ids;
    for (int i = 1; list && i <= list->Size(); ++i) ids.insert((*list)[i]);
    return ids;
  }
  // Whether the midpoint of the first segment of `id` lies inside the polygon of `ids`.
  static bool Inside(void* id, int n, void** ids) {
    const auto& first = Points(id);
    const double x = (first[0].first + first[1].first) / 2;
    const double y = (first[0].second + first[1].second) / 2;
    bool inside = false;
    for (int i = 0; i < n; ++i) {
      const auto& pts = Points(ids[i]);
      for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
        const auto [x1, y1] = pts[k];
        const auto [x2, y2] = pts[k + 1];
        if ((y1 > y) != (y2 > y) && x < x1 + (y - y1) * (x2 - x1) / (y2 - y1)) inside = !inside;
      }
    }
    return inside;
  }
  static const std::vector<Point>& Points(void* id) {
    return *static_cast<std::vector<Point>*>(id);
  }
  std::vector<std::unique_ptr<std::vector<Point>>> lines_;
};

// One scene of the plane: what is declared, how many cells come out, how many skin cells stay
// dangling in the exterior cell.
struct SceneRow {
  const char* name;
  std::function<void(PlaneClient&)> declare;
  int cells;
  int dangling;
};

inline std::vector<SceneRow> Scenes() {
  return {
      {"Square", [](PlaneClient& c) { c.Square(0, 0, 1); }, 1, 0},
      {"ClockwiseSquare", [](PlaneClient& c) { c.Square(0, 0, 1, true); }, 1, 0},
      {"NestedSquares",
       [](PlaneClient& c) {
         c.Square(0, 0, 4);
         c.Square(1, 1, 1);
       },
       2, 0},
      {"DisjointSquares",
       [](PlaneClient& c) {
         c.Square(0, 0, 1);
         c.Square(3, 0, 1, true);
       },
       2, 0},
      {"SquareWithDiagonal",
       [](PlaneClient& c) {
         const Point p[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
         std::vector<KyrSkinCell*> sides;
         for (int i = 0; i < 4; ++i) sides.push_back(c.Line({p[i], p[(i + 1) % 4]}));
         c.Join({sides[0], sides[1]}, {0, 1});
         c.Join({sides[2], sides[3]}, {0, 1});
         KyrSkinCell* diagonal = c.Line({p[0], p[2]});
         c.Join({sides[3], sides[0], diagonal}, {0, 1, 1});
         c.Join({sides[1], sides[2], diagonal}, {0, 1, 0});
       },
       2, 0},
      {"RectangleWithChord",
       [](PlaneClient& c) {
         const Point p[6] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}};
         std::vector<KyrSkinCell*> sides;
         for (int i = 0; i < 6; ++i) sides.push_back(c.Line({p[i], p[(i + 1) % 6]}));
         for (int i : {1, 2, 4, 5}) c.Join({sides[i], sides[(i + 1) % 6]}, {0, 1});
         KyrSkinCell* chord = c.Line({p[1], p[4]});
         c.Join({sides[0], sides[1], chord}, {0, 1, 1});
         c.Join({sides[3], sides[4], chord}, {0, 1, 0});
       },
       2, 0},
      {"DanglingPolyline",
       [](PlaneClient& c) {
         KyrSkinCell* a = c.Line({{0, 0}, {1, 0}});
         KyrSkinCell* b = c.Line({{1, 0}, {1, 1}});
         c.Join({a, b}, {0, 1});
         c.Join({a}, {1});
         c.Join({b}, {0});
       },
       0, 2},
      {"SquareAndDanglingPolyline",
       [](PlaneClient& c) {
         c.Square(0, 0, 1);
         KyrSkinCell* line = c.Line({{3, 0}, {4, 0}});
         c.Join({line}, {1});
         c.Join({line}, {0});
       },
       1, 1},
  };
}

// Runs `body` on `argument` in a thread whose stack is 256 KB, and waits for it: a walk that
// recursed once per cell of a long chain would overflow it.
inline bool RunOnSmallStack(void* (*body)(void*), void* argument) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, body, argument) == 0;
  if (started) pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  return started;
}
