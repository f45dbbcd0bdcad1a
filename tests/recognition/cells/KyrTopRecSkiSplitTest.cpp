// The splitting of skins on a counterbored hole through a block (a wide hole of four quarter
// cylinders over a narrow one, joined by a planar step): the step's skin split at its
// intermediate wires, the wide cylinders alone kept whole by the radius filter, and partial
// cylinders taken as partial holes; and the slot cut out of the ring of a trough's faces.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrMathVector.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestCounterbore.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "recognition/KyrTestTrough.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecWir.h"
#include "KyrVqFace.h"

namespace {

const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

class KyrTopRecSkiSplitTest : public KyrTestRecognitionObjects {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }

  // The counterbored block of KyrTestCounterbore.h, recognized.
  void MakeCounterbore() {
    TakeEnclosed(kyr_test::MakeCounterbore(factory_, brep_));
    Recognize();
  }

  // The skins the container made after the first `before`.
  std::vector<KyrTopRecSki*> SkinsAfter(int before) const {
    std::vector<KyrTopRecSki*> made;
    for (int i = before + 1; i <= container_->GetNbSkins(); ++i)
      made.push_back(container_->GetSkin(i));
    return made;
  }
};

// The hole's skin (both cylinders and the step between them) has two end wires, the rims at the
// top and at the bottom, each touching cylinders only: the faces along them, the wide and the
// narrow cylinders, become two split products of type 0; the step becomes a skin of its own
// whose parent is the hole's skin, which is abandoned. Each part keeps the direction.
TEST_F(KyrTopRecSkiSplitTest, Counterbore_CylindersSplitAtTheStep) {
  MakeCounterbore();
  for (int i = 7; i <= 14; ++i) {
    ASSERT_TRUE(recFaces_[static_cast<size_t>(i)]->IsCylindrical()) << i;
  }
  KyrTopRecSki* hole = container_->CreateSkin(Faces({7, 8, 9, 10, 2, 11, 12, 13, 14}), 0);
  ASSERT_NE(hole, nullptr);
  hole->ComputeBorders();
  hole->SetDirection(kZ);
  ASSERT_EQ(hole->GetNbWires(), 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(hole->IsWireTouchingOnlyCylinders(hole->GetWire(i))) << i;
  }
  const int before = container_->GetNbSkins();
  hole->SplitAtIntermediateWires();
  EXPECT_TRUE(hole->IsAbandoned());
  const std::vector<KyrTopRecSki*> made = SkinsAfter(before);
  ASSERT_EQ(made.size(), 3u);
  const KyrListPtrOf<KyrTopRecFac> parts[3] = {Faces({7, 8, 9, 10}), Faces({11, 12, 13, 14}),
                                               Faces({2})};
  for (int k = 0; k < 3; ++k) {
    KyrTopRecSki* part = nullptr;
    for (KyrTopRecSki* skin : made)
      if (skin->HasSameFaces(parts[k])) part = skin;
    ASSERT_NE(part, nullptr) << k;
    EXPECT_EQ(part->GetTypeCode(), 0u) << k;
    EXPECT_EQ(part->IsSplitProduct(), k < 2) << k;
    EXPECT_EQ(part->GetParent(), k < 2 ? nullptr : hole) << k;
    ASSERT_TRUE(part->HasDirection()) << k;
    KyrMathVector direction;
    part->GetDirection(direction);
    EXPECT_NEAR(direction.Dot(kZ), 1.0, 1e-12) << k;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The wide cylinders alone: both their wires (the rim at the top and the edge of the step)
// touch cylinders only, so every face lies along them; they all have the largest radius and the
// radius filter drops them all. Nothing is split off and the skin stays as it is.
TEST_F(KyrTopRecSkiSplitTest, OneRadius_RadiusFilterKeepsTheSkinWhole) {
  MakeCounterbore();
  KyrTopRecSki* wide = container_->CreateSkin(Faces({7, 8, 9, 10}), 0);
  ASSERT_NE(wide, nullptr);
  wide->ComputeBorders();
  wide->SetDirection(kZ);
  ASSERT_EQ(wide->GetNbWires(), 2);
  const int before = container_->GetNbSkins();
  wide->SplitAtIntermediateWires();
  EXPECT_FALSE(wide->IsAbandoned());
  EXPECT_EQ(container_->GetNbSkins(), before);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Faces on one cylinder that do not go round it (three of the four wide quarters, one wire) are
// a partial cylinder: the skin becomes a partial hole itself, an extrusion of profile state 5.
// The four quarters go round: a whole cylinder, no partial hole, and the state stays 0.
struct PartialRow {
  const char* name;
  int quarters;
  bool partial;
};
void PrintTo(const PartialRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiPartialHoleTest : public KyrTopRecSkiSplitTest,
                                    public ::testing::WithParamInterface<PartialRow> {};

TEST_P(KyrTopRecSkiPartialHoleTest, ExtractPartialHoles_PartialCylinderIsAHole) {
  const PartialRow& row = GetParam();
  MakeCounterbore();
  KyrTopRecSki* skin =
      container_->CreateSkin(row.quarters == 3 ? Faces({7, 8, 9}) : Faces({7, 8, 9, 10}), 0);
  ASSERT_NE(skin, nullptr);
  skin->ComputeBorders();
  skin->SetDirection(kZ);
  EXPECT_EQ(skin->IsPartialCylinder(), row.partial);
  const int before = container_->GetNbSkins();
  skin->ExtractPartialHoles();
  EXPECT_EQ(skin->GetProfileState(), row.partial ? 5u : 0u);
  EXPECT_FALSE(skin->IsAbandoned());
  if (row.partial) {
    EXPECT_TRUE(skin->IsExtrusion());
  }
  EXPECT_EQ(container_->GetNbSkins(), before);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiPartialHoleTest,
                         ::testing::Values(PartialRow{"ThreeQuarters", 3, true},
                                           PartialRow{"WholeCylinder", 4, false}),
                         [](const ::testing::TestParamInfo<PartialRow>& info) {
                           return info.param.name;
                         });

// The ring of a trough's faces along z (wall, two quarter cylinders, wall, the face y = 2),
// given a direction across it (x): its two wires do not follow each other along x, so the ring
// is flat and fails validation, and has two end profiles. Its run plane - cylinders - plane
// between the parallel walls tangent to the round is cut out as a skin of its own: an open
// strip (state 2) and an extrusion, with the ring's direction; the ring stays.
TEST_F(KyrTopRecSkiSplitTest, ExtractSlots_TroughRunBecomesAnOpenStrip) {
  TakeEnclosed(kyr_test::MakeTrough(factory_, brep_));
  Recognize();
  KyrTopRecSki* ring = container_->CreateSkin(Faces({0, 1, 3, 4, 2}), 0);
  ASSERT_NE(ring, nullptr);
  ring->ComputeBorders();
  ring->SetDirection(kX);
  ASSERT_EQ(ring->GetNbWires(), 2);
  ASSERT_TRUE(ring->HasTwoEndProfiles());
  EXPECT_FALSE(ring->IsExtrusion());
  const int before = container_->GetNbSkins();
  ring->ExtractSlots();
  EXPECT_FALSE(ring->IsAbandoned());
  const std::vector<KyrTopRecSki*> made = SkinsAfter(before);
  ASSERT_EQ(made.size(), 1u);
  KyrTopRecSki* slot = made[0];
  EXPECT_TRUE(slot->HasSameFaces(Faces({2, 0, 1, 3})));
  EXPECT_EQ(slot->GetTypeCode(), 0u);
  EXPECT_EQ(slot->GetProfileState(), 2u);
  EXPECT_TRUE(slot->IsExtrusion());
  EXPECT_TRUE(slot->IsFacesOrdered());
  EXPECT_EQ(slot->GetNbWires(), 1);
  ASSERT_TRUE(slot->HasDirection());
  KyrMathVector direction;
  slot->GetDirection(direction);
  EXPECT_NEAR(direction.Dot(kX), 1.0, 1e-12);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The same ring in partial-holes mode: the round between the parallel walls (both quarters, on
// one cylinder) becomes a partial hole of its own, state 5 and an extrusion with the ring's
// direction, whose hole faces are the two walls the quarters meet smoothly; the ring is
// abandoned so that the operator works on the hole.
TEST_F(KyrTopRecSkiSplitTest, ExtractPartialHoles_RoundBetweenParallelWallsIsAHole) {
  TakeEnclosed(kyr_test::MakeTrough(factory_, brep_));
  Recognize();
  KyrTopRecSki* ring = container_->CreateSkin(Faces({0, 1, 3, 4, 2}), 0);
  ASSERT_NE(ring, nullptr);
  ring->ComputeBorders();
  ring->SetDirection(kX);
  ASSERT_TRUE(ring->HasTwoEndProfiles());
  ASSERT_FALSE(ring->IsPartialCylinder());
  const int before = container_->GetNbSkins();
  ring->ExtractPartialHoles();
  EXPECT_TRUE(ring->IsAbandoned());
  const std::vector<KyrTopRecSki*> made = SkinsAfter(before);
  ASSERT_EQ(made.size(), 1u);
  KyrTopRecSki* hole = made[0];
  EXPECT_TRUE(hole->HasSameFaces(Faces({0, 1})));
  EXPECT_EQ(hole->GetTypeCode(), 0u);
  EXPECT_EQ(hole->GetProfileState(), 5u);
  EXPECT_TRUE(hole->IsExtrusion());
  EXPECT_TRUE(hole->IsFacesOrdered());
  const KyrListPtrKyrFace& walls = hole->GetHoleFaces();
  ASSERT_EQ(walls.Size(), 2);
  EXPECT_NE(walls[1], walls[2]);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_TRUE(walls[k] == recFaces_[2]->GetFace() || walls[k] == recFaces_[3]->GetFace()) << k;
  }
  ASSERT_TRUE(hole->HasDirection());
  KyrMathVector direction;
  hole->GetDirection(direction);
  EXPECT_NEAR(direction.Dot(kX), 1.0, 1e-12);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
