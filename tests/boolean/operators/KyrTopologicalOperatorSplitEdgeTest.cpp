// The toolbox's splits of one model edge: an edge of the closed cube split at a point of its
// curve gives two edges that run its way from its start to its end, and an edge that no touched
// cutting edge cuts is its own single piece.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPlane.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdSession.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestModel.h"
#include "KyrTestSplitInTwo.h"
#include "boolean/KyrToolboxTestFixture.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

template <class Itf, class Impl>
Itf* ItfOf(Impl* impl) {
  return static_cast<Itf*>(impl->GetInterface());
}

using KyrTestModel::SubdCodeOf;

class TopSplitEdgeTest : public KyrToolboxTestFixture<KyrTopologicalOperator> {
 protected:
  void SetUp() override {
    KyrToolboxTestFixture::SetUp();
    solid_ = brep_.MakeClosedCube();
    toolbox_ = new KyrTopologicalOperator(&factory_, data_, brep_.BodyItf(), nullptr);
  }
  KyrVqEdge* Edge01() { return brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)); }

  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

struct SplitRow {
  const char* name;
  double parameter;  // where the edge is split, on its curve
};
void PrintTo(const SplitRow& row, std::ostream* os) { *os << row.name; }

class TopSplitEdgeRows : public TopSplitEdgeTest, public ::testing::WithParamInterface<SplitRow> {};

// Two edges, the first from the edge's start, the last to its end, meeting at a new vertex at
// the split point, each running on the edge's curve as the edge does.
TEST_P(TopSplitEdgeRows, AtAParameter_GivesTwoEdgesRunningTheEdgesWay) {
  KyrVqEdge* edge = Edge01();
  short orientation = 0;
  KyrEdgeCurve* curve = edge->GetCurve(&orientation);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  int count = 0;
  KyrEdge** edges =
      toolbox_->SplitEdge(ItfOf<KyrEdge>(edge), KyrCrvParam(GetParam().parameter), count);
  ASSERT_EQ(count, 2);
  ASSERT_NE(edges, nullptr);
  KyrVqVertex* middle = KyrTestExpectSplitInTwo(edges, curve, orientation, start, end);
  ASSERT_NE(middle, nullptr);
  // The new vertex lies where the curve is at the parameter: the curve runs from the edge's
  // start vertex (parameter 0) to its end vertex (parameter 1).
  const KyrMathPoint from = start->GetPoint()->GetMathPoint();
  const KyrMathPoint to = end->GetPoint()->GetMathPoint();
  const KyrMathPoint at = middle->GetPoint()->GetMathPoint();
  const double t = orientation == 1 ? GetParam().parameter : 1 - GetParam().parameter;
  EXPECT_NEAR(at.GetX(), from.GetX() + t * (to.GetX() - from.GetX()), 1e-9);
  EXPECT_NEAR(at.GetY(), from.GetY() + t * (to.GetY() - from.GetY()), 1e-9);
  EXPECT_NEAR(at.GetZ(), from.GetZ() + t * (to.GetZ() - from.GetZ()), 1e-9);
  delete[] edges;
}

INSTANTIATE_TEST_SUITE_P(Points, TopSplitEdgeRows,
                         ::testing::Values(SplitRow{"Middle", 0.5}, SplitRow{"NearTheStart", 0.1},
                                           SplitRow{"NearTheEnd", 0.9}),
                         [](const auto& info) { return std::string(info.param.name); });

// An edge whose cutting edges are none or untouched: the edge itself, with side code 10.
TEST_F(TopSplitEdgeTest, SplitCuttingEdge_WithoutTouchedCuttingIsTheEdgeItself) {
  int count = 0;
  short* codes = nullptr;
  KyrEdge* edge = ItfOf<KyrEdge>(Edge01());
  KyrEdge** edges =
      toolbox_->SplitCuttingEdge(ItfOf<KyrFace>(solid_.faces[0]), edge, count, &codes, 0);
  ASSERT_EQ(count, 1);
  ASSERT_NE(edges, nullptr);
  ASSERT_NE(codes, nullptr);
  EXPECT_EQ(edges[0], edge);
  EXPECT_EQ(codes[0], 10);
  delete[] edges;
  delete[] codes;
}

// A point on another curve than the edge's is refused, and the session is closed.
TEST_F(TopSplitEdgeTest, SplitEdge_AtAPointOfAnotherCurveIsRefused) {
  KyrVqEdge* other = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrEdgeCurve* curve = other->GetCurve();
  KyrPointOnEdgeCurve* point = factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.5), curve);
  int count = 0;
  EXPECT_EQ(SubdCodeOf([&] { toolbox_->SplitEdge(ItfOf<KyrEdge>(Edge01()), point, count); }),
            0x2000du);
}

