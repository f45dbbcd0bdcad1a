// Borders shared by two cells, and the split of an edge at a parameter.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrMacroPoint.h"
#include "KyrRawColl.h"
#include "KyrTopSharpness.h"
#include "KyrVqLoop.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestCoplanarSquares.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "TopologicalBasic.h"

namespace {

KyrCell* Itf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }
KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

// A flat 2 x 2 grid of unit squares in one shell: neighbours share an edge; diagonal squares
// share only the centre vertex, found at depth 2 and not at depth 1. Two edges share their
// common end; cells of different dimensions raise 0x20002.
TEST(TopologicalBasicCellsTest, CommonBorderCellsAtDepthOneAndTwo) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep grid(factory);
  std::vector<KyrVqFace*> squares;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{1.0, 0.0}, std::pair{0.0, 1.0},
                             std::pair{1.0, 1.0}}) {
    squares.push_back(grid.MakeFace(KyrMathPoint(x, y, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  }
  KyrListPtrKyrCell cells;
  TopologicalBasic::GetCommonBorderCells(Itf(squares[0]), Itf(squares[1]), 1, cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], static_cast<KyrCell*>(EdgeItf(
                          grid.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)))));
  KyrListPtrKyrCell diagonal;
  TopologicalBasic::GetCommonBorderCells(Itf(squares[0]), Itf(squares[3]), 1, diagonal);
  EXPECT_EQ(diagonal.Size(), 0);
  TopologicalBasic::GetCommonBorderCells(Itf(squares[0]), Itf(squares[3]), 2, diagonal);
  ASSERT_EQ(diagonal.Size(), 1);
  EXPECT_EQ(diagonal[1], grid.Vertex(KyrMathPoint(1, 1, 0))->GetInterface());
  KyrListPtrKyrCell ends;
  TopologicalBasic::GetCommonBorderCells(
      EdgeItf(grid.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))),
      EdgeItf(grid.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))), 1, ends);
  ASSERT_EQ(ends.Size(), 1);
  EXPECT_EQ(ends[1], grid.Vertex(KyrMathPoint(1, 0, 0))->GetInterface());
  EXPECT_EQ(KyrTestModel::CodeOf([&] {
              TopologicalBasic::GetCommonBorderCells(
                  Itf(squares[0]), EdgeItf(grid.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))),
                  1, ends);
            }),
            0x20002);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Splitting the edge (0,0,0)-(2,0,0) at the middle of its line: the edge now ends at the new
