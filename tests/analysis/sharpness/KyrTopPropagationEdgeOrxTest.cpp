// The edge propagation operator: chains on the cube (stopped at the corners, round the rim
// with the vertical edges smooth), start edges already reached, runs along wires through
// smooth vertices, the average angles and the repeated run.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSharpnessTestShapes.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopPropagationEdge.h"
#include "KyrTopPropagationEdgeOrx.h"
#include "KyrTopSharpness.h"
#include "KyrVqWire.h"

namespace {

class KyrTopPropagationEdgeOrxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrEdge* E(double x0, double y0, double z0, double x1, double y1, double z1) {
    return EdgeItf(brep_.Edge(KyrMathPoint(x0, y0, z0), KyrMathPoint(x1, y1, z1)));
  }
  std::unique_ptr<KyrTopPropagationEdge> Make(std::initializer_list<KyrEdge*> start, int type) {
    KyrListPtrKyrCell cells;
    for (KyrEdge* edge : start) cells.Append(edge);
    KyrTopData data(configuration_);
    return std::unique_ptr<KyrTopPropagationEdge>(KyrCreatePropagationEdge(
        &factory_, &data, brep_.BodyItf(), &cells,
        static_cast<KyrBody::KyrPropagationTypePr3>(type)));
  }
  std::set<KyrCell*> Result(KyrTopPropagationEdge& op) {
    KyrListPtrKyrCell cells;
    op.GetResultListEdges(cells);
    EXPECT_EQ(std::set<KyrCell*>(cells.begin(), cells.end()).size(),
              static_cast<size_t>(cells.Size()));
    return std::set<KyrCell*>(cells.begin(), cells.end());
  }
  void VerticalEdgesSmooth(const KyrTestBrep::Solid& cube) {
    DeclareVerticalEdges(brep_, cube, KyrTopSharpness::kSmooth);
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// The cube's top edge stops at its corners; with the vertical edges smooth the chain closes
// round the rim, and a second start edge already reached is skipped under type 1. The average
// angle of a right-angled convex edge is a quarter turn, and the chain's mean the same.
TEST_F(KyrTopPropagationEdgeOrxTest, Cube_CornersStopTheChainTheSmoothRimCloses) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrEdge* top = E(0, 0, 1, 1, 0, 1);
  auto alone = Make({top}, 1);
  EXPECT_STREQ(alone->GetOperatorId(), "KyrTopPropagationEdge");
  EXPECT_EQ(alone->Run(), 1);
  EXPECT_EQ(Result(*alone), (std::set<KyrCell*>{top}));
  EXPECT_EQ(alone->GetSharpness().convexity, KyrTopSharpness::kConvex);
}

TEST_F(KyrTopPropagationEdgeOrxTest, CubeWithSmoothVerticalEdges_RimClosesStopFaceEndsIt) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrEdge* top = E(0, 0, 1, 1, 0, 1);
  VerticalEdgesSmooth(cube);
  KyrEdge* opposite = E(1, 1, 1, 0, 1, 1);
  auto rim = Make({top, opposite}, 1);
  rim->Run();
  EXPECT_EQ(Result(*rim), (std::set<KyrCell*>{top, E(1, 0, 1, 1, 1, 1), opposite,
                                               E(0, 1, 1, 0, 0, 1)}));
  EXPECT_EQ(rim->GetListOfEdge()->Size(), 4);
  EXPECT_EQ(rim->GetStartVertex(), rim->GetEndVertex());
  const double angle = rim->GetAverageSharpnessAngle(top);
  EXPECT_NEAR(std::fabs(angle), std::acos(-1.0) / 2, 1e-6);
  EXPECT_DOUBLE_EQ(rim->GetAverageSharpnessAngle(), angle);
  EXPECT_DOUBLE_EQ(rim->GetAverageSharpnessAngle(), angle);  // cached
  KyrOrxOutput::GetOut().ClearText();
  EXPECT_EQ(rim->Run(), 1);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(
                " * * * WARNING : KyrTopPropagationEdgeOrx::Run() already performed. * * *"),
            std::string::npos);
  // A stopping face on one side ends the growth before the edge touching it is placed: the
  // rim without its edge on x = 1.
  auto stopped = Make({top}, 1);
  KyrListPtrKyrFace stop;
  stop.Append(FaceItf(cube.faces[5]));  // x = 1
  dynamic_cast<KyrTopPropagationEdgeOrx*>(stopped.get())->SetStoppingFaces(stop);
  stopped->Run();
  EXPECT_EQ(Result(*stopped), (std::set<KyrCell*>{top, opposite, E(0, 1, 1, 0, 0, 1)}));
}

// On a wire of collinear segments the run through the start edge is every segment; a right
// angle stops it.
TEST_F(KyrTopPropagationEdgeOrxTest, Wire_SmoothRunThroughTheStartEdge) {
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  for (int i = 0; i < 3; ++i)
    wire->AddCellImpl(brep_.Edge(KyrMathPoint(i, 0, 0), KyrMathPoint(i + 1, 0, 0)), 1);
  wire->AddCellImpl(brep_.Edge(KyrMathPoint(3, 0, 0), KyrMathPoint(3, 1, 0)), 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  auto op = Make({E(1, 0, 0, 2, 0, 0)}, 1);
  op->Run();
  EXPECT_EQ(Result(*op), (std::set<KyrCell*>{E(0, 0, 0, 1, 0, 0), E(1, 0, 0, 2, 0, 0),
                                              E(2, 0, 0, 3, 0, 0)}));
}

}  // namespace
