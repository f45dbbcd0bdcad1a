// The shell's duplicate on the faces of a completed closed cube: a frozen shell gets a new shell
// with the same faces in the same order and orientations, its touched faces (as their engine
// occurrences or new-touch marks tell) replaced by copies; a face without engine occurrence is
// kept; the duplication links follow the origin. A shell that may be modified stays itself,
// with its touched frozen faces replaced in place.

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "model/KyrTestEdgeDomainUses.h"
#include "KyrTestModel.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqduplicateManager.h"

namespace {

using Manager = KyrVqduplicateManager;
using FaceUses = std::vector<std::pair<KyrVqFace*, short>>;

FaceUses FacesOf(const KyrVqShell* shell) {
  FaceUses faces;
  for (int i = 0; i < shell->GetOrientedFaces().Size(); ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    shell->GetOrientedFaces().Access(i, face, orientation);
    faces.emplace_back(face, orientation);
  }
  return faces;
}

using KyrTestEdgeDomainUses::Uses;

constexpr int kFace = 2;

class KyrVqShellDuplicateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeClosedCube();
    shell_ = cube_.shells[0];
    face_ = cube_.faces[kFace];
  }
  /// Completes the cube's lump (the body stays open to changes).
  void Complete() { cube_.lump->Completed(1, "Lump::Freeze()", nullptr); }
  /// The shell's duplicate into the fixture's body; inside a subdivision session running
  /// `operation` unless it is KyrSubdOperationUnset.
  KyrVqShell* Duplicate(KyrSubdOperation operation = KyrSubdOperationUnset) {
    Manager manager(brep_.Body(), nullptr, Manager::kModelKind, shell_, 1, 0);
    KyrVqTopology* result = nullptr;
    if (operation == KyrSubdOperationUnset) {
      result = shell_->duplicate(brep_.Body(), nullptr, &manager);
    } else {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
        parameters->_OperationType = operation;
        result = shell_->duplicate(brep_.Body(), nullptr, &manager);
      });
    }
    return result ? result->CastToShell() : nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqShell* shell_ = nullptr;
  KyrVqFace* face_ = nullptr;
};

// How one face of the frozen shell is touched, and what the duplicate makes of it.
struct TouchCase {
  const char* name;
  void (*touch)(KyrVqShellDuplicateTest&, KyrTestBrep&, KyrVqFace*);
  KyrSubdOperation operation;
  bool faceCopied;
  bool loopCopied;
};
void PrintTo(const TouchCase& row, std::ostream* out) { *out << row.name; }

class KyrVqShellDuplicateTouchTest : public KyrVqShellDuplicateTest,
                                     public ::testing::WithParamInterface<TouchCase> {};

