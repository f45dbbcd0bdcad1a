// Copies and moves of a shell: the copy holds the images of the faces with their orientations,
// and a cached box on support follows only a copy of whole bodies, moved by pure translations.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrTestBrep.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

// Reaches the domain's cached box on support, which only the engine's box computation sets.
struct BoxAccess : KyrVqShell {
  static void Set(KyrVqShell* shell, const KyrMathBox& box) {
    (shell->*(&BoxAccess::SetCachedBox))(new KyrSubdBoundingBoxXYZ(box));
  }
  static const KyrSubdBoundingBoxXYZ* Get(KyrVqShell* shell) {
    KyrSubdBoundingBox* box = (shell->*(&BoxAccess::GetCachedBox))();
    return box ? box->GetBoxXYZ() : nullptr;
  }
};

KyrVqTopology* ImplOf(KyrIOrxObject* itf) {
  KyrOrxObject* impl = itf ? itf->GetBoundImplementation() : nullptr;
  return impl ? impl->CastToKyrVqTopology() : nullptr;
}

template <typename T>
T* ImageOf(const KyrCloneManager& manager, T* object) {
  KyrVqTopology* image =
      ImplOf(manager.ReadImage(static_cast<const KyrIOrxObject*>(object->GetInterface())));
  return image ? dynamic_cast<T*>(image) : nullptr;
}

const KyrMathBox kUnitBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));

// A unit-cube shell located 3 in the body (as a skin of it), with the second face used the other
// way round and the shell reversed against its federator, so that a copy that drops either shows
// it.
class KyrVqCopyShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    cube_ = brep_.MakeUnitCube();
    shell_ = brep_.Body()->CreateShellInContainer(3);
    for (size_t i = 0; i < cube_.size(); ++i) shell_->AddCellImpl(cube_[i], i == 1 ? -1 : 1);
    shell_->SetOriVsFederator(-1);
    if (brep_.Body()->GetNbDomains() == 0) brep_.Body()->AddDomainImpl(shell_, 3);
  }

  void ExpectCopyOf(KyrCloneManager& manager, KyrVqShell* copy) {
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shell_);
    EXPECT_EQ(copy->GetFactory(), &target_);
    EXPECT_EQ(copy->GetLocation(), shell_->GetLocation());
    EXPECT_EQ(copy->GetOriVsFederator(), -1);
    ASSERT_EQ(copy->GetNbFaces(), 6);
    for (int i = 0; i < 6; ++i) {
      KyrVqFace* face = nullptr;
      short orientation = 0;
      shell_->GetOrientedFaces().Access(i, face, orientation);
      KyrVqFace* copied = nullptr;
      short copiedOrientation = 0;
      copy->GetOrientedFaces().Access(i, copied, copiedOrientation);
      EXPECT_EQ(copied, ImageOf(manager, face)) << "face " << i;
      EXPECT_NE(copied, face) << "face " << i;
      EXPECT_EQ(copiedOrientation, orientation) << "face " << i;
    }
    EXPECT_TRUE(copy->IsClosed());
  }

  KyrGeoFactory source_;
  KyrGeoFactory target_;
  KyrTestBrep brep_{source_};
  std::array<KyrVqFace*, 6> cube_{};
  KyrVqShell* shell_ = nullptr;
};

