// The SVG sink: where its isometric view draws points, and the structure of its picture (one
// path a face and one an edge, farthest faces first, colours, holes, the viewBox around what is
// drawn), what it leaves out, and the file it saves.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "KyrMathPoint.h"
#include "KyrSvgSink.h"

namespace {

constexpr double kCos30 = 0.86602540378443864676;

struct ProjectionRow {
  const char* name;
  double point[3];
  double x, y;
};
void PrintTo(const ProjectionRow& row, std::ostream* os) { *os << row.name; }

class KyrSvgSinkProjection : public ::testing::TestWithParam<ProjectionRow> {};

TEST_P(KyrSvgSinkProjection, Isometric_DrawsThePointWhereExpected) {
  const ProjectionRow& row = GetParam();
  double x = NAN, y = NAN;
  KyrSvgSink::Project(KyrMathPoint(row.point[0], row.point[1], row.point[2]), x, y);
  EXPECT_NEAR(x, row.x, 1e-15);
  EXPECT_NEAR(y, row.y, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Points, KyrSvgSinkProjection,
                         ::testing::Values(ProjectionRow{"Origin", {0, 0, 0}, 0, 0},
                                           ProjectionRow{"AlongX", {1, 0, 0}, kCos30, 0.5},
                                           ProjectionRow{"AlongY", {0, 1, 0}, -kCos30, 0.5},
                                           ProjectionRow{"UpZ", {0, 0, 1}, 0, -1},
                                           ProjectionRow{"OnTheViewAxis", {2, 2, 2}, 0, 0},
                                           ProjectionRow{
                                               "Anywhere", {3, -1, 0.5}, 4 * kCos30, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The four numbers of the picture's viewBox.
std::vector<double> ViewBox(const std::string& svg) {
  std::smatch match;
  EXPECT_TRUE(std::regex_search(svg, match, std::regex("viewBox=\"([^\"]*)\"")));
  std::istringstream in(match[1].str());
  std::vector<double> numbers;
  for (double v; in >> v;) numbers.push_back(v);
  return numbers;
}

// The unit cube: its twelve edges and its six faces, the faces coloured by their number.
KyrSvgSink UnitCube() {
  KyrSvgSink sink;
  auto p = [](int corner) {
    return KyrMathPoint(corner & 1 ? 1 : 0, corner & 2 ? 1 : 0, corner & 4 ? 1 : 0);
  };
  for (int a = 0; a < 8; ++a)
    for (int bit : {1, 2, 4})
      if (!(a & bit)) sink.AddEdge({p(a), p(a | bit)}, 100 + a * 8 + bit);
  // The faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1.
  const int corners[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (int f = 0; f < 6; ++f) {
    std::vector<KyrMathPoint> loop;
    for (int c : corners[f]) loop.push_back(p(c));
    sink.AddFace({loop}, 40 * f, 0, 0, f + 1);
  }
  return sink;
}

TEST(KyrSvgSinkPicture, UnitCube_OnePathAnEdgeAndAFace) {
  const KyrSvgSink sink = UnitCube();
  EXPECT_EQ(sink.GetEdgeCount(), 12);
  EXPECT_EQ(sink.GetFaceCount(), 6);
  const std::string svg = sink.ToSvg();
  EXPECT_EQ(Count(svg, "<path "), 18);
  EXPECT_EQ(Count(svg, "class=\"edge\""), 12);
  EXPECT_EQ(Count(svg, "class=\"face\""), 6);
  EXPECT_EQ(Count(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\""), 1);
  EXPECT_EQ(Count(svg, "</svg>"), 1);
  for (int f = 1; f <= 6; ++f) EXPECT_EQ(Count(svg, "id=\"face-" + std::to_string(f) + "\""), 1);
  // Every path of an edge goes from one corner to another: a move and one line.
  EXPECT_TRUE(
      std::regex_search(svg, std::regex("id=\"edge-101\"[^>]* d=\"M0 0 L0.866025404 0.5\"")));
}

TEST(KyrSvgSinkPicture, ViewBox_HoldsTheDrawingWithItsMargin) {
  // The cube's picture spans x in [-cos 30, cos 30] and y in [-1, 1] (the top corner (0, 0, 1)
  // and the bottom one (1, 1, 0)): its larger side is 2, its margin 0.1.
  const std::vector<double> box = ViewBox(UnitCube().ToSvg());
  ASSERT_EQ(box.size(), 4u);
  EXPECT_NEAR(box[0], -kCos30 - 0.1, 1e-8);
  EXPECT_NEAR(box[1], -1.1, 1e-8);
  EXPECT_NEAR(box[2], 2 * kCos30 + 0.2, 1e-8);
  EXPECT_NEAR(box[3], 2.2, 1e-8);
  // A single edge far away and tiny keeps the smallest margin.
  KyrSvgSink sink;
  sink.AddEdge({KyrMathPoint(1000, 1000, 0), KyrMathPoint(1000, 1000, 1e-5)});
  const std::vector<double> tiny = ViewBox(sink.ToSvg());
  ASSERT_EQ(tiny.size(), 4u);
  EXPECT_NEAR(tiny[0], -1e-3, 1e-9);
  EXPECT_NEAR(tiny[1], 1000 - 1e-5 - 1e-3, 1e-6);
  EXPECT_NEAR(tiny[2], 2e-3, 1e-9);
  EXPECT_NEAR(tiny[3], 1e-5 + 2e-3, 1e-9);
}

TEST(KyrSvgSinkPicture, Faces_FarthestFirstInTheirColours) {
  const std::string svg = UnitCube().ToSvg();
  // z = 0, y = 0 and x = 0 lie farther than z = 1, y = 1 and x = 1.
  for (int nearer : {2, 4, 6})
    for (int farther : {1, 3, 5})
      EXPECT_LT(svg.find("id=\"face-" + std::to_string(farther) + "\""),
                svg.find("id=\"face-" + std::to_string(nearer) + "\""))
          << farther << " before " << nearer;
  // Faces come before every edge, which are drawn over them.
  EXPECT_LT(svg.rfind("class=\"face\""), svg.find("class=\"edge\""));
  EXPECT_EQ(Count(svg, "fill=\"#c80000\""), 1);  // face 6: red 200

  KyrSvgSink sink;
  const std::vector<KyrMathPoint> triangle = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                              KyrMathPoint(0, 1, 0)};
  sink.AddFace({triangle}, 300, -5, 16);
  sink.AddFace({triangle});
  const std::string coloured = sink.ToSvg();
  EXPECT_EQ(Count(coloured, "fill=\"#ff0010\""), 1);
  EXPECT_EQ(Count(coloured, "fill=\"#c0c0c0\""), 1);
}

TEST(KyrSvgSinkPicture, FaceWithAHole_OnePathOfTwoLoopsFilledEvenOdd) {
  KyrSvgSink sink;
  sink.AddFace(
      {{KyrMathPoint(0, 0, 0), KyrMathPoint(4, 0, 0), KyrMathPoint(4, 4, 0), KyrMathPoint(0, 4, 0)},
       {KyrMathPoint(1, 1, 0), KyrMathPoint(1, 2, 0), KyrMathPoint(2, 2, 0)}},
      10, 20, 30, 7);
  const std::string svg = sink.ToSvg();
  std::smatch match;
  ASSERT_TRUE(std::regex_search(
      svg, match, std::regex("<path class=\"face\" id=\"face-7\"[^>]*d=\"([^\"]*)\"")));
  EXPECT_EQ(Count(match[1].str(), "M"), 2);
  EXPECT_EQ(Count(match[1].str(), "Z"), 2);
  EXPECT_EQ(Count(svg, "fill-rule=\"evenodd\""), 1);
}

TEST(KyrSvgSinkPicture, TooFewPoints_LeftOutAndAnEmptyPictureKeepsItsViewBox) {
  KyrSvgSink sink;
  sink.AddEdge({KyrMathPoint(5, 5, 5)});
  sink.AddEdge({});
  sink.AddFace({{KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)}});
  sink.AddFace({});
  EXPECT_EQ(sink.GetEdgeCount(), 0);
  EXPECT_EQ(sink.GetFaceCount(), 0);
  const std::string svg = sink.ToSvg();
  EXPECT_EQ(Count(svg, "<path "), 0);
  EXPECT_NE(svg.find("viewBox=\"0 0 1 1\""), std::string::npos);
}

TEST(KyrSvgSinkPicture, Save_WritesThePicture) {
  const KyrSvgSink sink = UnitCube();
  const std::string path = ::testing::TempDir() + "kyr-svg-sink-cube.svg";
  sink.Save(path.c_str());
  std::ifstream in(path, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, sink.ToSvg());
  std::remove(path.c_str());
}

}  // namespace
