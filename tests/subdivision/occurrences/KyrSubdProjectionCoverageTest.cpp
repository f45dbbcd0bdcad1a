// Solutions of the projection of an edge onto faces: the coverage of the edge's range by its
// solutions, the far edges recorded across faces, and the limits kept by the caller.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrProjectionPairCache.h"
#include "KyrProjectionResult.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayReal.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectEdgeOnFace.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
using Range = std::pair<double, double>;

class KyrSubdProjectionCoverageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
    edgeCurve_ = factory_.CreateEdgeCurve(line_);
  }
  void TearDown() override {
    // Each solution goes with the intersection vertices its construction made at its limits.
    for (KyrSubdConfusedEdge* e : made_) {
      KyrSubdOccurence* dead = e;
      e->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    }
    KyrSubdProjectEdgeOnFace::ClearLimits(&list_);
    SetFactory(nullptr);
  }
  KyrPointOnEdgeCurve* At(double t) {
    return factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(t), edgeCurve_);
  }
  // A solution along the line from `from` to `to` (in either order) at projection `distance`.
  KyrSubdConfusedEdge* Solution(double from, double to, double distance) {
    auto* edge = new KyrSubdConfusedEdge(line_, At(from), At(to), KyrSubdBooleanTrue);
    edge->SetDistance(distance);
    made_.push_back(edge);
    return edge;
  }
  void SetRecords(const std::vector<Range>& ranges) {
    KyrSubdProjectEdgeOnFace::ClearLimits(&list_);
    list_ = new KyrListPtrKyrCrvLimits;
    for (const Range& r : ranges)
      list_->Append(new KyrCrvLimits(KyrCrvParam(r.first), KyrCrvParam(r.second)));
  }
  std::vector<Range> Records() const {
    std::vector<Range> ranges;
    for (int i = 1; i <= list_->Size(); ++i)
      ranges.emplace_back((*list_)[i]->GetLow().GetParam(), (*list_)[i]->GetHigh().GetParam());
    return ranges;
  }

  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* edgeCurve_ = nullptr;
  KyrListPtrKyrCrvLimits* list_ = nullptr;
  std::vector<KyrSubdConfusedEdge*> made_;
};

struct CoverCase {
  const char* name;
  std::vector<Range> records;
  Range solution;
  std::vector<Range> left;
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdProjectionCoverCases : public KyrSubdProjectionCoverageTest,
                                    public ::testing::WithParamInterface<CoverCase> {};

}  // namespace

