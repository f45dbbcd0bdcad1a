// The confusion propagated from two curve extremities: where the two edges run together past
// their vertices, a pair of twin intersection vertices is made where they part, each located on
// its edge against the extremity's point; curves that part at once, or start apart, give none.

#include <gtest/gtest.h>

#include <memory>

#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdCurveExtremity.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;

using Segment = KyrTestSegment;

class KyrSubdCurveExtremityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    SetFactory(nullptr);
  }
  Segment MakeSegment(const KyrMathPoint& from, const KyrMathPoint& to) {
    return ::MakeSegment(factory_, from, to);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Edge 1 runs from the origin to (2, 0, 0); edge 2 from `b0` to `b1`. Each extremity is the
// edge's start vertex looking along its curve towards its end point.
struct Row {
  const char* name;
  KyrMathPoint b0, b1;
  int answer;
  double endX;         // where the curves part, when a pair is made
  int kind, twinKind;  // the locations of the pair on edge 1 and on edge 2
};

const Row kRows[] = {
    {"AlongOneLineUpToTheNearerEnd", {0, 0, 0}, {3, 0, 0}, 1, 2.0, 2, 7},
    {"DivergingSlowly", {0, 0, 0}, {2, 0.002, 0}, 1, 1.0, 7, 7},
    {"PartingAtOnce", {0, 0, 0}, {0, 2, 0}, -1, 0.0, 0, 0},
    {"LeavingInOppositeSenses", {0, 0, 0}, {-2, 0, 0}, -1, 0.0, 0, 0},
    {"StartingApart", {0, 0.01, 0}, {2, 0.01, 0}, -1, 0.0, 0, 0},
};

TEST_F(KyrSubdCurveExtremityTest, PropagateConfusion_APairWhereTheCurvesPart) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const Segment s1 = MakeSegment({0, 0, 0}, {2, 0, 0});
    const Segment s2 = MakeSegment(row.b0, row.b1);
    KyrSubdBareTestEdge e1(s1.line, s1.start, s1.end, s1.edgeCurve);
    KyrSubdBareTestEdge e2(s2.line, s2.start, s2.end, s2.edgeCurve);
    KyrVqVertex cell(&factory_);
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
      auto* w1 = KyrSubdIntersectionVertex::Create(s1.start, nullptr, 1);
      auto* w2 = KyrSubdIntersectionVertex::Create(s2.start, nullptr, 1);
      KyrSubdCurveExtremity mine(&e1, w1, 1, s1.end);
      KyrSubdCurveExtremity its(&e2, w2, 1, s2.end);
      KyrMathSetOfPointsND mapping(2);
      KyrSubdIntersectionVertex* vertex = nullptr;
      KyrPointOnEdgeCurve* itsEnd = nullptr;
      KyrPointOnEdgeCurve* mineEnd = nullptr;
      EXPECT_EQ(mine.PropagateConfusion(&its, &cell, vertex, itsEnd, mineEnd, &mapping),
                row.answer);
      if (row.answer == 1) {
        ASSERT_NE(vertex, nullptr);
        ASSERT_TRUE(itsEnd && mineEnd);
        EXPECT_NEAR(mineEnd->GetMathPoint().GetX(), row.endX, 1e-3);
        EXPECT_NEAR(itsEnd->GetMathPoint().GetX(), row.endX, 1e-3);
        auto* twin = vertex->GetInterLink()->CastToIntersectionVertex();
        ASSERT_NE(twin, nullptr);
        EXPECT_NEAR(vertex->GetSupportPoint()->GetMathPoint().GetX(), row.endX, 1e-3);
        EXPECT_NEAR(twin->GetSupportPoint()->GetMathPoint().GetX(), row.endX, 1e-3);
        EXPECT_EQ(vertex->GetCuttingKind(), row.kind);
        EXPECT_EQ(twin->GetCuttingKind(), row.twinKind);
        EXPECT_NE(vertex->GetClass(), nullptr);
        EXPECT_EQ(vertex->GetClass(), twin->GetClass());
        EXPECT_NE(vertex->GetClass(), &cell) << "both curves leave their vertices";
        EXPECT_EQ(mapping.GetNumberOfPoints(), 2);
      } else {
        EXPECT_EQ(vertex, nullptr);
      }
      // Curves that part at once still answer their projection ends: the vertices' points.
      if (row.b1.GetY() == 2.0) {
        EXPECT_EQ(mineEnd, s1.start);
        EXPECT_EQ(itsEnd, s2.start);
      }
      for (KyrSubdIntersectionVertex* w : {w1, w2}) {
        w->ClearForDestruction();
        delete w;
      }
      KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
    });
  }
}

