// The gap statistics of a shell: class counts at the class bounds, edge and vertex details and
// the largest gap, written to the standard trace output.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrSubdAnalyseGaps.h"
#include "KyrSubdArrayEdgeGapDataP.h"
#include "KyrSubdArrayVertexGapDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdEdgeGapData.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexGapData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

// Records whose gap is given rather than computed.
class GivenEdgeGap : public KyrSubdEdgeGapData {
 public:
  GivenEdgeGap(KyrVqEdge* edge, double gap) : KyrSubdEdgeGapData(edge, nullptr) { gap_ = gap; }
};
class GivenVertexGap : public KyrSubdVertexGapData {
 public:
  GivenVertexGap(KyrVqVertex* vertex, double gap) : KyrSubdVertexGapData(vertex, nullptr) {
    gap_ = gap;
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (std::string::size_type end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

int CountOf(const std::string& line) { return std::stoi(line.substr(line.rfind('=') + 1)); }

class KyrSubdGapsReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(&factory_);
    r_ = GetFactoryResolution();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrSubdSettingsHooks::Reset();
  }
  static std::string Text() { return KyrOrxOutput::GetOut().GetText(); }

  KyrGeoFactory factory_;
  double r_ = 0.0;
};

}  // namespace

TEST_F(KyrSubdGapsReportTest, EmptyArrays_WriteEightZeroCountsAndAZeroMaximum) {
  KyrSubdArrayEdgeGapDataP edges;
  KyrSubdAnalyseEdgeGaps(edges, nullptr);
  EXPECT_EQ(Text(),
            "Nb Edge between [ 0      ;  R/100 [ = 0\n"
            "Nb Edge between [ R/100  ;  R/10  [ = 0\n"
            "Nb Edge between [ R/10   ;  R/2   [ = 0\n"
            "Nb Edge between [ R/2    ;  R     [ = 0\n"
            "Nb Edge between [ R      ;  2*R   [ = 0\n"
            "Nb Edge between [ 2*R    ;  10*R  [ = 0\n"
            "Nb Edge between [ 10*R   ;  100*R [ = 0\n"
            "Nb Edge between [ 100*R  ;  +oo   [ = 0\n"
            "EDGE MAX GAP = 0\n");

  KyrOrxOutput::GetOut().ClearText();
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  shell->SetPersistentTag(42);
  KyrSubdArrayVertexGapDataP vertices;
  KyrSubdAnalyseVertexGaps(vertices, shell);
  const std::vector<std::string> lines = Lines(Text());
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "Nb Vertex between [ 0      ;  R/100 [ = 0");
  EXPECT_EQ(lines[7], "Nb Vertex between [ 100*R  ;  +oo   [ = 0");
  EXPECT_EQ(lines[8], "Shell[42] => VERTEX MAX GAP = 0");
}