// One solution against the records not yet covered.
TEST_P(KyrSubdProjectionCoverCases, SubtractCoveredLimits_LeavesWhatTheSolutionMisses) {
  const CoverCase& c = GetParam();
  SetRecords(c.records);
  KyrSubdArrayOccurenceP solutions;
  solutions.Add(Solution(c.solution.first, c.solution.second, 0.25));
  double largest = 0.1;
  const int covered = KyrSubdProjectEdgeOnFace::SubtractCoveredLimits(&solutions, largest, list_);
  EXPECT_EQ(Records(), c.left);
  EXPECT_EQ(covered, c.left.empty() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
  EXPECT_DOUBLE_EQ(largest, 0.25);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, KyrSubdProjectionCoverCases,
    ::testing::Values(CoverCase{"MiddleSplitsInTwo", {{0, 10}}, {4, 6}, {{0, 4}, {6, 10}}},
                      CoverCase{
                          "ReversedSolutionSplitsAlike", {{0, 10}}, {6, 4}, {{0, 4}, {6, 10}}},
                      CoverCase{"WholeRemovesTheRecord", {{2, 8}}, {0, 10}, {}},
                      CoverCase{"ExactRangeRemovesTheRecord", {{2, 8}}, {2, 8}, {}},
                      CoverCase{"StartCutsTheLowEnd", {{2, 8}}, {0, 5}, {{5, 8}}},
                      CoverCase{"EndCutsTheHighEnd", {{2, 8}}, {5, 10}, {{2, 5}}},
                      CoverCase{"ApartChangesNothing", {{0, 2}}, {5, 6}, {{0, 2}}},
                      CoverCase{"OneOfTwoRecords", {{0, 2}, {5, 8}}, {4, 9}, {{0, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two solutions in one pass: the pieces left by the first are met by the second, and the largest
// projection distance of all is kept.
TEST_F(KyrSubdProjectionCoverageTest, SubtractCoveredLimits_SolutionsTogetherCoverTheEdge) {
  SetRecords({{0, 10}});
  KyrSubdArrayOccurenceP solutions;
  solutions.Add(Solution(3, 7, 0.5));
  solutions.Add(Solution(0, 3, 0.75));
  double largest = -1.0;
  EXPECT_EQ(KyrSubdProjectEdgeOnFace::SubtractCoveredLimits(&solutions, largest, list_),
            KyrSubdBooleanFalse);
  EXPECT_EQ(Records(), (std::vector<Range>{{7, 10}}));
  EXPECT_DOUBLE_EQ(largest, 0.75);
  KyrSubdArrayOccurenceP last;
  last.Add(Solution(7, 10, 0.25));
  EXPECT_EQ(KyrSubdProjectEdgeOnFace::SubtractCoveredLimits(&last, largest, list_),
            KyrSubdBooleanTrue);
  EXPECT_EQ(list_->Size(), 0);
  EXPECT_DOUBLE_EQ(largest, 0.75);

  // A solution that is not a confused edge, or a null one, is refused.
  SetRecords({{0, 10}});
  KyrSubdArrayOccurenceP wrong;
  KyrSubdIntersectionVertex vertex;
  wrong.Add(&vertex);
  EXPECT_EQ(
      CodeOf([&] { KyrSubdProjectEdgeOnFace::SubtractCoveredLimits(&wrong, largest, list_); }),
      kAbort);
  KyrSubdArrayOccurenceP none;
  none.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdProjectEdgeOnFace::SubtractCoveredLimits(&none, largest, list_); }),
            kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Across the faces of one edge: the first face of a new edge only resets the caller's state; on
// later faces a distance strictly above the maximum is recorded once, in the far arrays when it
// is finite.
TEST_F(KyrSubdProjectionCoverageTest, GetResult_RecordsAFarEdgeOnceAcrossItsFaces) {
  KyrSubdEdgeCurve edge;
  KyrSubdArrayBoundingEdgeP farEdges;
  KyrSubdArrayReal farDistances;
  KyrSubdProjectEdgeOnFace pair(nullptr);
  pair.SetEdge(&edge);
  pair.SetMaximumDistance(2.0);
  pair.SetFarArrays(&farEdges, &farDistances);

  double maximum = 99.0, second = 99.0;
  uint8_t projected = 1, recorded = 1;
  KyrSubdBoundingEdge* last = nullptr;
  SetRecords({{0, 1}});
  pair.SetEdgeDistance(5.0);
  pair.GetResult(maximum, second, projected, &list_, recorded, last);
  EXPECT_EQ(last, &edge);
  EXPECT_DOUBLE_EQ(maximum, 2.0);
  EXPECT_DOUBLE_EQ(second, -1.0);
  EXPECT_EQ(projected, 0);
  EXPECT_EQ(recorded, 0);
  EXPECT_EQ(list_, nullptr);
  EXPECT_EQ(farEdges.GetCount(), 0);

  struct Row {
    const char* name;
    double distance;
    uint8_t projected;
    bool recorded;
    bool listed;
  };
  const Row rows[] = {
      {"EqualIsNotFar", 2.0, 1, false, false},
      {"NotProjected", 5.0, 0, false, false},
      {"Far", 5.0, 1, true, true},
      {"InfiniteIsRecordedNotListed", KyrMathInfinite, 1, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    farEdges.Reset();
    farDistances.Reset();
    recorded = 0;
    projected = row.projected;
    pair.SetEdgeDistance(row.distance);
    pair.GetResult(maximum, second, projected, &list_, recorded, last);
    EXPECT_EQ(recorded, row.recorded ? 1 : 0);
    ASSERT_EQ(farEdges.GetCount(), row.listed ? 1 : 0);
    if (row.listed) {
      EXPECT_EQ(farEdges[0], &edge);
      EXPECT_DOUBLE_EQ(farDistances[0], row.distance);
    }
    // Recorded once: a second face of the same edge adds nothing.
    pair.GetResult(maximum, second, projected, &list_, recorded, last);
    EXPECT_EQ(farEdges.GetCount(), row.listed ? 1 : 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The limits of an edge run from the smaller to the larger parameter of its end vertices.
TEST_F(KyrSubdProjectionCoverageTest, CreateEdgeLimits_OrdersTheEndParameters) {
  KyrSubdConfusedEdge* reversed = Solution(7, 3, 0.0);
  KyrCrvLimits* limits = KyrSubdProjectEdgeOnFace::CreateEdgeLimits(reversed);
  ASSERT_NE(limits, nullptr);
  EXPECT_DOUBLE_EQ(limits->GetLow().GetParam(), 3.0);
  EXPECT_DOUBLE_EQ(limits->GetHigh().GetParam(), 7.0);
  delete limits;
  KyrSubdEdgeCurve bare;
  EXPECT_EQ(KyrSubdProjectEdgeOnFace::CreateEdgeLimits(&bare), nullptr);
  EXPECT_EQ(KyrSubdProjectEdgeOnFace::CreateEdgeLimits(nullptr), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The new output entries of the pair become solutions of the edge; with a negative coverage
// threshold they are subtracted from the caller's limits, made from the edge when it has none.
TEST_F(KyrSubdProjectionCoverageTest, CreateSolutions_CoversTheEdgeWithTheNewEntries) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFaceWithHole();
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 0, 0));
  ASSERT_GT(model->GetSubdEdgesCount(), 0);
  KyrSubdEdgeCurve* edge = model->GetSubdEdges()[0]->CastToEdgeCurve();
  ASSERT_NE(edge, nullptr);
  KyrCrvLimits* range = KyrSubdProjectEdgeOnFace::CreateEdgeLimits(edge);
  ASSERT_NE(range, nullptr);
  const double low = range->GetLow().GetParam();
  const double high = range->GetHigh().GetParam();
  delete range;

  KyrSubdConfusedEdge* half = Solution(low - 1, 0.5 * (low + high), 0.5);
  KyrSubdConfusedEdge* rest = Solution(0.5 * (low + high), high + 1, 0.25);
  edge->LinkIsoDimContent(half, 0);
  edge->LinkIsoDimContent(rest, 0);
  KyrSubdIntersectionVertex result;
  result.LinkProjectionData(new KyrSubdProjectionData(nullptr, half));
  KyrSubdArrayOccurenceP output;

  KyrSubdProjectEdgeOnFace pair(nullptr);
  pair.SetEdge(edge);
  pair.SetFace(face->GetSubdFace());
  pair.SetOutputSolutions(&output);
  pair.SetCoverageOffset(10.0);
  pair.SetCoverageThreshold(-1.0);
  double minDistance = 1.0, coveredDistance = -1.0, largest = 0.0;
  uint8_t covered = 0;
  // No new entry yet: the limits are made from the edge and nothing is covered.
  pair.CreateSolutions(minDistance, coveredDistance, largest, covered, &list_);
  ASSERT_NE(list_, nullptr);
  EXPECT_EQ(Records(), (std::vector<Range>{{low, high}}));
  EXPECT_EQ(covered, 0);

  output.Add(&result);
  pair.CreateSolutions(minDistance, coveredDistance, largest, covered, &list_);
  EXPECT_EQ(covered, 0);
  EXPECT_EQ(Records(), (std::vector<Range>{{0.5 * (low + high), high}}));
  EXPECT_DOUBLE_EQ(largest, 0.5);

  result.LinkProjectionData(new KyrSubdProjectionData(nullptr, rest));
  pair.CreateSolutions(minDistance, coveredDistance, largest, covered, &list_);
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(list_->Size(), 0);
  EXPECT_DOUBLE_EQ(coveredDistance, 10.0 + 0.5);
  EXPECT_DOUBLE_EQ(minDistance, 1.0);
  EXPECT_TRUE(NoOwedMemberMet());

  // Without a live face the pair refuses to work.
  KyrSubdProjectEdgeOnFace lone(nullptr);
  EXPECT_EQ(
      CodeOf([&] { lone.CreateSolutions(minDistance, coveredDistance, largest, covered, &list_); }),
      kAbort);
  EXPECT_EQ(CodeOf([&] { lone.ComputeSolutions(); }), kAbort);

  result.UnlinkProjectionData(half);
  result.UnlinkProjectionData(rest);
  edge->RemoveIsoContents(half);
  edge->RemoveIsoContents(rest);
}

// An edge lying on the face's surface settles the pair without projection: its curve and the
// face's surface are the pair's, and the results are ready. Its solutions are then relimited by
// the face; without a positive maximum distance in mode 5, or below the level in mode 6, no
// piece is dropped for distance, and a kept piece marks the face as cut.
TEST_F(KyrSubdProjectionCoverageTest,
       ComputeSolutions_KeepsThePiecesInTheFaceWithoutDistanceCheck) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFaceWithHole();
  KyrSubdFaceSurface* engineFace = face->GetSubdFace();
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 0, 0));
  KyrSubdEdgeCurve* edge = model->GetSubdEdges()[0]->CastToEdgeCurve();
  ASSERT_NE(edge, nullptr);
  struct Row {
    const char* name;
    int mode;
    double maximum;
    int level;
  };
  const Row rows[] = {
      {"Mode5WithoutMaximum", 5, 0.0, KyrOrxVersionLevel_SmartProjection_MaxDistance},
      {"Mode6BelowTheLevel", 6, 1.0, KyrOrxVersionLevel_SmartProjection_MaxDistance - 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Vb yu v kqgn !", row.level);
    KyrSubdProjectEdgeOnFace pair(configuration);
    configuration->Release();
    pair.SetEdge(edge);
    pair.SetFace(engineFace);
    pair.SetMode(row.mode);
    pair.SetMaximumDistance(row.maximum);
    KyrSubdArrayOccurenceP output;
    output.Add(nullptr);  // an entry of an earlier pair
    pair.SetOutputSolutions(&output);
    KyrSubdConfusedEdge* source = Solution(0, 1, 0.0);
    auto* point = KyrSubdIntersectionVertex::CreateOnPoint(
        factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(face), KyrSurParam(0.5, 0.5)), nullptr,
        9);
    point->SetClass(brep.Vertex(KyrMathPoint(0.5, 0.5, 0)));
    point->LinkProjectionData(new KyrSubdProjectionData(nullptr, source));
    pair.GetSolutions()->Add(point);
    engineFace->SetHasCuttings(KyrSubdBooleanFalse);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
      pair.ComputeLimits(0);
      pair.ComputeSolutions();
    });
    EXPECT_EQ(pair.GetOutputCount(), 1);
    ASSERT_EQ(output.GetCount(), 2);
    EXPECT_EQ(output[1], point);
    EXPECT_EQ(engineFace->HasCuttings(), KyrSubdBooleanTrue);
    EXPECT_EQ(pair.GetKeptError(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    engineFace->SetHasCuttings(KyrSubdBooleanFalse);
    point->UnlinkProjectionData(source);
    if (point->GetContainer()) point->RemoveFromContainer();
    if (KyrVqVertex* cell = point->GetVqVertex()) cell->RemoveOccurence(point, 0);
    point->SetClass(nullptr);
    KyrSubdOccurence* dead = point;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }

  // In mode 5 with a positive maximum the piece's touch-down validation is asked: without a
  // configuration in the session the distance to the projected edge cannot be measured and the
  // engine's internal error comes out; the error is not kept.
  ForgetOwedMembersMet();
  KyrSubdProjectEdgeOnFace pair(nullptr);
  pair.SetEdge(edge);
  pair.SetFace(engineFace);
  pair.SetMode(5);
  pair.SetMaximumDistance(1.0);
  KyrSubdArrayOccurenceP output;
  pair.SetOutputSolutions(&output);
  auto* point = KyrSubdIntersectionVertex::CreateOnPoint(
      factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(face), KyrSurParam(0.5, 2.5)), nullptr, 9);
  point->SetClass(brep.Vertex(KyrMathPoint(0.5, 2.5, 0)));
  pair.GetSolutions()->Add(point);
  std::string stop;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    pair.ComputeLimits(0);
    try {
      pair.ComputeSolutions();
    } catch (const KyrError& error) {
      stop = error.GetParameters().empty() ? "?" : error.GetParameters().front();
    }
  });
  EXPECT_EQ(stop, "?");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(pair.GetKeptError(), nullptr);
  EXPECT_EQ(output.GetCount(), 0);
  if (point->GetContainer()) point->RemoveFromContainer();
  if (KyrVqVertex* cell = point->GetVqVertex()) cell->RemoveOccurence(point, 0);
  point->SetClass(nullptr);
  KyrSubdOccurence* dead = point;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  engineFace->SetHasCuttings(KyrSubdBooleanFalse);
}

// A vertex laid down by a projection is checked against the projected edge, which comes as the
// container argument: kept within the tolerance, dropped beyond it; a container that is no
// edge is the engine's internal error.
TEST_F(KyrSubdProjectionCoverageTest, VertexTouchDown_KeptWithinTheToleranceOfTheEdge) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFaceWithHole();
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 0, 0));
  KyrSubdEdgeCurve* edge = model->GetSubdEdges()[0]->CastToEdgeCurve();
  ASSERT_NE(edge, nullptr);
  ForgetOwedMembersMet();
  auto* point = KyrSubdIntersectionVertex::CreateOnPoint(
      factory_.CreatePointOnSurface(KyrTestBrep::PlaneOf(face), KyrSurParam(0.5, 2.5)), nullptr, 9);
  point->SetClass(brep.Vertex(KyrMathPoint(0.5, 2.5, 0)));
  struct Row {
    double tolerance;
    KyrSubdStatus expected;
  };
  const Row rows[] = {{1.0, KyrSubdStatusReplaced}, {3.0, KyrSubdStatusKept}};
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.tolerance);
      EXPECT_EQ(
          point->ValidateTouchDown(edge, row.tolerance, KyrSubdBooleanTrue, KyrSubdBooleanTrue),
          row.expected);
    }
    EXPECT_EQ(CodeOf([&] {
                point->ValidateTouchDown(face->GetSubdFace(), 1.0, KyrSubdBooleanTrue,
                                         KyrSubdBooleanTrue);
              }),
              0x2000du);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  if (KyrVqVertex* cell = point->GetVqVertex()) cell->RemoveOccurence(point, 0);
  point->SetClass(nullptr);
  KyrSubdOccurence* dead = point;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
}

// An edge of the square on z = 1 over the face with a hole on z = 0: results that the caller's
// cache holds for this face and this edge settle the pair (they are taken, ready, and no limits
// are made); without them, results cached for another pair or no cache at all, the pair's
// limits are made for the projection: the face's box grown by the lay-down tolerance.
TEST_F(KyrSubdProjectionCoverageTest, ComputeLimits_TakesTheCachedResultsOfThisPairOnly) {
  KyrTestBrep brep(factory_);
  KyrVqFace* face = brep.MakeFaceWithHole();
  KyrSubdFaceSurface* engineFace = face->GetSubdFace();
  KyrVqFace* above = brep.MakeFace(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(above).at(0)->GetFirstEdge();
  KyrSubdBoundingEdge* other = edge->GetNextInEdgeDomain();
  ASSERT_NE(other, edge);
  int results = 0;  // stands for the results list a projection stored
  struct Row {
    const char* name;
    bool cache;
    KyrSubdBoundingEdge* cached;  // the edge the cache holds results for
    bool settled;
  };
  const Row rows[] = {{"ThisPairCached", true, edge, true},
                      {"AnotherPairCached", true, other, false},
                      {"NoCache", false, nullptr, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrPairCacheHolder cache = nullptr;
    MakePairCache(cache, 4);
    InsertPair(cache, engineFace, row.cached, &results);
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdProjectEdgeOnFace pair(configuration);
    configuration->Release();
    pair.SetEdge(edge);
    pair.SetFace(engineFace);
    pair.SetMode(5);
    if (row.cache) pair.SetProjectionCache(&cache);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) { pair.ComputeLimits(1); });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(pair.GetResultsReady(), row.settled ? 1 : 0);
    EXPECT_EQ(static_cast<void*>(pair.GetProjectionResults()),
              row.settled ? static_cast<void*>(&results) : nullptr);
    EXPECT_EQ(pair.GetSolutions()->GetCount(), 0);
    if (row.settled) {
      EXPECT_EQ(pair.GetSurfaceLimits(), nullptr);
    } else {
      ASSERT_NE(pair.GetSurfaceLimits(), nullptr);
      double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
      pair.GetSurfaceLimits()->GetExtremities(u0, v0, u1, v1);
      EXPECT_NEAR(u1 - u0, 3 + 2 * KyrSubdGetLayDownTolerance(), 1e-12);
    }
    ClearPairCache(cache);
  }
}

// The edge of the square on z = 1 projected onto the face with a hole on z = 0, one unit below:
// only the projection kind hands a positive maximum distance to the operator, which then leaves
// an edge farther away unprojected; without a positive distance, or in the other kind, the edge
// is projected.
TEST_F(KyrSubdProjectionCoverageTest, ProjectCurve_TheMaximumDistanceOnlyInTheProjectionKind) {
  KyrTestBrep brep(factory_);
  KyrSubdFaceSurface* engineFace = brep.MakeFaceWithHole()->GetSubdFace();
  KyrVqFace* above = brep.MakeFace(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(above).at(0)->GetFirstEdge();
  struct Row {
    const char* name;
    int mode;
    double maximum;
    bool projected;
  };
  const Row rows[] = {{"KindFiveWithinTooShortADistance", 5, 0.5, false},
                      {"KindFiveWithinALongerDistance", 5, 2.0, true},
                      {"KindFiveWithoutDistance", 5, 0.0, true},
                      {"KindSixWithTheShortDistance", 6, 0.5, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdProjectEdgeOnFace pair(configuration);
    pair.SetEdge(edge);
    pair.SetFace(engineFace);
    pair.SetMode(row.mode);
    pair.SetMaximumDistance(row.maximum);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
      pair.ComputeLimits(0);
      pair.ProjectCurve(configuration);
    });
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(pair.GetProjectionResults(), nullptr);
    EXPECT_EQ(pair.GetProjectionResults()->GetCount() > 0, row.projected);
  }
}

