// Confusion tests between intersection vertices (geometry with the factory's resolution, the gap
// rule) and the merging of vertices that stand for one point.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrCartesianPoint.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrTolerance.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

// Tests that need the engine-wide factory (its resolution is the confusion tolerance).
class KyrSubdIVConfusionTest : public OwedMembersCheck {
 protected:
  // Both planes are built from the same origin and normal, so a test can tell "same surface
  // object" from "same place in space". The factory is registered before they are made, after the
  // base class has done its own set-up.
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    twin_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  }
  // Runs in the reverse order of SetUp: the hooks are reset first, then the base class finishes.
  // factory_ is a member, so it is still alive during both steps.
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    OwedMembersCheck::TearDown();
  }
  // A point solution: a vertex whose support is a point on `surface`.
  KyrSubdIntersectionVertex* SolutionOn(KyrPlane* surface, double u, double v) {
    // The null argument is the p-curve; the vertex gap test below passes a line there instead.
    return KyrSubdIntersectionVertex::CreateOnPoint(
        factory_.CreatePointOnSurface(surface, KyrSurParam(u, v)), nullptr, 9);
  }
  // The call gets a local copy of the pointer, so the caller's own variable keeps its value. The
  // tests hand over vertices obtained from new or a Create function, after detaching them from
  // whatever they were linked to; vertices declared as locals end with their scope instead.
  static void Collect(KyrSubdIntersectionVertex* vertex) {
    KyrSubdOccurence* dead = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }

  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
  KyrPlane* twin_ = nullptr;  // the same plane, another surface
};

}  // namespace

TEST_F(KyrSubdIVConfusionTest, PointSolutions_AreConfusedOnlyOnOneSurface) {
  const double r = KyrTolerance::kDefaultResolution;
  KyrSubdIntersectionVertex* a = SolutionOn(plane_, 0.0, 0.0);
  struct Row {
    const char* name;
    KyrPlane* surface;
    double u;
    // Passed on as the second argument. With -1.0 the resolution alone decides, so 3 * r is too
    // far; with 0.2 a distance of 0.1 is accepted although it exceeds the resolution.
    double gap;
    KyrSubdBoolean answer;
  };
  for (const Row& row :
       {Row{"one point", plane_, 0.0, -1.0, KyrSubdBooleanTrue},
        Row{"within the resolution", plane_, 0.5 * r, -1.0, KyrSubdBooleanTrue},
        Row{"beyond it", plane_, 3 * r, -1.0, KyrSubdBooleanFalse},
        Row{"beyond it, inside the extra gap", plane_, 0.1, 0.2, KyrSubdBooleanTrue},
        Row{"another surface at the same place", twin_, 0.0, -1.0, KyrSubdBooleanFalse},
        Row{"another surface, whatever the gap", twin_, 0.0, 10.0, KyrSubdBooleanFalse}}) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionVertex* b = SolutionOn(row.surface, row.u, 0.0);
    // Asked in both directions, since the answer must not depend on which vertex is the receiver.
    EXPECT_EQ(a->IsGeometricallyConfused(b, row.gap), row.answer);
    EXPECT_EQ(b->IsGeometricallyConfused(a, row.gap), row.answer);
    Collect(b);
  }
  // A point solution and a vertex on a curve are never confused.
  KyrPLine* line = factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(1, 0));
  // The line is drawn on plane_, the surface that also carries a, so the false answer below does
  // not come from a difference of surface.
  KyrSubdIntersectionVertex* onCurve = KyrSubdIntersectionVertex::Create(
      factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0.0), factory_.CreateEdgeCurve(line)), line,
      9);
  EXPECT_EQ(a->IsGeometricallyConfused(onCurve, -1.0), KyrSubdBooleanFalse);
  Collect(onCurve);
  Collect(a);
}

