// The wire status in wire order: ranks, coordinates, parameters and tangents at the ends and at
// inner vertices, length, boxes and the body check, on the three-edge wire walked forwards and
// backwards and on a wire whose second edge runs against it; a null and an empty wire.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"
#include "KyrWireStatusExt.h"

namespace {
// Absolute tolerance for computed doubles. Values that a query must leave alone or answer as empty
// are compared exactly with EXPECT_EQ instead.
constexpr double kEps = 1e-9;

// A failure here is reported at this helper's line, so callers that loop over vertices or edges
// need SCOPED_TRACE to show which index failed. The checks are non-fatal, so the loop goes on.
void ExpectNear(const KyrMathPoint& actual, const KyrMathPoint& expected) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), kEps);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), kEps);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), kEps);
}
void ExpectNear(const KyrMathVector& actual, const KyrMathVector& expected) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), kEps);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), kEps);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), kEps);
}

// Neighbouring corners are one unit apart, along x, then y, then z. This gives the wire length 3
// and a different tangent on each edge, so a mixed-up edge or vertex index shows in the results.
const std::array<KyrMathPoint, 4> kCorners = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                              KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1)};

// Dereferences its argument, so it cannot produce the null wire case; that test passes a null
// KyrWire pointer directly.
KyrWire* WireItf(KyrVqWire* wire) { return static_cast<KyrWire*>(wire->GetInterface()); }

/// How a wire of the three edges between the corners is laid out, and what its status answers.
/// Every edge's curve runs from 0 at its start vertex to 1 at its end vertex.
struct WireCase {
  // Becomes the suffix of the generated test name, so it has to be unique among the rows and made
  // of letters, digits or underscores.
  const char* name;
  /// Build: 0 the fixture's wire, 1 that wire inverted, 2 a wire along the corners whose second
  /// edge is made from (1, 1, 0) to (1, 0, 0) and used backwards.
  int layout;
  // In wire order: the backward row starts with 3 because its vertex 0 lies at (1, 1, 1).
  std::array<int, 4> vertexCorners;                      // corner index of vertex 0..3
  // 1 where the walk follows the edge's curve, -1 where it runs against it.
  std::array<short, 3> orientations;                     // of edges 1..3 in the wire
  // Slot 0 is for the edge arriving at vertex i, slot 1 for the one leaving it; an end vertex has
  // one edge, which fills both. In the third row vertex 1 has {1, 1}: edge 1 arrives at its end,
  // and edge 2, made from (1, 1, 0) to (1, 0, 0), also has its end there. Vertex 2 has {0, 0}, the
  // start of both edges around it.
  std::array<std::array<double, 2>, 4> params;           // GetVertexParamOnEdgeCurve(i)
  // Directions of the walk, not of the curve. In the third row the second curve points along -y,
  // but its orientation -1 turns the expected tangent back to +y.
  std::array<std::array<KyrMathVector, 2>, 4> tangents;  // GetTangent(i)
};
void PrintTo(const WireCase& row, std::ostream* out) { *out << row.name; }

// Must stay above kWireCases, which copies and negates these vectors: namespace-scope objects in
// one source file are initialized in the order they are defined.
const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
// Inverting reverses the edge order and each orientation, so the backward row is the forward one
// read from the end, with each pair swapped and the tangents negated. Its vertex 1 has {0, 1}: the
// z edge is left at its start, the y edge entered at its end.
const WireCase kWireCases[] = {
    {"Forward",
     0,
     {0, 1, 2, 3},
     {1, 1, 1},
     {{{0, 0}, {1, 0}, {1, 0}, {1, 1}}},
     {{{kX, kX}, {kX, kY}, {kY, kZ}, {kZ, kZ}}}},
    {"Backward",
     1,
     {3, 2, 1, 0},
     {-1, -1, -1},
     {{{1, 1}, {0, 1}, {0, 1}, {0, 0}}},
     {{{-kZ, -kZ}, {-kZ, -kY}, {-kY, -kX}, {-kX, -kX}}}},
    {"SecondEdgeReversed",
     2,
     {0, 1, 2, 3},
     {1, -1, 1},
     {{{0, 0}, {1, 1}, {0, 0}, {1, 1}}},
     {{{kX, kX}, {kX, kY}, {kY, kZ}, {kZ, kZ}}}},
};