TEST_P(KyrVqShellDuplicateTouchTest, FrozenShell_NewShellSameFacesTouchedOnesCopied) {
  Complete();
  GetParam().touch(*this, brep_, face_);
  const FaceUses before = FacesOf(shell_);
  KyrVqLoop* loop = KyrTestBrep::Loops(face_)[0];
  const auto uses = Uses(loop);
  shell_->IsClosed();
  const uint16_t closed = shell_->GetClosedCache();

  KyrVqShell* copy = Duplicate(GetParam().operation);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_NE(copy, shell_);
  EXPECT_FALSE(copy->IsFrozen());
  EXPECT_EQ(copy->GetClosedCache(), closed);
  EXPECT_EQ(copy->GetOriVsFederator(), shell_->GetOriVsFederator());
  EXPECT_EQ(FacesOf(shell_), before);

  const FaceUses after = FacesOf(copy);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i].second, before[i].second);
    if (i != kFace) {
      EXPECT_EQ(after[i].first, before[i].first);
    }
  }
  KyrVqFace* result = after[kFace].first;
  EXPECT_EQ(result != face_, GetParam().faceCopied);
  EXPECT_FALSE(face_->IsNewTouch());
  if (!GetParam().faceCopied) return;
  EXPECT_EQ(result->GetSubdFace()->GetLeftShell(), copy);
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(result);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0] != loop, GetParam().loopCopied);
  EXPECT_EQ(Uses(loops[0]), uses);
  EXPECT_EQ(KyrTestBrep::Loops(face_)[0], loop);
  EXPECT_EQ(Uses(loop), uses);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, KyrVqShellDuplicateTouchTest,
    ::testing::Values(TouchCase{"Untouched",
                                [](KyrVqShellDuplicateTest&, KyrTestBrep&, KyrVqFace*) {},
                                KyrSubdOperationUnset, false, false},
                      TouchCase{"TouchedThroughTheBody",
                                [](KyrVqShellDuplicateTest&, KyrTestBrep& brep, KyrVqFace* face) {
                                  face->Touch(brep.BodyItf());
                                },
                                KyrSubdOperationUnset, true, false},
                      TouchCase{"MarkedWithoutNewTouch",
                                [](KyrVqShellDuplicateTest&, KyrTestBrep&, KyrVqFace* face) {
                                  face->SetTouched(true);
                                },
                                KyrSubdOperationUnset, false, false},
                      TouchCase{"MarkedWithoutNewTouchInAVolumeExpansion",
                                [](KyrVqShellDuplicateTest&, KyrTestBrep&, KyrVqFace* face) {
                                  face->SetTouched(true);
                                },
                                KyrSubdOperationVolumeExpansion, true, false},
                      TouchCase{"LoopTouched",
                                [](KyrVqShellDuplicateTest&, KyrTestBrep&, KyrVqFace* face) {
                                  KyrTestBrep::Loops(face)[0]->SetTouched(true);
                                },
                                KyrSubdOperationUnset, true, true}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

// A face that holds no engine occurrence has nothing to answer whether it is touched: the new
// shell takes it as it stands instead of losing it.
TEST_F(KyrVqShellDuplicateTest, FaceWithoutEngineOccurrence_KeptInTheNewShell) {
  Complete();
  KyrSubdFaceSurface* occurrence = face_->GetSubdFace();
  KyrSurface* support = occurrence->GetSupportSurface();
  // A frozen face keeps its engine face: it is taken off, and given back, unfrozen.
  const uint32_t frozen =
      face_->GetStateWord() & (KyrOrxObject::kFrozen1 | KyrOrxObject::kFrozen2);
  face_->ClearStateBits(frozen);
  face_->RemoveOccurence(occurrence, 0);
  face_->SetStateBits(frozen);
  const FaceUses before = FacesOf(shell_);

  KyrVqShell* copy = Duplicate();
  face_->ClearStateBits(frozen);
  face_->LinkOccurence(occurrence);
  occurrence->SetSupportSurface(support);
  face_->SetStateBits(frozen);
  ASSERT_NE(copy, nullptr);
  const FaceUses after = FacesOf(copy);
  EXPECT_EQ(after, before);
  // The face itself reports that it has no engine face to record its new shell in.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// The duplication links: a shell duplicated from another hands its origin to its own duplicate;
// a shell without origin (and without change tracking) links nothing.
TEST_F(KyrVqShellDuplicateTest, DuplicationLinks_FollowTheOrigin) {
  Complete();
  KyrVqShell* origin = brep_.Body()->CreateShellInContainer(3);
  origin->SetDuplicate(shell_);
  KyrVqShell* copy = Duplicate();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(origin->GetDuplicate(), copy);
  EXPECT_EQ(copy->GetDuplicationOrigin(), origin);
  EXPECT_EQ(shell_->GetDuplicationOrigin(), nullptr);

  KyrVqShell* second = Duplicate();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetDuplicationOrigin(), nullptr);
  EXPECT_EQ(shell_->GetDuplicate(), nullptr);
  EXPECT_EQ(origin->GetDuplicate(), copy);
}

// The touched marks: the new shell takes the source's and the source loses it.
TEST_F(KyrVqShellDuplicateTest, FrozenShell_TouchedMarkMovesToTheNewShell) {
  Complete();
  face_->Touch(brep_.BodyItf());
  ASSERT_TRUE(shell_->IsTouched());
  KyrVqShell* copy = Duplicate();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsTouched());
  EXPECT_FALSE(shell_->IsTouched());
}

