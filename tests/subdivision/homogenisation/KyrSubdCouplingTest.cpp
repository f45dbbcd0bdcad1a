// The coupling of intersection vertices between two bounding edges.

#include <gtest/gtest.h>
#include "KyrSoftwareConfiguration.h"

#include <functional>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdCoupling.h"
#include "KyrSubdCouplingTables.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrMacroPoint.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kReportMissing = 0x20001;

int gAnswer = 1;
int gCalls = 0;
// A criterion that answers `gAnswer` for every pair, without coupling data.
int FixedCriterion(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*, KyrSubdEdge*,
                   KyrSubdEdge*, KyrSubdEdgeCurveComputation*& record) {
  ++gCalls;
  record = nullptr;
  return gAnswer;
}

// Two bounding edges of one model edge along the segment (0,0,0)-(10,0,0), and vertices made on
// them at given parameters.
class KyrSubdCouplingTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    gAnswer = 1;
    gCalls = 0;
    model_ = ModelEdge();
    for (KyrSubdEdgeCurve** edge : {&e1_, &e2_}) {
      *edge = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
      (*edge)->SetClass(model_);
    }
  }
  void TearDown() override {
    ReleaseVertices();
    for (KyrSubdEdgeCurve* edge : {e1_, e2_}) {
      edge->SetClass(nullptr);
      edge->IsolateAndDelete();
    }
    configuration_->Release();
  }

  KyrVqVertex* Model() { return ModelVertex(); }
  KyrSubdIntersectionVertex* On(KyrSubdEdgeCurve* edge, double t, KyrVqVertex* model) {
    return Vertex(edge, 7, t, model);
  }

  // Runs the coupling of `vertices` in a session with `criterion`; answers its result and
  // fills `out`. The tables must be gone afterwards, whatever happened.
  int Couple(const std::vector<KyrSubdIntersectionVertex*>& vertices,
             KyrSubdArrayIntersectionVertexP& out, KyrSubdCouplingCriterion criterion,
             KyrSubdOperation kind = KyrSubdOperationUnset) {
    KyrSubdArrayIntersectionVertexP array;
    for (KyrSubdIntersectionVertex* v : vertices) array.Add(v);
    int* degrees = nullptr;
    int** links = nullptr;
    KyrSubdEdgeCurveComputation*** data = nullptr;
    KyrSubdCreateCouplingTables(array.GetCount(), degrees, links, data);
    int result = -100;
    struct Freed {
      int*& degrees;
      int**& links;
      KyrSubdEdgeCurveComputation***& data;
      ~Freed() {
        EXPECT_EQ(degrees, nullptr);
        EXPECT_EQ(links, nullptr);
        EXPECT_EQ(data, nullptr);
      }
    } freed{degrees, links, data};
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_CouplingCriterion = criterion;
      parameters->_OperationType = kind;
      // The model's merge of two vertices needs the run's configuration.
      parameters->SetConfiguration(configuration_);
      result = KyrSubdCoupling::CoupleVertices(e1_, e2_, &array, degrees, data, links, &out);
    });
    return result;
  }

  // Counted: each run's parameters hold a reference of their own; the fixture drops its one.
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrVqEdge* model_ = nullptr;
  KyrSubdEdgeCurve* e1_ = nullptr;
  KyrSubdEdgeCurve* e2_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdCouplingTest, NoVertex_CouplesNothingAndFreesTheTables) {
  KyrSubdArrayIntersectionVertexP out;
  EXPECT_EQ(Couple({}, out, &FixedCriterion), 0);
  EXPECT_EQ(out.GetCount(), 0);
  EXPECT_EQ(gCalls, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdCouplingTest, RefusedArguments_StillFreeTheTables) {
  KyrSubdIntersectionVertex* v = On(e1_, 0.3, Model());
  KyrSubdArrayIntersectionVertexP out;
  EXPECT_EQ(SubdCodeOf([&] { Couple({v}, out, nullptr); }), kAbort);  // no criterion
  int* degrees = nullptr;
  int** links = nullptr;
  KyrSubdEdgeCurveComputation*** data = nullptr;
  KyrSubdCreateCouplingTables(0, degrees, links, data);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->_CouplingCriterion = &FixedCriterion;
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdCoupling::CoupleVertices(e1_, e2_, nullptr, degrees, data, links, &out);
              }),
              kAbort);
  });
  EXPECT_EQ(degrees, nullptr);
  EXPECT_EQ(links, nullptr);
  EXPECT_EQ(data, nullptr);
}

