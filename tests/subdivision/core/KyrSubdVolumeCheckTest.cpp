// The engine volume's checker and cleaner.

#include <gtest/gtest.h>

#include <string>

#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestVolumeFindings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestDiagnoses.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrSubdTest::CodeOf;

constexpr unsigned kAbort = 0x2000d;

class VolumeCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    volume_.SetModelVolume(KyrTestModel::Make(factory_, &KyrVqVolume::CreationOrx)->CastToVolume());
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrVqShell* NewShell() {
    return static_cast<KyrVqShell*>(KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx));
  }
  static std::string Trace() { return KyrOrxOutput::GetOut().GetText(); }
  // The message numbers of the diagnoses collected in `check`.
  static std::vector<int> Numbers(KyrSubdCheckParameters& check) {
    return KyrTestDiagnoses::MessageNumbersOf(check);
  }
  KyrGeoFactory factory_;
  KyrSubdVolume volume_;
};

// A volume whose only shell is inner: its first diagnosis is 26, and a check that stops at the
// first diagnosis goes no further.
TEST_F(VolumeCheck, OnlyShellInner_Diagnosis26) {
  KyrVqShell* shell = NewShell();
  volume_.AddInnerShell(shell, 1);
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  check.SetFullCheckMode(KyrSubdBooleanFalse);
  volume_._SubdCheck(&check);
  EXPECT_EQ(Numbers(check), std::vector<int>{26});
  volume_.RemoveShell(shell);
}

// No shell at all: diagnosis 25 when it stops the check, the engine error otherwise.
TEST_F(VolumeCheck, NoShell_Diagnosis25OrTheEngineError) {
  KyrSubdCheckParameters stopping(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  stopping.SetFullCheckMode(KyrSubdBooleanFalse);
  volume_._SubdCheck(&stopping);
  EXPECT_EQ(Numbers(stopping), std::vector<int>{25});

  KyrSubdCheckParameters full(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  EXPECT_EQ(CodeOf([&] { volume_._SubdCheck(&full); }), kAbort);
  EXPECT_EQ(Numbers(full), std::vector<int>{25});
  EXPECT_EQ(CodeOf([&] { volume_._SubdCheck(nullptr); }), kAbort);
}

// The cleaner on a volume that holds nothing: TRUE in every mode, nothing written.
TEST_F(VolumeCheck, Cleaner_CleanVolumeWritesNothing) {
  for (int mode : {-1, 1, 0}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(volume_.SubdCleaner(mode, nullptr), KyrSubdBooleanTrue);
    EXPECT_EQ(Trace(), "");
  }
}

// Leftover contents: the report mode writes one line each and keeps them; the clean mode
// empties both arrays and hands the lower-dimension contents over once each.
TEST_F(VolumeCheck, Cleaner_LeftoverContentsReportedThenCleaned) {
  KyrSubdTest::Occurrence iso("iso", 3);
  KyrSubdTest::Occurrence lower("lower", 2);
  volume_.LinkIsoDimContent(&iso, 0);
  volume_.LinkLowerDimContent(&lower, 0);
  const int tag = volume_.GetVqVolume()->GetTag();

  EXPECT_EQ(volume_.SubdCleaner(-1, nullptr), KyrSubdBooleanFalse);
  EXPECT_EQ(Trace(), " **** SubdCleaner : Volume [" + std::to_string(tag) +
                         "] remains Iso Dim \n **** SubdCleaner : Volume [" + std::to_string(tag) +
                         "] remains 1 Lower Dim \n");
  EXPECT_EQ(volume_.GetIsoDimContentsCount(), 1);
  EXPECT_EQ(volume_.GetLowerDimContentsCount(), 1);

  KyrSubdArrayOccurenceP handed;
  handed.Add(&lower);
  EXPECT_EQ(volume_.SubdCleaner(1, &handed), KyrSubdBooleanFalse);
  EXPECT_EQ(volume_.GetIsoDimContentsCount(), 0);
  EXPECT_EQ(volume_.GetLowerDimContentsCount(), 0);
  EXPECT_EQ(handed.GetCount(), 1);
  EXPECT_EQ(volume_.SubdCleaner(1, nullptr), KyrSubdBooleanTrue);
  iso.SetContainer(nullptr);
  lower.SetContainer(nullptr);
  iso.UnSetContainedInSomeDimContentsWithoutControl();
  lower.UnSetContainedInSomeDimContentsWithoutControl();
}

}  // namespace

// A composite volume left on the first shell is a leftover: the report mode names it, and every
// mode takes it off its composite shells and deletes it (the shell's own cleaner then reports
// or removes the composite shell).
TEST_F(VolumeCheck, Cleaner_LeftoverCompositeVolumeGoesInEveryMode) {
  KyrVqShell* shell = NewShell();
  volume_.AddInsideShell(shell);
  auto* composite = new KyrSubdCompositeShell();
  composite->SetShell(shell);
  const std::string line = " **** SubdCleaner : Volume [" +
                           std::to_string(volume_.GetVqVolume()->GetTag()) +
                           "] remains Composite Volume\n";
  // Its component shells are counted through the shells' composite shells.
  EXPECT_EQ(volume_.GetNbComponentShells(), 0);
  for (int mode : {-1, 0, 1}) {
    SCOPED_TRACE(mode);
    KyrOrxOutput::GetOut().ClearText();
    auto* left = new KyrSubdCompositeVolume();
    left->SetOuterShell(composite, KyrSubdBooleanTrue);
    EXPECT_EQ(volume_.SubdCleaner(mode, nullptr), KyrSubdBooleanFalse);
    EXPECT_EQ(Trace().rfind(line, 0) == 0, mode == -1) << Trace();
    if (mode == 1) break;
    EXPECT_EQ(composite->GetVolume(), nullptr);
  }
  // The clean mode took the composite shell too: a shell without one cannot be counted.
  EXPECT_EQ(shell->GetComposite(), nullptr);
  EXPECT_EQ(CodeOf([&] { volume_.GetNbComponentShells(); }), kAbort);
  volume_.RemoveShell(shell);
}

using KyrSubdTest::FullCheckFindings;

// The shells of closed boxes checked in volumes of their own or gathered in the fixture's
// volume, every diagnosis collected; the boxes' checks run with the engine's factory.
class VolumeShellsCheck : public VolumeCheck {
 protected:
  void SetUp() override {
    VolumeCheck::SetUp();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    VolumeCheck::TearDown();
  }
  KyrTestBrep brep_{factory_};
};

// A closed cube's own volume: its outer shell is oriented as its rays find it and holds no other
// shell, so nothing is diagnosed.
TEST_F(VolumeShellsCheck, ClosedCube_NothingDiagnosed) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  EXPECT_EQ(FullCheckFindings(factory_, *cube.volumes[0]->GetSubdVolume()),
            std::vector<std::string>{});
}

