// The extrusion data of a skin with two end wires (the prism path) on a drafted boss: the ends
// come out convex end first, the taper of the inner edges is read from that first end, and a
// second ask gives the same record; a whole run of the extrusion recognition reports the boss.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopExtrudeRecog.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"
#include "recognition/KyrTestRecognitionObjects.h"

namespace {

const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// A frustum boss standing on the plate [0, 6]^2 x [0, 1]: its base is the square [2, 4]^2 at
// z = 1 (a hole of the plate's top), its top the square [2.5, 3.5]^2 at z = 3, so that each side
// leans in by 0.5 over a rise of 2, a draft of atan(1 / 4). The direction given to the skin of
// the four sides points up or down.
struct PrismRow {
  const char* name;
  double directionZ;
  bool belowEndMigration;  // at the level below the ends' migration, both end computations run
};
void PrintTo(const PrismRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiDraftedBoss : public KyrTestRecognitionObjects {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void MakeDraftedBoss() {
    const double l = std::sqrt(4.25);  // the slant height of a side
    const KyrMathVector front(0, 0.5 / l, 2 / l), right(-0.5 / l, 0, 2 / l);
    const KyrMathVector back(0, -0.5 / l, 2 / l), left(0.5 / l, 0, 2 / l);
    TakeEnclosed({
        brep_.MakeFace({0, 0, 0}, kY, kX, {{{0, 0}, {6, 0}, {6, 6}, {0, 6}}}),
        brep_.MakeFace({0, 0, 1}, kX, kY,
                       {{{0, 0}, {6, 0}, {6, 6}, {0, 6}}, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}}),
        brep_.MakeFace({0, 0, 0}, kX, kZ, {{{0, 0}, {6, 0}, {6, 1}, {0, 1}}}),
        brep_.MakeFace({0, 6, 0}, kZ, kX, {{{0, 0}, {1, 0}, {1, 6}, {0, 6}}}),
        brep_.MakeFace({6, 0, 0}, kY, kZ, {{{0, 0}, {6, 0}, {6, 1}, {0, 1}}}),
        brep_.MakeFace({0, 0, 0}, kZ, kY, {{{0, 0}, {1, 0}, {1, 6}, {0, 6}}}),
        brep_.MakeFace({0, 0, 3}, kX, kY, {{{2.5, 2.5}, {3.5, 2.5}, {3.5, 3.5}, {2.5, 3.5}}}),
        brep_.MakeFace({0, 2, 1}, kX, front, {{{2, 0}, {4, 0}, {3.5, l}, {2.5, l}}}),
        brep_.MakeFace({4, 0, 1}, kY, right, {{{2, 0}, {4, 0}, {3.5, l}, {2.5, l}}}),
        brep_.MakeFace({0, 4, 1}, back, kX, {{{0, 2}, {l, 2.5}, {l, 3.5}, {0, 4}}}),
        brep_.MakeFace({2, 0, 1}, left, kY, {{{0, 2}, {l, 2.5}, {l, 3.5}, {0, 4}}}),
    });
    Recognize();
  }
};

class KyrTopRecSkiPrismDataTest : public KyrTopRecSkiDraftedBoss,
                                  public ::testing::WithParamInterface<PrismRow> {};

// The skin is propagator-seeded in the local recognition mode. The base wire (concave, kind 2) is
// the enclosed end, so it is found first; the convex top (kind 1) is then put first and the
// direction turned from the top towards the base. Going from the top down, each inner edge comes
// nearer to the axis placed outside its side: sign -1, which the concave rim turns into +1, so the
// boss is reported with the taper +atan(1 / 4).
TEST_P(KyrTopRecSkiPrismDataTest, DraftedBoss_ConvexTopFirstAndTaperFromIt) {
  if (GetParam().belowEndMigration)
    configuration_->SetOrxLevel("", KyrOrxVersionLevel_ExtrusionsReK_EndMigr - 1);
  MakeDraftedBoss();
  context_->SetLocalRecogMode(1);
  KyrTopRecSki* boss = container_->CreateSkin(Faces({7, 8, 9, 10}), 0);
  ASSERT_NE(boss, nullptr);
  boss->ComputeBorders();
  ASSERT_EQ(boss->GetNbWires(), 2);
  const double draft = std::atan(0.25);
  boss->SetDirection(KyrMathVector(0, 0, GetParam().directionZ));
  boss->SetDraftAngle(draft);
  boss->SetPropagatorSeeded();
  boss->ClassifyEnds();
  ASSERT_TRUE(boss->IsExtrusion());
  ASSERT_TRUE(boss->IsConcaveRim());
  KyrTopRecSkiExtrusionData data;
  EXPECT_TRUE(boss->GetExtrusionData(data));
  EXPECT_EQ(data.draftKind, 4u);
  EXPECT_EQ(data.firstEndKind, 1u);
  EXPECT_EQ(data.secondEndKind, 2u);
  ASSERT_EQ(data.firstEnd.Size(), 1);
  EXPECT_EQ(data.firstEnd[1], faces_[6]) << "the boss's top";
  ASSERT_EQ(data.secondEnd.Size(), 1);
  EXPECT_EQ(data.secondEnd[1], faces_[1]) << "the plate's top";
  EXPECT_EQ(data.taperSign, draft);
  EXPECT_EQ(data.direction[0], 0.0);
  EXPECT_EQ(data.direction[1], 0.0);
  EXPECT_EQ(data.direction[2], -1.0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiPrismDataTest,
                         ::testing::Values(PrismRow{"GivenUp", 1.0, false},
                                           PrismRow{"GivenDown", -1.0, false},
                                           PrismRow{"GivenUpBelowEndMigration", 1.0, true}),
                         [](const ::testing::TestParamInfo<PrismRow>& info) {
                           return info.param.name;
                         });

// The operator asks each skin for its data twice (once to count the extrusions, once to fill
// them): both answers are the same. The drafted boss is either propagator-seeded in the local
// recognition mode (its inner edges then orient the direction: from the top down, whatever the
// direction given) or a tapered skin of profile kind 2 under draft type 3 (no inner edge runs at
// the draft angle, the corners leaning more than the sides: the direction given is only turned
// when the convex top is put first).
struct TwiceRow {
  const char* name;
  bool seeded;
  double givenZ;
  unsigned draftKind;
  double directionZ;
};
void PrintTo(const TwiceRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiPrismDataTwiceTest : public KyrTopRecSkiDraftedBoss,
                                       public ::testing::WithParamInterface<TwiceRow> {};

TEST_P(KyrTopRecSkiPrismDataTwiceTest, AskedTwice_SameRecord) {
  const TwiceRow& row = GetParam();
  MakeDraftedBoss();
  if (row.seeded) {
    context_->SetLocalRecogMode(1);
  } else {
    context_->SetDraftType(3);
  }
  KyrTopRecSki* boss = container_->CreateSkin(Faces({7, 8, 9, 10}), 0);
  ASSERT_NE(boss, nullptr);
  boss->ComputeBorders();
  const double draft = std::atan(0.25);
  boss->SetDirection(KyrMathVector(0, 0, row.givenZ));
  boss->SetDraftAngle(draft);
  if (row.seeded) {
    boss->SetPropagatorSeeded();
  } else {
    boss->SetProfileKind(2);
  }
  boss->ClassifyEnds();
  ASSERT_TRUE(boss->IsExtrusion());
  for (int ask = 1; ask <= 2; ++ask) {
    SCOPED_TRACE(ask);
    KyrTopRecSkiExtrusionData data;
    EXPECT_TRUE(boss->GetExtrusionData(data));
    EXPECT_EQ(data.draftKind, row.draftKind);
    EXPECT_EQ(data.firstEndKind, 1u);
    ASSERT_EQ(data.firstEnd.Size(), 1);
    EXPECT_EQ(data.firstEnd[1], faces_[6]) << "the boss's top";
    EXPECT_EQ(data.taperSign, draft);
    EXPECT_EQ(data.direction[2], row.directionZ);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiPrismDataTwiceTest,
                         ::testing::Values(TwiceRow{"SeededGivenUp", true, 1.0, 4u, -1.0},
                                           TwiceRow{"SeededGivenDown", true, -1.0, 4u, -1.0},
                                           TwiceRow{"TaperedGivenUp", false, 1.0, 2u, -1.0},
                                           TwiceRow{"TaperedGivenDown", false, -1.0, 2u, 1.0}),
                         [](const ::testing::TestParamInfo<TwiceRow>& info) {
                           return info.param.name;
                         });

// A whole global run of the extrusion recognition on the plate and its drafted boss: among the
// primitives, the one of the boss's four sides is a protrusion (type 1) of drafted type 4 at the
// boss's draft, its vector pointing from the top down to the plate.
using KyrTopRecSkiDraftedBossRunTest = KyrTopRecSkiDraftedBoss;

TEST_F(KyrTopRecSkiDraftedBossRunTest, GlobalRun_ReportsTheBossWithItsDraftAndDirection) {
  MakeDraftedBoss();
  KyrTopExtrudeRecog* op = KyrCreateTopExtrudeRecog(&factory_, &data_, brep_.BodyItf(), shell_);
  ASSERT_NE(op, nullptr);
  op->SetGlobalRecog();
  EXPECT_EQ(op->Run(), 0);
  int bosses = 0;
  for (int i = 1; i <= op->GetNbExtrusions(); ++i) {
    KyrGMLiveExtrusionPrimitive* primitive = nullptr;
    op->GetExtrusion(i, primitive);
    ASSERT_NE(primitive, nullptr);
    KyrListPtrKyrFace sides;
    primitive->GetPrimitiveExtrude(sides);
    bool boss = sides.Size() == 4;
    for (size_t k = 7; k <= 10; ++k) boss = boss && sides.Locate(faces_[k]) > 0;
    if (boss) {
      ++bosses;
      EXPECT_EQ(primitive->GetExtrusionType(), 1);
      EXPECT_EQ(primitive->GetDraftType(), 4);
      EXPECT_NEAR(primitive->GetDraftAngle(), std::atan(0.25), 1e-9);
      const KyrMathVector& vector = primitive->GetPrimitiveVector();
      EXPECT_EQ(vector.GetX(), 0.0);
      EXPECT_EQ(vector.GetY(), 0.0);
      EXPECT_EQ(vector.GetZ(), -1.0);
    }
    delete primitive;
  }
  EXPECT_EQ(bosses, 1);
  delete op;
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
