// The touch-down of a skin multi-volume on a body (the first step of the compatible sewing): the
// skin's free edges are laid down on the body's shells, the projections reported, the cuttings
// homogenised and the lay-down checked; a lay-down body is made when asked. The body is the unit
// cube, the skin one square in the plane x = 0.5.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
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
  // The skin: the square x = 0.5, y and z in [0, 1].
  void MakeSkin() {
    KyrVqFace* face =
        skinBrep_.MakeFace(KyrMathPoint(0.5, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
                           {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    skin_ = skinBrep_.Body()->CreateShellInContainer(3);
    skin_->AddCellImpl(face, 1);
    skinBrep_.Body()->AddDomain(static_cast<KyrDomain*>(skin_->GetInterface()), 3);
    skin_->SetTouched(false);
  }
  // Lays the skin down on the cube in a sewing session.
  Outcome TouchDown(KyrSubdBoolean layDownBody) {
    Outcome outcome;
    auto* configuration = new KyrSoftwareConfiguration();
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
        body->TouchDownTopology(skin, layDownBody, KyrSubdBooleanFalse, made, -1, nullptr);
      } catch (const KyrTopOpInError& error) {
        outcome.error = error.GetMessageId();
        outcome.diagnoses = error.GetDiagnosisCount();
      }
      outcome.occurrences = made.GetCount();
      outcome.skinTouched = skin_->IsTouched();
      outcome.bodyTouched = cube_.shells[0]->IsTouched();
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
    return outcome;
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
