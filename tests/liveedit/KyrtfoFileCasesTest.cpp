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

namespace {

class KyrtfoFileCases : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxDebugAvailableHooks::Force(1);
    dir_ = ::testing::TempDir() + "tfofilecases_" + std::to_string(::getpid());
    ASSERT_EQ(std::system(("mkdir -p '" + dir_ + "'").c_str()), 0);
  }
  void TearDown() override {
    KyrtfoFileHooks::Reset();
    for (const std::string& name : set_) ::unsetenv(name.c_str());
    KyrOrxDebugAvailableHooks::Force(-1);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  void Set(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
    set_.push_back(name);
  }
  std::string dir_;
  std::vector<std::string> set_;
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
