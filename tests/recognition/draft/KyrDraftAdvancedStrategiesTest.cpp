// The two recognition strategies of the advanced draft recognizer: which one runs, when the
// geometric passes run at all, and what each needs of the body.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftAdvancedRecognizer.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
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
constexpr const char* kFirstTrace = "*** Pulling Directions Determined by Logical Recognition";

// An advanced recognizer managed on the closed unit cube; a second cube of the same factory is
// a body without live body.
class KyrDraftAdvancedStrategiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid.faces) faces_.Append(static_cast<KyrFace*>(face->GetInterface()));
    KyrTestBrep::Solid loose = other_.MakeClosedCube();
    for (KyrVqFace* face : loose.faces)
      looseFaces_.Append(static_cast<KyrFace*>(face->GetInterface()));
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    agent_ = new KyrDraftAdvancedRecognizer;
    KyrDeclarativeManifoldAgent* held = agent_;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  // Fills the agent's planar-face table with the cube's faces.
  void SortPlanarFaces() {
    KyrListPtrKyrFace none;
    KyrListPtrKyrDRepSeed found;
    ASSERT_EQ(agent_->SortFacesImplementation(none, found), 0);
    KyrOrxOutput::GetOut().ClearText();
  }
  static bool Traced(const char* text) {
    return KyrOrxOutput::GetOut().GetText().find(text) != std::string::npos;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep other_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrDraftAdvancedRecognizer* agent_ = nullptr;
  KyrListPtrKyrFace faces_;
  KyrListPtrKyrFace looseFaces_;
  KyrDRepSeedsContainer container_;
};

// A logical piece without data on a face the agent knows as planar sends nothing back: with no
// face left after the logical step the geometric passes do not run, and the face list is still
// narrowed to nothing. On a face missing from the planar table (the table not filled) the same
// piece sends its face back, and the geometric passes run on it.
TEST_F(KyrDraftAdvancedStrategiesTest, LogicalPieceWithoutData_SendsBackOnlyNonPlanarFaces) {
  // The table is empty until the first sort: the face unknown as planar comes first.
  for (bool planarTable : {false, true}) {
    SCOPED_TRACE(planarTable ? "planar face" : "face not known as planar");
    if (planarTable) SortPlanarFaces();
    KyrDraftAdvancedRecognizer* agent = agent_;
    KyrDRepSeedsContainer container;
    KyrListPtrKyrFace rep;
    rep.Append(faces_[3]);
    auto* piece = new KyrGMLiveDraftPiece(1, rep);
    piece->SetDetectionType(1);
    container.AddRecogPrimitive(piece);
    KyrOrxOutput::GetOut().ClearText();
    KyrListPtrKyrFace work;
    work.Append(faces_[3]);
    ASSERT_EQ(agent->RecognizeDraftPiecesIndividually(brep_.BodyItf(), work, container), 0);
    EXPECT_EQ(work.Size(), 0) << "the face is the piece's";
    EXPECT_EQ(Traced(kFirstTrace), !planarTable) << KyrOrxOutput::GetOut().GetText();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// With the logical step switched off ("KyrDraftRecognizerOFF", in a process of its own), the
// default strategy, which runs unless "RecognizeDraftPieceGroups" is set, fails on a body
// without live body and leaves the face list as it was; the group strategy, chosen by the
// switch or called directly, does not need the live body.
TEST_F(KyrDraftAdvancedStrategiesTest, BodyWithoutLiveBody_DefaultFailsGroupsRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto work = [&] {
    setenv("KyrDraftRecognizerOFF", "1", 1);
    KyrOrxDebugAvailableHooks::Force(1);
    SortPlanarFaces();
    int failed = 0;
    KyrListPtrKyrFace list = looseFaces_;
    if (agent_->RecognizeDraftPieces(other_.BodyItf(), list, container_) != kFailure) failed |= 1;
    if (!(list == looseFaces_)) failed |= 2;
    if (container_.GetNumberOfRecogPrimitives() != 0) failed |= 4;
    if (agent_->RecognizeDraftPiecesByGroups(other_.BodyItf(), list, container_) != 0) failed |= 8;
    setenv("RecognizeDraftPieceGroups", "1", 1);
    KyrDRepSeedsContainer byGroups;
    KyrListPtrKyrFace again = looseFaces_;
    if (agent_->RecognizeDraftPieces(other_.BodyItf(), again, byGroups) != 0) failed |= 16;
    if (!NoOwedMemberMet()) failed |= 32;
    return failed;
  };
  EXPECT_EXIT(std::exit(work()), ::testing::ExitedWithCode(0), "");
  // Exit bits: 1 the default result, 2 its face list, 4 its pieces, 8 the group strategy
  // called directly, 16 chosen by the switch, 32 a marker met.
}

}  // namespace
