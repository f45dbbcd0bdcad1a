// The compatible fusion of two stacked boxes by level: from the volume-disconnection level on the
// two multi-volumes go through the disconnection engine; below it and below the scar-healing
// level each is disconnected on its own. Both roads give the same stack.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestCompatibleStack.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"

namespace {

struct LevelRow {
  const char* name;
  int level;  // under the name of the fusion's level; -1 leaves the newest
};
void PrintTo(const LevelRow& row, std::ostream* os) { *os << row.name; }

using KyrSubdCompatibleFusionLevelsTest = KyrTestCompatibleStackFixture<LevelRow>;

TEST_P(KyrSubdCompatibleFusionLevelsTest, StackedBoxes_TheSameStackOnEitherRoad) {
  const LevelRow& row = GetParam();
  if (row.level >= 0) {
    configuration_->SetOrxLevel(
        "NonManifold_VolumeDisco_ScarHealing and Compatible_VolDisco_via_DiscoEngine", row.level);
  }
  KyrGeoFactory factory;
  KyrTestBrep lower(factory), upper(factory);
  lower.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  upper.MakeClosedBox(KyrMathPoint(0.125, 0.125, 1), KyrMathPoint(0.875, 0.875, 2));
  KyrTopBooleanOperator t(&factory, &data_, nullptr);
  KyrBody* result = nullptr;
  EXPECT_EQ(OwedMemberMetBy([&] { result = t.Compatible(lower.BodyItf(), upper.BodyItf()); }), "");
  ASSERT_NE(result, nullptr);
  KyrTestExpectCompatibleStack(result, {12, 24, 16}, {0.5625});
}

const int kBelowBoth = std::min(KyrOrxVersionLevel_NonManifold_VolumeDisco_ScarHealing,
                                KyrOrxVersionLevel_Compatible_VolDisco_via_DiscoEngine) -
                       1;

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrSubdCompatibleFusionLevelsTest,
    ::testing::Values(LevelRow{"Newest", -1},
                      LevelRow{"AtTheVolumeDisconnection",
                               KyrOrxVersionLevel_Compatible_VolDisco_via_DiscoEngine},
                      LevelRow{"BelowBothLevels", kBelowBoth}),
    [](const ::testing::TestParamInfo<LevelRow>& info) { return std::string(info.param.name); });

}  // namespace
