// The wire operator's extension: chains of curves closed or left open, the wire of a single
// curve (open, closed in two edges, infinite, collapsed to a point), the orientations asked
// and computed, the closing of an open wire with one more curve, the journal of the
// extremities and its check, the dump and the input record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrLimitedCurve.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamCrvParam.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestJournalItems.h"
#include "KyrTestOperatorExtFixture.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopData.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrTopOpInError.h"
#include "KyrTopOpIntError.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"
#include "KyrWireOperatorExt.h"
#include "KyrWireStatusExt.h"
#include "TopoDebugTools.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class WireOperatorTest : public KyrTestOperatorExtFixture<KyrWireOperatorExt> {
 protected:
  // The unit circle about the z axis.
  KyrCircle* Circle() {
    return factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  }
  static KyrCrvLimits Limits(double low, double high) {
    return KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high));
  }
  // The segments of the polyline through `points`, each a line from one point (t = 0) to the
  // next (t = 1), with the limits [0, 1] in `limits`.
  std::vector<KyrCurve*> Polyline(const std::vector<KyrMathPoint>& points,
                                  std::vector<KyrCrvLimits>& limits) {
    std::vector<KyrCurve*> lines;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      lines.push_back(factory_.CreateLine(points[i], points[i + 1]));
      limits.push_back(Limits(0, 1));
    }
    return lines;
  }

  static KyrWire* WireOf(KyrWireOperatorExt* op) {
    return static_cast<KyrWire*>(op->GetBuiltDomain());
  }
  static int Vertices(KyrBody* body) {
    int vertices = 0, edges = 0, faces = 0, volumes = 0;
    body->GetCellNumbers(&vertices, &edges, &faces, &volumes);
    return vertices;
  }
  // The number of active items of `type` in the tree of `journal`.
  static int Items(const KyrOrxJournalList* journal, int type) {
    return KyrTestJournalItems(journal, type);
  }
  // The number carried by the creation item of `vertex`, 0 when there is none.
  static int CreationNumberOf(const KyrOrxJournalList* journal, KyrVertex* vertex) {
    std::vector<KyrOrxJournalItem*> items;
    journal->SearchReportsAbout(vertex, &items);
    for (KyrOrxJournalItem* item : items)
      if (item->GetType() == 21 && item->GetAssociatedInfo())
        return item->GetAssociatedInfo()->GetNumber();
    return 0;
  }
  // Topological data on a configuration whose level named `name` is `level`, -2 leaving the
  // current levels.
  KyrTopData DataAt(const char* name, int level) {
    KyrSoftwareConfiguration* configuration = Configuration();
    if (level != -2) configuration->SetOrxLevel(name, level);
    return Data(configuration);
  }
  static std::string Err() { return KyrOrxOutput::GetErr().GetText(); }
  static std::string Out() { return KyrOrxOutput::GetOut().GetText(); }

  KyrGeoFactory factory_;
};

// ---------------------------------------------------------------------------------------------
// Chains.

// Three arcs of one circle close up at every level where the closure of a chain holds; the
// wire is closed (its last vertex merged into the first) only from the level of the closure
// for all edges on, or when closure is forced. A triangle of segments meets at its ends, but
// lines end far apart over their maximal limits: it stays open unless closure is forced.
TEST_F(WireOperatorTest, Chains_ClosedWhenTheEndsMeetOrWhenForced) {
  const int forAllEdges = KyrOrxVersionLevel_TopWire_ClosureForAllEdges;
  const struct Case {
    const char* name;
    bool arcs;
    int closureLevel;  // per-name level of "TopWireNewClosure", -2 for none
    bool force;
    int chainClosed;
    bool closed;
  } kCases[] = {
      {"arcs", true, -2, false, 1, true},
      {"arcs at the older closure level", true, forAllEdges - 1, false, 1, false},
      {"arcs forced at the older closure level", true, forAllEdges - 1, true, 1, true},
      {"triangle", false, -2, false, 0, false},
      {"triangle forced", false, -2, true, 0, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrTopData data = DataAt("TopWireNewClosure", c.closureLevel);
    std::vector<KyrCurve*> curves;
    std::vector<KyrCrvLimits> limits;
    if (c.arcs) {
      KyrCircle* circle = Circle();
      for (int i = 0; i < 3; ++i) {
        curves.push_back(circle);
        limits.push_back(Limits(2 * kPi * i / 3, 2 * kPi * (i + 1) / 3));
      }
    } else {
      curves = Polyline({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0),
                         KyrMathPoint(0, 0, 0)},
                        limits);
    }
    KyrWireOperatorExt* op =
        Keep(new KyrWireOperatorExt(&factory_, data, 3, curves.data(), limits.data(), nullptr));
    EXPECT_EQ(op->IsChainClosed(), c.chainClosed);
    // The chain test computed the orientations: every curve runs along its parameter.
    ASSERT_TRUE(op->HasOrientations());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(op->GetOrientation(i), 1);
    if (c.force) op->ForceWireClosure();
    ASSERT_EQ(op->RunOperator(), 0);

    KyrBody* result = op->GetTheResultBody();
    ASSERT_EQ(result, op->GetBuiltBody());
    ASSERT_EQ(result->GetNbDomains(), 1);
    KyrWire* wire = op->GetWire();
    ASSERT_EQ(wire, result->GetDomain(1));
    KyrWireStatusExt status(wire);
    EXPECT_EQ(status.GetNumberOfEdges(), 3);
    EXPECT_EQ(wire->IsClosed(), c.closed ? 1 : 0);
    EXPECT_EQ(Vertices(result), c.closed ? 3 : 4);
    // The vertices sit at the ends of the curves, shared by consecutive edges.
    EXPECT_LT(status.GetVertexCoord(1).DistanceTo(curves[0]->EvalPoint(limits[0].GetHigh())), 1e-9);
    // One creation per edge from its curve; an open wire adds its two extremities.
    EXPECT_EQ(Items(data.GetJournal(), 21), 3 + (c.closed ? 0 : 2));
    if (!c.closed) {
      EXPECT_EQ(CreationNumberOf(data.GetJournal(), status.GetFirstVertex()), 1);
      EXPECT_EQ(CreationNumberOf(data.GetJournal(), status.GetLastVertex()), 2);
    }
  }
}

