// Whether two confused edges may stand for one confusion: the same two ends in either order
// match, another end, an end without model vertex or a dead edge do not; a multi-confused edge
// and a run that splits occurrences alone accept anything.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestHeldCells.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr int kNoClass = -1;

KyrMathPoint X(double x) { return KyrMathPoint(x, 0, 0); }

class KyrSubdConfusedEdgeCompatible : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdSession::GetUnsetCLV();
    SetFactory(&factory_);
    model_ = a_.Edge(X(0), X(10));
  }
  void TearDown() override {
    KyrSubdGarbageCollector collector;
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &collector;
      for (KyrSubdConfusedEdge* edge : zones_) {
        KyrSubdOccurence* occurrence = edge;
        if (!KyrSubdOccurence::IsLive(occurrence)) continue;
        edge->Destroy(nullptr);
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
      }
      collector.Flush();
      parameters->_GarbageCollector = nullptr;
    });
    SetFactory(nullptr);
  }
  // A confused edge along the model edge from x = `from` to x = `to`, whose limits stand for the
  // model vertices at `startAt` and `endAt` (kNoClass: the limit's vertex has no class).
  KyrSubdConfusedEdge* Zone(int startAt, int endAt, double from = 2, double to = 6) {
    KyrCurve* line = model_->GetCurve()->GetReferenceCurve();
    const auto at = [&](double x) {
      return factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(x / 10), model_->GetCurve());
    };
    auto* edge = new KyrSubdConfusedEdge(line, at(from), at(to), T);
    if (startAt != kNoClass) edge->GetExtremityLimit(1)->SetClass(held_(a_.Vertex(X(startAt))));
    if (endAt != kNoClass) edge->GetExtremityLimit(-1)->SetClass(held_(a_.Vertex(X(endAt))));
    zones_.push_back(edge);
    return edge;
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestModel::HeldCells held_;
  KyrVqEdge* model_ = nullptr;
  std::vector<KyrSubdConfusedEdge*> zones_;
};

// The answer for two edges' ends, each edge's multi-confused state and the session's
// disconnection mode, asked both ways round.
TEST_F(KyrSubdConfusedEdgeCompatible, AnswersFromEndsStateAndMode) {
  struct Row {
    const char* name;
    int mine[2];
    int yours[2];
    KyrSubdBoolean myMulti, yourMulti;
    KyrSubdBoolean mode;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"the same ends", {2, 6}, {2, 6}, F, F, T, T},
      {"the same ends the other way", {2, 6}, {6, 2}, F, F, T, T},
      {"one end shared", {2, 6}, {2, 7}, F, F, T, F},
      {"no end shared", {2, 6}, {3, 7}, F, F, T, F},
      {"one end twice against both", {2, 2}, {2, 6}, F, F, T, F},
      {"an end without class", {2, kNoClass}, {2, kNoClass}, F, F, T, F},
      {"other ends, this one multi-confused", {2, 6}, {3, 7}, T, F, T, T},
      {"other ends, the other multi-confused", {2, 6}, {3, 7}, F, T, T, T},
      {"other ends, occurrences split alone", {2, 6}, {3, 7}, F, F, F, T},
      {"an end without class, occurrences split alone", {2, kNoClass}, {3, 7}, F, F, F, T},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* mine = Zone(row.mine[0], row.mine[1]);
    KyrSubdConfusedEdge* yours = Zone(row.yours[0], row.yours[1], 3, 7);
    // The edge's own setter would also want a container; the state alone is what is read.
    if (row.myMulti == T) mine->KyrSubdEdge::SetMultiConfused(T);
    if (row.yourMulti == T) yours->KyrSubdEdge::SetMultiConfused(T);
    KyrSubdBoolean there = KyrSubdBooleanUnset, back = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_DisconnectionMode = row.mode;
      there = mine->IsCompatibleWith(yours);
      back = yours->IsCompatibleWith(mine);
    });
    EXPECT_EQ(there, row.expected);
    EXPECT_EQ(back, row.expected);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Outside any session the ends decide; a missing or dead edge is refused.
TEST_F(KyrSubdConfusedEdgeCompatible, OutsideASessionAndRefusals) {
  KyrSubdConfusedEdge* mine = Zone(2, 6);
  KyrSubdConfusedEdge* same = Zone(6, 2, 3, 7);
  KyrSubdConfusedEdge* other = Zone(2, 7, 3, 7);
  EXPECT_EQ(mine->IsCompatibleWith(same), T);
  EXPECT_EQ(mine->IsCompatibleWith(other), F);
  EXPECT_EQ(mine->IsCompatibleWith(mine), T);
  EXPECT_EQ(CodeOf([&] { mine->IsCompatibleWith(nullptr); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
