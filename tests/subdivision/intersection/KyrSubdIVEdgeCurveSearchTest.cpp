// The search for a piece of edge curve joining two vertices across two edges, and what the
// projection closings of missing vertices do with its answer, on vertices placed inside the
// edges of a unit cube with nothing projected onto them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

constexpr const char* kSplitLevel = "Orx_Versionning_SplitWire_KeepSignOnSmoothEdges";
const int kOlder = KyrOrxVersionLevel_Projection_ProjEdgeEdge - 1;

// A vertex inside an edge, of a model vertex, at a point, for the length of a scope.
struct Placed {
  KyrSubdIntersectionVertex vertex;
  Placed(KyrGeoFactory& factory, KyrSubdEdge* edge, KyrVqVertex* model, const KyrMathPoint& at) {
    vertex.SetCuttingKind(7);
    vertex.LinkOnEdgeByKind(edge);
    vertex.SetClass(model);
    vertex.SetSupportPoint(factory.CreateCartesianPoint(at));
  }
  ~Placed() {
    vertex.SetSupportPoint(nullptr);
    vertex.ClearReportRing();
    vertex.SetClass(nullptr);
    vertex.RemoveFromContainer();
  }
  Placed(const Placed&) = delete;
  Placed& operator=(const Placed&) = delete;
};

class KyrSubdIVEdgeCurveSearchTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    shell_ = brep_.MakeOpenShell();  // the face x = 1 is missing
    KyrVqEdge* bottom = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    e1_ = bottom->GetSubdEdges()[0];
    e2_ = bottom->GetSubdEdges()[1];
    elsewhere_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0))->GetSubdEdges()[0];
    m1_ = brep_.Vertex(KyrMathPoint(0.5, 0, 0));
    m2_ = brep_.Vertex(KyrMathPoint(0.25, 0, 0));
  }
  // Runs `work` in a session of `operation` whose current shell is the open cube, with the
  // level of the split rules at `level` (none: the newest).
  void InShell(const std::function<void(KyrSubdParameters*)>& work,
               KyrSubdOperation operation = KyrSubdOperationProjection, int level = -1) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      if (level >= 0) parameters->_SoftwareConfiguration->SetOrxLevel(kSplitLevel, level);
      parameters->_OperationType = operation;
      parameters->_CurrentShell = shell_;
      work(parameters);
      parameters->_CurrentShell = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
  KyrSubdEdge* e1_ = nullptr;
  KyrSubdEdge* e2_ = nullptr;
  KyrSubdEdge* elsewhere_ = nullptr;
  KyrVqVertex* m1_ = nullptr;
  KyrVqVertex* m2_ = nullptr;
};

// ---- The entry of the search ----------------------------------------------------------------

