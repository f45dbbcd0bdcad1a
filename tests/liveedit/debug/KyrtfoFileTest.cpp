// The debug files of subscribed classes, switched by their debug settings: off, per class,
// per data kind, file names with prefix and additional name, renaming, and the console.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrOrxOutput.h"
#include "KyrTopOpInError.h"
#include "KyrtfoFile.h"
#include "KyrtfoFileSettingsTestFixture.h"

namespace {

class KyrtfoFileTest : public KyrtfoFileSettingsTest {
 protected:
  KyrtfoFileTest() : KyrtfoFileSettingsTest("tfofile_", true) {}
};

TEST_F(KyrtfoFileTest, FacilityOff_NoKeyAndNoOutput) {
  KyrtfoFileHooks::Reset();
  int object = 0;
  EXPECT_EQ(TFOFileSubscribe("PersistentInfra"), kTFOFileNoKey);
  TFOFileCreate(&object, 1, nullptr);
  EXPECT_EQ(TFOFileGetOutput(&object, KyrtfoFileOut), nullptr);
  EXPECT_THROW(GetTFOFileNbSubscriptions(), KyrTopOpInError);
}

TEST_F(KyrtfoFileTest, PrefixedFileOfTheSecondObject_AndItsHeaderLine) {
  Set("KyrTFOFile_On", "1");
  Set("KyrTFOFile_Prefix", "P");
  Set("KyrTFOFile_OutputPath", dir_);
  Set("KyrTFOFile_PersistentInfra", "1");
  KyrtfoFileHooks::Reset();
  const int key = TFOFileSubscribe("PersistentInfra");
  EXPECT_EQ(key, 2) << "the facility subscribes itself first";
  EXPECT_STREQ(GetTFOFileObjectName(1), "TFOFile");
  for (KyrtfoFileDataType kind : {KyrtfoFileIn, KyrtfoFileOut, KyrtfoFileData})
    EXPECT_EQ(GetTFOFile_Activated(key, kind), 1) << "no default set: all three on";
  EXPECT_EQ(GetTFOFile_Activated(1, KyrtfoFileIn), 0) << "the facility's own switch is unset";
  int first = 0, second = 0;
  TFOFileCreate(&first, key, nullptr);
  TFOFileCreate(&second, key, "Op");
  KyrOrxOutput* out = TFOFileGetOutput(&second, KyrtfoFileOut);
  ASSERT_NE(out, nullptr);
  *out << "moved\n";
  TFOFileClose(&second);
  TFOFileClose(&first);
  EXPECT_EQ(Read(dir_ + "/TFOFile_P_PersistentInfra_2_Op.txt"),
            "TFOFile - Out#1 - PersistentInfra - Op\nmoved\n");
  EXPECT_EQ(Read(dir_ + "/TFOFile_P_PersistentInfra_1.txt"), "");
  EXPECT_THROW(GetTFOFileObjectName(3), KyrTopOpInError);
  EXPECT_THROW(GetTFOFileDataTypeName(static_cast<KyrtfoFileDataType>(4)), KyrTopOpInError);
}

TEST_F(KyrtfoFileTest, ClassesAndKinds_SwitchedOneByOne) {
  Set("KyrTFOFile_On", "1");
  Set("KyrTFOFile_OutputPath", dir_);
  Set("KyrTFOFile_Out", "1");
  Set("KyrTFOFile_Logged", "1");
  KyrtfoFileHooks::Reset();
  const int logged = TFOFileSubscribe("Logged");
  const int silent = TFOFileSubscribe("Silent");
  EXPECT_EQ(GetTFOFile_Activated(logged, KyrtfoFileIn), 0) << "only the default Out is on";
  EXPECT_EQ(GetTFOFile_Activated(logged, KyrtfoFileOut), 1);
  int a = 0, b = 0;
  TFOFileCreate(&b, silent, nullptr);
  EXPECT_EQ(TFOFileGetOutput(&b, KyrtfoFileOut), nullptr) << "a class without switch logs nothing";
  TFOFileCreate(&a, logged, nullptr);
  EXPECT_EQ(TFOFileGetOutput(&a, KyrtfoFileIn), nullptr) << "kind not active";
  ASSERT_NE(TFOFileGetOutput(&a, KyrtfoFileOut), nullptr);
  TFOFileCreate(&a, logged, "Renamed");
  *TFOFileGetOutput(&a, KyrtfoFileOut) << "after\n";
  TFOFileClose(&a);
  EXPECT_EQ(Read(dir_ + "/TFOFile_Logged_1_Renamed.txt"), "TFOFile - Out#2 - Logged - Renamed\nafter\n")
      << "a new name moves the log to a new file";

  SetTFOFile_Activated(silent, KyrtfoFileIn, 2);
  TFOFileCreate(&b, silent, nullptr);
  EXPECT_EQ(TFOFileGetOutput(&b, KyrtfoFileIn), nullptr) << "no activation of exactly 1: no file";
}

TEST_F(KyrtfoFileTest, Console_SendsEveryLogToTheStandardOutput) {
  Set("KyrTFOFile_On", "1");
  Set("KyrTFOFile_OutputPath", "console");
  Set("KyrTFOFile_Data", "1");
  Set("KyrTFOFile_Shown", "1");
  KyrtfoFileHooks::Reset();
  const int key = TFOFileSubscribe("Shown");
  int object = 0;
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  TFOFileCreate(&object, key, nullptr);
  KyrOrxOutput* out = TFOFileGetOutput(&object, KyrtfoFileData);
  const bool standard = out == &KyrOrxOutput::GetOut();
  const std::string said = KyrOrxOutput::GetOut().GetText();
  TFOFileClose(&object);
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(standard);
  EXPECT_EQ(said, "TFOFile - Data#1 - Shown\n");
  EXPECT_STREQ(GetTFOFile_OutputPath(), "console");
}

}  // namespace