// An edge of the bottom face's plane crossing the face's side y = 0 at (0.5, 0, 0), set lying in
// the bottom face: the split in the face cuts it where it leaves the face. A triangle of the
// same plane carries it, so that it has its p-line there.
class TopSplitEdgeInFaceTest : public TopSplitEdgeTest {
 protected:
  void SetUp() override {
    TopSplitEdgeTest::SetUp();
    // The bottom face's frame: origin (0, 0, 0), u along y, v along x.
    KyrVqFace* triangle = aux_.MakeFaceOnPlane(
        KyrTestBrep::PlaneOf(solid_.faces[0]), KyrMathPoint(0, 0, 0), KyrMathVector(0, 1, 0),
        KyrMathVector(1, 0, 0), {{{-0.5, 0.5}, {0.5, 0.5}, {0.5, 0.9}}});
    crossing_ = aux_.Edge(KyrMathPoint(0.5, -0.5, 0), KyrMathPoint(0.5, 0.5, 0));
    ASSERT_NE(crossing_, nullptr);
    KyrPLine* pline = KyrTestBrep::PLineOf(crossing_, triangle);
    ASSERT_NE(pline, nullptr);
    toolbox_->SetCutting(Bottom(), ItfOf<KyrEdge>(crossing_), pline);
  }
  KyrFace* Bottom() { return ItfOf<KyrFace>(solid_.faces[0]); }
  // The point of `edge` at its start or at its end, read through its vertices.
  static KyrMathPoint EndOf(KyrEdge* edge, bool start) {
    KyrVqVertex* first = nullptr;
    KyrVqVertex* last = nullptr;
    KyrOrxTopologyImpl::GetImplementVqEdge(edge)->GetVerticesImpl(&first, &last);
    return (start ? first : last)->GetPoint()->GetMathPoint();
  }

  KyrTestBrep aux_{factory_};
  KyrVqEdge* crossing_ = nullptr;
};

// Two pieces running the edge's way: outside the face from its start to the side y = 0, then
// inside to its end. Keeping the end vertices leaves them the ends of the pieces.
struct KeepRow {
  const char* name;
  int keep;  // the keep-vertices switch
};
void PrintTo(const KeepRow& row, std::ostream* os) { *os << row.name; }

class TopSplitEdgeInFaceRows : public TopSplitEdgeInFaceTest,
                               public ::testing::WithParamInterface<KeepRow> {};

