// The curvature-continuity check of a fillet with its supports: edges along x whose edge curves
// hold one p-line on each of the two surfaces that meet there.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCylinder.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The second surface along the edge from (0, 0, 0) to (1, 0, 0); the first is the plane z = 0.
enum class Beside {
  kPlane,               // the same plane on the other side: flat on both sides
  kTangentCylinder,     // a cylinder of radius 1 resting on the plane: tangent, not G2
  kSameCylinder,        // both sides on the same cylinder: G2
  kLargerCylinder,      // a cylinder of radius 2 beside one of radius 1, tangent: not G2
  kPerpendicularPlane,  // the plane y = 0: a sharp edge
};

struct Row {
  const char* name;
  Beside beside;
  bool continuous;  // the answer from the level of G2 variable fillets on
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class KyrGMLiveFilletG2ConnectionTest : public ::testing::Test {
 protected:
  // A p-line of `surface` from the inverse of `from` to the inverse of `to`.
  KyrPLine* PLineOn(KyrSurface* surface, const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrSurParam a, b;
    EXPECT_TRUE(surface->InvertPoint(from, a));
    EXPECT_TRUE(surface->InvertPoint(to, b));
    return factory_.CreatePLine(surface, a, b);
  }

  // An edge of the body from `from` to `to` on an edge curve of the p-lines `first` and
  // `second` (in that order), its end points placed on the first.
  KyrEdge* EdgeOn(KyrPLine* first, KyrPLine* second, const KyrMathPoint& from,
                  const KyrMathPoint& to) {
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(first);
    EXPECT_TRUE(curve->AddCurve(second));
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
    edge->SetCurve(curve, 1);
    KyrVqVertex* start = brep_.Vertex(from);
    KyrVqVertex* end = brep_.Vertex(to);
    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(end, 1);
    KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(first, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(first, KyrCrvParam(1), curve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
    return static_cast<KyrEdge*>(edge->GetInterface());
  }

  KyrSurface* Second(Beside beside) {
    const KyrMathDirection x(1, 0, 0);
    switch (beside) {
      case Beside::kPlane:
        return factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, -1, 0));
      case Beside::kTangentCylinder:
      case Beside::kSameCylinder:
        return factory_.CreateCylinder(KyrMathPoint(0, 0, 1), x, 1.0);
      case Beside::kLargerCylinder:
        return factory_.CreateCylinder(KyrMathPoint(0, 0, 2), x, 2.0);
      case Beside::kPerpendicularPlane:
        return factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 0, 1));
    }
    return nullptr;
  }

  KyrSurface* First(Beside beside) {
    if (beside == Beside::kSameCylinder) return Second(beside);
    if (beside == Beside::kLargerCylinder)
      return factory_.CreateCylinder(KyrMathPoint(0, 0, 1), KyrMathDirection(1, 0, 0), 1.0);
    return factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0));
  }

  KyrEdge* EdgeFor(Beside beside) {
    const KyrMathPoint from(0, 0, 0), to(1, 0, 0);
    return EdgeOn(PLineOn(First(beside), from, to), PLineOn(Second(beside), from, to), from, to);
  }

  bool Check(KyrSoftwareConfiguration& configuration, const KyrListPtrKyrEdge& edges) {
    double tolerance = 0.001;
    bool answer = false;
    EXPECT_EQ(OwedMemberMetBy([&] {
                answer = KyrGMLiveFilletUtilities::CheckG2ConnectionToSupports(
                    &configuration, &factory_, edges, tolerance, false);
              }),
              "");
    return answer;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration newest_;
  KyrSoftwareConfiguration older_{KyrOrxVersionLevel_FilletRecog_VariableG2 - 1};
};

class KyrGMLiveFilletG2ConnectionRows : public KyrGMLiveFilletG2ConnectionTest,
                                        public ::testing::WithParamInterface<Row> {};

TEST_P(KyrGMLiveFilletG2ConnectionRows, CurvatureAcrossTheEdge) {
  const Row& row = GetParam();
  KyrListPtrKyrEdge edges;
  edges.Append(EdgeFor(row.beside));
  EXPECT_EQ(Check(newest_, edges), row.continuous);
  // Below the level only a platform error fails an edge.
  EXPECT_TRUE(Check(older_, edges));
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, KyrGMLiveFilletG2ConnectionRows,
    ::testing::Values(Row{"FlatOnBothSides", Beside::kPlane, true},
                      Row{"PlaneBesideTangentCylinder", Beside::kTangentCylinder, false},
                      Row{"OneCylinder", Beside::kSameCylinder, true},
                      Row{"CylindersOfTwoRadii", Beside::kLargerCylinder, false},
                      Row{"SharpEdge", Beside::kPerpendicularPlane, false}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST_F(KyrGMLiveFilletG2ConnectionTest, Edges_EmptyNullAndUnmeasurable) {
  KyrListPtrKyrEdge edges;
  EXPECT_TRUE(Check(newest_, edges));
  // A null edge is skipped.
  edges.Append(nullptr);
  EXPECT_TRUE(Check(newest_, edges));
  // An edge whose first curve is a 3D line cannot be measured: it fails from the level on.
  KyrListPtrKyrEdge lined;
  lined.Append(static_cast<KyrEdge*>(
      brep_.Edge(KyrMathPoint(0, 2, 0), KyrMathPoint(1, 2, 0))->GetInterface()));
  EXPECT_FALSE(Check(newest_, lined));
  EXPECT_TRUE(Check(older_, lined));
  // One failing edge fails the list, wherever it stands.
  KyrListPtrKyrEdge mixed;
  mixed.Append(EdgeFor(Beside::kPlane));
  mixed.Append(EdgeFor(Beside::kTangentCylinder));
  EXPECT_FALSE(Check(newest_, mixed));
  // The points made for the measure leave the factory.
  const int before = factory_.Size();
  KyrListPtrKyrEdge one;
  one.Append(mixed[1]);
  EXPECT_TRUE(Check(newest_, one));
  EXPECT_EQ(factory_.Size(), before);
}

}  // namespace
