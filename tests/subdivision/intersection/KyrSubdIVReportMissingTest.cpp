// The report of a missing intersection onto the edge across its carrier in a shell: a vertex
// on a free edge of the open cube (inside it or at its end, with or without a twin there), and
// a vertex on an edge with an edge across, reported onto it unless the face across is excluded.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

struct ReportCase {
  const char* what;
  bool atEnd;          // at the carrier's end at (1, 0, 0), else inside the carrier
  bool freeCarrier;    // on the free edge (1, 0, 0)-(1, 1, 0), else on (0, 0, 0)-(1, 0, 0)
  bool twinAcross;     // that end has a twin on the free edge (1, 0, 0)-(1, 0, 1)
  bool excludeAcross;  // the face of the edge across is in the face list
  unsigned error;      // the internal error raised, 0 for none
  int status;          // the status given back when no error is raised
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.what; }

class KyrSubdIVReportMissingTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    shell_ = brep_.MakeOpenShell();  // the face x = 1 is missing
  }
  void TearDown() override {
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // The engine edge of the model edge between `a` and `b`.
  KyrSubdEdge* EngineEdge(const KyrMathPoint& a, const KyrMathPoint& b) {
    return brep_.Edge(a, b)->GetSubdEdges()[0];
  }
  // The end of `edge` (1 its start, 2 its end) whose bounding vertex stands for the model
  // vertex at `p`.
  int EndAt(KyrSubdEdge* edge, const KyrMathPoint& p) {
    KyrVqVertex* model = brep_.Vertex(p);
    if (edge->GetStart() && edge->GetStart()->GetClass() == model) return 1;
    EXPECT_TRUE(edge->GetEnd() && edge->GetEnd()->GetClass() == model);
    return 2;
  }
  static KyrSubdBoundingVertex* End(KyrSubdEdge* edge, int end) {
    return end == 1 ? edge->GetStart() : edge->GetEnd();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
};

class KyrSubdIVReportMissingCaseTest : public KyrSubdIVReportMissingTest,
                                       public ::testing::WithParamInterface<ReportCase> {};

// A vertex on a free edge has nothing across it to be reported onto, at the edge's own end as
// inside it: it is left settled, and the shell is not touched. A twin at that end hands the
// report on to the twin's edge, which must have an edge across; an edge across whose face is
// excluded leaves the vertex unsettled.
TEST_P(KyrSubdIVReportMissingCaseTest, ReportsOntoTheEdgeAcrossOnly) {
  const ReportCase& c = GetParam();
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0), xy(1, 1, 0), xz(1, 0, 1);
  KyrSubdEdge* carrier = c.freeCarrier ? EngineEdge(x, xy) : EngineEdge(o, x);
  const int end = EndAt(carrier, x);
  KyrSubdBoundingVertex* corner = End(carrier, end);
  ASSERT_NE(corner, nullptr);
  ASSERT_EQ(corner->GetTwinData(), nullptr);
  KyrSubdBoundingVertex* twin = nullptr;
  if (c.twinAcross) {
    KyrSubdEdge* other = EngineEdge(x, xz);
    twin = End(other, EndAt(other, x));
    corner->CreateTwinData();
    twin->CreateTwinData();
    corner->LinkTwin(twin);
  }

  KyrSubdIntersectionVertex vertex;
  vertex.SetCuttingKind(c.atEnd ? end : 7);
  vertex.LinkOnEdgeByKind(carrier);
  KyrListPtrKyrFace faces;
  KyrSubdEdge* across = c.freeCarrier ? nullptr : carrier->GetAdjacentEdge(shell_, 1);
  if (!c.freeCarrier) {
    ASSERT_NE(across, nullptr);
  }
  if (c.excludeAcross)
    faces.Append(
        static_cast<KyrFace*>(across->ReturnLoop()->RetrieveFace()->GetClass()->GetInterface()));
  shell_->SetTouched(false);

  int status = 0;
  const unsigned code = SubdCodeOf([&] {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_CurrentShell = shell_;
      vertex.ReportMissing(shell_, &faces, status, 0);
      parameters->_CurrentShell = nullptr;
    });
  });
  EXPECT_EQ(code, c.error);
  if (c.error == 0) {
    EXPECT_EQ(status, c.status);
  }
  EXPECT_FALSE(shell_->IsTouched());

  vertex.RemoveFromContainer();
  if (twin) {
    corner->GetTwinData()->LinkTwin(nullptr);
    corner->UnlinkTwinData();
    twin->UnlinkTwinData();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdIVReportMissingCaseTest,
    ::testing::Values(
        ReportCase{"InsideAFreeEdge", false, true, false, false, 0, KyrSubdBooleanTrue},
        ReportCase{"AtAFreeEdgesEndWithoutTwin", true, true, false, false, 0, KyrSubdBooleanTrue},
        ReportCase{"AtAFreeEdgesEndWhoseTwinHasNoEdgeAcross", true, true, true, false, kAbort, 0},
        ReportCase{"InsideAnEdgeWhoseFaceAcrossIsExcluded", false, false, false, true, 0,
                   KyrSubdBooleanFalse},
        ReportCase{"AtAnEdgesEndWhoseFaceAcrossIsExcluded", true, false, false, true, 0,
                   KyrSubdBooleanFalse}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.what; });