TEST_P(TopSplitEdgeInFaceRows, CrossingEdge_OutsideThenInside) {
  const int keep = GetParam().keep;
  {
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    crossing_->GetVerticesImpl(&start, &end);
    int count = -1;
    short* codes = nullptr;
    std::unique_ptr<KyrEdge*[]> edges(toolbox_->SplitEdge(
        ItfOf<KyrEdge>(crossing_), Bottom(), count, &codes, 0, 0, keep, nullptr, 0, 1));
    std::unique_ptr<short[]> sides(codes);
    ASSERT_NE(edges, nullptr);
    ASSERT_EQ(count, 2);
    ASSERT_NE(sides, nullptr);
    EXPECT_EQ(sides[0], 1) << "the first piece lies outside the face";
    EXPECT_EQ(sides[1], -1) << "the second piece lies inside";
    const KyrMathPoint cut(0.5, 0, 0);
    EXPECT_LT(EndOf(edges[0], true).DistanceTo(KyrMathPoint(0.5, -0.5, 0)), 1e-9);
    EXPECT_LT(EndOf(edges[0], false).DistanceTo(cut), 1e-9);
    EXPECT_LT(EndOf(edges[1], true).DistanceTo(cut), 1e-9);
    EXPECT_LT(EndOf(edges[1], false).DistanceTo(KyrMathPoint(0.5, 0.5, 0)), 1e-9);
    if (keep) {
      KyrVqVertex* first = nullptr;
      KyrVqVertex* last = nullptr;
      KyrOrxTopologyImpl::GetImplementVqEdge(edges[0])->GetVerticesImpl(&first, nullptr);
      KyrOrxTopologyImpl::GetImplementVqEdge(edges[1])->GetVerticesImpl(nullptr, &last);
      EXPECT_EQ(first, start) << "the kept start vertex";
      EXPECT_EQ(last, end) << "the kept end vertex";
      EXPECT_FALSE(start->IsFrozen()) << "the hold of the split is let go";
      EXPECT_FALSE(end->IsFrozen());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EndVertices, TopSplitEdgeInFaceRows,
                         ::testing::Values(KeepRow{"EndsFree", 0}, KeepRow{"EndsKept", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// An edge with no occurrence on the face's support and no cutting in the face: null, with the
// count and the codes untouched; a missing edge, face or code output is refused.
TEST_F(TopSplitEdgeInFaceTest, NothingToSplitOrRefused) {
  KyrVqEdge* top = brep_.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  int count = -1;
  short* codes = nullptr;
  EXPECT_EQ(
      toolbox_->SplitEdge(ItfOf<KyrEdge>(top), Bottom(), count, &codes, 0, 0, 0, nullptr, 0, 1),
      nullptr);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(codes, nullptr);
  EXPECT_EQ(SubdCodeOf([&] {
              toolbox_->SplitEdge(nullptr, Bottom(), count, &codes, 0, 0, 0, nullptr, 0, 1);
            }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              toolbox_->SplitEdge(ItfOf<KyrEdge>(crossing_), Bottom(), count, nullptr, 0, 0, 0,
                                  nullptr, 0, 1);
            }),
            0x2000du);
}

}  // namespace

namespace {

// An edge of a wire, whose free edge curve has no p-curve, split in the bottom face: it has no
// representative on the face's support, which the "SplitEdge ERROR" lines tell with both tags
// before the internal error.
TEST_F(TopSplitEdgeInFaceTest, WireEdgeWithoutPCurve_TracedThenRefused) {
  KyrTestBrep wires(factory_);
  wires.MakeWire();
  KyrVqEdge* edge = wires.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  int count = -1;
  short* codes = nullptr;
  KyrOrxOutput::RedirectStandardToStrings(true);
  const unsigned code = SubdCodeOf([&] {
    toolbox_->SplitEdge(ItfOf<KyrEdge>(edge), Bottom(), count, &codes, 0, 0, 0, nullptr, 0, 1);
  });
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(code, 0x2000du);
  EXPECT_NE(trace.find("SplitEdge ERROR : l'Arete [" + std::to_string(edge->GetTag()) +
                       "] a decouper n'a pas de representant sur le fond de la Face[" +
                       std::to_string(solid_.faces[0]->GetTag()) + "]"),
            std::string::npos)
      << trace;
  EXPECT_EQ(count, -1);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
}

}  // namespace

namespace {

// A closed edge on a circle of the bottom face's plane, from a point inside the face, crossing
// the face's side x = 1 twice, set lying in the bottom face: three pieces, inside, outside,
// inside, the first and last meeting at one vertex. Keeping the end vertices leaves the closed
// edge's own vertex as the only vertex there, starting the first piece and ending the last.
TEST_F(TopSplitEdgeInFaceTest, ClosedEdgeKeepingItsVertex_OneVertexWhereTheEndsMeet) {
  // The bottom face's (u, v) are (y, x): the circle about (1, 0.5, 0) of radius 0.25 starts at
  // (0.75, 0.5, 0).
  KyrPCircle* circle = factory_.CreatePCircle(KyrTestBrep::PlaneOf(solid_.faces[0]),
                                              KyrSurParam(0.5, 1), KyrMathVector2D(0, -0.25),
                                              KyrMathVector2D(0.25, 0));
  ASSERT_NE(circle, nullptr);
  KyrVqEdge* closed = KyrTestEdgeOn(aux_, factory_, circle, 0, 2 * 3.14159265358979323846);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  closed->GetVerticesImpl(&start, &end);
  ASSERT_NE(start, nullptr);
  ASSERT_EQ(start, end);
  EXPECT_LT(start->GetPoint()->GetMathPoint().DistanceTo(KyrMathPoint(0.75, 0.5, 0)), 1e-9);
  start->AddRef();
  toolbox_->SetCutting(Bottom(), ItfOf<KyrEdge>(closed), circle);
  int count = -1;
  short* codes = nullptr;
  std::unique_ptr<KyrEdge*[]> edges(toolbox_->SplitEdge(ItfOf<KyrEdge>(closed), Bottom(), count,
                                                        &codes, 0, 0, 1, nullptr, 0, 1));
  std::unique_ptr<short[]> sides(codes);
  ASSERT_NE(edges, nullptr);
  ASSERT_EQ(count, 3);
  ASSERT_NE(sides, nullptr);
  EXPECT_EQ(sides[0], -1);
  EXPECT_EQ(sides[1], 1);
  EXPECT_EQ(sides[2], -1);
  KyrVqVertex* first = nullptr;
  KyrVqVertex* last = nullptr;
  KyrOrxTopologyImpl::GetImplementVqEdge(edges[0])->GetVerticesImpl(&first, nullptr);
  KyrOrxTopologyImpl::GetImplementVqEdge(edges[2])->GetVerticesImpl(nullptr, &last);
  EXPECT_EQ(first, start);
  EXPECT_EQ(last, start);
  EXPECT_EQ(start->GetContainer(), &factory_);
  EXPECT_FALSE(start->IsFrozen());
  start->Release();
}

}  // namespace
