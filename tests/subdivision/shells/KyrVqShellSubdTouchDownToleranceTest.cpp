// The candidate faces of a touch-down under the lay-down and sewing operations, whose session
// tolerance widens the boxes that must meet.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayTouchDownDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSubdTouchDownData.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

struct ToleranceRow {
  const char* name;
  KyrSubdOperation operation;
  double widening;  // the session's touch-down tolerance beyond the lay-down tolerance; < 0: unset
  int records;
};
void PrintTo(const ToleranceRow& row, std::ostream* os) { *os << row.name; }

class KyrVqShellSubdTouchDownToleranceTest : public ::testing::TestWithParam<ToleranceRow> {};

}  // namespace

// An edge 0.05 under the unit cube's bottom face meets no face's box within the resolution.
// Under the lay-down (4) and the sewing (7), a touch-down tolerance 0.1 beyond the lay-down one
// lets the bottom face in (the side faces are 0.25 and 0.5 away, the top 1.05); other
// operations, or a widening below the gap, keep the resolution. Every distance is at most 1.0.
TEST_P(KyrVqShellSubdTouchDownToleranceTest, SortTouchDownFaces_TheSessionToleranceWidensTheBoxes) {
  const ToleranceRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep cube(factory);
    KyrVqShell* shell = cube.MakeClosedCube().shells[0];
    KyrTestBrep wires(factory);
    KyrVqWire* wire = wires.Body()->CreateWireInContainer();
    wire->AddCellImpl(wires.Edge(KyrMathPoint(0.25, 0.5, -0.05), KyrMathPoint(0.75, 0.5, -0.05)),
                      1);
    wires.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    KyrSubdBoundingEdge* edge = wire->GetFirstEdge();
    ASSERT_NE(edge, nullptr);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_OperationType = row.operation;
      parameters->_TouchDownThreshold =
          row.widening < 0 ? -1.0 : KyrSubdGetLayDownTolerance() + row.widening;
      KyrSubdArrayBoundingFaceP faces;
      shell->GetCopyOfFaces(faces);
      KyrSubdArrayTouchDownDataP records;
      edge->SortTouchDownFaces(&faces, &records);
      EXPECT_EQ(records.GetCount(), row.records);
      for (int i = 0; i < records.GetCount(); ++i) {
        EXPECT_LE(records[i]->GetDistance(), 1.0) << i;
        delete records[i];
      }
    });
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqShellSubdTouchDownToleranceTest,
    ::testing::Values(
        ToleranceRow{"LayDownUnset", KyrSubdOperationPosage, -1.0, 0},
        ToleranceRow{"LayDownWidened", KyrSubdOperationPosage, 0.1, 1},
        ToleranceRow{"SewingWidened", KyrSubdOperationSewing, 0.1, 1},
        ToleranceRow{"LayDownWidenedTooLittle", KyrSubdOperationPosage, 0.01, 0},
        ToleranceRow{"HealingIgnoresTheTolerance", KyrSubdOperationHealing, 0.1, 0},
        ToleranceRow{"UnionIgnoresTheTolerance", KyrSubdOperationUnion, 0.1, 0}),
    [](const ::testing::TestParamInfo<ToleranceRow>& info) {
      return std::string(info.param.name);
    });