// An edge of the face with a hole lies on the face's surface: it is never projected. Asked to,
// the pair makes one intersection edge of the face on the edge's own p-curve between its two
// points in the class's direction, with a model edge of its own on the edge's edge curve; the
// edge projects onto it whole (a datum along the edge, recorded by the new edge with that
// p-curve); the coupling mark of the edge's model edge passes on, and the creation is journaled
// when asked. Not asked to, it makes nothing. The results are ready either way.
TEST_F(KyrSubdProjectionCoverageTest, ComputeLimits_AnEdgeOnTheFaceSurfaceIsNeverProjected) {
  struct Row {
    const char* name;
    uint8_t create;
    bool coupling;  // the edge's model edge is a coupling merged curve
    bool journal;
  };
  const Row rows[] = {{"Made", 1, false, false},
                      {"NotAsked", 0, false, false},
                      {"CouplingMergedCurve", 1, true, false},
                      {"Journaled", 1, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrTestBrep brep(factory_);
    KyrVqFace* face = brep.MakeFaceWithHole();
    KyrSubdFaceSurface* engineFace = face->GetSubdFace();
    KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(face).at(0)->GetFirstEdge();
    KyrVqEdge* model = edge->GetVqEdge();
    if (row.coupling) model->VqSetJunctionStatus(1);
    KyrPCurve* own = edge->RetrievePCurve();
    KyrEdgeCurve* edgeCurve = edge->RetrieveEdgeCurve(nullptr);
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdProjectEdgeOnFace pair(configuration);
    KyrOrxJournalList journal(configuration);
    pair.SetEdge(edge);
    pair.SetFace(engineFace);
    pair.SetMode(5);
    if (row.journal) pair.SetJournal(&journal, 1);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brep.Body();
      pair.ComputeLimits(row.create);
      parameters->_ContainerBody = nullptr;
    });
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(pair.GetResultsReady(), 1);
    EXPECT_EQ(pair.GetSurfaceLimits(), nullptr) << "no projection is prepared";
    if (row.create == 0) {
      EXPECT_EQ(pair.GetSolutions()->GetCount(), 0);
      EXPECT_EQ(edge->GetIsoDimContentsCount(), 0);
      continue;
    }
    ASSERT_EQ(pair.GetSolutions()->GetCount(), 1);
    KyrSubdIntersectionEdge* made = (*pair.GetSolutions())[0]->CastToIntersectionEdge();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSupportCurve(), own);
    EXPECT_EQ(made->GetStart()->GetPOEC(), edge->GetStart()->GetPOEC());
    EXPECT_EQ(made->GetEnd()->GetPOEC(), edge->GetEnd()->GetPOEC());
    KyrVqEdge* madeModel = made->GetVqEdge();
    ASSERT_NE(madeModel, nullptr);
    EXPECT_NE(madeModel, model);
    EXPECT_EQ(madeModel->GetCurve(), edgeCurve);
    EXPECT_EQ(made->GetIsCouplingMergedCrv(),
              row.coupling ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    EXPECT_EQ(madeModel->GetJunctionStatus(), row.coupling ? 1 : 0);

    // The edge projects onto the new edge whole.
    ASSERT_EQ(edge->GetIsoDimContentsCount(), 1);
    auto* datum = dynamic_cast<KyrSubdConfusedEdge*>((*edge->GetIsoDimContents())[0]);
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->GetProjectionResult(), made);
    EXPECT_EQ(datum->GetOriVsClass(), edge->GetOriVsClass());
    // How the edge runs against what it projects onto, which the reports onto it read.
    EXPECT_EQ(datum->GetThisVsProjection(), edge->GetOriVsClass() * made->GetOriVsClass());
    EXPECT_EQ(datum->GetThisVsProjection(), KyrSubdBooleanTrue) << "the new edge runs as it";
    ASSERT_NE(made->GetProjectionSources(), nullptr);
    ASSERT_EQ(made->GetProjectionSources()->GetCount(), 1);
    EXPECT_EQ((*made->GetProjectionSources())[0]->GetConfusedEdge(), datum);
    EXPECT_EQ((*made->GetProjectionSources())[0]->GetSource(), own);

    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    int creations = 0;
    for (KyrOrxJournalItem* item : items) {
      if (item->GetType() != KyrOrxJournal::Creation) continue;
      ++creations;
      ASSERT_EQ(item->GetFirstObjs().Size(), 2);
    }
    EXPECT_EQ(creations, row.journal ? 1 : 0);
    made->UnlinkProjectionData(datum);
    KyrSubdFaceTest::CollectLive(std::vector<KyrSubdOccurence*>{datum, made});
  }
}

