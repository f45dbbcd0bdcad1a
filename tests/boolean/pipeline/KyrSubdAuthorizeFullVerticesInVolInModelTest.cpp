// The version switch that allows vertices located full in volumes. The level is read once per
// process, so each case runs in a child process of its own.

#include <gtest/gtest.h>

#include <cstdlib>

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAuthorizeFullVerticesInVolInModel.h"

namespace {

// Exits with 1 when the switch allows full vertices, 0 otherwise.
[[noreturn]] void ExitWithAnswer() {
  std::exit(KyrSubdAuthorizeFullVerticesInVolInModel() ? 1 : 0);
}

}  // namespace

TEST(KyrSubdAuthorizeFullVerticesInVolInModel, WithoutForcedLevel_RefusesFullVertices) {
  EXPECT_EXIT(ExitWithAnswer(), ::testing::ExitedWithCode(0), "");
}

TEST(KyrSubdAuthorizeFullVerticesInVolInModel, ForcedLevelReached_AllowsFullVertices) {
  EXPECT_EXIT(
      {
        KyrOrxVersionningHooks::Force("Authorize_FullVerticesInVol_InModel", 100);
        ExitWithAnswer();
      },
      ::testing::ExitedWithCode(1), "");
}

TEST(KyrSubdAuthorizeFullVerticesInVolInModel, ForcedLevelAboveTheBuild_RefusesFullVertices) {
  EXPECT_EXIT(
      {
        KyrOrxVersionningHooks::Force("Authorize_FullVerticesInVol_InModel",
                                      KyrSoftwareConfiguration::GetCurrentLevel() + 1);
        ExitWithAnswer();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(KyrSubdAuthorizeFullVerticesInVolInModel, FirstAnswer_IsKeptForTheProcess) {
  EXPECT_EXIT(
      {
        const bool before = KyrSubdAuthorizeFullVerticesInVolInModel();
        KyrOrxVersionningHooks::Force("Authorize_FullVerticesInVol_InModel", 100);
        std::exit(!before && !KyrSubdAuthorizeFullVerticesInVolInModel() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
