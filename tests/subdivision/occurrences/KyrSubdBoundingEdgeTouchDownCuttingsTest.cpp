// The walk of a bounding edge's touch-down data across a gap: when no datum leaves the current
// intersection vertex, the walk goes on from the next vertex along the edge and asks the
// missed-projection step to fill the gap between them.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdBoundingEdgeTouchDownCuttingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }
  // Runs `work` in a lay-down session with its own garbage collector, after the touch-down of
  // a one-edge wire lying inside the bottom face of a unit cube; `edge` is the wire's edge.
  void AfterTouchDown(const std::function<void(KyrSubdParameters*, KyrSubdBoundingEdge*)>& work) {
    KyrVqShell* cube = shell_.MakeClosedCube().shells[0];
    KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
    wire->AddCellImpl(wires_.Edge({0.25, 0.25, 0}, {0.75, 0.25, 0}), 1);
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = KyrSubdOperationPosage;
      parameters->_ContainerBody = wires_.Body();
      KyrSubdGarbageCollector collector;
      KyrSubdGarbageCollector* before = parameters->_GarbageCollector;
      parameters->_GarbageCollector = &collector;
      KyrSubdArrayOccurenceP occurrences;
      ASSERT_EQ(OwedMemberMetBy([&] {
                  cube->TouchDownTopology(wire, 1e-3, nullptr, nullptr, nullptr, &occurrences);
                }),
                "");
      KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
      ASSERT_NE(edge, nullptr);
      work(parameters, edge);
      parameters->_GarbageCollector = before;
      parameters->_ContainerBody = nullptr;
    });
  }
  // The intersection vertex placed at the extremity the walk in `direction` starts from.
  static KyrSubdIntersectionVertex* StartOfWalk(KyrSubdBoundingEdge* edge,
                                                KyrSubdBoolean direction) {
    KyrSubdBoundingVertex* from =
        direction == KyrSubdBooleanTrue ? edge->GetStart() : edge->GetEnd();
    return from ? from->SelectIntersectionVertexForSide(nullptr, 1) : nullptr;
  }
  // Takes the image away from the edge's datum and lets a collecting walk remove the datum:
  // afterwards nothing leaves the vertices at the edge's extremities.
  static void RemoveTheDatum(KyrSubdBoundingEdge* edge) {
    const int count = edge->GetIsoDimContentsCount();
    ASSERT_EQ(count, 1);
    KyrSubdConfusedEdge* datum = (*edge->GetIsoDimContents())[0]->CastToConfusedEdge();
    ASSERT_NE(datum, nullptr);
    KyrSubdOccurence* image = datum->GetProjectionResult();
    ASSERT_NE(image, nullptr);
    image->UnlinkProjectionData(datum);
    KyrSubdArrayOccurenceP results;
    double distance = 0.0;
    KyrSubdBoolean propagated = KyrSubdBooleanUnset;
    ASSERT_EQ(
        edge->ComputeTouchDownCuttings(edge->GetOriVsEdgeDomain(), KyrSubdBooleanTrue,
                                       KyrSubdBooleanTrue, 1e-3, &results, distance, propagated),
        KyrSubdBooleanTrue);
    ASSERT_FALSE(KyrSubdOccurence::IsLive(datum));
  }

  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
};

