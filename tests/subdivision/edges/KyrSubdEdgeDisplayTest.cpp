// The engine edge's display objects: the copy of its geometry between its extremities, the
// point at a ratio along it, the display kept in the holders, the arrow head on a plane, and the
// surface of its p-curve.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "KyrCartesianPoint.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrLimitedCurve.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrSubdVisualizeArrow.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVisuSink.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class Edge : public KyrSubdEdge {
 public:
  using KyrSubdEdge::KyrSubdEdge;
};

double Distance(const KyrMathPoint& a, const KyrMathPoint& b) {
  return std::hypot(a.GetX() - b.GetX(), a.GetY() - b.GetY(), a.GetZ() - b.GetZ());
}

// A segment from (0, 0, 0) to (2, 0, 0) along x, carried by an edge curve over a line (parameter
// 0 to 1) and by a p-line on the plane z = 0 that runs the other way (the edge curve's map
// t -> 2 - 2t gives its parameter), with the engine factory set for the test.
class KyrSubdEdgeDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
    edgeCurve_ = factory_.CreateEdgeCurve(line_);
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    // From (2, 0) at 0 to (0, 0) at 2: the line's t is 1 - s / 2, s = 2 - 2t.
    pline_ = factory_.CreatePLine(plane_, KyrSurParam(2, 0), KyrSurParam(1, 0));
    ASSERT_NE(pline_, nullptr);
    ASSERT_TRUE(edgeCurve_->AddCurve(pline_, KyrMapX(-2, 2)));
  }
  void TearDown() override {
    for (short slot : {1, 3}) GetVisuGarbage(slot)->Flush();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrPointOnEdgeCurve* At(double t) {
    return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(t), edgeCurve_);
  }
  static void Release(Edge& e) {
    e.Isolate();
    e.DeleteFromArrays();
  }
  static KyrMathPoint P(double x, double y = 0, double z = 0) { return KyrMathPoint(x, y, z); }

  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* edgeCurve_ = nullptr;
  KyrPlane* plane_ = nullptr;
  KyrPLine* pline_ = nullptr;
};

}  // namespace

// The copy is a limited curve over a new curve of the support's kind, whose two limits are the
// two extremities of the edge (in either order), coloured as asked.
TEST_F(KyrSubdEdgeDisplay, EdgeGeometry_CopiesTheSupportBetweenTheExtremities) {
  KyrTestBrep brep(factory_);
  KyrVqEdge* model = brep.Edge(P(0, 1), P(3, 1));
  KyrEdgeCurve* modelCurve = model->GetCurve();
  KyrCurve* modelLine = modelCurve->GetReferenceCurve();
  struct Row {
    const char* name;
    KyrCurve* support;  // null: the class model edge's curve
    double from, to;    // the extremities' parameters on the line of the edge curve
    KyrMathPoint start, end;
    unsigned kind;
  };
  const Row rows[] = {
      {"OnALine", line_, 0.25, 0.75, P(0.5), P(1.5), KyrGeometricTypes::kLine},
      {"OnALineBackwards", line_, 0.75, 0.25, P(1.5), P(0.5), KyrGeometricTypes::kLine},
      {"OnAPCurveRunningTheOtherWay", pline_, 0.25, 1.0, P(0.5), P(2), KyrGeometricTypes::kPLine},
      {"WithoutSupport_TheModelEdgesCurve", nullptr, 0.0, 1.0, P(0, 1), P(3, 1),
       KyrGeometricTypes::kEdgeCurve},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrPointOnEdgeCurve* start;
    KyrPointOnEdgeCurve* end;
    if (row.support) {
      start = At(row.from);
      end = At(row.to);
    } else {
      start = factory_.CreatePointOnEdgeCurve(modelLine, KyrCrvParam(row.from), modelCurve);
      end = factory_.CreatePointOnEdgeCurve(modelLine, KyrCrvParam(row.to), modelCurve);
    }
    Edge e(row.support ? row.support : line_, start, end);
    if (!row.support) {
      e.SetSupportCurve(nullptr);
      e.SetClass(model);
    }
    auto* copy = dynamic_cast<KyrLimitedCurve*>(e.VisuEdgeGeometry(3, 5, 7));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetBasis(), nullptr);
    EXPECT_NE(copy->GetBasis(), row.support ? row.support : modelCurve);
    EXPECT_TRUE(copy->GetBasis()->IsATypeOf(row.kind));
    int red = 0, green = 0, blue = 0;
    ASSERT_TRUE(copy->GetColor(red, green, blue));
    EXPECT_EQ(std::make_tuple(red, green, blue), std::make_tuple(3, 5, 7));
    KyrCrvLimits limits;
    copy->GetLimits(limits);
    const KyrMathPoint low = copy->EvalPoint(limits.GetLow());
    const KyrMathPoint high = copy->EvalPoint(limits.GetHigh());
    // The limits run upward; which extremity is low depends on the curve's sense.
    const bool direct = Distance(low, row.start) < Distance(low, row.end);
    EXPECT_NEAR(Distance(low, direct ? row.start : row.end), 0.0, 1e-12);
    EXPECT_NEAR(Distance(high, direct ? row.end : row.start), 0.0, 1e-12);
    e.SetClass(nullptr);
    factory_.Remove(copy);
    Release(e);
  }
}

