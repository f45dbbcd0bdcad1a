// The edge domain's self-check of the gaps at its junctions: a gap of a few resolutions is an
// inaccuracy, a gap that swallows the edges around it says so, a far gap stops at the first
// diagnosis; and the crossing check of a triangle, whose only contacts are its corners.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrVqCell.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTolerance.h"
#include "KyrTestDiagnoses.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

using KyrTestModel::ChainOf;

KyrSubdBoundingVertex* StartInDomain(KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingVertex *start = nullptr, *end = nullptr;
  edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), start, end);
  return start;
}
KyrSubdBoundingVertex* EndInDomain(KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingVertex *start = nullptr, *end = nullptr;
  edge->RetrieveTopologicalLimits(edge->GetOriVsEdgeDomain(), start, end);
  return end;
}

class KyrEdges41SelfCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  // The self-check inside a configured session, as the checkers run it (the edge curves' own
  // checks need the session's configuration).
  static void SelfCheck(KyrVqLoop* loop, KyrSubdCheckParameters& check) {
    KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configured(parameters);
      loop->KyrVqEdgeDomain::_SubdCheck(&check);
    });
  }

  // Moves the start of `edge` (in its domain's direction) along its line by `distance`, towards
  // its end: the junction before it opens by `distance`, the edge runs on from there.
  static void PullStart(KyrGeoFactory& factory, KyrSubdBoundingEdge* edge, double distance) {
    KyrSubdBoundingVertex* start = StartInDomain(edge);
    KyrSubdBoundingVertex* end = EndInDomain(edge);
    KyrPointOnEdgeCurve* point = start->GetPOEC();
    KyrCurve* curve = nullptr;
    KyrCrvParam from;
    ASSERT_TRUE(point->GetPair(1, curve, from));
    KyrCrvParam to;
    ASSERT_TRUE(end->GetPOEC()->GetParam(curve, to));
    const double length = curve->EvalPoint(from).DistanceTo(curve->EvalPoint(to));
    const double t =
        from.GetParam() + (to.GetParam() - from.GetParam()) * (distance / length);
    KyrPointOnEdgeCurve* moved =
        factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(t), point->GetEdgeCurve());
    ASSERT_NE(moved, nullptr);
    start->SetSupportPoint(moved);
    // The point of the model vertex takes the moved point in, as a vertex's gap comes to be.
    auto* macro = static_cast<KyrMacroPoint*>(start->GetClass()->GetGeometry());
    ASSERT_TRUE(macro->AddPoint(moved));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The gap at the junction between two edges of the outer loop of a face, measured against the