// Curves given in any direction are oriented along the chain: a segment given backwards runs
// against its parameter, and the wire passes through the three corners in order.
TEST_F(WireOperatorTest, Chain_OrientationsComputedAlongTheChain) {
  KyrTopData data = Data();
  std::vector<KyrCurve*> curves = {
      factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)),
      factory_.CreateLine(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 0, 0)),
      factory_.CreateLine(KyrMathPoint(1, 1, 0), KyrMathPoint(2, 1, 0))};
  std::vector<KyrCrvLimits> limits(3, Limits(0, 1));
  KyrWireOperatorExt* op =
      Keep(new KyrWireOperatorExt(&factory_, data, 3, curves.data(), limits.data(), nullptr));
  ASSERT_EQ(op->RunOperator(), 0);
  EXPECT_EQ(op->GetOrientation(0), 1);
  EXPECT_EQ(op->GetOrientation(1), -1);
  EXPECT_EQ(op->GetOrientation(2), 1);
  KyrWireStatusExt status(op->GetWire());
  const KyrMathPoint expected[] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                   KyrMathPoint(1, 1, 0), KyrMathPoint(2, 1, 0)};
  for (int i = 0; i <= 3; ++i) EXPECT_LT(status.GetVertexCoord(i).DistanceTo(expected[i]), 1e-9);
  EXPECT_EQ(op->GetWire()->IsClosed(), 0);
}

// An edge curve given as a curve carries its own edge where the fat-edge fix is active; below
// its level every curve, edge curves too, gets a new simple edge curve of its own.
TEST_F(WireOperatorTest, Chain_EdgeCurvesReusedOnlyWithTheFatEdgeFix) {
  for (bool fixed : {true, false}) {
    SCOPED_TRACE(fixed);
    KyrSoftwareConfiguration* configuration = Configuration();
    if (!fixed)
      configuration->SetOrxLevel("Orx_Versionning_Compatible_FatEdge",
                                 KyrOrxVersionLevel_Compatible_FatEdge - 1);
    KyrLine* first = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrEdgeCurve* edgeCurve = KyrGeoFactoryProtected(&factory_).CreateSimCurve(first);
    KyrLine* second = factory_.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    KyrCurve* curves[2] = {edgeCurve, second};
    KyrCrvLimits limits[2] = {Limits(0, 1), Limits(0, 1)};
    KyrWireOperatorExt* op =
        Keep(new KyrWireOperatorExt(&factory_, Data(configuration), 2, curves, limits, nullptr));
    ASSERT_EQ(op->RunOperator(), 0);
    KyrWireStatusExt status(op->GetWire());
    short o = 0;
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(status.GetFirstEdge(o));
    EXPECT_EQ(edge->GetCurve() == edgeCurve, fixed);
    EXPECT_TRUE(edge->GetCurve()->HasCurve(edgeCurve));
    EXPECT_NE(static_cast<KyrCurve*>(
                  KyrOrxTopologyImpl::GetImplementVqEdge(status.GetLastEdge(o))->GetCurve()),
              static_cast<KyrCurve*>(second));
  }
}

// ---------------------------------------------------------------------------------------------
// A single curve.

enum class SingleCurve { kFullCircle, kHalfCircle, kInfiniteLine, kSegment, kPointLike };

