// The merge of two model edges onto a curve that already carries both: the other model edge's
// modifiable engine edges join this edge's model edge on this edge's points, turned by the
// relative orientation, and the emptied model edge leaves the caller's list of edges to treat.

#include <gtest/gtest.h>

#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrMacroPoint.h"
#include "KyrPointOnEdgeCurve.h"

namespace {

class KyrSubdFlattenedMergeTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    for (KyrSubdIntersectionEdge* edge : edges_) {
      if (KyrVqEdge* model = edge->GetVqEdge()) model->RemoveOccurence(edge, 0);
      edge->IsolateAndDelete();
    }
    TearDownEdge();
  }
  // An intersection edge [a, b] of the line with `sense` against a model edge of its own.
  KyrSubdIntersectionEdge* Edge(double a, double b, KyrSubdBoolean sense) {
    auto* edge = new KyrSubdIntersectionEdge(pline_, Point(a), Point(b));
    ModelEdge()->LinkOccurence(edge);
    edge->SetOriVsClass(sense);
    edges_.push_back(edge);
    return edge;
  }
  std::vector<KyrSubdIntersectionEdge*> edges_;
};

}  // namespace

TEST_F(KyrSubdFlattenedMergeTest, GivenCurve_TheOtherEdgesJoinOnThisEdgesPoints) {
  struct Row {
    const char* name;
    KyrSubdBoolean keptSense, otherSense, relative;
    KyrSubdBoolean sense;  // of the other edge against the kept model edge afterwards
    bool crosswise;        // its start takes the kept edge's end point
  };
  const Row rows[] = {
      {"along", KyrSubdBooleanTrue, KyrSubdBooleanTrue, KyrSubdBooleanTrue, KyrSubdBooleanTrue,
       false},
      {"turned by the relative orientation", KyrSubdBooleanTrue, KyrSubdBooleanTrue,
       KyrSubdBooleanFalse, KyrSubdBooleanFalse, true},
      {"kept edge against its class", KyrSubdBooleanFalse, KyrSubdBooleanFalse,
       KyrSubdBooleanTrue, KyrSubdBooleanFalse, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionEdge* kept = Edge(0.2, 0.6, row.keptSense);
    KyrSubdIntersectionEdge* other = Edge(0.25, 0.65, row.otherSense);
    KyrVqEdge* model = kept->GetVqEdge();
    KyrVqEdge* old = other->GetVqEdge();
    KyrSubdArrayVqEdgeP removed;
    removed.Add(old);
    KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
    ForgetOwedMembersMet();
    EXPECT_EQ(kept->_CreateFlattenedMergedCurve(other, row.relative, curve_, KyrSubdBooleanFalse,
                                                1e-6, nullptr, diagnostic, &removed),
              curve_);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(other->GetVqEdge(), model);
    EXPECT_EQ(model->GetSubdEdgesCount(), 2);
    EXPECT_EQ(other->GetOriVsClass(), row.sense);
    EXPECT_EQ(removed.Find(old), -1);
    KyrPoint* first = kept->GetStart()->GetSupportPoint();
    KyrPoint* last = kept->GetEnd()->GetSupportPoint();
    EXPECT_EQ(other->GetStart()->GetSupportPoint(), row.crosswise ? last : first);
    EXPECT_EQ(other->GetEnd()->GetSupportPoint(), row.crosswise ? first : last);
  }
}

// Without a curve carrying both, a new merged curve is computed from the two edges' curves
// over their stretch: this edge's model edge takes it, with this edge on new points of it, and
// the other model edge's engine edges join. Model edges without curves cannot be merged.
TEST_F(KyrSubdFlattenedMergeTest, NoCurve_ANewMergedCurveCarriesBoth) {
  KyrSubdIntersectionEdge* kept = Edge(0.2, 0.6, KyrSubdBooleanTrue);
  KyrSubdIntersectionEdge* other = Edge(0.2, 0.6, KyrSubdBooleanTrue);
  KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              kept->_CreateFlattenedMergedCurve(other, KyrSubdBooleanTrue, nullptr,
                                                KyrSubdBooleanFalse, 1e-6, nullptr, diagnostic,
                                                nullptr);
            }),
            0x2000du);
  EXPECT_NE(other->GetVqEdge(), kept->GetVqEdge());

  KyrVqEdge* model = kept->GetVqEdge();
  model->SetGeometry(curve_, 1);
  KyrVqVertex* first = ModelVertex();
  KyrVqVertex* last = ModelVertex();
  // The model vertices stand on macro points that the moved edge's new points join.
  for (KyrVqVertex* vertex : {first, last}) vertex->SetPoint(factory_.CreateMacroPoint(), 1);
  for (KyrSubdIntersectionEdge* edge : {kept, other}) {
    edge->GetStart()->SetClass(first);
    edge->GetEnd()->SetClass(last);
  }
  other->GetVqEdge()->SetGeometry(factory_.CreateEdgeCurve(pline_), 1);
  ForgetOwedMembersMet();
  KyrEdgeCurve* merged = kept->_CreateFlattenedMergedCurve(
      other, KyrSubdBooleanTrue, nullptr, KyrSubdBooleanFalse, 1e-6, nullptr, diagnostic, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_NE(merged, nullptr);
  EXPECT_NE(merged, curve_);
  EXPECT_EQ(model->GetCurve(), merged);
  EXPECT_EQ(other->GetVqEdge(), model);
  EXPECT_EQ(model->GetSubdEdgesCount(), 2);
  EXPECT_EQ(diagnostic, KyrSubdBooleanFalse);
  EXPECT_NE(kept->GetStart()->RetrievePOEC()->GetEdgeCurve(), curve_) << "new points on it";
  for (KyrSubdIntersectionEdge* edge : {kept, other}) {
    edge->GetStart()->SetClass(nullptr);
    edge->GetEnd()->SetClass(nullptr);
  }
}

