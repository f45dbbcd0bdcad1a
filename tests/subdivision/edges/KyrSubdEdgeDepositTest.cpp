// Deposits of points on an edge of the unit square z = 0, from (0,0,0) to (1,0,0): where a
// point lies on the edge within the deposit's tolerance, an intersection vertex is made there
// and joins the given model vertex; the nearest-point deposit makes its vertex in any case, on a
// new model vertex when the point is too far.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdEdgeDepositTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrVqFace* face = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                     {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    edge_ = KyrTestBrep::Loops(face)[0]->GetFirstEdge();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    SetFactory(nullptr);
  }
  // The number of points the macro point of `vertex` gathers.
  static int PointsOf(KyrVqVertex* vertex) {
    return static_cast<KyrMacroPoint*>(vertex->GetPoint())->GetNumberOfPoints();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdBoundingEdge* edge_ = nullptr;
};

}  // namespace

// A point on the edge, or off it within the deposit tolerance, gives one vertex inside the edge
// (kind 7) whose point joins the model vertex's macro point. The tolerance grows with the given
// one but never beyond the lay-down tolerance (the engine factory's internal tolerance here,
// which the inclusion raises to the resolution); kept, it is the factory's resolution.
TEST_F(KyrSubdEdgeDepositTest, PointNearTheEdge_GivesOneVertexInside) {
  const double layDown = KyrSubdGetLayDownTolerance();
  const double resolution = factory_.GetResolution();
  struct Case {
    const char* name;
    double offset;  // distance of the point from the edge, at x = 0.5
    KyrSubdBoolean keep;
    double tolerance;
    int made;
  };
  const Case cases[] = {
      {"on the edge", 0.0, KyrSubdBooleanFalse, 0.0, 1},
      {"within the lay-down tolerance", 0.5 * layDown, KyrSubdBooleanFalse, 0.0, 1},
      {"capped at the lay-down tolerance", 2.0 * std::max(layDown, resolution),
       KyrSubdBooleanFalse, 1.0, 0},
      {"resolution kept, within it", 0.5 * resolution, KyrSubdBooleanTrue, 1.0, 1},
      {"resolution kept, beyond it", 2.0 * resolution, KyrSubdBooleanTrue, 1.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0.5, c.offset, 0));
    const int before = PointsOf(vertex);
    KyrSubdArrayOccurenceP made;
    RunInConfiguredSession([&] {
      edge_->Deposit(KyrMathPoint(0.5, c.offset, 0), vertex, c.keep, c.tolerance,
                     KyrSubdBooleanTrue, made);
    });
    ASSERT_EQ(made.GetCount(), c.made);
    EXPECT_EQ(PointsOf(vertex), before + c.made);
    for (int i = 0; i < made.GetCount(); ++i) {
      auto* iv = static_cast<KyrSubdIntersectionVertex*>(made[i]);
      EXPECT_EQ(iv->GetCuttingKind(), 7);
      EXPECT_NEAR(iv->GetPOEC()->GetMathPoint().DistanceTo(KyrMathPoint(0.5, 0, 0)), 0.0, 1e-9);
      iv->Isolate();
      delete iv;
    }
  }
}

// A point already on the edge's curve, gathered by the given macro point, is turned into the
// vertex as it is: no new point is made for it.
TEST_F(KyrSubdEdgeDepositTest, PointAlreadyOnTheEdgeCurve_IsReused) {
  KyrPointOnEdgeCurve* on = factory_.CreatePointOnEdgeCurve(
      edge_->GetSupportCurve(), KyrCrvParam(0.25), edge_->RetrieveEdgeCurve(nullptr));
  ASSERT_NE(on, nullptr);
  KyrVqVertex* vertex = brep_.Vertex(on->GetMathPoint());
  auto* macro = static_cast<KyrMacroPoint*>(vertex->GetPoint());
  macro->AddPoint(on);
  KyrSubdArrayOccurenceP made;
  RunInConfiguredSession([&] {
    edge_->Deposit(macro, vertex, KyrSubdBooleanFalse, 0.0, KyrSubdBooleanTrue, made);
  });
  ASSERT_EQ(made.GetCount(), 1);
  auto* iv = static_cast<KyrSubdIntersectionVertex*>(made[0]);
  EXPECT_EQ(iv->GetPOEC(), on);
  EXPECT_EQ(iv->GetCuttingKind(), 7);
  iv->Isolate();
  delete iv;
}

// The nearest-point deposit makes its vertex at the point of the edge nearest the given one:
// within the tolerance on the given model vertex (TRUE), beyond it on a new model vertex of the
// session's container body (FALSE).
TEST_F(KyrSubdEdgeDepositTest, NearestPoint_NewModelVertexBeyondTheTolerance) {
  struct Case {
    const char* name;
    double offset;
    KyrSubdBoolean answer;
  };
  const Case cases[] = {{"near", 0.01, KyrSubdBooleanTrue}, {"far", 0.5, KyrSubdBooleanFalse}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0.25, c.offset, 0));
    KyrSubdIntersectionVertex* made = nullptr;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
      answer = edge_->DepositWithMinDistance(KyrMathPoint(0.25, c.offset, 0), vertex, 0.1, made);
      KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
    });
    EXPECT_EQ(answer, c.answer);
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->GetPOEC()->GetMathPoint().DistanceTo(KyrMathPoint(0.25, 0, 0)), 0.0, 1e-9);
    EXPECT_EQ(made->GetCuttingKind(), 7);
    EXPECT_EQ(made->GetContainer(), edge_) << "linked on the edge";
    KyrVqCell* owner = made->GetClass();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner == vertex, c.answer == KyrSubdBooleanTrue);
  }
}