TEST_F(KyrSubdIVConfusionTest, ExtraGap_CountsOnlyFromTheGapInShellLevel) {
  KyrSubdIntersectionVertex* a = SolutionOn(plane_, 0.0, 0.0);
  KyrSubdIntersectionVertex* b = SolutionOn(plane_, 0.1, 0.0);
  // Declared outside the session because the parameters are given its address and it has to
  // outlive the run.
  KyrSoftwareConfiguration configuration;
  // One below the level that introduces the rule, so this is the highest level at which the extra
  // gap must still be ignored.
  configuration.SetOrxLevel("Orx_Versionning_GeodesicParallel_ReportInit",
                            KyrOrxVersionLevel_SmartProjection_GapInShell - 1);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(&configuration);
    // The vertices are 0.1 apart. With the gap of 0.2 ignored, the resolution decides and the
    // answer is false.
    EXPECT_EQ(a->IsGeometricallyConfused(b, 0.2), KyrSubdBooleanFalse);
  });
  // The same pair and gap outside the session give true, which shows that the level caused the
  // refusal above and not the geometry.
  EXPECT_EQ(a->IsGeometricallyConfused(b, 0.2), KyrSubdBooleanTrue);
  Collect(a);
  Collect(b);
}

TEST_F(KyrSubdIVConfusionTest, WithinVertexGap_TakesFivePercentAboveTheLargestGap) {
  // Zero gaps everywhere: the tolerance is 1.05 times twice the resolution.
  const double t = 2 * KyrTolerance::kDefaultResolution;
  KyrTestBrep brep(factory_);
  // The model vertices sit at x = 10 and x = 20 while a and b are at most 1.06 * t apart. A true
  // answer therefore shows that the distance is measured between a and b, not between the vertices
  // of their containers.
  KyrVqVertex* m1 = brep.Vertex(KyrMathPoint(10, 0, 0));
  KyrVqVertex* m2 = brep.Vertex(KyrMathPoint(20, 0, 0));
  KyrPLine* line = factory_.CreatePLine(plane_, KyrSurParam(0, 0), KyrSurParam(1, 0));
  KyrSubdBoundingVertex c1, c2;
  c1.SetClass(m1);
  c2.SetClass(m2);
  struct Row {
    double factor;
    KyrSubdBoolean answer;
  };
  // The factors 1.04 and 1.06 enclose the limit of 1.05: 1.04 * t is within the tolerance, 1.06 *
  // t just outside it.
  for (const Row& row : {Row{0.0, KyrSubdBooleanTrue}, Row{1.04, KyrSubdBooleanTrue},
                         Row{1.06, KyrSubdBooleanFalse}}) {
    SCOPED_TRACE(row.factor);
    // Plain points with a p-curve of their own: their position is the point's.
    KyrSubdIntersectionVertex* a = KyrSubdIntersectionVertex::CreateOnPoint(
        factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)), line, 1);
    KyrSubdIntersectionVertex* b = KyrSubdIntersectionVertex::CreateOnPoint(
        factory_.CreateCartesianPoint(KyrMathPoint(row.factor * t, 0, 0)), line, 1);
    a->SetContainer(&c1);
    b->SetContainer(&c2);
    // Only a gets a model vertex of its own; b has just its container. That is enough for an
    // answer, whereas the call aborts once a's is removed.
    a->SetClass(m1);
    double tolerance = 0, squareDistance = 0;
    // Tolerance and distance are outputs, filled in for a refused pair as well: the 1.06 row
    // checks them too. The distance comes back squared, so it cannot be compared directly with the
    // tolerance.
    EXPECT_EQ(a->IsWithinVertexGap(b, tolerance, squareDistance), row.answer);
    EXPECT_DOUBLE_EQ(tolerance, 1.05 * t);
    EXPECT_NEAR(squareDistance, row.factor * t * row.factor * t, 1e-15);
    a->SetClass(nullptr);
    if (row.factor == 0.0) {
      EXPECT_EQ(SubdCodeOf([&] { a->IsWithinVertexGap(b, tolerance, squareDistance); }),
                kAbort);  // no model vertex
    }
    // c1 and c2 are shared by all rows, so each pair leaves them before it is collected.
    a->ResetContainer();
    b->ResetContainer();
    Collect(a);
    Collect(b);
  }
  c1.SetClass(nullptr);
  c2.SetClass(nullptr);
}

