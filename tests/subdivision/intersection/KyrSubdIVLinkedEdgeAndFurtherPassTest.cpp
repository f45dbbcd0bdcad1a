// The intersection edge a vertex leads to through the projection results of its confusion
// limits, and the end of the connection with a candidate of the vertex's class when nothing
// connects. Every corner, and the further pass of the connection, belong to the fixed level 32000,
// which no configuration takes: below it corner 0 alone counts and the connection ends at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr int kEveryCorner = 32000;

class KyrSubdIVLinkedEdgeTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    for (auto& [vertex, corner] : corners_) {
      vertex->GetSetConfusionLimit(corner)->SetLimit(nullptr);
      vertex->SetConfusionLimit(corner, nullptr);
    }
    for (KyrSubdConfusedEdge* zone : zones_) {
      zone->SetProjectionResult(nullptr);
      KyrSubdOccurence* released = zone;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
    }
    for (KyrSubdIntersectionEdge* edge : results_) edge->IsolateAndDelete();
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // A confused edge whose limit vertex fills `corner` of `v` (its start for the start corners 0
  // and 1, its end for 2 and 3); its projection result is a new intersection edge (answered) when
  // `withResult`, else nothing (null answered).
  KyrSubdIntersectionEdge* LimitAt(KyrSubdIntersectionVertex* v, int corner, bool withResult) {
    auto* zone = new KyrSubdConfusedEdge();
    auto* limit = new KyrSubdConfusionLimitVertex();
    if (corner < 2)
      zone->LinkStart(limit);
    else
      zone->LinkEnd(limit);
    v->SetConfusionLimit(corner, limit);
    corners_.emplace_back(v, corner);
    zones_.push_back(zone);
    if (!withResult) return nullptr;
    auto* result = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    zone->SetProjectionResult(result);
    results_.push_back(result);
    return result;
  }

  std::vector<std::pair<KyrSubdIntersectionVertex*, int>> corners_;
  std::vector<KyrSubdConfusedEdge*> zones_;
  std::vector<KyrSubdIntersectionEdge*> results_;
};

}  // namespace

// Below the fixed level 32000 (the highest a configuration takes) corner 0 alone is looked at:
// a result edge behind another corner is not found, and a limit at corner 0 without a result
// edge answers null without asking for anything more.
TEST_F(KyrSubdIVLinkedEdgeTest, FindLinkedIntersectionEdge_CornerZeroAloneBelowTheFixedLevel) {
  struct Row {
    const char* name;
    int corner;       // the corner whose limit has a result edge
    int emptyCorner;  // a corner whose limit has none (-1: no such limit)
    bool found;       // the result edge is answered
  };
  const Row rows[] = {
      {"corner 0", 0, -1, true},
      {"corner 1 is not looked at", 1, -1, false},
      {"corner 2 is not looked at", 2, -1, false},
      {"corner 0 without result before corner 3", 3, 0, false},
      {"corner 0 with a result, corner 2 without", 0, 2, true},
  };
  for (const int level : {0, kEveryCorner - 1}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + " at level " + std::to_string(level));
      KyrSubdIntersectionVertex* v = Linked(0.5);
      KyrSubdIntersectionEdge* result = LimitAt(v, row.corner, true);
      if (row.emptyCorner >= 0) LimitAt(v, row.emptyCorner, false);
      configuration_->SetOrxLevel("Orx_Versionning_GeodesicParallel_ReportInit", level);
      KyrSubdIntersectionEdge* answer = nullptr;
      InSession([&] { answer = v->FindLinkedIntersectionEdge(); });
      EXPECT_EQ(answer, row.found ? result : nullptr);
    }
  }
}

// Two vertices of one model vertex: V has no limit, W one, so nothing connects. Below the fixed
// level 32000 the connection ends there: V is not handed to the projection onto the adjacent
// edge, which would refuse to run without a current shell.
TEST_F(KyrSubdIVLinkedEdgeTest, ConnectionWithCandidateClass_NoFurtherPassBelowTheFixedLevel) {
  for (const int level :
       {KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces, kEveryCorner - 1}) {
    SCOPED_TRACE(level);
    KyrSubdIntersectionVertex* v = Linked(0.5);
    KyrSubdIntersectionVertex* w = KyrSubdIntersectionVertex::Create(Point(0.7), pline_, 7);
    w->LinkOnEdgeByKind(edge_);
    v->GetVqVertex()->LinkOccurence(w);
    Keep(w);
    LimitAt(w, 0, false);
    configuration_->SetOrxLevel("Orx_Versionning_ComputeConnectionWithCandidatClass", level);
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_OperationType = KyrSubdOperationProjection;
      code = SubdCodeOf(
          [&] { KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(v, w, nullptr); });
    });
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(v->GetVqVertex(), w->GetVqVertex());
    EXPECT_TRUE(KyrSubdOccurence::IsLive(v));
    EXPECT_TRUE(KyrSubdOccurence::IsLive(w));
  }
}
