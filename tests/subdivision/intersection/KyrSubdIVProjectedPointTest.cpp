// The point of an intersection vertex carried onto another curve: along a direction, or across
// the plane normal to its edge.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIVProjectedPointTest : public OwedMembersCheck {};

// Each row runs on a fresh model, so a row can be added or reordered without affecting the others.
struct ProjectionCase {
  const char* name;
  KyrMathPoint targetFrom, targetTo;
  // Left empty, the call gets a null direction and projects across the plane normal to the edge;
  // when set, the point travels along this direction.
  std::optional<KyrMathDirection> direction;
  bool found;                 // a point comes back (else the internal error)
  KyrMathPoint expected;      // where it stands when found
};

// The vertex stands at (0.5, 0, 0) on an edge from the origin to (2, 0, 0).
const ProjectionCase kCases[] = {
    {"NormalPlaneCrossesASkewTarget", {0, -1, 1}, {1, 1, 1}, std::nullopt, true, {0.5, 0, 1}},
    {"NormalPlaneAtTheTargetsEnd", {0.5, 3, 0}, {4, 3, 0}, std::nullopt, true, {0.5, 3, 0}},
    {"NormalPlaneMeetsAParallelTargetBeyondItsEnds", {1, 1, 0}, {3, 1, 0}, std::nullopt, true,
     {0.5, 1, 0}},
    {"NormalPlaneHoldsTheTarget", {0.5, -1, 1}, {0.5, 1, 1}, std::nullopt, false, {}},
    {"DirectionMeetsTheTarget", {0.5, -1, 2}, {0.5, 1, 2}, KyrMathDirection(0, 0, 1), true,
     {0.5, 0, 2}},
    {"DirectionMissesASkewTarget", {0, -1, 2}, {0, 1, 2}, KyrMathDirection(0, 0, 1), false, {}},
};

// The edge runs along x, so its normal plane at the vertex is x = 0.5. The skew target from (0,
// -1, 1) to (1, 1, 1) crosses it halfway, at (0.5, 0, 1). The parallel target starts at x = 1 and
// is still met at (0.5, 1, 0), so the target's ends do not bound the search. A target lying wholly
// in the plane has no single crossing and ends in the internal error, as does a direction line
// that passes the target by.
TEST_F(KyrSubdIVProjectedPointTest, OtherCurve_AlongADirectionOrAcrossTheNormalPlane) {
  for (const ProjectionCase& c : kCases) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep brep(factory);
    KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
    KyrVqEdge* target = brep.Edge(c.targetFrom, c.targetTo);
    KyrEdgeCurve* curve = model->GetCurve();
    KyrEdgeCurve* targetCurve = target->GetCurve();
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(targetCurve, nullptr);
    KyrSubdEdgeCurve edge;
    edge.SetClass(model);
    // Parameter 0.25 on the edge of length 2 puts the vertex at x = 0.5, the position the expected
    // points are worked out from.
    KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(
        factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.25), curve), nullptr, 7);
    v->LinkOnEdgeByKind(&edge);
    KyrPointOnEdgeCurve* projected = nullptr;
    // The row is const and the call takes a pointer to a mutable direction, so it gets a local
    // copy.
    KyrMathDirection direction = c.direction.value_or(KyrMathDirection());
    KyrMathDirection* along = c.direction ? &direction : nullptr;
    // Counted once the model, curves and vertex point exist, so any later difference comes from
    // the projection alone.
    const int objectsBefore = factory.Size();
    const unsigned code = SubdCodeOf([&] {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
        v->ComputeProjectedPoint(&edge, targetCurve, nullptr, projected, along);
      });
    });
    if (c.found) {
      EXPECT_EQ(code, 0u);
      ASSERT_NE(projected, nullptr);
      EXPECT_LT(projected->GetMathPoint().DistanceTo(c.expected), 1e-9);
      // Having a parameter on the target curve ties the point to that curve, which matching
      // coordinates alone would not show.
      KyrCrvParam param;
      EXPECT_TRUE(projected->GetParam(targetCurve, param));
      // The line or plane of the projection is gone again: only the point stays.
      EXPECT_EQ(factory.Size(), objectsBefore + 1);
    } else {
      EXPECT_EQ(code, kAbort);
      EXPECT_EQ(projected, nullptr);
      // A failed projection must leave no construction geometry behind either.
      EXPECT_EQ(factory.Size(), objectsBefore);
    }
    // The vertex leaves the edge before it is disposed of, and the edge, a local object, drops its
    // model class before going out of scope.
    v->RemoveFromContainer();
    KyrSubdOccurence* dead = v;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    edge.SetClass(nullptr);
    KyrSubdSettingsHooks::Reset();
  }
}

TEST_F(KyrSubdIVProjectedPointTest, TargetThatIsNoEdgeCurve_IsRefused) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrEdgeCurve* curve = model->GetCurve();
  // These are the coordinates of the first skew target, which does cross the normal plane, so the
  // refusal comes from the curve's type and not from a missed intersection.
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, -1, 1), KyrMathPoint(1, 1, 1));
  ASSERT_NE(line, nullptr);
  KyrSubdEdgeCurve edge;
  edge.SetClass(model);
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(
      factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.25), curve), nullptr, 7);
  v->LinkOnEdgeByKind(&edge);
  KyrPointOnEdgeCurve* projected = nullptr;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
                v->ComputeProjectedPoint(&edge, line, nullptr, projected, nullptr);
              });
            }),
            kAbort);
  EXPECT_EQ(projected, nullptr);
  v->RemoveFromContainer();
  KyrSubdOccurence* dead = v;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  edge.SetClass(nullptr);
  KyrSubdSettingsHooks::Reset();
}

}  // namespace
