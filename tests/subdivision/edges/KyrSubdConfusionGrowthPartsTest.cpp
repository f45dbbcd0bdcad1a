// The pieces of a confusion grown from a limit: the walkers of two edges and the propagation
// between them (confused along a line, parting at once, starting apart, refused arguments),
// the confused edge's limit vertices bound at given corners, and a temporary vertex cleared
// before its deletion.

#include <gtest/gtest.h>

#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdCuspsChecker.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

using Segment = KyrTestSegment;

using KyrTestModel::SubdCodeOf;

void GiveBack(KyrSubdOccurence* made) { KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made); }

class KyrSubdConfusionGrowthPartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override { SetFactory(nullptr); }

  Segment MakeSegment(const KyrMathPoint& from, const KyrMathPoint& to) {
    return ::MakeSegment(factory_, from, to);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Edge 1 runs from the origin to (2, 0, 0); edge 2 from `b0` to `b1`. Both walks start at their
// edge's start point and go to its end point.
struct GrowthRow {
  const char* name;
  KyrMathPoint b0, b1;
  KyrSubdBoolean answer;
  double endX;  // where the confusion ends on both curves, when it grows
};

const GrowthRow kGrowthRows[] = {
    {"AlongOneLineUpToTheNearerEnd", {0, 0, 0}, {3, 0, 0}, KyrSubdBooleanTrue, 2.0},
    {"DivergingSlowly", {0, 0, 0}, {2, 0.002, 0}, KyrSubdBooleanTrue, 1.0},
    {"PartingAtOnce", {0, 0, 0}, {0, 2, 0}, KyrSubdBooleanFalse, 0.0},
    {"LeavingInOppositeSenses", {0, 0, 0}, {-2, 0, 0}, KyrSubdBooleanFalse, 0.0},
    {"StartingApart", {0, 0.01, 0}, {2, 0.01, 0}, KyrSubdBooleanFalse, 0.0},
};

TEST_F(KyrSubdConfusionGrowthPartsTest, PropagateConfusion_GrowsWhereTheEdgesRunTogether) {
  for (const GrowthRow& row : kGrowthRows) {
    SCOPED_TRACE(row.name);
    const Segment s1 = MakeSegment({0, 0, 0}, {2, 0, 0});
    const Segment s2 = MakeSegment(row.b0, row.b1);
    KyrSubdBareTestEdge e1(s1.line, s1.start, s1.end, s1.edgeCurve);
    KyrSubdBareTestEdge e2(s2.line, s2.start, s2.end, s2.edgeCurve);
    KyrVqVertex limitClass(&factory_);
    RunInConfiguredSession([&] {
      // The far-end pair takes a model vertex in the session's body.
      KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
      auto* w1 = new KyrSubdIntersectionVertex(s1.start);
      auto* w2 = new KyrSubdIntersectionVertex(s2.start);
      KyrSubdCuspsChecker first(w1, &e1, KyrSubdBooleanTrue, s1.end);
      KyrSubdCuspsChecker second(w2, &e2, KyrSubdBooleanTrue, s2.end);
      EXPECT_FALSE(first.HasCusp());
      KyrMathSetOfPointsND mapping(2);
      KyrSubdIntersectionVertex* vertex = nullptr;
      KyrPointOnEdgeCurve* a = nullptr;
      KyrPointOnEdgeCurve* b = nullptr;
      EXPECT_EQ(KyrSubdCuspsChecker::PropagateConfusion(&first, &second, &limitClass, vertex, a,
                                                        b, &mapping),
                row.answer);
      if (row.answer == KyrSubdBooleanTrue) {
        ASSERT_TRUE(vertex && a && b);
        // The far ends are the caller's own points, never the edges' extremities.
        EXPECT_NE(a, s1.end);
        EXPECT_NE(b, s2.end);
        EXPECT_EQ(a->GetEdgeCurve(), s1.edgeCurve);
        EXPECT_EQ(b->GetEdgeCurve(), s2.edgeCurve);
        EXPECT_NEAR(a->GetMathPoint().GetX(), row.endX, 1e-3);
        EXPECT_NEAR(b->GetMathPoint().GetX(), row.endX, 1e-3);
        EXPECT_EQ(vertex->GetSupportPoint(), a);
        auto* twin = vertex->GetInterLink()->CastToIntersectionVertex();
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->GetSupportPoint(), b);
        // Located on their edges: at edge 1's end point, or inside.
        EXPECT_EQ(vertex->GetCuttingKind(), row.endX == 2.0 ? 2 : 7);
        EXPECT_EQ(twin->GetCuttingKind(), 7);
        EXPECT_EQ(mapping.GetNumberOfPoints(), 2);
      } else {
        EXPECT_TRUE(!vertex && !a && !b);
      }
      for (KyrSubdIntersectionVertex* w : {w1, w2}) {
        w->ClearForDestruction();
        delete w;
      }
      KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
    });
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdConfusionGrowthPartsTest, CuspsChecker_RefusesMissingArgumentsAndOrientations) {
  const Segment s = MakeSegment({0, 0, 0}, {2, 0, 0});
  KyrSubdBareTestEdge edge(s.line, s.start, s.end, s.edgeCurve);
  {
    auto* w = new KyrSubdIntersectionVertex(s.start);
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdCuspsChecker(nullptr, &edge, KyrSubdBooleanTrue, s.end); }),
              0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdCuspsChecker(w, nullptr, KyrSubdBooleanTrue, s.end); }),
              0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdCuspsChecker(w, &edge, KyrSubdBooleanTrue, nullptr); }),
              0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdCuspsChecker(w, &edge, KyrSubdBooleanUnset, s.end); }),
              0x2000du);
    KyrSubdCuspsChecker checker(w, &edge, KyrSubdBooleanFalse, s.end);
    KyrSubdIntersectionVertex* vertex = nullptr;
    KyrPointOnEdgeCurve* a = nullptr;
    KyrPointOnEdgeCurve* b = nullptr;
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdCuspsChecker::PropagateConfusion(&checker, &checker, nullptr, vertex, a,
                                                        b, nullptr);
              }),
              0x2000du);
    w->ClearForDestruction();
    delete w;
  }
}

