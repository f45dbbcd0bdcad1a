// The cell remover: the kinds of cell it refuses, a face that is not bounded by exactly two
// edges (refused before the body changes), the edge path up to the vertex merge, and a sliver
// face between two coincident edges taken out with its edges merged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrTopToolsRemoveCellFromBody.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::Itf;

KyrCell* CellItf(const KyrOrxObject* object) { return dynamic_cast<KyrCell*>(Itf(object)); }
KyrFace* FaceItf(const KyrOrxObject* object) { return dynamic_cast<KyrFace*>(Itf(object)); }

class KyrTopToolsRemoveCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrNotYetBuiltHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    KyrNotYetBuiltHooks::Reset();
  }

  // A face on the plane z = 0 with the given corners, alone in a shell of the body.
  KyrVqFace* FaceInShell(const std::vector<std::pair<double, double>>& corners) {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {corners});
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(dynamic_cast<KyrDomain*>(Itf(shell)), 3);
    shell_ = shell;
    return face;
  }
  // Three faces of the plane z = 0 in one open shell: the unit square below y = 1, a sliver
  // between its top edge (running from (1, 1) to (0, 1)) and a second straight edge running the
  // other way between the same two vertices, and the unit square above y = 1 bounded by that
  // second edge. Each edge is used once each way in the shell.
  struct Sliver {
    KyrVqFace* below;
    KyrVqFace* sliver;
    KyrVqFace* above;
    KyrVqEdge* first;
    KyrVqEdge* second;
    KyrPLine* secondOnAbove;
  };
  Sliver MakeSliver() {
    Sliver f{};
    f.below = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                             {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    plane_ = KyrTestBrep::PlaneOf(f.below);
    f.first = brep_.Edge(P(1, 1), P(0, 1));
    EXPECT_TRUE(brep_.RunsFrom(P(1, 1), P(0, 1)));
    f.second = LineEdge(P(0, 1), P(1, 1));
    f.above = NewFace();
    KyrLoop* loop = NewLoop(f.above);
    f.secondOnAbove = AddUse(f.above, loop, f.second, 1);
    AddUse(f.above, loop, brep_.Edge(P(1, 1), P(1, 2)), 1);
    AddUse(f.above, loop, brep_.Edge(P(1, 2), P(0, 2)), 1);
    AddUse(f.above, loop, brep_.Edge(P(0, 2), P(0, 1)), 1);
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    f.sliver = NewFace();
    loop = NewLoop(f.sliver);
    AddUse(f.sliver, loop, f.first, -1);
    AddUse(f.sliver, loop, f.second, -1);
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : {f.below, f.sliver, f.above}) shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(dynamic_cast<KyrDomain*>(Itf(shell)), 3);
    shell_ = shell;
    return f;
  }
  static KyrMathPoint P(double x, double y) { return KyrMathPoint(x, y, 0); }
  // A straight edge of its own from `from` to `to` on the fixture's vertices.
  KyrVqEdge* LineEdge(const KyrMathPoint& from, const KyrMathPoint& to) {
    return KyrTestLooseEdge(brep_, factory_, from, to);
  }
  KyrVqFace* NewFace() {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
    face->SetSurface(plane_, 1);
    return face;
  }
  KyrLoop* NewLoop(KyrVqFace* face) {
    KyrLoop* loop = brep_.Body()->CreateLoop(1);
    face->AddDomain(loop, 1);
    return loop;
  }
  // A use of `edge` in `loop` with `orientation`, on a new p-line of the plane along the edge.
  KyrPLine* AddUse(KyrVqFace* face, KyrLoop* loop, KyrVqEdge* edge, short orientation) {
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&start, &end);
    const KyrMathPoint a = start->GetMathPoint();
    const KyrMathPoint b = end->GetMathPoint();
    KyrPLine* pline = factory_.CreatePLine(plane_, KyrSurParam(a.GetX(), a.GetY()),
                                           KyrSurParam(b.GetX(), b.GetY()));
    edge->GetCurve()->AddCurve(pline);
    face->AddBoundingCell(CellItf(edge), orientation, loop, pline);
    return pline;
  }
  // The code raised by making and running a remover of `cell` (0 when none), and its answer.
  int RemoveCode(KyrCell* cell, int* answer) {
    KyrTopData data(configuration_);
    return KyrTestModel::CodeOf([&] {
      KyrTopToolsRemoveCellFromBody* op =
          KyrCreateTopToolsRemoveCellFromBody(brep_.BodyItf(), cell, data);
      if (!op) return;
      struct Releaser {
        KyrTopToolsRemoveCellFromBody* op;
        ~Releaser() { op->Release(); }
      } releaser{op};
      *answer = op->RunOperator();
    });
  }

  // The code raised by making and running a remover of `cell`; 0 when none.
  int RemoveCode(KyrCell* cell) {
    int answer = 0;
    return RemoveCode(cell, &answer);
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
  KyrPlane* plane_ = nullptr;
};

TEST_F(KyrTopToolsRemoveCellTest, FaceWithThreeOrFourEdges_Raises0x20009AndStaysInItsShell) {
  const std::vector<std::vector<std::pair<double, double>>> loops = {
      {{0, 0}, {1, 0}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  for (const auto& corners : loops) {
    KyrVqFace* face = FaceInShell(corners);
    EXPECT_EQ(RemoveCode(CellItf(face)), 0x20009) << corners.size() << " edges";
    short orientation = 2;
    EXPECT_TRUE(shell_->Owns(CellItf(face), &orientation));
    EXPECT_EQ(orientation, 1);
  }
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
}

TEST_F(KyrTopToolsRemoveCellTest, FaceOutsideAnyShell_Raises0x20009) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {0, 1}}});
  EXPECT_EQ(RemoveCode(CellItf(face)), 0x20009);
}

