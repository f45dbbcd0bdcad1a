// The projection of a wire edge onto a bounding face: what the platform's projection of the
// edge's line onto the face's plane turns into (intersection edges, intersection vertices and the
// edge's projection data), the projection cache of the projection kinds, and the records that
// keep the solutions of a projection.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrMapX.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathStream.h"
#include "KyrMathStreamImpl.h"
#include "KyrMathVector.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrProjectionPairCache.h"
#include "KyrProjectionResult.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConnector.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectEdgeOnFace.h"
#include "KyrSubdScarGraph.h"
#include "KyrSubdScarGraphTools.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdBoundingFaceProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    // The top face of the unit cube, z = 1.
    top_ = shell_.MakeClosedCube().faces[1]->GetSubdFace();
  }
  void TearDown() override { SetFactory(nullptr); }

  // The bounding edge of a new wire of one edge from `from` to `to`.
  KyrSubdBoundingEdge* WireEdge(const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
    wire->AddCellImpl(wires_.Edge(from, to), 1);
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return static_cast<KyrSubdBoundingEdge*>(wire->GetFirstEdge());
  }
  // The first bounding edge of a new face from `from` to `to`: the face stands on that edge,
  // along y, and is not in the cube's plane.
  KyrSubdBoundingEdge* FaceEdge(const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrMathVector u = to - from;
    const double length = u.Normalize();
    KyrVqFace* face = wires_.MakeFace(from, u, KyrMathVector(0, 1, 0),
                                      {{{0, 0}, {length, 0}, {length, 0.25}, {0, 0.25}}});
    return KyrTestBrep::Loops(face)[0]->GetFirstEdge();
  }
  // Runs `work` in a session of `operation` whose container body is the wires' body.
  template <class Work>
  void InSession(KyrSubdOperation operation, Work&& work) {
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = wires_.Body();
      parameters->_OperationType = operation;
      work();
      parameters->_ContainerBody = nullptr;
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrSubdBoundingFace* top_ = nullptr;
};

// The points of the start and end vertices of an intersection edge.
void EndsOf(KyrSubdOccurence* occurrence, KyrMathPoint& start, KyrMathPoint& end) {
  auto* edge = static_cast<KyrSubdEdge*>(occurrence);
  ASSERT_EQ(edge->GetStart()->ComputeMathPoint(start), nullptr);
  ASSERT_EQ(edge->GetEnd()->ComputeMathPoint(end), nullptr);
}

struct ProjectionRow {
  const char* what;
  KyrMathPoint from, to;
  bool hasDirection;
  KyrMathVector direction;
  KyrSubdOperation operation;
  double tolerance;  // of the touch-down
  int edges;         // intersection edges made
  int vertices;      // intersection vertices made
  double distance;
  KyrMathPoint imageStart, imageEnd;  // of the intersection edge, when one is made
};

void PrintTo(const ProjectionRow& row, std::ostream* os) { *os << row.what; }

class KyrSubdBoundingFaceProjectionRows : public KyrSubdBoundingFaceProjectionTest,
                                          public ::testing::WithParamInterface<ProjectionRow> {};

}  // namespace

