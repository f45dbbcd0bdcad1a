// The choice between the parameter plane and space when two engine edges are intersected, and
// the box tests that keep the platform's operators from running on edges that cannot meet.

#include <gtest/gtest.h>

#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"

using KyrSubdTest::CodeOf;

namespace {

using Edge = KyrSubdBareTestEdge;

class KyrSubdEdgeIntersect : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    ground_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    wall_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 1, 0));
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // An edge on the p-line of `plane` from (u0, v0) to (u1, v1).
  Edge* Make(KyrPlane* plane, double u0, double v0, double u1, double v1) {
    KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(u0, v0), KyrSurParam(u1, v1));
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(pline);
    return new Edge(pline, factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(0), curve),
                    factory_.CreatePointOnEdgeCurve(pline, KyrCrvParam(1), curve), curve);
  }
  static void Release(Edge* e) {
    e->Isolate();
    e->DeleteFromArrays();
    delete e;
  }
  // The code raised by intersecting `b` by `a` in a session (0x20001 for a member not built
  // yet), 0 when nothing was raised, with the results appended.
  unsigned Intersect(Edge* a, Edge* b, KyrSubdArrayOccurenceP& results) {
    unsigned code = 0;
    RunInConfiguredSession([&] {
      // A pair of twin vertices takes its model vertex in the session's container body.
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep_.Body();
      try {
        code = CodeOf([&] { b->IsIntersectedByEdge(a, results); });
      } catch (KyrError& error) {
        if (!KyrTopObjInternalError::IsNotYetBuilt(error)) {
          parameters->_ContainerBody = nullptr;
          throw;
        }
        code = 0x20001;
      }
      parameters->_ContainerBody = nullptr;
    });
    return code;
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* ground_ = nullptr;
  KyrPlane* wall_ = nullptr;
};

}  // namespace