// resolution r: above r and up to 100 r it is an inaccuracy (15), followed by the lengths test
// (16) and the face's own check of both edges; beyond 100 r the inaccuracy (15) is all. The
// factory's resolution is coarse here (r = 0.004) so that edges of the fixture's quarter grid
// can be shorter than a gap below 100 r.
TEST_F(KyrEdges41SelfCheckTest, JunctionGap_InaccuracyThenTheEdgesItSwallows) {
  KyrTolerance tolerance;
  tolerance.SetResolution(0.004);
  KyrGeoFactory coarse(tolerance);
  SetFactory(&coarse);
  const double r = coarse.GetResolution();
  struct Row {
    const char* name;
    // Outline of the face; the junction opened is the one after edge `edge` of the loop.
    std::vector<std::pair<double, double>> outline;
    int edge;
    double gap;
    std::vector<int> messages;
    // What the length diagnosis names: the edge before the gap, or both edges.
    bool both;
  };
  const Row rows[] = {
      {"FiftyResolutions", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 50 * r, {15}, false},
      {"HundredFiftyResolutions", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 150 * r, {15}, false},
      // A short edge (0.25) before a gap of 0.3: that edge lies inside the vertex.
      {"LongerThanTheEdgeBefore",
       {{0, 0}, {1, 0}, {1, 0.25}, {1, 1}, {0, 1}},
       1,
       75 * r,
       {15, 16},
       false},
      // Two short edges: the next one is pulled past its end (0.05 long), so the gap is longer
      // than both.
      {"LongerThanBothEdges",
       {{0, 0}, {1, 0}, {1, 0.25}, {1, 0.5}, {1, 1}, {0, 1}},
       1,
       75 * r,
       {15, 16},
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep(coarse);
    KyrVqFace* face = brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {row.outline});
    KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
    std::vector<KyrSubdBoundingEdge*> chain = ChainOf(loop);
    KyrSubdBoundingEdge* before = chain[row.edge];
    KyrSubdBoundingEdge* after = chain[(row.edge + 1) % chain.size()];
    PullStart(coarse, after, row.gap);
    KyrSubdCheckParameters check(&coarse, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    ForgetOwedMembersMet();
    SelfCheck(loop, check);
    EXPECT_TRUE(NoOwedMemberMet());
    const std::vector<KyrTestDiagnoses::Finding> found = KyrTestDiagnoses::FindingsOf(check);
    std::vector<int> messages;
    for (const auto& f : found) messages.push_back(f.message);
    ASSERT_EQ(messages, row.messages);
    const std::string tagBefore = std::to_string(before->GetVqEdge()->GetTag());
    const std::string tagAfter = std::to_string(after->GetVqEdge()->GetTag());
    EXPECT_EQ(found[0].text.rfind(
                  "Gap between Edge[" + tagBefore + "] and Edge[" + tagAfter + "] = ", 0),
              0u)
        << found[0].text;
    if (found.size() >= 2) {
      EXPECT_EQ(found[1].text.rfind("Edge[" + tagBefore + "] Lg=", 0), 0u) << found[1].text;
      EXPECT_EQ(found[1].text.find("and Next Edge in Loop[" + tagAfter + "] Lg=") !=
                    std::string::npos,
                row.both)
          << found[1].text;
      EXPECT_NE(found[1].text.find("inside vertex"), std::string::npos) << found[1].text;
    }
  }
  SetFactory(&factory_);
}

// A check that stops at its first finding ends at the far gap's diagnosis.
TEST_F(KyrEdges41SelfCheckTest, JunctionGap_AStoppingCheckEndsAtTheFirstFinding) {
  const double r = factory_.GetResolution();
  KyrVqFace* face =
      brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  std::vector<KyrSubdBoundingEdge*> chain = ChainOf(loop);
  PullStart(factory_, chain[1], 150 * r);
  PullStart(factory_, chain[3], 150 * r);
  KyrSubdCheckParameters full(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  SelfCheck(loop, full);
  EXPECT_EQ(KyrTestDiagnoses::MessageNumbersOf(full), (std::vector<int>{15, 15}));
  KyrSubdCheckParameters stopping(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  stopping.SetFullCheckMode(KyrSubdBooleanFalse);
  SelfCheck(loop, stopping);
  EXPECT_EQ(KyrTestDiagnoses::MessageNumbersOf(stopping), std::vector<int>{15});
  EXPECT_TRUE(NoOwedMemberMet());
}

// A triangle crosses itself nowhere: its edges only meet at their shared corners, which are
// authorised; a diagnosis-collecting check finds nothing either.
TEST_F(KyrEdges41SelfCheckTest, TriangleLoop_DoesNotCrossItself) {
  KyrVqFace* face = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  for (KyrSubdBoolean full : {KyrSubdBooleanFalse, KyrSubdBooleanTrue}) {
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    check.SetFullCheckMode(full);
    EXPECT_EQ(loop->CheckSelfIntersection(&check, nullptr), KyrSubdBooleanFalse);
    EXPECT_TRUE(KyrTestDiagnoses::FindingsOf(check).empty());
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A bow-tie loop crosses itself where its two diagonals meet. Under the healing operation with
// an intersection threshold, a crossing is only a solution measured between the resolution and
// the threshold: the diagonals meet exactly (measure 0), so the solution is dropped and the
// loop no longer counts as crossing.
TEST_F(KyrEdges41SelfCheckTest, BowTie_CrossesUnlessHealingDropsTheExactCrossing) {
  KyrVqFace* face =
      brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    double threshold;
    KyrSubdBoolean answer;
  };
  const Row rows[] = {
      {"Boolean", KyrSubdOperationUnion, 0.1, KyrSubdBooleanTrue},
      {"HealingWithoutThreshold", KyrSubdOperationHealing, 0.0, KyrSubdBooleanTrue},
      {"HealingWithThreshold", KyrSubdOperationHealing, 0.1, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    ForgetOwedMembersMet();
    KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configured(parameters);
      parameters->_OperationType = row.operation;
      SetIntersectionThreshold(row.threshold);
      answer = loop->CheckSelfIntersection(&check, nullptr);
      SetIntersectionThreshold(0.0);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, row.answer);
  }
}

}  // namespace
