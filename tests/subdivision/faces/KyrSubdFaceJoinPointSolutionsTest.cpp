// The join of a face's point solutions to its cuttings. The cutting runs along the edge of the
// unit square z = 0 from (0,0,0) to (1,0,0), on that edge's curve and model vertices. A point
// solution at one of its model vertices becomes that extremity's intersection vertex; one at
// (x, 0, 0), 0 < x < 1, gives a vertex deposited inside the cutting, on the point's model vertex. A point
// whose multi-confusion is still unset has served once joined and goes, unless it holds its twin
// and the level keeps twinned points.

#include <gtest/gtest.h>

#include <string>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

// The setting of this step's join of confused edges, and the projection's setting of the same
// name, which is not this step's.
constexpr const char* kJoinLevel = "GM_Versionning_Projection_JoinCE";
constexpr const char* kOtherLevel = "Orx_Versionning_Projection_JoinCE";

enum class At { kStart, kEnd, kInside };

struct Row {
  const char* name;
  At at;
  KyrSubdBoolean multiConfused;  // the point's state
  bool twinned;                  // the point holds a twin (its InterLink)
  bool belowJoinLevel;           // the configuration is below the level keeping twinned points
  bool extremityHeld;            // the extremity has an intersection vertex already
  bool linksTaken;               // both edge links of the point are taken
  // Expected:
  bool linked;    // the point took the extremity into an edge link and is its vertex
  bool dropped;   // the point was collected
  int deposited;  // vertices deposited inside the cutting
  // The setting put below the level when `belowJoinLevel`.
  const char* levelName = kJoinLevel;
};

long LiveVertices() { return KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"); }

class KyrSubdFaceJoinPointSolutionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrVqFace* square =
        brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    side_ = KyrTestBrep::Loops(square)[0]->GetFirstEdge();
    ASSERT_NE(side_, nullptr);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  // Runs `work` in a session whose configuration is at the current level, or has the setting
  // `levelName` below the level that keeps twinned points.
  template <class Work>
  void InSession(bool belowJoinLevel, Work work, const char* levelName = kJoinLevel) {
    auto* configuration = new KyrSoftwareConfiguration();
    if (belowJoinLevel)
      configuration->SetOrxLevel(levelName, KyrOrxVersionLevel_Projection_JoinCE - 1);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      work(configuration);
    });
    configuration->Release();
  }

  // A cutting on the square's edge, its ends occurrences of the edge's model vertices.
  KyrSubdIntersectionEdge* MakeCutting() {
    auto* cutting = new KyrSubdIntersectionEdge(
        side_->GetSupportCurve(), side_->GetStart()->GetPOEC(), side_->GetEnd()->GetPOEC());
    cutting->SetClass(side_->GetVqEdge());
    side_->GetStart()->GetClass()->LinkOccurence(cutting->GetStart());
    side_->GetEnd()->GetClass()->LinkOccurence(cutting->GetEnd());
    return cutting;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdBoundingEdge* side_ = nullptr;
};