class KyrWireStatusExtTest : public ::testing::TestWithParam<WireCase> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  // Runs after each test of each row, so the out-of-range queries in the tests must not raise this
  // count either.
  void TearDown() override { EXPECT_EQ(KyrOrxnullHooks::Count(), 0); }
  KyrVqWire* MakeWire(int layout) {
    if (layout == 0 || layout == 1) {
      KyrVqWire* wire = brep_.MakeWire();
      if (layout == 1) wire->Invert();
      return wire;
    }
    // The second edge is made from corner 2 to corner 1 and added with -1, so the walk still goes
    // through corners 0, 1, 2, 3 and only the parameters differ from the forward wire.
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep_.Edge(kCorners[0], kCorners[1]), 1);
    wire->AddCellImpl(brep_.Edge(kCorners[2], kCorners[1]), -1);
    wire->AddCellImpl(brep_.Edge(kCorners[2], kCorners[3]), 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }
  // Declared before brep_, which is constructed from it and is destroyed before it.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrWireStatusExtTest, RanksAndCoordinates_FollowWireOrder) {
  const WireCase& row = GetParam();
  KyrVqWire* wire = MakeWire(row.layout);
  KyrWireStatusExt status(WireItf(wire));
  ASSERT_EQ(status.GetNumberOfEdges(), 3);

  short first = 0;
  short last = 0;
  // Edges are counted from 1 and vertices from 0, so three edges have the ranks 1 to 3 and their
  // vertices 0 to 3.
  EXPECT_EQ(status.GetFirstEdge(first), wire->GetCellImplGeom(1)->GetInterface());
  EXPECT_EQ(status.GetLastEdge(last), wire->GetCellImplGeom(3)->GetInterface());
  EXPECT_EQ(first, row.orientations[0]);
  EXPECT_EQ(last, row.orientations[2]);
  for (int i = 0; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const KyrMathPoint& corner = kCorners[row.vertexCorners[i]];
    // Compares pointers, not positions: the status has to return the wire's own vertex, the one
    // the fixture holds for that corner.
    EXPECT_EQ(status.GetVertex(i), brep_.Vertex(corner)->GetInterface());
    ExpectNear(status.GetVertexCoord(i), corner);
  }
  EXPECT_EQ(status.GetFirstVertex(), status.GetVertex(0));
  EXPECT_EQ(status.GetLastVertex(), status.GetVertex(3));
  ExpectNear(status.GetFirstCoord(), kCorners[row.vertexCorners[0]]);
  ExpectNear(status.GetLastCoord(), kCorners[row.vertexCorners[3]]);
  EXPECT_EQ(status.GetVertex(-1), nullptr);
  EXPECT_EQ(status.GetVertex(4), nullptr);
  EXPECT_EQ(status.GetVertexCoord(4), KyrMathPoint());
}

TEST_P(KyrWireStatusExtTest, ParametersAndTangents_OnTheEdgesAroundEachVertex) {
  const WireCase& row = GetParam();
  KyrWireStatusExt status(WireItf(MakeWire(row.layout)));
  for (int i = 0; i <= 3; ++i) {
    SCOPED_TRACE(i);
    // Outside the range 0 to 1 of the edge parameters, so an output that is not written fails the
    // comparison.
    KyrCrvParam before(-5.0);
    KyrCrvParam after(-5.0);
    status.GetVertexParamOnEdgeCurve(i, before, after);
    EXPECT_NEAR(before.GetParam(), row.params[i][0], kEps);
    EXPECT_NEAR(after.GetParam(), row.params[i][1], kEps);
    KyrMathVector arriving;
    KyrMathVector leaving;
    status.GetTangent(i, arriving, leaving);
    ExpectNear(arriving, row.tangents[i][0]);
    ExpectNear(leaving, row.tangents[i][1]);
  }
  // Slot 0 serves for both ends, because the two slots of an end vertex are equal.
  EXPECT_NEAR(status.GetFirstParamOnEdgeCurve().GetParam(), row.params[0][0], kEps);
  EXPECT_NEAR(status.GetLastParamOnEdgeCurve().GetParam(), row.params[3][0], kEps);
  ExpectNear(status.GetFirstTangent(), row.tangents[0][0]);
  ExpectNear(status.GetLastTangent(), row.tangents[3][0]);

  // Outside 0..n the outputs are left as they are.
  KyrCrvParam before(-5.0);
  KyrCrvParam after(-5.0);
  status.GetVertexParamOnEdgeCurve(4, before, after);
  EXPECT_EQ(before.GetParam(), -5.0);
  EXPECT_EQ(after.GetParam(), -5.0);
  KyrMathVector arriving(7, 7, 7);
  KyrMathVector leaving(7, 7, 7);
  status.GetTangent(-1, arriving, leaving);
  EXPECT_EQ(arriving, KyrMathVector(7, 7, 7));
  EXPECT_EQ(leaving, KyrMathVector(7, 7, 7));
}

