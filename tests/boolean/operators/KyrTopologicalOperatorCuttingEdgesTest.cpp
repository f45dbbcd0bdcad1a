// The toolbox's intersection of two cutting edges inside the face they cut: edges that cross
// inside the face give their crossing vertex, edges apart give nothing, no count is written when
// no array is asked for, and missing arguments are refused; a cutting edge touched by the
// crossing splits into its two halves.

#include <gtest/gtest.h>

#include <functional>

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "boolean/KyrToolboxTestFixture.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

template <class Itf, class Impl>
Itf* ItfOf(Impl* impl) {
  return static_cast<Itf*>(impl->GetInterface());
}

// The unit square of the plane z = 0 and, on the same plane, two triangles whose edges cut it:
// the diagonals (0.1, 0.1)-(0.9, 0.9) and (0.1, 0.9)-(0.9, 0.1), which cross at (0.5, 0.5), and
// the sides x = 0.1 and x = 0.9, which stay apart. Each cutting edge is set lying in the square
// along its p-line.
class TopCuttingEdgesTest : public KyrToolboxTestFixture<KyrTopologicalOperator> {
 protected:
  void SetUp() override {
    KyrToolboxTestFixture::SetUp();
    toolbox_ = new KyrTopologicalOperator(&factory_, data_, nullptr, nullptr);
    const KyrMathPoint o(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    square_ = brep_.MakeFace(o, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrPlane* plane = KyrTestBrep::PlaneOf(square_);
    first_ = brep_.MakeFaceOnPlane(plane, o, u, v, {{{0.1, 0.1}, {0.9, 0.9}, {0.1, 0.9}}});
    second_ = brep_.MakeFaceOnPlane(plane, o, u, v, {{{0.9, 0.1}, {0.9, 0.8}, {0.1, 0.9}}});
    Cut(Diagonal1(), first_);
    Cut(Diagonal2(), second_);
    Cut(Left(), first_);
    Cut(Right(), second_);
  }
  void Cut(KyrVqEdge* edge, KyrVqFace* made) {
    KyrPLine* pline = KyrTestBrep::PLineOf(edge, made);
    ASSERT_NE(pline, nullptr);
    toolbox_->SetCutting(ItfOf<KyrFace>(square_), ItfOf<KyrEdge>(edge), pline);
  }
  KyrVqEdge* Diagonal1() { return brep_.Edge({0.1, 0.1, 0}, {0.9, 0.9, 0}); }
  KyrVqEdge* Diagonal2() { return brep_.Edge({0.1, 0.9, 0}, {0.9, 0.1, 0}); }
  KyrVqEdge* Left() { return brep_.Edge({0.1, 0.9, 0}, {0.1, 0.1, 0}); }
  KyrVqEdge* Right() { return brep_.Edge({0.9, 0.1, 0}, {0.9, 0.8, 0}); }

  KyrTestBrep brep_{factory_};
  KyrVqFace* square_ = nullptr;
  KyrVqFace* first_ = nullptr;
  KyrVqFace* second_ = nullptr;
};

TEST_F(TopCuttingEdgesTest, CrossingDiagonals_OneVertexAtTheCrossing) {
  int vertexCount = -1, edgeCount = -1;
  KyrVertex** vertices = nullptr;
  KyrEdge** edges = nullptr;
  toolbox_->IntersectCuttingEdges(ItfOf<KyrFace>(square_), ItfOf<KyrEdge>(Diagonal1()),
                                  ItfOf<KyrEdge>(Diagonal2()), vertexCount, &vertices, 1, 1,
                                  &edgeCount, &edges);
  ASSERT_EQ(vertexCount, 1);
  EXPECT_EQ(edgeCount, 0);
  EXPECT_EQ(edges, nullptr);
  ASSERT_NE(vertices, nullptr);
  KyrVqVertex* met = KyrOrxTopologyImpl::GetImplementVqVertex(vertices[0]);
  ASSERT_NE(met, nullptr);
  ASSERT_NE(met->GetPoint(), nullptr);
  const KyrMathPoint at = met->GetPoint()->GetMathPoint();
  EXPECT_NEAR(at.GetX(), 0.5, 1e-9);
  EXPECT_NEAR(at.GetY(), 0.5, 1e-9);
  EXPECT_NEAR(at.GetZ(), 0.0, 1e-9);
  delete[] vertices;
}

TEST_F(TopCuttingEdgesTest, EdgesApart_NothingAndNullArrays) {
  int vertexCount = -1, edgeCount = -1;
  KyrVertex** vertices = reinterpret_cast<KyrVertex**>(this);
  KyrEdge** edges = reinterpret_cast<KyrEdge**>(this);
  toolbox_->IntersectCuttingEdges(ItfOf<KyrFace>(square_), ItfOf<KyrEdge>(Left()),
                                  ItfOf<KyrEdge>(Right()), vertexCount, &vertices, 0, 0, &edgeCount,
                                  &edges);
  EXPECT_EQ(vertexCount, 0);
  EXPECT_EQ(edgeCount, 0);
  EXPECT_EQ(vertices, nullptr);
  EXPECT_EQ(edges, nullptr);
}

// Once the diagonals crossed, the first is a touched cutting of the square: its split gives its
// two halves, the first from the diagonal's start to the crossing, the second from the crossing
// to its end, each running the diagonal's way on its curve. The new edges go into the toolbox's
// creation body, a body of another context than the square's: linking the diagonal's own end
// vertices into them must not leave the diagonal's cut without its occurrence. Asked to keep
// the end vertices, the halves end on the diagonal's very end vertices. The side codes asked for
// come with the halves, one a half.
class TopCuttingEdgesKeepRows : public TopCuttingEdgesTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(TopCuttingEdgesKeepRows, SplitCuttingEdge_AfterTheCrossingGivesTheTwoHalves) {
  const int keep = GetParam();
  {
    int vertexCount = -1;
    KyrVertex** vertices = nullptr;
    toolbox_->IntersectCuttingEdges(ItfOf<KyrFace>(square_), ItfOf<KyrEdge>(Diagonal1()),
                                    ItfOf<KyrEdge>(Diagonal2()), vertexCount, &vertices, 1, 1,
                                    nullptr, nullptr);
    ASSERT_EQ(vertexCount, 1);
    delete[] vertices;
    KyrVqEdge* diagonal = Diagonal1();
    short orientation = 0;
    KyrEdgeCurve* curve = diagonal->GetCurve(&orientation);
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    diagonal->GetVerticesImpl(&start, &end);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    int count = 0;
    short* codes = nullptr;
    KyrEdge** edges = toolbox_->SplitCuttingEdge(ItfOf<KyrFace>(square_), ItfOf<KyrEdge>(diagonal),
                                                 count, &codes, keep);
    ASSERT_EQ(count, 2);
    ASSERT_NE(edges, nullptr);
    ASSERT_NE(codes, nullptr);
    // Split by the crossing but never placed against the square's boundary, neither half has a
    // known side.
    EXPECT_EQ(codes[0], 10);
    EXPECT_EQ(codes[1], 10);
    delete[] codes;
    KyrVqVertex* ends[2][2] = {};
    for (int k = 0; k < 2; ++k) {
      KyrVqEdge* half = KyrOrxTopologyImpl::GetImplementVqEdge(edges[k]);
      ASSERT_NE(half, nullptr) << k;
      short own = 0;
      KyrEdgeCurve* halfCurve = half->GetCurve(&own);
      ASSERT_NE(halfCurve, nullptr) << k;
      EXPECT_EQ(curve->GetOrientation(halfCurve) * own, orientation) << k;
      half->GetVerticesImpl(&ends[k][0], &ends[k][1]);
      ASSERT_NE(ends[k][0], nullptr) << k;
      ASSERT_NE(ends[k][1], nullptr) << k;
    }
    delete[] edges;
    auto at = [](KyrVqVertex* v) { return v->GetPoint()->GetMathPoint(); };
    const KyrMathPoint expected[3] = {at(start), KyrMathPoint(0.5, 0.5, 0), at(end)};
    const KyrMathPoint met[3] = {at(ends[0][0]), at(ends[0][1]), at(ends[1][1])};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(met[i].GetX(), expected[i].GetX(), 1e-9) << i;
      EXPECT_NEAR(met[i].GetY(), expected[i].GetY(), 1e-9) << i;
      EXPECT_NEAR(met[i].GetZ(), expected[i].GetZ(), 1e-9) << i;
    }
    EXPECT_EQ(ends[0][1], ends[1][0]) << "the halves meet at the crossing";
    if (keep) {
      EXPECT_EQ(ends[0][0], start);
      EXPECT_EQ(ends[1][1], end);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EndVertices, TopCuttingEdgesKeepRows, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "Kept" : "NotKept"; });

// Without arrays the intersection runs and no count is written.
TEST_F(TopCuttingEdgesTest, NoArrays_NoCountWritten) {
  int vertexCount = -7, edgeCount = -7;
  toolbox_->IntersectCuttingEdges(ItfOf<KyrFace>(square_), ItfOf<KyrEdge>(Diagonal1()),
                                  ItfOf<KyrEdge>(Diagonal2()), vertexCount, nullptr, 1, 1,
                                  &edgeCount, nullptr);
  EXPECT_EQ(vertexCount, -7);
  EXPECT_EQ(edgeCount, -7);
}

// A missing face or edge, or an edge that does not cut the face, is the engine's internal error.
TEST_F(TopCuttingEdgesTest, MissingArgumentsOrLeaders_EngineInternalError) {
  int count = 0;
  KyrFace* square = ItfOf<KyrFace>(square_);
  KyrEdge* d1 = ItfOf<KyrEdge>(Diagonal1());
  // A side of the second triangle that was not set lying in the square.
  KyrEdge* notCutting = ItfOf<KyrEdge>(brep_.Edge({0.9, 0.8, 0}, {0.1, 0.9, 0}));
  const std::function<void()> calls[] = {
      [&] {
        toolbox_->IntersectCuttingEdges(nullptr, d1, d1, count, nullptr, 0, 0, nullptr, nullptr);
      },
      [&] {
        toolbox_->IntersectCuttingEdges(square, nullptr, d1, count, nullptr, 0, 0, nullptr,
                                        nullptr);
      },
      [&] {
        toolbox_->IntersectCuttingEdges(square, d1, nullptr, count, nullptr, 0, 0, nullptr,
                                        nullptr);
      },
      [&] {
        toolbox_->IntersectCuttingEdges(square, d1, notCutting, count, nullptr, 0, 0, nullptr,
                                        nullptr);
      },
  };
  for (size_t i = 0; i < sizeof(calls) / sizeof(calls[0]); ++i)
    EXPECT_EQ(KyrTestModel::SubdCodeOf(calls[i]), 0x2000du) << "call " << i;
}

}  // namespace

namespace {

// Two cutting edges of the square on one line, overlapping between x = 0.4 and x = 0.6: the
// intersection is the overlap, which comes back as one edge with its two end vertices, each once.
TEST_F(TopCuttingEdgesTest, OverlappingEdges_TheOverlapAndItsEndsOnce) {
  KyrPlane* plane = KyrTestBrep::PlaneOf(square_);
  const KyrMathPoint o(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrVqFace* third = brep_.MakeFaceOnPlane(plane, o, u, v, {{{0.2, 0.3}, {0.6, 0.3}, {0.4, 0.2}}});
  KyrVqFace* fourth = brep_.MakeFaceOnPlane(plane, o, u, v, {{{0.4, 0.3}, {0.8, 0.3}, {0.6, 0.4}}});
  KyrVqEdge* first = brep_.Edge({0.2, 0.3, 0}, {0.6, 0.3, 0});
  KyrVqEdge* second = brep_.Edge({0.4, 0.3, 0}, {0.8, 0.3, 0});
  Cut(first, third);
  Cut(second, fourth);
  int vertexCount = -1, edgeCount = -1;
  KyrVertex** vertices = nullptr;
  KyrEdge** edges = nullptr;
  toolbox_->IntersectCuttingEdges(ItfOf<KyrFace>(square_), ItfOf<KyrEdge>(first),
                                  ItfOf<KyrEdge>(second), vertexCount, &vertices, 1, 1, &edgeCount,
                                  &edges);
  ASSERT_EQ(edgeCount, 1);
  ASSERT_NE(edges, nullptr);
  ASSERT_EQ(vertexCount, 2);
  ASSERT_NE(vertices, nullptr);
  EXPECT_NE(vertices[0], vertices[1]);
  KyrVertex* ends[2] = {nullptr, nullptr};
  KyrOrxTopologyImpl::GetImplementVqEdge(edges[0])->GetVertices(&ends[0], &ends[1]);
  for (KyrVertex* end : ends)
    EXPECT_TRUE(end == vertices[0] || end == vertices[1]);
  delete[] vertices;
  delete[] edges;
}

}  // namespace
