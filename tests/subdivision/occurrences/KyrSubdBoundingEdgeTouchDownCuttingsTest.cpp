// The walk of a bounding edge's touch-down data across a gap: when no datum leaves the current
// intersection vertex, the walk goes on from the next vertex along the edge and asks the
// missed-projection step to fill the gap between them.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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
#include "KyrVqShell.h"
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

}  // namespace