// One curve: a circle over its whole period is closed and cut in two edges at its semi-closure
// parameter; an arc is one open edge; a line over its maximal limits one infinite edge; a
// segment one finite edge; a curve whose whole extent stays within the tolerance of one point
// is not closed at the current level (one open edge) but was taken as closed below it.
TEST_F(WireOperatorTest, SingleCurve_OneOpenEdgeOrTwoClosedEdges) {
  const int closure = KyrOrxVersionLevel_TopWire_Closure;
  const struct Case {
    const char* name;
    SingleCurve curve;
    int closureLevel;  // per-name level of "TopWire Closure", -2 for none
    int closed;
    int isLine;
    int edgeInfinite;
  } kCases[] = {
      {"full circle", SingleCurve::kFullCircle, -2, 1, 0, 0},
      {"half circle", SingleCurve::kHalfCircle, -2, 0, 0, 0},
      {"line over its maximal limits", SingleCurve::kInfiniteLine, -2, 0, 1, 1},
      {"segment", SingleCurve::kSegment, -2, 0, 1, 0},
      {"curve within tolerance of a point", SingleCurve::kPointLike, -2, 0, 0, 0},
      {"same at the older closure level", SingleCurve::kPointLike, closure - 1, 1, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrTopData data = DataAt("TopWire Closure", c.closureLevel);
    KyrCurve* curve = nullptr;
    KyrCrvLimits limits;
    KyrCrvLimits* given = &limits;
    switch (c.curve) {
      case SingleCurve::kFullCircle:
        curve = Circle();
        limits = Limits(0, 2 * kPi);
        break;
      case SingleCurve::kHalfCircle:
        curve = Circle();
        limits = Limits(0, kPi);
        break;
      case SingleCurve::kInfiniteLine:
        curve = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
        given = nullptr;
        break;
      case SingleCurve::kSegment:
        curve = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
        limits = Limits(0, 1);
        break;
      case SingleCurve::kPointLike: {
        const double step = factory_.GetResolution() / 4;
        KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
        curve = KyrCreateLimitedCurve(&factory_, line, Limits(0, step));
        limits = Limits(0, step);
        break;
      }
    }
    ASSERT_NE(curve, nullptr);
    KyrCurve* curves[1] = {curve};
    KyrWireOperatorExt* op =
        Keep(new KyrWireOperatorExt(&factory_, data, 1, curves, given, nullptr));
    EXPECT_EQ(op->IsSingleCurveClosed(), c.closed);
    EXPECT_EQ(op->IsSingleCurveALine(), c.isLine);
    EXPECT_EQ(op->IsEdgeInfinite(), c.edgeInfinite);
    ASSERT_EQ(op->RunOperator(), 0);
    // Without orientations the single curve runs along its parameter.
    EXPECT_EQ(op->GetOrientation(0), 1);
    KyrWire* wire = op->GetWire();
    KyrWireStatusExt status(wire);
    EXPECT_EQ(status.GetNumberOfEdges(), c.closed ? 2 : 1);
    EXPECT_EQ(wire->IsClosed(), c.closed);
    EXPECT_EQ(Vertices(op->GetBuiltBody()), 2);
    EXPECT_EQ(Items(data.GetJournal(), 21), c.closed ? 2 : 1 + 2);
    if (!c.closed) {
      KyrEdge* edge = op->GetNewEdge();
      ASSERT_NE(edge, nullptr);
      EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqEdge(edge)->HasInfiniteGeometry(),
                c.edgeInfinite);
      EXPECT_EQ(op->GetStartVertex(), status.GetFirstVertex());
      EXPECT_EQ(op->GetEndVertex(), status.GetLastVertex());
    }
  }
}

// An infinite wire asked of a line used over its maximal limits is infinite by its geometry;
// asked of a bounded segment its edge carries the infinite mark. Either way the edge is infinite
// and keeps the ends the operator gave it, and only the segment's edge is marked.
TEST_F(WireOperatorTest, MakeWireInfinite_ByGeometryOrByTheMark) {
  const struct Case {
    const char* name;
    bool bounded;
  } kCases[] = {{"line", false}, {"segment", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 1, 0));
    KyrCurve* curves[1] = {line};
    KyrCrvLimits limits = Limits(0, 2);
    KyrWireOperatorExt* op = Keep(new KyrWireOperatorExt(&factory_, Data(), 1, curves,
                                                         c.bounded ? &limits : nullptr, nullptr));
    op->MakeWireInfinite();
    EXPECT_EQ(op->IsEdgeInfinite(), 1);
    EXPECT_EQ(OwedMemberMetBy([&] { ASSERT_EQ(op->RunOperator(), 0); }), "");
    KyrEdge* edge = op->GetNewEdge();
    ASSERT_NE(edge, nullptr);
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    EXPECT_EQ(vq->HasInfiniteGeometry(), 1);
    EXPECT_EQ(vq->GetInfinite(), c.bounded ? 1 : 0);
    KyrWireStatusExt status(op->GetWire());
    EXPECT_EQ(status.GetNumberOfEdges(), 1);
    if (c.bounded) {
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      vq->GetVerticesImpl(&start, &end);
      ASSERT_TRUE(start && end);
      EXPECT_EQ(start->GetPoint()->GetMathPoint().DistanceTo(KyrMathPoint(0, 0, 0)), 0.0);
      EXPECT_EQ(end->GetPoint()->GetMathPoint().DistanceTo(KyrMathPoint(0, 2, 0)), 0.0);
    }
  }
}

