// The position of a surface point against a loop on a plane: inside, outside its box, on one
// edge or at a corner, with the boundary edges met and the point's parameters on them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrTestOwedMembers.h"

#include <vector>

namespace {

// One query point in the unit square's parameters with the answer expected for it. The mode
// matters at a corner, where two edges meet: (1, 0) yields both edges with KyrSubdBooleanTrue and
// a single one with KyrSubdBooleanFalse.
struct PointRow {
  const char* name;
  double u, v;
  KyrSubdBoolean mode;
  KyrSubdPosition position;
  // Length expected of both output arrays, so the In and Out rows carry 0.
  int hits;
};
void PrintTo(const PointRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopPositionTest : public ::testing::TestWithParam<PointRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  // Declared ahead of brep_, which is built from it: members are constructed in declaration order,
  // so swapping the two would hand brep_ a factory not yet constructed.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Points, KyrVqLoopPositionTest,
    ::testing::Values(
        PointRow{"Inside", 0.5, 0.5, KyrSubdBooleanFalse, KyrSubdPositionIn, 0},
        PointRow{"OutsideTheBox", 2, 2, KyrSubdBooleanFalse, KyrSubdPositionOut, 0},
        PointRow{"InTheBoxOutsideTheLoop", 0.5, 1.5, KyrSubdBooleanTrue, KyrSubdPositionOut, 0},
        PointRow{"OnTheFirstEdge", 0.25, 0, KyrSubdBooleanTrue, KyrSubdPositionBoundary, 1},
        PointRow{"OnTheThirdEdge", 0.5, 1, KyrSubdBooleanFalse, KyrSubdPositionBoundary, 1},
        PointRow{"CornerEveryHit", 1, 0, KyrSubdBooleanTrue, KyrSubdPositionBoundary, 2},
        PointRow{"CornerFirstHit", 1, 0, KyrSubdBooleanFalse, KyrSubdPositionBoundary, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The plane passes through the origin with unit axes along x and y, so the surface parameters of a
// point equal its plane coordinates and the rows read as positions against the square from (0, 0)
// to (1, 1). Both cache arguments are null here; the call must answer without them.
TEST_P(KyrVqLoopPositionTest, MathematicalCalculatePosition_PlacesThePointAndNamesItsEdges) {
  const PointRow& row = GetParam();
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  KyrSubdArrayBoundingEdgeP edges;
  KyrSubdArrayCrvParam params;
  // Starts Unset so that the later check for False proves that the call wrote it.
  KyrSubdBoolean inGap = KyrSubdBooleanUnset;
  const double tolerance = factory_.GetResolution();
  EXPECT_EQ(loop->MathematicalCalculatePosition(KyrSurParam(row.u, row.v), row.mode, tolerance,
                                                &edges, &params, nullptr, nullptr, &inGap),
            row.position);
  EXPECT_EQ(inGap, KyrSubdBooleanFalse);
  // Must be fatal: the checks below index edges[0] and params[0], which exist only when the count
  // is right.
  ASSERT_EQ(edges.GetCount(), row.hits);
  EXPECT_EQ(params.GetCount(), row.hits);
  for (int i = 0; i < edges.GetCount(); ++i) EXPECT_EQ(edges[i]->ReturnEdgeDomain(), loop);
  // Two rows get in: OnTheFirstEdge with u = 0.25 and CornerFirstHit with u = 1. CornerEveryHit
  // also has v = 0 but reports two edges, so it is left to the count checks.
  if (row.position == KyrSubdPositionBoundary && row.hits == 1 && row.v == 0) {
    // The first edge runs from (0, 0) to (1, 0) on a p-line of parameters 0 to 1.
    EXPECT_EQ(edges[0], loop->GetFirstEdge());
    EXPECT_NEAR(params[0].GetParam(), row.u, 1e-9);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Both caches start null and are passed by address. The first call allocates them, the second
// finds them filled and must keep the same array, which the address comparison shows. The arrays
// then belong to the caller, who frees them with delete[].
TEST_F(KyrVqLoopPositionTest, MathematicalCalculatePosition_FillsTheCachesOnceForTheCaller) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  KyrSubdArrayBoundingEdgeP edges;
  KyrSubdArrayCrvParam params;
  KyrPCurve** pcurves = nullptr;
  KyrCrvParam* parameters = nullptr;
  const double tolerance = factory_.GetResolution();
  EXPECT_EQ(
      loop->MathematicalCalculatePosition(KyrSurParam(0.5, 0.5), KyrSubdBooleanFalse, tolerance,
                                          &edges, &params, &pcurves, &parameters, nullptr),
      KyrSubdPositionIn);
  ASSERT_NE(pcurves, nullptr);
  ASSERT_NE(parameters, nullptr);
  KyrPCurve** kept = pcurves;
  EXPECT_EQ(
      loop->MathematicalCalculatePosition(KyrSurParam(0.5, 0.5), KyrSubdBooleanFalse, tolerance,
                                          &edges, &params, &pcurves, &parameters, nullptr),
      KyrSubdPositionIn);
  EXPECT_EQ(pcurves, kept) << "a filled cache is used as it is";
  delete[] pcurves;
  delete[] parameters;
}

// The answer depends on which loop is the receiver. A full loop asked about an ordinary one says
// Out, while an ordinary loop asked about the full one raises 0x2000e. A null argument raises
// 0x2000d instead, so the two codes tell a null loop from one without edges.
TEST_F(KyrVqLoopPositionTest, MathematicalCalculatePosition_OfAnyLoopAgainstAFullLoopIsOut) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  KyrVqLoop* full = brep_.Body()->CreateLoopInContainer(KyrLocationFull);
  EXPECT_EQ(full->MathematicalCalculatePosition(loop), KyrSubdPositionOut);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { full->MathematicalCalculatePosition(nullptr); }),
            0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { loop->MathematicalCalculatePosition(full); }), 0x2000eu)
      << "the other loop has no first edge";
}

namespace {

TEST_F(KyrVqLoopPositionTest, MathematicalCalculatePosition_OfALoopLeftWithoutEdgesIsUnknown) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  while (KyrSubdBoundingEdge* edge = loop->GetFirstEdge()) loop->RemoveEdge(edge);
  // The loop above asks for the first edge again after each removal and ends on null, so it relies
  // on RemoveEdge really unlinking that edge. The point (0, 0) was a corner of the square; with no
  // edge left the answer is Unknown rather than Out, and both arrays stay empty.
  ASSERT_EQ(loop->GetNbEdges(), 0);
  KyrSubdArrayBoundingEdgeP edges;
  KyrSubdArrayCrvParam params;
  EXPECT_EQ(loop->MathematicalCalculatePosition(KyrSurParam(0, 0), KyrSubdBooleanTrue,
                                                factory_.GetResolution(), &edges, &params, nullptr,
                                                nullptr, nullptr),
            KyrSubdPositionUnknown);
  EXPECT_EQ(edges.GetCount(), 0);
  EXPECT_EQ(params.GetCount(), 0);
}

}  // namespace

