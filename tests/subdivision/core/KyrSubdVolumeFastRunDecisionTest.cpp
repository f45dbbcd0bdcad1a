// The position of faces against a volume under a fast run: a face found on the boundary is
// decided by the context from the old run, when the context is active and not building.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrContextForFastRun.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrString.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

namespace {

// A context whose decision after a boundary answer is given by the test, and that counts the
// questions and records the faces of the first.
class DecidingContext : public KyrSubdContextForFastRunExt {
 public:
  KyrString GetType() override { return "TestSubdContext"; }
  void RetrieveOperandShells(short, KyrListPtrKyrShell&) override {}
  int TakeADecisionAfterBoundaryPtVolume(KyrSubdBoundingFace* face,
                                         KyrSubdBoundingFace* hit) override {
    if (++asked == 1) {
      askedFace = face;
      hitFace = hit;
    }
    return decision;
  }
  int decision = KyrSubdPositionRemove;
  int asked = 0;
  KyrSubdBoundingFace* askedFace = nullptr;
  KyrSubdBoundingFace* hitFace = nullptr;
};

struct DecisionRow {
  const char* name;
  KyrFastRunStatus status;
  bool building;
  int decision;
  KyrSubdPosition position;
  bool asked;
};
void PrintTo(const DecisionRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdVolumeFastRunDecisionTest : public ::testing::TestWithParam<DecisionRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

// The faces of the box itself lie on its boundary: every point found on them is BOUNDARY.
TEST_P(KyrSubdVolumeFastRunDecisionTest,
       CalculateFacesPosition_ABoundaryFaceIsDecidedByTheContext) {
  const DecisionRow& row = GetParam();
  KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrSubdVolume* volume = box.volumes[0]->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  KyrSubdArrayOccurenceP faces;
  for (KyrVqFace* face : box.faces) faces.Add(face->GetSubdFace());
  auto* context = new DecidingContext();
  context->SetStatus(row.status);
  context->SetBuildingMode(row.building);
  context->decision = row.decision;
  KyrSubdPosition position = KyrSubdPositionUnset;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_ContextForFastRun = context;
    position = volume->CalculateFacesPosition(faces);
    parameters->_ContextForFastRun = nullptr;
  });
  EXPECT_EQ(position, row.position);
  if (row.asked) {
    // A decision ends the walk at the first face; without one every face is asked.
    EXPECT_EQ(context->asked, row.position == KyrSubdPositionBoundary ? faces.GetCount() : 1);
    EXPECT_EQ(context->askedFace, static_cast<KyrSubdBoundingFace*>(box.faces[0]->GetSubdFace()));
    EXPECT_NE(context->hitFace, nullptr) << "the face the ray found the point on";
  } else {
    EXPECT_EQ(context->asked, 0);
  }
  context->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, KyrSubdVolumeFastRunDecisionTest,
    ::testing::Values(DecisionRow{"ActiveRemoves", KyrFastRunPossible, false, KyrSubdPositionRemove,
                                  KyrSubdPositionRemove, true},
                      DecisionRow{"ActiveKeeps", KyrFastRunPossible, false, KyrSubdPositionKeep,
                                  KyrSubdPositionKeep, true},
                      DecisionRow{"UndecidedFallsBackToSamples", KyrFastRunPossible, false,
                                  KyrSubdPositionBoundary, KyrSubdPositionBoundary, true},
                      DecisionRow{"InactiveIsNotAsked", KyrFastRunImpossible, false,
                                  KyrSubdPositionRemove, KyrSubdPositionBoundary, false},
                      DecisionRow{"BuildingIsNotAsked", KyrFastRunPossible, true,
                                  KyrSubdPositionRemove, KyrSubdPositionBoundary, false}),
    [](const ::testing::TestParamInfo<DecisionRow>& info) { return std::string(info.param.name); });