// Without the datum, a walk in either direction finds no datum leaving its start vertex (at a
// level before multiple solutions the walk starts at the extremity's vertex even so): it takes
// the vertex of the far extremity as the next vertex, the gap between them is not filled (no
// datum ends at the start vertex) and the answer is FALSE with the distance -1.0. The vertices
// of both extremities stay, and no model vertex is merged over the gap.
TEST_F(KyrSubdBoundingEdgeTouchDownCuttingsTest, UnfilledGapToTheFarExtremityFailsTheWalk) {
  AfterTouchDown([&](KyrSubdParameters* parameters, KyrSubdBoundingEdge* edge) {
    RemoveTheDatum(edge);
    parameters->_SoftwareConfiguration->SetOrxLevel(
        "Orx_Versionning_MissedProjection_NoJunctionStatus",
        KyrOrxVersionLevel_Posage_SolutionsMultiples - 1);
    for (KyrSubdBoolean direction : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
      SCOPED_TRACE(direction);
      KyrSubdIntersectionVertex* start = StartOfWalk(edge, direction);
      KyrSubdIntersectionVertex* far = StartOfWalk(
          edge, direction == KyrSubdBooleanTrue ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
      ASSERT_NE(start, nullptr);
      ASSERT_NE(far, nullptr);
      ASSERT_NE(start->GetClass(), far->GetClass());
      KyrSubdArrayOccurenceP results;
      double distance = 5.0;
      KyrSubdBoolean propagated = KyrSubdBooleanUnset;
      EXPECT_EQ(edge->ComputeTouchDownCuttings(direction, KyrSubdBooleanTrue, KyrSubdBooleanTrue,
                                               1e-3, &results, distance, propagated),
                KyrSubdBooleanFalse);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(distance, -1.0);
      EXPECT_EQ(propagated, KyrSubdBooleanFalse);
      EXPECT_EQ(results.GetCount(), 0);
      EXPECT_TRUE(KyrSubdOccurence::IsLive(start));
      EXPECT_TRUE(KyrSubdOccurence::IsLive(far));
      EXPECT_NE(start->GetClass(), far->GetClass());
    }
  });
}

// The missed-projection step answers FALSE, leaving nothing created, when it cannot start: no
// datum ends at the first vertex, or there is no second vertex. A missing first vertex is
// refused.
TEST_F(KyrSubdBoundingEdgeTouchDownCuttingsTest, MissedProjectionAnswersFalseWhenItCannotStart) {
  AfterTouchDown([&](KyrSubdParameters*, KyrSubdBoundingEdge* edge) {
    KyrSubdIntersectionVertex* start = StartOfWalk(edge, KyrSubdBooleanTrue);
    KyrSubdIntersectionVertex* end = StartOfWalk(edge, KyrSubdBooleanFalse);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    struct Row {
      const char* name;
      bool removeDatum;
      bool withSecond;
    };
    const Row rows[] = {
        {"a datum ends at the first vertex, no second vertex", false, false},
        {"no datum ends at the first vertex", true, true},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      if (row.removeDatum) RemoveTheDatum(edge);
      const int contents = edge->GetLowerDimContentsCount();
      double distance = 0.5;
      int status = 9;
      KyrSubdIntersectionVertex* created = start;
      EXPECT_EQ(
          edge->PropagateMissedProjection(start, row.withSecond ? end : nullptr, edge->GetEnd(),
                                          1e-3, nullptr, distance, &status, created),
          KyrSubdBooleanFalse);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(created, nullptr);
      EXPECT_EQ(status, 0);
      EXPECT_EQ(distance, 0.5);
      EXPECT_EQ(edge->GetLowerDimContentsCount(), contents);
    }
    double distance = 0.0;
    KyrSubdIntersectionVertex* created = nullptr;
    EXPECT_EQ(SubdCodeOf([&] {
                edge->PropagateMissedProjection(nullptr, end, edge->GetEnd(), 1e-3, nullptr,
                                                distance, nullptr, created);
              }),
              kAbort);
  });
}

// The choice of the target edge of a missing piece among candidate edges of a cube, for a wire
// edge lying along the cube's edge from (0, 0, 0) to (1, 0, 0).
class KyrSubdMissedProjectionCandidatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = shell_.MakeClosedCube();
    KyrVqWire* wire = wires_.Body()->CreateWireInContainer();
    wire->AddCellImpl(wires_.Edge({0, 0, 0}, {1, 0, 0}), 1);
    wires_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    wire_ = wire->GetFirstEdge();
  }
  void TearDown() override { SetFactory(nullptr); }

  // The cube's bounding edge from `from` to `to` (either way round), null when there is none.
  KyrSubdBoundingEdge* CubeEdge(const KyrMathPoint& from, const KyrMathPoint& to) {
    auto at = [](KyrSubdBoundingVertex* vertex, const KyrMathPoint& point) {
      KyrMathPoint position;
      return vertex && !vertex->ComputeMathPoint(position) && position.DistanceTo(point) < 1e-9;
    };
    for (KyrVqFace* face : cube_.faces) {
      for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
        KyrSubdBoundingEdge* first = loop->GetFirstEdge();
        for (KyrSubdBoundingEdge* edge = first; edge;) {
          if ((at(edge->GetStart(), from) && at(edge->GetEnd(), to)) ||
              (at(edge->GetStart(), to) && at(edge->GetEnd(), from)))
            return edge;
          edge = loop->GetNextEdgeInDomain(edge);
          if (edge == first) break;
        }
      }
    }
    return nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep shell_{factory_};
  KyrTestBrep wires_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdBoundingEdge* wire_ = nullptr;
};

