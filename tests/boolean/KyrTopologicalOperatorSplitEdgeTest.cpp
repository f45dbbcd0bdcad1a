// The toolbox's splits of one model edge: an edge of the closed cube split at a point of its
// curve gives two edges that run its way from its start to its end, and an edge that no touched
// cutting edge cuts is its own single piece.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrToolboxTestFixture.h"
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
  KyrVqVertex* ends[2][2] = {};
  for (int k = 0; k < 2; ++k) {
    KyrVqEdge* made = KyrOrxTopologyImpl::GetImplementVqEdge(edges[k]);
    ASSERT_NE(made, nullptr) << k;
    short own = 0;
    KyrEdgeCurve* madeCurve = made->GetCurve(&own);
    ASSERT_NE(madeCurve, nullptr) << k;
    EXPECT_EQ(curve->GetOrientation(madeCurve) * own, orientation) << k;
    made->GetVerticesImpl(&ends[k][0], &ends[k][1]);
  }
  EXPECT_EQ(ends[0][0], start);
  EXPECT_EQ(ends[1][1], end);
  ASSERT_EQ(ends[0][1], ends[1][0]);
  EXPECT_NE(ends[0][1], start);
  EXPECT_NE(ends[0][1], end);
  // The new vertex lies where the curve is at the parameter: the curve runs from the edge's
  // start vertex (parameter 0) to its end vertex (parameter 1).
  const KyrMathPoint from = start->GetPoint()->GetMathPoint();
  const KyrMathPoint to = end->GetPoint()->GetMathPoint();
  const KyrMathPoint at = ends[0][1]->GetPoint()->GetMathPoint();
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

}  // namespace
