// The visualisation sink: nothing collected or written without an output; with one, the picture
// holds one path an edge or face in its debug colour (codes 0 to 15 drawn at 17 times), the
// engine's objects drawn as their curves between their limits, and the environment switch.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrLimitedCurve.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrReadOnce.h"
#include "KyrVisuSink.h"

namespace {

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// An output file of the test's own, forgotten (and removed) afterwards.
class KyrVisuSinkOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = ::testing::TempDir() + "visu_sink_" + name + ".svg";
    std::remove(path_.c_str());
  }
  void TearDown() override {
    KyrVisuSink::SetOutput(nullptr);
    std::remove(path_.c_str());
  }
  std::string path_;
};

TEST_F(KyrVisuSinkOutput, NoOutput_NothingCollectedNorWritten) {
  KyrVisuSink::SetOutput(nullptr);
  ASSERT_FALSE(KyrVisuSink::IsOn());
  KyrVisuSink::AddEdge({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)}, 15, 0, 0);
  KyrVisuSink::AddFace({{KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)}}, 0,
                       15, 0);
  KyrVisuSink::Write();
  EXPECT_EQ(KyrVisuSink::GetEdgeCount(), 0);
  EXPECT_EQ(KyrVisuSink::GetFaceCount(), 0);
  EXPECT_FALSE(Exists(path_));
}

struct ColourRow {
  const char* name;
  int red, green, blue;
  const char* drawn;
};
void PrintTo(const ColourRow& row, std::ostream* os) { *os << row.name; }

class KyrVisuSinkColour : public KyrVisuSinkOutput,
                          public ::testing::WithParamInterface<ColourRow> {};

// An edge and a face given one debug colour are written as one path each in that colour.
TEST_P(KyrVisuSinkColour, EdgeAndFace_OnePathEachInTheDrawnColour) {
  const ColourRow& row = GetParam();
  KyrVisuSink::SetOutput(path_.c_str());
  KyrVisuSink::AddEdge({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)}, row.red, row.green, row.blue,
                       7);
  KyrVisuSink::AddFace({{KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0)}},
                       row.red, row.green, row.blue, 8);
  KyrVisuSink::Write();
  const std::string svg = ReadAll(path_);
  EXPECT_EQ(Count(svg, "<path class=\"edge\" id=\"edge-7\""), 1);
  EXPECT_EQ(Count(svg, "<path class=\"face\" id=\"face-8\""), 1);
  EXPECT_EQ(Count(svg, "<path"), 2);
  EXPECT_EQ(Count(svg, std::string("stroke=\"") + row.drawn + "\""), 1);
  EXPECT_EQ(Count(svg, std::string("fill=\"") + row.drawn + "\""), 1);
}

INSTANTIATE_TEST_SUITE_P(Codes, KyrVisuSinkColour,
                         ::testing::Values(ColourRow{"Red", 15, 0, 0, "#ff0000"},
                                           ColourRow{"Green", 0, 15, 0, "#00ff00"},
                                           ColourRow{"Orange", 15, 7, 0, "#ff7700"},
                                           ColourRow{"Black", 0, 0, 0, "#000000"},
                                           ColourRow{"OutOfRange_Clamped", 20, -1, 3, "#ff0033"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each write shows everything collected so far; setting the output again starts afresh.
TEST_F(KyrVisuSinkOutput, Writes_ShowEverythingCollectedUntilTheOutputIsSetAgain) {
  KyrVisuSink::SetOutput(path_.c_str());
  for (int i = 1; i <= 3; ++i) {
    KyrVisuSink::AddEdge({KyrMathPoint(0, 0, i), KyrMathPoint(1, 0, i)}, 0, 0, 15, i);
    KyrVisuSink::Write();
    EXPECT_EQ(Count(ReadAll(path_), "<path class=\"edge\""), i);
  }
  KyrVisuSink::SetOutput(path_.c_str());
  EXPECT_EQ(KyrVisuSink::GetEdgeCount(), 0);
  KyrVisuSink::Write();
  EXPECT_EQ(Count(ReadAll(path_), "<path"), 0);
}

// The engine's objects: a stretch of a line is a two-point edge, a stretch of a circle a
// polyline, a point a dot, each in its colour; unbounded curves are not drawn.
TEST_F(KyrVisuSinkOutput, Objects_CurvesBetweenTheirLimitsAndPointsDrawnOthersLeftOut) {
  KyrVisuSink::SetOutput(path_.c_str());
  KyrGeoFactory factory;
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(circle, nullptr);
  KyrLimitedCurve* segment =
      KyrCreateLimitedCurve(&factory, line, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
  KyrLimitedCurve* arc =
      KyrCreateLimitedCurve(&factory, circle, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(3)));
  ASSERT_NE(segment, nullptr);
  ASSERT_NE(arc, nullptr);
  segment->PutColor(15, 0, 0);
  arc->PutColor(0, 15, 0);
  KyrCartesianPoint* point = factory.CreateCartesianPoint(KyrMathPoint(1, 1, 1));
  point->PutColor(0, 0, 15);
  for (KyrOrxObject* object : std::vector<KyrOrxObject*>{segment, arc, point, line, nullptr})
    KyrVisuSink::AddObject(object);
  KyrVisuSink::Write();
  const std::string svg = ReadAll(path_);
  EXPECT_EQ(Count(svg, "<path"), 2);
  EXPECT_EQ(KyrVisuSink::GetEdgeCount(), 2);
  const size_t red = svg.find("stroke=\"#ff0000\"");
  const size_t green = svg.find("stroke=\"#00ff00\"");
  ASSERT_NE(red, std::string::npos);
  ASSERT_NE(green, std::string::npos);
  // The segment runs from the origin to (2, 0, 0); the arc is a polyline of 33 points.
  const std::string segmentPath = svg.substr(red, svg.find('\n', red) - red);
  EXPECT_NE(segmentPath.find("d=\"M0 0 L1.73205081 1\""), std::string::npos) << segmentPath;
  const std::string arcPath = svg.substr(green, svg.find('\n', green) - green);
  EXPECT_EQ(Count(arcPath, " L"), 32) << arcPath;
  // The point is a dot of its colour where (1, 1, 1) is drawn, the origin of the picture.
  EXPECT_EQ(KyrVisuSink::GetPointCount(), 1);
  EXPECT_EQ(Count(svg, "<circle class=\"point\""), 1);
  EXPECT_EQ(Count(svg, "cx=\"0\" cy=\"0\""), 1) << svg;
  EXPECT_EQ(Count(svg, "fill=\"#0000ff\""), 1);
}

// Without a setting, the output is the environment variable, read once until forgotten.
TEST_F(KyrVisuSinkOutput, Environment_GivesTheOutputWhenNoneIsSet) {
  ::setenv("KYR_VISU_SVG", path_.c_str(), 1);
  KyrReadOnceHooks::ForgetAll();
  EXPECT_EQ(KyrVisuSink::GetOutput(), path_);
  ::unsetenv("KYR_VISU_SVG");
  EXPECT_EQ(KyrVisuSink::GetOutput(), path_);  // read once
  KyrVisuSink::SetOutput("elsewhere.svg");
  EXPECT_EQ(KyrVisuSink::GetOutput(), "elsewhere.svg");
  KyrReadOnceHooks::ForgetAll();
  KyrVisuSink::SetOutput(nullptr);
  EXPECT_FALSE(KyrVisuSink::IsOn());
}

}  // namespace