TEST_F(KyrSubdCouplingTest, CriterionAnswers_DecideWhichVerticesRemain) {
  KyrSubdIntersectionVertex* v = On(e1_, 0.3, Model());
  KyrSubdIntersectionVertex* w = On(e2_, 0.6, Model());
  {
    // Refused: both vertices stay apart and are handed back; with two vertices the orientation
    // filter does not run (it would meet its marker).
    gAnswer = -1;
    KyrSubdArrayIntersectionVertexP out;
    EXPECT_EQ(Couple({v, w}, out, &FixedCriterion), 0);
    EXPECT_EQ(gCalls, 1);  // one pair, asked once
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out[0], v);
    EXPECT_EQ(out[1], w);
    EXPECT_EQ(v->GetReport(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  {
    // Neither TRUE nor FALSE: the report error, tables freed.
    gAnswer = 0;
    KyrSubdArrayIntersectionVertexP out;
    EXPECT_EQ(SubdCodeOf([&] { Couple({v, w}, out, &FixedCriterion); }), kReportMissing);
    EXPECT_EQ(out.GetCount(), 0);
  }
}

TEST_F(KyrSubdCouplingTest, OneVertex_IsHandedBackUnlessAWireTouchesTheBoolean) {
  KyrSubdIntersectionVertex* v = On(e1_, 0.3, Model());
  KyrSubdArrayIntersectionVertexP out;
  EXPECT_EQ(Couple({v}, out, &FixedCriterion), 0);
  ASSERT_EQ(out.GetCount(), 1);
  EXPECT_EQ(out[0], v);
  EXPECT_EQ(gCalls, 0);
  EXPECT_TRUE(NoOwedMemberMet());
  // In a compatible operation a vertex without partner is a wire's contact: it is reported onto
  // the edges, which needs the first edge's domain.
  KyrSubdArrayIntersectionVertexP none;
  EXPECT_EQ(SubdCodeOf([&] { Couple({v}, none, &FixedCriterion, KyrSubdOperationCompatible); }),
            kAbort);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdCouplingTest, ThreeVerticesOfOneModelVertex_PassTheOrientationFilter) {
  KyrVqVertex* shared = Model();
  KyrSubdIntersectionVertex* v = On(e1_, 0.4, shared);
  KyrSubdIntersectionVertex* w = On(e2_, 0.4, shared);
  KyrSubdIntersectionVertex* x = On(e2_, 0.4, shared);
  // Every pair is accepted and, the three sharing one model vertex, the orientation filter keeps
  // every link; the reports that follow project a vertex onto an edge, which deposits its point
  // there: without an engine factory that deposit is refused.
  KyrSubdArrayIntersectionVertexP out;
  std::string owed;
  try {
    Couple({v, w, x}, out, &FixedCriterion);
  } catch (const KyrError& e) {
    owed = e.GetParameters().empty() ? "" : e.GetParameters().front();
  }
  EXPECT_EQ(gCalls, 3);
  EXPECT_EQ(owed, "") << "the path meets no member that is not built";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdCouplingTest, TwoOccurrencesOfOneModelEdge_EndAsOneRingAtEachPoint) {
  // One meeting point seen on both bounding edges of the model edge, already on one model vertex:
  // the coupled pair joins one report ring and shares one point.
  KyrVqVertex* shared = Model();
  KyrSubdIntersectionVertex* v = On(e1_, 0.4, shared);
  KyrSubdIntersectionVertex* w = On(e2_, 0.4, shared);
  EXPECT_NE(v->GetSupportPoint(), w->GetSupportPoint());
  KyrSubdArrayIntersectionVertexP out;
  EXPECT_EQ(Couple({v, w}, out, &FixedCriterion), 0);  // no coupling result to count
  EXPECT_EQ(v->GetReport(), w);
  EXPECT_EQ(w->GetReport(), v);
  EXPECT_EQ(v->GetSupportPoint(), w->GetSupportPoint());
  EXPECT_EQ(out.GetCount(), 0);  // coupled vertices are not handed back
  EXPECT_TRUE(NoOwedMemberMet());

  // On two model vertices the pair first becomes one model vertex, then one ring on one point.
  ForgetOwedMembersMet();
  KyrVqVertex* m0 = Model();
  KyrVqVertex* m1 = Model();
  KyrSubdIntersectionVertex* a = On(e1_, 0.8, m0);
  KyrSubdIntersectionVertex* b = On(e2_, 0.8, m1);
  m0->LinkOccurence(a);
  m1->LinkOccurence(b);
  KyrSubdArrayIntersectionVertexP more;
  std::string owed;
  try {
    Couple({a, b}, more, &FixedCriterion);
  } catch (const KyrError& e) {
    owed = e.GetParameters().empty() ? "?" : e.GetParameters().front();
  }
  EXPECT_EQ(owed, "");
  EXPECT_TRUE(NoOwedMemberMet());
  KyrVqVertex* kept = a->GetVqVertex();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept, b->GetVqVertex());
  EXPECT_EQ(kept->GetSubdVerticesCount(), 2);
  EXPECT_NE(a->GetLyingOnId(), b->GetLyingOnId()) << "the moved vertex is numbered anew";
  EXPECT_EQ(a->GetReport(), b);
  EXPECT_EQ(b->GetReport(), a);
  EXPECT_EQ(a->GetSupportPoint(), b->GetSupportPoint());
  for (KyrSubdIntersectionVertex* v : {a, b})
    if (KyrVqVertex* model = v->GetVqVertex()) model->RemoveOccurence(v, 0);
}

TEST_F(KyrSubdCouplingTest, MergePoints_KeepsThePointOfTheModelVertexThatStays) {
  // A frozen model vertex may not be removed: either freeze bit keeps its point.
  constexpr uint32_t kRemovable = KyrOrxObject::kFrozen2;
  struct Row {
    const char* name;
    bool removable0, removable1;
    int keeper;  // 0: v0's point kept, 1: v1's, -1: refused
  };
  const Row rows[] = {
      {"neither removable", false, false, 0},
      {"first removable", true, false, 1},
      {"second removable", false, true, 0},
      {"both removable", true, true, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrVqVertex* m0 = Model();
    KyrVqVertex* m1 = Model();
    if (row.removable0) m0->SetStateBits(kRemovable);
    if (row.removable1) m1->SetStateBits(kRemovable);
    KyrSubdIntersectionVertex* v0 = On(e1_, 0.5, m0);
    KyrSubdIntersectionVertex* v1 = On(e2_, 0.5, m1);
    KyrPoint* p0 = v0->GetSupportPoint();
    KyrPoint* p1 = v1->GetSupportPoint();
    if (row.keeper < 0) {
      EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::MergePoints(v0, v1); }), kAbort);
      EXPECT_EQ(v0->GetSupportPoint(), p0);
      EXPECT_EQ(v1->GetSupportPoint(), p1);
      continue;
    }
    KyrSubdIntersectionVertex::MergePoints(v0, v1);
    KyrPoint* kept = row.keeper == 0 ? p0 : p1;
    EXPECT_EQ(v0->GetSupportPoint(), kept);
    EXPECT_EQ(v1->GetSupportPoint(), kept);
  }
  // Carriers of different model edges keep their points.
  e2_->SetClass(nullptr);
  KyrSubdIntersectionVertex* a = On(e1_, 0.2, Model());
  KyrSubdIntersectionVertex* b = On(e2_, 0.2, Model());
  KyrPoint* pa = a->GetSupportPoint();
  KyrPoint* pb = b->GetSupportPoint();
  KyrSubdIntersectionVertex::MergePoints(a, b);
  EXPECT_EQ(a->GetSupportPoint(), pa);
  EXPECT_EQ(b->GetSupportPoint(), pb);
  e2_->SetClass(model_);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdCouplingTest, EdgeCurveWithSurface_RecordsTheMergedCurveOfACoupling) {
  SetFactory(&factory_);
  struct Unset {
    ~Unset() { SetFactory(nullptr); }
  } unset;
  model_->SetGeometry(curve_, 1);
  KyrPlane* inPlane = plane_;
  KyrPlane* across = factory_.CreatePlane(KyrMathPoint(5, 0, 0), KyrMathDirection(1, 0, 0));
  KyrSubdIntersectionVertex* a = On(e1_, 0.2, Model());
  KyrSubdIntersectionVertex* b = On(e2_, 0.6, Model());
  KyrSubdEdgeCurveComputation* record = nullptr;
  // The stretch between the two lies in the plane: a merged curve between them.
  EXPECT_EQ(KyrSubdIntersectionVertex::CoupleEdgeCurveWithSurface(
                a, b, inPlane, KyrSurParam(2, 0), KyrSurParam(6, 0), e1_, e2_, 1, 0, record),
            1);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetFirstInput(), a);
  EXPECT_EQ(record->GetSecondInput(), b);
  ASSERT_NE(record->GetComputedEdgeCurve(), nullptr);
  ASSERT_NE(record->GetGeometryFor(a), nullptr);
  KyrCrvParam onLine;
  ASSERT_TRUE(record->GetGeometryFor(b)->GetParam(pline_, onLine));
  EXPECT_NEAR(onLine.GetParam(), 0.6, 1e-9);
  delete record;
  // Across the stretch: no coupling, no record.
  EXPECT_EQ(KyrSubdIntersectionVertex::CoupleEdgeCurveWithSurface(
                a, b, across, KyrSurParam(), KyrSurParam(), e1_, e2_, 1, 0, record),
            -1);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::CoupleEdgeCurveWithSurface(
                  a, b, nullptr, KyrSurParam(), KyrSurParam(), e1_, e2_, 1, 0, record);
            }),
            kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdCouplingTest, FreeCells_AreMadeInTheContainerBody) {
  SetFactory(&factory_);
  struct Unset {
    ~Unset() { SetFactory(nullptr); }
  } unset;
  KyrTestBrep brep(factory_);
  KyrPointOnEdgeCurve* point = Point(0.3);
  std::string owed;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    // Without container body nothing is made.
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdCoupling::CreateIntersectionVertex(point); }), kAbort);
    parameters->_ContainerBody = brep.Body();
    EXPECT_EQ(SubdCodeOf([&] { KyrSubdCoupling::CreateIntersectionVertex(nullptr); }), kAbort);
    // An edge curve that does not carry the curve has no orientation for it.
    KyrPLine* elsewhere = factory_.CreatePLine(plane_, KyrSurParam(0, 1), KyrSurParam(1, 1));
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdCoupling::CreateIntersectionEdge(elsewhere, curve_, point, point);
              }),
              kAbort);
    // The model vertex takes the point and holds the new vertex as its first intersection
    // vertex.
    ForgetOwedMembersMet();
    try {
      KyrSubdIntersectionVertex* made = KyrSubdCoupling::CreateIntersectionVertex(point);
      ASSERT_NE(made, nullptr);
      KyrVqVertex* model = made->GetVqVertex();
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(model->GetSubdVerticesCount(), 1);
      EXPECT_EQ(made->GetLyingOnId(), 1);
      EXPECT_EQ(model->GetMaxIVLyingOnId(), 1);
    } catch (const KyrError& e) {
      owed = e.GetParameters().empty() ? "?" : e.GetParameters().front();
    }
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(owed, "");
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdCouplingTest, FreeIntersectionEdge_HasItsModelEdgeAndAModelVertexAtEachEnd) {
  SetFactory(&factory_);
  struct Unset {
    ~Unset() { SetFactory(nullptr); }
  } unset;
  KyrTestBrep brep(factory_);
  KyrPointOnEdgeCurve* first = Point(0.2);
  KyrPointOnEdgeCurve* second = Point(0.7);
  KyrSubdIntersectionEdge* edge = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep.Body();
    edge = KyrSubdCoupling::CreateIntersectionEdge(pline_, curve_, first, second);
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_NE(edge, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  ASSERT_TRUE(start && end);
  // Along the edge curve: the first point starts the edge.
  EXPECT_EQ(start->GetPOEC(), first);
  EXPECT_EQ(end->GetPOEC(), second);
  EXPECT_EQ(edge->GetOriVsClass(), KyrSubdBooleanTrue);
  EXPECT_EQ(edge->GetIntersectionCrossing(), 5);
  EXPECT_EQ(edge->GetIntersectionSign(), 5);
  auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
  ASSERT_NE(model, nullptr);
  KyrVqVertex* startModel = start->GetVqVertex();
  KyrVqVertex* endModel = end->GetVqVertex();
  ASSERT_TRUE(startModel && endModel);
  EXPECT_NE(startModel, endModel);
  // Each model vertex's point gathers its end's point, and the model edge knows its vertices.
  auto* startMacro = dynamic_cast<KyrMacroPoint*>(startModel->GetGeometry());
  auto* endMacro = dynamic_cast<KyrMacroPoint*>(endModel->GetGeometry());
  ASSERT_TRUE(startMacro && endMacro);
  EXPECT_EQ(startMacro->GetNumberOfPoints(), 1);
  EXPECT_EQ(endMacro->GetNumberOfPoints(), 1);
  KyrVqVertex* modelStart = nullptr;
  KyrVqVertex* modelEnd = nullptr;
  model->GetVerticesImpl(&modelStart, &modelEnd);
  EXPECT_EQ(modelStart, startModel);
  EXPECT_EQ(modelEnd, endModel);
  startModel->RemoveOccurence(start, 0);
  endModel->RemoveOccurence(end, 0);
  model->RemoveOccurence(edge, 0);
  edge->IsolateAndDelete();
}

TEST_F(KyrSubdCouplingTest, ComputeReport_OfAPairAlreadyReportedOntoEachOtherChangesNothing) {
  KyrVqVertex* shared = Model();
  KyrSubdIntersectionVertex* v = On(e1_, 0.4, shared);
  KyrSubdIntersectionVertex* w = On(e2_, 0.4, shared);
  v->MergeReportRings(w);
  KyrPoint* pv = v->GetSupportPoint();
  KyrPoint* pw = w->GetSupportPoint();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    EXPECT_EQ(KyrSubdIntersectionVertex::ComputeReport(v, w, e1_, e2_, nullptr, 1, 1, nullptr),
              nullptr);
  });
  EXPECT_EQ(v->GetReport(), w);
  EXPECT_EQ(w->GetReport(), v);
  EXPECT_EQ(v->GetSupportPoint(), pv);  // the points stay as they were
  EXPECT_EQ(w->GetSupportPoint(), pw);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdIntersectionVertex::ComputeReport(v, w, e1_, nullptr, nullptr, 1, 1,
                                                         nullptr);
              }),
              kAbort);
  });
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdIntersectionVertex::ComputeReport(v, w, e1_, e2_, nullptr, 1, 1, nullptr);
            }),
            kAbort);  // outside a session
}

