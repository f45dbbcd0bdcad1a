// The forced deposit of a point on an engine edge: the projection datum of a laid-down edge
// takes points up to the lay-down tolerance, widened by its own distance in the projections.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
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
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

struct ForceRow {
  const char* name;
  KyrSubdOperation operation;
  int levelOffset;  // from the level of "Orx_Versionning_Projection_DepositPoint"
  KyrSubdBoolean keepTolerance;
  double away;  // the distance of the point from the datum's line
  bool deposited;
};
void PrintTo(const ForceRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdEdgeForceDepositTest : public ::testing::TestWithParam<ForceRow> {};

}  // namespace

// A one-edge wire laid down inside the bottom face of the unit cube carries one projection
// datum, here given the distance 0.05 to its projection. A point 0.03 off the datum's line is
// deposited only in the projections (5 and 6) from the level that widens the lay-down tolerance
// by that distance; a point within the lay-down tolerance is deposited in every operation, and a
// kept tolerance (the resolution) takes neither.
TEST_P(KyrSubdEdgeForceDepositTest, ForceDeposit_TheDatumsDistanceWidensTheProjections) {
  const ForceRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep shell(factory);
    KyrTestBrep wires(factory);
    KyrVqShell* cube = shell.MakeClosedCube().shells[0];
    KyrVqWire* wire = wires.Body()->CreateWireInContainer();
    wire->AddCellImpl(wires.Edge({0.25, 0.25, 0}, {0.75, 0.25, 0}), 1);
    wires.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    KyrVqVertex* owner = wires.Vertex({0.5, 0.25 + row.away, 0});
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = KyrSubdOperationPosage;
      parameters->_ContainerBody = wires.Body();
      KyrSubdGarbageCollector collector;
      KyrSubdGarbageCollector* before = parameters->_GarbageCollector;
      parameters->_GarbageCollector = &collector;
      KyrSubdArrayOccurenceP occurrences;
      ASSERT_EQ(OwedMemberMetBy([&] {
                  cube->TouchDownTopology(wire, 1e-3, nullptr, nullptr, nullptr, &occurrences);
                }),
                "");
      KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
      ASSERT_EQ(edge->GetIsoDimContentsCount(), 1);
      KyrSubdConfusedEdge* datum = (*edge->GetIsoDimContents())[0]->CastToConfusedEdge();
      ASSERT_NE(datum, nullptr);
      datum->SetDistance(0.05);
      parameters->_OperationType = row.operation;
      parameters->_SoftwareConfiguration->SetOrxLevel(
          "Orx_Versionning_Projection_DepositPoint",
          KyrOrxVersionLevel_Projection_DepositPoint + row.levelOffset);
      auto* macro = static_cast<KyrMacroPoint*>(owner->GetPoint());
      const int points = macro->GetNumberOfPoints();
      KyrSubdIntersectionVertex* made = nullptr;
      ASSERT_EQ(OwedMemberMetBy([&] {
                  made = datum->ForceDeposit(KyrMathPoint(0.5, 0.25 + row.away, 0), owner,
                                             row.keepTolerance, KyrSubdBooleanTrue);
                }),
                "");
      EXPECT_EQ(made != nullptr, row.deposited);
      EXPECT_EQ(macro->GetNumberOfPoints(), points + (row.deposited ? 1 : 0));
      parameters->_GarbageCollector = before;
      parameters->_ContainerBody = nullptr;
    });
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdEdgeForceDepositTest,
    ::testing::Values(
        ForceRow{"Projection", KyrSubdOperationProjection, 0, KyrSubdBooleanFalse, 0.03, true},
        ForceRow{"SmartProjection", KyrSubdOperationSmartProjection, 0, KyrSubdBooleanFalse,
                 0.03, true},
        ForceRow{"ProjectionBelowTheLevel", KyrSubdOperationProjection, -1, KyrSubdBooleanFalse,
                 0.03, false},
        ForceRow{"LayDown", KyrSubdOperationPosage, 0, KyrSubdBooleanFalse, 0.03, false},
        ForceRow{"ProjectionKeepingTheResolution", KyrSubdOperationProjection, 0,
                 KyrSubdBooleanTrue, 0.03, false},
        ForceRow{"LayDownWithinItsTolerance", KyrSubdOperationPosage, 0, KyrSubdBooleanFalse,
                 0.00005, true}),
    [](const ::testing::TestParamInfo<ForceRow>& info) { return std::string(info.param.name); });