// The datum of an edge onto an intersection edge that joins the target's class: its ends are
// occurrences of the model vertices of the target's start and end when the two edges run alike
// against their classes, of its end and start otherwise, and the datum records which of the two
// it is; an orientation that is not set makes nothing and raises.
TEST_F(KyrSubdProjectionCoverageTest, CreateProjectionData_OntoTheTargetsClass) {
  struct Row {
    const char* name;
    KyrSubdBoolean targetOrientation;
    bool raises;
  };
  const Row rows[] = {{"RunningAlike", KyrSubdBooleanTrue, false},
                      {"RunningApart", KyrSubdBooleanFalse, false},
                      {"TargetOrientationUnset", KyrSubdBooleanUnset, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrTestBrep brep(factory_);
    KyrVqFace* face = brep.MakeFaceWithHole();
    KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(face).at(0)->GetFirstEdge();
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdProjectEdgeOnFace pair(configuration);
    pair.SetEdge(edge);
    pair.SetFace(face->GetSubdFace());
    KyrSubdConfusedEdge* datum = nullptr;
    KyrSubdIntersectionEdge* target = nullptr;
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brep.Body();
      pair.ComputeLimits(1);
      target = (*pair.GetSolutions())[0]->CastToIntersectionEdge();
      target->SetOriVsClass(row.targetOrientation);
      code = CodeOf([&] { datum = edge->CreateProjectionData(target, KyrSubdBooleanTrue); });
      parameters->_ContainerBody = nullptr;
    });
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_NE(target, nullptr);
    if (row.raises) {
      EXPECT_EQ(code, kAbort);
      EXPECT_EQ(datum, nullptr);
      EXPECT_EQ(edge->GetIsoDimContentsCount(), 1) << "only the first datum";
      EXPECT_EQ(target->GetProjectionSources()->GetCount(), 1);
    } else {
      ASSERT_EQ(code, 0u);
      ASSERT_NE(datum, nullptr);
      EXPECT_EQ(datum->GetVqEdge(), target->GetVqEdge());
      EXPECT_EQ(datum->GetProjectionResult(), target);
      EXPECT_EQ(edge->GetIsoDimContentsCount(), 2);
      const bool alike = row.targetOrientation == edge->GetOriVsClass();
      EXPECT_EQ(datum->GetThisVsProjection(), alike ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
      EXPECT_EQ(datum->GetExtremityLimit(1)->GetVqVertex(),
                (alike ? target->GetStart() : target->GetEnd())->GetClass());
      EXPECT_EQ(datum->GetExtremityLimit(-1)->GetVqVertex(),
                (alike ? target->GetEnd() : target->GetStart())->GetClass());
      EXPECT_EQ(datum->GetDistance(), 0.0) << "one curve, no gap";
    }
    std::vector<KyrSubdOccurence*> made;
    for (int i = 0; i < edge->GetIsoDimContentsCount(); ++i)
      made.push_back((*edge->GetIsoDimContents())[i]);
    for (KyrSubdOccurence* each : made)
      target->UnlinkProjectionData(static_cast<KyrSubdConfusedEdge*>(each));
    made.push_back(target);
    KyrSubdFaceTest::CollectLive(made);
  }
}

