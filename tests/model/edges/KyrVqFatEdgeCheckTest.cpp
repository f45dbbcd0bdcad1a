// The fat-edge checks of a body and of an edge: an edge whose edge curve carries a curve that no
// face of the body places it with is fat, one line and one repressive error each; the body's
// check counts every fat edge once, the edge's check answers for that edge alone; a wire's edges,
// which no face uses, are never fat.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVq_CHECKUP.h"

namespace {

std::string Named(const KyrOrxObject* object) {
  return std::string(object->IsA()) + " " + std::to_string(object->GetTag());
}

// Gives `edge` a second line along it, parametrised as its reference line is: a support no face
// of the body uses. Answers the line.
KyrLine* AddStrayLine(KyrGeoFactory& factory, KyrVqEdge* edge, const KyrMathPoint& from,
                      const KyrMathPoint& to) {
  KyrLine* line = factory.CreateLine(from, to);
  if (edge->GetCurve()->AddCurve(line)) return line;
  line = factory.CreateLine(to, from);
  return edge->GetCurve()->AddCurve(line) ? line : nullptr;
}

struct FatCase {
  const char* name;
  /// The cube's edges given a stray line, by their ends.
  std::vector<std::pair<KyrMathPoint, KyrMathPoint>> stray;
  /// Names the row in the test output.
  friend void PrintTo(const FatCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqFatEdgeCheckTest : public ::testing::TestWithParam<FatCase> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrVqFatEdgeCheckTest, StrayCurves_EachEdgeFatOnce) {
  brep_.MakeClosedCube();
  std::vector<KyrVqEdge*> fat;
  std::string expected;
  for (const auto& [from, to] : GetParam().stray) {
    KyrVqEdge* edge = brep_.Edge(from, to);
    KyrLine* line = AddStrayLine(factory_, edge, from, to);
    ASSERT_NE(line, nullptr);
    fat.push_back(edge);
    expected += "<** fat : " + Named(edge) + " : is fat in " + Named(brep_.Body()) +
                ": useless support " + Named(line) + "\n";
  }
  KyrVq_CHECKUP report("fat", 0);
  EXPECT_EQ(brep_.Body()->CheckFatEdges(report), static_cast<int>(fat.size()));
  EXPECT_EQ(report.GetNbRepressiveErrors(), static_cast<int>(fat.size()));
  // Found in the order the analysis walks the body: compared as a set of lines.
  std::string text = KyrOrxOutput::GetErr().GetText();
  for (size_t at = 0, end = 0; at < expected.size(); at = end + 1) {
    end = expected.find('\n', at);
    const std::string line = expected.substr(at, end - at + 1);
    EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
  }
  EXPECT_EQ(text.size(), expected.size()) << text;

  // Each edge of the cube answers for itself.
  KyrListPtrKyrCell edges;
  brep_.Body()->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), 12);
  int found = 0;
  for (int i = 1; i <= edges.Size(); ++i) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
    KyrVq_CHECKUP own("own", 0);
    const bool isFat = std::find(fat.begin(), fat.end(), edge) != fat.end();
    EXPECT_EQ(edge->CheckFatVsBody(brep_.BodyItf(), own), isFat ? 1 : 0) << Named(edge);
    EXPECT_EQ(own.GetNbRepressiveErrors(), isFat ? 1 : 0);
    found += own.GetNbRepressiveErrors();
  }
  EXPECT_EQ(found, static_cast<int>(fat.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cubes, KyrVqFatEdgeCheckTest,
    ::testing::Values(FatCase{"Sound", {}},
                      FatCase{"OneStrayCurve", {{{0, 0, 0}, {1, 0, 0}}}},
                      FatCase{"TwoStrayCurves", {{{0, 0, 0}, {1, 0, 0}}, {{1, 1, 0}, {1, 1, 1}}}}),
    [](const ::testing::TestParamInfo<FatCase>& info) { return std::string(info.param.name); });

// Bodies the library makes have no fat edge; a wire's edge given a stray curve is no face's, so
// the analysis excludes it: not fat either. Without body the edge has nothing to be fat in.
TEST_F(KyrVqFatEdgeCheckTest, MadeBoxAndWire_NoFatEdge) {
  KyrBody* box = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 3, 5));
  KyrVq_CHECKUP report("fat", 0);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqBody(box)->CheckFatEdges(report), 0);

  brep_.MakeWire();
  KyrVqEdge* edge = brep_.Edge({0, 0, 0}, {1, 0, 0});
  ASSERT_NE(AddStrayLine(factory_, edge, {0, 0, 0}, {1, 0, 0}), nullptr);
  EXPECT_EQ(brep_.Body()->CheckFatEdges(report), 0);
  EXPECT_EQ(edge->CheckFatVsBody(brep_.BodyItf(), report), 0);
  EXPECT_EQ(edge->CheckFatVsBody(nullptr, report), 0);
  EXPECT_EQ(report.GetNbRepressiveErrors(), 0);
  EXPECT_EQ(KyrOrxOutput::GetErr().GetText(), "");
}

}  // namespace