// A full circle is cut halfway round unless a semi-closure parameter is set; forced closure
// cuts an open arc the same way, and an orientation of -1 runs the wire backwards from the
// high end of the limits.
TEST_F(WireOperatorTest, SingleCurve_ClosedWireSplitAtTheSemiClosureParameter) {
  const struct Case {
    const char* name;
    double high;
    bool force;
    bool setParam;
    short orientation;
    double expectedCut;
  } kCases[] = {
      {"halfway", 2 * kPi, false, false, 1, kPi},
      {"set parameter", 2 * kPi, false, true, 1, kPi / 2},
      {"forced arc", kPi, true, false, 1, kPi / 2},
      {"backwards", 2 * kPi, false, false, -1, kPi},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrTopData data = Data();
    KyrCircle* circle = Circle();
    KyrCurve* curves[1] = {circle};
    KyrCrvLimits limits = Limits(0, c.high);
    short orientation = c.orientation;
    KyrWireOperatorExt* op =
        Keep(new KyrWireOperatorExt(&factory_, data, 1, curves, &limits, &orientation));
    if (c.setParam) op->SetSemiClosureParam(KyrCrvParam(kPi / 2));
    if (c.force) op->ForceWireClosure();
    KyrCrvParam cut;
    op->GetSemiClosureParam(cut);
    EXPECT_DOUBLE_EQ(cut.GetParam(), c.expectedCut);
    ASSERT_EQ(op->RunOperator(), 0);
    KyrWire* wire = op->GetWire();
    EXPECT_EQ(wire->IsClosed(), 1);
    KyrWireStatusExt status(wire);
    ASSERT_EQ(status.GetNumberOfEdges(), 2);
    const KyrMathPoint start =
        circle->EvalPoint(c.orientation == 1 ? limits.GetLow() : limits.GetHigh());
    EXPECT_LT(status.GetVertexCoord(0).DistanceTo(start), 1e-9);
    EXPECT_LT(status.GetVertexCoord(1).DistanceTo(circle->EvalPoint(KyrCrvParam(c.expectedCut))),
              1e-9);
    short o1 = 0, o2 = 0;
    KyrEdge* e1 = status.GetFirstEdge(o1);
    KyrEdge* e2 = status.GetLastEdge(o2);
    EXPECT_EQ(o1, 1);
    EXPECT_EQ(o2, 1);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqEdge(e1)->GetGeometryOrientation(), c.orientation);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqEdge(e2)->GetGeometryOrientation(), c.orientation);
  }
}

// The two vertices of the closed wire of a single curve are hidden seams where the curve goes
// on smoothly through them: both for a full circle; for an arc closed by force only the cut in
// the middle, the vertex joining the arc's two ends being a corner.
TEST_F(WireOperatorTest, ClosedSingleCurve_HiddenSeamVerticesWhereSmooth) {
  const struct Case {
    const char* name;
    double high;
    bool force;
    int hidden;
  } kCases[] = {{"full circle", 2 * kPi, false, 2}, {"arc closed by force", kPi, true, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrTopHiddenSeamCellDecorator::SetActive(&factory_);
    ASSERT_TRUE(KyrTopHiddenSeamCellDecorator::IsActive(&factory_));
    KyrCurve* curves[1] = {Circle()};
    KyrCrvLimits limits = Limits(0, c.high);
    KyrWireOperatorExt* op =
        Keep(new KyrWireOperatorExt(&factory_, Data(), 1, curves, &limits, nullptr));
    if (c.force) op->ForceWireClosure();
    ASSERT_EQ(op->RunOperator(), 0);
    KyrBody* body = op->GetTheResultBody();
    KyrWireStatusExt status(op->GetWire());
    EXPECT_TRUE(KyrTopHiddenSeamCellDecorator::IsHiddenSeamCell(body, status.GetVertex(1)));
    int hidden = 0;
    for (int i = 0; i < 2; ++i)
      hidden += KyrTopHiddenSeamCellDecorator::IsHiddenSeamCell(body, status.GetVertex(i)) ? 1 : 0;
    EXPECT_EQ(hidden, c.hidden);
  }
}

// The parameter of the cut is kept only for a single curve.
TEST_F(WireOperatorTest, SemiClosureParam_OnlyForOneCurve) {
  KyrTopData data = Data();
  std::vector<KyrCrvLimits> limits;
  std::vector<KyrCurve*> curves =
      Polyline({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)}, limits);
  KyrWireOperatorExt* op =
      Keep(new KyrWireOperatorExt(&factory_, data, 2, curves.data(), limits.data(), nullptr));
  op->SetSemiClosureParam(KyrCrvParam(0.25));
  KyrCrvParam param(7.0);
  op->GetSemiClosureParam(param);
  EXPECT_EQ(param.GetParam(), 7.0);
}

// ---------------------------------------------------------------------------------------------
// Inputs refused.

// The run refuses a caller's orientation of 0 and a curve that was dead when it was given; an
// infinite wire is refused for more than one curve.
TEST_F(WireOperatorTest, BadInputs_Refused) {
  KyrCircle* circle = Circle();
  {
    SCOPED_TRACE("orientation 0");
    KyrCurve* curves[1] = {circle};
    KyrCrvLimits limits = Limits(0, kPi);
    short orientation = 0;
    KyrWireOperatorExt* op =
        Keep(new KyrWireOperatorExt(&factory_, Data(), 1, curves, &limits, &orientation));
    try {
      op->RunOperator();
      ADD_FAILURE() << "no error";
    } catch (KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopOpInNull");
      error.Flush();
    }
  }
  {
    SCOPED_TRACE("dead curve");
    KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    line->SetStateBits(KyrOrxObject::kBeingRemoved);
    KyrCurve* curves[2] = {circle, line};
    KyrWireOperatorExt* op =
        Keep(new KyrWireOperatorExt(&factory_, Data(), 2, curves, nullptr, nullptr));
    line->ClearStateBits(KyrOrxObject::kBeingRemoved);
    EXPECT_EQ(op->GetCurve(1), nullptr);
    try {
      op->RunOperator();
      ADD_FAILURE() << "no error";
    } catch (KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopOpInNull");
      error.Flush();
    }
  }
  {
    SCOPED_TRACE("infinite chain");
    KyrCurve* curves[2] = {circle, circle};
    KyrCrvLimits limits[2] = {Limits(0, 1), Limits(1, 2)};
    KyrWireOperatorExt* op =
        Keep(new KyrWireOperatorExt(&factory_, Data(), 2, curves, limits, nullptr));
    try {
      op->MakeWireInfinite();
      ADD_FAILURE() << "no error";
    } catch (KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopOpInInvalidBodySize");
      EXPECT_EQ(error.GetErrorNumber(), 23);
      error.Flush();
    }
  }
}