// Where the curves part past both vertices, the pair made stands for the cell when exactly one
// end of the confusion stays confused with its vertex's point, and no pair is made when both
// do. The platform's propagation walks one length on both curves, so its ends stay or leave
// together; the stand-in point test decides each end's answer here.
struct StaysRow {
  const char* name;
  bool mineStays, itsStays;
  int answer;
  bool merged;
};

const StaysRow kStaysRows[] = {
    {"OnlyThisEndStays", true, false, 1, true},
    {"OnlyTheOtherEndStays", false, true, 1, true},
    {"NeitherStays", false, false, 1, false},
    {"BothStay", true, true, -1, false},
};

const KyrCurve* gThisCurve = nullptr;
const StaysRow* gStaysRow = nullptr;

bool StandInStays(KyrPointOnEdgeCurve*, KyrPointOnEdgeCurve*, KyrCurve* curve) {
  return curve == gThisCurve ? gStaysRow->mineStays : gStaysRow->itsStays;
}

TEST_F(KyrSubdCurveExtremityTest, PropagateConfusion_OneEndStayingMergesTheCellWithThePair) {
  for (const StaysRow& row : kStaysRows) {
    SCOPED_TRACE(row.name);
    const Segment s1 = MakeSegment({0, 0, 0}, {2, 0, 0});
    const Segment s2 = MakeSegment({0, 0, 0}, {2, 0.002, 0});
    KyrSubdBareTestEdge e1(s1.line, s1.start, s1.end, s1.edgeCurve);
    KyrSubdBareTestEdge e2(s2.line, s2.start, s2.end, s2.edgeCurve);
    KyrVqVertex cell(&factory_);
    gThisCurve = s1.line;
    gStaysRow = &row;
    KyrSubdCurveExtremity::SetPointConfusionTest(&StandInStays);
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
      auto* w1 = KyrSubdIntersectionVertex::Create(s1.start, nullptr, 1);
      auto* w2 = KyrSubdIntersectionVertex::Create(s2.start, nullptr, 1);
      KyrSubdCurveExtremity mine(&e1, w1, 1, s1.end);
      KyrSubdCurveExtremity its(&e2, w2, 1, s2.end);
      KyrSubdIntersectionVertex* vertex = nullptr;
      KyrPointOnEdgeCurve* itsEnd = nullptr;
      KyrPointOnEdgeCurve* mineEnd = nullptr;
      EXPECT_EQ(mine.PropagateConfusion(&its, &cell, vertex, itsEnd, mineEnd, nullptr),
                row.answer);
      if (row.answer == 1) {
        ASSERT_NE(vertex, nullptr);
        auto* twin = vertex->GetInterLink()->CastToIntersectionVertex();
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(vertex->GetClass(), twin->GetClass());
        EXPECT_EQ(vertex->GetClass() == &cell, row.merged);
      } else {
        EXPECT_EQ(vertex, nullptr);
      }
      for (KyrSubdIntersectionVertex* w : {w1, w2}) {
        w->ClearForDestruction();
        delete w;
      }
      KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
    });
    KyrSubdCurveExtremity::SetPointConfusionTest(nullptr);
  }
}

// A missing other extremity or cell, edge or vertex is the internal error.
TEST_F(KyrSubdCurveExtremityTest, PropagateConfusion_RefusesMissingArguments) {
  const Segment s = MakeSegment({0, 0, 0}, {2, 0, 0});
  KyrSubdBareTestEdge edge(s.line, s.start, s.end, s.edgeCurve);
  KyrVqVertex cell(&factory_);
  auto* w = KyrSubdIntersectionVertex::Create(s.start, nullptr, 1);
  KyrSubdCurveExtremity full(&edge, w, 1, s.end);
  KyrSubdCurveExtremity noEdge(nullptr, w, 1, s.end);
  KyrSubdCurveExtremity noVertex(&edge, nullptr, 1, s.end);
  KyrSubdIntersectionVertex* vertex = nullptr;
  KyrPointOnEdgeCurve* a = nullptr;
  KyrPointOnEdgeCurve* b = nullptr;
  RunInConfiguredSession([&] {
    EXPECT_EQ(SubdCodeOf([&] { full.PropagateConfusion(nullptr, &cell, vertex, a, b, nullptr); }),
              0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { full.PropagateConfusion(&full, nullptr, vertex, a, b, nullptr); }),
              0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { noEdge.PropagateConfusion(&full, &cell, vertex, a, b, nullptr); }),
              0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { noVertex.PropagateConfusion(&full, &cell, vertex, a, b, nullptr); }),
              0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { full.PropagateConfusion(&noVertex, &cell, vertex, a, b, nullptr); }),
              0x2000du);
  });
  EXPECT_EQ(vertex, nullptr);
  w->ClearForDestruction();
  delete w;
}

}  // namespace