TEST_F(KyrSubdIVConfusionTest, MergeInto_KeepsOrDiscardsByPointSolutions) {
  KyrSubdBoundingVertex bound(1);
  struct Row {
    const char* name;
    bool keptIsSolution;
    bool otherIsSolution;
    // 2 means that both vertices stay, 1 that the other one was discarded.
    int answer;
    bool otherSurvives;
  };
  for (const Row& row : {Row{"kept is a point solution", true, false, 2, true},
                         Row{"other is a point solution", false, true, 1, false},
                         Row{"neither: the other is absorbed", false, false, 1, false}}) {
    SCOPED_TRACE(row.name);
    auto* kept = new KyrSubdIntersectionVertex;
    auto* other = new KyrSubdIntersectionVertex;
    KyrSubdBoundingVertex keptLink(1), otherLink(1);
    // The bounding link is what distinguishes the cases: a vertex left without one plays the point
    // solution.
    if (!row.keptIsSolution) kept->LinkBoundingVertex(&keptLink);
    if (!row.otherIsSolution) other->LinkBoundingVertex(&otherLink);
    // MergeInto sets the pointer it is given to null when it discards the vertex. From then on
    // alias tells whether the other vertex still exists, and other must not be used.
    KyrSubdIntersectionVertex* alias = other;
    EXPECT_EQ(kept->MergeInto(alias, nullptr), row.answer);
    EXPECT_EQ(alias != nullptr, row.otherSurvives);
    if (!row.keptIsSolution && !row.otherIsSolution) {
      // The absorbed vertex's bounding link went to the kept vertex's free end link.
      EXPECT_EQ(kept->GetBoundingLink(-1), &otherLink);
      // The link has to name its new holder too, otherwise it would still lead to the discarded
      // vertex.
      EXPECT_EQ(otherLink.GetTwinData()->GetInter(), kept);
    }
    // The links are locals of this loop pass, so they are released before it ends. After an
    // absorption this covers otherLink as well, which kept now holds.
    kept->UnlinkBoundingVertices();
    if (alias) {
      alias->UnlinkBoundingVertices();
      Collect(alias);
    }
    Collect(kept);
  }
  KyrSubdIntersectionVertex v;
  KyrSubdIntersectionVertex* none = nullptr;
  EXPECT_EQ(SubdCodeOf([&] { v.MergeInto(none, nullptr); }), kAbort);
}

// Only the other vertex reported: it eliminates this vertex's redundancy itself, takes the model
// vertex, and the answer is its elimination's; both vertices stay, whatever table is given.
TEST_F(KyrSubdIVConfusionTest, MergeInto_OnlyTheOtherReported_AnswersItsElimination) {
  KyrSubdIntersectionVertex* kept = new KyrSubdIntersectionVertex;
  KyrSubdIntersectionVertex* other = new KyrSubdIntersectionVertex;
  KyrSubdIntersectionVertex ring;
  KyrSubdBoundingVertex keptLink(1), otherLink(1);
  kept->LinkBoundingVertex(&keptLink);
  other->LinkBoundingVertex(&otherLink);
  // Puts other, but not kept, in a report ring; this asymmetry selects the case under test.
  other->MergeReportRings(&ring);
  // Each vertex starts with a model vertex of its own, so finding the same one on both afterwards
  // can only come from the merge.
  KyrVqVertex* keptModel = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqVertex* otherModel =
      KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  keptModel->LinkOccurence(kept);
  otherModel->LinkOccurence(other);
  KyrSubdIntersectionVertex* alias = other;
  int answer = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    answer = kept->MergeInto(alias, nullptr);
  });
  EXPECT_EQ(answer, 2) << "the other took this vertex's links";
  EXPECT_EQ(alias, other) << "nothing is discarded";
  EXPECT_TRUE(KyrSubdOccurence::IsLive(kept));
  EXPECT_TRUE(KyrSubdOccurence::IsLive(other));
  EXPECT_EQ(kept->GetVqVertex(), other->GetVqVertex());
  EXPECT_EQ(other->GetReport(), &ring) << "the rings are left as they were";
  EXPECT_EQ(kept->GetReport(), nullptr);
  // other leaves the ring before it is collected, as ring is a local that would otherwise stay
  // linked to it.
  other->ClearReportRing();
  // Asks each vertex for its present model vertex instead of using keptModel and otherModel,
  // because the merge has changed who belongs to which.
  for (KyrSubdIntersectionVertex* v : {kept, other}) {
    if (KyrVqVertex* model = v->GetVqVertex()) model->RemoveOccurence(v, 0);
    v->UnlinkBoundingVertices();
    Collect(v);
  }
}