// The older forms print the deprecation banner and keep their curves; the form with limits and
// orientations keeps nothing when one of its arrays is missing; the forms on a body, a vertex
// and a curve keep nothing and place an empty body.
TEST_F(WireOperatorTest, Constructors_BannerAndWhatIsKept) {
  KyrCircle* circle = Circle();
  KyrCurve* curves[2] = {circle, circle};
  KyrCrvLimits limits[2] = {Limits(0, 1), Limits(1, 2)};
  short orientations[2] = {1, 1};
  KyrBody* target = nullptr;
  const std::string banner = "KyrWireOperatorExt : use constructor with KyrCrvLimits. MAY-99";
  const struct Case {
    const char* name;
    std::function<KyrWireOperatorExt*(KyrOrxJournalList*)> make;
    bool deprecated;
    int count;
    int made;
  } kCases[] = {
      {"chain with orientations",
       [&](KyrOrxJournalList* j) {
         return new KyrWireOperatorExt(&factory_, 2, curves, orientations, target,
                                       KyrBodyFreezeMode_Off, j);
       },
       true, 2, 0},
      {"chain",
       [&](KyrOrxJournalList* j) {
         return new KyrWireOperatorExt(&factory_, 2, curves, target, KyrBodyFreezeMode_Off, j);
       },
       true, 2, 0},
      {"chain with limits and orientations",
       [&](KyrOrxJournalList* j) {
         return new KyrWireOperatorExt(&factory_, 2, curves, limits, orientations, target,
                                       KyrBodyFreezeMode_Off, j);
       },
       false, 2, 0},
      {"chain without orientations",
       [&](KyrOrxJournalList* j) {
         return new KyrWireOperatorExt(&factory_, 2, curves, limits, nullptr, target,
                                       KyrBodyFreezeMode_Off, j);
       },
       false, 0, 0},
      {"one curve with limits",
       [&](KyrOrxJournalList* j) {
         return new KyrWireOperatorExt(&factory_, circle, limits[0], 1, target,
                                       KyrBodyFreezeMode_Off, j);
       },
       false, 1, 0},
      {"one curve",
       [&](KyrOrxJournalList* j) {
         return new KyrWireOperatorExt(&factory_, static_cast<KyrCurve*>(circle), target,
                                       KyrBodyFreezeMode_Off, j);
       },
       true, 1, 0},
      {"body, vertex and curve",
       [&](KyrOrxJournalList* j) {
         return new KyrWireOperatorExt(&factory_, target, static_cast<KyrVertex*>(nullptr),
                                       static_cast<KyrCurve*>(circle), KyrBodyFreezeMode_Off, j);
       },
       false, 0, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrOrxOutput::GetErr().ClearText();
    KyrWireOperatorExt* op = Keep(c.make(Journal(Configuration())));
    EXPECT_EQ(Err().find(banner) != std::string::npos, c.deprecated);
    EXPECT_EQ(op->GetNumberOfCurves(), c.count);
    EXPECT_EQ(op->IsWireMade(), c.made);
    ASSERT_NE(op->GetBuiltBody(), nullptr);
  }
  KyrWireOperatorExt* op = Keep(new KyrWireOperatorExt(
      &factory_, Data(), target, static_cast<KyrVertex*>(nullptr), static_cast<KyrCurve*>(circle)));
  EXPECT_EQ(op->IsWireMade(), 1);
  ASSERT_EQ(op->RunOperator(), 0);
  EXPECT_EQ(op->GetTheResultBody(), op->GetBuiltBody());
  EXPECT_EQ(op->GetTheResultBody()->GetNbDomains(), 0);
}

// ---------------------------------------------------------------------------------------------
// Closing an open wire.

// An open wire of three edges closed by a segment from its end back to its start: the new
// wire holds copies of the first and last edges on the same curves, the middle edge itself and
// the new edge, and it is closed; the journal says the end edges became their copies and the
// body was copied.
TEST_F(WireOperatorTest, ClosingConstructor_ClosesAnOpenWireOfThreeEdges) {
  const struct Case {
    const char* name;
    bool backwards;
  } kCases[] = {{"curve from the end to the start", false}, {"curve from the start", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrTopData data = Data();
    const std::vector<KyrMathPoint> corners = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                               KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)};
    std::vector<KyrCrvLimits> limits;
    std::vector<KyrCurve*> curves = Polyline(corners, limits);
    KyrWireOperatorExt* open =
        Keep(new KyrWireOperatorExt(&factory_, data, 3, curves.data(), limits.data(), nullptr));
    ASSERT_EQ(open->RunOperator(), 0);
    KyrBody* input = open->GetTheResultBody();
    KyrWire* inputWire = open->GetWire();
    ASSERT_EQ(inputWire->IsClosed(), 0);
    KyrWireStatusExt inputStatus(inputWire);
    short o = 0;
    KyrVqEdge* vqMiddle = KyrOrxTopologyImpl::GetImplementVqWire(inputWire)->GetCellImplGeom(2, &o);

    KyrOrxJournalList* journal = Journal(Configuration());
    KyrLine* closing = c.backwards ? factory_.CreateLine(corners[0], corners[3])
                                   : factory_.CreateLine(corners[3], corners[0]);
    KyrWireOperatorExt* op = Keep(new KyrWireOperatorExt(
        &factory_, input, closing, c.backwards ? -1 : 1, KyrBodyFreezeMode_Off, journal));
    EXPECT_EQ(op->IsWireMade(), 1);
    ASSERT_EQ(op->GetTheResultBody(), op->GetBuiltBody());
    KyrWire* wire = op->GetWire();
    ASSERT_NE(wire, nullptr);
    KyrWireStatusExt status(wire);
    ASSERT_EQ(status.GetNumberOfEdges(), 4);
    EXPECT_EQ(wire->IsClosed(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_LT(status.GetVertexCoord(i).DistanceTo(corners[i]), 1e-9);
    short o1 = 0, o4 = 0;
    KyrEdge* firstCopy = status.GetFirstEdge(o1);
    KyrEdge* newEdge = status.GetLastEdge(o4);
    EXPECT_EQ(newEdge, op->GetNewEdge());
    EXPECT_EQ(o4, c.backwards ? -1 : 1);
    short inputOrientation = 0;
    KyrEdge* firstInput = inputStatus.GetFirstEdge(inputOrientation);
    EXPECT_NE(firstCopy, firstInput);
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqEdge(firstCopy)->GetCurve(),
              KyrOrxTopologyImpl::GetImplementVqEdge(firstInput)->GetCurve());
    short om = 0;
    EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqWire(wire)->GetCellImplGeom(2, &om), vqMiddle);
    EXPECT_EQ(status.GetVertex(1), inputStatus.GetVertex(1));
    // The modifications of the two end edges, the new edge's creation, the copy of the body.
    EXPECT_EQ(Items(journal, 23), 2);
    EXPECT_EQ(Items(journal, 21), 1);
    EXPECT_EQ(Items(journal, 41), 1);
    // The run builds nothing more, and a closed wire reports no extremities.
    ASSERT_EQ(op->RunOperator(), 0);
    EXPECT_EQ(Items(journal, 21), 1);
    EXPECT_EQ(status.GetNumberOfEdges(), 4);
  }
}

