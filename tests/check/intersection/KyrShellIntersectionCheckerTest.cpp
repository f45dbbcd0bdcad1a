// The shell intersection checker on real bodies: two overlapping boxes cross (with face-face
// diagnoses in diagnosis mode), two boxes apart do not; the choice of shells and its refusals,
// the stop at the first finding, the dump, and the input record replayed.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCheckDiagnosis.h"
#include "KyrDomain.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCheckerFixture.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrShellIntersectionChecker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestReplayedInput.h"
#include "KyrTopData.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqShellIntersectionChecker.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::SubdCodeOf;

KyrShell* Itf(KyrVqShell* shell) { return static_cast<KyrShell*>(shell->GetInterface()); }

class KyrShellIntersectionCheckerFixture : public KyrIntersectionCheckerFixture {
 protected:
  KyrShellIntersectionChecker* Make() {
    KyrShellIntersectionChecker* checker =
        KyrCreateShellIntersectionChecker(&factory_, data_.get(), brep_.BodyItf());
    if (checker) made_.push_back(checker);
    return checker;
  }
  // The boxes [0, 2]^3 and [1, 3]^3 (they overlap) and, when asked, [5, 6]^3 apart from both.
  void Boxes(bool third = false) {
    const KyrTestBrep::Solid first =
        brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    shells_.push_back(first.shells[0]);
    volume_ = first.volumes[0];
    shells_.push_back(brep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3)).shells[0]);
    if (third)
      shells_.push_back(
          brep_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6)).shells[0]);
  }
  std::vector<KyrVqShell*> shells_;
  KyrVqVolume* volume_ = nullptr;  // the volume of the first box
};

using KyrShellIntersectionCheckerRun = KyrShellIntersectionCheckerFixture;

// Two overlapping boxes: the pair crosses, each box alone does not; in diagnosis mode the
// engine's check leaves face-face intersection diagnoses between faces of the two shells.
TEST_F(KyrShellIntersectionCheckerRun, OverlappingBoxes_CrossWithFaceFaceDiagnoses) {
  Boxes();
  KyrShellIntersectionChecker* checker = Make();
  ASSERT_NE(checker, nullptr);
  checker->SetDiagnosisMode(1);
  EXPECT_EQ(checker->Run(), 1);
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  KyrVqShellIntersectionChecker* ext = checker->GetShellIntersectionCheckerExtensible();
  ASSERT_EQ(ext->GetShells().GetCount(), 2);
  EXPECT_EQ(ext->GetSelfIntersectionStatus()[0], KyrSubdBooleanFalse);
  EXPECT_EQ(ext->GetSelfIntersectionStatus()[1], KyrSubdBooleanFalse);
  ASSERT_EQ(ext->GetIntersectedShells().GetCount(), 2);
  ASSERT_GT(checker->GetNbDiagnoses(), 0);
  for (int i = 0; i < checker->GetNbDiagnoses(); ++i)
    EXPECT_TRUE(checker->GetDiagnosis(i)->IsATypeOf(4)) << i;
  const std::string dump = Dump(checker);
  EXPECT_NE(dump.find(" * Shells to check:\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("faces)  Not Self Intersecting\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find(" * Intersected shells:\n      "), std::string::npos) << dump;
  EXPECT_TRUE(NoOwedMemberMet());
}

// In topological-result mode the crossing of the two boxes is built into the result body,
// which GetResult gives out.
TEST_F(KyrShellIntersectionCheckerRun, OverlappingBoxes_CrossingBuiltIntoTheResult) {
  Boxes();
  KyrShellIntersectionChecker* checker = Make();
  checker->SetDiagnosisMode(1);
  checker->Run();
  ASSERT_EQ(checker->GetLogicalResult(), 1);
  KyrBody* result = checker->GetResult();
  ASSERT_NE(result, nullptr);
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result);
  ASSERT_NE(vq, nullptr);
  EXPECT_GT(vq->GetNbDomains(), 0);

  EXPECT_TRUE(NoOwedMemberMet());
}