TEST_F(KyrSubdIVConfusionTest, TransferCorners_MovesLimitsIntoFreeCornersOnly) {
  KyrSubdIntersectionVertex kept, absorbed;
  KyrSubdConfusionLimitVertex start, end;
  start.SetOriVsEdge(KyrSubdBooleanTrue);
  end.SetOriVsEdge(KyrSubdBooleanFalse);
  // The limits in these tests follow one pattern: corners 0 and 1 take a limit oriented true,
  // corners 2 and 3 one oriented false.
  absorbed.SetConfusionLimit(1, &start);
  absorbed.SetConfusionLimit(2, &end);
  // A corner has three states: holding a limit, resolved to null, or still on the unset marker.
  // Corner 0 is now null and corner 3 stays unset, so the transfer meets all three.
  absorbed.ReplaceConfusionLimit(0, nullptr);  // a resolved empty corner empties the kept one
  kept.TransferCorners(nullptr, &absorbed);
  EXPECT_EQ(kept.GetConfusionLimit(0), nullptr);
  EXPECT_EQ(kept.GetConfusionLimit(1), &start);
  EXPECT_EQ(kept.GetConfusionLimit(2), &end);
  EXPECT_EQ(kept.GetConfusionLimit(3), KyrSubdSession::GetUnsetCLV());  // unset: skipped
  // The limit is moved, not shared: it names kept as its vertex, and the corner it came from
  // becomes null.
  EXPECT_EQ(start.GetLimit(), &kept);
  EXPECT_EQ(absorbed.GetConfusionLimit(1), nullptr);
  EXPECT_EQ(absorbed.GetConfusionLimit(2), nullptr);
  // A corner of the kept vertex that holds a limit refuses another.
  KyrSubdConfusionLimitVertex third;
  third.SetOriVsEdge(KyrSubdBooleanTrue);
  absorbed.SetConfusionLimit(1, &third);
  EXPECT_EQ(SubdCodeOf([&] { kept.TransferCorners(nullptr, &absorbed); }), kAbort);
  // The limits were declared after the vertices and so are destroyed before them. They must be
  // unlinked here, or the corners would point at dead objects.
  absorbed.UnlinkConfusionLimit(1);
  kept.UnlinkConfusionLimit(1);
  kept.UnlinkConfusionLimit(2);
}

