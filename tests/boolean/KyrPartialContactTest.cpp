// Booleans of solids in partial contact, through the public operator: a box turned 45 degrees
// about the vertical and tilted, standing with its lowest corner on a slab's top edge (the two
// touch at that point only). Each row runs once and checks that no owed member is met, the run
// goes through, every shell of the result is closed, the check-up is clean and the result holds
// the row's shells and exact volume (no shell: a null result).

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestCheckedBoolean.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"

namespace {

// Turns `v` about the y axis by the angle whose sine is `sine`.
KyrMathVector TurnAboutY(const KyrMathVector& v, double sine) {
  const double cosine = std::sqrt(1 - sine * sine);
  return KyrMathVector(v.GetX() * cosine + v.GetZ() * sine, v.GetY(),
                       -v.GetX() * sine + v.GetZ() * cosine);
}

// The slab [0, 4]^2 x [0, 1] (volume 16) and the box of plan sides sqrt(1/2) turned 45 degrees
// about the vertical, 1 high (volume 1/2), tilted about y by the angle whose sine is 0.1, its
// lowest corner at (4, 2, 1) on the slab's top edge x = 4, z = 1: the box leans away from the
// slab, which it touches at that corner only.
constexpr double kSlab = 16;
constexpr double kBox = 0.5;

struct SlabRow {
  const char* name;
  KyrTestBooleanEntry entry;
  bool slabFirst;
  int shells;     // of the result, each closed
  double volume;  // the result's, over its shells
};
void PrintTo(const SlabRow& row, std::ostream* os) { *os << row.name; }

class KyrPartialContactSlabTest : public ::testing::TestWithParam<SlabRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

TEST_P(KyrPartialContactSlabTest, TurnedBoxOnTheSlabsTopEdge_VolumesShareOut) {
  const SlabRow& row = GetParam();
  KyrGeoFactory factory;
  {
    KyrTestBrep slab{factory}, box{factory};
    slab.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 1));
    slab.Body()->Freeze();
    box.MakeClosedBoxInFrame(KyrMathPoint(4, 2, 1), TurnAboutY(KyrMathVector(-0.5, 0.5, 0), 0.1),
                             TurnAboutY(KyrMathVector(-0.5, -0.5, 0), 0.1),
                             TurnAboutY(KyrMathVector(0, 0, 1), 0.1));
    box.Body()->Freeze();
    KyrTestCheckedBoolean run(factory);
    KyrBody* first = row.slabFirst ? slab.BodyItf() : box.BodyItf();
    KyrBody* second = row.slabFirst ? box.BodyItf() : slab.BodyItf();
    if (row.shells == 0) {
      // Solids that touch at a point have no common volume: the result is null.
      ASSERT_NE(run.Operator(), nullptr);
      ForgetOwedMembersMet();
      KyrBody* none = nullptr;
      EXPECT_EQ(RunStopOf([&] { none = (run.Operator()->*row.entry)(first, second, nullptr); }),
                "");
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(none, nullptr);
      return;
    }
    KyrVqBody* result = run.Run(row.entry, first, second, row.name);
    ASSERT_NE(result, nullptr);
    KyrSubdArrayVqShellP shells;
    result->GetShellDomains(shells);
    EXPECT_EQ(shells.GetCount(), row.shells);
    double volume = 0;
    for (int i = 0; i < shells.GetCount(); ++i) volume += KyrTestEnclosedVolume(shells[i]);
    EXPECT_NEAR(volume, row.volume, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, KyrPartialContactSlabTest,
    ::testing::Values(
        SlabRow{"UnionSlabFirst", &KyrTopologicalOperator::Union, true, 2, kSlab + kBox},
        SlabRow{"UnionBoxFirst", &KyrTopologicalOperator::Union, false, 2, kSlab + kBox},
        SlabRow{"IntersectionSlabFirst", &KyrTopologicalOperator::Inter, true, 0, 0},
        SlabRow{"IntersectionBoxFirst", &KyrTopologicalOperator::Inter, false, 0, 0},
        SlabRow{"SlabMinusBox", &KyrTopologicalOperator::Diff, true, 1, kSlab},
        SlabRow{"BoxMinusSlab", &KyrTopologicalOperator::Diff, false, 1, kBox}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