// Cleaning an edge's projection data drops every datum; the targets they project onto forget
// them and stay alive, unless the results are to be destroyed too. No datum has no distance.
TEST_F(KyrSubdProjectionCoverageTest, CleanProjectionData_TargetsLiveOnUnlessDestroyed) {
  for (KyrSubdBoolean destroy : {KyrSubdBooleanFalse, KyrSubdBooleanTrue}) {
    SCOPED_TRACE(destroy);
    ForgetOwedMembersMet();
    KyrTestBrep brep(factory_);
    KyrVqFace* face = brep.MakeFaceWithHole();
    KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(face).at(0)->GetFirstEdge();
    auto* configuration = new KyrSoftwareConfiguration();
    KyrSubdProjectEdgeOnFace pair(configuration);
    pair.SetEdge(edge);
    pair.SetFace(face->GetSubdFace());
    KyrSubdIntersectionEdge* target = nullptr;
    bool targetLive = false;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brep.Body();
      KyrSubdGarbageCollector collector;
      parameters->_GarbageCollector = &collector;
      KyrSubdArrayConfusedEdgeP none;
      EXPECT_EQ(edge->GetProjectionDistance(&none), 0.0);
      pair.ComputeLimits(1);
      target = (*pair.GetSolutions())[0]->CastToIntersectionEdge();
      ASSERT_NE(target, nullptr);
      target->SetOriVsClass(KyrSubdBooleanTrue);
      ASSERT_NE(edge->CreateProjectionData(target, KyrSubdBooleanTrue), nullptr);
      ASSERT_GT(edge->GetIsoDimContentsCount(), 0);
      edge->CleanProjectionData(destroy);
      EXPECT_EQ(edge->GetIsoDimContentsCount(), 0);
      targetLive = KyrSubdOccurence::IsLive(target);
      if (targetLive) {
        EXPECT_EQ(target->GetProjectionSources() ? target->GetProjectionSources()->GetCount() : 0,
                  0);
        KyrSubdFaceTest::CollectLive(std::vector<KyrSubdOccurence*>{target});
      }
      parameters->_GarbageCollector = nullptr;
      parameters->_ContainerBody = nullptr;
      collector.Flush();
    });
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(targetLive, destroy == KyrSubdBooleanFalse);
  }
}
