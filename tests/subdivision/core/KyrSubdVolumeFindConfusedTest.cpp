// The volume coincident with an engine volume, found through the skins of its shells' components.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

// The volume asked uses the first `ownSkins` skins; each skin is shared alongside by the
// neighbour named in `sharedBy` (0 none, 1 or 2); the skin `flattened` is flattened (-1 none);
// `found` names the neighbour answered (0 none).
struct ConfusedRow {
  const char* name;
  int ownSkins;
  std::vector<int> sharedBy;
  int flattened;
  int found;
};
void PrintTo(const ConfusedRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdVolumeFindConfusedTest : public ::testing::TestWithParam<ConfusedRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  // A volume whose only shell is an open shell of the fixture, bound to `composite`.
  void Bind(KyrSubdVolume& volume, KyrSubdCompositeShell& composite) {
    KyrVqShell* shell = brep_.MakeOpenShell();
    volume.AddOuterShell(shell, 1);
    shell->SetFederator(&volume);
    composite.SetShell(shell);
  }
  static void Share(KyrSubdIntersectionSkin& skin, KyrSubdCompositeShell& owner) {
    auto* component = new KyrSubdComponentShell();
    skin.AddComponentShell(component);
    owner.AppendComponent(component, T);
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

// Every unflattened skin must see the same volume alongside, and that volume must use as many
// components as the one asked; a flattened skin is not read.
TEST_P(KyrSubdVolumeFindConfusedTest, FindConfusedVolume_OneNeighbourWithAsManyComponents) {
  const ConfusedRow& row = GetParam();
  KyrSubdVolume mine, first, second;
  KyrSubdCompositeShell mineShell, firstShell, secondShell;
  Bind(mine, mineShell);
  Bind(first, firstShell);
  Bind(second, secondShell);
  KyrSubdVolume* neighbours[3] = {nullptr, &first, &second};
  KyrSubdCompositeShell* shells[3] = {nullptr, &firstShell, &secondShell};
  std::vector<KyrSubdIntersectionSkin> skins(row.sharedBy.size());
  for (size_t i = 0; i < skins.size(); ++i) {
    if (static_cast<int>(i) < row.ownSkins) Share(skins[i], mineShell);
    if (row.sharedBy[i] != 0) Share(skins[i], *shells[row.sharedBy[i]]);
    if (static_cast<int>(i) == row.flattened) skins[i].SetFlattened(T);
  }
  KyrSubdVolume* found = nullptr;
  KyrSubdSession::Run(T, 1, [&](KyrSubdParameters*) { found = mine.FindConfusedVolume(); });
  EXPECT_EQ(found, neighbours[row.found]);
  for (KyrSubdCompositeShell* shell : {&mineShell, &firstShell, &secondShell}) shell->Isolate();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdVolumeFindConfusedTest,
    ::testing::Values(ConfusedRow{"BothSkinsSeeTheFirst", 2, {1, 1}, -1, 1},
                      ConfusedRow{"TheSkinsSeeTwoVolumes", 2, {1, 2}, -1, 0},
                      ConfusedRow{"AFlattenedSkinSeeingAnotherIsNotRead", 2, {1, 2, 1}, 1, 1},
                      ConfusedRow{"ASkinSeeingNoVolume", 2, {1, 0}, -1, 0},
                      ConfusedRow{"TheNeighbourUsesMoreComponents", 2, {1, 1, 1}, -1, 0}),
    [](const ::testing::TestParamInfo<ConfusedRow>& info) { return std::string(info.param.name); });

// A confused volume already linked, or a volume without domain, is the internal error.
TEST(KyrSubdVolumeFindConfused, AlreadyLinkedOrWithoutDomainIsRefused) {
  KyrSubdVolume lonely;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdSession::Run(T, 1, [&](KyrSubdParameters*) { lonely.FindConfusedVolume(); });
            }),
            0x2000du);
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrSubdVolume mine, twin;
  KyrVqShell* shell = brep.MakeOpenShell();
  mine.AddOuterShell(shell, 1);
  KyrSubdCompositeShell composite;
  composite.SetShell(shell);
  mine.LinkTwinVolume(&twin);
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdSession::Run(T, 1, [&](KyrSubdParameters*) { mine.FindConfusedVolume(); });
            }),
            0x2000du);
  composite.Isolate();
}
