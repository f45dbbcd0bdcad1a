// The artefacts cleaner on a hand-made intersection of three pairs of confused faces: along the
// border of two of them, the edges of model edges A (y = 0) and B (y = -gap) run side by side
// with a sliver between them. An artefact is found when the gap reaches the resolution and left
// when a pair of confused faces already joins its faces; the treatment road follows the level.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyrBooleanArtifactsCleaner.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdCleanSession.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

// Face A: the unit square on z = 0 whose first edge A runs from (0, 0) to (1, 0). Face B: the
// square below it whose top edge B runs from (0, -gap) to (1, -gap). Face X carries the confused
// faces.
//
// Engine: face surfaces SA (of face A) and SB (of face B) hold in a loop an edge curve of A and
// of B respectively; the confused faces lie in a face surface of X (the third pair, when joined,
// in SA and SB). The four limit edges: b (in a confused loop of F1) on the intersection edge
// Ib held by a confused edge along A's edge curve; b' (in F1's partner) on Ib's partner in SB;
// c (in F2) on the intersection edge Ic in SA; c' (in F2's partner) on Ic's partner, held by a
// confused edge along B's edge curve. A's second edge curve ends at B's points, so that A's
// vertices spread over the gap.
class SliverFixture {
 public:
  // With `bAlongA` B's edge runs like A's (+x), else against it.
  SliverFixture(double gap, bool joined, bool bAlongA = false)
      : brep_(factory_), brepB_(factory_) {
    faceA_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    faceB_ = brepB_.MakeFace(
        KyrMathPoint(0, -1, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
        bAlongA ? std::vector<std::vector<std::pair<double, double>>>{
                      {{0, 0}, {0, 1 - gap}, {1, 1 - gap}, {1, 0}}}
                : std::vector<std::vector<std::pair<double, double>>>{
                      {{0, 0}, {1, 0}, {1, 1 - gap}, {0, 1 - gap}}});
    faceX_ = brep_.MakeFace(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    edgeA_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    edgeB_ = brepB_.Edge(KyrMathPoint(0, -gap, 0), KyrMathPoint(1, -gap, 0));

    surfaceA_ = Keep(new KyrSubdFaceSurface);
    surfaceA_->SetClass(faceA_);
    surfaceB_ = Keep(new KyrSubdFaceSurface);
    surfaceB_->SetClass(faceB_);
    curveA_ = EdgeCurveIn(surfaceA_, edgeA_, faceA_, edgeA_);
    curveB_ = EdgeCurveIn(surfaceB_, edgeB_, faceB_, edgeB_);
    // A second edge curve of A, on A's p-line, whose ends stand on B's points (not in any loop).
    const bool along = brepB_.RunsFrom(KyrMathPoint(0, -gap, 0), KyrMathPoint(1, -gap, 0));
    KyrPointOnEdgeCurve* nearStartOfA = along ? edgeB_->GetStartPointOnEdgeCurve()
                                              : edgeB_->GetEndPointOnEdgeCurve();
    KyrPointOnEdgeCurve* nearEndOfA = along ? edgeB_->GetEndPointOnEdgeCurve()
                                            : edgeB_->GetStartPointOnEdgeCurve();
    auto* spread =
        new KyrSubdEdgeCurve(KyrTestBrep::PLineOf(edgeA_, faceA_), nearStartOfA, nearEndOfA);
    Classify(spread, edgeA_);
    Keep(spread);

    surfaceX_ = Keep(new KyrSubdFaceSurface);
    surfaceX_->SetClass(faceX_);
    KyrSubdConfusedFace* f1 = Pair(surfaceX_, surfaceX_);
    KyrSubdConfusedFace* f2 = Pair(surfaceX_, surfaceX_);
    KyrSubdConfusedFace* f3 = joined ? Pair(surfaceA_, surfaceB_) : Pair(surfaceX_, surfaceX_);
    occurrences_.Add(f1);
    occurrences_.Add(f2);
    occurrences_.Add(f3);

    // b on the edge curve of A, b' in SB.
    KyrSubdIntersectionEdge* ib = ib_ = Intersection(edgeA_, faceA_);
    KyrSubdIntersectionEdge* ib2 = ib2_ = Intersection(edgeA_, faceA_);
    HeldAlong(ib, curveA_);
    surfaceB_->LinkLowerDimContent(ib2, 0);
    ib->SetInter(ib2);
    ib2->SetInter(ib);
    LimitIn(f1, ib);
    LimitIn(static_cast<KyrSubdConfusedFace*>(f1->GetConfusedFace()), ib2);
    // c in SA, c' on the edge curve of B.
    KyrSubdIntersectionEdge* ic = ic_ = Intersection(edgeB_, faceB_);
    KyrSubdIntersectionEdge* ic2 = ic2_ = Intersection(edgeB_, faceB_);
    surfaceA_->LinkLowerDimContent(ic, 0);
    HeldAlong(ic2, curveB_);
    ic->SetInter(ic2);
    ic2->SetInter(ic);
    LimitIn(f2, ic);
    LimitIn(static_cast<KyrSubdConfusedFace*>(f2->GetConfusedFace()), ic2);
  }
  // The engine objects go before the model: the confused faces that are still there, each with
  // its partner (they name their surfaces without being listed in them), then as a boolean's
  // cleaning takes them the contents of the three face surfaces (the intersection edges and edge
  // curves they hold), then the surfaces themselves.
  ~SliverFixture() {
    KyrSubdArrayOccurenceP surfaces;
    for (KyrSubdFaceSurface* surface : {surfaceA_, surfaceB_, surfaceX_}) surfaces.Add(surface);
    KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters*) {
      for (KyrSubdOccurence* one : alsoGivenBack_) GiveBack(one);
      for (int i = 0; i < occurrences_.GetCount(); ++i) {
        KyrSubdOccurence* face = occurrences_[i];
        if (!KyrSubdOccurence::IsLive(face)) continue;
        KyrSubdConfusedFace* confused = face->CastToConfusedFace();
        KyrSubdOccurence* partner = confused ? confused->GetConfusedFace() : nullptr;
          for (KyrSubdOccurence* one : {face, partner}) GiveBack(one);
      }
      KyrSubdBooleanOperators::CleanEngineDataOfCells(surfaces, 1);
      // The four supports and their confused edges: those held along an edge curve are in no
      // surface's contents, and a support that moved onto a border left its surface.
      for (KyrSubdIntersectionEdge* support : {ib_, ib2_, ic_, ic2_}) {
        if (!KyrSubdOccurence::IsLive(support)) continue;
        KyrSubdOccurence* confused = support->GetConfusedEdge();
        support->SetConfusedEdge(nullptr);
        for (KyrSubdOccurence* one : {confused, static_cast<KyrSubdOccurence*>(support)})
          GiveBack(one);
      }
    });
    for (KyrSubdFaceSurface* surface : {surfaceA_, surfaceB_, surfaceX_}) {
      KyrSubdOccurence* occurrence = surface;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }

  KyrVqEdge* EdgeB() const { return edgeB_; }

  // Isolates and collects a live occurrence; one isolated but for its container, which does not
  // list it, goes as it stands.
  static void GiveBack(KyrSubdOccurence* one) {
    if (!KyrSubdOccurence::IsLive(one)) return;
    try {
      one->IsolateAndDelete();
    } catch (KyrError& error) {
      error.Flush();
      if (KyrSubdOccurence::IsLive(one)) KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(one);
    }
  }

  // An edge curve of `model` (on the p-line of `lineOf` in `face`) from `start` to `end`, in a
  // loop of face A's surface (`inA`) or face B's.
  KyrSubdEdgeCurve* AddEdgeCurve(bool inA, KyrVqEdge* model, KyrVqEdge* lineOf, KyrVqFace* face,
                                 KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) {
    auto* loop = new KyrVqLoop(&factory_);
    loop->SetFace(inA ? surfaceA_ : surfaceB_);
    auto* edge = new KyrSubdEdgeCurve(KyrTestBrep::PLineOf(lineOf, face), start, end);
    Classify(edge, model);
    loop->LinkBoundary(edge, T);
    return Keep(edge);
  }
  // The artefact between A's edge curve in SA and B's in SB, faces A, B, A, B.
  KyrBooleanArtifact SidesArtifact(double mergingTolerance) const {
    KyrBooleanArtifact artifact;
    KyrSubdEdge* supports[4] = {curveA_, nullptr, nullptr, curveB_};
    KyrVqFace* faces[4] = {faceA_, faceB_, faceA_, faceB_};
    for (int k = 0; k < 4; ++k) {
      artifact.supports[k] = supports[k];
      artifact.modelFaces[k] = faces[k];
    }
    artifact.modelEdges[0] = edgeA_;
    artifact.modelEdges[1] = edgeB_;
    artifact.mergingTolerance = mergingTolerance;
    return artifact;
  }
  KyrVqFace* faceA_ = nullptr;
  KyrVqFace* faceB_ = nullptr;
  // The supports of b, b', c and c'; the edge curves of A in SA and of B in SB.
  KyrSubdIntersectionEdge* ib_ = nullptr;
  KyrSubdIntersectionEdge* ib2_ = nullptr;
  KyrSubdIntersectionEdge* ic_ = nullptr;
  KyrSubdIntersectionEdge* ic2_ = nullptr;
  KyrSubdEdgeCurve* curveA_ = nullptr;
  KyrSubdEdgeCurve* curveB_ = nullptr;
  KyrVqEdge* edgeA_ = nullptr;
  KyrVqEdge* edgeB_ = nullptr;

  KyrGeoFactory factory_;
  KyrTestBrep brep_;
  // Face B apart: the fixtures' bodies merge vertices closer than a quarter.
  KyrTestBrep brepB_;
  KyrSubdArrayOccurenceP occurrences_;
  // Occurrences a test made beside the fixture's, given back first.
  std::vector<KyrSubdOccurence*> alsoGivenBack_;

 private:
  template <typename Occurrence>
  Occurrence* Keep(Occurrence* occurrence) {
    kept_.push_back(occurrence);
    return occurrence;
  }
  void Classify(KyrSubdEdge* edge, KyrVqEdge* model) {
    edge->SetClass(model);
    edge->SetOriVsClass(T);
    model->LinkOccurence(edge);
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    model->GetVerticesImpl(&ends[0], &ends[1]);
    if (edge->GetStart()) edge->GetStart()->SetClass(ends[0]);
    if (edge->GetEnd()) edge->GetEnd()->SetClass(ends[1]);
  }
  // An edge curve of `model` on its p-line in `face`, in a loop of `surface`.
  KyrSubdEdgeCurve* EdgeCurveIn(KyrSubdFaceSurface* surface, KyrVqEdge* model, KyrVqFace* face,
                                KyrVqEdge* lineOf) {
    auto* loop = new KyrVqLoop(&factory_);
    loop->SetFace(surface);
    auto* edge = new KyrSubdEdgeCurve(KyrTestBrep::PLineOf(lineOf, face),
                                      lineOf->GetStartPointOnEdgeCurve(),
                                      lineOf->GetEndPointOnEdgeCurve());
    Classify(edge, model);
    loop->LinkBoundary(edge, T);
    return Keep(edge);
  }
  // An intersection edge of `model` on its p-line in `face`, between its end points, its ends
  // standing for its vertices (not listed among the model edge's engine edges).
  KyrSubdIntersectionEdge* Intersection(KyrVqEdge* model, KyrVqFace* face) {
    auto* edge = Keep(new KyrSubdIntersectionEdge(KyrTestBrep::PLineOf(model, face),
                                                  model->GetStartPointOnEdgeCurve(),
                                                  model->GetEndPointOnEdgeCurve()));
    edge->SetClass(model);
    edge->SetOriVsClass(T);
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    model->GetVerticesImpl(&ends[0], &ends[1]);
    edge->GetStart()->SetClass(ends[0]);
    edge->GetEnd()->SetClass(ends[1]);
    return edge;
  }
  // `edge` held by a new confused edge along `curve`.
  void HeldAlong(KyrSubdIntersectionEdge* edge, KyrSubdEdgeCurve* curve) {
    auto* confused = Keep(new KyrSubdConfusedEdge);
    confused->SetContainer(curve);
    edge->SetContainerDimension(0);
    edge->SetConfusedEdge(confused);
  }
  // A limit edge of `limit` at corner 0, along it, in a new confused loop of `face`.
  void LimitIn(KyrSubdConfusedFace* face, KyrSubdIntersectionEdge* limit) {
    auto* loop = new KyrSubdConfusedLoop(&factory_);
    face->AddExternalLoop(loop, 1);
    loop->SetFace(face);
    KyrPointOnEdgeCurve* ends[2] = {limit->GetStart()->GetPOEC(), limit->GetEnd()->GetPOEC()};
    auto* edge = new KyrSubdConfusionLimitEdge(limit->GetSupportCurve(), ends[0], ends[1]);
    limit->LinkConfusionLimit(0, edge);
    loop->LinkBoundary(edge, T);
  }
  // Two confused faces lying in `first` and `second`, each the other's partner.
  KyrSubdConfusedFace* Pair(KyrSubdFaceSurface* first, KyrSubdFaceSurface* second) {
    auto* face = Keep(new KyrSubdConfusedFace(nullptr));
    auto* partner = Keep(new KyrSubdConfusedFace(nullptr));
    face->SetContainer(first);
    partner->SetContainer(second);
    face->SetConfusedFace(partner);
    partner->SetConfusedFace(face);
    return face;
  }

  KyrVqFace* faceX_ = nullptr;
  KyrSubdFaceSurface* surfaceA_ = nullptr;
  KyrSubdFaceSurface* surfaceB_ = nullptr;
  KyrSubdFaceSurface* surfaceX_ = nullptr;
  // The engine objects are left to the process: their links cross one another.
  std::vector<KyrSubdOccurence*> kept_;
};

struct FindRow {
  const char* name;
  double gap;
  bool joined;
  int level;  // 0: no configuration
  int artefacts;
  const char* road;  // the owed step met, empty for none
  bool bAlongA = false;
};

void PrintTo(const FindRow& row, std::ostream* os) { *os << row.name; }

class KyrBooleanArtifactsFindTest : public ::testing::TestWithParam<FindRow> {};

TEST_P(KyrBooleanArtifactsFindTest, ThreePairsWithASliver) {
  const FindRow& row = GetParam();
  SliverFixture fixture(row.gap, row.joined, row.bAlongA);
  std::unique_ptr<KyrSoftwareConfiguration> configuration;
  if (row.level) configuration = std::make_unique<KyrSoftwareConfiguration>(row.level);
  ForgetOwedMembersMet();
  const int64_t before = KyrBooleanArtifact::GetCreatedCount();
  const std::string met = OwedMemberMetBy([&] {
    KyrBooleanArtifactsCleaner::Run(fixture.occurrences_, &fixture.factory_, configuration.get());
  });
  EXPECT_EQ(KyrBooleanArtifact::GetCreatedCount() - before, row.artefacts);
  EXPECT_EQ(met, row.road);
}

const FindRow kFindRows[] = {
    {"GapAboveTheResolution_OlderRoad", 0.01, false, 0, 1, "", true},
    {"GapBelowTheResolution_NoArtefact", 0.0005, false, 0, 0, ""},
    {"FacesAlreadyJoined_Left", 0.01, true, 0, 1, ""},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrBooleanArtifactsFindTest, ::testing::ValuesIn(kFindRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether `edge` is among the engine edges of `model`.
bool Holds(KyrVqEdge* model, KyrSubdEdge* edge) {
  for (int i = 0; i < model->GetSubdEdgesCount(); ++i)
    if (model->GetSubdEdges()[i] == edge) return true;
  return false;
}

struct SliverRow {
  const char* name;
  int level;  // 0: no configuration (the older move)
  bool bAlongA;
};

void PrintTo(const SliverRow& row, std::ostream* os) { *os << row.name; }

class KyrBooleanArtifactsSliverTest : public ::testing::TestWithParam<SliverRow> {};

// A normal run: each support across the sliver moves onto the border of its face, the sliver's
// engine edges go, and the faces close on the merged ends. From the border-move level B's edge
// may run either way (against A, the supports' ends change places on the border curve); the
// older move is run with B along A.
TEST_P(KyrBooleanArtifactsSliverTest, TheSliverCloses) {
  const SliverRow& row = GetParam();
  SliverFixture fixture(0.01, false, row.bAlongA);
  KyrVqEdge* a = fixture.edgeA_;
  KyrVqEdge* b = fixture.edgeB_;
  KyrEdgeCurve* old[2] = {a->GetCurve(), b->GetCurve()};
  // The sliver's edges: one of A in face B and one of B in face A, between the sides' ends.
  KyrSubdEdgeCurve* aInB = fixture.AddEdgeCurve(false, a, a, fixture.faceA_,
                                                a->GetStartPointOnEdgeCurve(),
                                                a->GetEndPointOnEdgeCurve());
  KyrSubdEdgeCurve* bInA = fixture.AddEdgeCurve(true, b, b, fixture.faceB_,
                                                b->GetStartPointOnEdgeCurve(),
                                                b->GetEndPointOnEdgeCurve());
  // An edge curve that B's edge curve records in its twin data, not an engine edge of B.
  auto* recorded = new KyrSubdEdgeCurve(KyrTestBrep::PLineOf(b, fixture.faceB_),
                                        b->GetStartPointOnEdgeCurve(), b->GetEndPointOnEdgeCurve());
  auto* twins = new KyrSubdTwinEdgeData(fixture.curveB_, 1);
  fixture.curveB_->SetTwinData(twins);
  twins->SetLeft(recorded);
  // Given back before the fixture: the recorded edge curve, which only B's twin data names.
  struct GiveBackRecorded {
    KyrSubdEdgeCurve* curveB;
    KyrSubdEdgeCurve* recorded;
    ~GiveBackRecorded() {
      KyrSubdTwinEdgeData* data = curveB->GetTwinData();
      if (data && data->GetLeft() == recorded) data->SetLeft(nullptr);
      SliverFixture::GiveBack(recorded);
    }
  } giveBackRecorded{fixture.curveB_, recorded};
  std::unique_ptr<KyrSoftwareConfiguration> configuration;
  if (row.level) configuration = std::make_unique<KyrSoftwareConfiguration>(row.level);
  ForgetOwedMembersMet();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrBooleanArtifactsCleaner::Run(fixture.occurrences_, &fixture.factory_,
                                              configuration.get());
            }),
            0u);
  EXPECT_TRUE(NoOwedMemberMet());

