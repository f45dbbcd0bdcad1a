// The convexity splitter on the cube: planar faces meet at one sharpness along each edge, so
// nothing is split; the analysis mode, the no-result switch and the full copy.

#include <gtest/gtest.h>

#include <memory>

#include "KyrConvexitySplitter.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSetOfCrvParams.h"
#include "KyrSharpnessTestShapes.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"

namespace {

class KyrConvexitySplitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    brep_.MakeClosedCube();
    brep_.Body()->Freeze();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  std::unique_ptr<KyrTopEdgeConvexitySplitter> Make() {
    KyrTopData data(configuration_);
    return std::unique_ptr<KyrTopEdgeConvexitySplitter>(
        KyrCreateEdgeConvexitySplitter(&factory_, &data, brep_.BodyItf(), 0.0087266463));
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// Every edge of the cube is one zone: no edge to split, no parameters; the result is a full
// copy of the cube; a second run only warns.
TEST_F(KyrConvexitySplitterTest, Cube_NothingToSplitAndAFullCopy) {
  auto splitter = Make();
  EXPECT_STREQ(splitter->GetOperatorId(), "KyrTopEdgeConvexitySplitter");
  EXPECT_EQ(splitter->Run(), 1);
  KyrListPtrKyrEdge split;
  splitter->GetListOfSplitEdges(split);
  EXPECT_EQ(split.Size(), 0);
  KyrEdge* edge = EdgeItf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrSetOfCrvParams params;
  splitter->GetSplitParameters(edge, params);
  EXPECT_EQ(params.Size(), 0);
  KyrListPtrKyrEdge pieces;
  pieces.Append(edge);
  splitter->GetListOfResultEdges(edge, pieces);
  EXPECT_EQ(pieces.Size(), 0);
  KyrBody* result = splitter->GetResult();
  ASSERT_NE(result, nullptr);
  KyrListPtrKyrCell edges;
  result->GetAllCells(edges, 1);
  EXPECT_EQ(edges.Size(), 12);
  EXPECT_EQ(splitter->Run(), 1);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                " * * * WARNING : KyrTopEdgeConvexitySplitterOrx::Run() already performed. * * *"),
            std::string::npos);
}

// Analysis only: no result body; with no result when nothing to split, none either; checking
// a given list of edges analyses those only.
TEST_F(KyrConvexitySplitterTest, AnalysisAndNoResultModes) {
  auto analysis = Make();
  analysis->SetAnalysisMode(1);
  analysis->Run();
  EXPECT_EQ(analysis->GetResult(), nullptr);
  auto none = Make();
  none->SetNoResultIfNoSplit();
  KyrListPtrKyrEdge some;
  some.Append(EdgeItf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))));
  some.Append(nullptr);
  none->SetEdgesToCheck(some);
  none->Run();
  EXPECT_EQ(none->GetResult(), nullptr);
}

}  // namespace
