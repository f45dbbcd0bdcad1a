// The toolbox's disconnection of a shell of its creation body: a cube's shell without cuttings
// comes out whole, with one skin of its six faces, in the plain and the compatible forms; a
// missing shell is a null report, a body that is not the creation body and a frozen shell are
// refused; no session stays open.

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "boolean/KyrBooleanTestJournal.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestDisc.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

class TopDisconnectShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = new KyrTopData(configuration_);
    solid_ = cube_.MakeClosedCube();
    other_.MakeClosedBox({3, 3, 3}, {4, 4, 4});
    toolbox_ = new KyrTopologicalOperator(&factory_, data_, cube_.BodyItf(), nullptr);
  }
  void TearDown() override {
    // The engine data the disconnection left on the cube.
    KyrSubdBooleanCleaner(cube_.Body(), nullptr, 0, nullptr, data_, 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    delete toolbox_;
    delete data_;
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  KyrShell* Shell() { return static_cast<KyrShell*>(solid_.shells[0]->GetInterface()); }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrTestBrep other_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrTopologicalOperator* toolbox_ = nullptr;
};

// Nothing cuts the shell: it keeps its six faces, gets one skin holding all of them, and is no
// longer marked touched; the compatible form first removes dead ends among no cuttings.
TEST_F(TopDisconnectShellTest, ShellWithoutCuttings_OneSkinOfAllItsFaces) {
  for (const int compatible : {0, 1}) {
    SCOPED_TRACE(compatible);
    toolbox_->DisconnectShell(Shell(), 1, cube_.BodyItf(), other_.BodyItf(), compatible);
    KyrVqShell* shell = solid_.shells[0];
    EXPECT_EQ(shell->GetNbFaces(), 6);
    EXPECT_FALSE(shell->IsTouched());
    KyrSubdCompositeShell* composite = shell->GetComposite();
    ASSERT_NE(composite, nullptr);
    ASSERT_EQ(composite->GetNbComponentShells(), 1);
    KyrSubdIntersectionSkin* skin = composite->GetComponents()[0]->GetSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetSharedFaces().GetCount(), 6);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    KyrSubdBooleanCleaner(cube_.Body(), nullptr, 0, nullptr, data_, 0);
  }
}

TEST_F(TopDisconnectShellTest, Refusals) {
  // A missing shell: a null report, nothing done.
  const long nulls = KyrOrxnullHooks::Count();
  toolbox_->DisconnectShell(nullptr, 1, nullptr, nullptr, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
  EXPECT_EQ(solid_.shells[0]->GetComposite(), nullptr);
  // A body given that is not the creation body.
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { toolbox_->DisconnectShell(Shell(), 1, other_.BodyItf(), nullptr, 0); }),
            0x2000du);
  // A frozen shell; the session is closed after the refusal.
  solid_.shells[0]->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { toolbox_->DisconnectShell(Shell(), 1, cube_.BodyItf(), nullptr, 0); }),
            0x2000du);
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  EXPECT_EQ(solid_.shells[0]->GetComposite(), nullptr);
}

}  // namespace

namespace {

// A disc, bounded by one closed edge, added to the cube's shell: from the level on it leaves the
// shell before the split and its deletion is journalled; below the level the shell keeps it and
// nothing is journalled.
TEST_F(TopDisconnectShellTest, FaceOfOneModelEdge_RemovedAndReportedByLevel) {
  KyrVqFace* disc = KyrTestMakeDisc(cube_, factory_, 3);
  KyrVqShell* shell = solid_.shells[0];
  shell->AddCellImpl(disc, 1);
  ASSERT_EQ(shell->GetNbFaces(), 7);
  disc->AddRef();
  struct Row {
    const char* name;
    int level;
    int faces;
    size_t deletions;
  };
  const Row rows[] = {{"Below", KyrOrxVersionLevel_RemoveUnusefulMissing - 1, 7, 0},
                      {"AtTheLevel", KyrOrxVersionLevel_RemoveUnusefulMissing, 6, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel("Orx_Versionning_Intersection_4Aretes", row.level);
    KyrOrxJournalList journal;
    toolbox_->SetJournal(&journal);
    toolbox_->DisconnectShell(Shell(), 1, cube_.BodyItf(), nullptr, 0);
    toolbox_->SetJournal(nullptr);
    EXPECT_EQ(shell->GetNbFaces(), row.faces);
    std::vector<KyrOrxJournalItem*> deletions;
    for (KyrOrxJournalItem* item : KyrBooleanTest::Items(journal))
      if (item->GetType() == KyrOrxJournal::Deletion) deletions.push_back(item);
    ASSERT_EQ(deletions.size(), row.deletions);
    if (row.deletions) {
      ASSERT_EQ(deletions[0]->GetFirstObjs().Size(), 1);
      EXPECT_EQ(deletions[0]->GetFirstObjs()[1], disc->GetInterface());
      EXPECT_EQ(deletions[0]->GetLastObjs().Size(), 0);
    }
    KyrSubdBooleanCleaner(cube_.Body(), nullptr, 0, nullptr, data_, 0);
  }
  disc->Release();
}

}  // namespace
