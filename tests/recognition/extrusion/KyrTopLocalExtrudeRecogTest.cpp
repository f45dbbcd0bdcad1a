// The local extrusion recognition operator: a box gives one-face planar caps only, which are
// never searched; the draft type's refusals.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxStream.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopLocalExtrudeRecog.h"
#include "KyrTopLocalExtrudeRecogImp.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "replay/KyrConstructionRecordsFixture.h"

namespace {
class KyrTopLocalExtrudeRecogTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    delete op_;
    configuration_->Release();
  }
  KyrTopLocalExtrudeRecogImp* Run() {
    op_ = KyrCreateTopLocalExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
    op_->SetGlobalRecog();
    EXPECT_EQ(op_->Run(), 0);
    return op_->GetImp();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrTopData data_{configuration_};
  KyrShell* shell_ = nullptr;
  KyrTopLocalExtrudeRecog* op_ = nullptr;
};

// Every cap of a box is one planar face: no ring is searched, nothing is found, and a second
// run is a null report that changes nothing.
TEST_F(KyrTopLocalExtrudeRecogTest, Box_OnePlanarFaceCapsAreNotSearched) {
  KyrTestBrep::Solid solid = brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2});
  shell_ = static_cast<KyrShell*>(solid.shells[0]->GetInterface());
  KyrTopLocalExtrudeRecogImp* imp = Run();
  EXPECT_EQ(imp->GetNbCandidateCaps(), 6);
  EXPECT_EQ(imp->GetNbExtrusionSkins(), 0);
  EXPECT_EQ(imp->GetExtrusionCount(), 0);
  EXPECT_EQ(op_->Run(), 0);
  EXPECT_TRUE(imp->HasRun());
  EXPECT_TRUE(NoOwedMemberMet());
}

// The draft type is refused outside replay mode (without its debug switch) and above 4.
TEST_F(KyrTopLocalExtrudeRecogTest, DraftType_RefusedOutsideReplayAndAboveFour) {
  KyrTestBrep::Solid solid = brep_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  shell_ = static_cast<KyrShell*>(solid.shells[0]->GetInterface());
  op_ = KyrCreateTopLocalExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
  KyrTopLocalExtrudeRecogImp* imp = op_->GetImp();
  const auto message = [](const std::function<void()>& work) -> std::string {
    try {
      work();
    } catch (const KyrError& error) {
      return error.GetMessageId();
    }
    return "";
  };
  EXPECT_EQ(message([&] { imp->SetExtrDraftType(2); }), "TopOpIntInvalidInput");
  imp->SetShInput(100);
  EXPECT_EQ(message([&] { imp->SetExtrDraftType(2); }), "");
  EXPECT_EQ(message([&] { imp->SetExtrDraftType(5); }), "TopOpIntInvalidInput");
  EXPECT_TRUE(NoOwedMemberMet());
}

// The recorded input loads back in replay mode with the faces to check, the external and the
// retriever flags; the shell is the one that holds the faces.
TEST_F(KyrTopLocalExtrudeRecogTest, Record_LoadsBackWithTheSameOptions) {
  KyrTestBrep::Solid solid = brep_.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  shell_ = static_cast<KyrShell*>(solid.shells[0]->GetInterface());
  op_ = KyrCreateTopLocalExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(solid.faces[0]->GetInterface()));
  op_->SetFacesToCheck(faces);
  op_->GetImp()->SetExternalAllowed(true);
  op_->GetImp()->SetRetriever();
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op_->GetImp()->WriteInput(out);
  EXPECT_TRUE(op_->GetImp()->IsReplayMode());
  KyrExtOrxReplay replay;
  auto* back = dynamic_cast<KyrTopLocalExtrudeRecog*>(
      KyrConstructionRecords::Load("TopLocalExtrudeRecog", out.EndWrite(), replay));
  replay.Close();
  ASSERT_NE(back, nullptr);
  KyrTopLocalExtrudeRecogImp* imp = back->GetImp();
  EXPECT_TRUE(imp->IsReplayMode());
  EXPECT_FALSE(imp->IsGlobal());
  EXPECT_EQ(imp->GetFacesToCheck().Size(), 1);
  EXPECT_TRUE(imp->IsExternalAllowed());
  EXPECT_TRUE(imp->IsRetriever());
  delete back;
  EXPECT_TRUE(NoOwedMemberMet());
}
// A replayed run with the debug skin mode 1 (in a process of its own) colours each candidate
// cap of a box in a colour of its own, each derived from the one before, and gathers them into
// a debug body that is not the operator's result.
TEST_F(KyrTopLocalExtrudeRecogTest, ReplayedRun_DebugBodyOfTheCandidateCaps) {
  const auto work = [&] {
    setenv("KyrRecog_DSkMode", "1", 1);
    KyrOrxDebugAvailableHooks::Force(1);
    KyrTestBrep::Solid solid = brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2});
    shell_ = static_cast<KyrShell*>(solid.shells[0]->GetInterface());
    op_ = KyrCreateTopLocalExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
    op_->GetImp()->SetShInput(100);
    op_->SetGlobalRecog();
    int failed = op_->Run() == 0 ? 0 : 1;
    if (op_->GetImp()->GetNbCandidateCaps() != 6) failed |= 2;
    const int expected[6][3] = {{1, 1, 1},  {2, 3, 4},  {3, 5, 7},
                                {4, 7, 10}, {5, 9, 13}, {6, 11, 16}};
    std::set<std::vector<int>> wanted, seen;
    for (const auto& colour : expected) wanted.insert({colour[0], colour[1], colour[2]});
    for (KyrVqFace* face : solid.faces) {
      int r = -1, g = -1, b = -1;
      face->GetColor(r, g, b);
      seen.insert({r, g, b});
    }
    if (seen != wanted) failed |= 4;
    if (op_->GetImp()->GetResult() != nullptr) failed |= 8;
    if (!NoOwedMemberMet()) failed |= 16;
    return failed;
  };
  EXPECT_EXIT(std::exit(work()), ::testing::ExitedWithCode(0), "");
  // Exit bits: 1 the run, 2 the caps, 4 the colours, 8 a result set, 16 a marker met.
}
// A run given neither the global flag nor faces to check is not refused: it classifies no face
// and finds nothing; a record of version 7 does not load.
TEST_F(KyrTopLocalExtrudeRecogTest, NoFacesAndNewerRecord_NothingFoundNothingLoaded) {
  KyrTestBrep::Solid solid = brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2});
  shell_ = static_cast<KyrShell*>(solid.shells[0]->GetInterface());
  op_ = KyrCreateTopLocalExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
  EXPECT_EQ(op_->Run(), 0);
  KyrTopLocalExtrudeRecogImp* imp = op_->GetImp();
  EXPECT_TRUE(imp->HasRun());
  EXPECT_EQ(imp->GetNbExtrusionSkins(), 0);
  EXPECT_EQ(imp->GetExtrusionCount(), 0);

  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  imp->KyrExtTopOperator::WriteInput(out);
  out.OpenWriteStreamHeader(1);
  out.WriteShort(7, "iVersion");
  out.CloseWriteStreamHeader();
  KyrExtOrxReplay replay;
  KyrOrxOperator* back =
      KyrConstructionRecords::Load("TopLocalExtrudeRecog", out.EndWrite(), replay);
  replay.Close();
  EXPECT_EQ(back, nullptr);
  delete back;
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