TEST_F(KyrSubdCouplingTest, ComputeReport_WithAComputation_OfThePairOnly) {
  KyrSubdIntersectionVertex* v = On(e1_, 0.4, Model());
  KyrSubdIntersectionVertex* w = On(e2_, 0.7, Model());
  KyrSubdIntersectionVertex* other = On(e2_, 0.9, Model());
  KyrSubdEdgeCurveComputation foreign(v, other);
  KyrSubdEdgeCurveComputation joined(v, w);
  joined.SetComputedEdgeCurve(curve_);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdIntersectionVertex::ComputeReport(v, w, e1_, e2_, &foreign, 1, 1, nullptr);
              }),
              kAbort);  // a computation of another pair
    // Two point solutions with a coupling result under flag 1: nothing is built.
    EXPECT_EQ(KyrSubdIntersectionVertex::ComputeReport(v, w, e1_, e2_, &joined, 1, 1, nullptr),
              nullptr);
  });
  EXPECT_EQ(v->GetReport(), nullptr);
  EXPECT_NE(v->GetVqVertex(), w->GetVqVertex());
  EXPECT_TRUE(NoOwedMemberMet());
  joined.SetComputedEdgeCurve(nullptr);
}

// Two vertices of different edges, each reported onto the other's edge by a third vertex, with
// a computation of the pair and no result yet: the part of the edge holding the first one
// between the computed results projects onto one point. The pair becomes a ring of its own and
// that part a degenerate projection datum whose ends take the results' model vertices.
TEST_F(KyrSubdCouplingTest, ComputeReport_CrossedReportsOfAProjectedVertex_MakeADegenerateDatum) {
  SetFactory(&factory_);
  model_->SetGeometry(curve_, 1);
  e1_->SetOriVsClass(KyrSubdBooleanTrue);
  KyrTestBrep brep(factory_);
  struct Row {
    const char* name;
    bool projected;  // whether the first vertex has a projection source
  };
  const Row rows[] = {{"projected", true}, {"without projection source", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* v = On(e1_, 0.4, Model());
    KyrSubdIntersectionVertex* w = On(e2_, 0.7, Model());
    KyrSubdIntersectionVertex* reportOfV = On(e2_, 0.4, Model());
    KyrSubdIntersectionVertex* reportOfW = On(e1_, 0.7, Model());
    v->MergeReportRings(reportOfV);
    w->MergeReportRings(reportOfW);
    KyrSubdConfusedEdge* source = nullptr;
    if (row.projected) {
      source = new KyrSubdConfusedEdge();
      source->SetProjectionDirection(new KyrMathDirection(0, 1, 0));
      v->LinkProjectionData(new KyrSubdProjectionData(nullptr, source));
    }
    KyrSubdIntersectionVertex* high = On(e1_, 0.6, Model());
    KyrSubdIntersectionVertex* low = On(e1_, 0.2, Model());
    KyrSubdEdgeCurveComputation joined(v, w);
    joined.SetFirstHolder(e1_);
    joined.SetFirstResult(high);
    joined.SetSecondResult(low);
    const int along = e1_->GetIsoDimContentsCount();
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = brep.Body();
      code = SubdCodeOf([&] {
        KyrSubdIntersectionVertex::ComputeReport(v, w, e1_, e2_, &joined, 1, 1, nullptr);
      });
      parameters->_ContainerBody = nullptr;
    });
    if (!row.projected) {
      EXPECT_EQ(code, kAbort);  // a degenerate projection needs a projected vertex
      EXPECT_EQ(e1_->GetIsoDimContentsCount(), along);
      ReleaseVertices();
      continue;
    }
    ASSERT_EQ(code, 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(v->GetReport(), w);
    EXPECT_EQ(w->GetReport(), v);
    EXPECT_EQ(reportOfV->GetReport(), nullptr);
    EXPECT_EQ(reportOfW->GetReport(), nullptr);

    ASSERT_EQ(e1_->GetIsoDimContentsCount(), along + 1);
    KyrSubdOccurence* content = (*e1_->GetIsoDimContents())[along];
    KyrSubdConfusedEdge* datum = content ? content->CastToConfusedEdge() : nullptr;
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->GetProjectionResult(), v);
    ASSERT_NE(datum->GetProjectionDirection(), nullptr);
    EXPECT_NE(datum->GetProjectionDirection(), source->GetProjectionDirection());
    EXPECT_DOUBLE_EQ(datum->GetProjectionDirection()->GetY(), 1.0);
    // From the lower result to the higher, each end on its result's model vertex.
    KyrSubdIntersectionVertex* start = datum->GetExtremityLimit(1);
    KyrSubdIntersectionVertex* end = datum->GetExtremityLimit(-1);
    KyrMathPoint at;
    ASSERT_EQ(start->GetMathPoint(at), nullptr);
    EXPECT_NEAR(at.GetX(), 2.0, 1e-12);
    ASSERT_EQ(end->GetMathPoint(at), nullptr);
    EXPECT_NEAR(at.GetX(), 6.0, 1e-12);
    EXPECT_EQ(start->GetVqVertex(), low->GetVqVertex());
    EXPECT_EQ(end->GetVqVertex(), high->GetVqVertex());
    KyrSubdArrayProjectionDataP* sources = v->GetProjectionSources();
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(sources->GetCount(), 2);  // its source and the new datum
    datum->IsolateAndDelete();
    for (KyrSubdIntersectionVertex* limit : {start, end}) Keep(limit);
    // The merges registered the vertices among their model vertices' occurrences.
    for (KyrSubdIntersectionVertex* made : made_)
      if (KyrVqVertex* cell = made->GetVqVertex()) cell->RemoveOccurence(made, 0);
    ReleaseVertices();
    // The projection source lies on no edge: it goes once no vertex names it.
    KyrSubdOccurence* released = source;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
  }
  KyrSubdSettingsHooks::Reset();
}

