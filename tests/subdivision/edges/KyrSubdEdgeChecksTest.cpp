// The curve check of an engine edge (a gap beyond the lay-down tolerance, or a support with
// errors), the test of a confusion that covers a whole edge, and the trace of two intersection
// points that lie apart.

#include <gtest/gtest.h>

#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeTestSession.h"
#include "KyrSubdFace.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

KyrTolerance CoarseTolerance() {
  KyrTolerance tolerance;
  tolerance.SetResolution(0.5);  // lets an edge curve hold a p-line a quarter apart
  return tolerance;
}

class KyrSubdEdgeChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  template <class Work>
  void InSession(Work&& work) {
    RunInConfiguredSession(work);
  }
  // The edges of the single loop of a unit square on z = 0.
  std::vector<KyrSubdBoundingEdge*> SquareEdges(KyrTestBrep& brep) {
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    std::vector<KyrSubdBoundingEdge*> edges;
    KyrVqLoop* loop = KyrTestBrep::Loops(face).at(0);
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      edges.push_back(edge);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    return edges;
  }
  KyrGeoFactory factory_{CoarseTolerance()};
};

}  // namespace

// Repair mode on two loop edges meeting unexpectedly (no expected pair at their common vertex):
// the curves are checked before anything is cut; the bottom edge's curve fails, so nothing is
// repaired and that edge alone is recorded, once; a later repair of a pair holding it answers
// FALSE at once, without checking the curves again.
TEST_F(KyrSubdEdgeChecks, RepairWithAnInvalidCurve_RecordsTheEdgeOnceAndCutsNothing) {
  KyrTestBrep brep(factory_);
  std::vector<KyrSubdBoundingEdge*> edges = SquareEdges(brep);
  ASSERT_EQ(edges.size(), 4u);
  KyrVqEdge* bottom = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  bottom->SetTag(12);
  KyrPlane* lifted = factory_.CreatePlane(KyrMathPoint(0, 0, 0.25), KyrMathDirection(0, 0, 1));
  const bool forward = brep.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_TRUE(bottom->GetCurve()->AddCurve(factory_.CreatePLine(
      lifted, KyrSurParam(forward ? 0 : 1, 0), KyrSurParam(forward ? 1 : 0, 0))));
  bottom->GetCurve()->SetGap(0.25);  // the gap the edge curve records for the lifted p-line
  int b = 0;
  while (b < 4 && edges[b]->GetClass() != bottom) ++b;
  ASSERT_LT(b, 4);
  KyrSubdBoundingEdge* next = edges[(b + 1) % 4];
  KyrSubdBoundingEdge* previous = edges[(b + 3) % 4];
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
  check.SetRepairMode();
  KyrSubdArrayPointOnEdgeCurveP none;
  KyrSubdArrayOccurenceP made;
  InSession([&] {
    KyrSubdParameters* session = KyrSubdSession::GetParameters();
    KyrOrxOutput::GetOut().ClearText();
    EXPECT_EQ(edges[b]->CheckGeometricIntersection(&check, next, nullptr, none, made),
              KyrSubdBooleanTrue);
    EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "EC[12] has an invalid gap (=0.25)\n");
    ASSERT_NE(session->_Edges, nullptr);
    ASSERT_EQ(session->_Edges->GetCount(), 1);
    EXPECT_EQ((*session->_Edges)[0], edges[b]);
    KyrOrxOutput::GetOut().ClearText();
    EXPECT_EQ(previous->CheckGeometricIntersection(&check, edges[b], nullptr, none, made),
              KyrSubdBooleanFalse);
    EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
    EXPECT_EQ(session->_Edges->GetCount(), 1);
  });
  EXPECT_EQ(made.GetCount(), 0);
  for (KyrSubdBoundingEdge* edge : edges) EXPECT_EQ(edge->GetLowerDimContentsCount(), 0);
}

