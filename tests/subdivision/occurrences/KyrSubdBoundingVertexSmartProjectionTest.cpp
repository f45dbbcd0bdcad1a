// The choices of a smart projection at a bounding vertex: the intersection vertex kept for a
// target class among those left at the vertex and its adjacent vertex, and the gap filling that
// acts only on exactly two projections.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "subdivision/intersection/KyrSubdIntersectionTest.h"
#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

constexpr const char* kIncomplete = "TopObInSmartProjIncompleteSolution_ERR_4513";

// One intersection vertex left at a vertex, of a model-vertex class, whose cutting on side 1 is
// a confused edge of a given distance projecting onto `result`.
struct Candidate {
  KyrSubdIntersectionVertex vertex;
  KyrSubdIntersectionVertex result;
  KyrSubdConfusedEdge confused;
  KyrSubdConfusionLimitVertex limit;
  KyrSubdBoundingVertex* at = nullptr;
  bool projected = true;
};

class KyrSubdBoundingVertexSmartProjectionTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    session_ = std::make_unique<KyrSubdSession>(KyrSubdBooleanTrue, 1);
    v_.SetAdjacentVertex(&w_);
    classes_[0] = brep_.Vertex(KyrMathPoint(0, 0, 0));
    classes_[1] = brep_.Vertex(KyrMathPoint(5, 0, 0));
  }
  void TearDown() override {
    for (auto& c : made_) {
      if (c->at) c->at->UnlinkIsoDimContent(&c->vertex, 0);
      if (c->projected) c->vertex.UnlinkConfusionLimit(0);
      c->confused.SetProjectionResult(nullptr);
      c->limit.SetEdge(nullptr);
      c->vertex.SetClass(nullptr);
      c->vertex.SetSupportPoint(nullptr);
      c->result.SetSupportPoint(nullptr);
    }
    made_.clear();
    v_.SetAdjacentVertex(nullptr);
    session_->SubdCleaner(nullptr);
    session_.reset();
    KyrVqForceInactiveEveryBody(&factory_);
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // A candidate of class `klass` (0 or 1) placed at `at` (null: nowhere), its cutting of
  // distance `distance`, its projection at height `height` above the origin; without
  // `projected` it has neither cutting nor projection.
  Candidate* Make(int klass, KyrSubdBoundingVertex* at, double distance, double height = 1.0,
                  bool projected = true) {
    made_.push_back(std::make_unique<Candidate>());
    Candidate& c = *made_.back();
    c.vertex.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
    c.vertex.SetClass(classes_[klass]);
    c.result.StoreContainerDimension(2);
    c.result.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, height)));
    c.confused.SetDistance(distance);
    c.confused.SetProjectionResult(&c.result);
    c.limit.SetOriVsEdge(KyrSubdBooleanTrue);
    c.limit.SetEdge(&c.confused);
    c.projected = projected;
    if (projected) c.vertex.SetConfusionLimit(0, &c.limit);
    if (at) {
      at->LinkIsoDimContent(&c.vertex, 0);
      c.at = at;
    }
    c.vertex.StoreContainerDimension(2);
    return &c;
  }
  // The answer of the choice for `target` without the throw flag, and the message of the
  // error raised with it ("" when none; then both answers agree).
  KyrSubdIntersectionVertex* Choose(KyrSubdOccurence* target, std::string& raised) {
    KyrSubdIntersectionVertex* quiet = v_.RetrieveSmartProjectionSolution(target, 1, 0);
    raised.clear();
    try {
      KyrSubdIntersectionVertex* loud = v_.RetrieveSmartProjectionSolution(target, 1, 1);
      EXPECT_EQ(loud, quiet);
    } catch (const KyrTopOpInError& error) {
      raised = error.GetMessageId();
    }
    return quiet;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::unique_ptr<KyrSubdSession> session_;
  KyrSubdBoundingVertex v_;
  KyrSubdBoundingVertex w_;
  KyrVqVertex* classes_[2] = {nullptr, nullptr};
  std::vector<std::unique_ptr<Candidate>> made_;
};

// One candidate row: its class, where it is left (0 here, 1 at the adjacent vertex, 2 nowhere)
// and its cutting distance.
struct Row {
  int klass;
  int at;
  double distance;
};

struct ChoiceCase {
  const char* name;
  Row target;                   // the target X (may itself be a candidate, see `targetIs`)
  std::vector<Row> candidates;  // in placement order
  int targetIs;                 // index of the candidate that is X, -1 when X is apart
  int expected;                 // index of the answer without throw flag, -1 for null
  bool raises;                  // the throw flag raises the incomplete solution
  /// Names the row in the test output.
  friend void PrintTo(const ChoiceCase& row, std::ostream* os) { *os << row.name; }
};

