// The plane propagators on planar solids: the directions a seed's neighbours give (one kept,
// the others spawned), a seed whose neighbours all lie on its own plane, the sets too small or
// touching a free border to make a skin, and the allowed list of a restricted propagator.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrMathVector.h"
#include "KyrShell.h"
#include "KyrTestBrep.h"
#include "KyrTestRecognitionObjects.h"
#include "KyrTopPpgDrp.h"
#include "KyrTopPpgExt.h"
#include "KyrTopPpgPln.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

std::string MessageOf(const std::function<void()>& work) {
  try {
    work();
  } catch (const KyrError& error) {
    return error.GetMessageId();
  }
  return "";
}

// |cos| of the angle between `direction` and `axis`.
double AlongAxis(const KyrMathVector* direction, const KyrMathVector& axis) {
  return std::fabs(direction->Dot(axis)) / direction->Norm();
}

class KyrTopPlanePropagatorsTest : public KyrTestRecognitionObjects {};

// The box's face y = 0 meets its neighbours along x (bottom, top) and along z (the sides): the
// seed's propagator keeps the first direction it meets and spawns one propagator for the other;
// each grows the ring of four faces around its direction and makes its skin.
TEST_F(KyrTopPlanePropagatorsTest, Seed_TwoDirectionsOneSpawned) {
  UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
  KyrTopPpgPln* seed = container_->CreatePpgPln(recFaces_[2]);
  ASSERT_NE(seed, nullptr);
  seed->Propagate();
  ASSERT_TRUE(seed->IsDone());
  ASSERT_EQ(container_->GetNbPpgExt(), 2) << "the seed's and one spawned";
  KyrTopPpgExt* spawned = container_->GetPpgExt(2);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->GetSeed(), recFaces_[2]);
  EXPECT_TRUE(spawned->IsDone()) << "the spawner's Finish propagates it";
  KyrMathVector* first = nullptr;
  KyrMathVector* second = nullptr;
  seed->GetDirection(first);
  spawned->GetDirection(second);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(std::fabs(first->Dot(*second)), 0.0, 1e-12);
  EXPECT_NEAR(AlongAxis(first, kX) + AlongAxis(first, kZ), 1.0, 1e-12);
  EXPECT_NEAR(AlongAxis(second, kX) + AlongAxis(second, kZ), 1.0, 1e-12);
  EXPECT_EQ(seed->GetFaces().Size(), 4);
  EXPECT_EQ(spawned->GetFaces().Size(), 4);
  EXPECT_TRUE(seed->CreateSkin(0));
  EXPECT_TRUE(spawned->CreateSkin(0));
  EXPECT_EQ(container_->GetNbSkins(), 2);
}

// The top of a box is a frame with a square hole filled by an inner face on the same plane: the
// inner face's only neighbour is parallel to it, so its propagator has no direction, is done at
// once with its seed alone and makes no skin.
TEST_F(KyrTopPlanePropagatorsTest, Seed_AllNeighboursParallelGivesNothing) {
  TakeEnclosed({brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}),
                brep_.MakeFace({0, 0, 2}, kX, kY,
                               {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}}),
                brep_.MakeFace({0, 0, 2}, kX, kY, {{{1, 1}, {3, 1}, {3, 3}, {1, 3}}}),
                brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
                brep_.MakeFace({0, 4, 0}, kZ, kX, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}}),
                brep_.MakeFace({4, 0, 0}, kY, kZ, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}),
                brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {2, 0}, {2, 4}, {0, 4}}})});
  Recognize();
  ASSERT_EQ(recFaces_[1]->GetNbLoops(), 2);
  KyrTopPpgPln* inner = container_->CreatePpgPln(recFaces_[2]);
  ASSERT_NE(inner, nullptr);
  inner->Propagate();
  EXPECT_TRUE(inner->IsDone());
  KyrMathVector* direction = nullptr;
  inner->GetDirection(direction);
  EXPECT_EQ(direction, nullptr);
  EXPECT_EQ(container_->GetNbPpgExt(), 1) << "nothing spawned";
  EXPECT_EQ(inner->GetFaces().Size(), 1);
  EXPECT_FALSE(inner->CreateSkin(0));
  EXPECT_FALSE(inner->HasSkin());
}