TEST_F(KyrSubdIVEdgeCurveSearchTest, SearchEdgeCurve_RefusesMissingInputs) {
  Placed v(factory_, e1_, m1_, KyrMathPoint(0.5, 0, 0));
  KyrSubdIntersectionVertex bare;  // no model vertex
  struct Row {
    const char* name;
    KyrSubdIntersectionVertex* v;
    KyrSubdEdge* e1;
    KyrSubdEdge* e2;
  };
  const Row rows[] = {
      {"no vertex", nullptr, e1_, e2_},
      {"a vertex without model vertex", &bare, e1_, e2_},
      {"no first edge", &v.vertex, nullptr, e2_},
      {"no second edge", &v.vertex, e1_, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgeCurveComputation sentinel;
    KyrSubdEdgeCurveComputation* record = &sentinel;
    EXPECT_EQ(SubdCodeOf([&] {
                InShell([&](KyrSubdParameters*) {
                  KyrSubdIntersectionVertex::SearchEdgeCurve(row.v, nullptr, row.e1, row.e2,
                                                             record);
                });
              }),
              kAbort);
    EXPECT_EQ(record, nullptr);
  }
  // The older rule searches between two vertices only.
  KyrSubdEdgeCurveComputation* record = nullptr;
  EXPECT_EQ(SubdCodeOf([&] {
              InShell([&](KyrSubdParameters*) {
                KyrSubdIntersectionVertex::SearchEdgeCurve(&v.vertex, nullptr, e1_, e2_, record);
              }, KyrSubdOperationProjection, kOlder);
            }),
            kAbort);
}

// ---- The older rule ----------------------------------------------------------------------------

TEST_F(KyrSubdIVEdgeCurveSearchTest, SplitOnEdgesBefore_WithoutProjectionDataThePlaceAnswers) {
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    int level;
    bool sameModelVertex;
    KyrMathPoint wAt;
    KyrSubdBoolean expected;
  };
  const KyrMathPoint here(0.5, 0, 0), apart(0.25, 0, 0);
  const Row rows[] = {
      {"one model vertex at two places", KyrSubdOperationProjection, kOlder, true, apart,
       KyrSubdBooleanTrue},
      {"two model vertices at one place", KyrSubdOperationProjection, kOlder, false, here,
       KyrSubdBooleanTrue},
      {"two model vertices at two places", KyrSubdOperationProjection, kOlder, false, apart,
       KyrSubdBooleanFalse},
      {"smart projection, older: one model vertex is not enough", KyrSubdOperationSmartProjection,
       kOlder, true, apart, KyrSubdBooleanFalse},
      {"smart projection, older: one place still answers", KyrSubdOperationSmartProjection, kOlder,
       false, here, KyrSubdBooleanTrue},
      {"smart projection with partial solutions: nothing projected pushes them apart",
       KyrSubdOperationSmartProjection, KyrOrxVersionLevel_SmartProject_PartialSolution, false,
       here, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    Placed v(factory_, e1_, m1_, here);
    Placed w(factory_, e2_, row.sameModelVertex ? m1_ : m2_, row.wAt);
    KyrSubdEdgeCurveComputation* record = nullptr;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InShell([&](KyrSubdParameters*) {
      answer = KyrSubdIntersectionVertex::SplitOnEdgesBefore(&v.vertex, &w.vertex, e1_, e2_,
                                                            record);
    }, row.operation, row.level);
    EXPECT_EQ(answer, row.expected);
    EXPECT_EQ(record, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// ---- The newer rule ----------------------------------------------------------------------------

TEST_F(KyrSubdIVEdgeCurveSearchTest, SplitOnEdges_NothingProjectedGivesNoPiece) {
  struct Row {
    const char* name;
    bool withW;
  };
  const Row rows[] = {{"from the vertex alone", false}, {"between two vertices", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Placed v(factory_, e1_, m1_, KyrMathPoint(0.5, 0, 0));
    Placed w(factory_, e2_, m1_, KyrMathPoint(0.5, 0, 0));
    KyrSubdEdgeCurveComputation* record = nullptr;
    int anything = 0;
    void* extra = &anything;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InShell([&](KyrSubdParameters*) {
      answer = KyrSubdIntersectionVertex::SearchEdgeCurveWithExtraOutput(
          &v.vertex, row.withW ? &w.vertex : nullptr, e1_, e2_, record, &extra);
    });
    EXPECT_EQ(answer, KyrSubdBooleanFalse);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(extra, nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

TEST_F(KyrSubdIVEdgeCurveSearchTest, SplitOnEdges_AMissingReportEdgeIsAnErrorInsideItsWindow) {
  struct Row {
    const char* name;
    int level;
    unsigned int code;  // 0: answers FALSE
  };
  const Row rows[] = {
      {"inside the window", KyrOrxVersionLevel_RepportIV_Edge4faces - 1, kAbort},
      {"from the four-faces report on", KyrOrxVersionLevel_RepportIV_Edge4faces, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Placed v(factory_, elsewhere_, m1_, KyrMathPoint(0, 0.5, 0));  // on neither edge
    KyrSubdEdgeCurveComputation* record = nullptr;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    const unsigned int code = SubdCodeOf([&] {
      InShell([&](KyrSubdParameters*) {
        answer = KyrSubdIntersectionVertex::SplitOnEdges(&v.vertex, nullptr, e1_, e2_, record,
                                                         nullptr);
      }, KyrSubdOperationProjection, row.level);
    });
    EXPECT_EQ(code, row.code);
    if (row.code == 0) {
      EXPECT_EQ(answer, KyrSubdBooleanFalse);
    }
    EXPECT_EQ(record, nullptr);
  }
}

// ---- What the projection closings do with the answer -----------------------------------------

TEST_F(KyrSubdIVEdgeCurveSearchTest, CloseMissingByProjection_OnePointOnOneCarrierIsLeftToTheMerge) {
  // Below the edge-to-edge level, two vertices of one edge at one place are joined by the older
  // rule and left to the merge of their model vertices (status 2), no report made.
  Placed a(factory_, e1_, m1_, KyrMathPoint(0.5, 0, 0));
  Placed b(factory_, e1_, m2_, KyrMathPoint(0.5, 0, 0));
  struct Row {
    const char* name;
    int level;
    double distance;
    int result;
    int status;
  };
  const Row rows[] = {
      {"older rule, within the resolution", kOlder, 0.0, 1, 2},
      {"newer rule, nothing projected", -1, 0.0, -1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int result = 0;
    int status = 0;
    InShell([&](KyrSubdParameters*) {
      result = KyrSubdIntersectionVertex::CloseMissingByProjection(
          &a.vertex, &b.vertex, e1_->GetVqEdge(), row.distance, status);
    }, KyrSubdOperationProjection, row.level);
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(a.vertex.GetReport(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

TEST_F(KyrSubdIVEdgeCurveSearchTest, CloseMissingByProjection_TwoPlacesApartCloseNothing) {
  Placed a(factory_, e2_, m1_, KyrMathPoint(0.5, 0, 0));
  Placed b(factory_, e1_, m2_, KyrMathPoint(0.25, 0, 0));
  for (const int level : {kOlder, -1}) {
    SCOPED_TRACE(level);
    int result = 0;
    int status = 0;
    InShell([&](KyrSubdParameters*) {
      result = KyrSubdIntersectionVertex::CloseMissingByProjection(&a.vertex, &b.vertex,
                                                                   e1_->GetVqEdge(), 0.0, status);
    }, KyrSubdOperationProjection, level);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

TEST_F(KyrSubdIVEdgeCurveSearchTest, CloseAloneMissingByProjection_FindsNothingWithoutPiece) {
  // From the vertex alone only the newer rule searches; below its level nothing is found.
  for (const int level : {kOlder, -1}) {
    SCOPED_TRACE(level);
    Placed v(factory_, e1_, m1_, KyrMathPoint(0.5, 0, 0));
    v.vertex.SetPotentialMissing(KyrSubdBooleanTrue);
    KyrSubdIntersectionVertex* other = &v.vertex;
    int answer = 0;
    InShell([&](KyrSubdParameters*) {
      answer = KyrSubdIntersectionVertex::CloseAloneMissingByProjection(&v.vertex, shell_, other);
    }, KyrSubdOperationProjection, level);
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(v.vertex.GetPotentialMissing(), KyrSubdBooleanTrue);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// ---- The shell's comparison of missing vertices by projection --------------------------------

// A point on the edge curve of `edge` at `fraction` of the way from its start to its end.
KyrPointOnEdgeCurve* PointAlong(KyrGeoFactory& factory, KyrSubdEdge* edge, double fraction) {
  KyrPointOnEdgeCurve* start = edge->GetStart()->GetPOEC();
  KyrPointOnEdgeCurve* end = edge->GetEnd()->GetPOEC();
  KyrCurve* curve = nullptr;
  KyrCrvParam from, to;
  if (!start || !end || !start->GetPair(1, curve, from) || !end->GetPair(1, curve, to))
    return nullptr;
  const double t = from.GetParam() + fraction * (to.GetParam() - from.GetParam());
  return factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(t), start->GetEdgeCurve());
}

TEST_F(KyrSubdIVEdgeCurveSearchTest, CompareMissingWithMissing_AFailedComparisonKeepsHeldReports) {
  // v and w lie on the two engine edges of one model edge; w holds a report on v's edge from
  // earlier. Their comparison by projection fails (nothing projected): the report w held stays.
  KyrPointOnEdgeCurve* atV = PointAlong(factory_, e1_, 0.5);
  KyrPointOnEdgeCurve* atReport = PointAlong(factory_, e1_, 0.25);
  ASSERT_NE(atV, nullptr);
  ASSERT_NE(atReport, nullptr);
  Placed v(factory_, e1_, m1_, KyrMathPoint(0.5, 0, 0));
  v.vertex.SetSupportPoint(atV);
  Placed w(factory_, e2_, m2_, KyrMathPoint(0.75, 0, 0));
  auto* held = new KyrSubdIntersectionVertex();
  held->SetCuttingKind(7);
  held->LinkOnEdgeByKind(e1_);
  held->SetClass(m2_);
  held->SetSupportPoint(atReport);
  w.vertex.SetReport(held);
  held->SetReport(&w.vertex);
  v.vertex.SetPotentialMissing(KyrSubdBooleanFalse);
  w.vertex.SetPotentialMissing(KyrSubdBooleanFalse);

  KyrSubdGarbageCollector garbage;
  KyrSubdArrayIntersectionVertexP list;
  list.Add(&v.vertex);
  list.Add(&w.vertex);
  InShell([&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &garbage;
    shell_->CompareMissingWithMissing(list, nullptr);
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(KyrSubdOccurence::IsLive(held));
  EXPECT_EQ(w.vertex.GetReport(), held);
  EXPECT_EQ(list.GetCount(), 2);  // nothing solved
  EXPECT_TRUE(NoOwedMemberMet());
  if (KyrSubdOccurence::IsLive(held)) {
    w.vertex.ClearReportRing();
    held->SetSupportPoint(nullptr);
    held->SetClass(nullptr);
    held->RemoveFromContainer();
    delete held;
  }
}

}  // namespace
