// Point and deposit of bounding vertices: the vertex's point, parameter and curves on its edge,
// the errors its point query answers instead of throwing, and the deposit on an edge the vertex
// already touches.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// An edge curve with its two bounding vertices.
struct Edge {
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex start, end;
  Edge() {
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
  }
  ~Edge() {
    start.SetSupportPoint(nullptr);
    end.SetSupportPoint(nullptr);
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
  }
};

// A p-line of the plane z = 0 through (x0, y0) along x, from parameter 0 to 1.
struct Line {
  KyrGeoFactory& factory;
  KyrPLine* pline = nullptr;
  KyrEdgeCurve* curve = nullptr;
  Line(KyrGeoFactory& f, double u0, double v0) : factory(f) {
    KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    pline = factory.CreatePLine(plane, KyrSurParam(u0, v0), KyrSurParam(u0 + 1, v0));
    curve = factory.CreateEdgeCurve(pline);
  }
  KyrPointOnEdgeCurve* At(double t) {
    return factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(t), curve);
  }
  // Puts `e` on the line between the line's points at `t0` and `t1`.
  void Carry(Edge& e, double t0, double t1) {
    e.edge.SetSupportCurve(pline);
    e.start.SetSupportPoint(At(t0));
    e.end.SetSupportPoint(At(t1));
  }
};

bool SamePoint(const KyrMathPoint& a, const KyrMathPoint& b) {
  return a.DistanceTo(b) < 1.0e-12;
}

class KyrSubdBoundingVertexDepositTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  KyrGeoFactory factory_;
  Edge edge_;
};

}  // namespace

// ---- Point, parameter and curves -----------------------------------------------------------