// A restricted propagator on the box's face y = 0 allowed only the bottom beside it: the two
// faces make no skin (a planar seed needs more), the spawned propagator gets the same allowed
// list and never takes the sides; a second allowed list is refused.
TEST_F(KyrTopPlanePropagatorsTest, Restricted_TwoFacesNoSkinNothingOutsideTheList) {
  UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
  KyrTopPpgPln* seed = container_->CreatePpgPln(recFaces_[2]);
  ASSERT_NE(seed, nullptr);
  seed->SetAllowedFaces(Faces({2, 0}));
  EXPECT_EQ(MessageOf([&] { seed->SetAllowedFaces(Faces({2})); }), "TopOpIntInvalidInput");
  seed->Propagate();
  ASSERT_TRUE(seed->IsDone());
  for (int i = 1; i <= container_->GetNbPpgExt(); ++i) {
    KyrTopPpgExt* ppg = container_->GetPpgExt(i);
    EXPECT_TRUE(ppg->IsRestricted()) << i;
    for (KyrTopRecFac* face : ppg->GetFaces()) {
      EXPECT_TRUE(face == recFaces_[2] || face == recFaces_[0]) << i;
    }
    EXPECT_FALSE(ppg->CreateSkin(0)) << i;
  }
  EXPECT_EQ(container_->GetNbSkins(), 0);
}

// The open shell (the unit cube without its face x = 1), its faces checked for free borders as
// the run does: the rings grown from its bottom face reach the faces around the hole, so
// neither makes a skin.
TEST_F(KyrTopPlanePropagatorsTest, FreeBorder_SetTouchingItGivesNoSkin) {
  KyrVqShell* open = brep_.MakeOpenShell();
  shell_ = static_cast<KyrShell*>(open->GetInterface());
  for (KyrVqFace* face : brep_.Faces()) faces_.push_back(static_cast<KyrFace*>(face->GetInterface()));
  Recognize();
  for (KyrTopRecFac* face : recFaces_) face->CheckFreeBorder();
  KyrTopPpgPln* seed = container_->CreatePpgPln(recFaces_[0]);
  ASSERT_NE(seed, nullptr);
  seed->Propagate();
  ASSERT_GE(container_->GetNbPpgExt(), 1);
  for (int i = 1; i <= container_->GetNbPpgExt(); ++i) {
    KyrTopPpgExt* ppg = container_->GetPpgExt(i);
    ASSERT_TRUE(ppg->IsDone()) << i;
    EXPECT_GE(ppg->GetFaces().Size(), 3) << i;
    EXPECT_TRUE(ppg->TouchesFreeBorder()) << i;
    EXPECT_FALSE(ppg->CreateSkin(0)) << i;
  }
  EXPECT_EQ(container_->GetNbSkins(), 0);
}

// The draft-plane propagator on a ring skin of three of the box's sides, two of them parallel
// (y = 0 and y = 3): their normals give no solution, the propagator is refused and the skin is
// abandoned.
TEST_F(KyrTopPlanePropagatorsTest, DraftPlane_ParallelPairAbandonsTheSkin) {
  UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
  KyrTopRecSki* ring = container_->CreateSkin(Faces({2, 4, 3}), 6);
  ASSERT_NE(ring, nullptr);
  KyrTopPpgDrp* ppg = container_->CreatePpgDrp(ring);
  ASSERT_NE(ppg, nullptr);
  ppg->Propagate();
  EXPECT_TRUE(ppg->IsRefused());
  EXPECT_FALSE(ppg->CommitSkin());
  EXPECT_TRUE(ring->IsAbandoned());
}

}  // namespace