// A body that does not hold exactly one wire is refused with a line and no result; a dead
// closing curve is refused by an error.
TEST_F(WireOperatorTest, ClosingConstructor_BadInputs) {
  KyrTopData data = Data();
  std::vector<KyrCrvLimits> limits;
  std::vector<KyrCurve*> curves =
      Polyline({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)}, limits);
  KyrWireOperatorExt* open =
      Keep(new KyrWireOperatorExt(&factory_, data, 2, curves.data(), limits.data(), nullptr));
  ASSERT_EQ(open->RunOperator(), 0);
  KyrBody* input = open->GetTheResultBody();
  KyrLine* closing = factory_.CreateLine(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 0, 0));

  KyrBody* empty = factory_.CreateBody(1, "Empty");
  KyrBody* twoWires = factory_.CreateBody(1, "TwoWires");
  twoWires->AddDomain(twoWires->CreateWire(), 3);
  twoWires->AddDomain(twoWires->CreateWire(), 3);
  KyrBody* shell = factory_.CreateBody(1, "Shell");
  shell->AddDomain(shell->CreateDomain(2, 3, 3), 3);
  const struct Case {
    const char* name;
    KyrBody* body;
    const char* line;
  } kCases[] = {
      {"no body", nullptr, "KyrWireOperatorExt ERROR : Bad Input Number of Domains \n"},
      {"no domain", empty, "KyrWireOperatorExt ERROR : Bad Input Number of Domains \n"},
      {"two wires", twoWires, "KyrWireOperatorExt ERROR : Bad Input Number of Domains \n"},
      {"a shell", shell, "KyrWireOperatorExt ERROR : Bad Input Domain Dimension\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrOrxOutput::GetErr().ClearText();
    KyrWireOperatorExt* op =
        Keep(new KyrWireOperatorExt(&factory_, c.body, closing, 1, KyrBodyFreezeMode_Off, nullptr));
    EXPECT_NE(Err().find(c.line), std::string::npos) << Err();
    EXPECT_EQ(op->GetTheResultBody(), nullptr);
    EXPECT_EQ(op->GetWire(), nullptr);
  }

  closing->SetStateBits(KyrOrxObject::kBeingRemoved);
  try {
    Keep(new KyrWireOperatorExt(&factory_, input, closing, 1, KyrBodyFreezeMode_Off, nullptr));
    ADD_FAILURE() << "no error";
  } catch (KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInNull");
    error.Flush();
  }
  closing->ClearStateBits(KyrOrxObject::kBeingRemoved);
}

// ---------------------------------------------------------------------------------------------
// The check of the journal of extremities.