TEST_F(KyrSubdEdgeChecks, CheckCurve_ReportsAGapBeyondTheLayDownToleranceOnly) {
  KyrTestBrep brep(factory_);
  std::vector<KyrSubdBoundingEdge*> edges = SquareEdges(brep);
  ASSERT_EQ(edges.size(), 4u);
  KyrVqEdge* bottom = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  bottom->SetTag(12);
  KyrPlane* lifted = factory_.CreatePlane(KyrMathPoint(0, 0, 0.25), KyrMathDirection(0, 0, 1));
  const bool forward = brep.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_TRUE(bottom->GetCurve()->AddCurve(factory_.CreatePLine(
      lifted, KyrSurParam(forward ? 0 : 1, 0), KyrSurParam(forward ? 1 : 0, 0))));
  bottom->GetCurve()->SetGap(0.25);  // the gap the edge curve records for the lifted p-line
  InSession([&] {
    for (KyrSubdBoundingEdge* edge : edges) {
      const bool isBottom = edge->GetClass() == bottom;
      KyrOrxOutput::GetOut().ClearText();
      EXPECT_EQ(edge->CheckCurve(), isBottom ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
      EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
                isBottom ? std::string("EC[12] has an invalid gap (=0.25)\n") : std::string());
    }
  });
}

// The touch-down tolerance of the gap test is the factory's internal tolerance, not a fixed
// length: a gap below 0.1 is reported when the internal tolerance is finer, and a gap above it is
// not when the internal tolerance is coarser.
TEST_F(KyrSubdEdgeChecks, CheckCurve_GapAgainstTheFactoryInternalTolerance) {
  struct Row {
    double internalTolerance;
    double gap;
    bool reported;
  };
  const Row rows[] = {{1.0e-4, 0.05, true}, {0.3, 0.25, false}, {0.2, 0.25, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "internal " << row.internalTolerance << " gap " << row.gap);
    KyrTolerance tolerance = CoarseTolerance();
    tolerance.SetInternalTolerance(row.internalTolerance);
    KyrGeoFactory factory(tolerance);
    SetFactory(&factory);
    {
      KyrTestBrep brep(factory);
      std::vector<KyrSubdBoundingEdge*> edges = SquareEdges(brep);
      ASSERT_EQ(edges.size(), 4u);
      KyrVqEdge* bottom = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
      bottom->SetTag(12);
      bottom->GetCurve()->SetGap(row.gap);
      InSession([&] {
        for (KyrSubdBoundingEdge* edge : edges) {
          if (edge->GetClass() != bottom) continue;
          KyrOrxOutput::GetOut().ClearText();
          EXPECT_EQ(edge->CheckCurve(), row.reported ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
          EXPECT_EQ(KyrOrxOutput::GetOut().GetText().find("has an invalid gap") != std::string::npos,
                    row.reported);
        }
      });
    }
    SetFactory(&factory_);
  }
}

// A loop checks its edges' curves in walk order and answers TRUE at the first invalid one.
TEST_F(KyrSubdEdgeChecks, LoopCheckCurve_AnswersTheFirstInvalidCurveOfItsWalk) {
  KyrTestBrep brep(factory_);
  std::vector<KyrSubdBoundingEdge*> edges = SquareEdges(brep);
  KyrVqLoop* loop = edges.at(0)->ReturnEdgeDomain()->CastToLoop();
  ASSERT_NE(loop, nullptr);
  InSession([&] {
    KyrOrxOutput::GetOut().ClearText();
    EXPECT_EQ(loop->CheckCurve(), KyrSubdBooleanFalse);
    EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), std::string());
  });
  KyrVqEdge* bottom = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  bottom->SetTag(12);
  KyrPlane* lifted = factory_.CreatePlane(KyrMathPoint(0, 0, 0.25), KyrMathDirection(0, 0, 1));
  const bool forward = brep.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_TRUE(bottom->GetCurve()->AddCurve(factory_.CreatePLine(
      lifted, KyrSurParam(forward ? 0 : 1, 0), KyrSurParam(forward ? 1 : 0, 0))));
  bottom->GetCurve()->SetGap(0.25);  // the gap the edge curve records for the lifted p-line
  InSession([&] {
    KyrOrxOutput::GetOut().ClearText();
    EXPECT_EQ(loop->CheckCurve(), KyrSubdBooleanTrue);
    EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), std::string("EC[12] has an invalid gap (=0.25)\n"));
  });
}

