// An engine edge put on the geometry of another edge of the same surface: its support and
// extremity points, turned round for an opposite run, and on request its model edge's curve.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLimitedCurve.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

using KyrTestModel::SubdCodeOf;

namespace {

// Builds one square face for each test and keeps its four bounding edges in loop order, so that
// edges_[0] and edges_[1] are neighbours on one surface while edges_[0] and edges_[2] are opposite
// sides. The tests change or copy an edge, then compare its supports, points and senses with
// values read beforehand or taken from the reference edge. The record of owed members is cleared
// before each test and must still be empty afterwards, so meeting one fails a test whose own
// expectations all hold.
class KyrSubdEdgeReplaceGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    // The walk ends on a null next edge or on coming back to the first, which is therefore stored
    // only once.
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      edges_.push_back(edge);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    // The tests index edges_ without checking; a fatal failure here makes gtest skip the test
    // body.
    ASSERT_EQ(edges_.size(), 4u);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    SetFactory(nullptr);
  }
  KyrGeoFactory factory_;
  // Built on factory_, so it must stay declared after it: members are constructed in order and
  // destroyed in reverse.
  KyrTestBrep brep_{factory_};
  std::vector<KyrSubdBoundingEdge*> edges_;
};

}  // namespace

TEST_F(KyrSubdEdgeReplaceGeometryTest, ReplaceGeometry_TakesTheSupportAndPointsOfTheReference) {
  KyrSubdBoundingEdge* edge = edges_[0];
  KyrSubdBoundingEdge* reference = edges_[1];
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrVqEdge* model = edge->GetVqEdge();
  KyrEdgeCurve* former = model->GetCurve();
  edge->ReplaceGeometry(reference, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
  EXPECT_EQ(edge->GetSupportCurve(), reference->GetSupportCurve());
  EXPECT_EQ(edge->GetStart(), start) << "a run in the same sense keeps the extremities";
  // The vertex object stays the same while the point it carries becomes the reference's.
  EXPECT_EQ(edge->GetStart()->GetPOEC(), reference->GetStart()->GetPOEC());
  EXPECT_EQ(edge->GetEnd()->GetPOEC(), reference->GetEnd()->GetPOEC());
  EXPECT_EQ(model->GetCurve(), former) << "the model edge is left alone";
}

TEST_F(KyrSubdEdgeReplaceGeometryTest, ReplaceGeometry_AnOppositeRunTurnsTheExtremitiesRound) {
  KyrSubdBoundingEdge* edge = edges_[0];
  KyrSubdBoundingEdge* reference = edges_[1];
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  const KyrSubdBoolean oriented = edge->GetOriVsClass();
  edge->ReplaceGeometry(reference, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  EXPECT_EQ(edge->GetStart(), end);
  EXPECT_EQ(edge->GetEnd(), start);
  // Swapping the ends must also update what each vertex records: its edge, and TRUE when it is the
  // start or FALSE when it is the end.
  EXPECT_EQ(end->GetEdge(), edge);
  EXPECT_EQ(end->GetOriVsEdge(), KyrSubdBooleanTrue);
  EXPECT_EQ(start->GetOriVsEdge(), KyrSubdBooleanFalse);
  EXPECT_EQ(static_cast<int>(edge->GetOriVsClass()), -static_cast<int>(oriented));
  // The new start runs from the reference's start.
  EXPECT_EQ(edge->GetStart()->GetPOEC(), reference->GetStart()->GetPOEC());
  EXPECT_EQ(edge->GetEnd()->GetPOEC(), reference->GetEnd()->GetPOEC());
}

TEST_F(KyrSubdEdgeReplaceGeometryTest, ReplaceGeometry_UpdatesTheModelEdgeWhenAsked) {
  KyrSubdBoundingEdge* edge = edges_[0];
  KyrSubdBoundingEdge* reference = edges_[1];
  edge->ReplaceGeometry(reference, KyrSubdBooleanTrue, KyrSubdBooleanTrue);
  KyrVqEdge* model = edge->GetVqEdge();
  // Only the last argument differs from the same-sense case above, where the model edge kept its
  // former curve.
  EXPECT_EQ(model->GetCurve(), reference->RetrieveEdgeCurve(nullptr));
  KyrPointOnEdgeCurve* first = nullptr;
  KyrPointOnEdgeCurve* last = nullptr;
  model->GetVerticesPointsOnEdgeCurve(&first, &last);
  // The model edge lists its points in its own direction, which may run against the bounding edge.
  // Senses of -1 and -1 multiply to 1, so first is the edge's start; 1 and -1 give -1, so first is
  // its end.
  const bool forward =
      static_cast<int>(edge->GetOriVsClass()) * static_cast<int>(model->GetGeometryOrientation()) ==
      1;
  EXPECT_EQ(first, forward ? edge->GetStart()->GetPOEC() : edge->GetEnd()->GetPOEC());
  EXPECT_EQ(last, forward ? edge->GetEnd()->GetPOEC() : edge->GetStart()->GetPOEC());
}

TEST_F(KyrSubdEdgeReplaceGeometryTest, ReplaceGeometry_RefusesAMissingReferenceOrAnUndecidedRun) {
  EXPECT_EQ(SubdCodeOf([&] {
              edges_[0]->ReplaceGeometry(nullptr, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
            }),
            0x2000du);
  // Unset is neither the same sense nor the opposite one, so it must be refused rather than taken
  // as a reversal.
  EXPECT_EQ(SubdCodeOf([&] {
              edges_[0]->ReplaceGeometry(edges_[1], KyrSubdBooleanUnset, KyrSubdBooleanFalse);
            }),
            0x2000du);
}

// The relimited copy of an edge's support: a new curve (the support itself untouched) held by a
// limited curve between the parameters of the edge's two points on the support, whose ends are
// those points; an edge without both points is refused.
TEST_F(KyrSubdEdgeReplaceGeometryTest, CreateRelimitedCurve_ACopyOfTheSupportBetweenItsPoints) {
  for (KyrSubdBoundingEdge* edge : {edges_[0], edges_[2]}) {
    KyrCurve* support = edge->GetSupportCurve();
    ASSERT_NE(support, nullptr);
    KyrCrvParam from, to;
    ASSERT_TRUE(edge->GetStart()->GetPOEC()->GetParam(support, from));
    ASSERT_TRUE(edge->GetEnd()->GetPOEC()->GetParam(support, to));
    // Counted just before the call, so that the difference covers only what the copy creates:
    // plane, p-curve and limited curve.
    const int objects = factory_.Size();
    KyrCurve* made = nullptr;
    EXPECT_EQ(OwedMemberMetBy([&] { made = edge->CreateRelimitedCurve(); }), "");
    auto* limited = dynamic_cast<KyrLimitedCurve*>(made);
    ASSERT_NE(limited, nullptr);
    ASSERT_NE(limited->GetBasis(), nullptr);
    EXPECT_NE(limited->GetBasis(), support);
    EXPECT_STREQ(limited->GetBasis()->IsA(), support->IsA());
    // The support is the loop's p-curve: the copy comes on a copy of its plane, then the holder.
    auto* pcurve = dynamic_cast<KyrPCurve*>(limited->GetBasis());
    ASSERT_NE(pcurve, nullptr);
    EXPECT_NE(pcurve->GetSurface(), static_cast<KyrPCurve*>(support)->GetSurface());
    EXPECT_EQ(factory_.Size(), objects + 3);
    KyrCrvLimits limits;
    limited->GetLimits(limits);
    // Made from the same two parameters, so the comparison does not assume that the start has the
    // lower one.
    const KyrCrvLimits expected(from, to);
    EXPECT_NEAR(limits.GetLow().GetParam(), expected.GetLow().GetParam(), 1e-12);
    EXPECT_NEAR(limits.GetHigh().GetParam(), expected.GetHigh().GetParam(), 1e-12);
    // Equal limits alone would not show that the copied basis lies in the same place, so both ends
    // are also evaluated as points.
    EXPECT_LT(limited->EvalPoint(from).DistanceTo(edge->GetStart()->GetPOEC()->GetMathPoint()),
              1e-9);
    EXPECT_LT(limited->EvalPoint(to).DistanceTo(edge->GetEnd()->GetPOEC()->GetMathPoint()), 1e-9);
  }
  KyrSubdBoundingEdge* edge = edges_[1];
  KyrSubdBoundingVertex* start = edge->GetStart();
  edge->SetStart(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { edge->CreateRelimitedCurve(); }), 0x2000du);
  // The start is put back so that the edge is whole again before the fixture is torn down.
  edge->SetStart(start);
}