// After a run at the current level every open wire's ends carry their numbered creations and
// the check passes; a run below the level of those reports leaves them out and the check
// fails on both ends, naming each vertex.
TEST_F(WireOperatorTest, CheckOutput_JournalOfExtremities) {
  const struct Case {
    const char* name;
    int runLevel;  // per-name level of the run, -2 for none
    bool ok;
  } kCases[] = {
      {"current level", -2, true},
      {"below the extremity reports", KyrOrxVersionLevel_TopWire_ReportForExtremities - 1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrTopData data = DataAt("KyrWireOperatorExt::RunOperator", c.runLevel);
    std::vector<KyrCrvLimits> limits;
    std::vector<KyrCurve*> curves =
        Polyline({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)}, limits);
    KyrWireOperatorExt* op =
        Keep(new KyrWireOperatorExt(&factory_, data, 2, curves.data(), limits.data(), nullptr));
    op->SetUseGeometriesInJournalItems(0);
    ASSERT_EQ(op->RunOperator(), 0);
    op->RDOIAOO(nullptr);
    op->RequireDefinitionOfInputAndOutputObjects();
    // Without an owning operator the base check answers its own verdict; the extremities can
    // only make it worse.
    KyrOrxOutput scratch;
    const int base = op->KyrGeoToTopOperatorExt::CheckOutput(scratch);
    KyrOrxOutput::GetOut().ClearText();
    KyrOrxOutput out;
    const int diagnostic = op->CheckOutput(out);
    EXPECT_EQ(diagnostic, c.ok ? base : 2) << out.GetText() << Out();
    EXPECT_NE(
        Out().find(c.ok ? "   JournalOfExtremities : OK\n" : "   JournalOfExtremities : KO\n"),
        std::string::npos);
    KyrWireStatusExt status(op->GetWire());
    for (int k = 1; k <= 2; ++k) {
      KyrVertex* vertex = k == 1 ? status.GetFirstVertex() : status.GetLastVertex();
      const std::string line =
          " *** CheckJournalOfExtremities *** FAILED on vertex " +
          std::to_string(vertex->GetImpl()->GetPersistentTag()) +
          ": we expected a creation item with JournalInfo = " + std::to_string(k) + "\n";
      EXPECT_EQ(out.GetText().find(line) != std::string::npos, !c.ok) << out.GetText();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Dump and input record.

TEST_F(WireOperatorTest, Dump_ListsTheCurvesAndTheOptions) {
  KyrCircle* circle = Circle();
  KyrCurve* curves[1] = {circle};
  KyrCrvLimits limits = Limits(0, 1.5);
  KyrWireOperatorExt* op =
      Keep(new KyrWireOperatorExt(&factory_, Data(), 1, curves, &limits, nullptr));
  op->ForceWireClosure();
  op->MakeWireInfinite();
  KyrOrxOutput out;
  op->Dump(out);
  const std::string text = out.GetText();
  EXPECT_NE(text.find("Wire Operator creating a wire with 1 curve(s):\n"), std::string::npos);
  EXPECT_NE(text.find(" 1- " + std::to_string(circle->GetPersistentTag()) +
                      " with limits [ 0 ; 1.5 ] and orientation 2\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("and the closure of the wire is asked.\n"), std::string::npos);
  EXPECT_NE(text.find("and the wire is expected to be marked infinite.\n"), std::string::npos);
}

// The input record, read back field by field, with and without a semi-closure parameter.
TEST_F(WireOperatorTest, WriteInput_RecordsTheWiresInputs) {
  for (bool withParam : {false, true}) {
    SCOPED_TRACE(withParam);
    std::vector<KyrCrvLimits> limits;
    std::vector<KyrCurve*> curves;
    KyrCircle* circle = Circle();
    curves.push_back(circle);
    limits.push_back(Limits(0.5, 2));
    short orientation = -1;
    KyrWireOperatorExt* op = Keep(
        new KyrWireOperatorExt(&factory_, Data(), 1, curves.data(), limits.data(), &orientation));
    op->SetTolerance(0.125);
    op->ForceWireClosure();
    if (withParam) op->SetSemiClosureParam(KyrCrvParam(1.25));
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op->WriteInput(out);
    KyrOrxStream in;
    in.BeginRead(out.EndWrite());
    const KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
    short version = 0;
    int32_t geometries = -1, forced = -1;
    double tolerance = 0;
    in.ReadShort(version);
    in.ReadLong(geometries);
    in.ReadDouble(tolerance);
    EXPECT_EQ(version, 2);
    EXPECT_EQ(geometries, op->GetUseGeometriesInJournalItems());
    EXPECT_EQ(tolerance, 0.125);
    int count = 0;
    KyrCurve** read = nullptr;
    KyrCrvLimits** readLimits = nullptr;
    short* readOrientations = nullptr;
    TopoDebugTools::ReadCurvesFromStream(in, &factory_, count, read, readLimits, readOrientations);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(read[0], circle);
    ASSERT_NE(readLimits, nullptr);
    EXPECT_EQ(*readLimits[0], limits[0]);
    ASSERT_NE(readOrientations, nullptr);
    EXPECT_EQ(readOrientations[0], -1);
    in.ReadLong(forced);
    EXPECT_EQ(forced, 1);
    short hasParam = -1;
    in.ReadShort(hasParam);
    EXPECT_EQ(hasParam, withParam ? 1 : 0);
    if (withParam) {
      KyrCrvParam param;
      KyrOrxStreamReadCrvParam(in, param);
      EXPECT_EQ(param.GetParam(), 1.25);
    }
    in.CloseReadStreamHeader(mark);
    for (int i = 0; i < count; ++i) delete readLimits[i];
    delete[] read;
    delete[] readLimits;
    delete[] readOrientations;
  }
}

// The curves are the operator's inputs of kind 32; with the freeze mode on, the wire handed
// out belongs to a body whose freeze is completed.
TEST_F(WireOperatorTest, InputsAndFreeze) {
  std::vector<KyrCrvLimits> limits;
  std::vector<KyrCurve*> curves =
      Polyline({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)}, limits);
  KyrBody* target = nullptr;
  short orientations[2] = {1, 1};
  KyrWireOperatorExt* op =
      Keep(new KyrWireOperatorExt(&factory_, 2, curves.data(), limits.data(), orientations, target,
                                  KyrBodyFreezeMode_On, Journal(Configuration())));
  op->RDOIAOO(nullptr);
  KyrTopCheckJournalData* record = op->GetTopCheckJournalData(false);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->noCopyModeInputObjects.Size(), 2);
  EXPECT_EQ(record->noCopyModeInputObjects[1], curves[0]->GetInterface());
  EXPECT_EQ(record->noCopyModeInputObjects[2], curves[1]->GetInterface());
  EXPECT_EQ(record->copyModeInputObjects.Size(), 0);
  ASSERT_EQ(op->RunOperator(), 0);
  KyrWire* wire = op->GetWire();
  ASSERT_NE(wire, nullptr);
  EXPECT_TRUE(wire->GetImpl()->IsFrozen());
}

// The first domain of an existing wire body becomes the built wire and the result; the old body
// leaves the factory.
TEST_F(WireOperatorTest, StoneAgeCode_AdoptsTheWireOfAnExistingBody) {
  KyrTopData data = Data();
  std::vector<KyrCrvLimits> limits;
  std::vector<KyrCurve*> curves =
      Polyline({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)}, limits);
  KyrWireOperatorExt* maker =
      Keep(new KyrWireOperatorExt(&factory_, data, 2, curves.data(), limits.data(), nullptr));
  ASSERT_EQ(maker->RunOperator(), 0);
  KyrBody* old = maker->GetTheResultBody();
  KyrWire* wire = maker->GetWire();
  KyrWireOperatorExt* op =
      Keep(new KyrWireOperatorExt(&factory_, Data(), 0, nullptr, nullptr, nullptr));
  op->StoneAgeCode(old);
  EXPECT_EQ(op->GetWire(), wire);
  ASSERT_EQ(op->GetTheResultBody(), op->GetBuiltBody());
  EXPECT_EQ(op->GetTheResultBody()->GetDomain(1), wire);
  try {
    op->StoneAgeCode(nullptr);
    ADD_FAILURE() << "no error";
  } catch (KyrTopOpIntError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInNull");
    error.Flush();
  }
}

// The box of an arc's edge holds the whole arc whichever way the wire runs along it: an edge run
// against its circle has its start vertex at the high parameter, and its box is still that of the
// stretch between its two vertices (the extreme points of the circle that lie on it included).
TEST_F(WireOperatorTest, ArcEdgeBox_TheWholeArcInEitherDirection) {
  const struct {
    const char* name;
    double low;
    double high;
    short orientation;
    KyrMathPoint boxLow;
    KyrMathPoint boxHigh;
  } kCases[] = {
      {"HalfAlong", 0, kPi, 1, KyrMathPoint(-1, 0, 0), KyrMathPoint(1, 1, 0)},
      {"HalfAgainst", 0, kPi, -1, KyrMathPoint(-1, 0, 0), KyrMathPoint(1, 1, 0)},
      {"ThreeQuartersAgainst", 0, 1.5 * kPi, -1, KyrMathPoint(-1, -1, 0), KyrMathPoint(1, 1, 0)},
      {"UpperLeftQuarterAgainst", 0.5 * kPi, kPi, -1, KyrMathPoint(-1, 0, 0),
       KyrMathPoint(0, 1, 0)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrCurve* curves[1] = {Circle()};
    KyrCrvLimits limits = Limits(c.low, c.high);
    short orientation = c.orientation;
    KyrWireOperatorExt* op =
        Keep(new KyrWireOperatorExt(&factory_, Data(), 1, curves, &limits, &orientation));
    ASSERT_EQ(op->RunOperator(), 0);
    KyrWireStatusExt status(op->GetWire());
    ASSERT_EQ(status.GetNumberOfEdges(), 1);
    for (const KyrMathBox& box : {status.GetBoundingBox(1), status.GetBoundingBox()}) {
      ASSERT_FALSE(box.IsEmpty());
      EXPECT_LT(box.GetLow().DistanceTo(c.boxLow), 1e-9);
      EXPECT_LT(box.GetHigh().DistanceTo(c.boxHigh), 1e-9);
    }
    const KyrMathVector extent = c.boxHigh - c.boxLow;
    EXPECT_NEAR(status.GetMaxDimension(), std::max(extent.GetX(), extent.GetY()), 1e-9);
  }
}

}  // namespace