TEST_F(KyrSubdEdgeDisplay, PointOnEdge_IsAColouredPointAtTheRatio) {
  Edge e(line_, At(0.25), At(0.75));
  const std::pair<double, KyrMathPoint> rows[] = {{0.0, P(0.5)}, {0.5, P(1)}, {1.0, P(1.5)}};
  for (const auto& [ratio, where] : rows) {
    SCOPED_TRACE(ratio);
    auto* point = dynamic_cast<KyrCartesianPoint*>(e.VisuPointOnEdge(ratio, 15, 0, 1));
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(Distance(point->GetMathPoint(), where), 0.0, 1e-12);
    int red = 0, green = 0, blue = 0;
    ASSERT_TRUE(point->GetColor(red, green, blue));
    EXPECT_EQ(std::make_tuple(red, green, blue), std::make_tuple(15, 0, 1));
    factory_.Remove(point);
  }
  Release(e);
}

// The display of an edge (directly or through the class's Visu) is its coloured geometry, kept
// by the holder of slot 1 until the holders are flushed.
TEST_F(KyrSubdEdgeDisplay, VisuEdge_KeepsTheGeometryInTheFirstHolder) {
  Edge e(line_, At(0.0), At(1.0));
  KyrSubdVisuGarbage* garbage = GetVisuGarbage(1);
  const int before = garbage->GetCount();
  e.VisuEdge(1, 2, 3);
  e.Visu(4, 5, 6);
  ASSERT_EQ(garbage->GetCount(), before + 2);
  for (int i = 0; i < 2; ++i) {
    auto* kept = dynamic_cast<KyrLimitedCurve*>(garbage->Get(before + i));
    ASSERT_NE(kept, nullptr);
    int red = 0, green = 0, blue = 0;
    ASSERT_TRUE(kept->GetColor(red, green, blue));
    EXPECT_EQ(red, 1 + 3 * i);
    EXPECT_EQ(blue, 3 + 3 * i);
  }
  garbage->Flush();
  EXPECT_EQ(garbage->GetCount(), 0);
  Release(e);
}