  // The sliver's edges went; the sides stayed.
  EXPECT_FALSE(Holds(a, aInB));
  EXPECT_FALSE(Holds(b, bInA));
  EXPECT_TRUE(Holds(a, fixture.curveA_));
  EXPECT_TRUE(Holds(b, fixture.curveB_));

  // Both model edges lie on merged curves halfway across the sliver, their ends on them, and
  // their vertices' macro points hold the new ends.
  KyrVqEdge* models[2] = {a, b};
  for (int m = 0; m < 2; ++m) {
    SCOPED_TRACE(m == 0 ? "A" : "B");
    KyrEdgeCurve* merged = models[m]->GetCurve();
    EXPECT_NE(merged, old[m]);
    KyrPointOnEdgeCurve* ends[2] = {nullptr, nullptr};
    models[m]->GetVerticesPointsOnEdgeCurve(&ends[0], &ends[1]);
    KyrVqVertex* vertices[2] = {nullptr, nullptr};
    models[m]->GetVerticesImpl(&vertices[0], &vertices[1]);
    for (int k = 0; k < 2; ++k) {
      ASSERT_NE(ends[k], nullptr);
      EXPECT_EQ(ends[k]->GetEdgeCurve(), merged);
      EXPECT_NEAR(ends[k]->GetMathPoint().GetY(), -0.005, 1e-9);
      auto* macro = dynamic_cast<KyrMacroPoint*>(vertices[k]->GetPoint());
      ASSERT_NE(macro, nullptr);
      EXPECT_GE(macro->Locate(ends[k]), 0);
    }
    // Closed: every engine edge left on the model edge ends on the two merged ends, so the
    // edges of both faces meet there.
    for (int i = 0; i < models[m]->GetSubdEdgesCount(); ++i) {
      KyrSubdEdge* edge = models[m]->GetSubdEdges()[i];
      if (!KyrSubdOccurence::IsLive(edge)) continue;
      KyrPointOnEdgeCurve* points[2] = {edge->GetStart()->GetPOEC(), edge->GetEnd()->GetPOEC()};
      for (KyrPointOnEdgeCurve* point : points) {
        ASSERT_NE(point, nullptr);
        EXPECT_NEAR(point->GetMathPoint().GetY(), -0.005, 1e-9);
      }
      EXPECT_NEAR(std::abs(points[0]->GetMathPoint().GetX() - points[1]->GetMathPoint().GetX()),
                  1.0, 1e-9);
    }
  }