TEST_P(KyrWireStatusExtTest, LengthBoxesAndMaxDimension_OfTheUnitSteps) {
  const WireCase& row = GetParam();
  KyrWireStatusExt status(WireItf(MakeWire(row.layout)));
  EXPECT_NEAR(status.GetLength(), 3.0, kEps);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    // Edge i runs between vertices i - 1 and i in wire order.
    const KyrMathPoint& a = kCorners[row.vertexCorners[i - 1]];
    const KyrMathPoint& b = kCorners[row.vertexCorners[i]];
    const KyrMathBox box = status.GetBoundingBox(i);
    ASSERT_FALSE(box.IsEmpty());
    // Low and high are taken per axis because the walk may descend: backwards, edge 1 goes from
    // (1, 1, 1) to (1, 1, 0), and its low corner is still (1, 1, 0). Such a box is flat in two
    // axes but does not count as empty.
    ExpectNear(box.GetLow(),
               KyrMathPoint(std::min(a.GetX(), b.GetX()), std::min(a.GetY(), b.GetY()),
                            std::min(a.GetZ(), b.GetZ())));
    ExpectNear(box.GetHigh(),
               KyrMathPoint(std::max(a.GetX(), b.GetX()), std::max(a.GetY(), b.GetY()),
                            std::max(a.GetZ(), b.GetZ())));
  }
  // Boxes go by edge rank, so 0 is already out of range here although it is a valid vertex index.
  EXPECT_TRUE(status.GetBoundingBox(0).IsEmpty());
  EXPECT_TRUE(status.GetBoundingBox(4).IsEmpty());
  const KyrMathBox whole = status.GetBoundingBox();
  ExpectNear(whole.GetLow(), KyrMathPoint(0, 0, 0));
  ExpectNear(whole.GetHigh(), KyrMathPoint(1, 1, 1));
  // The largest side of the whole box, not its diagonal, which would be about 1.732.
  EXPECT_NEAR(status.GetMaxDimension(), 1.0, kEps);
}

INSTANTIATE_TEST_SUITE_P(Wires, KyrWireStatusExtTest, ::testing::ValuesIn(kWireCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The extent that decides the maximal dimension is the largest one, whichever axis it is on.
TEST(KyrWireStatusExtShapeTest, LongestExtentOnY_MaxDimensionIsIt) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqWire* wire = brep.Body()->CreateWireInContainer();
  // The steps of 0.5, 4 and 2 give a box of the same extents. The largest is on the middle axis,
  // so an answer that looks only at the first or last axis fails; the length is their sum, 6.5.
  wire->AddCellImpl(brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0.5, 0, 0)), 1);
  wire->AddCellImpl(brep.Edge(KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 4, 0)), 1);
  wire->AddCellImpl(brep.Edge(KyrMathPoint(0.5, 4, 0), KyrMathPoint(0.5, 4, 2)), 1);
  KyrWireStatusExt status(WireItf(wire));
  EXPECT_NEAR(status.GetMaxDimension(), 4.0, kEps);
  EXPECT_NEAR(status.GetLength(), 6.5, kEps);
}