// A candidate is the answer when both its extremities reach the edge, the one away from the
// excluded model vertex first: both flags are set, the first pair made is the created vertex, and
// the two model vertices of the gap take over those of the second pair. A candidate of the
// skipped class is not tried, and one that does not reach the edge is not an answer; one that
// reaches it with one extremity only leaves nothing behind and is answered when nothing better
// comes. A null candidate is refused.
TEST_F(KyrSubdMissedProjectionCandidatesTest, FindEdge_BothExtremitiesReachTheEdge) {
  KyrSubdBoundingEdge* along = CubeEdge({0, 0, 0}, {1, 0, 0});
  KyrSubdBoundingEdge* above = CubeEdge({0, 0, 1}, {1, 0, 1});
  KyrSubdBoundingEdge* across = CubeEdge({1, 0, 0}, {1, 1, 0});
  ASSERT_NE(along, nullptr);
  ASSERT_NE(above, nullptr);
  ASSERT_NE(across, nullptr);
  KyrVqVertex* corner = nullptr;  // the model vertex of the cube at (1, 1, 0)
  for (KyrSubdBoundingVertex* vertex : {across->GetStart(), across->GetEnd()}) {
    KyrMathPoint position;
    ASSERT_EQ(vertex->ComputeMathPoint(position), nullptr);
    if (position.DistanceTo({1, 1, 0}) < 1e-9) corner = vertex->GetVqVertex();
  }
  ASSERT_NE(corner, nullptr);
  struct Row {
    const char* name;
    std::vector<KyrSubdEdge*> candidates;
    KyrSubdEdge* skipped;
    KyrVqVertex* excluded;
    KyrSubdEdge* answer;
    int done;  // both flags
  };
  const Row rows[] = {
      {"the cube's edge along the wire", {along}, nullptr, nullptr, along, 1},
      {"the same, of the skipped class", {along}, along, nullptr, nullptr, 0},
      {"an edge above the wire", {above}, nullptr, nullptr, nullptr, 0},
      {"an edge across, reaching with one end", {across}, nullptr, corner, across, 0},
      {"the edge across, then the edge along", {across, along}, nullptr, corner, along, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = KyrSubdOperationPosage;
      parameters->_ContainerBody = wires_.Body();
      KyrSubdGarbageCollector collector;
      KyrSubdGarbageCollector* before = parameters->_GarbageCollector;
      parameters->_GarbageCollector = &collector;
      KyrVqVertex* firstModel = wire_->GetEnd()->GetVqVertex();
      KyrVqVertex* secondModel = row.answer ? row.answer->GetEnd()->GetVqVertex() : nullptr;
      if (!secondModel) secondModel = along->GetEnd()->GetVqVertex();
      KyrSubdArrayEdgeP candidates;
      for (KyrSubdEdge* candidate : row.candidates) candidates.Add(candidate);
      const int contents = wire_->GetLowerDimContentsCount();
      KyrSubdIntersectionVertex *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
      KyrSubdIntersectionVertex* created = nullptr;
      int first = 0, second = 0;
      KyrSubdEdge* answer = wire_->FindEdgeForMissedProjection(
          &candidates, wire_, row.skipped, firstModel, secondModel, row.excluded, 1e-3,
          parameters->_SoftwareConfiguration->GetOrxLevel(""), a, b, c, d, first, second, created);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(answer, row.answer);
      EXPECT_EQ(first, row.done);
      EXPECT_EQ(second, row.done);
      if (row.done == 1) {
        ASSERT_NE(a, nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(created, a);
        EXPECT_TRUE(KyrSubdOccurence::IsLive(a));
        EXPECT_EQ(c->GetVqVertex(), firstModel);
        EXPECT_EQ(d->GetVqVertex(), secondModel);
      } else {
        EXPECT_EQ(created, nullptr);
        EXPECT_EQ(a, nullptr);
        EXPECT_EQ(wire_->GetLowerDimContentsCount(), contents) << "nothing made stays";
      }
      parameters->_GarbageCollector = before;
      parameters->_ContainerBody = nullptr;
    });
  }
  KyrSubdArrayEdgeP withNull;
  withNull.Add(nullptr);
  KyrSubdIntersectionVertex *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
  int first = 0, second = 0;
  EXPECT_EQ(SubdCodeOf([&] {
              wire_->FindEdgeForMissedProjection(&withNull, wire_, nullptr, nullptr, nullptr,
                                                 nullptr, 1e-3, 0, a, b, c, d, first, second, e);
            }),
            kAbort);
}

}  // namespace