// The limits go into the corners given, each with its corner as its side, and the edge takes
// its support and orientation.
TEST_F(KyrSubdConfusionGrowthPartsTest, LimitVerticesWithSides_TakeTheirCorners) {
  const Segment s = MakeSegment({0, 0, 0}, {2, 0, 0});
  RunInConfiguredSession([&] {
    const int sides[][2] = {{3, 0}, {1, 2}, {0, 3}, {2, 1}};
    for (const auto& pair : sides) {
      SCOPED_TRACE(pair[0] * 10 + pair[1]);
      auto* start = new KyrSubdIntersectionVertex(s.start);
      auto* end = new KyrSubdIntersectionVertex(s.end);
      auto* edge = new KyrSubdConfusedEdge;
      edge->CreateLimitVerticesWithSides(s.line, start, end, pair[0], pair[1],
                                         KyrSubdBooleanFalse, KyrSubdBooleanTrue);
      EXPECT_EQ(edge->GetSupportCurve(), s.line);
      EXPECT_EQ(edge->GetOriVsClass(), KyrSubdBooleanFalse);
      KyrSubdConfusionLimitVertex* first = start->GetSetConfusionLimit(pair[0]);
      KyrSubdConfusionLimitVertex* second = end->GetSetConfusionLimit(pair[1]);
      ASSERT_TRUE(first && second);
      EXPECT_EQ(static_cast<KyrSubdVertex*>(first), edge->GetStart());
      EXPECT_EQ(static_cast<KyrSubdVertex*>(second), edge->GetEnd());
      EXPECT_EQ(first->GetSide(), pair[0]);
      EXPECT_EQ(second->GetSide(), pair[1]);
      EXPECT_EQ(first->GetLimit(), start);
      EXPECT_EQ(second->GetLimit(), end);
      // A second call finds the support set.
      EXPECT_EQ(SubdCodeOf([&] {
                  edge->CreateLimitVerticesWithSides(s.line, start, end, 0, 3,
                                                     KyrSubdBooleanTrue, KyrSubdBooleanTrue);
                }),
                0x2000du);
      // The edge goes with its limits, and with the vertices they held.
      edge->Destroy(nullptr);
      GiveBack(edge);
    }
    auto* start = new KyrSubdIntersectionVertex(s.start);
    auto* end = new KyrSubdIntersectionVertex(s.end);
    struct Refused {
      int startSide, endSide;
      KyrSubdBoolean orientation, relative;
    } refused[] = {{4, 0, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
                   {0, -1, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
                   {0, 3, KyrSubdBooleanUnset, KyrSubdBooleanTrue},
                   {0, 3, KyrSubdBooleanTrue, static_cast<KyrSubdBoolean>(0)}};
    for (const Refused& r : refused) {
      auto* edge = new KyrSubdConfusedEdge;
      EXPECT_EQ(SubdCodeOf([&] {
                  edge->CreateLimitVerticesWithSides(s.line, start, end, r.startSide, r.endSide,
                                                     r.orientation, r.relative);
                }),
                0x2000du);
      EXPECT_EQ(edge->GetSupportCurve(), nullptr);
      GiveBack(edge);
    }
    auto* edge = new KyrSubdConfusedEdge;
    EXPECT_EQ(SubdCodeOf([&] {
                edge->CreateLimitVerticesWithSides(s.line, nullptr, end, 0, 3,
                                                   KyrSubdBooleanTrue, KyrSubdBooleanTrue);
              }),
              0x2000du);
    GiveBack(edge);
    for (KyrSubdIntersectionVertex* v : {start, end}) {
      v->Isolate();
      GiveBack(v);
    }
  });
}

// A temporary vertex leaves the session's register and its InterLink partner forgets it.
TEST_F(KyrSubdConfusionGrowthPartsTest, ClearForDestruction_LeavesRegisterAndLinks) {
  const Segment s = MakeSegment({0, 0, 0}, {2, 0, 0});
  RunInConfiguredSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSubdArrayIntersectionVertexP registered;
    KyrSubdArrayIntersectionVertexP* saved = parameters->_IntersectionVertices;
    parameters->_IntersectionVertices = &registered;
    auto* temporary = new KyrSubdIntersectionVertex(s.start);
    auto* partner = new KyrSubdIntersectionVertex(s.end);
    temporary->SetInterLink(partner);
    partner->SetInterLink(temporary);
    ASSERT_EQ(registered.GetCount(), 2);
    temporary->ClearForDestruction();
    EXPECT_EQ(registered.GetCount(), 1);
    EXPECT_EQ(partner->GetInterLink(), nullptr);
    EXPECT_EQ(temporary->GetInterLink(), nullptr);
    delete temporary;
    partner->ClearForDestruction();
    delete partner;
    parameters->_IntersectionVertices = saved;
  });
}

// A confused edge that owns its point is isolated at the factory's close, after the engine's
// work (no engine factory): the point is left to the closing factory instead of raising out of
// its destructor.
TEST_F(KyrSubdConfusionGrowthPartsTest, OwnedPointOfAConfusedEdge_LeftToTheClosingFactory) {
  const Segment s = MakeSegment({0, 0, 0}, {2, 0, 0});
  KyrPointOnEdgeCurve* owned =
      factory_.CreatePointOnEdgeCurve(s.line, KyrCrvParam(0.5), s.edgeCurve);
  auto* edge = new KyrSubdConfusedEdge;
  edge->SetOwnedPOEC(nullptr, owned);
  ASSERT_EQ(edge->GetPOECOwned(), KyrSubdBooleanTrue);
  SetFactory(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { edge->Isolate(); }), 0u);
  EXPECT_EQ(edge->GetPOEC(), nullptr);
  EXPECT_EQ(edge->GetPOECOwned(), KyrSubdBooleanFalse);
  KyrSubdOccurence* occurrence = edge;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace
