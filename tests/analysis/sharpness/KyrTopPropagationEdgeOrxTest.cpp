// The edge propagation operator: chains on the cube (stopped at the corners, round the rim
// with the vertical edges smooth), start edges already reached, runs along wires through
// smooth vertices, the average angles and the repeated run.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSharpnessTestShapes.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopPropagationEdge.h"
#include "KyrTopPropagationEdgeOrx.h"
#include "KyrTopObjInternalError.h"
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

// After the run round the rim, removing an edge of the chain takes it out of the chain and of
// its face and orientation lists alike; an edge outside the chain changes nothing. A clone
// holds the chain as it stood, and the original's later edits do not reach it.
TEST_F(KyrTopPropagationEdgeOrxTest, RimChain_RemoveEdgeAndCloneKeepTheListsInStep) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrEdge* top = E(0, 0, 1, 1, 0, 1);
  KyrEdge* opposite = E(1, 1, 1, 0, 1, 1);
  VerticalEdgesSmooth(cube);
  auto rim = Make({top}, 1);
  rim->Run();
  ASSERT_EQ(rim->GetListOfEdge()->Size(), 4);
  std::unique_ptr<KyrTopPropagationEdge> copy(rim->Clone());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy.get(), rim.get());
  auto sizes = [](KyrTopPropagationEdge& op) {
    return std::vector<int>{op.GetListOfEdge()->Size(), op.GetListOfFace1()->Size(),
                            op.GetListOfFace2()->Size(), op.GetListOfOrientation()->Size()};
  };
  rim->RemoveEdge(E(0, 0, 0, 0, 0, 1));  // a vertical edge, not in the chain
  EXPECT_EQ(sizes(*rim), std::vector<int>(4, 4));
  const int at = rim->GetListOfEdge()->Locate(opposite);
  ASSERT_NE(at, 0);
  KyrFace* firstFaceAfter = at < 4 ? (*rim->GetListOfFace1())[at + 1] : nullptr;
  rim->RemoveEdge(opposite);
  EXPECT_EQ(sizes(*rim), std::vector<int>(4, 3));
  EXPECT_EQ(rim->GetListOfEdge()->Locate(opposite), 0);
  if (firstFaceAfter) {
    EXPECT_EQ((*rim->GetListOfFace1())[at], firstFaceAfter) << "the face lists close up too";
  }
  EXPECT_EQ(sizes(*copy), std::vector<int>(4, 4)) << "the clone keeps its own chain";
  EXPECT_NE(copy->GetListOfEdge()->Locate(opposite), 0);
  EXPECT_EQ(copy->GetBody(), rim->GetBody());
  EXPECT_EQ(copy->GetShell(), rim->GetShell());
  EXPECT_EQ(copy->GetSharpness().convexity, rim->GetSharpness().convexity);
}

// A start edge that is one of the rolling edges is refused, as is a start edge given alone
// before any body: the model's internal error 0x20007.
TEST_F(KyrTopPropagationEdgeOrxTest, AddFirstEdge_RefusesARollingEdgeOrNoBody) {
  brep_.MakeClosedCube();
  KyrEdge* top = E(0, 0, 1, 1, 0, 1);
  KyrTopData data(configuration_);
  std::unique_ptr<KyrTopPropagationEdge> op(KyrCreatePropagationEdge(&factory_, &data));
  ASSERT_NE(op, nullptr);
  auto code = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const KyrTopObjInternalError& error) {
      return static_cast<unsigned>(error.GetCode());
    }
    return 0u;
  };
  EXPECT_EQ(code([&] { op->AddFirstEdge(top); }), 0x20007u) << "no body yet";
  KyrListPtrKyrEdge rolling;
  rolling.Append(top);
  op->SetRollingEdges(&rolling);
  EXPECT_EQ(code([&] {
              op->AddFirstEdge(brep_.BodyItf(), top, static_cast<KyrBody::KyrPropagationTypePr3>(1),
                               nullptr);
            }),
            0x20007u)
      << "a rolling edge";
  KyrEdge* other = E(1, 1, 1, 0, 1, 1);
  EXPECT_EQ(code([&] {
              op->AddFirstEdge(brep_.BodyItf(), other,
                               static_cast<KyrBody::KyrPropagationTypePr3>(1), nullptr);
            }),
            0u);
  EXPECT_EQ(op->GetBody(), brep_.BodyItf());
  EXPECT_EQ(code([&] { op->AddFirstEdge(E(0, 1, 1, 0, 0, 1)); }), 0u) << "the body is known now";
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