class KyrSubdBoundingVertexSmartProjectionCases : public KyrSubdBoundingVertexSmartProjectionTest,
                                                  public ::testing::WithParamInterface<ChoiceCase> {
};

}  // namespace

// The choice among the vertices of the target's class at the newest levels: one is the answer,
// two that are not the target are ambiguous, the target met again is no rival, and against the
// target the smaller cutting distance wins.
TEST_P(KyrSubdBoundingVertexSmartProjectionCases, KeepsTheOnlyOrNearestVertexOfTheTargetClass) {
  const ChoiceCase& c = GetParam();
  KyrSubdBoundingVertex* places[] = {&v_, &w_, nullptr};
  std::vector<Candidate*> candidates;
  for (const Row& row : c.candidates)
    candidates.push_back(Make(row.klass, places[row.at], row.distance));
  KyrSubdIntersectionVertex* target =
      c.targetIs >= 0 ? &candidates[c.targetIs]->vertex
                      : &Make(c.target.klass, places[c.target.at], c.target.distance)->vertex;
  std::string raised;
  KyrSubdIntersectionVertex* answer = Choose(target, raised);
  EXPECT_EQ(answer, c.expected < 0 ? nullptr : &candidates[c.expected]->vertex);
  EXPECT_EQ(raised, c.raises ? kIncomplete : "");
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, KyrSubdBoundingVertexSmartProjectionCases,
    ::testing::Values(
        ChoiceCase{"OneOfTheClass", {0, 2, 1.0}, {{1, 0, 1.0}, {0, 0, 1.0}}, -1, 1, false},
        ChoiceCase{"OneAtTheAdjacentVertex", {0, 2, 1.0}, {{0, 1, 1.0}}, -1, 0, false},
        ChoiceCase{"NoneOfTheClass", {0, 2, 1.0}, {{1, 0, 1.0}, {1, 1, 1.0}}, -1, -1, true},
        ChoiceCase{"Nothing", {0, 2, 1.0}, {}, -1, -1, true},
        // Ambiguous: the nearer rival is still answered without the throw flag.
        ChoiceCase{"TwoRivals", {0, 2, 1.0}, {{0, 0, 2.0}, {0, 1, 1.0}}, -1, 1, true},
        ChoiceCase{"TargetMetAgainIsNoRival", {0, 0, 0.0}, {{0, 0, 3.0}, {0, 0, 1.0}}, 1, 0, false},
        ChoiceCase{"NearerThanTheTarget", {0, 0, 0.0}, {{0, 0, 5.0}, {0, 1, 1.0}}, 0, 1, false},
        ChoiceCase{"FartherThanTheTarget", {0, 0, 0.0}, {{0, 0, 1.0}, {0, 1, 5.0}}, 0, 0, false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// A dead target is refused before any choice.
TEST_F(KyrSubdBoundingVertexSmartProjectionTest, NullTargetIsAnInternalError) {
  EXPECT_EQ(SubdCodeOf([&] { v_.RetrieveSmartProjectionSolution(nullptr, 1, 0); }), kAbort);
}

// The gap filling moves projections only when exactly two of the gathered vertices have one;
// two projections at one point need no move either. In every case nothing is moved and no
// owed member is met.
TEST_F(KyrSubdBoundingVertexSmartProjectionTest, FillingActsOnlyOnTwoDistinctProjections) {
  struct Case {
    const char* name;
    std::vector<double> heights;  // one projected vertex per entry, its projection's height
    int unprojected;              // vertices left without projection
  };
  const Case cases[] = {{"None", {}, 2},
                        {"One", {1.0}, 1},
                        {"Three", {1.0, 2.0, 3.0}, 0},
                        {"TwoAtOnePoint", {1.0, 1.0}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (double h : c.heights) Make(0, &v_, 1.0, h);
    for (int i = 0; i < c.unprojected; ++i) {
      Make(0, &w_, 1.0, 1.0, false);
    }
    v_.FillGapBetweenProjections(1.0, 0);
    for (auto& m : made_) {
      KyrSubdArrayOccurenceP* contents = m->at->GetIsoDimContents();
      EXPECT_TRUE(contents && contents->Find(&m->vertex) >= 0) << "a vertex left its place";
    }
    EXPECT_TRUE(NoOwedMemberMet());
    TearDown();
    SetUp();
  }
}

// Null arrays are refused, and fewer than two vertices leave everything as it is.
TEST_F(KyrSubdBoundingVertexSmartProjectionTest, MoveRefusesNullArrays) {
  KyrSubdArrayOccurenceP some;
  EXPECT_EQ(SubdCodeOf([&] { v_.MoveProjectionsOntoConfusedExtremities(nullptr, &some); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { v_.MoveProjectionsOntoConfusedExtremities(&some, nullptr); }), kAbort);
  EXPECT_NO_THROW(v_.MoveProjectionsOntoConfusedExtremities(&some, &some));
}
