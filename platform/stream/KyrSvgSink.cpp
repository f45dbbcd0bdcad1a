/*
 * Collects edges, faces and points in three lists and turns them into SVG text on request. The add
 * calls filter and clamp their input and keep their own copies, so writing the picture needs no
 * further checks on colours or loop sizes. ToSvg runs over the lists twice, first to find the
 * projected bounds that set the viewBox and line width, then to write the elements. It leaves the
 * lists as they are, so more can be added and the picture written again.
 */
#include "KyrSvgSink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "KyrOrxStream.h"

namespace {

constexpr double kCos30 = 0.86602540378443864676;
constexpr double kSin30 = 0.5;

int Clamp(int value) { return std::clamp(value, 0, 255); }

// A colour as the picture writes it: "#rrggbb".
std::string Colour(int red, int green, int blue) {
  // Holds '#', six hex digits and the terminating null exactly, which relies on components already
  // clamped to 0 to 255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", red, green, blue);
  return text;
}

// A number as the picture writes it: enough digits for the model's resolution at any scale.
std::string Number(double value) {
  char text[32];
  // Negative zero compares equal to 0 and is replaced, so the picture never shows "-0".
  std::snprintf(text, sizeof text, "%.9g", value == 0 ? 0.0 : value);
  return text;
}

// The path data of `points`: a move to the first, lines to the others, closed when `closed`.
std::string PathData(const std::vector<KyrMathPoint>& points, bool closed) {
  std::string data;
  for (size_t i = 0; i < points.size(); ++i) {
    double x = 0, y = 0;
    KyrSvgSink::Project(points[i], x, y);
    data += (i == 0 ? "M" : " L") + Number(x) + " " + Number(y);
  }
  if (closed) data += " Z";
  return data;
}

}  // namespace

void KyrSvgSink::Project(const KyrMathPoint& point, double& x, double& y) {
  // For example, (1, 0, 0) lands at about (0.866, 0.5) and (0, 0, 1) at (0, -1), which is up in
  // SVG.
  x = (point.GetX() - point.GetY()) * kCos30;
  y = (point.GetX() + point.GetY()) * kSin30 - point.GetZ();
}

void KyrSvgSink::AddEdge(const std::vector<KyrMathPoint>& points, int tag, int red, int green,
                         int blue) {
  if (points.size() < 2) return;
  edges_.push_back({points, tag, Clamp(red), Clamp(green), Clamp(blue)});
}

void KyrSvgSink::AddFace(const std::vector<std::vector<KyrMathPoint>>& loops, int red, int green,
                         int blue, int tag) {
  Face face{{}, Clamp(red), Clamp(green), Clamp(blue), tag, 0};
  double depth = 0;
  size_t points = 0;
  for (const std::vector<KyrMathPoint>& loop : loops) {
    if (loop.size() < 3) continue;
    face.loops.push_back(loop);
    // Points of the holes count towards the mean as well. A unit square at z = 0 sums to 0 + 1 + 2
    // + 1 = 4 over 4 points, depth 1; the same square at z = 1 has depth 2 and is drawn later.
    for (const KyrMathPoint& p : loop) depth += p.GetX() + p.GetY() + p.GetZ();
    points += loop.size();
  }
  // Returning here also keeps the division below from having a zero count.
  if (face.loops.empty()) return;
  face.depth = depth / static_cast<double>(points);
  faces_.push_back(std::move(face));
}

void KyrSvgSink::AddPoint(const KyrMathPoint& point, int red, int green, int blue, int tag) {
  points_.push_back({point, Clamp(red), Clamp(green), Clamp(blue), tag});
}

std::string KyrSvgSink::ToSvg() const {
  double low[2] = {std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::infinity()};
  // Starting inverted, the first point held sets both bounds, and low stays above high when there
  // is none.
  double high[2] = {-low[0], -low[1]};
  auto hold = [&](const KyrMathPoint& p) {
    double xy[2];
    Project(p, xy[0], xy[1]);
    for (int k = 0; k < 2; ++k) {
      low[k] = std::min(low[k], xy[k]);
      high[k] = std::max(high[k], xy[k]);
    }
  };
  for (const Edge& edge : edges_)
    for (const KyrMathPoint& p : edge.points) hold(p);
  for (const Face& face : faces_)
    for (const auto& loop : face.loops)
      for (const KyrMathPoint& p : loop) hold(p);
  for (const Point& point : points_) hold(point.point);
  std::string viewBox = "0 0 1 1";
  double stroke = 0.01;
  if (low[0] <= high[0]) {
    const double side = std::max(high[0] - low[0], high[1] - low[1]);
    // A box 10 wide and 4 high gives side 10, margin 0.5, a viewBox of 11 by 5 and a stroke of
    // 0.025. The minimums keep the viewBox and stroke above zero when all points project to one
    // spot.
    const double margin = std::max(side / 20, 1e-3);
    viewBox = Number(low[0] - margin) + " " + Number(low[1] - margin) + " " +
              Number(high[0] - low[0] + 2 * margin) + " " + Number(high[1] - low[1] + 2 * margin);
    stroke = std::max(side / 400, 1e-4);
  }

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + viewBox + "\">\n";
  // Farthest first: the view looks down (-1, -1, -1), so a smaller x + y + z lies farther.
  std::vector<const Face*> order;
  for (const Face& face : faces_) order.push_back(&face);
  // Being stable, the sort keeps faces of equal depth in the order they were added.
  std::stable_sort(order.begin(), order.end(),
                   [](const Face* a, const Face* b) { return a->depth < b->depth; });
  for (const Face* face : order) {
    std::string data;
    // All loops go into one path, since even-odd filling cuts holes only among the subpaths of the
    // same element.
    for (const auto& loop : face->loops) data += (data.empty() ? "" : " ") + PathData(loop, true);
    svg += "  <path class=\"face\"";
    if (face->tag) svg += " id=\"face-" + std::to_string(face->tag) + "\"";
    svg += " fill=\"" + Colour(face->red, face->green, face->blue) +
           "\" fill-opacity=\"0.6\" fill-rule=\"evenodd\" stroke=\"none\" d=\"" + data + "\"/>\n";
  }
  for (const Edge& edge : edges_) {
    svg += "  <path class=\"edge\"";
    if (edge.tag) svg += " id=\"edge-" + std::to_string(edge.tag) + "\"";
    svg += " fill=\"none\" stroke=\"" + Colour(edge.red, edge.green, edge.blue) +
           "\" stroke-width=\"" + Number(stroke) + "\" d=\"" + PathData(edge.points, false) +
           "\"/>\n";
  }
  for (const Point& point : points_) {
    double x = 0, y = 0;
    Project(point.point, x, y);
    svg += "  <circle class=\"point\"";
    if (point.tag) svg += " id=\"point-" + std::to_string(point.tag) + "\"";
    svg += " cx=\"" + Number(x) + "\" cy=\"" + Number(y) + "\" r=\"" + Number(1.5 * stroke) +
           "\" fill=\"" + Colour(point.red, point.green, point.blue) + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

void KyrSvgSink::Save(const char* path) const {
  const std::string svg = ToSvg();
  KyrOrxStream::SaveFile(path, std::vector<uint8_t>(svg.begin(), svg.end()));
}