// A closed wire round the triangle (0,0) (2,0) (0,2), its side y = 0 split at (1,0) where the
// wire closes: the first edge (1,0)-(2,0) and the last (0,0)-(1,0) meet at that smooth closing
// vertex, and the run from either wraps round it to the other; the corners stop it.
TEST_F(KyrTopPropagationEdgeOrxTest, ClosedWire_RunWrapsRoundASmoothClosingVertex) {
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  const KyrMathPoint m(1, 0, 0), b(2, 0, 0), c(0, 2, 0), a(0, 0, 0);
  for (auto [from, to] : {std::pair{m, b}, {b, c}, {c, a}, {a, m}})
    wire->AddCellImpl(brep_.Edge(from, to), 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrEdge* first = E(1, 0, 0, 2, 0, 0);
  KyrEdge* last = E(0, 0, 0, 1, 0, 0);
  for (KyrEdge* start : {first, last}) {
    SCOPED_TRACE(start == first ? "from the first edge" : "from the last edge");
    auto op = Make({start}, 1);
    op->Run();
    EXPECT_EQ(Result(*op), (std::set<KyrCell*>{first, last}));
  }
  KyrEdge* side = E(2, 0, 0, 0, 2, 0);
  auto op = Make({side}, 1);
  op->Run();
  EXPECT_EQ(Result(*op), (std::set<KyrCell*>{side})) << "both of its ends are corners";
}

// The rim of the cube with its vertical edges smooth, started on the edge y = 0, when the edge
// x = 1 is declared concave or given as a rolling edge. Each row: the flags set and the rim's
// edges expected (none when the run must raise).
TEST_F(KyrTopPropagationEdgeOrxTest, RimWithAConcaveOrRollingEdge_TheFlagsDecide) {
  struct Row {
    const char* name;
    bool concave;
    bool allowDifferentConvexity;
    bool rolling;
    bool sameConvexityRolling;
    int expected;  // -1: the run raises
  };
  const Row rows[] = {
      {"concave edge stops the rim", true, false, false, false, 3},
      {"different convexity allowed: the rim closes", true, true, false, false, 4},
      {"rolling edge reached raises", false, false, true, false, -1},
      {"rolling edge reached ends the rim", false, false, true, true, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const KyrTestBrep::Solid cube = brep.MakeClosedCube();
    DeclareVerticalEdges(brep, cube, KyrTopSharpness::kSmooth);
    auto edge = [&](double x0, double y0, double x1, double y1) {
      return brep.Edge(KyrMathPoint(x0, y0, 1), KyrMathPoint(x1, y1, 1));
    };
    KyrVqEdge* side = edge(1, 0, 1, 1);
    if (row.concave) {
      KyrFace* faces[2] = {nullptr, nullptr};
      int found = 0;
      for (KyrVqFace* face : cube.faces)
        if (KyrTestBrep::PLineOf(side, face) && found < 2) faces[found++] = FaceItf(face);
      side->SetSharpness(faces[0], faces[1], KyrTopSharpness::kSharp, KyrTopSharpness::kConcave,
                         nullptr, 0.0);
    }
    KyrListPtrKyrCell cells;
    cells.Append(EdgeItf(edge(0, 0, 1, 0)));
    KyrTopData data(configuration_);
    std::unique_ptr<KyrTopPropagationEdge> op(KyrCreatePropagationEdge(
        &factory, &data, brep.BodyItf(), &cells, KyrBody::KyrPropagationTypePr3{1}));
    ASSERT_NE(op, nullptr);
    if (row.allowDifferentConvexity) op->AllowPropagationOnDifferentConvexity();
    KyrListPtrKyrEdge rolling;
    rolling.Append(EdgeItf(side));
    if (row.rolling) op->SetRollingEdges(&rolling);
    if (row.sameConvexityRolling) op->SetSameConvexityRollingEdges();
    if (row.expected < 0) {
      EXPECT_THROW(op->Run(), KyrError);
      continue;
    }
    op->Run();
    KyrListPtrKyrCell result;
    op->GetResultListEdges(result);
    std::set<KyrCell*> expected{EdgeItf(edge(0, 0, 1, 0)), EdgeItf(edge(1, 1, 0, 1)),
                                EdgeItf(edge(0, 1, 0, 0))};
    if (row.expected == 4) expected.insert(EdgeItf(side));
    EXPECT_EQ(std::set<KyrCell*>(result.begin(), result.end()), expected);
  }
}

}  // namespace