TEST(KyrWireStatusExtBodyTest, WireEdgesInBody_InvalidElsewhereValid) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrWireStatusExt status(WireItf(brep.MakeWire()));
  EXPECT_EQ(status.IsBodyValid(brep.BodyItf()), 0);
  // Comes from the same factory but has its own body, so sharing a factory is not enough for the
  // wire's edges to count as present. Here 0 is the answer for the body that holds them and 1 for
  // the one that does not.
  KyrTestBrep other(factory);
  other.MakeClosedCube();
  EXPECT_EQ(status.IsBodyValid(other.BodyItf()), 1);
  EXPECT_EQ(status.IsBodyValid(nullptr), 0);
}

// Without its point on edge curve at that end, the edge leaves the answer to the vertex's own
// point.
TEST(KyrWireStatusExtCoordTest, EdgeWithoutPointAtVertex_VertexPointAnswers) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqWire* wire = brep.MakeWire();
  KyrVqEdge* first = wire->GetCellImplGeom(1);
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  first->GetVerticesPointsOnEdgeCurve(&start, &end);
  // The setter takes both ends at once, so the end point read above is handed back to keep it.
  first->SetVerticesPointsOnEdgeCurve(nullptr, end);
  KyrWireStatusExt status(WireItf(wire));
  ExpectNear(status.GetFirstCoord(), kCorners[0]);
  ExpectNear(status.GetVertexCoord(1), kCorners[1]);
}

// A null wire and a wire without edges have n = 0: every query answers its empty value.
TEST(KyrWireStatusExtEmptyTest, NoEdges_EveryQueryAnswersItsEmptyValue) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqWire* empty = brep.Body()->CreateWireInContainer();
  // The cast gives both list elements the same type; a bare nullptr would keep the list's type
  // from being deduced.
  for (KyrWire* wire : {static_cast<KyrWire*>(nullptr), WireItf(empty)}) {
    SCOPED_TRACE(wire ? "empty wire" : "null wire");
    KyrWireStatusExt status(wire);
    EXPECT_EQ(status.GetNumberOfEdges(), 0);
    short orientation = 9;
    EXPECT_EQ(status.GetFirstEdge(orientation), nullptr);
    EXPECT_EQ(status.GetLastEdge(orientation), nullptr);
    EXPECT_EQ(orientation, 9);
    EXPECT_EQ(status.GetFirstVertex(), nullptr);
    EXPECT_EQ(status.GetLastVertex(), nullptr);
    EXPECT_EQ(status.GetVertex(0), nullptr);
    EXPECT_EQ(status.GetFirstCoord(), KyrMathPoint());
    EXPECT_EQ(status.GetLastCoord(), KyrMathPoint());
    EXPECT_EQ(status.GetVertexCoord(0), KyrMathPoint());
    EXPECT_EQ(status.GetFirstParamOnEdgeCurve().GetParam(), 0.0);
    EXPECT_EQ(status.GetLastParamOnEdgeCurve().GetParam(), 0.0);
    KyrCrvParam before(-5.0);
    KyrCrvParam after(-5.0);
    status.GetVertexParamOnEdgeCurve(0, before, after);
    EXPECT_EQ(before.GetParam(), -5.0);
    EXPECT_EQ(after.GetParam(), -5.0);
    EXPECT_EQ(status.GetFirstTangent(), KyrMathVector());
    EXPECT_EQ(status.GetLastTangent(), KyrMathVector());
    KyrMathVector arriving(7, 7, 7);
    KyrMathVector leaving(7, 7, 7);
    // With n = 0, index 0 is still inside 0..n, so the tangents are overwritten with zero vectors,
    // while the parameter query above leaves its outputs at -5.
    status.GetTangent(0, arriving, leaving);
    EXPECT_EQ(arriving, KyrMathVector());
    EXPECT_EQ(leaving, KyrMathVector());
    EXPECT_EQ(status.GetLength(), 0.0);
    EXPECT_TRUE(status.GetBoundingBox(1).IsEmpty());
    EXPECT_TRUE(status.GetBoundingBox().IsEmpty());
    EXPECT_EQ(status.GetMaxDimension(), 0.0);
    EXPECT_EQ(status.IsBodyValid(brep.BodyItf()), 0);
  }
}
}  // namespace