// The cube's shell as the only, inner, shell of a volume: diagnosis 26 on the first shell, then
// the shell's checks go on and find its orientation wrong for an inner shell (27).
TEST_F(VolumeShellsCheck, OnlyShellInner_NotOuterThenItsOrientation) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  volume_.AddInnerShell(shell, 1);
  EXPECT_EQ(FullCheckFindings(factory_, volume_),
            (std::vector<std::string>{"26:External shell is not outer", "27:"}));
  volume_.RemoveShell(shell);
}

// Two boxes apart, both outer shells of one volume: each, checked against the other, finds it
// outer (26 "Internal Shell has outer location") and not inside itself (26).
TEST_F(VolumeShellsCheck, TwoOuterShells_EachFindsTheOtherOuterAndOutside) {
  KyrTestBrep::Solid first = brep_.MakeClosedCube();
  KyrTestBrep::Solid second = brep_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  volume_.AddOuterShell(first.shells[0], 1);
  volume_.AddOuterShell(second.shells[0], 1);
  EXPECT_EQ(FullCheckFindings(factory_, volume_),
            (std::vector<std::string>{"26:Internal Shell has outer location",
                                      "26:", "26:Internal Shell has outer location", "26:"}));
  // Stopping at the first diagnosis, the check ends on the first of them.
  KyrSubdCheckParameters stopping(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  stopping.SetFullCheckMode(KyrSubdBooleanFalse);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    volume_._SubdCheck(&stopping);
  });
  configuration->Release();
  EXPECT_EQ(Numbers(stopping), std::vector<int>{26});
  // The composite shells made for the check are gone.
  EXPECT_EQ(first.shells[0]->GetComposite(), nullptr);
  EXPECT_EQ(second.shells[0]->GetComposite(), nullptr);
  volume_.RemoveShell(first.shells[0]);
  volume_.RemoveShell(second.shells[0]);
}
