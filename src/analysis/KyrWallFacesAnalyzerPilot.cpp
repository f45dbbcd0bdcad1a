// The version pilot of the wall-faces analyzer: its level and its eleven switches.

#include "KyrWallFacesAnalyzerPilot.h"

#include <cstdlib>
#include <initializer_list>

#include "KyrEnvironment.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"

namespace {
// The value of the environment variable `name` when debugging is available and it is set, -1
// otherwise.
int ReadSwitch(const char* name) {
  // -1 stands for "not forced", so a variable set to -1 behaves as if it were not set.
  if (!KyrOrxDebugAvailable()) return -1;
  const char* text = KyrGetEnv(name);
  // Text that does not start with a number is read by atoi as 0. That is a forced value like any
  // other, so it holds the switch at 0 instead of leaving it to the level.
  return text ? std::atoi(text) : -1;
}

// The number of the constants of `levels`, from the first, that `level` reaches.
int Rank(int level, std::initializer_list<int> levels) {
  // With constants {10, 20, 30}, level 25 gives 2, level 10 gives 1 and level 9 gives 0.
  int rank = 0;
  for (int constant : levels) {
    // Counting stops at the first constant not reached, so the list must be in ascending order.
    // With {10, 30, 20}, level 25 would give 1, since 20 is not looked at after 30 fails.
    if (level < constant) break;
    ++rank;
  }
  return rank;
}

// The bound is inclusive: a level equal to the constant switches the behaviour on.
int YesNo(int level, int constant) { return level >= constant ? 1 : 0; }
}  // namespace

// Each switch keeps its environment reading in a static of its own (read once per process).
#define KYR_WALL_SWITCH(member, variable, fromLevel)                  \
  int KyrWallFacesAnalyzerPilot::member() const {                     \
    static KyrReadOnce<int> once;                                     \
    const int forced = once.Get([] { return ReadSwitch(variable); }); \
    if (forced != -1) return forced;                                  \
    const int level = level_;                                         \
    (void)level;                                                      \
    return fromLevel;                                                 \
  }

// The level is read once, here, so a pilot does not follow later changes of its configuration.
// Without a configuration the level is 0, and the switches compare that like any other level.
KyrWallFacesAnalyzerPilot::KyrWallFacesAnalyzerPilot(KyrSoftwareConfiguration* configuration)
    : level_(configuration ? configuration->GetOrxLevel("KyrWallFacesAnalyzerPilot") : 0) {}

// The result is the number the analyzer compares, as in `Robustness() >= 3`, so a constant
// inserted in the middle of a list shifts the ranks after it and the meaning of those tests. The
// expression is pasted in after the macro declares its local `level`, which is the name it uses.
// Its braces must stay inside the parentheses of Rank, or their commas would split the macro's
// arguments. A forced value is returned as read, without being limited to the ranks of the list,
// and applies to all pilots of the process, while the level belongs to each one.
KYR_WALL_SWITCH(Robustness, "KyrWallFacesAnalyzer_Robustness",
                Rank(level, {KyrOrxVersionLevel_WallFacesAnalyzer_1,
                             KyrOrxVersionLevel_WallFacesAnalyzer_GeometricCase_Projection,
                             KyrOrxVersionLevel_WallFacesAnalyzer_InnerPointsCheck,
                             KyrOrxVersionLevel_WallFacesAnalyzer_Projection_UseLimits}))
KYR_WALL_SWITCH(TwistDetection, "KyrWallFacesAnalyzer_TwistDetection",
                YesNo(level, KyrOrxVersionLevel_WallFacesAnalyzer_TwistDetection))
KYR_WALL_SWITCH(TwistDetectionStabilization, "KyrWallFacesAnalyzer_TwistDetectionStabilization",
                Rank(level,
                     {KyrOrxVersionLevel_WallFacesAnalyzer_TwistDetectionStabilization,
                      KyrOrxVersionLevel_WallFacesAnalyzer_TwistDetectionStabilization_Level2,
                      KyrOrxVersionLevel_WallFacesAnalyzer_TwistDetectionStabilization_Level3}))
KYR_WALL_SWITCH(FilletFilter, "KyrWallFacesAnalyzer_FilletFilter",
                Rank(level, {KyrOrxVersionLevel_WallFacesAnalyzer_FilletFilter01,
                             KyrOrxVersionLevel_WallFacesAnalyzer_FilletFilter02,
                             KyrOrxVersionLevel_WallFacesAnalyzer_FilletFilter03,
                             KyrOrxVersionLevel_WallFacesAnalyzer_FilletFilter04,
                             KyrOrxVersionLevel_FaceAnalyzer_FilterFillet}))
KYR_WALL_SWITCH(NormalVectorsCheck, "KyrWallFacesAnalyzer_NormalVectorsCheck",
                Rank(level, {KyrOrxVersionLevel_WallFacesAnalyzer_NormalVectorsCheck,
                             KyrOrxVersionLevel_WallFacesAnalyzer_NormalVectorsCheck2,
                             KyrOrxVersionLevel_WallFacesAnalyzer_NormalVectorsCheck3,
                             KyrOrxVersionLevel_WallFacesAnalyzer_NormalVectorsCheck4,
                             KyrOrxVersionLevel_WallFacesAnalyzer_NormalVectorsCheck5}))
KYR_WALL_SWITCH(QuasiOffsetRobustness, "KyrWallFacesAnalyzer_QuasiOffsetRobustness",
                Rank(level, {KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffsetRobustness_1,
                             KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffsetRobustness_2,
                             KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffsetRobustness_3}))
KYR_WALL_SWITCH(ExtendedProjections, "KyrWallFacesAnalyzer_ExtendedProjections",
                YesNo(level, KyrOrxVersionLevel_WallFacesAnalyzer_ExtendedProjections))
KYR_WALL_SWITCH(QuasiOffset, "KyrWallFacesAnalyzer_QuasiOffset",
                Rank(level, {KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffset,
                             KyrOrxVersionLevel_MidSurface_QuasiOffset2,
                             KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffsetConditionAngle01,
                             KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffsetLogicalFilter}))
KYR_WALL_SWITCH(LogicalOffset, "KyrWallFacesAnalyzer_LogicalOffset",
                YesNo(level, KyrOrxVersionLevel_WallFacesAnalyzer_FilletFilter04))
KYR_WALL_SWITCH(NoBorderFaces, "KyrWallFacesAnalyzer_NoBorderFaces", 0)
KYR_WALL_SWITCH(FilletedWall, "KyrWallFacesAnalyzer_FilletedWall", 0)