// With a smart duplicator, an untouched face of a frozen shell is what the duplicator made of it
// (the face itself when it made nothing), and a duplicator that keeps touched marks leaves the
// new shell untouched.
TEST_F(KyrVqShellDuplicateTest, FrozenShellWithSmartDuplicator_UntouchedFacesMappedByIt) {
  Complete();
  face_->Touch(brep_.BodyItf());
  KyrVqFace* mapped = brep_.Body()->CreateFaceInContainer();
  auto* smart = new KyrVqSmartBodyDuplicator(&factory_, nullptr, brep_.Body(), nullptr);
  smart->TransferTouch(false);
  smart->LogDuplication(cube_.faces[0], mapped);
  const FaceUses before = FacesOf(shell_);

  Manager manager(brep_.Body(), smart, Manager::kModelKind, shell_, 1, 0);
  KyrVqTopology* result = shell_->duplicate(brep_.Body(), smart, &manager);
  KyrVqShell* copy = result ? result->CastToShell() : nullptr;
  ASSERT_NE(copy, nullptr);
  const FaceUses after = FacesOf(copy);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[0].first, mapped);
  EXPECT_NE(after[kFace].first, face_);
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i].second, before[i].second);
    if (i != 0 && i != kFace) {
      EXPECT_EQ(after[i].first, before[i].first);
    }
  }
  EXPECT_EQ(smart->FindNext(shell_), copy);
  EXPECT_FALSE(copy->IsTouched());
  EXPECT_FALSE(shell_->IsTouched());
  smart->Release();
}

// A shell that may be modified is its own duplicate: a touched frozen face in it is replaced by
// its copy at its place and with its orientation; the other faces stay.
TEST_F(KyrVqShellDuplicateTest, UnfrozenShell_TouchedFrozenFaceReplacedInPlace) {
  face_->SetStateBits(KyrOrxObject::kFrozen1);
  face_->Touch(brep_.BodyItf());
  const FaceUses before = FacesOf(shell_);

  KyrVqShell* result = Duplicate();
  EXPECT_EQ(result, shell_);
  EXPECT_FALSE(shell_->IsKeepActiveOnLastRemoveFrom());
  const FaceUses after = FacesOf(shell_);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i].second, before[i].second);
    EXPECT_EQ(after[i].first == before[i].first, i != kFace);
  }
  EXPECT_EQ(KyrTestBrep::Loops(after[kFace].first), KyrTestBrep::Loops(face_));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Below the level at which touched faces first spread their touch, a touched engine face of a
// shell that may be modified is duplicated at once: a frozen face is replaced by its copy, whose
// touched loop is a copy too.
TEST_F(KyrVqShellDuplicateTest, UnfrozenShellAtAnOlderLevel_TouchedEngineFaceReplaced) {
  face_->Completed(1, "Face::Freeze()", nullptr);
  KyrVqLoop* loop = KyrTestBrep::Loops(face_)[0];
  loop->SetTouched(true);
  auto* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("Orx_Versionning_Fillet_DuplicateWithUpdateTouched",
                             KyrOrxVersionLevel_Fillet_DuplicateWithUpdateTouched - 1);
  auto* smart =
      new KyrVqSmartBodyDuplicator(&factory_, nullptr, brep_.Body(), KyrTopData(configuration));
  configuration->Release();
  const FaceUses before = FacesOf(shell_);

  Manager manager(brep_.Body(), smart, Manager::kModelKind, shell_, 1, 0);
  EXPECT_EQ(shell_->duplicate(brep_.Body(), smart, &manager), shell_);
  const FaceUses after = FacesOf(shell_);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i].second, before[i].second);
    EXPECT_EQ(after[i].first == before[i].first, i != kFace);
  }
  const std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(after[kFace].first);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_NE(loops[0], loop);
  EXPECT_EQ(Uses(loops[0]), Uses(loop));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  smart->Release();
}

}  // namespace