// vertex and the new edge runs from there to the old end, each on its own half of the curve.
TEST(TopologicalBasicCellsTest, SplitEdgeAtPoint_TwoHalves) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrVertex* oldStart = nullptr;
  KyrVertex* oldEnd = nullptr;
  EdgeItf(edge)->GetVertices(&oldStart, &oldEnd);
  KyrEdge* first = nullptr;
  KyrVertex* middle = nullptr;
  KyrEdge* second = nullptr;
  TopologicalBasic::SplitEdgeAtPoint(brep.BodyItf(), EdgeItf(edge), KyrCrvParam(0.5), first,
                                     middle, second);
  ASSERT_NE(middle, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first, EdgeItf(edge));
  KyrVertex* a = nullptr;
  KyrVertex* b = nullptr;
  first->GetVertices(&a, &b);
  EXPECT_EQ(a, oldStart);
  EXPECT_EQ(b, middle);
  second->GetVertices(&a, &b);
  EXPECT_EQ(a, middle);
  EXPECT_EQ(b, oldEnd);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqEdge(second)->GetCurve(), edge->GetCurve());
  KyrMathPoint from;
  KyrMathPoint to;
  KyrTopTools::EvalExtremities(first, from, to);
  EXPECT_NEAR(from.DistanceTo(KyrMathPoint(0, 0, 0)), 0.0, 1e-12);
  EXPECT_NEAR(to.DistanceTo(KyrMathPoint(1, 0, 0)), 0.0, 1e-12);
  KyrTopTools::EvalExtremities(second, from, to);
  EXPECT_NEAR(from.DistanceTo(KyrMathPoint(1, 0, 0)), 0.0, 1e-12);
  EXPECT_NEAR(to.DistanceTo(KyrMathPoint(2, 0, 0)), 0.0, 1e-12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  TopologicalBasic::SplitEdgeAtPoint(nullptr, EdgeItf(edge), KyrCrvParam(0.5), first, middle,
                                     second);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// In an open box shell: a face's domain is the shell, with the face's orientation; a border
// edge has a side against the shell, an inner edge (two faces) none.
TEST(TopologicalBasicCellsTest, DomainAndSideAgainstAShell) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqShell* shell = brep.MakeOpenShell();
  auto* shellItf = static_cast<KyrDomain*>(shell->GetInterface());
  KyrVqFace* bottom = brep.Faces()[0];
  short orientation = 0;
  EXPECT_EQ(TopologicalBasic::GetDomain(brep.BodyItf(), Itf(bottom), &orientation), shellItf);
  EXPECT_EQ(orientation, 1);
  EXPECT_EQ(TopologicalBasic::GetDomain(nullptr, Itf(bottom), &orientation), nullptr);
  KyrVqEdge* border = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqEdge* inner = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const short side = TopologicalBasic::GetSideEdgeVsShell(brep.BodyItf(), shellItf,
                                                          EdgeItf(border));
  EXPECT_TRUE(side == 1 || side == -1) << side;
  EXPECT_EQ(TopologicalBasic::GetSideEdgeVsShell(brep.BodyItf(), shellItf, EdgeItf(inner)), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face that the edge bounds is its own answer; otherwise the only face of the edge that
// shares an edge with it. An edge made on a curve from two points runs between new vertices
// there; a null loop is a null report.
TEST(TopologicalBasicCellsTest, AdjacentFaceAndConstructions) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep grid(factory);
  const std::vector<KyrVqFace*> squares = KyrTestMakeGridOfSquares(grid);
  ASSERT_EQ(squares.size(), 4u);
  KyrEdge* right = EdgeItf(grid.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(2, 1, 0)));
  auto face = [&](int k) { return static_cast<KyrFace*>(squares[k]->GetInterface()); };
  EXPECT_EQ(TopologicalBasic::GetAdjacentFace(right, face(1), grid.BodyItf(), 0), face(1));
  EXPECT_EQ(TopologicalBasic::GetAdjacentFace(right, face(0), grid.BodyItf(), 0), face(1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  KyrEdgeCurve* curve = grid.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetCurve();
  KyrPointOnEdgeCurve* start =
      factory.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.25), curve);
  KyrPointOnEdgeCurve* end =
      factory.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.75), curve);
  KyrEdge* made = TopologicalBasic::CreateEdge(grid.BodyItf(), curve, 1, start, end);
  ASSERT_NE(made, nullptr);
  KyrMathPoint from;
  KyrMathPoint to;
  KyrTopTools::EvalExtremities(made, from, to);
  EXPECT_NEAR(from.DistanceTo(KyrMathPoint(0.25, 0, 0)), 0.0, 1e-12);
  EXPECT_NEAR(to.DistanceTo(KyrMathPoint(0.75, 0, 0)), 0.0, 1e-12);
  EXPECT_EQ(TopologicalBasic::CreateEdge(grid.BodyItf(), curve, 1, start, nullptr), nullptr);
  EXPECT_EQ(TopologicalBasic::CreateVertex(nullptr, start), nullptr);
  TopologicalBasic::Done(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// In a grid of four squares, the edge x = 2 of the lower right square bounds that square only;
// the upper left square shares no edge with it (only a corner): no adjacent face.
TEST(TopologicalBasicCellsTest, AdjacentFace_TwoFacesAwayIsNone) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep grid(factory);
  const std::vector<KyrVqFace*> squares = KyrTestMakeGridOfSquares(grid);
  ASSERT_EQ(squares.size(), 4u);
  auto face = [&](int k) { return static_cast<KyrFace*>(squares[k]->GetInterface()); };
  KyrEdge* side = EdgeItf(grid.Edge(KyrMathPoint(2, 0, 0), KyrMathPoint(2, 1, 0)));
  EXPECT_EQ(TopologicalBasic::GetAdjacentFace(side, face(2), grid.BodyItf(), 0), nullptr);
  // The upper right square shares the edge y = 1 with the lower right one: that one is found.
  EXPECT_EQ(TopologicalBasic::GetAdjacentFace(side, face(3), grid.BodyItf(), 0), face(1));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A cube corner bounds three edges (with its side on each) and, through them, three faces;
// a cube edge borders its face through a loop and not a face it does not bound; the highest
// domain of a cube is its lump, of an open shell the shell; a side outside 1, -1 and 2 raises
// 0x20007.
TEST(TopologicalBasicCellsTest, BoundedCellsDomainsAndSides) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto* corner = static_cast<KyrVertex*>(brep.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
  KyrListPtrKyrCell edges;
  KyrRawCollint sides;
  KyrListPtrKyrCell faces;
  TopologicalBasic::GetAllBnddCell(corner, brep.BodyItf(), edges, sides, faces);
  EXPECT_EQ(edges.Size(), 3);
  ASSERT_EQ(sides.Size(), 3);
  for (int i = 1; i <= sides.Size(); ++i) EXPECT_TRUE(sides[i] == 1 || sides[i] == -1);
  EXPECT_EQ(faces.Size(), 3);
  TopologicalBasic::GetAllBnddCell(nullptr, brep.BodyItf(), edges, sides, faces);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqFace* bounded = nullptr;
  KyrVqFace* other = nullptr;
  for (KyrVqFace* face : cube.faces) {
    if (KyrTestBrep::PLineOf(edge, face)) {
      bounded = face;
    } else {
      other = face;
    }
  }
  KyrDomain* loop = TopologicalBasic::GetDomainOfBorderCell(EdgeItf(edge), Itf(bounded));
  ASSERT_NE(loop, nullptr);
  EXPECT_NE(KyrOrxTopologyImpl::GetImplementVqLoop(loop), nullptr);
  EXPECT_EQ(TopologicalBasic::GetDomainOfBorderCell(brep.BodyItf(), EdgeItf(edge), Itf(other)),
            nullptr);
  EXPECT_EQ(TopologicalBasic::GetMaxLowDim(brep.BodyItf()), 3);
  EXPECT_EQ(TopologicalBasic::GetMaxLowDim(nullptr), 0);
  KyrTestBrep open(factory);
  open.MakeOpenShell();
  EXPECT_EQ(TopologicalBasic::GetMaxLowDim(open.BodyItf()), 2);
  KyrListPtrKyrCell onSide;
  EXPECT_EQ(KyrTestModel::CodeOf([&] {
              TopologicalBasic::GetBoundedCellsOnSide(EdgeItf(edge), 5, brep.BodyItf(), onSide);
            }),
            0x20007);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The smooth records of an edge are copied onto another edge, its sharp ones are not.
TEST(TopologicalBasicCellsTest, DuplicateSharpnessDataLeavesSharpRecordsOut) {
  ForgetOwedMembersMet();
  for (const short continuity : {KyrTopSharpness::kSmooth, KyrTopSharpness::kSharp}) {
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const KyrTestBrep::Solid cube = brep.MakeClosedCube();
    KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqEdge* copy = brep.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
    std::vector<KyrFace*> faces;
    for (KyrVqFace* face : cube.faces)
      if (KyrTestBrep::PLineOf(edge, face)) faces.push_back(static_cast<KyrFace*>(Itf(face)));
    ASSERT_EQ(faces.size(), 2u);
    edge->SetSharpness(faces[0], faces[1], continuity, 1, nullptr, 0.0);
    TopologicalBasic::DuplicateSharpnessDataForEdgeAndVertices(EdgeItf(edge), EdgeItf(copy));
    EXPECT_EQ(copy->HasSharpnessData() != nullptr, continuity == KyrTopSharpness::kSmooth);
    TopologicalBasic::DuplicateSharpnessDataForEdgeAndVertices(nullptr, EdgeItf(copy));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A new edge on a curve gets a new start vertex at its point and an existing end vertex,
// whose macro point receives the end point.
TEST(TopologicalBasicCellsTest, CreateBorder_NewAndGivenVertices) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrEdgeCurve* curve = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetCurve();
  KyrPointOnEdgeCurve* a =
      factory.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.25), curve);
  KyrPointOnEdgeCurve* b =
      factory.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.5), curve);
  KyrVqEdge* edge =
      KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
  edge->SetCurve(curve, 1);
  KyrVertex* start = nullptr;
  KyrVertex* end = static_cast<KyrVertex*>(brep.Vertex(KyrMathPoint(0.5, 5, 0))->GetInterface());
  TopologicalBasic::CreateBorder(brep.BodyItf(), EdgeItf(edge), a, b, start, end);
  ASSERT_NE(start, nullptr);
  KyrVertex* first = nullptr;
  KyrVertex* last = nullptr;
  EdgeItf(edge)->GetVertices(&first, &last);
  EXPECT_EQ(first, start);
  EXPECT_EQ(last, end);
  auto* macro = static_cast<KyrMacroPoint*>(
      KyrOrxTopologyImpl::GetImplementVqVertex(end)->GetPoint());
  EXPECT_NE(macro->Locate(b), 0);
  KyrMathPoint from;
  KyrMathPoint to;
  KyrTopTools::EvalExtremities(EdgeItf(edge), from, to);
  EXPECT_NEAR(from.DistanceTo(KyrMathPoint(0.25, 0, 0)), 0.0, 1e-12);
  EXPECT_NEAR(to.DistanceTo(KyrMathPoint(0.5, 0, 0)), 0.0, 1e-12);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