  // Each moved support (c's in face A, b''s in face B) left its face for the border edge there
  // (A's edge curve in SA, B's in SB): it rests on that edge's curve, is marked, and is confused
  // with a new confused edge held by the border edge, whose limits are intersection vertices at
  // the border edge's ends.
  struct Moved {
    const char* name;
    KyrSubdIntersectionEdge* support;
    KyrSubdEdgeCurve* border;
    KyrVqEdge* model;
  };
  const Moved moved[] = {{"c", fixture.ic_, fixture.curveA_, b},
                         {"b'", fixture.ib2_, fixture.curveB_, a}};
  for (const Moved& row : moved) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(row.support->IsMovedOnBorder());
    EXPECT_EQ(row.support->GetSupportCurve(), row.border->GetSupportCurve());
    EXPECT_EQ(row.support->GetContainer(), nullptr);
    // The border edge holds the confused edge (read there first: a removed one is gone).
    ASSERT_EQ(row.border->GetIsoDimContentsCount(), 1);
    KyrSubdEdge* confused = row.support->GetConfusedEdge();
    ASSERT_NE(confused, nullptr);
    EXPECT_EQ((*row.border->GetIsoDimContents())[0], confused);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(confused));
    EXPECT_EQ(confused->IsCE(), KyrSubdBooleanTrue);
    EXPECT_EQ(confused->GetContainer(), row.border);
    EXPECT_EQ(confused->GetVqEdge(), row.model);
    EXPECT_TRUE(Holds(row.model, confused));
    EXPECT_EQ(row.border->GetStart()->GetIsoDimContentsCount(), 1);
    EXPECT_EQ(row.border->GetEnd()->GetIsoDimContentsCount(), 1);
    // The border edge's own limit edge stays where it was.
    EXPECT_FALSE(row.border->IsMovedOnBorder());
  }
  // The supports resting on edge curves did not move.
  EXPECT_FALSE(fixture.ib_->IsMovedOnBorder());
  EXPECT_FALSE(fixture.ic2_->IsMovedOnBorder());
  // The border move rests the edges that B's edge curves record on B's new ends too.
  if (row.level) {
    for (KyrSubdBoundingVertex* end : {recorded->GetStart(), recorded->GetEnd()}) {
      EXPECT_NEAR(end->GetPOEC()->GetMathPoint().GetY(), -0.005, 1e-9);
    }
  }
}

