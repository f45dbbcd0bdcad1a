// The volumes of the engine's multi-volume in its duplication: a volume without active contents
// stays and gets its inverse links in the target, one that may be modified stays, and a frozen
// one with something touched is replaced by its duplicate, journalled as one item of type 23.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqduplicateManager.h"

namespace {

// How the cube is prepared, and whether its volume is replaced.
struct VolumeCase {
  const char* name;
  bool frozen;       ///< the lump is completed as frozen
  bool touchFace;    ///< one face is touched through the body
  bool touchVolume;  ///< only the volume's mark is set
  bool journalled;   ///< the session keeps a journal
  bool older;        ///< the session runs below the level that counts touched volumes
  bool replaced;
};
void PrintTo(const VolumeCase& row, std::ostream* out) { *out << row.name; }

class KyrSubdMultiVolumeVolumesTest : public ::testing::TestWithParam<VolumeCase> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrSubdMultiVolumeVolumesTest, Duplicate_ReplacesOnlyFrozenVolumesWithActiveContents) {
  const VolumeCase& row = GetParam();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  if (row.frozen) cube.lump->Completed(1, "Lump::Freeze()", nullptr);
  if (row.touchFace) cube.faces[0]->Touch(brep_.BodyItf());
  if (row.touchVolume) cube.volumes[0]->SetTouched(true);
  KyrSubdVolume* volume = cube.volumes[0]->GetSubdVolume();
  KyrSubdMultiVolume multiVolume;
  multiVolume.AddVolume(volume);

  KyrVqBody* target = brep_.Body();
  KyrVqduplicateManager manager(target, nullptr, KyrVqduplicateManager::kModelKind, target, 2, 0);
  KyrOrxJournalList journal;
  KyrSubdOccurence* answer = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    if (row.journalled) parameters->_Journal = &journal;
    if (row.older) {
      auto* configuration = new KyrSoftwareConfiguration();
      configuration->SetOrxLevel("Compatible_TouchVols_WithBBoxInter",
                                 KyrOrxVersionLevel_Compatible_TouchVols_WithBBoxInter - 1);
      parameters->SetConfiguration(configuration);
      configuration->Release();
    }
    answer = multiVolume.duplicate(target, nullptr, &manager);
    parameters->_Journal = nullptr;
  });
  EXPECT_EQ(answer, &multiVolume);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_EQ(multiVolume.GetVolumes().GetCount(), 1);
  KyrSubdVolume* result = multiVolume.GetVolumes()[0];
  EXPECT_EQ(result != volume, row.replaced);

  std::vector<KyrOrxJournalItem*> items;
  journal.CollectItems(items);
  ASSERT_EQ(items.size(), row.replaced && row.journalled ? 1u : 0u);
  if (!items.empty()) {
    EXPECT_EQ(items[0]->GetType(), 23);
  }
  if (row.replaced) {
    EXPECT_NE(result->GetVqVolume(), cube.volumes[0]);
  } else {
    EXPECT_TRUE(cube.volumes[0]->HasUpwardLinksInContextOfBody(target));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, KyrSubdMultiVolumeVolumesTest,
    ::testing::Values(VolumeCase{"Untouched", false, false, false, true, false, false},
                      VolumeCase{"FrozenUntouched", true, false, false, true, false, false},
                      VolumeCase{"TouchedModifiable", false, true, false, true, false, false},
                      VolumeCase{"FrozenWithTouchedFace", true, true, false, false, false, true},
                      VolumeCase{"FrozenOnlyVolumeMarked", true, false, true, true, false, true},
                      VolumeCase{"FrozenOnlyVolumeMarkedAtAnOlderLevel", true, false, true, true,
                                 true, false}),
    [](const ::testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

}  // namespace
