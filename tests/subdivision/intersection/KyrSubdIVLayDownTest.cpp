// Lay-down intervals (gap, order by gap, sameness, closure, the degenerate interval), the
// missing-track record (ownership check, order by distance, release) and the cutting data.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "KyrSubdCuttingData.h"
#include "KyrSubdFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSurParam.h"
#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSurParam.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

// The engine-wide factory gives the resolution of the confusion tests.
class KyrSubdIVLayDownTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    OwedMembersCheck::TearDown();
  }
  /// A point-solution vertex on a plain point; the interval that takes it releases it.
  KyrSubdIntersectionVertex* At(double x, double y = 0.0) {
    if (!plane_) plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    return KyrSubdIntersectionVertex::CreateOnPoint(
        factory_.CreatePointOnSurface(plane_, KyrSurParam(x, y)), nullptr, 9);
  }
  /// The interval from (x0, 0) to (x1, 0) on the first edge, paired with the points `dy0` and
  /// `dy1` above them on the second.
  KyrSubdLayDownInterval* Interval(double x0, double x1, double dy0, double dy1,
                                   KyrSubdEdge* first, KyrSubdEdge* second) {
    return new KyrSubdLayDownInterval(At(x0), At(x1), At(x0, dy0), At(x1, dy1), first, second);
  }
  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
  KyrSubdEdgeCurve edgeA_, edgeB_, edgeC_;
};

TEST_F(KyrSubdIVLayDownTest, Gap_IsTheLargerDistanceBetweenPairedEnds) {
  struct Row {
    double dy0, dy1, gap;
  };
  for (const Row& row : {Row{0.0, 0.0, 0.0}, Row{0.3, 0.1, 0.3}, Row{0.1, 0.4, 0.4},
                         Row{-0.2, 0.2, 0.2}}) {
    SCOPED_TRACE(row.gap);
    KyrSubdLayDownInterval* interval = Interval(0, 1, row.dy0, row.dy1, &edgeA_, &edgeB_);
    EXPECT_NEAR(interval->GetGap(), row.gap, 1e-15);
    EXPECT_EQ(interval->GetDistance(), -1.0);
    EXPECT_EQ(interval->GetResult(), nullptr);
    delete interval;
  }
}

TEST_F(KyrSubdIVLayDownTest, Construction_RefusesADeadOrMissingVertexAndAPointInError) {
  KyrSubdIntersectionVertex* a = At(0);
  KyrSubdIntersectionVertex* b = At(1);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdLayDownInterval(a, b, nullptr, b, &edgeA_, &edgeB_); }),
            kAbort);
  // A vertex with neither point nor p-curve cannot give its position: that error goes on.
  KyrSubdIntersectionVertex* blank = new KyrSubdIntersectionVertex;
  unsigned code = SubdCodeOf([&] { KyrSubdLayDownInterval(a, b, blank, b, &edgeA_, &edgeB_); });
  EXPECT_NE(code, 0u);
  for (KyrSubdOccurence* v : {static_cast<KyrSubdOccurence*>(a), static_cast<KyrSubdOccurence*>(b),
                              static_cast<KyrSubdOccurence*>(blank)})
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(v);
}

TEST_F(KyrSubdIVLayDownTest, CompareGaps_SortsTheSmallestGapFirst) {
  std::vector<KyrSubdLayDownInterval*> intervals = {
      Interval(0, 1, 0.3, 0, &edgeA_, &edgeB_), Interval(0, 1, 0.1, 0, &edgeA_, &edgeB_),
      Interval(0, 1, 0.2, 0, &edgeA_, &edgeB_), Interval(0, 1, 0, 0.1, &edgeA_, &edgeB_)};
  std::qsort(intervals.data(), intervals.size(), sizeof(KyrSubdLayDownInterval*),
             &KyrSubdLayDownInterval::CompareGaps);
  EXPECT_NEAR(intervals[0]->GetGap(), 0.1, 1e-15);
  EXPECT_NEAR(intervals[1]->GetGap(), 0.1, 1e-15);
  EXPECT_NEAR(intervals[2]->GetGap(), 0.2, 1e-15);
  EXPECT_NEAR(intervals[3]->GetGap(), 0.3, 1e-15);
  EXPECT_EQ(KyrSubdLayDownInterval::CompareGaps(&intervals[0], &intervals[1]), 0);
  EXPECT_EQ(KyrSubdLayDownInterval::CompareGaps(&intervals[3], &intervals[2]), 1);
  EXPECT_EQ(KyrSubdLayDownInterval::CompareGaps(&intervals[0], &intervals[3]), -1);
  for (KyrSubdLayDownInterval* interval : intervals) delete interval;
}

