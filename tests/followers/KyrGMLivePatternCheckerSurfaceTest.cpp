// The volume-support rule of the pattern checker: a pattern whose faces lie on a skin of the
// body besides its solid is reported, and counts 31 for its several domains, only when the
// rule is switched on.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrDomain.h"
#include "KyrGMLivePatternChecker.h"
#include "KyrGMLivePatternGroupsTestFixture.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrtfoProjectPilot.h"

namespace {

struct SurfaceRow {
  const char* name;
  bool skin;    // the face of instance 1 also lies on a skin of the body
  bool ruleOn;  // project 55: the collision and volume-support rules
  bool reported;
  int total;
};
void PrintTo(const SurfaceRow& row, std::ostream* out) { *out << row.name; }

class KyrGMLivePatternCheckerSurfaceTest : public KyrGMLivePatternGroupsFixture,
                                           public ::testing::WithParamInterface<SurfaceRow> {};

// Four quarter turns over the box's faces on the last run. With the rules on, the instances
// collide and the pattern is reported whatever its support; the volume-support rule adds 31
// when the pattern's faces meet the box's lump and a skin. With the rules off nothing reports.
TEST_P(KyrGMLivePatternCheckerSurfaceTest, VolumeSupport_OnlyWithTheRuleOn) {
  const SurfaceRow& row = GetParam();
  if (row.skin) {
    KyrVqShell* skin = brep_.Body()->CreateShellInContainer(3);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(skin->GetInterface()), 3);
    skin->AddCellImpl(solid_.faces[2], 1);
  }
  const auto project = static_cast<KyrtfoProjectPilot::ProjectName>(55);
  SetTFOProjectStatus(project, row.ruleOn ? 1 : 0);
  KyrCellManifoldGroup* pattern = Pattern(4, Quarter(), {0, 1, 2, 3});
  KyrGMLivePatternChecker checker(live_, configuration_);
  checker.SetIsLastRun(true);
  EXPECT_EQ(checker.Run(), row.total);
  SetTFOProjectToDefaultLevel(project);
  EXPECT_EQ(checker.GetPatternsToDelete().Size(), row.reported ? 1 : 0);
  EXPECT_EQ(Holds(pattern), !row.reported);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrGMLivePatternCheckerSurfaceTest,
    ::testing::Values(SurfaceRow{"SolidRuleOff", false, false, false, 0},
                      SurfaceRow{"SolidRuleOn", false, true, true, 0},
                      SurfaceRow{"SkinRuleOff", true, false, false, 0},
                      SurfaceRow{"SkinRuleOn", true, true, true, 31}),
    [](const ::testing::TestParamInfo<SurfaceRow>& info) { return info.param.name; });

}  // namespace
