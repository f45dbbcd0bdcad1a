// The local extrusion recognition operator: a box gives one-face planar caps only, which are
// never searched; the draft type's refusals.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrVqFace.h"
#include "KyrGeoFactory.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopLocalExtrudeRecog.h"
#include "KyrTopLocalExtrudeRecogImp.h"
#include "KyrVqShell.h"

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
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrExtOrxReplay::SetStreamReplay(in, &replay);
  KyrOrxReplayLoader loader =
      KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "TopLocalExtrudeRecog");
  ASSERT_NE(loader, nullptr);
  auto* back = dynamic_cast<KyrTopLocalExtrudeRecog*>(loader(in));
  KyrExtOrxReplay::SetStreamReplay(in, nullptr);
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
}  // namespace