namespace {
// A confused edge lying on `container`, bounded at its start by `start` and at its end by `end`.
struct Zone {
  // On the heap because the destructor passes it to the collector, while the two limits are plain
  // members.
  KyrSubdConfusedEdge* edge = new KyrSubdConfusedEdge;
  KyrSubdConfusionLimitVertex start, end;
  explicit Zone(KyrSubdOccurence* container) {
    edge->LinkStart(&start);
    edge->LinkEnd(&end);
    start.SetOriVsEdge(KyrSubdBooleanTrue);
    end.SetOriVsEdge(KyrSubdBooleanFalse);
    edge->SetContainer(container);
  }
  // The edge lets go of its container and both limits before it is collected; the limits, being
  // members, still exist at that point. A vertex holding one of them must unlink it before the
  // zone ends.
  ~Zone() {
    edge->SetContainer(nullptr);
    edge->SetStart(nullptr);
    edge->SetEnd(nullptr);
    KyrSubdOccurence* dead = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
};
}  // namespace

TEST_F(KyrSubdIVConfusionTest, EliminateRedundancy_MovesLimitsOnlyWhenAllFitTheCarrier) {
  KyrSubdEdgeCurve carrier, elsewhere;
  KyrSubdIntersectionVertex kept, absorbed;
  // The kind is set before linking, since LinkOnEdgeByKind is not told it separately. Kind 7 puts
  // the vertex inside the edge, which makes carrier its carrier.
  kept.SetCuttingKind(7);
  kept.LinkOnEdgeByKind(&carrier);
  {
    Zone onCarrier(&carrier), offCarrier(&elsewhere);
    absorbed.SetConfusionLimit(0, &onCarrier.start);
    absorbed.SetConfusionLimit(3, &offCarrier.end);
    // One limit lies beside the kept vertex's carrier: nothing moves.
    EXPECT_EQ(kept.EliminateRedundancy(nullptr, &absorbed), 1);
    // The limit in corner 0 would fit, yet it stays as well: the move is all or nothing, and
    // answer 1 means that nothing was taken.
    EXPECT_EQ(absorbed.GetConfusionLimit(0), &onCarrier.start);
    EXPECT_EQ(kept.GetConfusionLimit(0), KyrSubdSession::GetUnsetCLV());
    absorbed.UnlinkConfusionLimit(3);
    // Set on the absorbed vertex alone, to see the mark pass to kept along with the limit.
    absorbed.SetMultiConfused(KyrSubdBooleanTrue);
    EXPECT_EQ(kept.EliminateRedundancy(nullptr, &absorbed), 2);
    EXPECT_EQ(kept.GetConfusionLimit(0), &onCarrier.start);
    EXPECT_EQ(onCarrier.start.GetLimit(), &kept);
    EXPECT_EQ(absorbed.GetConfusionLimit(0), nullptr);
    EXPECT_EQ(kept.GetMultiConfused(), KyrSubdBooleanTrue);
    // Both now bound one zone: nothing more to absorb.
    absorbed.SetConfusionLimit(2, &onCarrier.end);
    // kept holds the start of the zone and absorbed its end, so the two are the ends of one
    // confused edge. The elimination then answers 1 although this limit does lie on the carrier.
    EXPECT_EQ(KyrSubdIntersectionVertex::ShareConfusedEdge(&kept, &absorbed), KyrSubdBooleanTrue);
    EXPECT_EQ(kept.EliminateRedundancy(nullptr, &absorbed), 1);
    EXPECT_EQ(absorbed.GetConfusionLimit(2), &onCarrier.end);
    // Both corners are emptied before the closing brace destroys the zones and their limits.
    absorbed.UnlinkConfusionLimit(2);
    kept.UnlinkConfusionLimit(0);
  }
  kept.RemoveFromContainer();
}

TEST_F(KyrSubdIVConfusionTest, ProjectedVertex_IsBoundToTheResultEdgesEndStandingForTheLimit) {
  KyrSubdEdgeCurve carrier;
  Zone zone(&carrier);
  // The projection result: an intersection edge whose ends are bound to two vertices.
  KyrSubdIntersectionEdge result;
  KyrSubdConfusionLimitVertex resultStart, resultEnd;
  result.LinkStart(&resultStart);
  result.LinkEnd(&resultEnd);
  KyrSubdIntersectionVertex atStart, atEnd;
  resultStart.SetLimit(&atStart);
  resultEnd.SetLimit(&atEnd);
  // Completes the path the readers follow: from the corner of v to the zone's limit, to the
  // confused edge, to its projection result, and from there to the vertex bound at one end.
  zone.edge->SetProjectionResult(&result);

  KyrSubdIntersectionVertex v;
  v.SetConfusionLimit(0, &zone.start);
  struct Row {
    const char* name;
    // v holds the zone's start. If the zone runs along its class, that is the start of the result
    // and the answer is atStart; if it runs against it, the ends swap and the answer is atEnd.
    KyrSubdBoolean zoneAlongItsClass;
    KyrSubdIntersectionVertex* answer;
  };
  for (const Row& row : {Row{"zone along its class: the start", KyrSubdBooleanTrue, &atStart},
                         Row{"zone against its class: the end", KyrSubdBooleanFalse, &atEnd}}) {
    SCOPED_TRACE(row.name);
    zone.edge->SetOriVsClass(row.zoneAlongItsClass);
    EXPECT_EQ(v.GetProjectedVertex(), row.answer);
    EXPECT_EQ(v.GetCornerProjectedVertex(), row.answer);
    EXPECT_EQ(v.GetProjectionResult(), row.answer);
  }
  // A vertex result is answered as it stands; the corner readers then find no edge.
  KyrSubdIntersectionVertex direct;
  zone.edge->SetProjectionResult(&direct);
  EXPECT_EQ(v.GetProjectionResult(), &direct);
  EXPECT_EQ(v.GetProjectedVertex(), nullptr);
  EXPECT_EQ(v.GetCornerProjectedVertex(), nullptr);

  // The result is detached from the zone first, then v and the result's ends are released, so that
  // no link is left between these locals when they are destroyed.
  zone.edge->SetProjectionResult(nullptr);
  v.UnlinkConfusionLimit(0);
  resultStart.SetLimit(nullptr);
  resultEnd.SetLimit(nullptr);
  result.SetStart(nullptr);
  result.SetEnd(nullptr);
}

// A pair merged at one place: when the absorbed vertex's limit moves onto the kept one (the
// elimination answers 2), the kept vertex leaves the session's list of pending occurrences; a
// kept vertex that takes nothing stays in it.
TEST_F(KyrSubdIVConfusionTest, MergePairOnCell_AnAbsorptionWithdrawsTheKeptVertexFromPending) {
  struct Row {
    const char* name;
    bool limitOnCarrier;  // the absorbed vertex's limit lies on the kept vertex's carrier
    int answer;
    bool keptPending;
  };
  for (const Row& row :
       {Row{"the limit moves", true, 2, false}, Row{"the limit stays", false, 1, true}}) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgeCurve carrier, elsewhere;
    auto* kept = new KyrSubdIntersectionVertex;
    auto* absorbed = new KyrSubdIntersectionVertex;
    for (KyrSubdIntersectionVertex* v : {kept, absorbed}) {
      v->SetCuttingKind(7);
      v->LinkOnEdgeByKind(&carrier);
      KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex()->LinkOccurence(v);
    }
    // Declared outside the block so that the outcome can be checked once the zone and the pending
    // list are gone.
    int answer = 0;
    bool keptPending = false;
    bool absorbedPending = false;
    {
      // Where the zone lies decides the row: on carrier the limit fits kept and moves, on
      // elsewhere it stays with absorbed.
      Zone zone(row.limitOnCarrier ? static_cast<KyrSubdOccurence*>(&carrier) : &elsewhere);
      absorbed->SetConfusionLimit(0, &zone.start);
      KyrSubdArrayOccurenceP pending;
      // Both vertices start in the list, so one missing afterwards was withdrawn by the merge.
      pending.Add(absorbed);
      pending.Add(kept);
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        KyrTestModel::SessionConfiguration configuration(parameters);
        parameters->_CurrentOccurences = &pending;
        KyrSubdIntersectionVertex* partner = nullptr;
        answer = kept->MergePairOnCell(absorbed, nullptr, partner);
        // The list is a local of this block, so the session parameters must not keep its address.
        parameters->_CurrentOccurences = nullptr;
      });
      keptPending = pending.Find(kept) >= 0;
      absorbedPending = pending.Find(absorbed) >= 0;
      // Which vertex holds the limit depends on the row, kept after a move and absorbed otherwise,
      // so both are tested. It has to be unlinked before the zone ends with this block.
      for (KyrSubdIntersectionVertex* v : {kept, absorbed})
        if (v->GetConfusionLimit(0) == &zone.start) v->UnlinkConfusionLimit(0);
    }
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(keptPending, row.keptPending);
    EXPECT_TRUE(absorbedPending) << "the absorbed vertex is its caller's to discard";
    // Each vertex is taken off its model vertex, its bounding links and its carrier before being
    // collected; carrier itself ends with the loop pass.
    for (KyrSubdIntersectionVertex* v : {kept, absorbed}) {
      if (KyrVqVertex* model = v->GetVqVertex()) model->RemoveOccurence(v, 0);
      v->UnlinkBoundingVertices();
      v->RemoveFromContainer();
      Collect(v);
    }
  }
}