TEST_F(KyrTopToolsRemoveCellTest, VertexOrNull_RefusedAtCreation) {
  KyrTopData data(configuration_);
  KyrCell* vertex = CellItf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  EXPECT_EQ(KyrTestModel::CodeOf(
                [&] { KyrCreateTopToolsRemoveCellFromBody(brep_.BodyItf(), vertex, data); }),
            0x20007);
  EXPECT_EQ(KyrCreateTopToolsRemoveCellFromBody(brep_.BodyItf(), nullptr, data), nullptr);
  EXPECT_EQ(KyrCreateTopToolsRemoveCellFromBody(nullptr, vertex, data), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// The middle edge of the wire (0,0,0)-(1,0,0)-(1,1,0)-(1,1,1) goes: it leaves the wire, its
// two vertices become one, which the two edges left share, and it leaves the factory.
TEST_F(KyrTopToolsRemoveCellTest, EdgeOfAWire_LeavesTheWireAndItsVerticesBecomeOne) {
  KyrVqWire* wire = brep_.MakeWire();
  KyrVqEdge* first = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* last = brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1));
  KyrCell* edge = CellItf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  ForgetOwedMembersMet();
  EXPECT_EQ(RemoveCode(edge), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(wire->GetNbCellUses(), 2);
  KyrVertex* firstStart = nullptr;
  KyrVertex* firstEnd = nullptr;
  KyrVertex* lastStart = nullptr;
  KyrVertex* lastEnd = nullptr;
  first->GetVertices(&firstStart, &firstEnd);
  last->GetVertices(&lastStart, &lastEnd);
  ASSERT_NE(firstEnd, nullptr);
  EXPECT_EQ(firstEnd, lastStart);
  EXPECT_NE(firstStart, lastEnd);
}

// The sliver goes: its first edge takes the merged curve of both edges and stands in the loop
// of the face above in place of the second edge, used the other way; both squares keep their
// area and the first edge runs on each square's own p-line.
TEST_F(KyrTopToolsRemoveCellTest, SliverFace_LeavesWithItsTwoEdgesMergedIntoTheFirst) {
  const Sliver f = MakeSliver();
  KyrEdgeCurve* firstCurve = f.first->GetCurve();
  KyrEdgeCurve* secondCurve = f.second->GetCurve();
  KyrPCurve* firstOnBelow = f.first->GetGeometryOnFace(FaceItf(f.below), 2);
  ASSERT_NE(firstOnBelow, nullptr);
  ForgetOwedMembersMet();
  int answer = -1;
  ASSERT_EQ(RemoveCode(CellItf(f.sliver), &answer), 0);
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(NoOwedMemberMet());

  // The sliver left the shell and the factory (it is gone: only the squares are asked of).
  EXPECT_EQ(shell_->GetNbCellUses(), 2);
  EXPECT_TRUE(shell_->Owns(CellItf(f.below)));
  EXPECT_TRUE(shell_->Owns(CellItf(f.above)));
  KyrEdgeCurve* merged = f.first->GetCurve();
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged, firstCurve);
  EXPECT_TRUE(merged->HasCurve(firstCurve));
  EXPECT_TRUE(merged->HasCurve(secondCurve));
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  f.first->GetVerticesPointsOnEdgeCurve(&start, &end);
  ASSERT_TRUE(start && end);
  EXPECT_EQ(start->GetEdgeCurve(), merged);
  EXPECT_EQ(end->GetEdgeCurve(), merged);
  EXPECT_LT(start->GetMathPoint().DistanceTo(P(1, 1)), 1e-9);
  EXPECT_LT(end->GetMathPoint().DistanceTo(P(0, 1)), 1e-9);

  KyrVqLoop* aboveLoop = KyrTestBrep::Loops(f.above).at(0);
  short orientation = 0;
  EXPECT_GT(aboveLoop->GetCellRank(CellItf(f.first), &orientation), 0);
  EXPECT_EQ(orientation, -1);
  EXPECT_EQ(aboveLoop->GetCellRank(CellItf(f.second)), 0);
  EXPECT_EQ(aboveLoop->GetNbCellUses(), 4);
  EXPECT_EQ(f.first->GetSideOnFace(FaceItf(f.above)), -1);
  EXPECT_EQ(f.first->GetGeometryOnFace(FaceItf(f.above), -1), f.secondOnAbove);
  EXPECT_EQ(f.first->GetGeometryOnFace(FaceItf(f.below), 1), firstOnBelow);
  EXPECT_NEAR(f.below->CalcArea(), 1.0, 1e-9);
  EXPECT_NEAR(f.above->CalcArea(), 1.0, 1e-9);
}

// When the two edges cannot be merged (here the second one's points stand at one parameter),
// the remover answers 1 and the body is left as it was: the sliver stays in its shell and the
// first edge keeps its curve.
TEST_F(KyrTopToolsRemoveCellTest, SliverWhoseEdgesCannotMerge_Answers1AndStaysInItsShell) {
  const Sliver f = MakeSliver();
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  f.second->GetVerticesPointsOnEdgeCurve(&start, &end);
  f.second->SetVerticesPointsOnEdgeCurve(start, start);
  KyrEdgeCurve* firstCurve = f.first->GetCurve();
  int answer = -1;
  ASSERT_EQ(RemoveCode(CellItf(f.sliver), &answer), 0);
  EXPECT_EQ(answer, 1);
  EXPECT_TRUE(shell_->Owns(CellItf(f.sliver)));
  EXPECT_EQ(shell_->GetNbCellUses(), 3);
  EXPECT_EQ(f.first->GetCurve(), firstCurve);
  EXPECT_GT(KyrTestBrep::Loops(f.above).at(0)->GetCellRank(CellItf(f.second)), 0);
}

}  // namespace
