// The edge propagation engine on the cube: the corners stop a chain of one edge; with the
// vertical edges declared smooth it runs round the top rim and closes; the engine's placement
// of edges and its marks.

#include <gtest/gtest.h>

#include <set>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxnull.h"
#include "KyrSharpnessTestShapes.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopPropagationEdgeEngine.h"
#include "KyrTopSharpness.h"
#include "KyrVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

class KyrPropagationEdgeEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
  }
  void TearDown() override {
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrEdge* E(double x0, double y0, double z0, double x1, double y1, double z1) {
    return EdgeItf(brep_.Edge(KyrMathPoint(x0, y0, z0), KyrMathPoint(x1, y1, z1)));
  }
  // Declares the four vertical edges smooth between their two faces.
  void VerticalEdgesSmooth() { DeclareVerticalEdges(brep_, cube_, KyrTopSharpness::kSmooth); }
  KyrListPtrKyrEdge Top() {
    KyrListPtrKyrEdge top;
    top.Append(E(0, 0, 1, 1, 0, 1));
    top.Append(E(1, 0, 1, 1, 1, 1));
    top.Append(E(1, 1, 1, 0, 1, 1));
    top.Append(E(0, 1, 1, 0, 0, 1));
    return top;
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

// At each corner of the top edge two convex edges continue it: the chain is the edge alone,
// for every propagation type; the body's query gives the same.
TEST_F(KyrPropagationEdgeEngineTest, CubeTopEdge_StopsAtTheCorners) {
  KyrEdge* start = E(0, 0, 1, 1, 0, 1);
  for (int type : {0, 1, 2}) {
    KyrPropagationEdge engine(brep_.BodyItf(), nullptr, start,
                              static_cast<KyrBody::KyrPropagationTypePr3>(type));
    EXPECT_EQ(engine.getShell(), ShellItf(cube_.shells[0]));
    EXPECT_EQ(engine.GetSharpness().sharpness, KyrTopSharpness::kSharp);
    EXPECT_EQ(engine.GetSharpness().convexity, KyrTopSharpness::kConvex);
    engine.Run();
    ASSERT_EQ(engine.Size(), 1) << "type " << type;
    EXPECT_EQ((*engine.getListOfEdge())[1], start);
  }
  KyrListPtrKyrCell cells;
  cells.Append(start);
  const KyrListPtrKyrCell answer =
      brep_.BodyItf()->KyrEdgePropagate(&cells, KyrBody::KyrPropagationTypePr3{});
  ASSERT_EQ(answer.Size(), 1);
  EXPECT_EQ(answer[1], start);
}

// With the vertical edges smooth, the single convex candidate at each corner continues the
// chain: the four top edges, each once, chained head to tail, closed, faces 1 on one side; no
// edge keeps the engine's mark. Under type 0 the smooth planar edges are no curvature jump.
TEST_F(KyrPropagationEdgeEngineTest, VerticalEdgesSmooth_ChainRunsRoundTheRimAndCloses) {
  VerticalEdgesSmooth();
  const KyrListPtrKyrEdge top = Top();
  for (int type : {0, 1}) {
    KyrPropagationEdge engine(brep_.BodyItf(), nullptr, top[1],
                              static_cast<KyrBody::KyrPropagationTypePr3>(type));
    engine.Run();
    ASSERT_EQ(engine.Size(), 4) << "type " << type;
    EXPECT_EQ(std::set<KyrEdge*>(engine.getListOfEdge()->begin(), engine.getListOfEdge()->end()),
              std::set<KyrEdge*>(top.begin(), top.end()));
    EXPECT_EQ(engine.getStartVertex(), engine.getEndVertex());
    // Consecutive edges share the vertex where one ends along the chain and the next begins.
    for (int i = 1; i < engine.Size(); ++i) {
      int a = i, b = i + 1;
      KyrEdge* ea = engine.getEdgeAt(&a);
      KyrEdge* eb = engine.getEdgeAt(&b);
      KyrVertex* s = nullptr;
      KyrVertex* t = nullptr;
      ea->GetVertices(&s, &t);
      KyrVertex* joinA = a == 1 ? t : s;
      eb->GetVertices(&s, &t);
      EXPECT_EQ(joinA, b == 1 ? s : t);
    }
    // Faces 1 is the top face for every edge (or the side face for every edge).
    std::set<KyrFace*> side1(engine.getListOfFace1()->begin(), engine.getListOfFace1()->end());
    std::set<KyrFace*> side2(engine.getListOfFace2()->begin(), engine.getListOfFace2()->end());
    EXPECT_TRUE(side1.size() == 1 || side2.size() == 1);
    for (KyrEdge* edge : top) {
      std::vector<int> keys;
      KyrOrxGetRawAttributeKeys(KyrOrxTopologyImpl::GetImplementVqEdge(edge), keys);
      EXPECT_TRUE(keys.empty());
    }
  }
  KyrListPtrKyrCell cells;
  cells.Append(top[3]);
  EXPECT_EQ(brep_.BodyItf()->KyrEdgePropagate(&cells, KyrBody::KyrPropagationTypePr3{}).Size(), 4);
  // A smooth start edge is not propagated.
  KyrPropagationEdge smooth(brep_.BodyItf(), nullptr, E(0, 0, 0, 0, 0, 1),
                            KyrBody::KyrPropagationTypePr3{});
  smooth.Run();
  EXPECT_EQ(smooth.Size(), 1);
}

// A rolling edge given as the start edge or reached as the next edge raises 0x20007; the
// result wire holds the chain and is made once.
TEST_F(KyrPropagationEdgeEngineTest, RollingEdgesAndResultWire) {
  VerticalEdgesSmooth();
  const KyrListPtrKyrEdge top = Top();
  KyrListPtrKyrEdge rolling;
  rolling.Append(top[2]);
  KyrPropagationEdge engine(brep_.BodyItf(), nullptr, top[1], KyrBody::KyrPropagationTypePr3{1});
  engine.SetRollingEdges(&rolling);
  EXPECT_THROW(engine.Run(), KyrError);
  KyrPropagationEdge other;
  other.SetRollingEdges(&rolling);
  EXPECT_THROW(other.AddFirstEdge(brep_.BodyItf(), top[2], KyrBody::KyrPropagationTypePr3{1},
                                  nullptr),
               KyrError);
  KyrPropagationEdge plain(brep_.BodyItf(), nullptr, top[1], KyrBody::KyrPropagationTypePr3{1});
  plain.Run();
  KyrWire* wire = plain.GetResult(brep_.BodyItf());
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(plain.GetResult(brep_.BodyItf()), wire);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqWire(wire)->GetNbCells(), 4);
  EXPECT_EQ(plain.AddEdge(top[1], 3), -1);
  EXPECT_EQ(plain.AddEdge((*plain.getListOfEdge())[1], 2), 0);
  EXPECT_EQ(plain.AddEdge((*plain.getListOfEdge())[2], 2), 1);
}

// With the vertical edges smooth and the second top edge declared sharp concave, the corners
// where only that opposite edge continues stop the chain: the three other top edges.
TEST_F(KyrPropagationEdgeEngineTest, OppositeConvexityAtACorner_StopsTheChain) {
  VerticalEdgesSmooth();
  const KyrListPtrKyrEdge top = Top();
  KyrVqEdge* concave = brep_.Edge(KyrMathPoint(1, 0, 1), KyrMathPoint(1, 1, 1));
  KyrFace* faces[2] = {nullptr, nullptr};
  int found = 0;
  for (KyrVqFace* face : cube_.faces)
    if (KyrTestBrep::PLineOf(concave, face) && found < 2) faces[found++] = FaceItf(face);
  concave->SetSharpness(faces[0], faces[1], KyrTopSharpness::kSharp, KyrTopSharpness::kConcave,
                        nullptr, 0.0);
  KyrPropagationEdge engine(brep_.BodyItf(), nullptr, top[1], KyrBody::KyrPropagationTypePr3{1});
  engine.Run();
  ASSERT_EQ(engine.Size(), 3);
  EXPECT_EQ(std::set<KyrEdge*>(engine.getListOfEdge()->begin(), engine.getListOfEdge()->end()),
            (std::set<KyrEdge*>{top[1], top[3], top[4]}));
  EXPECT_NE(engine.getStartVertex(), engine.getEndVertex());
}

// An edge of an open shell that bounds one face only is a chain of that edge alone.
TEST(KyrPropagationEdgeEngineBorderTest, BorderStartEdge_IsAChainOfItsOwn) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeOpenShell();
  KyrEdge* border = EdgeItf(brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  KyrPropagationEdge engine(brep.BodyItf(), nullptr, border, KyrBody::KyrPropagationTypePr3{1});
  engine.Run();
  ASSERT_EQ(engine.Size(), 1);
  EXPECT_EQ((*engine.getListOfEdge())[1], border);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
