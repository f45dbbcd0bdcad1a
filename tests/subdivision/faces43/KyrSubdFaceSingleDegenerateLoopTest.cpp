// A loop made of one degenerate edge, at the levels before the degeneration of such loops.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

// One case of the test: the version level and operation the session runs with, and which of the
// two outcomes is expected.
struct SingleRow {
  const char* name;
  int levelOffset;  // from KyrOrxVersionLevel_Boolean_EdgeDegeneration
  KyrSubdOperation operation;
  // True expects the code 0x2000d; false expects no error and exactly one edge destroyed.
  bool refused;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const SingleRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdFaceSingleDegenerateLoopTest : public ::testing::TestWithParam<SingleRow> {};

}  // namespace

// A face of z = 0 whose only loop is one edge on a p-line 0.0005 long, closed on one vertex:
// below the level of the degeneration of such loops the loop is refused outside the healer
// (operation 8); in the healer, and from that level on, it is destroyed like any degenerate
// edge.
TEST_P(KyrSubdFaceSingleDegenerateLoopTest, DestroyDegeneratedEdges_SingleEdgeLoop) {
  const SingleRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    // The brep lives in an inner block so that it is destroyed while the factory it was built from
    // is still the current one.
    KyrTestBrep brep(factory);
    KyrPlane* plane =
        factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    // Only u changes, from 0.2 to 0.2005, and the plane's axes are unit vectors, so the edge is
    // 0.0005 long in space as well.
    KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(0.2, 0.2), KyrSurParam(0.2005, 0.2));
    KyrVqEdge* edge = KyrTestEdgeOn(brep, factory, pline, 0, 1);
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep.Body()->CreateFace());
    face->SetSurface(plane, 1);
    // The loop joins the face before the edge is added to it, and Done is called on it only once
    // that single edge is in place.
    KyrLoop* loop = brep.Body()->CreateLoop(1);
    face->AddDomain(loop, 1);
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, pline);
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    // Neither starting value can pass: a run that never reaches the call leaves code at 1 and
    // destroyed at -1, which fails both kinds of row.
    unsigned code = 1;
    int destroyed = -1;
    std::string owed;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      // An offset of -1 selects the last level before the degeneration of such loops, and 0 the
      // first level that has it.
      configuration->SetOrxLevel("Orx_Versionning_Posage_HomogenizeCuttings",
                                 KyrOrxVersionLevel_Boolean_EdgeDegeneration + row.levelOffset);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_OperationType = row.operation;
      parameters->_ContainerBody = brep.Body();
      KyrSubdGarbageCollector collector;
      // The collector is local to this lambda, so the session's own pointer is saved here and put
      // back before the local one is destroyed.
      KyrSubdGarbageCollector* before = parameters->_GarbageCollector;
      parameters->_GarbageCollector = &collector;
      KyrSubdArrayEdgeP kept, multiConfused;
      // Two wrappers keep two outcomes apart: the inner one turns a raised engine error into
      // `code`, the outer one reports a member not yet built in `owed`.
      owed = KyrSubdTest::NotYetBuiltMember([&] {
        code = KyrTestModel::SubdCodeOf([&] {
          destroyed = face->GetSubdFace()->DestroyDegeneratedEdges(&kept, &multiConfused);
        });
      });
      // Checked for every row: the degenerate edge is not listed as kept, whether the loop is
      // refused or destroyed.
      EXPECT_EQ(kept.GetCount(), 0);
      parameters->_GarbageCollector = before;
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(owed, "");
    // A refusal leaves the call before the assignment, so `destroyed` is checked only when the
    // call returns.
    if (row.refused) {
      EXPECT_EQ(code, 0x2000du);
    } else {
      EXPECT_EQ(code, 0u);
      EXPECT_EQ(destroyed, 1);
    }
  }
  KyrSubdSettingsHooks::Reset();
  // The factory is a local of this test, so it must stop being the current one before the function
  // returns.
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The first two rows differ only in the operation, the first and third only in the level, so each
// exemption from the refusal is shown by itself. The row names become test names and must stay
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdFaceSingleDegenerateLoopTest,
    ::testing::Values(SingleRow{"OlderLevelOutsideTheHealer", -1, KyrSubdOperationUnion, true},
                      SingleRow{"OlderLevelInTheHealer", -1, KyrSubdOperationHealing, false},
                      SingleRow{"AtTheLevel", 0, KyrSubdOperationUnion, false}),
    [](const ::testing::TestParamInfo<SingleRow>& info) { return std::string(info.param.name); });