// After a pair is reported, the lay-down and sewing kinds (and the projection with a positive
// touch-down threshold) validate the touch-down of what the pair has in common (here the first
// vertex, the pair having no common edge) against each edge curve it was projected from: the
// vertex's validation refuses a source without limits. The other kinds never validate, and a
// source that lies on no edge curve is passed over.
TEST_F(KyrSubdCouplingTest, ReportedPair_TouchDownIsValidatedUnderTheLayDownKindsOnly) {
  struct Row {
    const char* name;
    KyrSubdOperation kind;
    double threshold;
    bool onEdgeCurve;  // whether the source lies along an edge curve
    unsigned code;
  };
  const Row rows[] = {
      {"lay-down", KyrSubdOperationPosage, -1.0, true, kAbort},
      {"sewing", KyrSubdOperationSewing, -1.0, true, kAbort},
      {"projection with a threshold", KyrSubdOperationProjection, 0.5, true, kAbort},
      {"projection without threshold", KyrSubdOperationProjection, -1.0, true, 0},
      {"smart projection", KyrSubdOperationSmartProjection, -1.0, true, 0},
      {"union", KyrSubdOperationUnion, -1.0, true, 0},
      {"lay-down, a source on no edge curve", KyrSubdOperationPosage, -1.0, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrVqVertex* shared = Model();
    KyrSubdIntersectionVertex* v = On(e1_, 0.4, shared);
    KyrSubdIntersectionVertex* w = On(e2_, 0.4, shared);
    auto* source = new KyrSubdConfusedEdge();
    if (row.onEdgeCurve) e2_->LinkIsoDimContent(source, 0);
    auto* records = new KyrSubdArrayProjectionDataP(1);
    records->Add(new KyrSubdProjectionData(nullptr, source));
    v->SetProjectionSources(records);
    KyrSubdArrayIntersectionVertexP out;
    const unsigned code = SubdCodeOf([&] {
      KyrSubdArrayIntersectionVertexP array;
      array.Add(v);
      array.Add(w);
      int* degrees = nullptr;
      int** links = nullptr;
      KyrSubdEdgeCurveComputation*** data = nullptr;
      KyrSubdCreateCouplingTables(array.GetCount(), degrees, links, data);
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        parameters->_CouplingCriterion = &FixedCriterion;
        parameters->_OperationType = row.kind;
        parameters->_TouchDownThreshold = row.threshold;
        parameters->SetConfiguration(configuration_);
        KyrSubdCoupling::CoupleVertices(e1_, e2_, &array, degrees, data, links, &out);
      });
    });
    EXPECT_EQ(code, row.code);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(v->GetReport(), w);  // the pair was reported before the validation
    v->SetProjectionSources(nullptr);  // the vertex deletes its records
    if (row.onEdgeCurve) {
      e2_->UnlinkIsoDimContent(source, 0);
      e2_->CompactIsoDimContents();
    }
    KyrSubdOccurence* dead = source;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    ReleaseVertices();
  }
}

