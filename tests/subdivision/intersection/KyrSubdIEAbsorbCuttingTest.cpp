// A homogenised cutting taken in by an intersection edge of the same model edge: what the kept
// edge receives, what leaves the face, what becomes of the two twins, and the projected sources
// of an edge closing on one model vertex.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kAbort = 0x2000d;
using Sides = std::array<int32_t, 4>;

Sides SidesOf(const KyrSubdIntersectionEdge* e) {
  return {e->BeforVsBefor, e->BeforVsAfter, e->AfterVsBefor, e->AfterVsAfter};
}

class Face : public KyrSubdFace {
 public:
  void GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean, KyrSubdArrayBoolean*) override {}
};

long LiveEdges() { return KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"); }
long LiveBoundingVertices() { return KyrOrxPoolStats::Live("KyrSubdBoundingVertex"); }

void Pair(KyrSubdIntersectionEdge* a, KyrSubdIntersectionEdge* b) {
  a->SetInter(b);
  b->SetInter(a);
}

class KyrSubdIEAbsorbCutting : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  }
  void TearDown() override {
    Release();
    SetFactory(nullptr);
  }
  void Release() {
    for (KyrSubdEdgeCurve* carrier : carriers_) {
      KyrSubdOccurence* collected = carrier;
      carrier->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
    carriers_.clear();
    for (KyrSubdIntersectionEdge* e : made_) e->SetInter(nullptr);
    for (KyrSubdIntersectionEdge* e : made_) {
      KyrSubdOccurence* collected = e;
      e->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
    made_.clear();
  }

  // An intersection edge of `model` with bounding vertices at its two model vertices (both at
  // the start one when `closed`), along it, with positions (0, 1, 0, 1).
  template <class Edge>
  Edge* OnModel(Edge* edge, KyrVqEdge* model, bool closed = false) {
    KyrVqVertex *start = nullptr, *end = nullptr;
    model->GetVerticesImpl(&start, &end);
    KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
    model->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    for (int side = 0; side < 2; ++side) {
      auto* bounding = new KyrSubdBoundingVertex();
      (side == 0 || closed ? start : end)->LinkOccurence(bounding);
      bounding->SetSupportPoint(side == 0 ? startPoint : endPoint);
      if (side == 0)
        edge->LinkStart(bounding);
      else
        edge->LinkEnd(bounding);
    }
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    edge->SetSupportCurve(model->GetCurve()->GetCurve(1));
    model->LinkOccurence(edge);
    return edge;
  }
  KyrSubdIntersectionEdge* Edge(bool closed = false) {
    auto* edge = OnModel(new KyrSubdIntersectionEdge(), model_, closed);
    edge->SetSidePositions(0, 1, 0, 1);
    made_.push_back(edge);
    return edge;
  }
  // The kept edge and the cutting in `face_`, each paired with a twin in `other_`.
  void MakePairs(bool closed = false) {
    kept_ = Edge(closed);
    cutting_ = Edge(closed);
    keptTwin_ = Edge(closed);
    cuttingTwin_ = Edge(closed);
    Pair(kept_, keptTwin_);
    Pair(cutting_, cuttingTwin_);
    face_.LinkLowerDimContent(kept_, 0);
    face_.LinkLowerDimContent(cutting_, 0);
    other_.LinkLowerDimContent(keptTwin_, 0);
    other_.LinkLowerDimContent(cuttingTwin_, 0);
  }
  // A confused edge of `model`, carried by an edge curve of it, projected onto `target`.
  KyrSubdConfusedEdge* ProjectedSource(KyrSubdIntersectionEdge* target, KyrVqEdge* model) {
    auto* source = OnModel(new KyrSubdConfusedEdge(), model);
    KyrSubdEdgeCurve* carrier = OnModel(new KyrSubdEdgeCurve(), model);
    carrier->SetIsModifiable(KyrSubdBooleanTrue);
    carrier->LinkIsoDimContent(source, 0);
    carriers_.push_back(carrier);
    target->LinkProjectionData(new KyrSubdProjectionData(nullptr, source));
    return source;
  }
  // A source that stays is released with its carrier.
  static void ReleaseSource(KyrSubdConfusedEdge* source) {
    KyrSubdOccurence* collected = source;
    source->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
  // Absorbs the cutting in a session at `level` (the newest when negative); the name of an owed
  // member met, if any.
  std::string Absorb(int level = -1, KyrSubdArrayOccurenceP* pending = nullptr) {
    std::string met;
    RunInConfiguredSession(
        [&] {
          KyrSubdSession::GetParameters()->_CurrentOccurences = pending;
          met = KyrSubdIntersectionTest::OwedMemberOf(
              [&] { kept_->AbsorbHomogenizedCutting(0, cutting_); });
          KyrSubdSession::GetParameters()->_CurrentOccurences = nullptr;
        },
        level);
    // No collector in the session: the cutting is deleted at once (when the absorption ran).
    if (!met.empty()) return met;
    made_.erase(std::find(made_.begin(), made_.end(), cutting_));
    cutting_ = nullptr;
    return met;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
  Face face_, other_;
  std::vector<KyrSubdIntersectionEdge*> made_;
  std::vector<KyrSubdEdgeCurve*> carriers_;
  KyrSubdIntersectionEdge *kept_ = nullptr, *cutting_ = nullptr;
  KyrSubdIntersectionEdge *keptTwin_ = nullptr, *cuttingTwin_ = nullptr;
};

// The cutting leaves the face and goes with its end vertices; the kept edge stays in the face
// with the cutting's confusion limit, and both pairs forget their sides (UNKNOWN, non-manifold,
// multi-confused). The cutting's twin stays live and unpaired; the kept pair parts only below
// the keep-inter level.
TEST_F(KyrSubdIEAbsorbCutting, TheCuttingLeavesTheFace_TheKeptEdgeAndBothTwinsStay) {
  struct Row {
    const char* name;
    int level;
    bool keptPaired;
  };
  for (const Row& row : {Row{"newest", -1, true},
                         Row{"below keep-inter", KyrOrxVersionLevel_Boolean_KeepInter - 1, false}}) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    MakePairs();
    auto* limit = OnModel(new KyrSubdConfusionLimitEdge(), model_);
    cutting_->LinkConfusionLimit(1, limit);
    KyrSubdArrayOccurenceP pending;
    pending.Add(kept_);
    pending.Add(cutting_);
    const long edges = LiveEdges();
    const long vertices = LiveBoundingVertices();

    ASSERT_EQ(Absorb(row.level, &pending), "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(LiveEdges(), edges - 1) << "only the cutting goes";
    EXPECT_EQ(LiveBoundingVertices(), vertices - 2) << "with its two end vertices";
    ASSERT_EQ(face_.GetLowerDimContentsCount(), 1);
    EXPECT_EQ((*face_.GetLowerDimContents())[0], kept_);
    EXPECT_EQ(other_.GetLowerDimContentsCount(), 2) << "both twins stay in their face";
    EXPECT_EQ(pending.GetCount(), 1);
    EXPECT_EQ(pending[0], kept_);
    EXPECT_EQ(kept_->GetConfusionLimit(1), limit);
    EXPECT_EQ(limit->RetrieveIE(), kept_);

    EXPECT_TRUE(KyrSubdOccurence::IsLive(cuttingTwin_));
    EXPECT_EQ(cuttingTwin_->GetInter(), nullptr);
    EXPECT_EQ(kept_->GetInter(), row.keptPaired ? keptTwin_ : nullptr);
    EXPECT_EQ(keptTwin_->GetInter(), row.keptPaired ? kept_ : nullptr);
    for (KyrSubdIntersectionEdge* e : {kept_, keptTwin_, cuttingTwin_}) {
      EXPECT_EQ(SidesOf(e), (Sides{4, 4, 4, 4}));
      EXPECT_EQ(e->GetNonManifold(), KyrSubdBooleanTrue);
    }
    EXPECT_EQ(kept_->GetMultiConfused(), KyrSubdBooleanTrue);

    kept_->DetachConfusionLimits();
    KyrSubdOccurence* collected = limit;
    limit->Isolate();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    Release();
  }
}

// The projection records of the cutting come to the kept edge; those it already has stay.
TEST_F(KyrSubdIEAbsorbCutting, ProjectionRecords_MoveToTheKeptEdge) {
  MakePairs();
  KyrVqEdge* beside = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(10, 1, 0));
  KyrSubdConfusedEdge* own = ProjectedSource(kept_, model_);
  KyrSubdConfusedEdge* moved = ProjectedSource(cutting_, beside);
  ASSERT_EQ(Absorb(), "");
  KyrSubdArrayProjectionDataP* records = kept_->GetProjectionSources();
  ASSERT_NE(records, nullptr);
  ASSERT_EQ(records->GetCount(), 2);
  EXPECT_EQ((*records)[0]->GetConfusedEdge(), own);
  EXPECT_EQ((*records)[1]->GetConfusedEdge(), moved);
  EXPECT_EQ(moved->GetProjectionResult(), kept_);
  for (KyrSubdConfusedEdge* source : {own, moved}) ReleaseSource(source);
}

// An edge closing on one model vertex takes no records: its own sources close on one model
// vertex too and stay; the cutting's close and go, their records with them.
TEST_F(KyrSubdIEAbsorbCutting, OnAClosedEdge_TheSourcesCloseAndTheCuttingsGo) {
  KyrVqEdge* ownModel = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(10, 1, 0));
  KyrVqEdge* goneModel = brep_.Edge(KyrMathPoint(0, 2, 0), KyrMathPoint(10, 2, 0));
  MakePairs(true);
  KyrSubdConfusedEdge* own = ProjectedSource(kept_, ownModel);
  ProjectedSource(cutting_, goneModel);
  const long confused = KyrOrxPoolStats::Live("KyrSubdConfusedEdge");
  ASSERT_EQ(Absorb(), "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusedEdge"), confused - 1);
  KyrSubdArrayProjectionDataP* records = kept_->GetProjectionSources();
  ASSERT_NE(records, nullptr);
  ASSERT_EQ(records->GetCount(), 1);
  EXPECT_EQ((*records)[0]->GetConfusedEdge(), own);
  EXPECT_EQ(own->GetStart()->GetClass(), own->GetEnd()->GetClass())
      << "the kept edge's source closes on one model vertex";
  for (KyrVqEdge* model : {ownModel, goneModel}) {
    KyrVqVertex *start = nullptr, *end = nullptr;
    model->GetVerticesImpl(&start, &end);
    EXPECT_EQ(start, end) << "the sources' model edges close too";
  }
  ReleaseSource(own);
}