// Edges whose boxes cannot meet produce nothing and run no operator, on one surface and in
// space; edges whose boxes meet reach the operator of their path (the p-curve operator on one
// surface, the edge-curve operator in space). Two crossing edges give one pair of twin
// intersection vertices inside both edges, the one on the other edge appended to the results:
// on one surface they carry the operator's codes (opposite signatures, a transversal crossing
// on both), in space the codes stay unknown (5).
TEST_F(KyrSubdEdgeIntersect, Boxes_DecideWhetherTheOperatorOfThePathRuns) {
  struct Row {
    const char* name;
    bool sameSurface;
    double shift;  // how far the second edge lies from the first along y (or z)
    const char* reached;  // null: no member still owed is met
    int made;             // the vertices appended to the results
    int crossing;         // the crossing code of both twins
  };
  const Row rows[] = {
      {"PlaneApart", true, 5.0, nullptr, 0, 0},
      {"PlaneCrossing", true, 0.0, nullptr, 1, 1},
      {"SpaceApart", false, 5.0, nullptr, 0, 0},
      {"SpaceCrossing", false, 0.0, nullptr, 1, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Edge* a = Make(ground_, 0, -1 + row.shift, 0, 1 + row.shift);  // along y on the ground
    Edge* b = row.sameSurface ? Make(ground_, -1, 0, 1, 0) : Make(wall_, -1, 0, 1, 0);
    KyrSubdArrayOccurenceP results;
    const unsigned code = Intersect(a, b, results);
    ASSERT_EQ(results.GetCount(), row.made);
    if (row.reached) {
      EXPECT_EQ(code, 0x20001u);
      EXPECT_FALSE(NoOwedMemberMet());
      ForgetOwedMembersMet();
    } else {
      EXPECT_EQ(code, 0u);
      EXPECT_TRUE(NoOwedMemberMet());
    }
    for (int i = 0; i < results.GetCount(); ++i) {
      auto* onA = dynamic_cast<KyrSubdIntersectionVertex*>(results[i]);
      ASSERT_NE(onA, nullptr);
      auto* onB = dynamic_cast<KyrSubdIntersectionVertex*>(onA->GetInterLink());
      ASSERT_NE(onB, nullptr);
      EXPECT_EQ(onB->GetInterLink(), onA);
      EXPECT_EQ(onA->GetCuttingKind(), 7) << "inside a";
      EXPECT_EQ(onB->GetCuttingKind(), 7) << "inside b";
      EXPECT_EQ(onA->GetCrossing(), row.crossing);
      EXPECT_EQ(onB->GetCrossing(), row.crossing);
      if (row.sameSurface) {
        // One twin has the other edge passing to its left (1), the other to its right (2).
        EXPECT_EQ(onA->GetSign() + onB->GetSign(), 3);
        EXPECT_NE(onA->GetSign(), onB->GetSign());
      } else {
        EXPECT_EQ(onA->GetSign(), 5);
        EXPECT_EQ(onB->GetSign(), 5);
      }
      ASSERT_NE(onA->GetPOEC(), nullptr);
      const KyrMathPoint point = onA->GetPOEC()->GetMathPoint();
      EXPECT_NEAR(point.GetX(), 0.0, 1e-9);
      EXPECT_NEAR(point.GetY(), 0.0, 1e-9);
      for (KyrSubdOccurence* vertex :
           {static_cast<KyrSubdOccurence*>(onA), static_cast<KyrSubdOccurence*>(onB)}) {
        vertex->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(vertex);
      }
    }
    Release(a);
    Release(b);
  }
}

TEST_F(KyrSubdEdgeIntersect, MissingArgumentsOrSession_RaiseTheImpossibleState) {
  Edge* a = Make(ground_, 0, 0, 1, 0);
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(CodeOf([&] { a->IsIntersectedByEdge(a, results); }), 0x2000du);  // no session
  EXPECT_EQ(Intersect(nullptr, a, results), 0x2000du);
  Release(a);
}

// An edge of the ground whose end lands on another edge of it (a cutting that runs up to the
// side x = 1 of a face, the border from (1, 0) to (1, 1)) meets it in one pair of twins in one
// model vertex: the twin on the landing edge sits at its end (2), the one on the border inside it
// (7), or at the border's start (1) when the landing place is the border's corner. Within the
// resolution of the border, from inside or outside, the end still lands on it, at the border's
// point; an end that stops short of the border meets nothing, and one that runs past it crosses
// the border inside both edges.
TEST_F(KyrSubdEdgeIntersect, EndLandingOnAnotherEdge_GivesTwinsOnBoth) {
  const double r = factory_.GetResolution();
  struct Row {
    const char* name;
    double y;          // the height of the landing edge, from x = 0.3 to x = `x`
    double x;          // where the landing edge ends
    int made;          // the pairs of twins made
    int kindOnLand;    // the cutting kind of the twin on the landing edge
    int kindOnBorder;  // the cutting kind of the twin on the border
  };
  const Row rows[] = {
      {"ExactlyOnTheBorder", 0.5, 1.0, 1, 2, 7},
      {"WithinTheResolutionInside", 0.5, 1.0 - 0.4 * r, 1, 2, 7},
      {"WithinTheResolutionOutside", 0.5, 1.0 + 0.4 * r, 1, 2, 7},
      {"AtTheBorderCorner", 0.0, 1.0, 1, 2, 1},
      {"ShortOfTheBorder", 0.5, 0.8, 0, 0, 0},
      {"PastTheBorder", 0.5, 1.2, 1, 7, 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Edge* land = Make(ground_, 0.3, row.y, row.x, row.y);
    Edge* border = Make(ground_, 1, 0, 1, 1);
    KyrSubdArrayOccurenceP results;
    EXPECT_EQ(Intersect(land, border, results), 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(results.GetCount(), row.made);
    for (int i = 0; i < results.GetCount(); ++i) {
      auto* onLand = dynamic_cast<KyrSubdIntersectionVertex*>(results[i]);
      ASSERT_NE(onLand, nullptr);
      auto* onBorder = dynamic_cast<KyrSubdIntersectionVertex*>(onLand->GetInterLink());
      ASSERT_NE(onBorder, nullptr);
      EXPECT_EQ(onBorder->GetInterLink(), onLand);
      EXPECT_EQ(onLand->GetClass(), onBorder->GetClass()) << "one model vertex for both";
      EXPECT_EQ(onLand->GetCuttingKind(), row.kindOnLand);
      EXPECT_EQ(onBorder->GetCuttingKind(), row.kindOnBorder);
      for (KyrSubdIntersectionVertex* vertex : {onLand, onBorder}) {
        ASSERT_NE(vertex->GetPOEC(), nullptr);
        const KyrMathPoint point = vertex->GetPOEC()->GetMathPoint();
        EXPECT_NEAR(point.GetX(), 1.0, r);
        EXPECT_NEAR(point.GetY(), row.y, 1e-12);
      }
      for (KyrSubdOccurence* vertex :
           {static_cast<KyrSubdOccurence*>(onLand), static_cast<KyrSubdOccurence*>(onBorder)}) {
        vertex->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(vertex);
      }
    }
    Release(land);
    Release(border);
  }
}