// With a visualisation output set, what the edges and loops show is drawn into it as it is
// kept: one path an edge, along its geometry, in its colour.
TEST_F(KyrSubdEdgeDisplay, VisuWithOutput_DrawsEachShownEdgeInItsColour) {
  const std::string path = ::testing::TempDir() + "visu_edge_display.svg";
  std::remove(path.c_str());
  KyrVisuSink::SetOutput(path.c_str());
  auto read = [&] {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  Edge e(line_, At(0.0), At(1.0));
  e.VisuEdge(15, 0, 0);
  std::string svg = read();
  EXPECT_EQ(count(svg, "<path class=\"edge\""), 1);
  // From the origin to (2, 0, 0), drawn at (2 cos 30, 1).
  EXPECT_EQ(
      count(svg, "stroke=\"#ff0000\" stroke-width=\"0.00433012702\" d=\"M0 0 L1.73205081 1\""), 1)
      << svg;

  KyrTestBrep brep(factory_);
  KyrVqFace* square = brep.MakeFace(P(0, 0, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrTestBrep::Loops(square)[0]->VisuLoop(15, 7, 0);
  svg = read();
  EXPECT_EQ(count(svg, "<path class=\"edge\""), 5);
  EXPECT_EQ(count(svg, "stroke=\"#ff7700\""), 4);
  KyrVisuSink::SetOutput(nullptr);
  std::remove(path.c_str());
  Release(e);
}

// Without extremities, without geometry, or asked for the surface of a support that is no
// p-curve, the edge raises the impossible state; nothing is kept.
TEST_F(KyrSubdEdgeDisplay, MissingVerticesGeometryOrPCurve_RaiseTheImpossibleState) {
  KyrSubdVisuGarbage* garbage = GetVisuGarbage(1);
  const int before = garbage->GetCount();
  Edge bare;
  EXPECT_EQ(CodeOf([&] { bare.VisuEdgeGeometry(0, 0, 0); }), kAbort);  // no support, no class
  bare.SetSupportCurve(line_);
  EXPECT_EQ(CodeOf([&] { bare.VisuEdgeGeometry(0, 0, 0); }), kAbort);  // no vertices
  EXPECT_EQ(CodeOf([&] { bare.VisuPointOnEdge(0.5, 0, 0, 0); }), kAbort);
  EXPECT_EQ(CodeOf([&] { bare.VisuEdge(0, 0, 0); }), kAbort);
  EXPECT_EQ(CodeOf([&] { bare.RetrieveSurface(); }), kAbort);  // a line is no p-curve
  bare.SetSupportCurve(nullptr);
  EXPECT_EQ(garbage->GetCount(), before);

  // A dead extremity (collected by the garbage collector) is refused too.
  Edge e(line_, At(0.0), At(1.0));
  KyrSubdBoundingVertex* start = e.GetStart();
  const uint16_t mark = start->GetCollectorMark();
  start->SetCollectorMark(1);
  EXPECT_EQ(CodeOf([&] { e.VisuEdgeGeometry(0, 0, 0); }), kAbort);
  EXPECT_EQ(CodeOf([&] { e.VisuPointOnEdge(0.5, 0, 0, 0); }), kAbort);
  start->SetCollectorMark(mark);
  EXPECT_EQ(garbage->GetCount(), before);
  Release(e);
}

TEST_F(KyrSubdEdgeDisplay, RetrieveSurface_IsThePCurvesSurface) {
  Edge e(pline_, At(0.0), At(1.0));
  EXPECT_EQ(e.RetrieveSurface(), plane_);
  Release(e);
}

// The arrow head: four p-lines on the plane, first corner to second, second to the tip, tip to
// the given point and back to the first corner, mirrored for the direction -1.
TEST_F(KyrSubdEdgeDisplay, Arrow_FourLinesOnThePlaneInTheDirection) {
  struct Row {
    int direction;
    double corners[4][2];  // the ends of the four lines, in order, from (1, 1) with size 0.5
  };
  const Row rows[] = {{1, {{0.5, 1.5}, {0.5, 0.5}, {2.0, 1.0}, {1.0, 1.0}}},
                      {-1, {{1.5, 1.5}, {1.5, 0.5}, {0.0, 1.0}, {1.0, 1.0}}}};
  KyrSubdVisuGarbage* garbage = GetVisuGarbage(1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.direction);
    const int before = garbage->GetCount();
    KyrSubdVisualizeArrow(plane_, KyrSurParam(1, 1), 0.5, row.direction);
    ASSERT_EQ(garbage->GetCount(), before + 4);
    for (int i = 0; i < 4; ++i) {
      auto* line = dynamic_cast<KyrPLine*>(garbage->Get(before + i));
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->GetSurface(), plane_);
      const KyrSurParam from = line->EvalParam(KyrCrvParam(0));
      const KyrSurParam to = line->EvalParam(KyrCrvParam(1));
      const double* a = row.corners[i];
      const double* b = row.corners[(i + 1) % 4];
      EXPECT_NEAR(std::hypot(from.GetU() - a[0], from.GetV() - a[1]), 0.0, 1e-12) << i;
      EXPECT_NEAR(std::hypot(to.GetU() - b[0], to.GetV() - b[1]), 0.0, 1e-12) << i;
    }
  }
  const int before = garbage->GetCount();
  KyrSubdVisualizeArrow(plane_, KyrSurParam(1, 1), 0.5, 0);
  EXPECT_EQ(garbage->GetCount(), before);
  EXPECT_EQ(CodeOf([&] { KyrSubdVisualizeArrow(nullptr, KyrSurParam(1, 1), 0.5, 1); }), kAbort);
  EXPECT_EQ(CodeOf([&] { KyrSubdVisualizeArrow(plane_, KyrSurParam(1, 1), 0.0, 1); }), kAbort);
}

// The twin data of a bounding vertex shows the vertex's point on its edge's curve, in the colour
// given, only while it holds an intersection vertex.
TEST_F(KyrSubdEdgeDisplay, TwinDataVisu_ShowsTheOwnersPointWhileItHoldsACutting) {
  Edge e(line_, At(0.0), At(0.75));
  KyrSubdBoundingVertex* end = e.GetEnd();
  ASSERT_NE(end, nullptr);
  end->CreateTwinData();
  KyrSubdTwinVertexData* twin = end->GetTwinData();
  ASSERT_NE(twin, nullptr);
  KyrSubdVisuGarbage* garbage = GetVisuGarbage(1);
  const int before = garbage->GetCount();
  twin->Visu(1, 2, 3);
  EXPECT_EQ(garbage->GetCount(), before);  // no cutting held: nothing shown
  KyrSubdIntersectionVertex cutting;
  twin->SetInter(&cutting);
  twin->Visu(7, 8, 9);
  twin->SetInter(nullptr);
  ASSERT_EQ(garbage->GetCount(), before + 1);
  auto* point = dynamic_cast<KyrPoint*>(garbage->Get(before));
  ASSERT_NE(point, nullptr);
  EXPECT_LT(Distance(point->GetMathPoint(), KyrMathPoint(1.5, 0, 0)), 1e-9);
  int red = 0, green = 0, blue = 0;
  ASSERT_TRUE(point->GetColor(red, green, blue));
  EXPECT_EQ(std::make_tuple(red, green, blue), std::make_tuple(7, 8, 9));
  Release(e);
}