// Two intersection edges without confused edges vote by their side positions (the position
// after them, in their model edge's direction): votes that agree put them on one side (1),
// votes that differ on opposite sides (-1); an edge whose sides are unknown leaves the pair
// undecided, taken as one side, and so does a multi-confused edge, which does not vote. While the
// session has the orientation comparison off, every pair is taken as one side without voting.
TEST_F(KyrSubdFlattenedMergeTest, StabilizeOrientation_OfTwoEdgesByTheirSidePositions) {
  struct Row {
    const char* name;
    int32_t afterBefor, afterAfter;  // of the second edge; the first lies with the material after
    bool multi;                      // the second edge is multi-confused
    KyrSubdBoolean comparison;       // the session's orientation-comparison switch
    KyrSubdBoolean expected;
  };
  const KyrSubdBoolean on = KyrSubdBooleanTrue;
  const Row rows[] = {
      {"both with the material after", 1, 1, false, on, KyrSubdBooleanTrue},
      {"the second with it before", 0, 0, false, on, KyrSubdBooleanFalse},
      {"the second's sides unknown", 4, 4, false, on, KyrSubdBooleanTrue},
      {"the second multi-confused", 0, 0, true, on, KyrSubdBooleanTrue},
      {"the second with it before, comparison off", 0, 0, false, KyrSubdBooleanFalse,
       KyrSubdBooleanTrue},
      {"the second with it before, comparison unset", 0, 0, false, KyrSubdBooleanUnset,
       KyrSubdBooleanTrue},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionEdge* first = Edge(0.2, 0.6, KyrSubdBooleanTrue);
    KyrSubdIntersectionEdge* second = Edge(0.2, 0.6, KyrSubdBooleanTrue);
    first->SetSidePositions(4, 4, 1, 1);
    second->SetSidePositions(4, 4, row.afterBefor, row.afterAfter);
    if (row.multi) second->SetMultiConfused(KyrSubdBooleanTrue);
    KyrSubdBoolean answer = static_cast<KyrSubdBoolean>(0);
    ForgetOwedMembersMet();
    InSession([&] {
      KyrSubdSession::GetParameters()->_OrientationComparisonSwitch = row.comparison;
      answer = KyrSubdIntersectionEdge::StabilizeOrientation(first, second);
    });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(answer, row.expected);
  }
}