// A vertex inside the open cube's edge (0, 0, 0)-(1, 0, 0) is reported onto the edge across it
// in the shell: a vertex of its model vertex at its point comes inside that edge and joins its
// report ring, and the shell is touched.
TEST_F(KyrSubdIVReportMissingTest, ReportsAVertexInsideAnEdgeOntoTheEdgeAcross) {
  KyrSubdEdge* carrier = EngineEdge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdEdge* across = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0,
                      [&](KyrSubdParameters*) { across = carrier->GetAdjacentEdge(shell_, 1); });
  ASSERT_NE(across, nullptr);
  KyrVqVertex* model = brep_.Vertex(KyrMathPoint(0.5, 0, 0));
  KyrCurve* curve = carrier->RetrieveCurve();
  KyrEdgeCurve* edgeCurve = carrier->RetrieveEdgeCurve(nullptr);
  ASSERT_NE(curve, nullptr);
  ASSERT_NE(edgeCurve, nullptr);
  KyrPointOnEdgeCurve* point = nullptr;
  {
    // The parameter of the middle of the carrier on its curve.
    KyrCrvParam a, b;
    ASSERT_TRUE(carrier->GetStart()->RetrievePOEC()->GetParam(curve, a));
    ASSERT_TRUE(carrier->GetEnd()->RetrievePOEC()->GetParam(curve, b));
    point = factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam((a.GetParam() + b.GetParam()) / 2),
                                            edgeCurve);
  }
  KyrSubdIntersectionVertex vertex;
  vertex.SetSupportPoint(point);
  vertex.SetCuttingKind(7);
  vertex.LinkOnEdgeByKind(carrier);
  model->LinkOccurence(&vertex);
  const int before = across->GetLowerDimContentsCount();
  shell_->SetTouched(false);

  int status = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    parameters->_CurrentShell = shell_;
    vertex.ReportMissing(shell_, nullptr, status, 0);
    parameters->_CurrentShell = nullptr;
  });
  EXPECT_EQ(status, KyrSubdBooleanTrue);
  EXPECT_TRUE(shell_->IsTouched());
  ASSERT_EQ(across->GetLowerDimContentsCount(), before + 1);
  KyrSubdIntersectionVertex* reported = vertex.GetReport();
  ASSERT_NE(reported, nullptr);
  EXPECT_EQ(reported->GetContainer(), across);
  EXPECT_EQ(reported->GetVqVertex(), model);
  KyrMathPoint at;
  ASSERT_EQ(reported->ComputePoint(at), nullptr);
  EXPECT_LT(at.DistanceTo(KyrMathPoint(0.5, 0, 0)), 1e-9);

  reported->Isolate();
  KyrSubdOccurence* dead = reported;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  vertex.ClearReportRing();
  model->RemoveOccurence(&vertex, 0);
  vertex.RemoveFromContainer();
  vertex.SetSupportPoint(nullptr);
}

}  // namespace
