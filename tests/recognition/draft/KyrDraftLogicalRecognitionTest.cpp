// The logical recognition step of the draft recognizer: what it leaves of the face list it is
// given, with and without the switch that stops it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftLogicalRecognition.h"
#include "KyrDraftRecognizer.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrGMLiveDraftPortion.h"

namespace {

constexpr long kFailure = static_cast<long>(0x80004005L);

// A draft recognizer managed on the closed unit cube, the cube's faces in order, and a container
// that already holds a piece on the third face.
class KyrDraftLogicalRecognitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid.faces) faces_.Append(static_cast<KyrFace*>(face->GetInterface()));
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    agent_ = new KyrDraftRecognizer;
    KyrDeclarativeManifoldAgent* held = agent_;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    KyrListPtrKyrFace rep;
    rep.Append(faces_[3]);
    container_.AddRecogPrimitive(new KyrGMLiveDraftPiece(1, rep));
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
  }
  // The faces of the cube but the third, in their order.
  KyrListPtrKyrFace AllButTheSeeded() const {
    KyrListPtrKyrFace expected;
    for (int i = 1; i <= faces_.Size(); ++i)
      if (i != 3) expected.Append(faces_[i]);
    return expected;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrDraftRecognizer* agent_ = nullptr;
  KyrListPtrKyrFace faces_;
  KyrDRepSeedsContainer container_;
};

// Faces on no draft surface make no piece; the faces that seeds of the container already
// represent leave the list, the others keep their order.
TEST_F(KyrDraftLogicalRecognitionTest, FacesOfSeedsLeaveTheListTheOthersKeepTheirOrder) {
  KyrListPtrKyrFace work = faces_;
  ASSERT_EQ(agent_->RecognizeDraftPieces(brep_.BodyItf(), work, container_), 0);
  EXPECT_EQ(work, AllButTheSeeded());
  KyrListPtrKyrDRepSeed seeds;
  container_.GetRecogPrimitives(seeds);
  EXPECT_EQ(seeds.Size(), 1) << "no face of the cube lies on a draft surface";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With "Stop_Logical_Recognition" set (read once per process: the run is in a process of its
// own) recognition makes nothing and the list loses only the faces already represented.
TEST_F(KyrDraftLogicalRecognitionTest, StopSwitch_OnlyTheRepresentedFacesLeaveTheList) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto work = [&] {
    setenv("Stop_Logical_Recognition", "1", 1);
    KyrOrxDebugAvailableHooks::Force(1);
    KyrListPtrKyrFace list = faces_;
    int failed = agent_->RecognizeDraftPieces(brep_.BodyItf(), list, container_) == 0 ? 0 : 1;
    if (!(list == AllButTheSeeded())) failed |= 2;
    KyrListPtrKyrDRepSeed seeds;
    container_.GetRecogPrimitives(seeds);
    if (seeds.Size() != 1) failed |= 4;
    // Stopped, the run does not even look at its body.
    KyrDraftLogicalRecognition stopped(configuration_, nullptr, faces_, 0.01, nullptr, nullptr,
                                       container_);
    if (stopped.Run() != 0) failed |= 8;
    return failed;
  };
  EXPECT_EXIT(std::exit(work()), ::testing::ExitedWithCode(0), "");
  // Exit bits: 1 the result, 2 the face list, 4 the seeds, 8 the stopped run.
}

// Without a body, or without a manager for the agent, the run fails and makes nothing.
TEST_F(KyrDraftLogicalRecognitionTest, MissingBodyOrManager_Fails) {
  KyrDraftLogicalRecognition noBody(configuration_, nullptr, faces_, 0.01, nullptr, nullptr,
                                    container_);
  EXPECT_EQ(noBody.Run(), kFailure);
  KyrDraftRecognizer alone;
  KyrListPtrKyrFace work = faces_;
  EXPECT_EQ(alone.RecognizeDraftPieces(brep_.BodyItf(), work, container_), kFailure);
  EXPECT_EQ(work, faces_);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