TEST_F(KyrSubdFaceJoinPointSolutionsTest, EachPointMeetsTheCutting) {
  const KyrSubdBoolean kF = KyrSubdBooleanFalse;
  const KyrSubdBoolean kU = KyrSubdBooleanUnset;
  const Row rows[] = {
      // name                               at            state twin  below  held   taken
      {"at the start, state decided", At::kStart, kF, false, false, false, false, true, false, 0},
      {"at the end, state decided", At::kEnd, kF, false, false, false, false, true, false, 0},
      {"the start has its vertex already", At::kStart, kF, false, false, true, false, false, false,
       0},
      {"both edge links of the point taken", At::kStart, kF, false, false, false, true, false,
       false, 0},
      {"at the start, state unset", At::kStart, kU, false, false, false, false, false, true, 0},
      {"unset with its twin, kept", At::kStart, kU, true, false, false, false, false, false, 0},
      {"unset with its twin below the level", At::kStart, kU, true, true, false, false, false,
       true, 0},
      {"unset with its twin, another name below the level", At::kStart, kU, true, true, false,
       false, false, false, 0, kOtherLevel},
      {"inside, state decided", At::kInside, kF, false, false, false, false, false, false, 1},
      {"inside, state unset", At::kInside, kU, false, false, false, false, false, true, 1},
      {"inside, unset with its twin, kept", At::kInside, kU, true, false, false, false, false,
       false, 1},
  };
  int inside = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each point inside the cutting on a model vertex of its own (x = 1/4, 1/2, 3/4): the
    // deposit gathers the deposited vertex's point into that model vertex's point, which the
    // clean-up of the row leaves behind.
    if (row.at == At::kInside) ++inside;
    const KyrMathPoint at(0.25 * inside, 0, 0);
    ForgetOwedMembersMet();
    InSession(row.belowJoinLevel, [&](KyrSoftwareConfiguration* configuration) {
      KyrSubdIntersectionEdge* cutting = MakeCutting();
      KyrSubdBoundingVertex* start = cutting->GetStart();
      KyrSubdBoundingVertex* end = cutting->GetEnd();
      KyrVqVertex* model = row.at == At::kStart ? static_cast<KyrVqVertex*>(start->GetClass())
                           : row.at == At::kEnd ? static_cast<KyrVqVertex*>(end->GetClass())
                                                : brep_.Vertex(at);
      KyrSubdBoundingVertex* extremity = row.at == At::kEnd ? end : start;
      // The extremities' own positions are not read: a point there is joined by its model
      // vertex alone.
      const KyrMathPoint position =
          row.at == At::kInside ? at : KyrMathPoint(9, 9, 9);
      auto* point = new KyrSubdIntersectionVertex(factory_.CreateCartesianPoint(position));
      model->LinkOccurence(point);
      point->SetMultiConfused(row.multiConfused);
      KyrSubdIntersectionVertex twin;
      if (row.twinned) {
        point->SetInterLink(&twin);
        twin.SetInterLink(point);
      }
      KyrSubdIntersectionVertex held;
      KyrSubdBoundingVertex taken[2];
      if (row.extremityHeld) held.LinkBoundingVertex(start);
      if (row.linksTaken) {
        for (int k = 0; k < 2; ++k) {
          point->SetBoundingLink(k == 0 ? 1 : -1, &taken[k]);
          taken[k].CreateTwinData();
          taken[k].GetTwinData()->SetInter(point);
        }
      }
      const int contentsBefore = cutting->GetLowerDimContentsCount();
      const long liveBefore = LiveVertices();

      KyrSubdArrayOccurenceP points;
      points.Add(point);
      KyrSubdArrayIntersectionEdgeP edges;
      edges.Add(cutting);
      KyrSubdFace::JoinPointSolutionsToEdges(configuration, &points, &edges);
      EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();

      // Without a collector in the session a dropped point is deleted at once.
      EXPECT_EQ(LiveVertices(), liveBefore - (row.dropped ? 1 : 0) + row.deposited);
      KyrSubdArrayOccurenceP uses;
      model->GetOccurences(uses);
      EXPECT_EQ(uses.Find(point) >= 0, !row.dropped);
      if (row.twinned) {
        EXPECT_EQ(twin.GetInterLink(), row.dropped ? nullptr : point);
      }
      if (row.at != At::kInside && !row.dropped) {
        KyrSubdTwinVertexData* data = extremity->GetTwinData();
        KyrSubdIntersectionVertex* inter = data ? data->GetInter() : nullptr;
        EXPECT_EQ(inter, row.linked ? point : row.extremityHeld ? &held : nullptr);
        if (!row.linksTaken) {
          EXPECT_EQ(point->GetBoundingLink(1), row.linked ? extremity : nullptr);
        }
        EXPECT_EQ(point->GetBoundingLink(-1), row.linksTaken ? &taken[1] : nullptr);
      }
      ASSERT_EQ(cutting->GetLowerDimContentsCount(), contentsBefore + row.deposited);
      if (row.deposited == 1) {
        auto* made = (*cutting->GetLowerDimContents())[contentsBefore]->CastToIntersectionVertex();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetCuttingKind(), 7);
        EXPECT_EQ(made->GetTopoStatus(), 1);
        EXPECT_EQ(made->GetClass(), model);
        KyrMathPoint where;
        ASSERT_EQ(made->ComputePoint(where), nullptr);
        EXPECT_NEAR(where.DistanceTo(at), 0.0, 1e-9);
        for (int corner = 0; corner < 4; ++corner)
          EXPECT_EQ(made->GetConfusionLimit(corner), nullptr) << corner;
        made->Isolate();
        KyrSubdOccurence* collected = made;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }

      // Undone here so that the session's clean-up meets only what it owns.
      if (!row.dropped) {
        point->Isolate();
        KyrSubdOccurence* collected = point;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      }
      twin.Isolate();
      held.Isolate();
      for (KyrSubdBoundingVertex& vertex : taken) vertex.Isolate();
      KyrSubdOccurence* collected = cutting;
      cutting->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }, row.levelName);
  }
}

// Both arrays are required, and a null entry in either is the engine's internal error.
TEST_F(KyrSubdFaceJoinPointSolutionsTest, MissingArraysAndNullEntriesAreBroken) {
  InSession(false, [&](KyrSoftwareConfiguration* configuration) {
    KyrSubdIntersectionEdge* cutting = MakeCutting();
    KyrSubdIntersectionVertex point;
    KyrSubdArrayOccurenceP points;
    points.Add(&point);
    KyrSubdArrayIntersectionEdgeP edges;
    edges.Add(cutting);
    KyrSubdArrayOccurenceP nullPoint;
    nullPoint.Add(nullptr);
    KyrSubdArrayIntersectionEdgeP nullEdge;
    nullEdge.Add(nullptr);
    struct Case {
      const char* name;
      KyrSubdArrayOccurenceP* points;
      KyrSubdArrayIntersectionEdgeP* edges;
    };
    const Case cases[] = {{"no points", nullptr, &edges},
                          {"no edges", &points, nullptr},
                          {"a null point", &nullPoint, &edges},
                          {"a null edge", &points, &nullEdge}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                  KyrSubdFace::JoinPointSolutionsToEdges(configuration, c.points, c.edges);
                }),
                0x2000du);
    }
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdOccurence* collected = cutting;
    cutting->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  });
}

}  // namespace