// A face asks its located loops in turn: 1 as soon as one reports a bad curve, else -1.
TEST_F(KyrSubdEdgeChecks, FaceCheckLoopCurves_OneWhenALoopReportsABadCurve) {
  KyrTestBrep brep(factory_);
  std::vector<KyrSubdBoundingEdge*> edges = SquareEdges(brep);
  auto* face = dynamic_cast<KyrSubdFace*>(edges.at(0)->RetrieveFace());
  ASSERT_NE(face, nullptr);
  InSession([&] { EXPECT_EQ(face->CheckLoopCurves(), -1); });
  KyrVqEdge* bottom = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrPlane* lifted = factory_.CreatePlane(KyrMathPoint(0, 0, 0.25), KyrMathDirection(0, 0, 1));
  const bool forward = brep.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_TRUE(bottom->GetCurve()->AddCurve(factory_.CreatePLine(
      lifted, KyrSurParam(forward ? 0 : 1, 0), KyrSurParam(forward ? 1 : 0, 0))));
  bottom->GetCurve()->SetGap(0.25);  // the gap the edge curve records for the lifted p-line
  InSession([&] { EXPECT_EQ(face->CheckLoopCurves(), 1); });
}

TEST_F(KyrSubdEdgeChecks, CheckIncludedConfusion_CountsEndsWithinTheResolution) {
  KyrTestBrep brep(factory_);
  std::vector<KyrSubdBoundingEdge*> edges = SquareEdges(brep);
  KyrSubdBoundingEdge* edge = edges[0];
  KyrCurve* curve = edge->GetVqEdge()->GetCurve();
  KyrPoint* start = edge->GetStart()->GetSupportPoint();
  KyrPoint* end = edge->GetEnd()->GetSupportPoint();
  const KyrMathPoint a = start->GetMathPoint();
  const KyrMathPoint b = end->GetMathPoint();
  // Points along the edge at a fraction of its length from its start.
  auto along = [&](double t) {
    return factory_.CreateCartesianPoint(KyrMathPoint(a.GetX() + t * (b.GetX() - a.GetX()),
                                                      a.GetY() + t * (b.GetY() - a.GetY()),
                                                      a.GetZ() + t * (b.GetZ() - a.GetZ())));
  };
  struct Row {
    const char* name;
    KyrPoint* from;
    KyrPoint* to;
    KyrSubdBoolean covers;
  };
  InSession([&] {
    const Row rows[] = {
        {"BothExtremities", start, end, KyrSubdBooleanTrue},
        {"StartWithinResolution", along(0.2), end, KyrSubdBooleanTrue},
        {"StartBeyondResolution", along(0.75), end, KyrSubdBooleanFalse},
        {"EndBeyondResolution", start, along(0.2), KyrSubdBooleanFalse},
    };
    for (const Row& row : rows)
      EXPECT_EQ(KyrSubdEdge::CheckIncludedConfusion(row.from, row.to, edge, curve, nullptr),
                row.covers)
          << row.name;
  });
  EXPECT_EQ(CodeOf([&] { KyrSubdEdge::CheckIncludedConfusion(start, end, edge, curve, nullptr); }),
            kAbort);  // no configuration outside a session
}

TEST_F(KyrSubdEdgeChecks, CheckGeometricResult_TracesPointsFartherThanTheResolution) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(line);
  auto at = [&](double t) {
    return factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(t), edgeCurve);
  };
  KyrSubdBoundingEdge edge, other;
  KyrOrxOutput::GetOut().ClearText();
  edge.CheckGeometricResult(&other, line, line, at(0.0), at(0.25));
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  edge.CheckGeometricResult(&other, line, line, at(0.0), at(1.0));
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
            "\n**************** Intersection PCrv/PCrv > Resolution **************** \n"
            "  Distance from Pt on [0] (0, 0, 0) to Pt on [0] (1, 0, 0) = 1\n");
  EXPECT_EQ(CodeOf([&] { edge.CheckGeometricResult(&other, line, nullptr, at(0), at(1)); }),
            kAbort);
}