TEST_F(KyrVqCopyShellTest, CloneIntoAnotherFactory_KeepsFacesImagesOrientationsAndClosure) {
  ASSERT_TRUE(shell_->IsClosed());
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  manager.Add(shell_->GetInterface());
  manager.Run();
  ExpectCopyOf(manager, ImageOf(manager, shell_));
  // The source is untouched.
  EXPECT_EQ(shell_->GetNbFaces(), 6);
  EXPECT_EQ(shell_->GetFaceImpl(1), cube_[0]);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqCopyShellTest, CloneAndMove3DIntoAnotherFactory_KeepsFacesImagesOrientations) {
  KyrTransfoManager manager(KyrMathTransformation::Translation(KyrMathVector(5, 0, 0)), &target_,
                            KyrTransfoManager::kCopyType, nullptr);
  manager.Add(shell_->GetInterface());
  manager.Run();
  ExpectCopyOf(manager, ImageOf(manager, shell_));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The cached box of the copy, or null, after copying the body (or only the shell).
struct BoxCase {
  std::string name;
  bool throughBody;
  bool transformed;
  KyrMathTransformation transformation;
  bool expectBox;
  KyrMathBox expected;
};

TEST_F(KyrVqCopyShellTest, CopiesWithACachedBox_KeepItOnlyForBodiesAndPureTranslations) {
  const KyrMathTransformation rotation =
      KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  const std::vector<BoxCase> cases = {
      {"clone of the body", true, false, {}, true, kUnitBox},
      {"clone of the shell alone", false, false, {}, false, {}},
      {"translation of the body", true, true,
       KyrMathTransformation::Translation(KyrMathVector(1, 2, 3)), true,
       KyrMathBox(KyrMathPoint(1, 2, 3), KyrMathPoint(2, 3, 4))},
      {"zero translation of the body", true, true, KyrMathTransformation(), true, kUnitBox},
      {"rotation of the body", true, true, rotation, false, {}},
      {"translation of the shell alone",
       false,
       true,
       KyrMathTransformation::Translation(KyrMathVector(1, 2, 3)),
       false,
       {}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    BoxAccess::Set(shell_, kUnitBox);
    KyrGeoFactory target;
    KyrIOrxObject* input = c.throughBody ? brep_.Body()->GetInterface() : shell_->GetInterface();
    KyrVqShell* copy = nullptr;
    if (c.transformed) {
      KyrTransfoManager manager(c.transformation, &target, KyrTransfoManager::kCopyType, nullptr);
      manager.Add(input);
      manager.Run();
      copy = ImageOf(manager, shell_);
    } else {
      KyrCloneManager manager(&target, KyrCloneManager::kCloneType, nullptr);
      manager.Add(input);
      manager.Run();
      copy = ImageOf(manager, shell_);
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNbFaces(), 6);
    const KyrSubdBoundingBoxXYZ* box = BoxAccess::Get(copy);
    ASSERT_EQ(box != nullptr, c.expectBox);
    if (box) {
      EXPECT_EQ(box->GetBox(), c.expected);
    }
    // The source keeps its own box whatever the copy did.
    ASSERT_NE(BoxAccess::Get(shell_), nullptr);
    EXPECT_EQ(BoxAccess::Get(shell_)->GetBox(), kUnitBox);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A move in place keeps the shell's faces and orientations; the cached box follows a pure
// translation and stays where it was under any other transformation.
TEST_F(KyrVqCopyShellTest, Move3DInPlace_KeepsFacesAndMovesTheBoxOnlyByTranslations) {
  struct MoveCase {
    std::string name;
    KyrMathTransformation transformation;
    KyrMathBox expected;
  };
  const std::vector<MoveCase> cases = {
      {"translation", KyrMathTransformation::Translation(KyrMathVector(0, 0, 2)),
       KyrMathBox(KyrMathPoint(0, 0, 2), KyrMathPoint(1, 1, 3))},
      {"rotation",
       KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0), 0.5),
       kUnitBox},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    BoxAccess::Set(shell_, kUnitBox);
    KyrTransfoManager manager(c.transformation, nullptr, KyrTransfoManager::kMoveType, nullptr);
    manager.Add(shell_->GetInterface());
    manager.Run();
    ASSERT_EQ(shell_->GetNbFaces(), 6);
    for (int i = 0; i < 6; ++i) {
      KyrVqFace* face = nullptr;
      short orientation = 0;
      shell_->GetOrientedFaces().Access(i, face, orientation);
      EXPECT_EQ(face, cube_[i]);
      EXPECT_EQ(orientation, i == 1 ? -1 : 1);
    }
    const KyrSubdBoundingBoxXYZ* box = BoxAccess::Get(shell_);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetBox(), c.expected);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