// Another loop placed against the unit square from ten samples along its edges: the first
// sample In or Out decides; an edge lying on one edge of the square stays Boundary on it.
struct LoopRow {
  const char* name;
  // Corners in order around the loop, as (u, v) pairs; the last one joins back to the first.
  std::vector<std::pair<double, double>> corners;
  KyrSubdPosition position;
};
void PrintTo(const LoopRow& row, std::ostream* os) { *os << row.name; }

class KyrVqLoopPositionOfLoopTest : public ::testing::TestWithParam<LoopRow> {
 protected:
  // Builds a new face in the same body at every call, on the same plane with the same axes, so
  // that loops from different calls share one parameter frame and can be compared directly. The
  // corners need not form a square.
  KyrVqLoop* SquareLoop(const std::vector<std::pair<double, double>>& corners) {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {corners});
    return KyrTestBrep::Loops(face)[0];
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// AcrossTheFirstEdge is Out although its upper half overlaps the square: its first edge runs along
// v = -0.5, so the sample that decides is outside.
INSTANTIATE_TEST_SUITE_P(
    Loops, KyrVqLoopPositionOfLoopTest,
    ::testing::Values(
        LoopRow{"Inside", {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}},
                KyrSubdPositionIn},
        LoopRow{"Outside", {{2, 2}, {3, 2}, {3, 3}, {2, 3}}, KyrSubdPositionOut},
        LoopRow{"AcrossTheFirstEdge", {{0.25, -0.5}, {0.75, -0.5}, {0.75, 0.5}, {0.25, 0.5}},
                KyrSubdPositionOut},
        LoopRow{"TheSameSquare", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, KyrSubdPositionBoundary}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrVqLoopPositionOfLoopTest, MathematicalCalculatePosition_OfAnotherLoopFromItsEdges) {
  ForgetOwedMembersMet();
  const LoopRow& row = GetParam();
  KyrVqLoop* square = SquareLoop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrVqLoop* other = SquareLoop(row.corners);
  EXPECT_EQ(square->MathematicalCalculatePosition(other), row.position);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The second call receives the caches the first one filled, and `single` still pointing at the
// square's first edge. The null found afterwards therefore shows that the output is overwritten
// even when there is no edge to name.
TEST_F(KyrVqLoopPositionOfLoopTest, MathematicalCalculatePosition_OfAnEdgeOnOneEdgeKeepsThatEdge) {
  ForgetOwedMembersMet();
  KyrVqLoop* square = SquareLoop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrVqLoop* same = SquareLoop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  KyrVqLoop* inside = SquareLoop({{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}});
  KyrSubdBoolean inGap = KyrSubdBooleanUnset;
  KyrSubdBoundingEdge* single = nullptr;
  KyrPCurve** pcurves = nullptr;
  KyrCrvParam* parameters = nullptr;
  // The first edge of the same square lies on the square's first edge, out of any gap.
  EXPECT_EQ(square->MathematicalCalculatePosition(same->GetFirstEdge(), &inGap, &pcurves,
                                                  &parameters, &single),
            KyrSubdPositionBoundary);
  EXPECT_EQ(single, square->GetFirstEdge());
  EXPECT_EQ(inGap, KyrSubdBooleanFalse);
  // An edge inside answers at its first sample and names no edge.
  EXPECT_EQ(square->MathematicalCalculatePosition(inside->GetFirstEdge(), &inGap, &pcurves,
                                                  &parameters, &single),
            KyrSubdPositionIn);
  EXPECT_EQ(single, nullptr);
  EXPECT_EQ(inGap, KyrSubdBooleanFalse);
  delete[] pcurves;
  delete[] parameters;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              square->MathematicalCalculatePosition(nullptr, &inGap, nullptr, nullptr, &single);
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}
