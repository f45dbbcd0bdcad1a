#pragma once

#include <vector>

#include "KyrCrvParam.h"
#include "KyrSurParam.h"

class KyrPCurve;

/// The (u, v) polygon of a loop of p-curves, shared by the point-in-loop and loop-orientation
/// operators. Each p-curve runs from its start to its end parameter (either order); a p-line is
/// one segment, any other p-curve is sampled into kSamplesPerCurve segments. The polygon is
/// closed: the end of each p-curve is joined to the start of the next one (the last to the
/// first) by a closing segment, which is a gap when it is longer than the tolerance given.
class KyrGeoLoopPolygon {
 public:
  /// Number of segments of a p-curve that is not a p-line.
  static constexpr int kSamplesPerCurve = 64;

  /// A vertex of the polygon: its (u, v) point, the p-curve it lies on and its parameter there.
  struct Vertex {
    double u, v;
    int curve;
    double param;
  };

  /// The polygon of the `count` p-curves `pcurves` between `starts`[i] and `ends`[i]; null
  /// p-curves or arrays raise KyrGeoOperatorsError kBadArgument naming `member`.
  KyrGeoLoopPolygon(int count, KyrPCurve* const* pcurves, const KyrCrvParam* starts,
                    const KyrCrvParam* ends, const char* member);

  /// Number of p-curves.
  int GetCount() const { return static_cast<int>(first_.size()); }
  /// The vertices of the p-curves, curve after curve (curve i owns the vertices first_[i] to
  /// first_[i + 1] - 1, its start and its end included).
  const std::vector<Vertex>& GetVertices() const { return vertices_; }
  /// Index of the first vertex of curve `i` in GetVertices.
  int FirstOf(int i) const { return first_[i]; }
  /// Index of the last vertex of curve `i` in GetVertices.
  int LastOf(int i) const {
    return i + 1 < GetCount() ? first_[i + 1] - 1 : static_cast<int>(vertices_.size()) - 1;
  }

  /// The polygon refined about (u, v): each segment of a sampled p-curve that the p-curve may
  /// bring within `reach` of the point (its distance to the point less than `reach` and twice
  /// the p-curve's offset from the segment at its middle) is halved on the p-curve, again and
  /// again, until that offset is below `sag` or the segment lies beyond reach. Far from the
  /// point the polygon is kept; near it the polygon follows the p-curve to within `sag`, so that
  /// the distance and the winding number read about the point are the p-curve's.
  KyrGeoLoopPolygon RefinedAbout(double u, double v, double reach, double sag) const;

  /// Twice the signed area enclosed by the closed polygon (positive counterclockwise in (u, v)).
  double TwiceSignedArea() const;
  /// Winding number of the closed polygon around (u, v).
  int WindingNumber(double u, double v) const;
  /// Distance from (u, v) to the segment a-b, with the ratio of its foot along the segment.
  static double DistanceToSegment(double u, double v, const Vertex& a, const Vertex& b,
                                  double& ratio);

 private:
  KyrGeoLoopPolygon() = default;
  void Refine(const Vertex& a, const Vertex& b, double u, double v, double reach, double sag,
              int depth);

  std::vector<Vertex> vertices_;
  std::vector<int> first_;
  // The p-curves, for the refinement (the caller keeps them alive while the polygon lives).
  std::vector<const KyrPCurve*> pcurves_;
};
