#pragma once

#include <string>
#include <vector>

#include "KyrMathPoint.h"

/// A visualisation sink that draws what it is given into an SVG picture, in an isometric view:
/// the view looks down the direction (-1, -1, -1), x runs down to the right, y down to the left
/// and z up, so a point (x, y, z) is drawn at ((x - y) cos 30, (x + y) sin 30 - z) (SVG's y runs
/// down). Faces are filled polygons in their colour, half transparent and drawn farthest first
/// (by the depth x + y + z of their points' mean), each with its holes cut out; edges are
/// polylines drawn over the faces. The picture's viewBox holds everything drawn with a margin of
/// a twentieth of its larger side (at least 1e-3), in the units of the model.
class KyrSvgSink {
 public:
  /// The colour of a face given none (a light grey).
  static constexpr int kDefaultRed = 192, kDefaultGreen = 192, kDefaultBlue = 192;

  /// Draws an edge along `points` (two at least; fewer are ignored), `tag` naming it in the
  /// picture (0 for none), stroked in the colour (`red`, `green`, `blue`, each 0 to 255,
  /// clamped; black unless given).
  void AddEdge(const std::vector<KyrMathPoint>& points, int tag = 0, int red = 0, int green = 0,
               int blue = 0);
  /// Draws a face bounded by `loops` (each a closed polygon of three points at least; shorter
  /// ones are ignored, and a face left with none is not drawn), filled in the colour (`red`,
  /// `green`, `blue`, each 0 to 255, clamped), `tag` naming it (0 for none). The inner loops
  /// are cut out (even-odd filling).
  void AddFace(const std::vector<std::vector<KyrMathPoint>>& loops, int red = kDefaultRed,
               int green = kDefaultGreen, int blue = kDefaultBlue, int tag = 0);

  /// Marks `point` by a dot in the colour (each component 0 to 255, clamped), `tag` naming it
  /// (0 for none).
  void AddPoint(const KyrMathPoint& point, int red, int green, int blue, int tag = 0);

  /// The number of edges, faces and points drawn.
  int GetEdgeCount() const { return static_cast<int>(edges_.size()); }
  int GetFaceCount() const { return static_cast<int>(faces_.size()); }
  int GetPointCount() const { return static_cast<int>(points_.size()); }

  /// Where the isometric view draws `point`: its x and y in the picture.
  static void Project(const KyrMathPoint& point, double& x, double& y);

  /// The picture: one <path> a face (class "face", its tag as id "face-TAG"), then one <path>
  /// an edge (class "edge", id "edge-TAG"), then one <circle> a point (class "point", id
  /// "point-TAG", three stroke widths across), in an <svg> element with its viewBox ("0 0 1 1"
  /// when nothing is drawn).
  std::string ToSvg() const;
  /// Writes the picture to `path` (KyrOrxStream::SaveFile, whose KyrOrxStreamError kFileError
  /// tells a file that cannot be written).
  void Save(const char* path) const;

 private:
  struct Edge {
    std::vector<KyrMathPoint> points;
    int tag;
    int red, green, blue;
  };
  struct Face {
    std::vector<std::vector<KyrMathPoint>> loops;
    int red, green, blue;
    int tag;
    double depth;
  };
  struct Point {
    KyrMathPoint point;
    int red, green, blue;
    int tag;
  };
  std::vector<Edge> edges_;
  std::vector<Face> faces_;
  std::vector<Point> points_;
};
