// The graph faces of faces bounded by separate loops, as a table: each loop is the path of a set
// of its own; without flattened mode a loop without interior bars is one region at once, in
// flattened mode it is walked and carved into one. Each row gives the graph faces expected and
// the answer of IsSingleFace; Clean then frees every bar, connector and path.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdContour.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraphFace.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

using KyrSubdGraphTest::Web;

namespace {

struct FacesRow {
  const char* name;
  std::vector<std::vector<int>> loops;  // the corners of each loop path
  bool flattened;
  std::vector<std::pair<int, int>> cuts;  // cutting edges inside the face, a bar on each side
  int faces;
  KyrSubdBoolean single;
  std::vector<int> barsPerFace = {};  // when not the loops' sizes
};
void PrintTo(const FacesRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdGraphFacesTest : public ::testing::TestWithParam<FacesRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  Web web_{factory_};
};

TEST_P(KyrSubdGraphFacesTest, Compute_GivesOneGraphFacePerRegion) {
  const FacesRow& row = GetParam();
  const long bars = KyrSubdBar::LiveCount();
  const long connectors = KyrSubdConnector::LiveCount();
  const long paths = KyrSubdPath::LiveCount();
  KyrSubdGraph graph;
  if (row.flattened) graph._FlattenedMode = KyrSubdBooleanTrue;
  for (const std::vector<int>& corners : row.loops) web_.Loop(corners, &graph);
  for (auto [from, to] : row.cuts)
    web_.Twin(web_.Bar(from, to, KyrSubdBooleanFalse, KyrSubdBooleanFalse));
  web_.Adopt(graph);
  KyrSubdFace* face =
      KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToFace()->GetSubdFace();
  KyrSubdArrayOccurenceP released;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    graph.Compute(face, &released);
  });
  ASSERT_EQ(graph._GraphFaces.GetCount(), row.faces);
  for (int i = 0; i < row.faces; ++i) {
    KyrSubdGraphFace* graphFace = graph._GraphFaces[i];
    ASSERT_NE(graphFace->_OuterContour, nullptr);
    ASSERT_NE(graphFace->_OuterContour->_Path, nullptr);
    EXPECT_EQ(graphFace->_OuterContour->_Path->_Closed, KyrSubdBooleanTrue);
    const int expected =
        row.barsPerFace.empty() ? static_cast<int>(row.loops[i].size()) : row.barsPerFace[i];
    EXPECT_EQ(graphFace->_OuterContour->_Path->GetBarCount(), expected) << i;
    EXPECT_EQ(graphFace->_InnerContours.GetCount(), 0);
  }
  EXPECT_EQ(graph.IsSingleFace(), row.single);
  EXPECT_EQ(released.GetCount(), 0);
  graph.Clean();
  EXPECT_EQ(KyrSubdBar::LiveCount(), bars);
  EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors);
  EXPECT_EQ(KyrSubdPath::LiveCount(), paths);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, KyrSubdGraphFacesTest,
    ::testing::Values(
        FacesRow{"NoLoop", {}, false, {}, 0, KyrSubdBooleanTrue},
        FacesRow{"OneSquare", {{0, 1, 2, 3}}, false, {}, 1, KyrSubdBooleanTrue},
        FacesRow{"OneSquareFlattened", {{0, 1, 2, 3}}, true, {}, 1, KyrSubdBooleanTrue},
        FacesRow{"TwoSeparateLoops", {{0, 1, 2, 3}, {4, 5, 6}}, false, {}, 2,
                 KyrSubdBooleanFalse},
        FacesRow{"TwoSeparateLoopsFlattened", {{0, 1, 2, 3}, {4, 5, 6}}, true, {}, 2,
                 KyrSubdBooleanFalse},
        FacesRow{"ThreeSeparateLoops",
                 {{0, 1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10, 11}},
                 false,
                 {},
                 3,
                 KyrSubdBooleanFalse},
        FacesRow{"SquareWithThroughCut", {{0, 1, 2, 3}}, false, {{0, 2}}, 2,
                 KyrSubdBooleanFalse, {3, 3}},
        // The square's corners 0, 2, 4, 6 and midpoints 1, 3, 5, 7; the cross meets at 8.
        FacesRow{"SquareWithCross",
                 {{0, 1, 2, 3, 4, 5, 6, 7}},
                 false,
                 {{1, 8}, {3, 8}, {5, 8}, {7, 8}},
                 4,
                 KyrSubdBooleanFalse,
                 {4, 4, 4, 4}}),
    [](const ::testing::TestParamInfo<FacesRow>& info) { return info.param.name; });

}  // namespace