// The confused edges of the two twins: their rings are joined; from the transfer level on, two
// that lie in one container first try to hand the ring vertices over, which these edges without
// bound limit vertices refuse; below it or in two containers they are only joined.
TEST_F(KyrSubdIEAbsorbCutting, TheTwinsConfusionRingsAreJoined) {
  struct Row {
    const char* name;
    int level;
    bool oneContainer;
    const char* owed;
  };
  const Row rows[] = {
      {"two containers", -1, false, ""},
      {"one container below the transfer level",
       KyrOrxVersionLevel_Boolean_TransferIVToDestroy - 1, true, ""},
      {"one container, the vertices not handed over", -1, true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    MakePairs();
    auto* kept = OnModel(new KyrSubdConfusedEdge(), model_);
    auto* absorbed = OnModel(new KyrSubdConfusedEdge(), model_);
    KyrSubdEdgeCurve* first = OnModel(new KyrSubdEdgeCurve(), model_);
    KyrSubdEdgeCurve* second = row.oneContainer ? first : OnModel(new KyrSubdEdgeCurve(), model_);
    first->LinkIsoDimContent(kept, 0);
    second->LinkIsoDimContent(absorbed, 0);
    carriers_.push_back(first);
    if (second != first) carriers_.push_back(second);
    keptTwin_->LinkConfusedEdge(kept, KyrSubdBooleanTrue);
    cuttingTwin_->LinkConfusedEdge(absorbed, KyrSubdBooleanTrue);

    const std::string met = Absorb(row.level);
    EXPECT_EQ(met, row.owed);
    if (met.empty()) {
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(kept->GetReport(), absorbed);
      EXPECT_EQ(absorbed->GetReport(), kept);
      EXPECT_EQ(cuttingTwin_->GetConfusedEdge(), absorbed) << "the twin keeps its confusion";
    }
    for (KyrSubdConfusedEdge* zone : {kept, absorbed}) {
      zone->LeaveReportRing();
      zone->UnlinkConfusedEdge();
      KyrSubdOccurence* collected = zone;
      zone->Isolate();
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
    Release();
  }
}

// From the transfer level on, two twin confusions in one container whose ring vertices fit: the
// links of the cutting's confusion pass to the kept one's vertices, and the cutting goes whole,
// its twin and the twin's confusion with it (deleted at once: the session has no collector).
// Through the face's absorption step the kept pair stays paired, the gone twin not read again.
TEST_F(KyrSubdIEAbsorbCutting, HandedOverRingVertices_TheCuttingGoesWithItsTwin) {
  for (const bool throughFace : {false, true}) {
    SCOPED_TRACE(throughFace ? "the face's absorption step" : "the edge's absorption");
    ForgetOwedMembersMet();
    MakePairs();
    KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
    model_->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    KyrCurve* line = model_->GetCurve()->GetCurve(1);
    auto* kept = new KyrSubdConfusedEdge(line, startPoint, endPoint, KyrSubdBooleanTrue);
    auto* absorbed = new KyrSubdConfusedEdge(line, startPoint, endPoint, KyrSubdBooleanTrue);
    KyrSubdEdgeCurve* carrier = OnModel(new KyrSubdEdgeCurve(), model_);
    KyrSubdEdgeCurve* bounded = OnModel(new KyrSubdEdgeCurve(), model_);
    carriers_.push_back(carrier);
    carriers_.push_back(bounded);
    carrier->LinkIsoDimContent(kept, 0);
    carrier->LinkIsoDimContent(absorbed, 0);
    keptTwin_->LinkConfusedEdge(kept, KyrSubdBooleanTrue);
    cuttingTwin_->LinkConfusedEdge(absorbed, KyrSubdBooleanTrue);
    KyrSubdBoundingVertex* link = bounded->GetStart();
    absorbed->GetExtremityLimit(1)->LinkBoundingVertex(link);
    const long edges = LiveEdges();
    const long confused = KyrOrxPoolStats::Live("KyrSubdConfusedEdge");

    std::string met;
    RunInConfiguredSession([&] {
      met = KyrSubdIntersectionTest::OwedMemberOf([&] {
        if (throughFace)
          kept_->AbsorbHomogenizedCuttingAndRemoveInter(&face_, cutting_);
        else
          kept_->AbsorbHomogenizedCutting(0, cutting_);
      });
    });
    ASSERT_EQ(met, "");
    EXPECT_TRUE(NoOwedMemberMet());
    for (KyrSubdIntersectionEdge* gone : {cutting_, cuttingTwin_})
      made_.erase(std::find(made_.begin(), made_.end(), gone));
    cutting_ = cuttingTwin_ = nullptr;
    EXPECT_EQ(LiveEdges(), edges - 2) << "the cutting and its twin";
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusedEdge"), confused - 1) << "the twin's confusion";
    KyrSubdIntersectionVertex* start = kept->GetExtremityLimit(1);
    EXPECT_EQ(start->GetBoundingLink(1), link) << "the link passed to the kept confusion";
    EXPECT_EQ(link->GetTwinData()->GetInter(), start);
    EXPECT_EQ(kept->GetReport(), nullptr);
    EXPECT_EQ(keptTwin_->GetConfusedEdge(), kept);
    EXPECT_EQ(kept_->GetInter(), keptTwin_);
    EXPECT_EQ(keptTwin_->GetInter(), kept_);
    EXPECT_EQ(other_.GetLowerDimContentsCount(), 1);

    start->UnlinkBoundingVertices();
    kept->UnlinkConfusedEdge();
    kept->Destroy(nullptr);
    KyrSubdOccurence* collected = kept;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    Release();
  }
}

// The merge of another edge's projection records on its own: between two model vertices the
// records move (the flag telling whether a moved source stands for the other edge's model edge);
// on an edge closing on one model vertex none moves and the other edge's sources go. A missing
// edge is refused.
TEST_F(KyrSubdIEAbsorbCutting, MergeProjectionData_MovesOrClosesTheSources) {
  struct Row {
    const char* name;
    bool closed;
    bool sourceOfTheCutsModel;
    int recordsAfter;
    KyrSubdBoolean moved;
  };
  const Row rows[] = {
      {"another model edge's source", false, false, 2, KyrSubdBooleanFalse},
      {"a source of the cut model edge", false, true, 2, KyrSubdBooleanTrue},
      {"closed", true, false, 1, KyrSubdBooleanFalse},
  };
  KyrVqEdge* ownModel = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(10, 1, 0));
  KyrVqEdge* beside = brep_.Edge(KyrMathPoint(0, 2, 0), KyrMathPoint(10, 2, 0));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    MakePairs(row.closed);
    KyrSubdConfusedEdge* own = ProjectedSource(kept_, ownModel);
    KyrSubdConfusedEdge* other = ProjectedSource(cutting_, row.sourceOfTheCutsModel ? model_ : beside);
    const long confused = KyrOrxPoolStats::Live("KyrSubdConfusedEdge");
    KyrSubdBoolean moved = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] { kept_->MergeProjectionData(cutting_, KyrSubdBooleanTrue, &moved); });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(moved, row.moved);
    KyrSubdArrayProjectionDataP* records = kept_->GetProjectionSources();
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->GetCount(), row.recordsAfter);
    EXPECT_EQ((*records)[0]->GetConfusedEdge(), own);
    EXPECT_EQ(cutting_->GetProjectionSources() ? cutting_->GetProjectionSources()->GetCount() : 0,
              0);
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdConfusedEdge"), row.closed ? confused - 1 : confused);
    if (!row.closed) {
      EXPECT_EQ(other->GetProjectionResult(), kept_);
      ReleaseSource(other);
    }
    ReleaseSource(own);
    Release();
  }
  MakePairs();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              RunInConfiguredSession(
                  [&] { kept_->MergeProjectionData(nullptr, KyrSubdBooleanTrue, nullptr); });
            }),
            kAbort);
}

// The cutting must be another intersection edge of the kept edge's model edge.
TEST_F(KyrSubdIEAbsorbCutting, RefusesACuttingOfAnotherModelEdge) {
  MakePairs();
  KyrVqEdge* beside = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(10, 1, 0));
  auto* stranger = OnModel(new KyrSubdIntersectionEdge(), beside);
  made_.push_back(stranger);
  for (KyrSubdEdge* refused : {static_cast<KyrSubdEdge*>(nullptr),
                               static_cast<KyrSubdEdge*>(kept_),
                               static_cast<KyrSubdEdge*>(stranger)}) {
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                RunInConfiguredSession([&] { kept_->AbsorbHomogenizedCutting(0, refused); });
              }),
              kAbort);
  }
  EXPECT_EQ(SidesOf(kept_), (Sides{0, 1, 0, 1})) << "a refused cutting changes nothing";
  EXPECT_EQ(face_.GetLowerDimContentsCount(), 2);
}

}  // namespace
