// The curvature test for relimitation: the three thresholds by level, equal curvatures never
// permitting, the missing factory, and the debug switch that forces the newest condition.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCurvaturePermitsRelimitation.h"

namespace {

// With the default tolerances: resolution 1e-3, model size 1e6, infinite length 1e7, so the
// smallest curvature told apart is 1e-7.
struct CurvatureCase {
  const char* name;
  int level;
  // The order of the two matters: this one has to exceed c2 by the level's margin before the
  // answer is yes.
  double c1;
  double c2;
  bool permits;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const CurvatureCase& c, std::ostream* os) { *os << c.name; }

class KyrTopCurvaturePermitsRelimitationTest : public ::testing::TestWithParam<CurvatureCase> {};

const int kLevel2 = KyrOrxVersionLevel_MinimalPropagationStoppingConditionLevel2;
const int kStabilized = KyrOrxVersionLevel_Fillet_MinPropagCriteriumStabilization;
// The last level before the stabilised condition, so the table tests both sides of that switch.
const int kOld = kStabilized - 1;

const CurvatureCase kCurvatureCases[] = {
    {"Level2_EqualCurvatures_No", kLevel2, 0.5, 0.5, false},
    {"Level2_ClearlyGreater_Yes", kLevel2, 1.0, 0.5, true},
    {"Level2_WithinTwiceTheResolution_No", kLevel2, 0.5 + 1.5e-7, 0.5, false},
    {"Level2_BeyondTwiceTheResolution_Yes", kLevel2, 0.5 + 3e-7, 0.5, true},
    {"Level2_SlightlyGreater_YesWhereOlderLevelsSayNo", kLevel2, 0.5002, 0.5, true},
    {"Stabilized_EqualCurvatures_No", kStabilized, 0.5, 0.5, false},
    {"Stabilized_ClearlyGreater_Yes", kStabilized, 1.0, 0.5, true},
    {"Stabilized_UnderTheQuadraticMargin_No", kStabilized, 0.5002, 0.5, false},
    {"Stabilized_OverTheQuadraticMargin_Yes", kStabilized, 0.5003, 0.5, true},
    {"Stabilized_FlatNeighbourTinyCurvature_No", kStabilized, 5e-8, 0.0, false},
    {"Stabilized_NegativeCurvature_No", kStabilized, -0.1, -0.5, false},
    {"Old_EqualCurvatures_No", kOld, 0.5, 0.5, false},
    {"Old_UnderTheMargin_No", kOld, 0.5002, 0.5, false},
    {"Old_OverTheMargin_Yes", kOld, 0.5003, 0.5, true},
    {"Old_FlatNeighbourTinyCurvature_Yes", kOld, 5e-8, 0.0, true},
    {"Old_BelowTheRelativeResolution_No", kOld, 5e-10, 0.0, false},
};

TEST_P(KyrTopCurvaturePermitsRelimitationTest, Answer_FollowsTheLevel) {
  const CurvatureCase& c = GetParam();
  KyrGeoFactory factory;
  // The configuration is reference counted and given back with Release; the checks are EXPECT, not
  // ASSERT, so a failure still reaches that call.
  auto* configuration = new KyrSoftwareConfiguration(c.level);
  EXPECT_EQ(KyrTopCurvaturePermitsRelimitation(configuration, c.c1, c.c2, &factory), c.permits);
  configuration->Release();
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, KyrTopCurvaturePermitsRelimitationTest,
                         ::testing::ValuesIn(kCurvatureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The three thresholds are successive: the stabilised condition replaced the old one, and the
// second level replaced the stabilised one.
TEST(KyrTopCurvaturePermitsRelimitation, LevelConstantsFollowEachOther) {
  // True by construction of kOld; the next line is the one that compares two independent
  // constants.
  EXPECT_LT(kOld, kStabilized);
  EXPECT_LT(kStabilized, kLevel2);
}

// The gap of 2e-4 tells the conditions apart: it is under the older margin of 2.5e-4, so only the
// level 2 condition can answer yes.
TEST(KyrTopCurvaturePermitsRelimitation, DefaultConfiguration_NewestCondition) {
  KyrGeoFactory factory;
  auto* configuration = new KyrSoftwareConfiguration();
  EXPECT_TRUE(KyrTopCurvaturePermitsRelimitation(configuration, 0.5002, 0.5, &factory));
  configuration->Release();
}

TEST(KyrTopCurvaturePermitsRelimitation, ResolutionOfTheFactory_ScalesTheMargins) {
  KyrTolerance tolerance;
  // The resolution has to be set before the factory is built from the tolerance.
  tolerance.SetResolution(0.1);
  KyrGeoFactory coarse(tolerance);
  auto* configuration = new KyrSoftwareConfiguration(kStabilized);
  // Margin r0 c2^2 = 0.1 * 0.25 = 0.025 with the coarse resolution, 0.00025 by default.
  EXPECT_FALSE(KyrTopCurvaturePermitsRelimitation(configuration, 0.52, 0.5, &coarse));
  KyrGeoFactory fine;
  EXPECT_TRUE(KyrTopCurvaturePermitsRelimitation(configuration, 0.52, 0.5, &fine));
  configuration->Release();
}

TEST(KyrTopCurvaturePermitsRelimitation, MissingFactory_NullReportAndNo) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxnullHooks::Reset();
  // With a factory, 10 against 0 would be a clear yes, so the refusal can come only from the null
  // pointer.
  EXPECT_FALSE(KyrTopCurvaturePermitsRelimitation(configuration, 10.0, 0.0, nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  configuration->Release();
}

// The switch is read once per process: each case runs in a fresh process of its own.
struct SwitchCase {
  const char* name;
  int debugAvailable;
  const char* value;
  bool permits;  // for 0.5002 against 0.5 at an old level
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class KyrTopCurvatureSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(KyrTopCurvatureSwitchTest, DebugSwitch_ForcesTheNewestConditionOnlyWhenAvailable) {
  const SwitchCase& c = GetParam();
  // The threadsafe style runs the test binary anew for the child; a plain fork would inherit a
  // switch that an earlier test had already made the process read.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The variable and the hook are set before the first call, which reads the switch. The verdict
  // travels in the exit code, 0 when the answer matches, and the empty pattern accepts any error
  // output.
  EXPECT_EXIT(
      {
        ::setenv("KyrMinPropagCriterionStep", c.value, 1);
        KyrOrxDebugAvailableHooks::Force(c.debugAvailable);
        KyrGeoFactory factory;
        auto* configuration = new KyrSoftwareConfiguration(kOld);
        const bool permits =
            KyrTopCurvaturePermitsRelimitation(configuration, 0.5002, 0.5, &factory);
        std::exit(permits == c.permits ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// At the old level 0.5002 is refused, so a yes proves that the switch took effect; the three false
// rows show the ordinary answer kept.
INSTANTIATE_TEST_SUITE_P(Switch, KyrTopCurvatureSwitchTest,
                         ::testing::Values(SwitchCase{"TwoWithDebugging_Forced", 1, "2", true},
                                           SwitchCase{"TwoWithoutDebugging_Ignored", 0, "2", false},
                                           SwitchCase{"OneWithDebugging_Ignored", 1, "1", false},
                                           SwitchCase{"TextWithDebugging_Ignored", 1, "two",
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