// Two vertices of one model vertex standing at the starts of the two edges, each on a point of
// its own: the report of the pair leaves them on one point. Each edge runs along its class and
// closes on itself, so that its start has an adjacent vertex (its own end).
TEST_F(KyrSubdCouplingTest, ComputeReport_OneModelVertexOnVertices_EndsWithOnePoint) {
  for (KyrSubdEdgeCurve* edge : {e1_, e2_}) {
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    edge->GetStart()->SetOriVsEdge(KyrSubdBooleanTrue);
    edge->GetEnd()->SetOriVsEdge(KyrSubdBooleanFalse);
    edge->GetStart()->SetAdjacentVertex(edge->GetEnd());
  }
  KyrVqVertex* shared = Model();
  KyrSubdIntersectionVertex* v = Vertex(e1_, 1, 0.0, shared);
  KyrSubdIntersectionVertex* w = Vertex(e2_, 1, 0.0, shared);
  ASSERT_EQ(v->GetIsoDimContainer(), KyrSubdBooleanTrue);
  ASSERT_EQ(w->GetIsoDimContainer(), KyrSubdBooleanTrue);
  ASSERT_NE(v->GetSupportPoint(), w->GetSupportPoint());
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration_);
    code = SubdCodeOf(
        [&] { KyrSubdIntersectionVertex::ComputeReport(v, w, e1_, e2_, nullptr, 1, 1, nullptr); });
  });
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(v->GetSupportPoint(), w->GetSupportPoint());
  EXPECT_EQ(v->GetVqVertex(), shared);
  EXPECT_EQ(w->GetVqVertex(), shared);
  for (KyrSubdEdgeCurve* edge : {e1_, e2_}) edge->GetStart()->SetAdjacentVertex(nullptr);
}