TEST_F(KyrSubdIVLayDownTest, IsSameAs_NeedsTheSameEdgesAndFourConfusedEnds) {
  KyrSubdLayDownInterval* base = Interval(0, 1, 0.1, 0.1, &edgeA_, &edgeB_);
  struct Row {
    const char* name;
    double x0, x1, dy1;
    KyrSubdEdge* first;
    KyrSubdEdge* second;
    int same;
  };
  for (const Row& row : {Row{"SameEnds", 0, 1, 0.1, &edgeA_, &edgeB_, 1},
                         Row{"OtherFirstEdge", 0, 1, 0.1, &edgeC_, &edgeB_, 0},
                         Row{"OtherSecondEdge", 0, 1, 0.1, &edgeA_, &edgeC_, 0},
                         Row{"FirstStartApart", 0.5, 1, 0.1, &edgeA_, &edgeB_, 0},
                         Row{"OnlySecondEndApart", 0, 1, 0.6, &edgeA_, &edgeB_, 0}}) {
    SCOPED_TRACE(row.name);
    KyrSubdLayDownInterval* other = Interval(row.x0, row.x1, 0.1, row.dy1, row.first, row.second);
    EXPECT_EQ(KyrSubdLayDownInterval::IsSameAs(base, other), row.same);
    EXPECT_EQ(KyrSubdLayDownInterval::IsSameAs(other, base), row.same);
    delete other;
  }
  delete base;
}

TEST_F(KyrSubdIVLayDownTest, ClosedOnAnEdge_OnlyWhenBothEndsSitOnOneVertex) {
  KyrTestBrep brep(factory_);
  KyrVqVertex* m = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* n = brep.Vertex(KyrMathPoint(1, 0, 0));
  KyrSubdBoundingVertex c1, c2;
  c1.SetClass(m);
  c2.SetClass(m);
  KyrSubdLayDownInterval* interval = Interval(0, 1, 0, 0, &edgeA_, &edgeB_);
  KyrSubdIntersectionVertex* s = interval->GetFirstStart();
  KyrSubdIntersectionVertex* e = interval->GetFirstEnd();
  // Ends on two model vertices: open, wherever they lie.
  s->SetClass(m);
  e->SetClass(n);
  s->SetContainer(&c1);
  e->SetContainer(&c2);
  EXPECT_EQ(interval->IsClosedOnFirstEdge(), -1);
  // One model vertex, but the ends lie inside edges: open.
  e->SetClass(m);
  KyrSubdVertexSetStateCode(s, 1);
  KyrSubdVertexSetStateCode(e, 1);
  EXPECT_EQ(interval->IsClosedOnFirstEdge(), -1);
  // Both on bounding vertices of that model vertex: closed; on vertices of two cells: open.
  KyrSubdVertexSetStateCode(s, 0);
  KyrSubdVertexSetStateCode(e, 0);
  EXPECT_EQ(interval->IsClosedOnFirstEdge(), 1);
  c2.SetClass(n);
  EXPECT_EQ(interval->IsClosedOnFirstEdge(), -1);
  // The second edge's ends were left apart.
  EXPECT_EQ(interval->IsClosedOnSecondEdge(), -1);
  s->ResetContainer();
  e->ResetContainer();
  s->SetClass(nullptr);
  e->SetClass(nullptr);
  // The containers let go of their model vertices, which their references kept alive.
  c1.SetClass(nullptr);
  c2.SetClass(nullptr);
  delete interval;
}

TEST_F(KyrSubdIVLayDownTest, DegenerateInterval_ComputesNoCurveAndBuildsNoEdge) {
  KyrTestBrep brep(factory_);
  KyrVqVertex* m = brep.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* n = brep.Vertex(KyrMathPoint(0, 1, 0));
  KyrSubdLayDownInterval* interval = Interval(0, 1e-9, 0.1, 0.1, &edgeA_, &edgeB_);
  KyrSubdIntersectionVertex* ends[4] = {interval->GetFirstStart(), interval->GetFirstEnd(),
                                        interval->GetSecondStart(), interval->GetSecondEnd()};
  ends[0]->SetClass(m);
  ends[1]->SetClass(m);
  ends[2]->SetClass(n);
  ends[3]->SetClass(n);
  EXPECT_EQ(KyrSubdLayDownInterval::ComputeEdgeCurve(interval, 1e-3), 1);
  EXPECT_EQ(interval->GetResult(), nullptr);
  // The second edge's ends on two model vertices while the first's share one: inconsistent.
  ends[3]->SetClass(m);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdLayDownInterval::ComputeEdgeCurve(interval, 1e-3); }),
            kAbort);
  ends[3]->SetClass(n);
  KyrSubdArrayEdgeP built;
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdLayDownInterval::BuildConfusedEdge(interval, nullptr); }),
            kAbort);
  KyrSubdLayDownInterval::BuildConfusedEdge(interval, &built);
  EXPECT_EQ(built.GetCount(), 0);
  // The interval gave up its vertices: they are the caller's now.
  EXPECT_EQ(interval->GetFirstStart(), nullptr);
  EXPECT_EQ(interval->GetSecondEnd(), nullptr);
  delete interval;
  for (KyrSubdIntersectionVertex* v : ends) {
    EXPECT_TRUE(KyrSubdOccurence::IsLive(v));
    v->SetClass(nullptr);
    KyrSubdOccurence* dead = v;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
}

