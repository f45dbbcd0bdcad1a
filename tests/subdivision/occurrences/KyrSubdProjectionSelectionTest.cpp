// Selection of projection solutions on a bounding edge: the walk through the projection data
// between the edge's extremities, the results it collects and the cleaning of the data left.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBadOrientation = 0x20006;
constexpr const char* kWalkLevel = "Orx_Versionning_MissedProjection_NoJunctionStatus";

// A bounding edge from S to T, in its domain's direction, with one projection datum D whose
// limits a and b hold the intersection vertices va (placed at T) and vb (placed at S); va leads
// into D on side 1. Walking in direction 1 goes from T (the source) towards S (the goal).
class KyrSubdProjectionSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    edge_.LinkStart(&s_);
    edge_.LinkEnd(&t_);
    edge_.SetOriVsEdgeDomain(KyrSubdBooleanTrue);
    s_.SetClass(Vertex());
    t_.SetClass(Vertex());
    spare_.SetClass(Vertex());
    datum_ = new KyrSubdConfusedEdge;
    datum_->LinkStart(&a_);
    datum_->LinkEnd(&b_);
    edge_.LinkIsoDimContent(datum_, 0);
    va_ = Place(t_);
    vb_ = Place(s_);
    a_.SetLimit(va_);
    b_.SetLimit(vb_);
    va_->SetConfusionLimit(0, &a_);
    configuration_ = new KyrSoftwareConfiguration();
    // Edge-to-edge projections, below the transitive containers and the coupling of wires.
    configuration_->SetOrxLevel(kWalkLevel, KyrOrxVersionLevel_Projection_ProjEdgeEdge);
  }
  void TearDown() override {
    va_->ReplaceConfusionLimit(0, nullptr);
    a_.SetLimit(nullptr);
    b_.SetLimit(nullptr);
    for (KyrSubdIntersectionVertex* iv : made_) {
      iv->Isolate();
      iv->SetClass(nullptr);
      delete iv;
    }
    if (edge_.GetIsoDimContentsCount() > 0) edge_.RemoveIsoContents(datum_);
    datum_->SetStart(nullptr);
    datum_->SetEnd(nullptr);
    delete datum_;
    for (KyrSubdBoundingVertex* v : {&s_, &t_, &spare_})
      if (KyrVqVertex* cell = v->GetVqVertex()) cell->RemoveOccurence(v, 0);
    edge_.SetStart(nullptr);
    edge_.SetEnd(nullptr);
    configuration_->Release();
    SetFactory(nullptr);
  }
  KyrVqVertex* Vertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  // A new intersection vertex of a model vertex of its own, placed at `at`.
  KyrSubdIntersectionVertex* Place(KyrSubdBoundingVertex& at) {
    auto* iv = new KyrSubdIntersectionVertex;
    iv->SetClass(Vertex());
    at.LinkIsoDimContent(iv, 0);
    made_.push_back(iv);
    return iv;
  }
  template <class Work>
  void InSession(Work work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      work();
    });
  }
  // SelectCuttings from `start`, answering the engine code raised (0 when none).
  unsigned Select(KyrSubdBoolean& direction, KyrSubdIntersectionVertex* start,
                  KyrSubdIntersectionVertex*& end, KyrSubdArrayConfusedEdgeP*& visited, int mode) {
    return CodeOf([&] {
      InSession([&] { edge_.SelectCuttings(direction, start, nullptr, &end, &visited, mode); });
    });
  }

  KyrGeoFactory factory_;
  KyrSubdEdgeCurve edge_;
  KyrSubdBoundingVertex s_, t_, spare_;
  KyrSubdConfusedEdge* datum_ = nullptr;
  KyrSubdConfusionLimitVertex a_, b_;
  KyrSubdIntersectionVertex* va_ = nullptr;
  KyrSubdIntersectionVertex* vb_ = nullptr;
  std::vector<KyrSubdIntersectionVertex*> made_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

}  // namespace

// ---- The walk ------------------------------------------------------------------------------