// Each solution becomes an occurrence of the face with the edge's datum on it: a curve gives an
// intersection edge on the edge's image, with the distance and the solution's map on the datum;
// an edge along the direction collapses onto an intersection vertex; an image off the face, or an
// edge off the face's plane in a lay-down, gives nothing.
TEST_P(KyrSubdBoundingFaceProjectionRows, ProjectEdgeOnFace_EachSolutionBecomesAnOccurrence) {
  const ProjectionRow& row = GetParam();
  KyrSubdBoundingEdge* edge = WireEdge(row.from, row.to);
  ASSERT_NE(edge, nullptr);
  InSession(row.operation, [&] {
    const KyrMathDirection direction(row.direction);
    KyrSubdArrayOccurenceP results;
    top_->ProjectEdgeOnFace(edge, row.hasDirection ? &direction : nullptr, row.tolerance, &results);
    int edges = 0, vertices = 0;
    for (int i = 0; i < results.GetCount(); ++i) {
      KyrSubdOccurence* made = results[i];
      ASSERT_TRUE(KyrSubdOccurence::IsLive(made));
      if (made->IsIE() == KyrSubdBooleanTrue) ++edges;
      if (made->IsIV() == KyrSubdBooleanTrue) ++vertices;
      ASSERT_EQ(made->GetProjectionSources()->GetCount(), 1);
    }
    EXPECT_EQ(edges, row.edges);
    EXPECT_EQ(vertices, row.vertices);
    ASSERT_EQ(edge->GetIsoDimContentsCount(), results.GetCount());
    if (results.GetCount() == 0) return;
    KyrSubdConfusedEdge* datum = (*edge->GetIsoDimContents())[0]->CastToConfusedEdge();
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->GetProjectionResult(), results[0]);
    EXPECT_NEAR(datum->GetDistance(), row.distance, 1e-9);
    EXPECT_EQ(datum->GetProjectionDirection() != nullptr, row.hasDirection);
    if (row.edges == 1) {
      EXPECT_NE(datum->GetProjectionMapping(), nullptr);
      EXPECT_EQ(datum->GetThisVsProjection(), KyrSubdBooleanTrue);
      KyrMathPoint start, end;
      EndsOf(results[0], start, end);
      EXPECT_LT(start.DistanceTo(row.imageStart), 1e-9);
      EXPECT_LT(end.DistanceTo(row.imageEnd), 1e-9);
    }
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdBoundingFaceProjectionRows,
    ::testing::Values(ProjectionRow{"an edge above the face along the normal",
                                    KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2), false,
                                    KyrMathVector(0, 0, 1), KyrSubdOperationProjection, 0.0, 1, 0,
                                    1.0, KyrMathPoint(0.25, 0.5, 1), KyrMathPoint(0.75, 0.5, 1)},
                      ProjectionRow{"the same edge along a slanted direction",
                                    KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2), true,
                                    KyrMathVector(1, 0, -4), KyrSubdOperationProjection, 0.0, 1, 0,
                                    std::sqrt(17.0) / 4, KyrMathPoint(0.5, 0.5, 1),
                                    KyrMathPoint(1.0, 0.5, 1)},
                      ProjectionRow{"an edge standing above the face",
                                    KyrMathPoint(0.5, 0.5, 2),
                                    KyrMathPoint(0.5, 0.5, 3),
                                    false,
                                    KyrMathVector(0, 0, 1),
                                    KyrSubdOperationProjection,
                                    0.0,
                                    0,
                                    1,
                                    2.0,
                                    {},
                                    {}},
                      ProjectionRow{"an edge whose image misses the face",
                                    KyrMathPoint(2.5, 0.5, 2),
                                    KyrMathPoint(3, 0.5, 2),
                                    false,
                                    KyrMathVector(0, 0, 1),
                                    KyrSubdOperationProjection,
                                    0.0,
                                    0,
                                    0,
                                    0.0,
                                    {},
                                    {}},
                      ProjectionRow{"an edge farther than the tolerance of a projection",
                                    KyrMathPoint(0.25, 0.5, 2),
                                    KyrMathPoint(0.75, 0.5, 2),
                                    false,
                                    KyrMathVector(0, 0, 1),
                                    KyrSubdOperationProjection,
                                    0.5,
                                    0,
                                    0,
                                    0.0,
                                    {},
                                    {}},
                      ProjectionRow{"an edge on the face in a lay-down", KyrMathPoint(0.25, 0.5, 1),
                                    KyrMathPoint(0.75, 0.5, 1), false, KyrMathVector(0, 0, 1),
                                    KyrSubdOperationPosage, 1e-3, 1, 0, 0.0,
                                    KyrMathPoint(0.25, 0.5, 1), KyrMathPoint(0.75, 0.5, 1)},
                      ProjectionRow{"an edge above the face in a lay-down",
                                    KyrMathPoint(0.25, 0.5, 2),
                                    KyrMathPoint(0.75, 0.5, 2),
                                    false,
                                    KyrMathVector(0, 0, 1),
                                    KyrSubdOperationPosage,
                                    1e-3,
                                    0,
                                    0,
                                    0.0,
                                    {},
                                    {}}));

