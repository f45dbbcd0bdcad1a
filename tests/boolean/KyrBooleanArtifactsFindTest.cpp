// The artefacts cleaner on a hand-made intersection of three pairs of confused faces: along the
// border of two of them, the edges of model edges A (y = 0) and B (y = -gap) run side by side
// with a sliver between them. An artefact is found when the gap reaches the resolution and left
// when a pair of confused faces already joins its faces; the treatment road follows the level.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrBooleanArtifactsCleaner.h"
#include "KyrEdgeCurve.h"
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
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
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
  SliverFixture(double gap, bool joined) : brep_(factory_), brepB_(factory_) {
    faceA_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                            {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    faceB_ = brepB_.MakeFace(KyrMathPoint(0, -1, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                            {{{0, 0}, {1, 0}, {1, 1 - gap}, {0, 1 - gap}}});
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
    KyrSubdIntersectionEdge* ib = Intersection(edgeA_);
    KyrSubdIntersectionEdge* ib2 = Intersection(edgeA_);
    HeldAlong(ib, curveA_);
    ib2->SetContainerAndDimension(surfaceB_, 1);
    ib->SetInter(ib2);
    ib2->SetInter(ib);
    LimitIn(f1, ib);
    LimitIn(static_cast<KyrSubdConfusedFace*>(f1->GetConfusedFace()), ib2);
    // c in SA, c' on the edge curve of B.
    KyrSubdIntersectionEdge* ic = Intersection(edgeB_);
    KyrSubdIntersectionEdge* ic2 = Intersection(edgeB_);
    ic->SetContainerAndDimension(surfaceA_, 1);
    HeldAlong(ic2, curveB_);
    ic->SetInter(ic2);
    ic2->SetInter(ic);
    LimitIn(f2, ic);
    LimitIn(static_cast<KyrSubdConfusedFace*>(f2->GetConfusedFace()), ic2);
  }

  KyrVqEdge* EdgeB() const { return edgeB_; }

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
  KyrVqEdge* edgeA_ = nullptr;
  KyrVqEdge* edgeB_ = nullptr;

  KyrGeoFactory factory_;
  KyrTestBrep brep_;
  // Face B apart: the fixtures' bodies merge vertices closer than a quarter.
  KyrTestBrep brepB_;
  KyrSubdArrayOccurenceP occurrences_;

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
  KyrSubdIntersectionEdge* Intersection(KyrVqEdge* model) {
    auto* edge = Keep(new KyrSubdIntersectionEdge);
    edge->SetClass(model);
    return edge;
  }
  // `edge` held by a new confused edge along `curve`.
  void HeldAlong(KyrSubdIntersectionEdge* edge, KyrSubdEdgeCurve* curve) {
    auto* confused = Keep(new KyrSubdConfusedEdge);
    confused->SetContainer(curve);
    edge->SetContainerDimension(0);
    edge->SetConfusedEdge(confused);
  }
  // A limit edge of `limit` at corner 0, in a new confused loop of `face`.
  void LimitIn(KyrSubdConfusedFace* face, KyrSubdIntersectionEdge* limit) {
    auto* loop = new KyrSubdConfusedLoop(&factory_);
    face->AddExternalLoop(loop, 1);
    loop->SetFace(face);
    auto* edge = new KyrSubdConfusionLimitEdge;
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
  KyrSubdEdgeCurve* curveA_ = nullptr;
  KyrSubdEdgeCurve* curveB_ = nullptr;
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
};

void PrintTo(const FindRow& row, std::ostream* os) { *os << row.name; }

class KyrBooleanArtifactsFindTest : public ::testing::TestWithParam<FindRow> {};

TEST_P(KyrBooleanArtifactsFindTest, ThreePairsWithASliver) {
  const FindRow& row = GetParam();
  SliverFixture fixture(row.gap, row.joined);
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
    {"GapAboveTheResolution_OlderRoad", 0.01, false, 0, 1,
     "KyrBooleanArtifactsCleaner::Run (the older move of the sides)"},
    {"GapBelowTheResolution_NoArtefact", 0.0005, false, 0, 0, ""},
    {"FacesAlreadyJoined_Left", 0.01, true, 0, 1, ""},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrBooleanArtifactsFindTest, ::testing::ValuesIn(kFindRows),
                         [](const auto& info) { return std::string(info.param.name); });

// From the border-move level the third support's model edge (B) takes the merged curve, halfway
// across the sliver, with its ends on it; the re-support of the engine edges is owed.
TEST(KyrBooleanArtifactsFindRoadTest, FromTheBorderMoveLevel_TheSupportsMoveOntoTheBorder) {
  SliverFixture fixture(0.01, false);
  KyrEdgeCurve* old = fixture.EdgeB()->GetCurve();
  KyrSoftwareConfiguration configuration(KyrOrxVersionLevel_BooleanArtifactsCleaner_MoveOnBorder_Fix);
  ForgetOwedMembersMet();
  EXPECT_EQ(OwedMemberMetBy([&] {
              KyrBooleanArtifactsCleaner::Run(fixture.occurrences_, &fixture.factory_,
                                              &configuration);
            }),
            "KyrBooleanArtifactsCleaner::MoveOnBorder (re-support of the edges on the border "
            "curve and the confused edge there)");
  KyrEdgeCurve* merged = fixture.EdgeB()->GetCurve();
  EXPECT_NE(merged, old);
  KyrPointOnEdgeCurve* ends[2] = {nullptr, nullptr};
  fixture.EdgeB()->GetVerticesPointsOnEdgeCurve(&ends[0], &ends[1]);
  for (KyrPointOnEdgeCurve* end : ends) {
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetEdgeCurve(), merged);
    EXPECT_NEAR(end->GetMathPoint().GetY(), -0.005, 1e-9);
  }
  KyrVqVertex* v1 = nullptr;
  KyrVqVertex* v2 = nullptr;
  fixture.EdgeB()->GetVerticesImpl(&v1, &v2);
  auto* m1 = dynamic_cast<KyrMacroPoint*>(v1->GetPoint());
  ASSERT_NE(m1, nullptr);
  EXPECT_GE(m1->Locate(ends[0]), 0);
}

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
    auto holds = [](KyrVqEdge* model, KyrSubdEdge* edge) {
      for (int i = 0; i < model->GetSubdEdgesCount(); ++i)
        if (model->GetSubdEdges()[i] == edge) return true;
      return false;
    };
    EXPECT_EQ(holds(a, aInB), !row.removed);
    EXPECT_EQ(holds(b, bInA), !row.removed);
    EXPECT_TRUE(holds(a, aInA));
    EXPECT_TRUE(holds(a, artifact.supports[0]));
    EXPECT_TRUE(holds(b, artifact.supports[3]));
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
}

}  // namespace