const SliverRow kSliverRows[] = {
    {"BorderMove_BAgainstA", KyrOrxVersionLevel_BooleanArtifactsCleaner_MoveOnBorder_Fix, false},
    {"BorderMove_BAlongA", KyrOrxVersionLevel_BooleanArtifactsCleaner_MoveOnBorder_Fix, true},
    {"OlderMove_BAlongA", 0, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrBooleanArtifactsSliverTest, ::testing::ValuesIn(kSliverRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The sliver's engine edges: an edge of A lying in face B (across the sliver from A's side) and
// an edge of B lying in face A, each between its side's ends within the merging tolerance, go;
// the sides themselves, an edge of A in A's own face, and sliver edges beyond the tolerance stay.
TEST(KyrBooleanArtifactsFindRoadTest, RemoveSliverEdges_OnlyTheEdgesAcrossTheSliverGo) {
  struct Row {
    const char* name;
    double tolerance;
    bool removed;
  };
  const Row rows[] = {{"WithinTheMergingTolerance", 0.011, true},
                      {"BeyondTheMergingTolerance", 0.0005, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A 0.01 gap, but the sliver's edges overhang the sides by 0.002 at one end.
    SliverFixture fixture(0.01, false);
    KyrVqEdge* a = fixture.edgeA_;
    KyrVqEdge* b = fixture.edgeB_;
    KyrEdgeCurve* curveOfA = a->GetCurve();
    KyrEdgeCurve* curveOfB = b->GetCurve();
    KyrPointOnEdgeCurve* aStart = a->GetStartPointOnEdgeCurve();
    KyrPointOnEdgeCurve* aEnd = a->GetEndPointOnEdgeCurve();
    KyrPointOnEdgeCurve* bStart = b->GetStartPointOnEdgeCurve();
    KyrPointOnEdgeCurve* bEnd = b->GetEndPointOnEdgeCurve();
    auto beyond = [&](KyrEdgeCurve* curve, KyrPointOnEdgeCurve* end) {
      KyrCrvParam param;
      EXPECT_TRUE(end->GetParam(curve->GetReferenceCurve(), param));
      const double step = end == aEnd || end == bEnd ? 0.002 : -0.002;
      return fixture.factory_.CreatePointOnEdgeCurve(curve->GetReferenceCurve(),
                                                     KyrCrvParam(param.GetParam() + step), curve);
    };
    KyrSubdEdgeCurve* aInB = fixture.AddEdgeCurve(false, a, a, fixture.faceA_, aStart,
                                                  beyond(curveOfA, aEnd));
    KyrSubdEdgeCurve* bInA = fixture.AddEdgeCurve(true, b, b, fixture.faceB_,
                                                  beyond(curveOfB, bStart), bEnd);
    KyrSubdEdgeCurve* aInA = fixture.AddEdgeCurve(true, a, a, fixture.faceA_, aStart, aEnd);
    KyrBooleanArtifact artifact = fixture.SidesArtifact(row.tolerance);
    const int countA = a->GetSubdEdgesCount();
    const int countB = b->GetSubdEdgesCount();
    ForgetOwedMembersMet();
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { KyrBooleanArtifactsCleaner::RemoveSliverEdges(artifact); }),
              0u);
    EXPECT_TRUE(NoOwedMemberMet());
    const int removed = row.removed ? 1 : 0;
    EXPECT_EQ(a->GetSubdEdgesCount(), countA - removed);
    EXPECT_EQ(b->GetSubdEdgesCount(), countB - removed);
    auto holds = Holds;
    EXPECT_EQ(holds(a, aInB), !row.removed);
    EXPECT_EQ(holds(b, bInA), !row.removed);
    EXPECT_TRUE(holds(a, aInA));
    EXPECT_TRUE(holds(a, artifact.supports[0]));
    EXPECT_TRUE(holds(b, artifact.supports[3]));
  }
}

// An end of a moving support that an earlier intersection vertex held: the border move drops
// that link and holds the end by a new vertex on the border; the older move keeps the earlier
// vertex as the limit of the new confused edge there.
TEST(KyrBooleanArtifactsFindRoadTest, MoveOnBorder_AnEarlierIntersectionVertexAtAnEnd) {
  struct Row {
    const char* name;
    int level;  // 0: no configuration (the older move)
    bool kept;
  };
  const Row rows[] = {
      {"BorderMove_LetsTheEndGo", KyrOrxVersionLevel_BooleanArtifactsCleaner_MoveOnBorder_Fix,
       false},
      {"OlderMove_KeepsItAsTheLimit", 0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SliverFixture fixture(0.01, false, true);
    KyrSubdBoundingVertex* start = fixture.ic_->GetStart();
    KyrSubdIntersectionVertex* earlier = KyrSubdIntersectionVertex::Create(
        start->GetPOEC(), KyrTestBrep::PLineOf(fixture.edgeB_, fixture.faceB_), 9);
    earlier->LinkEdge(start);
    fixture.alsoGivenBack_.push_back(earlier);
    ASSERT_EQ(start->GetTwinInter(), earlier);
    std::unique_ptr<KyrSoftwareConfiguration> configuration;
    if (row.level) configuration = std::make_unique<KyrSoftwareConfiguration>(row.level);
    ForgetOwedMembersMet();
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                KyrBooleanArtifactsCleaner::Run(fixture.occurrences_, &fixture.factory_,
                                                configuration.get());
              }),
              0u);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_TRUE(fixture.ic_->IsMovedOnBorder());
    KyrSubdEdge* confused = fixture.ic_->GetConfusedEdge();
    ASSERT_NE(confused, nullptr);
    auto* limit = dynamic_cast<KyrSubdConfusionLimitVertex*>(confused->GetStart());
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->GetLimit() == earlier, row.kept);
    EXPECT_EQ(start->GetTwinInter() == earlier, row.kept);
    if (!row.kept) {
      EXPECT_NE(earlier->GetBoundingLink(1), start);
      EXPECT_NE(earlier->GetBoundingLink(-1), start);
    }
  }
}