// Two boxes apart from each other: nothing crosses, and no diagnosis is made.
TEST_F(KyrShellIntersectionCheckerRun, BoxesApart_DoNotCross) {
  brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  brep_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  KyrShellIntersectionChecker* checker = Make();
  checker->SetDiagnosisMode(1);
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 0);
  EXPECT_EQ(checker->GetNbDiagnoses(), 0);
  EXPECT_EQ(checker->GetShellIntersectionCheckerExtensible()->GetIntersectedShells().GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With the full-check mode FALSE and three shells of which the first two cross, the pair (1, 3)
// is skipped after the finding but the pair (2, 3) is still checked; all shells of the body are
// checked when none is given.
TEST_F(KyrShellIntersectionCheckerRun, FirstFindingEndsOnlyItsInnerLoop) {
  Boxes(true);
  KyrShellIntersectionChecker* checker = Make();
  checker->SetFullCheckMode(0);
  checker->SetCheckOnlyDomainsIntersection();
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  KyrVqShellIntersectionChecker* ext = checker->GetShellIntersectionCheckerExtensible();
  EXPECT_EQ(ext->GetShells().GetCount(), 3);
  EXPECT_EQ(ext->GetIntersectedShells().GetCount(), 2);
  EXPECT_EQ(ext->GetSelfIntersectionStatus().GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A shell of two faces crossing each other (the planes z = 0.5 and x = 0.5 over a square) crosses
// itself. With the full-check mode FALSE, a self-intersecting first shell ends the
// self-intersection loop: the shells after it stay not checked; the pairs are still checked.
TEST_F(KyrShellIntersectionCheckerRun, SelfIntersectingFirstShell_EndsTheSelfIntersectionLoop) {
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const std::vector<std::pair<double, double>> square = {{-1, -1}, {2, -1}, {2, 2}, {-1, 2}};
  auto shell = [&](const std::vector<std::array<KyrMathVector, 3>>& faces) {
    KyrVqShell* made = brep_.Body()->CreateShellInContainer(3);
    for (const auto& f : faces)
      made->AddCellImpl(
          brep_.MakeFace(KyrMathPoint(f[0].GetX(), f[0].GetY(), f[0].GetZ()), f[1], f[2], {square}),
          1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(made->GetInterface()), 3);
    return made;
  };
  shell({{KyrMathVector(0, 0, 0.5), x, y}, {KyrMathVector(0.5, 0, 0), y, z}});
  shell({{KyrMathVector(0, 0, 10), x, y}});
  shell({{KyrMathVector(0, 0, 20), x, y}});
  for (unsigned char full : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(full));
    KyrShellIntersectionChecker* checker = Make();
    checker->SetFullCheckMode(full);
    checker->Run();
    EXPECT_EQ(checker->GetLogicalResult(), 1);
    const KyrSubdArrayBoolean& status =
        checker->GetShellIntersectionCheckerExtensible()->GetSelfIntersectionStatus();
    ASSERT_EQ(status.GetCount(), 3);
    EXPECT_EQ(status[0], KyrSubdBooleanTrue);
    const KyrSubdBoolean after = full ? KyrSubdBooleanFalse : KyrSubdBooleanUnset;
    EXPECT_EQ(status[1], after);
    EXPECT_EQ(status[2], after);
    const std::string dump = Dump(checker);
    EXPECT_NE(dump.find("     Self intersecting\n"), std::string::npos) << dump;
    EXPECT_EQ(dump.find(" Not Checked\n") != std::string::npos, !full) << dump;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The shells given: one crossing pair given alone crosses; a shell given alone does not; the
// self-intersection check of two given shells leaves the status of each.
TEST_F(KyrShellIntersectionCheckerRun, GivenShells_OnlyThoseAreChecked) {
  Boxes(true);
  struct Case {
    int first, second;  // indices into shells_, -1 for none
    unsigned char crossing;
  };
  for (const Case c : {Case{0, 1, 1}, Case{0, 2, 0}, Case{2, -1, 0}}) {
    SCOPED_TRACE(c.first * 10 + c.second);
    KyrShellIntersectionChecker* checker = Make();
    checker->SetShellsToCheck(Itf(shells_[static_cast<size_t>(c.first)]),
                              c.second < 0 ? nullptr : Itf(shells_[static_cast<size_t>(c.second)]));
    checker->Run();
    EXPECT_EQ(checker->GetLogicalResult(), c.crossing);
    EXPECT_EQ(checker->GetShellIntersectionCheckerExtensible()->GetShells().GetCount(),
              c.second < 0 ? 1 : 2);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Refusals: shells given twice or a volume after shells, a shell of another body, a body
// without shell, null inputs, a second list of restricted faces.
TEST_F(KyrShellIntersectionCheckerRun, Refusals_AreTheInternalError) {
  Boxes();
  KyrShellIntersectionChecker* twice = Make();
  twice->SetShellsToCheck(Itf(shells_[0]), nullptr);
  twice->SetShellsToCheck(Itf(shells_[1]), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { twice->Run(); }), 0x2000du);

  KyrShellIntersectionChecker* thenVolume = Make();
  thenVolume->SetShellsToCheck(Itf(shells_[0]), nullptr);
  thenVolume->SetVolumeToCheck(static_cast<KyrVolume*>(volume_->GetInterface()));
  EXPECT_EQ(thenVolume->GetShellIntersectionCheckerExtensible()->GetTooManyShells(), 1);
  EXPECT_EQ(SubdCodeOf([&] { thenVolume->Run(); }), 0x2000du);

  KyrShellIntersectionChecker* nulls = Make();
  EXPECT_EQ(SubdCodeOf([&] { nulls->SetShellsToCheck(nullptr, Itf(shells_[0])); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { nulls->SetVolumeToCheck(nullptr); }), 0x2000du);

  KyrTestBrep other(factory_);
  KyrVqShell* foreign = other.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1)).shells[0];
  KyrShellIntersectionChecker* outside = Make();
  outside->SetShellsToCheck(Itf(foreign), nullptr);
  EXPECT_EQ(SubdCodeOf([&] { outside->Run(); }), 0x2000du);

  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(brep_.Faces()[0]->GetInterface()));
  KyrShellIntersectionChecker* restricted = Make();
  restricted->SetListOfRestrictedFaces(faces);
  EXPECT_EQ(SubdCodeOf([&] { restricted->SetListOfRestrictedFaces(faces); }), 0x2000du);
  KyrListPtrKyrFace withNull;
  withNull.Append(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { Make()->SetListOfRestrictedFaces(withNull); }), 0x2000du);
}

TEST_F(KyrShellIntersectionCheckerRun, BodyWithoutShell_IsTheInternalError) {
  brep_.MakeWire();
  KyrShellIntersectionChecker* checker = Make();
  EXPECT_EQ(SubdCodeOf([&] { checker->Run(); }), 0x2000du);
}

// The input record read back by the loader registered for "Checker_ShellIntersectionId" gives
// a checker with the recorded modes, shells and only-disjoin-faces value (7 is recorded as 1);
// a checker given its shells twice is replayed into the same refusing state.
TEST_F(KyrShellIntersectionCheckerRun, InputRecord_ReplaysTheSameChecker) {
  Boxes();
  for (bool tooMany : {false, true}) {
    SCOPED_TRACE(tooMany);
    KyrShellIntersectionChecker* checker = Make();
    checker->SetShellsToCheck(Itf(shells_[0]), Itf(shells_[1]));
    if (tooMany) checker->SetShellsToCheck(Itf(shells_[0]), nullptr);
    checker->SetOnlyDisjoinFaces(7);
    checker->SetFullCheckMode(0);
    checker->SetDiagnosisMode(1);
    checker->SetCheckOnlySelfIntersection();
    checker->SetToleranceRestrictedMode(0);
    KyrTestReplayedInput record([&](KyrOrxStream& out) { checker->WriteInput(out); });

    KyrOrxReplayLoader loader =
        KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "Checker_ShellIntersectionId");
    ASSERT_NE(loader, nullptr);
    KyrOrxOperator* loaded = record.Load(loader);
    auto* again = dynamic_cast<KyrShellIntersectionChecker*>(loaded);
    ASSERT_NE(again, nullptr);
    made_.push_back(again);
    KyrVqShellIntersectionChecker* ext = again->GetShellIntersectionCheckerExtensible();
    EXPECT_EQ(ext->GetOnlyDisjoinFaces(), KyrSubdBooleanTrue);
    EXPECT_EQ(ext->GetTooManyShells(), tooMany ? 1 : 0);
    EXPECT_EQ(again->GetFullCheckMode(), 0);
    EXPECT_EQ(again->GetDiagnosisMode(), 1);
    EXPECT_EQ(again->GetCheckOnlySelfIntersection(), 1);
    EXPECT_EQ(again->GetToleranceRestrictedMode(), 0);
    if (tooMany) {
      EXPECT_EQ(SubdCodeOf([&] { again->Run(); }), 0x2000du);
    } else {
      again->Run();
      EXPECT_EQ(again->GetLogicalResult(), 0);
      EXPECT_EQ(ext->GetShells().GetCount(), 2);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
