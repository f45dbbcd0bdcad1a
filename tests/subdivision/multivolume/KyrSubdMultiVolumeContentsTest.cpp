// The isolation of a multi-volume whose volumes have left, which hands its free shells to the
// result body or releases them, and the emptying of a finished volume's contents.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

namespace {

using KyrSubdTest::CodeOf;

class KyrSubdMultiVolumeContentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A free shell of the factory, with a composite shell bound to it.
  KyrVqShell* NewShellWithComposite() {
    KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell);
    return shell;
  }
  // Runs `work` in a session with a configuration and `body` as the result body.
  template <typename Work>
  void InSession(KyrVqBody* body, Work&& work) {
    auto* configuration = new KyrSoftwareConfiguration();
    // Released on every way out, the session's errors included.
    struct Release {
      KyrSoftwareConfiguration* held;
      ~Release() { held->Release(); }
    } release{configuration};
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = body;
      work();
      parameters->_ContainerBody = nullptr;
    });
  }
  KyrGeoFactory factory_;
  KyrTestBrep result_{factory_};
};

TEST_F(KyrSubdMultiVolumeContentsTest, Isolate_HandsFreeShellsToTheResultOnlyIn3D) {
  for (int only3D : {0, 1}) {
    SCOPED_TRACE(only3D);
    KyrVqShell* shell = NewShellWithComposite();
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddShell(shell);
    multiVolume.SetOnly3D(only3D);
    const int before = result_.Body()->GetNbShells();
    InSession(result_.Body(), [&] { multiVolume.Isolate(); });
    EXPECT_EQ(shell->GetComposite(), nullptr);
    EXPECT_EQ(multiVolume.GetShells().GetCount(), only3D ? 0 : 1);
    EXPECT_EQ(result_.Body()->GetNbShells(), before + only3D);
  }
}

TEST_F(KyrSubdMultiVolumeContentsTest, Isolate_RefusesVolumesLeftAndA3DResultWithoutBody) {
  {
    KyrSubdMultiVolume multiVolume;
    KyrSubdVolume volume;
    multiVolume.GetVolumes().Add(&volume);
    EXPECT_EQ(CodeOf([&] { multiVolume.Isolate(); }), 0x2000du);
    multiVolume.GetVolumes().Reset();
  }
  {
    KyrVqShell* shell = NewShellWithComposite();
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddShell(shell);
    multiVolume.SetOnly3D(1);
    EXPECT_EQ(CodeOf([&] { InSession(nullptr, [&] { multiVolume.Isolate(); }); }), 0x2000du);
    EXPECT_NE(shell->GetComposite(), nullptr);
    multiVolume.SetOnly3D(0);
    InSession(nullptr, [&] { multiVolume.Isolate(); });
    EXPECT_EQ(shell->GetComposite(), nullptr);
  }
  {
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddShell(nullptr);
    EXPECT_EQ(CodeOf([&] { multiVolume.Isolate(); }), 0x2000du);
    multiVolume.GetShells().Reset();
  }
}

TEST_F(KyrSubdMultiVolumeContentsTest, TreatLowerDimContents_EmptiesTheVolume) {
  for (KyrSubdOperation operation : {KyrSubdOperationUnion, KyrSubdOperationCompatible}) {
    SCOPED_TRACE(static_cast<int>(operation));
    KyrSubdVolume volume;
    KyrSubdIntersectionSkin first;
    KyrSubdIntersectionSkin second;
    volume.LinkLowerDimContent(&first, 0);
    volume.LinkLowerDimContent(&second, 0);
    ASSERT_EQ(volume.GetLowerDimContentsCount(), 2);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = operation;
      KyrSubdMultiVolume::TreatLowerDimContents(&volume);
    });
    EXPECT_EQ(volume.GetLowerDimContentsCount(), 0);
    EXPECT_EQ(volume.GetLowerDimContents(), nullptr);  // compacted
    EXPECT_EQ(first.GetContainer(), nullptr);
    EXPECT_EQ(second.GetContainer(), nullptr);
  }
  EXPECT_EQ(CodeOf([] { KyrSubdMultiVolume::TreatLowerDimContents(nullptr); }), 0x2000du);
}

}  // namespace

namespace {

// A free shell without federator, with a composite shell: its composite is dissolved and
// deleted; a shell that may still change is then isolated (its faces leave it), a frozen one is
// not.
TEST_F(KyrSubdMultiVolumeContentsTest, Isolate_FrozenFreeShellLosesItsCompositeOnly) {
  for (const bool frozen : {false, true}) {
    SCOPED_TRACE(frozen ? "frozen" : "not frozen");
    KyrTestBrep brep(factory_);
    KyrVqShell* shell = brep.MakeOpenShell();
    ASSERT_EQ(shell->GetFederator(), nullptr);
    auto* composite = new KyrSubdCompositeShell();
    composite->SetShell(shell);
    ASSERT_EQ(shell->GetComposite(), composite);
    const int faces = shell->GetNbFaces();
    ASSERT_GT(faces, 0);
    if (frozen) shell->SetStateBits(KyrOrxObject::kFrozen1);
    KyrSubdMultiVolume multiVolume;
    multiVolume.AddShell(shell);
    InSession(result_.Body(), [&] { multiVolume.Isolate(); });
    EXPECT_EQ(shell->GetComposite(), nullptr);
    EXPECT_EQ(shell->GetNbFaces(), frozen ? faces : 0);
    EXPECT_EQ(multiVolume.GetShells().GetCount(), 1);
    if (frozen) shell->ClearStateBits(KyrOrxObject::kFrozen1);
  }
}

}  // namespace