// In the projection kind the solutions of a pair (face, edge) are kept in the caller's cache the
// first time and turned into new occurrences from there the second time; the lay-down does not
// use the cache even when given one.
TEST_F(KyrSubdBoundingFaceProjectionTest,
       ProjectEdgeWithCache_KeepsThePairsSolutionsInTheProjectionKinds) {
  KyrSubdBoundingEdge* edge = WireEdge(KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2));
  InSession(KyrSubdOperationProjection, [&] {
    KyrPairCacheHolder cache = nullptr;
    KyrSubdArrayOccurenceP first, second;
    top_->ProjectEdgeWithCache(edge, nullptr, 0.0, &first, &cache);
    ASSERT_NE(cache, nullptr);
    void* stored = nullptr;
    ASSERT_TRUE(FindPair(cache, top_, edge, stored));
    auto* list = static_cast<KyrProjectionResultList*>(stored);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->results[0]->GetKind(), 0);
    EXPECT_EQ(list->results[0]->GetOccurrence(), first[0]);
    top_->ProjectEdgeWithCache(edge, nullptr, 0.0, &second, &cache);
    ASSERT_EQ(first.GetCount(), 1);
    ASSERT_EQ(second.GetCount(), 1);
    EXPECT_NE(first[0], second[0]);
    EXPECT_EQ(second[0]->IsIE(), KyrSubdBooleanTrue);
    void* again = nullptr;
    EXPECT_TRUE(FindPair(cache, top_, edge, again));
    EXPECT_EQ(again, stored);
    EXPECT_EQ(edge->GetIsoDimContentsCount(), 2);
    ClearPairCacheWithResults(cache);
    EXPECT_EQ(cache, nullptr);
  });
  KyrSubdBoundingEdge* lying = WireEdge(KyrMathPoint(0.25, 0.25, 1), KyrMathPoint(0.75, 0.25, 1));
  InSession(KyrSubdOperationPosage, [&] {
    KyrPairCacheHolder cache = nullptr;
    KyrSubdArrayOccurenceP results;
    top_->ProjectEdgeWithCache(lying, nullptr, 1e-3, &results, &cache);
    EXPECT_EQ(results.GetCount(), 1);
    EXPECT_EQ(cache, nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// The touch-down of an edge that must be projected: the projected piece is kept with its
// distance from the edge, the face has cuttings and waits for the coupling of its vertices; a
// failure of the work, which keeps nothing and asks for no coupling, is turned into an
// inaccurate contact of the face and the edge, located on a body of each, which is answered in
// the smart projection or when asked for, and thrown otherwise.
TEST_F(KyrSubdBoundingFaceProjectionTest,
       TouchDownEdge_KeepsTheProjectedPieceOrAnswersAnInaccurateContact) {
  KyrSubdBoundingEdge* edge = WireEdge(KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2));
  InSession(KyrSubdOperationProjection, [&] {
    KyrSubdArrayOccurenceP results;
    EXPECT_EQ(top_->TouchDownEdge(edge, nullptr, 0.0, KyrSubdBooleanFalse, &results, -1, nullptr),
              nullptr);
    ASSERT_EQ(results.GetCount(), 1);
    EXPECT_EQ(results[0]->IsIE(), KyrSubdBooleanTrue);
    EXPECT_EQ(top_->HasCuttings(), KyrSubdBooleanTrue);
    EXPECT_EQ(top_->GetCouplingState(), KyrSubdBooleanTrue);
    KyrSubdConfusedEdge* datum = (*edge->GetIsoDimContents())[0]->CastToConfusedEdge();
    ASSERT_NE(datum, nullptr);
    EXPECT_NEAR(datum->GetDistance(), 1.0, 1e-9);
  });
  EXPECT_TRUE(NoOwedMemberMet());

  struct Row {
    const char* what;
    KyrSubdOperation operation;
    int returnError;
    bool answered;
  };
  const Row rows[] = {
      {"smart projection", KyrSubdOperationSmartProjection, -1, true},
      {"projection asking for the error", KyrSubdOperationProjection, 1, true},
      {"projection", KyrSubdOperationProjection, -1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrSubdBoundingFace* side = top_;
    side->SetHasCuttings(KyrSubdBooleanFalse);
    side->SetCouplingState(KyrSubdBooleanFalse);
    KyrSubdBoundingEdge* other = WireEdge(KyrMathPoint(0.25, 0.25, 2), KyrMathPoint(0.75, 0.25, 2));
    RunInConfiguredSession([&] {
      // Without container body the intersection edge of the image cannot be made.
      KyrSubdSession::GetParameters()->_OperationType = row.operation;
      KyrSubdArrayOccurenceP results;
      KyrError* answer = nullptr;
      std::string thrown;
      try {
        answer = side->TouchDownEdge(other, nullptr, 0.0, KyrSubdBooleanFalse, &results,
                                     row.returnError, nullptr);
      } catch (const KyrError& error) {
        thrown = error.GetMessageId();
      }
      EXPECT_EQ(answer != nullptr, row.answered);
      EXPECT_EQ(thrown, row.answered ? "" : "TopObInTopoInaccurateContact_ERR_4526");
      if (answer) {
        EXPECT_EQ(answer->GetMessageId(), "TopObInTopoInaccurateContact_ERR_4526");
        auto* operation = dynamic_cast<KyrTopOpInError*>(answer);
        ASSERT_NE(operation, nullptr);
        ASSERT_EQ(operation->GetDiagnosisList().Size(), 1);
        KyrListPtrKyrBody locations, inputs, contexts;
        operation->GetDiagnosisList()[1]->GetLocationWithInputBodies(locations, inputs, contexts);
        EXPECT_EQ(locations.Size(), 2);
        delete answer;
      }
      EXPECT_EQ(results.GetCount(), 0);
      EXPECT_EQ(side->HasCuttings(), KyrSubdBooleanFalse);
      EXPECT_EQ(side->GetCouplingState(), KyrSubdBooleanFalse);
    });
  }
}

// The datum through a map needs its target's curves, points and map and an orientation of 1 or
// -1; anything else is refused before a datum is made.
TEST_F(KyrSubdBoundingFaceProjectionTest,
       CreateProjectionDataViaMapping_RefusesAMissingArgumentOrOrientation) {
  KyrSubdBoundingEdge* edge = WireEdge(KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2));
  InSession(KyrSubdOperationProjection, [&] {
    KyrSubdArrayOccurenceP results;
    top_->ProjectEdgeOnFace(edge, nullptr, 0.0, &results);
    ASSERT_EQ(results.GetCount(), 1);
    KyrSubdIntersectionEdge* image = results[0]->CastToIntersectionEdge();
    ASSERT_NE(image, nullptr);
    auto* pcurve = dynamic_cast<KyrPCurve*>(image->GetSupportCurve());
    KyrEdgeCurve* curve = image->RetrieveEdgeCurve(nullptr);
    KyrPointOnEdgeCurve* start = image->GetStart()->GetPOEC();
    KyrPointOnEdgeCurve* end = image->GetEnd()->GetPOEC();
    ASSERT_TRUE(pcurve && curve && start && end);
    const KyrMapX map(1.0, 0.0);
    const int before = edge->GetIsoDimContentsCount();
    EXPECT_EQ(SubdCodeOf([&] {
                edge->CreateProjectionDataViaMapping(image, pcurve, curve, start, end, &map,
                                                     nullptr, 0);
              }),
              kAbort);
    EXPECT_EQ(SubdCodeOf([&] {
                edge->CreateProjectionDataViaMapping(image, pcurve, curve, start, end, nullptr,
                                                     nullptr, 1);
              }),
              kAbort);
    EXPECT_EQ(edge->GetIsoDimContentsCount(), before);
    // Against the target, the datum runs from the equivalent of the target's end.
    KyrSubdConfusedEdge* reversed =
        edge->CreateProjectionDataViaMapping(image, pcurve, curve, start, end, &map, nullptr, -1);
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->GetThisVsProjection(), KyrSubdBooleanFalse);
  });
}

// The records of a projection outlive its operator; a record is written as its kind, its two
// extremity numbers and its distance, and read back owning its geometry with orientation 0.
TEST(KyrProjectionResultTest, Records_StreamTheirOwnFieldsAndAnEmptyListScansToNothing) {
  KyrProjectionResult written;
  EXPECT_EQ(written.GetDistance(), -1.0);
  EXPECT_EQ(written.GetFirstIndex(), -1);
  EXPECT_EQ(written.GetOrientation(), 1);
  written.SetKind(1);
  written.SetFirstIndex(2);
  written.SetSecondIndex(3);
  written.SetDistance(0.25);
  KyrMathStreamImpl out;
  out.StartWriting();
  {
    KyrMathStream stream(&out);
    written.WriteToStream(stream);
  }
  const std::vector<uint8_t> bytes = out.GetBytes();
  KyrMathStreamImpl in;
  in.StartReading(bytes.data(), bytes.size());
  KyrMathStream stream(&in);
  KyrProjectionResult* read = KyrProjectionResult::ReadFromStream(stream);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_EQ(read->GetKind(), 1);
  EXPECT_EQ(read->GetFirstIndex(), 2);
  EXPECT_EQ(read->GetSecondIndex(), 3);
  EXPECT_EQ(read->GetDistance(), 0.25);
  EXPECT_EQ(read->GetOrientation(), 0);
  EXPECT_TRUE(read->OwnsGeometry());
  EXPECT_EQ(read->GetCurve(), nullptr);
  delete read;

  auto* list = new KyrProjectionResultList();
  KyrSubdArrayOccurenceP results;
  KyrProjectionResultScan(list, nullptr, nullptr, nullptr, nullptr, &results, nullptr);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(results.GetCount(), 0);
  KyrProjectionResultListReset(list);
  EXPECT_EQ(list, nullptr);
}

// An edge-on-face pair projects its curve once: its solutions become its result list, which the
// first pair stores in the cache and a second pair of the same face and edge takes from it in
// place of its own.
TEST_F(KyrSubdBoundingFaceProjectionTest,
       EdgeOnFacePair_ProjectsOnceAndSharesItsResultsThroughTheCache) {
  KyrSubdBoundingEdge* edge = WireEdge(KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2));
  InSession(KyrSubdOperationProjection, [&] {
    KyrSoftwareConfiguration* configuration =
        KyrSubdSession::GetParameters()->_SoftwareConfiguration;
    KyrPairCacheHolder cache = nullptr;
    KyrProjectionResultList* lists[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      KyrSubdProjectEdgeOnFace pair(configuration);
      pair.SetEdge(edge);
      pair.SetFace(top_);
      pair.SetMode(5);
      // The second pair does not see the cache before its projection: it computes its own.
      KyrPairCacheHolder none = nullptr;
      pair.SetProjectionCache(i == 0 ? &cache : &none);
      pair.ComputeLimits(1);
      pair.ProjectCurve(configuration);
      ASSERT_NE(pair.GetProjectionResults(), nullptr);
      EXPECT_EQ(pair.GetProjectionResults()->GetCount(), 1);
      pair.SetProjectionCache(&cache);
      pair.StoreInCache();
      EXPECT_EQ(pair.GetResultsReady(), 1);
      lists[i] = pair.GetProjectionResults();
      // A second call once ready does not project again.
      pair.ProjectCurve(configuration);
      EXPECT_EQ(pair.GetProjectionResults(), lists[i]);
    }
    EXPECT_EQ(lists[1], lists[0]);
    void* stored = nullptr;
    ASSERT_TRUE(FindPair(cache, top_, edge, stored));
    EXPECT_EQ(stored, lists[0]);
    ClearPairCacheWithResults(cache);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// How far a wire edge lies from the top face (z = 1, the square [0, 1] x [0, 1]): the distance
// of the boxes when they are 100 resolutions apart or more, or when no projection of an end
// vertex survives on the face; otherwise the larger of the box distance and each end vertex's
// distance to its projection on the face, an end whose projection falls off the face counting
// as the resolution times the infinite value. The face's own projection of the edge answers the
// same distance whatever bound the caller gives.
TEST_F(KyrSubdBoundingFaceProjectionTest, ProjectionDistance_BoxDistanceOrFarthestEndProjection) {
  const double r = factory_.GetTolerance().GetResolution();
  const double unreached = r * KyrMathInfinite;
  struct Row {
    const char* name;
    KyrMathPoint from, to;
    double distance;
    double within;  // the boxes are a little larger than the geometry they hold
  };
  const Row rows[] = {
      {"far above the face: the box distance", {0.25, 0.5, 5}, {0.75, 0.5, 5}, 4.0, r},
      {"near, ends at 0.3 and 0.05 above the face", {0.25, 0.5, 1.3}, {0.75, 0.5, 1.05}, 0.3, 1e-9},
      {"near, beside the face: nothing survives", {1.02, 0.25, 1}, {1.02, 0.75, 1}, 0.02, r},
      {"across the face's box, the end off the face",
       {0.5, 0.5, 1.3},
       {1.5, 0.5, 0.5},
       unreached,
       0},
      {"lying on the face", {0.25, 0.5, 1}, {0.75, 0.5, 1}, 0.0, 1e-9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdBoundingEdge* edge = WireEdge(row.from, row.to);
    double distance = -1.0;
    double projected = -1.0;
    ForgetOwedMembersMet();
    InSession(KyrSubdOperationProjection, [&] {
      distance = top_->ComputeProjectionDistance(edge, nullptr);
      projected = top_->ProjectEdge(edge, nullptr, 1e-6);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    if (row.distance == unreached)
      EXPECT_EQ(distance, unreached);
    else
      EXPECT_NEAR(distance, row.distance, row.within);
    EXPECT_EQ(projected, distance);
  }
}

// The projection of an end vertex onto the face: one new intersection vertex, with its model
// vertex, at the foot of the vertex's point when it falls in the face's box (grown by the
// lay-down tolerance, the factory's internal tolerance), none otherwise; along a direction the
// foot moves with it. A dead vertex or no result array is
// refused.
TEST_F(KyrSubdBoundingFaceProjectionTest, ProjectVertexOnFace_OneVertexAtTheFootInTheGrownBox) {
  struct Row {
    const char* name;
    KyrMathPoint at;
    bool hasDirection;
    KyrMathVector direction;
    int made;
    KyrMathPoint foot;
  };
  const Row rows[] = {
      {"above the face", {0.25, 0.5, 1.4}, false, {}, 1, {0.25, 0.5, 1}},
      {"beside the face, its foot out of the face's box", {1.05, 0.5, 1.2}, false, {}, 0, {}},
      {"along a slanted direction", {0.25, 0.5, 1.5}, true, {1, 0, -1}, 1, {0.75, 0.5, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdBoundingEdge* edge = WireEdge(row.at, {row.at.GetX(), row.at.GetY() + 0.25, 3});
    const KyrMathDirection direction(row.direction);
    KyrSubdArrayOccurenceP results;
    ForgetOwedMembersMet();
    InSession(KyrSubdOperationProjection, [&] {
      top_->ProjectVertexOnFace(edge->GetStart(), row.hasDirection ? &direction : nullptr,
                                &results);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(results.GetCount(), row.made);
    if (row.made == 0) continue;
    KyrSubdIntersectionVertex* made = results[0]->CastToIntersectionVertex();
    ASSERT_NE(made, nullptr);
    KyrMathPoint foot;
    ASSERT_EQ(made->GetMathPoint(foot), nullptr);
    EXPECT_LT(foot.DistanceTo(row.foot), 1e-9);
    EXPECT_NE(made->GetVqVertex(), nullptr);
  }
  KyrSubdArrayOccurenceP results;
  KyrSubdBoundingEdge* edge = WireEdge({0.25, 0.5, 1.4}, {0.75, 0.5, 1.4});
  EXPECT_EQ(SubdCodeOf([&] {
              InSession(KyrSubdOperationProjection,
                        [&] { top_->ProjectVertexOnFace(edge->GetStart(), nullptr, nullptr); });
            }),
            kAbort);
  EXPECT_EQ(SubdCodeOf([&] {
              InSession(KyrSubdOperationProjection,
                        [&] { top_->ProjectVertexOnFace(nullptr, nullptr, &results); });
            }),
            kAbort);
}

}  // namespace

// A lay-down whose piece the validation refuses leaves no trace of it: no result, no projection
// datum on the edge, no intersection vertex placed at either end of the edge, no cuttings on the
// face. The ends of a refused datum left at the edge's vertices were read later as contacts of
// the edge with the face, and the faces cut there had no point to be cut at.
TEST_F(KyrSubdBoundingFaceProjectionTest, TouchDownEdge_ARefusedPieceLeavesNothingAtTheEdgesEnds) {
  struct Row {
    const char* what;
    KyrMathPoint from, to;
  };
  const Row rows[] = {
      {"rising from the face", KyrMathPoint(0.25, 0.5, 1), KyrMathPoint(0.75, 0.5, 1.5)},
      {"falling onto the face", KyrMathPoint(0.25, 0.5, 1.5), KyrMathPoint(0.75, 0.5, 1)},
      {"crossing an edge of the face", KyrMathPoint(0.5, 0.5, 1), KyrMathPoint(1.5, 0.5, 1.5)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    top_->SetHasCuttings(KyrSubdBooleanFalse);
    KyrSubdBoundingEdge* edge = FaceEdge(row.from, row.to);
    ASSERT_NE(edge, nullptr);
    KyrMathPoint start, end;
    ASSERT_EQ(edge->GetStart()->ComputeMathPoint(start), nullptr);
    ASSERT_EQ(edge->GetEnd()->ComputeMathPoint(end), nullptr);
    ASSERT_LT(start.DistanceTo(row.from) + end.DistanceTo(row.to), 1e-9);
    InSession(KyrSubdOperationPosage, [&] {
      KyrSubdArrayOccurenceP results;
      EXPECT_EQ(
          top_->TouchDownEdge(edge, nullptr, 1e-3, KyrSubdBooleanFalse, &results, -1, nullptr),
          nullptr);
      EXPECT_EQ(results.GetCount(), 0);
      EXPECT_EQ(edge->GetIsoDimContentsCount(), 0);
      EXPECT_EQ(edge->GetStart()->GetIsoDimContentsCount(), 0);
      EXPECT_EQ(edge->GetEnd()->GetIsoDimContentsCount(), 0);
      EXPECT_EQ(top_->HasCuttings(), KyrSubdBooleanFalse);
    });
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The ends of a projection datum are confusion limit vertices, without a class of their own:
// wherever the datum's ends are asked for model vertices (the connectors of its bar when the
// data of a projection are chained, the model vertex a bar ends at, the model vertices the
// datum stands for), they stand for the model vertices of their limits.
TEST_F(KyrSubdBoundingFaceProjectionTest, ADatumsEndsStandForTheirLimitsModelVertices) {
  KyrSubdBoundingEdge* edge = WireEdge(KyrMathPoint(0.25, 0.5, 2), KyrMathPoint(0.75, 0.5, 2));
  InSession(KyrSubdOperationProjection, [&] {
    KyrSubdArrayOccurenceP results;
    top_->ProjectEdgeOnFace(edge, nullptr, 0.0, &results);
    ASSERT_EQ(edge->GetIsoDimContentsCount(), 1);
    KyrSubdConfusedEdge* datum = (*edge->GetIsoDimContents())[0]->CastToConfusedEdge();
    ASSERT_NE(datum, nullptr);
    ASSERT_NE(datum->GetClass(), nullptr);
    auto* start = dynamic_cast<KyrVqVertex*>(datum->GetExtremityLimit(1)->GetClass());
    auto* end = dynamic_cast<KyrVqVertex*>(datum->GetExtremityLimit(-1)->GetClass());
    ASSERT_TRUE(start && end && start != end);
    EXPECT_EQ(datum->GetStart()->GetClass(), nullptr);
    EXPECT_EQ(KyrSubdScarGraphTools::ModelVertexOf(datum->GetStart()), start);
    EXPECT_EQ(KyrSubdScarGraphTools::ModelVertexOf(datum->GetEnd()), end);

    KyrSubdArrayConnectorP connectors(3);
    KyrSubdArrayBarP bars(3);
    datum->AddConnectorsAndBars(KyrSubdBooleanTrue, connectors, bars);
    ASSERT_EQ(bars.GetCount(), 1);
    ASSERT_EQ(connectors.GetCount(), 2);
    ASSERT_TRUE(bars[0]->_StartConnector && bars[0]->_EndConnector);
    EXPECT_EQ(bars[0]->_StartConnector->_Vertex, start);
    EXPECT_EQ(bars[0]->_EndConnector->_Vertex, end);
    EXPECT_EQ(bars[0]->_StartConnector->_Kind, 2) << "a dead end: one bar";
    KyrSubdIntersectUnlinkGraphObjects(&connectors, &bars);

    datum->ComputeAdequatVertices();
    EXPECT_EQ(datum->GetStart()->RetrieveClass(), static_cast<KyrVqCell*>(start));
    EXPECT_EQ(datum->GetEnd()->RetrieveClass(), static_cast<KyrVqCell*>(end));
    EXPECT_EQ(datum->GetStart()->GetClass(), nullptr);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

struct InfiniteRow {
  const char* name;
  bool infiniteEdge;  // the wire's edge is marked infinite
  bool infiniteFace;  // the face's model face is marked infinite
  double from;        // the edge's start parameter on its line (a unit per unit of length)
  bool startOnOwnLimit;  // the image starts at the solution curve's own low limit
  bool imageInfinite;    // the image's model edge and the datum's are marked infinite
};
void PrintTo(const InfiniteRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBoundingFaceInfiniteProjectionRows
    : public KyrSubdBoundingFaceProjectionTest,
      public ::testing::WithParamInterface<InfiniteRow> {};

// A projection result of an infinite edge that runs past half the model's size on one side
// starts, on that side, at the end of the solution curve itself, and its image is infinite when
// the face is; an edge that is not infinite, or one bounded within half the model's size on both
// sides, keeps the projected ends.
TEST_P(KyrSubdBoundingFaceInfiniteProjectionRows, ProjectEdgeWithCache_TheUnboundedSideTakesTheCurvesEnd) {
  const InfiniteRow& row = GetParam();
  const KyrMathPoint origin(0, 0.5, 2);
  KyrLine* line = factory_.CreateLine(origin, KyrMathPoint(1, 0.5, 2));
  KyrVqEdge* model = KyrOrxTopologyImpl::GetImplementVqEdge(wires_.Body()->CreateEdge());
  KyrTestBoundEdge(wires_, factory_, model, line, row.from, 0.75,
                   KyrMathPoint(row.from, 0.5, 2), KyrMathPoint(0.75, 0.5, 2));
  KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
  wire->AddCellImpl(model, 1);
  wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  auto* edge = static_cast<KyrSubdBoundingEdge*>(wire->GetFirstEdge());
  ASSERT_NE(edge, nullptr);
  model->SetInfinite(row.infiniteEdge ? 1 : 0);
  top_->GetClass()->SetInfinite(row.infiniteFace ? 1 : 0);
  InSession(KyrSubdOperationProjection, [&] {
    // Through the pair cache, the solutions are kept as projection results and made into
    // occurrences from there.
    KyrPairCacheHolder cache = nullptr;
    KyrSubdArrayOccurenceP results;
    top_->ProjectEdgeWithCache(edge, nullptr, 0.0, &results, &cache);
    struct CacheRelease {
      KyrPairCacheHolder& cache;
      ~CacheRelease() {
        if (cache) ClearPairCacheWithResults(cache);
      }
    } release{cache};
    ASSERT_EQ(results.GetCount(), 1);
    auto* image = static_cast<KyrSubdEdge*>(results[0]);
    ASSERT_EQ(image->IsIE(), KyrSubdBooleanTrue);
    KyrCurve* curve = image->GetSupportCurve();
    ASSERT_NE(curve, nullptr);
    KyrCrvLimits own;
    curve->GetLimits(own);
    KyrCrvParam start;
    ASSERT_TRUE(image->GetStart()->GetPOEC()->GetParam(curve, start));
    EXPECT_EQ(std::fabs(start.GetParam() - own.GetLow().GetParam()) < 1e-9, row.startOnOwnLimit)
        << start.GetParam() << " against " << own.GetLow().GetParam();
    EXPECT_EQ(image->GetVqEdge()->GetInfinite() != 0, row.imageInfinite);
    KyrSubdConfusedEdge* datum = (*edge->GetIsoDimContents())[0]->CastToConfusedEdge();
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->GetVqEdge() && datum->GetVqEdge()->GetInfinite() != 0, row.imageInfinite);
  });
  top_->GetClass()->SetInfinite(0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdBoundingFaceInfiniteProjectionRows,
    ::testing::Values(
        InfiniteRow{"UnboundedStart_InfiniteFace", true, true, -6.0e5, true, true},
        InfiniteRow{"UnboundedStart_BoundedFace", true, false, -6.0e5, true, false},
        InfiniteRow{"NotInfinite_KeepsTheProjectedEnd", false, true, -6.0e5, false, false},
        InfiniteRow{"BoundedOnBothSides_KeepsTheProjectedEnd", true, true, 0.25, false, false}),
    [](const ::testing::TestParamInfo<InfiniteRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace
