// The touch-down of a skin multi-volume on a body (the first step of the compatible sewing): the
// skin's free edges are laid down on the body's shells, the projections reported, the cuttings
// homogenised and the lay-down checked; a lay-down body is made when asked. The body is the unit
// cube, the skin one square in the plane x = 0.5.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

struct Outcome {
  int occurrences = -1;
  std::string error;
  int diagnoses = 0;
  bool skinTouched = false;
  bool bodyTouched = false;
};

class KyrSubdMultiVolumeTouchDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = trimming_.MakeClosedCube();
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static constexpr const char* kLevelName =
      "Orx_Versionning_MissedProjection_NoJunctionStatus, Orx_Versionning_SewSkin_via_Disco3D";
  struct Inputs {
    KyrSubdBoolean layDownBody = KyrSubdBooleanFalse;
    double tolerance = -1;
    int level = -2;                // the level of the touch-down's behaviours (-2: the newest)
    KyrVqShell* watched = nullptr; // a body shell whose touched mark is read afterwards
  };
  struct Result {
    Outcome outcome;
    double threshold = -2;  // the session's lay-down tolerance afterwards
    bool watchedTouched = false;
  };
  // The skin: the square x = 0.5, y in [0, 1], z in [z0, z1].
  void MakeSkinSquare(double z0, double z1) {
    const double h = z1 - z0;
    KyrVqFace* face =
        skinBrep_.MakeFace(KyrMathPoint(0.5, 0, z0), KyrMathVector(0, 1, 0),
                           KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, h}, {0, h}}});
    skin_ = skinBrep_.Body()->CreateShellInContainer(3);
    skin_->AddCellImpl(face, 1);
    skinBrep_.Body()->AddDomain(static_cast<KyrDomain*>(skin_->GetInterface()), 3);
    skin_->SetTouched(false);
  }
  // The skin: the rectangle x = 0.5, y in [0, 1] and z in [0, `top`] (the square by default).
  void MakeSkin(double top = 1) { MakeSkinSquare(0, top); }
  // Lays the skin down on the cube in a sewing session with `inputs`.
  Result TouchDownWith(const Inputs& inputs) {
    Result result;
    auto* configuration = new KyrSoftwareConfiguration();
    if (inputs.level != -2) configuration->SetOrxLevel(kLevelName, inputs.level);
    KyrSubdGarbageCollector collector;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_GarbageCollector = &collector;
      parameters->_OperationType = KyrSubdOperationSewing;
      parameters->_CouplingCriterion = &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
      parameters->_ContainerBody = skinBrep_.Body();
      auto* body = new KyrSubdMultiVolume();
      auto* skin = new KyrSubdMultiVolume();
      body->FillWithBody(trimming_.Body());
      skin->FillWithBody(skinBrep_.Body());
      KyrSubdArrayOccurenceP made(4);
      try {
        body->TouchDownTopology(skin, inputs.layDownBody, KyrSubdBooleanFalse, made,
                                inputs.tolerance, nullptr);
      } catch (const KyrTopOpInError& error) {
        result.outcome.error = error.GetMessageId();
        result.outcome.diagnoses = error.GetDiagnosisCount();
      }
      result.outcome.occurrences = made.GetCount();
      result.outcome.skinTouched = skin_->IsTouched();
      result.outcome.bodyTouched = cube_.shells[0]->IsTouched();
      result.threshold = parameters->_TouchDownThreshold;
      result.watchedTouched = inputs.watched && inputs.watched->IsTouched();
      body->Destroy();
      skin->Destroy();
      KyrSubdOccurence* gone = body;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
      gone = skin;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
      parameters->_ContainerBody = nullptr;
      parameters->_GarbageCollector = nullptr;
    });
    configuration->Release();
    return result;
  }
  // Lays the skin down on the cube in a sewing session, making the lay-down body when
  // `layDownBody`.
  Outcome TouchDown(KyrSubdBoolean layDownBody) {
    Inputs inputs;
    inputs.layDownBody = layDownBody;
    return TouchDownWith(inputs).outcome;
  }

  KyrGeoFactory factory_;
  KyrTestBrep trimming_{factory_};
  KyrTestBrep skinBrep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqShell* skin_ = nullptr;
};

// A skin whose four free edges lie on four faces of the cube is laid down whole: one result per
// free edge, both shells touched, no error and no lay-down body unless one is asked for.
TEST_F(KyrSubdMultiVolumeTouchDownTest, SkinAcrossTheCube_LaidDownWhole) {
  MakeSkin();
  const int bodies = KyrTestBodiesIn(factory_);
  const Outcome outcome = TouchDown(KyrSubdBooleanFalse);
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.occurrences, 4);
  EXPECT_TRUE(outcome.skinTouched);
  EXPECT_TRUE(outcome.bodyTouched);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies);
}

// A skin that rises above the cube (z up to 2) lies on it only in part: its top edge and the
// upper halves of its sides are left off the body, so the lay-down is refused as incomplete,
// with one diagnosis located on the lay-down body, which stays in the factory.
TEST_F(KyrSubdMultiVolumeTouchDownTest, SkinPartlyOffTheCube_RefusedAsIncomplete) {
  MakeSkin(2);
  const int bodies = KyrTestBodiesIn(factory_);
  const Outcome outcome = TouchDown(KyrSubdBooleanFalse);
  EXPECT_EQ(outcome.error, "TopObInBoolIncompleteLayDown_ERR_4504");
  EXPECT_EQ(outcome.diagnoses, 1);
  EXPECT_TRUE(outcome.skinTouched);
  EXPECT_TRUE(outcome.bodyTouched);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
}

// Asked for, the lay-down body (the laid-down scars made into wires) stays in the factory.
TEST_F(KyrSubdMultiVolumeTouchDownTest, LayDownBodyAsked_MadeInTheFactory) {
  MakeSkin();
  const int bodies = KyrTestBodiesIn(factory_);
  const Outcome outcome = TouchDown(KyrSubdBooleanTrue);
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.occurrences, 4);
  EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
}

}  // namespace

namespace {

// The touch-down with the sewing's other inputs: its tolerance, the level of its behaviours, a
// skin apart from the cube, a second volume in the body.
class KyrSubdMultiVolumeTouchDownInputsTest : public KyrSubdMultiVolumeTouchDownTest {};

// A negative tolerance keeps the engine's lay-down tolerance; a given one replaces it, and one
// below the factory's resolution is raised to the resolution only from
// Projection_UnderResolutionTolerance on. The session keeps the tolerance used. (Each run of the
// touch-down consumes the skin: one run per case.)
struct ToleranceCase {
  const char* name;
  int tolerance;  // -1 negative, 0 twice the resolution, 1 a tenth of the resolution
  bool older;     // below Projection_UnderResolutionTolerance
};
void PrintTo(const ToleranceCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdTouchDownToleranceTest : public KyrSubdMultiVolumeTouchDownInputsTest,
                                      public ::testing::WithParamInterface<ToleranceCase> {};

TEST_P(KyrSubdTouchDownToleranceTest, DefaultGivenOrRaisedToTheResolution) {
  const ToleranceCase& c = GetParam();
  ASSERT_GE(KyrOrxVersionLevel_Projection_UnderResolutionTolerance - 1,
            KyrOrxVersionLevel_Projection_ProjEdgeEdge)
      << "the older level must still record the tolerance";
  const double standard = KyrSubdGetLayDownTolerance();
  const double resolution = factory_.GetResolution();
  Inputs inputs;
  double used = standard;
  if (c.tolerance == 0) inputs.tolerance = used = 2 * resolution;
  if (c.tolerance == 1) {
    inputs.tolerance = resolution / 10;
    used = c.older ? resolution / 10 : resolution;
  }
  if (c.older) inputs.level = KyrOrxVersionLevel_Projection_UnderResolutionTolerance - 1;
  MakeSkin();
  const Result result = TouchDownWith(inputs);
  EXPECT_EQ(result.outcome.error, "");
  EXPECT_DOUBLE_EQ(result.threshold, used);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdTouchDownToleranceTest,
    ::testing::Values(ToleranceCase{"Negative", -1, false}, ToleranceCase{"Given", 0, false},
                      ToleranceCase{"UnderTheResolution", 1, false},
                      ToleranceCase{"UnderTheResolutionOlder", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A skin just above the cube: with the default tolerance, or the default given, the boxes do not
// meet and nothing can be laid down; a tolerance that exceeds the default by more than the gap
// widens the boxes enough for the lay-down to be tried.
class KyrSubdTouchDownMarginTest : public KyrSubdMultiVolumeTouchDownInputsTest,
                                   public ::testing::WithParamInterface<int> {};

TEST_P(KyrSubdTouchDownMarginTest, WidenedByTheExtraTolerance) {
  const double standard = KyrSubdGetLayDownTolerance();
  const double gap = 0.01;
  MakeSkinSquare(1 + gap, 2);
  Inputs inputs;
  if (GetParam() == 1) inputs.tolerance = standard;
  if (GetParam() == 2) inputs.tolerance = standard + 2 * gap;
  const std::string error = TouchDownWith(inputs).outcome.error;
  if (GetParam() == 2) {
    EXPECT_NE(error, "TopObInBoolNoLayDown_ERR_4509");
  } else {
    EXPECT_EQ(error, "TopObInBoolNoLayDown_ERR_4509");
  }
}

std::string MarginCaseName(const ::testing::TestParamInfo<int>& info) {
  const char* names[] = {"Default", "DefaultGiven", "Wider"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Tolerances, KyrSubdTouchDownMarginTest, ::testing::Values(0, 1, 2),
                         MarginCaseName);

// A second volume of the body inside the cube whose box meets the skin's, though no free edge
// of the skin lies on it: its shell is marked touched only from MultiVolume_TouchedNonSew up to
// SewSkin_DontTouchShellByBBox.
class KyrSubdTouchDownUnlaidShellTest : public KyrSubdMultiVolumeTouchDownInputsTest,
                                        public ::testing::WithParamInterface<int> {};

TEST_P(KyrSubdTouchDownUnlaidShellTest, TouchedOnlyBetweenTheLevels) {
  ASSERT_LT(KyrOrxVersionLevel_MultiVolume_TouchedNonSew,
            KyrOrxVersionLevel_SewSkin_DontTouchShellByBBox);
  const int levels[] = {KyrOrxVersionLevel_MultiVolume_TouchedNonSew - 1,
                        KyrOrxVersionLevel_SewSkin_DontTouchShellByBBox - 1,
                        KyrOrxVersionLevel_SewSkin_DontTouchShellByBBox};
  KyrTestBrep::Solid inner =
      trimming_.MakeClosedBox(KyrMathPoint(0.4, 0.2, 0.2), KyrMathPoint(0.6, 0.8, 0.8));
  MakeSkin();
  inner.shells[0]->SetTouched(false);
  Inputs inputs;
  inputs.level = levels[GetParam()];
  inputs.watched = inner.shells[0];
  const Result result = TouchDownWith(inputs);
  EXPECT_EQ(result.outcome.error, "");
  EXPECT_EQ(result.watchedTouched, GetParam() == 1);
}

std::string UnlaidCaseName(const ::testing::TestParamInfo<int>& info) {
  const char* names[] = {"Below", "Between", "FromTheSecondLevel"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrSubdTouchDownUnlaidShellTest, ::testing::Values(0, 1, 2),
                         UnlaidCaseName);

}  // namespace