// From the source through D to the goal: the walk ends on the goal's class, answers vb, reverses
// the direction and leaves the visited array it created, holding D, to the caller.
TEST_F(KyrSubdProjectionSelectionTest, SelectCuttings_ThroughOneDatumEndsOnTheGoal) {
  KyrSubdBoolean direction = KyrSubdBooleanTrue;
  KyrSubdIntersectionVertex* end = nullptr;
  KyrSubdArrayConfusedEdgeP* visited = nullptr;
  EXPECT_EQ(Select(direction, va_, end, visited, 1), 0u);
  EXPECT_EQ(end, vb_);
  EXPECT_EQ(direction, KyrSubdBooleanFalse);
  ASSERT_NE(visited, nullptr);
  ASSERT_EQ(visited->GetCount(), 1);
  EXPECT_EQ((*visited)[0], datum_);
  EXPECT_TRUE(NoOwedMemberMet());

  // D met again through the caller's array: mode 1 refuses the walk and keeps the caller's
  // array; mode 0 stops it and accepts the partial selection without an end.
  const KyrSubdArrayConfusedEdgeP* kept = visited;
  direction = KyrSubdBooleanTrue;
  EXPECT_EQ(Select(direction, va_, end, visited, 1), kAbort);
  EXPECT_EQ(visited, kept);
  direction = KyrSubdBooleanTrue;
  end = va_;
  EXPECT_EQ(Select(direction, va_, end, visited, 0), 0u);
  EXPECT_EQ(end, nullptr);
  EXPECT_EQ(direction, KyrSubdBooleanTrue);
  EXPECT_EQ(visited->GetCount(), 1);
  delete visited;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A start vertex with no datum, standing at neither extremity: mode 0 keeps it as the end; mode
// 1 (and mode 0 below the edge-to-edge level) makes the incomplete-solution error, whose body of
// diagnosis the edge does not build yet; the array made for the call is gone again.
TEST_F(KyrSubdProjectionSelectionTest, SelectCuttings_ReachingNeitherExtremity) {
  KyrSubdIntersectionVertex* lone = Place(spare_);
  struct Row {
    const char* name;
    int mode;
    int level;
    bool refused;
  };
  const Row rows[] = {
      {"PartialInMode0", 0, KyrOrxVersionLevel_Projection_ProjEdgeEdge, false},
      {"RefusedInMode1", 1, KyrOrxVersionLevel_Projection_ProjEdgeEdge, true},
      {"RefusedBelowEdgeToEdge", 0, KyrOrxVersionLevel_Projection_ProjEdgeEdge - 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    configuration_->SetOrxLevel(kWalkLevel, row.level);
    KyrSubdBoolean direction = KyrSubdBooleanTrue;
    KyrSubdIntersectionVertex* end = nullptr;
    KyrSubdArrayConfusedEdgeP* visited = nullptr;
    std::string refusal;
    const std::string stop = NotYetBuiltMember([&] {
      try {
        InSession(
            [&] { edge_.SelectCuttings(direction, lone, nullptr, &end, &visited, row.mode); });
      } catch (const KyrTopOpInError& error) {
        refusal = error.GetMessageId();
        EXPECT_EQ(error.GetDiagnosisList().Size(), 1);
      }
    });
    EXPECT_EQ(direction, KyrSubdBooleanTrue);
    if (row.refused) {
      EXPECT_EQ(stop, "");
      EXPECT_EQ(refusal, "TopObInSmartProjIncompleteSolution_ERR_4513");
      EXPECT_EQ(visited, nullptr);
    } else {
      EXPECT_EQ(stop, "");
      EXPECT_EQ(end, lone);
      ASSERT_NE(visited, nullptr);
      EXPECT_EQ(visited->GetCount(), 0);
      delete visited;
      EXPECT_TRUE(NoOwedMemberMet());
    }
  }
}

TEST_F(KyrSubdProjectionSelectionTest, SelectCuttings_RefusesBadArgumentsAndOrientations) {
  KyrSubdIntersectionVertex* end = nullptr;
  KyrSubdArrayConfusedEdgeP* visited = nullptr;
  KyrSubdBoolean direction = KyrSubdBooleanTrue;
  EXPECT_EQ(Select(direction, nullptr, end, visited, 1), kAbort);
  direction = KyrSubdBooleanUnset;
  EXPECT_EQ(Select(direction, va_, end, visited, 1), kAbort);
  EXPECT_EQ(visited, nullptr);
  direction = KyrSubdBooleanTrue;
  edge_.SetOriVsEdgeDomain(KyrSubdBooleanUnset);
  EXPECT_EQ(Select(direction, va_, end, visited, 1), kBadOrientation);
  edge_.SetOriVsEdgeDomain(KyrSubdBooleanTrue);
  // Without a session there is no configuration to read.
  EXPECT_EQ(CodeOf([&] { edge_.SelectCuttings(direction, va_, nullptr, &end, &visited, 1); }),
            kAbort);
  EXPECT_EQ(visited, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Results -------------------------------------------------------------------------------

// Only the records whose confused edge belongs to this edge become solutions.
TEST_F(KyrSubdProjectionSelectionTest, ChangeResultToSolution_KeepsTheRecordsOfThisEdge) {
  KyrSubdEdgeCurve elsewhere;
  auto* foreign = new KyrSubdConfusedEdge;
  elsewhere.LinkIsoDimContent(foreign, 0);
  KyrSubdIntersectionVertex* result = Place(spare_);
  result->LinkProjectionData(new KyrSubdProjectionData(nullptr, foreign));
  result->LinkProjectionData(new KyrSubdProjectionData(nullptr, datum_));
  KyrSubdArrayOccurenceP results;
  results.Add(result);
  KyrSubdArrayOccurenceP solutions;
  edge_.ChangeResultToSolution(&results, &solutions);
  ASSERT_EQ(solutions.GetCount(), 1);
  EXPECT_EQ(solutions[0], datum_);
  EXPECT_EQ(CodeOf([&] { edge_.ChangeResultToSolution(&results, nullptr); }), kAbort);
  results.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { edge_.ChangeResultToSolution(&results, &solutions); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
  result->UnlinkProjectionData(foreign);
  result->UnlinkProjectionData(datum_);
  elsewhere.RemoveIsoContents(foreign);
  delete foreign;
}

// Each result edge once; the result vertex only from the stabilised level on.
TEST_F(KyrSubdProjectionSelectionTest, RetrieveProjectionResults_OnceEachAndTheVertexByLevel) {
  auto* second = new KyrSubdConfusedEdge;
  edge_.LinkIsoDimContent(second, 0);
  KyrSubdIntersectionEdge target;
  KyrSubdIntersectionVertex* point = Place(spare_);
  datum_->SetProjectionResult(&target);
  second->SetProjectionResult(point);
  for (bool stabilised : {true, false}) {
    SCOPED_TRACE(stabilised ? "Stabilised" : "Older");
    configuration_->SetOrxLevel(
        "Orx_Versionning_Projection_BooleanStabilization",
        KyrOrxVersionLevel_Projection_BooleanStabilization - (stabilised ? 0 : 1));
    KyrSubdArrayOccurenceP results;
    results.Add(&target);  // already there: not added twice
    InSession([&] { edge_.RetrieveProjectionResults(&results); });
    ASSERT_EQ(results.GetCount(), stabilised ? 2 : 1);
    EXPECT_EQ(results[0], &target);
    if (stabilised) {
      EXPECT_EQ(results[1], point);
    }
  }
  EXPECT_EQ(CodeOf([&] { edge_.RetrieveProjectionResults(nullptr); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
  datum_->SetProjectionResult(nullptr);
  second->SetProjectionResult(nullptr);
  edge_.RemoveIsoContents(second);
  delete second;
}

// The intersection results: the associated edge of a datum confused with an intersection edge,
// the free twin of an inner vertex (a twin with links is no result), each once.
TEST_F(KyrSubdProjectionSelectionTest, RetrieveIntersectionResults_OnceEachAndOnlyFreeTwins) {
  KyrSubdIntersectionEdge confused, associated;
  confused.SetInter(&associated);
  datum_->SetConfusedEdge(&confused);
  KyrSubdIntersectionVertex inner, free, linked, innerLinked;
  edge_.LinkLowerDimContent(&inner, 0);
  edge_.LinkLowerDimContent(&innerLinked, 0);
  inner.SetTwin(&free);
  innerLinked.SetTwin(&linked);
  linked.SetBoundingLink(1, &s_);
  KyrSubdArrayOccurenceP results;
  InSession([&] {
    edge_.RetrieveIntersectionResults(&results);
    edge_.RetrieveIntersectionResults(&results);
  });
  std::vector<KyrSubdOccurence*> got;
  for (int i = 0; i < results.GetCount(); ++i) got.push_back(results[i]);
  EXPECT_EQ(got, (std::vector<KyrSubdOccurence*>{&associated, &free}));
  EXPECT_EQ(CodeOf([&] { edge_.RetrieveIntersectionResults(nullptr); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
  linked.ClearBoundingLink(1);
  inner.SetTwin(nullptr);
  innerLinked.SetTwin(nullptr);
  edge_.GetLowerDimContents()->Reset();
  datum_->SetConfusedEdge(nullptr);
  confused.SetInter(nullptr);
}

// ---- Cleaning ------------------------------------------------------------------------------

// Every datum not kept goes: one that only held a result vertex gives the vertex back to the
// collector and leaves the edge too (the loop reads the same position again); without a keep
// array no datum stays.
TEST_F(KyrSubdProjectionSelectionTest, DeleteNonCuttings_CleansEveryDatumNotKept) {
  auto withPoint = [](KyrSubdEdge& on) {
    auto* datum = new KyrSubdConfusedEdge;
    on.LinkIsoDimContent(datum, 0);
    auto* point = new KyrSubdIntersectionVertex;
    point->LinkProjectionData(new KyrSubdProjectionData(nullptr, datum));
  };
  withPoint(edge_);
  withPoint(edge_);
  KyrSubdArrayConfusedEdgeP keep;
  keep.Add(datum_);
  InSession([&] { edge_.DeleteNonCuttings(&keep); });
  ASSERT_EQ(edge_.GetIsoDimContentsCount(), 1);
  EXPECT_EQ((*edge_.GetIsoDimContents())[0], datum_);

  KyrSubdEdgeCurve other;
  withPoint(other);
  InSession([&] { other.DeleteNonCuttings(nullptr); });
  EXPECT_EQ(other.GetIsoDimContentsCount(), 0);
  // A datum without any result is an internal error.
  auto* bare = new KyrSubdConfusedEdge;
  other.LinkIsoDimContent(bare, 0);
  EXPECT_EQ(CodeOf([&] { InSession([&] { other.DeleteNonCuttings(nullptr); }); }), kAbort);
  other.RemoveIsoContents(bare);
  delete bare;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A datum whose result edge other data also project onto goes alone: the edge stays, holding
// the other records.
TEST_F(KyrSubdProjectionSelectionTest, DeleteNonCuttings_SparesAResultEdgeSharedWithOtherData) {
  KyrSubdEdgeCurve other;
  auto* mine = new KyrSubdConfusedEdge;
  edge_.LinkIsoDimContent(mine, 0);
  auto* theirs = new KyrSubdConfusedEdge;
  other.LinkIsoDimContent(theirs, 0);
  KyrSubdIntersectionEdge target;
  target.LinkProjectionData(new KyrSubdProjectionData(nullptr, mine));
  target.LinkProjectionData(new KyrSubdProjectionData(nullptr, theirs));
  KyrSubdArrayConfusedEdgeP keep;
  keep.Add(datum_);
  InSession([&] { edge_.DeleteNonCuttings(&keep); });
  EXPECT_EQ(edge_.GetIsoDimContentsCount(), 1);
  ASSERT_NE(target.GetProjectionSources(), nullptr);
  ASSERT_EQ(target.GetProjectionSources()->GetCount(), 1);
  EXPECT_EQ((*target.GetProjectionSources())[0]->GetConfusedEdge(), theirs);
  EXPECT_TRUE(NoOwedMemberMet());
  target.UnlinkProjectionData(theirs);
  other.RemoveIsoContents(theirs);
  delete theirs;
}