TEST_F(KyrSubdGapsReportTest, Classes_ABoundBelongsToTheUpperClass) {
  // Each gap with the class (1 to 8) it falls in; 0 for none.
  struct Case {
    double factor;  // the gap in units of R
    int expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {{-1.0 / r_, 1}, {0.0, 1},  {0.009, 1}, {0.01, 2},  {0.099, 2},
                        {0.1, 3},            {0.5, 4},  {0.99, 4},  {1.0, 5},   {1.99, 5},
                        {2.0, 6},            {10.0, 7}, {99.0, 7},  {100.0, 8}, {1e6, 8}};
  KyrTestBrep brep(factory_);
  KyrVqEdge* edge = brep.Edge({0, 0, 0}, {1, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    KyrOrxOutput::GetOut().ClearText();
    GivenEdgeGap record(edge, c.factor * r_);
    KyrSubdArrayEdgeGapDataP records;
    records.Add(&record);
    KyrSubdAnalyseEdgeGaps(records, nullptr);
    const std::vector<std::string> lines = Lines(Text());
    ASSERT_GE(lines.size(), 9u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(CountOf(lines[k]), k + 1 == c.expected ? 1 : 0) << k;
  }
  // A gap that is not a number is counted nowhere and leaves the maximum alone; a negative gap
  // falls in the first class without raising it.
  KyrOrxOutput::GetOut().ClearText();
  GivenEdgeGap notANumber(edge, nan);
  GivenEdgeGap negative(edge, -1.0);
  KyrSubdArrayEdgeGapDataP records;
  records.Add(&notANumber);
  records.Add(&negative);
  KyrSubdAnalyseEdgeGaps(records, nullptr);
  const std::vector<std::string> lines = Lines(Text());
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(CountOf(lines[0]), 1);
  for (int k = 1; k < 8; ++k) EXPECT_EQ(CountOf(lines[k]), 0);
  EXPECT_EQ(lines[8], "EDGE MAX GAP = 0");
}

TEST_F(KyrSubdGapsReportTest, EdgeDetails_TagsStoredGapCheckAndMaximum) {
  KyrTestBrep brep(factory_);
  KyrVqEdge* a = brep.Edge({0, 0, 0}, {1, 0, 0});
  KyrVqEdge* b = brep.Edge({1, 0, 0}, {1, 1, 0});
  KyrVqEdge* c = brep.Edge({1, 1, 0}, {0, 1, 0});
  a->SetPersistentTag(7);
  b->SetPersistentTag(8);
  c->SetPersistentTag(9);
  // a: class 5, its curve stores no gap (0, at most the class's lower bound): flagged, no space
  // after the tag. b: class 6, stored gap inside the class: tag only. c: class 8, stored gap
  // below it: flagged, a space after the tag.
  b->GetCurve()->SetGap(5.0 * r_);
  GivenEdgeGap ra(a, 1.5 * r_);
  GivenEdgeGap rb(b, 3.0 * r_);
  GivenEdgeGap rc(c, 500.0 * r_);
  KyrSubdArrayEdgeGapDataP records;
  records.Add(&ra);
  records.Add(&rb);
  records.Add(&rc);
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  shell->SetPersistentTag(3);
  KyrSubdAnalyseEdgeGaps(records, shell);

  KyrOrxOutput expected;
  expected << "[ R      ;  2*R   [ = " << "7{InvalidStoredGap =" << 0.0
           << "-ComputedGap =" << 1.5 * r_ << "} \n";
  expected << "[ 2*R    ;  10*R  [ = " << "8  \n";
  expected << "[ 100*R  ;  +oo   [ = " << "9 {InvalidStoredGap =" << 0.0
           << "-ComputedGap =" << 500.0 * r_ << "} \n";
  expected << "Shell[3] => EDGE MAX GAP = " << 500.0 * r_ << "\n";
  const std::vector<std::string> lines = Lines(Text());
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(CountOf(lines[4]), 1);
  EXPECT_EQ(CountOf(lines[5]), 1);
  EXPECT_EQ(CountOf(lines[7]), 1);
  std::string details;
  for (std::size_t i = 8; i < lines.size(); ++i) details += lines[i] + "\n";
  EXPECT_EQ(details, expected.GetText());
}

TEST_F(KyrSubdGapsReportTest, VertexDetails_SnappingOfTheUpperClasses) {
  KyrTestBrep brep(factory_);
  brep.MakeClosedCube();
  KyrVqVertex* v5 = brep.Vertex({0, 0, 0});
  KyrVqVertex* v8 = brep.Vertex({1, 1, 1});
  v5->SetPersistentTag(11);
  v8->SetPersistentTag(12);
  // The cube is exact: every snapping distance is 0, so the class-5 vertex shows only its tag
  // and the class-8 vertex an empty list of far edges.
  GivenVertexGap r5(v5, 1.0 * r_);
  GivenVertexGap r8(v8, 100.0 * r_);
  KyrSubdArrayVertexGapDataP records;
  records.Add(&r5);
  records.Add(&r8);
  KyrSubdAnalyseVertexGaps(records, nullptr);
  const std::vector<std::string> lines = Lines(Text());
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[8], "[ R      ;  2*R   [ = 11 ");
  EXPECT_EQ(lines[9], "[ 100*R  ;  +oo   [ = 12{} ");
  KyrOrxOutput maximum;
  maximum << "VERTEX MAX GAP = " << 100.0 * r_;
  EXPECT_EQ(lines[10], maximum.GetText());
  // The records' snapping data were updated on the way.
  ASSERT_NE(r8.GetEdges(), nullptr);
  EXPECT_EQ(r8.GetEdges()->GetCount(), 3);
  EXPECT_EQ(r5.GetMaxEdgeGap(nullptr, nullptr), 0.0);
}

TEST_F(KyrSubdGapsReportTest, NullRecord_RaisesTheInternalError) {
  KyrSubdArrayEdgeGapDataP edges;
  edges.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdAnalyseEdgeGaps(edges, nullptr); }), 0x2000du);
  KyrSubdArrayVertexGapDataP vertices;
  vertices.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdAnalyseVertexGaps(vertices, nullptr); }), 0x2000du);
}