TEST_F(KyrSubdIVLayDownTest, MissingTrack_DefaultsAndTheOwnedCellMustBeAPointSolution) {
  KyrSubdMissingTrack track;
  EXPECT_EQ(track.GetCell(), nullptr);
  EXPECT_EQ(track.otherCell, nullptr);
  EXPECT_EQ(track.GetCellOwned(), -1);
  EXPECT_EQ(track.otherCellOwned, -1);
  EXPECT_EQ(track.word, 0u);
  EXPECT_EQ(track.distance, -1.0);

  KyrSubdIntersectionVertex bound;  // holds a corner limit: not a point solution
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);
  bound.SetConfusionLimit(0, &limit);
  ASSERT_EQ(bound.IsPointSolution(), KyrSubdBooleanFalse);
  {
    KyrSubdMissingTrack notOwned;
    notOwned.SetCell(&bound);  // not owned: any cell
    EXPECT_EQ(SubdCodeOf([&] { notOwned.SetCellOwned(1); }), kAbort);
    notOwned.SetCellOwned(-1);
  }
  {
    KyrSubdMissingTrack owned;
    owned.SetCellOwned(1);
    EXPECT_EQ(SubdCodeOf([&] { owned.SetCell(&bound); }), kAbort);
    owned.SetCell(nullptr);
  }
  bound.UnlinkConfusionLimit(0);

  // An owned point solution is accepted and released with the track.
  auto* owning = new KyrSubdMissingTrack;
  owning->SetCellOwned(1);
  owning->SetCell(At(0));
  owning->otherCell = At(1);
  owning->otherCellOwned = 1;
  delete owning;
}

TEST_F(KyrSubdIVLayDownTest, MissingTracks_SortByIncreasingDistance) {
  std::vector<KyrSubdMissingTrack> tracks(4);
  const double distances[] = {0.5, 0.0, 2.0, 0.5};
  std::vector<KyrSubdMissingTrack*> order;
  for (int i = 0; i < 4; ++i) {
    tracks[i].distance = distances[i];
    order.push_back(&tracks[i]);
  }
  std::qsort(order.data(), order.size(), sizeof(KyrSubdMissingTrack*),
             &KyrSubdMissingTrack::CompareDistances);
  EXPECT_EQ(order[0]->distance, 0.0);
  EXPECT_EQ(order[1]->distance, 0.5);
  EXPECT_EQ(order[2]->distance, 0.5);
  EXPECT_EQ(order[3]->distance, 2.0);
  EXPECT_EQ(KyrSubdMissingTrack::CompareDistances(&order[1], &order[2]), 0);
  EXPECT_EQ(KyrSubdMissingTrack::CompareDistances(&order[3], &order[0]), 1);
}

TEST(KyrSubdCuttingData, HoldsItsFourFieldsAndFreesItsParameter) {
  KyrSubdFace face;
  KyrSubdBoundingVertex vertex;
  KyrVqShell* shell = nullptr;
  auto* withThird = new KyrSubdCuttingData(shell, &face, &vertex, new KyrSurParam(0.5, 0.25));
  EXPECT_EQ(withThird->GetShell(), nullptr);
  EXPECT_EQ(withThird->GetFace(), &face);
  EXPECT_EQ(withThird->GetOccurrence(), &vertex);
  ASSERT_NE(withThird->GetParameter(), nullptr);
  delete withThird;  // frees the parameter (the sanitizer configuration sees a leak otherwise)
  KyrSubdCuttingData plain(shell, &face, new KyrSurParam());
  EXPECT_EQ(plain.GetOccurrence(), nullptr);
}

}  // namespace
