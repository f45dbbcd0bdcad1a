// The debug files of a class whose activation of a kind is set to 2: a record already made
// still gives its output of that kind, while a new record needs an activation of exactly 1.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrOrxOutput.h"
#include "KyrtfoFile.h"
#include "KyrtfoFileSettingsTestFixture.h"

namespace {

class KyrtfoFileCases : public KyrtfoFileSettingsTest {
 protected:
  KyrtfoFileCases() : KyrtfoFileSettingsTest("tfofilecases_", false) {}
};

TEST_F(KyrtfoFileCases, ActivationTwo_AnswersForARecordButMakesNone) {
  Set("KyrTFOFile_On", "1");
  Set("KyrTFOFile_OutputPath", dir_);
  Set("KyrTFOFile_In", "1");
  Set("KyrTFOFile_Logged", "1");
  KyrtfoFileHooks::Reset();
  const int key = TFOFileSubscribe("Logged");
  ASSERT_EQ(GetTFOFile_Activated(key, KyrtfoFileIn), 1);
  int made = 0, later = 0;
  TFOFileCreate(&made, key, nullptr);
  ASSERT_NE(TFOFileGetOutput(&made, KyrtfoFileIn), nullptr);
  SetTFOFile_Activated(key, KyrtfoFileIn, 2);
  EXPECT_EQ(GetTFOFile_Activated(key, KyrtfoFileIn), 2);
  EXPECT_NE(TFOFileGetOutput(&made, KyrtfoFileIn), nullptr) << "an activation other than 0";
  TFOFileCreate(&later, key, nullptr);
  EXPECT_EQ(TFOFileGetOutput(&later, KyrtfoFileIn), nullptr) << "no activation of exactly 1";
  TFOFileClose(&made);
}

}  // namespace
