// The touch a cut corner spreads over the faces of a shell, through the engine face (each loop
// spreads, then the face's mark) and through the in-place duplication of a shell.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqduplicateManager.h"

namespace {
using KyrSubdTest::Occurrence;

class KyrVqShellTouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    for (int i = 0; i < cube_.shells[0]->GetNbFaces(); ++i)
      faces_.push_back(cube_.shells[0]->GetOrientedFaces()[i]);
    // A cut at the first corner of the face z = 0: an intersection vertex placed at the start
    // of its loop's first edge.
    KyrSubdBoundingEdge* first = KyrTestBrep::Loops(faces_[0])[0]->GetFirstEdge();
    KyrSubdBoundingVertex* end = nullptr;
    first->RetrieveTopologicalLimits(KyrSubdBooleanTrue, corner_, end);
    corner_->LinkIsoDimContent(&cut_, 0);
    ClearMarks();
  }
  void TearDown() override {
    corner_->UnlinkIsoDimContent(&cut_, 0);
    corner_->CompactIsoDimContents();
    KyrSubdSettingsHooks::Reset();
  }

  void ClearMarks() {
    for (KyrVqFace* face : faces_) {
      face->SetTouched(false);
      for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) loop->SetTouched(false);
    }
  }
  int TouchedFaces() const {
    int count = 0;
    for (KyrVqFace* face : faces_) count += face->IsTouched() ? 1 : 0;
    return count;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  std::vector<KyrVqFace*> faces_;
  KyrSubdBoundingVertex* corner_ = nullptr;
  Occurrence cut_{"IV", 0};
};

TEST_F(KyrVqShellTouchTest, EngineFace_SpreadsOverItsLoopsToTheFacesOfTheShellAtTheCut) {
  faces_[0]->GetSubdFace()->PropagateTouch(cube_.shells[0]);
  EXPECT_EQ(TouchedFaces(), 3) << "the three faces at the cut corner";
  EXPECT_TRUE(faces_[0]->IsTouched());

  // Another shell: the spread marks nothing, and the face's mark follows its own loops, none
  // of which is touched.
  ClearMarks();
  faces_[0]->SetTouched(true);
  KyrVqShell* other = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  faces_[0]->GetSubdFace()->PropagateTouch(other);
  EXPECT_EQ(TouchedFaces(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellTouchTest, InPlaceDuplicate_SpreadsTheTouchOfTouchedFacesFirst) {
  KyrVqShell* shell = cube_.shells[0];
  KyrVqduplicateManager manager(brep_.Body(), nullptr, 1, shell, 1, 0);
  // Only the faces whose engine face answers touched spread: the face z = 0 has none of its
  // own contents, so it is the touched loop mark that makes it answer.
  KyrTestBrep::Loops(faces_[0])[0]->SetTouched(true);
  ASSERT_EQ(faces_[0]->GetSubdFace()->IsTouched(), KyrSubdBooleanTrue);
  EXPECT_EQ(shell->duplicate(brep_.Body(), nullptr, &manager), shell) << "duplicated in place";
  EXPECT_EQ(TouchedFaces(), 3);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