// A move that cannot be carried through changes nothing: a confusion limit of the support
// without a curve to re-support is refused (null report, false), a support without twin is an
// internal error; in both cases after the checks, before the model edge takes the new curve.
TEST(KyrBooleanArtifactsFindRoadTest, MoveOnBorder_RefusedOrBrokenBeforeAnyChange) {
  struct Row {
    const char* name;
    bool bareLimit;  // else: the support loses its twin
    unsigned code;
  };
  const Row rows[] = {{"ALimitWithoutCurve_Refused", true, 0u},
                      {"NoTwin_InternalError", false, 0x2000du}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SliverFixture fixture(0.01, false);
    KyrSubdIntersectionEdge* support = fixture.ic_;
    if (row.bareLimit)
      support->LinkConfusionLimit(1, new KyrSubdConfusionLimitEdge);
    else
      support->SetInter(nullptr);
    KyrEdgeCurve* old = fixture.edgeB_->GetCurve();
    KyrCurve* oldSupport = support->GetSupportCurve();
    bool moved = true;
    ForgetOwedMembersMet();
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                moved = KyrBooleanArtifactsCleaner::MoveOnBorder(
                    &fixture.factory_, support, fixture.edgeA_, fixture.edgeA_->GetCurve());
              }),
              row.code);
    EXPECT_TRUE(NoOwedMemberMet());
    if (!row.code) {
      EXPECT_FALSE(moved);
    }
    EXPECT_EQ(fixture.edgeB_->GetCurve(), old);
    EXPECT_EQ(support->GetSupportCurve(), oldSupport);
    EXPECT_FALSE(support->IsMovedOnBorder());
    EXPECT_EQ(support->GetConfusedEdge(), nullptr);
  }
}

// A support whose face holds no engine edge of the model edge has no border to move onto: the
// move is reported and nothing changes; a support without container face is an internal error.
TEST(KyrBooleanArtifactsFindRoadTest, MoveOnBorder_WithoutTheBorderEdgeInTheFace_Nothing) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqFace* face =
      brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                    {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  auto* surface = new KyrSubdFaceSurface;
  surface->SetClass(face);
  auto* support = new KyrSubdIntersectionEdge;
  support->SetClass(edge);
  KyrEdgeCurve* curve = edge->GetCurve();
  ForgetOwedMembersMet();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrBooleanArtifactsCleaner::MoveOnBorder(&factory, support, edge, edge->GetCurve());
            }),
            0x2000du);
  support->SetContainerAndDimension(surface, 1);
  bool moved = true;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              moved = KyrBooleanArtifactsCleaner::MoveOnBorder(&factory, support, edge,
                                                               edge->GetCurve());
            }),
            0u);
  EXPECT_FALSE(moved);
  EXPECT_EQ(edge->GetCurve(), curve);
  EXPECT_TRUE(NoOwedMemberMet());
  support->IsolateAndDelete();  // no model edge lists it, nor its surface the face
  KyrSubdOccurence* occurrence = surface;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

}  // namespace