TEST_F(KyrSubdBoundingVertexDepositTest, GetMathPoint_IsThePointOfTheEdgeCurveAtTheVertex) {
  Line line(factory_, 0, 0);
  line.Carry(edge_, 0.25, 0.75);
  for (KyrSubdBoundingVertex* v : {&edge_.start, &edge_.end}) {
    KyrMathPoint point(9, 9, 9);
    std::unique_ptr<KyrError> error(v->GetMathPoint(point));
    EXPECT_EQ(error, nullptr);
    EXPECT_TRUE(SamePoint(point, v->GetPOEC()->GetMathPoint()));
  }
  KyrCrvParam param;
  edge_.end.GetParamOnCurve(param);
  EXPECT_DOUBLE_EQ(param.GetParam(), 0.75);
  EXPECT_EQ(edge_.start.GetCurve(), line.pline);
  EXPECT_EQ(edge_.start.RetrieveSupportCurve(), line.pline);
  // The dump evaluates the p-curve and traces the point behind its label.
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  KyrMathPoint dumped;
  edge_.start.DumpPoint(dumped, "Start ");
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(SamePoint(dumped, edge_.start.GetPOEC()->GetMathPoint()));
  EXPECT_EQ(trace.rfind("Start (", 0), 0u) << trace;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The point query answers its errors: an internal error for a vertex without edge, the
// geometric input error for a point that does not lie on the edge's curve.
TEST_F(KyrSubdBoundingVertexDepositTest, GetMathPoint_AnswersErrorsInsteadOfThrowing) {
  Line line(factory_, 0, 0);
  Line elsewhere(factory_, 0, 5);
  line.Carry(edge_, 0.0, 1.0);
  KyrMathPoint point;

  KyrSubdBoundingVertex free;
  std::unique_ptr<KyrError> noEdge(free.GetMathPoint(point));
  auto* internal = dynamic_cast<KyrSubdInternalError*>(noEdge.get());
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(internal->GetId(), kAbort);

  edge_.end.SetSupportPoint(elsewhere.At(0.5));
  std::unique_ptr<KyrError> offCurve(edge_.end.GetMathPoint(point));
  auto* geometric = dynamic_cast<KyrGeometricObjectsInputError*>(offCurve.get());
  ASSERT_NE(geometric, nullptr);
  EXPECT_EQ(geometric->GetNumber(), KyrGeometricObjectsInputError::kPointNotOnCurve);

  // A vertex standing on a plain point answers that point, edge or not.
  KyrSubdBoundingVertex plain;
  plain.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3)));
  std::unique_ptr<KyrError> none(plain.GetMathPoint(point));
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(SamePoint(point, KyrMathPoint(1, 2, 3)));
  plain.SetSupportPoint(nullptr);

  // The throwing queries refuse a vertex without edge.
  KyrCrvParam param;
  EXPECT_EQ(CodeOf([&] { free.GetParamOnCurve(param); }), kAbort);
  EXPECT_EQ(CodeOf([&] { free.GetCurve(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { free.RetrieveSupportCurve(); }), kAbort);
}

// ---- Deposits ------------------------------------------------------------------------------

// A vertex whose twin intersection vertex already touches the edge deposits nothing and answers
// 1; so does a pair of such vertices.
TEST_F(KyrSubdBoundingVertexDepositTest, DepositOnEdge_AlreadyInContactAnswersOne) {
  KyrVqVertex* cell = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdBoundingVertex vertex;
  vertex.SetClass(cell);
  vertex.CreateTwinData();
  auto* contact = new KyrSubdIntersectionVertex;
  edge_.start.LinkIsoDimContent(contact, 0);
  vertex.SetTwin(contact);

  KyrSubdIntersectionVertex* made = contact;
  EXPECT_EQ(vertex.DepositOnEdge(&edge_.edge, made), 1);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(edge_.edge.GetLowerDimContentsCount(), 0);
  EXPECT_EQ(edge_.start.GetIsoDimContentsCount(), 1);

  KyrSubdArrayEdgeP firsts, seconds;
  firsts.Add(&edge_.edge);
  seconds.Add(&edge_.edge);
  EXPECT_EQ(KyrSubdBoundingVertex::DepositPairOnEdges(&vertex, &vertex, &firsts, &seconds), 1);
  KyrSubdArrayEdgeP none;
  EXPECT_EQ(KyrSubdBoundingVertex::DepositPairOnEdges(&vertex, &vertex, &none, &none), -1);
  EXPECT_TRUE(NoOwedMemberMet());

  // The edge must be live and the vertex must have a class; both arrays are required.
  EXPECT_EQ(CodeOf([&] { vertex.DepositOnEdge(nullptr, made); }), kAbort);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdBoundingVertex::DepositPairOnEdges(&vertex, &vertex, &firsts, nullptr);
            }),
            kAbort);
  vertex.SetClass(nullptr);
  EXPECT_EQ(CodeOf([&] { vertex.DepositOnEdge(&edge_.edge, made); }), kAbort);

  vertex.SetTwin(nullptr);
  vertex.CleanTwin(KyrSubdBooleanTrue);
  edge_.start.UnlinkIsoDimContent(contact, 0);
  contact->Isolate();
  delete contact;
}

// Without twin, the model vertex's own contact with the edge answers 1; without any contact the
// vertex's point is deposited on the edge, and a vertex without point cannot be: the error its
// point query answers is thrown, and nothing is made.
TEST_F(KyrSubdBoundingVertexDepositTest, DepositOnEdge_TheModelVertexsContactAnswersOne) {
  KyrVqVertex* cell = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrSubdBoundingVertex vertex;
  vertex.SetClass(cell);
  KyrSubdIntersectionVertex* made = nullptr;
  bool thrown = false;
  try {
    vertex.DepositOnEdge(&edge_.edge, made);
  } catch (KyrError&) {
    thrown = true;
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(edge_.edge.GetLowerDimContentsCount(), 0);

  auto* contact = new KyrSubdIntersectionVertex;
  edge_.start.LinkIsoDimContent(contact, 0);
  cell->LinkOccurence(contact);
  EXPECT_EQ(vertex.DepositOnEdge(&edge_.edge, made), 1);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(edge_.edge.GetLowerDimContentsCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());

  cell->RemoveOccurence(contact, 0);
  edge_.start.UnlinkIsoDimContent(contact, 0);
  contact->Isolate();
  delete contact;
  vertex.SetClass(nullptr);
}