// Two edges on one curve joining the same two model vertices, in the same sense or in opposite
// senses: the geometrical flattening merges the other's model edge into this one's, and the
// opposite senses (sense -1) turn the other edge against the kept model edge.
TEST_F(KyrSubdFlattenedMergeTest, GeometricalFlatten_OppositeSensesTurnTheOtherEdge) {
  for (const bool crosswise : {false, true}) {
    SCOPED_TRACE(crosswise ? "opposite senses" : "same sense");
    KyrSubdIntersectionEdge* kept = Edge(0.2, 0.6, KyrSubdBooleanTrue);
    KyrSubdIntersectionEdge* other = Edge(0.2, 0.6, KyrSubdBooleanTrue);
    KyrVqEdge* model = kept->GetVqEdge();
    KyrVqEdge* old = other->GetVqEdge();
    for (KyrVqEdge* edge : {model, old}) edge->SetGeometry(curve_, 1);
    KyrVqVertex* first = ModelVertex();
    KyrVqVertex* last = ModelVertex();
    kept->GetStart()->SetClass(first);
    kept->GetEnd()->SetClass(last);
    other->GetStart()->SetClass(crosswise ? last : first);
    other->GetEnd()->SetClass(crosswise ? first : last);
    KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
    KyrEdgeCurve* merged = nullptr;
    ForgetOwedMembersMet();
    InSession(
        [&] { merged = kept->GeometricalFlatten(other, KyrSubdBooleanFalse, diagnostic, nullptr); });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(merged, curve_);
    EXPECT_EQ(other->GetVqEdge(), model);
    EXPECT_EQ(other->GetOriVsClass(), crosswise ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
    for (KyrSubdIntersectionEdge* edge : {kept, other}) {
      edge->GetStart()->SetClass(nullptr);
      edge->GetEnd()->SetClass(nullptr);
    }
  }
}

// When this edge's model edge is frozen and the other's is not, the other edge runs the merge:
// this edge joins the other's model edge, and its emptied model edge is removed and leaves the
// caller's list. A model edge that keeps an engine edge that cannot be modified is not removed.
TEST_F(KyrSubdFlattenedMergeTest, FrozenModelEdge_TheOtherEdgeRunsTheMerge) {
  for (const bool heldBack : {false, true}) {
    SCOPED_TRACE(heldBack ? "an unmodifiable edge stays" : "every edge moves");
    KyrSubdIntersectionEdge* frozen = Edge(0.2, 0.6, KyrSubdBooleanTrue);
    KyrSubdIntersectionEdge* other = Edge(0.2, 0.6, KyrSubdBooleanTrue);
    KyrVqEdge* frozenModel = frozen->GetVqEdge();
    KyrVqEdge* otherModel = other->GetVqEdge();
    for (KyrVqEdge* edge : {frozenModel, otherModel}) edge->SetGeometry(curve_, 1);
    KyrSubdEdgeCurve* fixed = nullptr;
    if (heldBack) {
      fixed = new KyrSubdEdgeCurve(pline_, Point(0.2), Point(0.6));
      fixed->SetIsModifiable(KyrSubdBooleanFalse);
      frozenModel->LinkOccurence(fixed);
    }
    frozenModel->SetStateBits(KyrOrxObject::kFrozen1);
    KyrSubdArrayVqEdgeP removed;
    removed.Add(frozenModel);
    KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
    KyrEdgeCurve* merged = nullptr;
    ForgetOwedMembersMet();
    InSession([&] {
      merged = frozen->CreateFlattenedMergedCurve(other, KyrSubdBooleanTrue, KyrSubdBooleanFalse,
                                                  KyrSubdBooleanTrue, diagnostic, &removed);
    });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(merged, curve_);
    EXPECT_EQ(frozen->GetVqEdge(), otherModel);
    EXPECT_EQ(otherModel->GetSubdEdgesCount(), 2);
    // An emptied model edge is gone: only the pointer is compared.
    EXPECT_EQ(removed.Find(frozenModel) != -1, heldBack);
    if (fixed) {
      EXPECT_EQ(frozenModel->GetSubdEdgesCount(), 1);
      EXPECT_EQ(fixed->GetVqEdge(), frozenModel);
      frozenModel->RemoveOccurence(fixed, 0);
      fixed->IsolateAndDelete();
    }
    if (heldBack) frozenModel->ClearStateBits(KyrOrxObject::kFrozen1);
  }
}
