#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KyrChainTestUnit.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrOrxChain.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrPGMChain.h"
#include "KyrTestBrep.h"
#include "KyrUnicodeString.h"
#include "KyrBody.h"

namespace {

// Owner of the chains handed out by MakeChain. Holding them by unique_ptr keeps the raw pointers
// valid when the vector grows.
std::vector<std::unique_ptr<KyrOrxChain>>& MadeChains() {
  static std::vector<std::unique_ptr<KyrOrxChain>> chains;
  return chains;
}
// Returns a pointer that the caller must not delete, since MadeChains frees the chain in TearDown.
KyrOrxChain* MakeChain(KyrGeoFactory* factory) {
  MadeChains().push_back(std::make_unique<KyrChainTestChain>(factory));
  return MadeChains().back().get();
}

std::vector<std::string>& WrittenFiles() {
  static std::vector<std::string> files;
  return files;
}
// Notes the requested path and creates no file, so tests can check names without reading the disk.
int WriteChain(KyrOrxChain*, const char* fileName) {
  WrittenFiles().emplace_back(fileName);
  return 1;
}

// The recording settings and the two entries of the operators library, put back after each test.
class KyrOrxChainRecordFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry takes untyped pointers, so the compiler cannot check these signatures. A change
    // to MakeChain or WriteChain must still match what the registry's callers expect.
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrCreateOrxTopoChain",
                                     reinterpret_cast<void*>(&MakeChain));
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrWriteOrxChainRecord",
                                     reinterpret_cast<void*>(&WriteChain));
    KyrOrxChainRecordParams::SetMode(1);
    KyrOrxChainRecordParams::SetDepthToRecord(1);
    KyrOrxChainRecordParams::SetRecordDirectory(nullptr);
    KyrOrxChainRecordParams::SetRecordName("Run");
    // The list is static and would otherwise carry file names over from an earlier test.
    WrittenFiles().clear();
    KyrOrxDebugAvailableHooks::Force(1);  // the log-name switch is a debug switch
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    // The chains leave the current place and the active list while they are still alive; only then
    // does clearing MadeChains destroy them.
    KyrOrxChain::SetCurrentKyrOrxChain(nullptr);
    ResetAllActiveKyrOrxChain();
    MadeChains().clear();
    KyrOrxChainRecordParams::SetMode(0);
    KyrOrxChainRecordParams::SetRecordDirectory(nullptr);
    KyrOrxChainRecordParams::SetRecordName(nullptr);
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrCreateOrxTopoChain", nullptr);
    KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrWriteOrxChainRecord", nullptr);
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
    unsetenv("Nox_LOG_NAME");
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  // As fixture members, both factories outlive TearDown and so the chains made on them.
  KyrGeoFactory first_;
  KyrGeoFactory second_;
};

TEST_F(KyrOrxChainRecordFixture, Condition_RecordsOnlyTheDepthAskedWhileRecording) {
  struct Case {
    const char* name;
    bool factory;
    int mode, depth;
  };
  // The accepted combination is a factory, mode 1 and depth 1. The first three rows break one part
  // of it each; the last is a depth 2 run in mode 2, while the depth to record is 1.
  const Case refused[] = {
      {"no factory", false, 1, 1},
      {"depth 0", true, 1, 0},
      {"recording off", true, 0, 1},
      {"nested run", true, 2, 2},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    KyrOrxChainRecordParams::SetMode(c.mode);
    EXPECT_FALSE(KyrOrxChainRecordCondition(c.factory ? &first_ : nullptr, c.depth));
    EXPECT_EQ(KyrOrxChain::GetCurrentKyrOrxChain(), nullptr) << "no chain made";
  }
  // The last row left mode 2 set. With mode 1, a factory and depth 1 back in place, only the
  // missing creation entry can cause the refusal.
  KyrOrxChainRecordParams::SetMode(1);
  KyrOrxFunctionRegistry::Register("KyrTopologicalOperators", "KyrCreateOrxTopoChain", nullptr);
  EXPECT_FALSE(KyrOrxChainRecordCondition(&first_, 1)) << "no chain can be made";
}

// Two factories used alternately keep two chains; each run makes its factory's chain current.
TEST_F(KyrOrxChainRecordFixture, Condition_KeepsOneChainForEachFactory) {
  ASSERT_TRUE(KyrOrxChainRecordCondition(&first_, 1));
  KyrOrxChain* firstChain = KyrOrxChain::GetCurrentKyrOrxChain();
  ASSERT_NE(firstChain, nullptr);
  EXPECT_EQ(firstChain->GetFactory(), &first_);
  ASSERT_TRUE(KyrOrxChainRecordCondition(&second_, 1));
  KyrOrxChain* secondChain = KyrOrxChain::GetCurrentKyrOrxChain();
  EXPECT_NE(secondChain, firstChain);
  EXPECT_EQ(secondChain->GetFactory(), &second_);
  // Second round: each factory must get its earlier chain back, and the final count of 2 shows
  // that MakeChain was not called again.
  ASSERT_TRUE(KyrOrxChainRecordCondition(&first_, 1));
  EXPECT_EQ(KyrOrxChain::GetCurrentKyrOrxChain(), firstChain);
  ASSERT_TRUE(KyrOrxChainRecordCondition(&second_, 1));
  EXPECT_EQ(KyrOrxChain::GetCurrentKyrOrxChain(), secondChain);
  EXPECT_EQ(MadeChains().size(), 2u);
}

// The third active chain goes to a file ending in "3.KyrOrxChain", in the directory given, made
// when missing; without a directory nothing is written anywhere.
TEST_F(KyrOrxChainRecordFixture, RecordFile_IsNamedForTheChainsPositionInTheGivenDirectory) {
  KyrGeoFactory third;
  for (KyrGeoFactory* factory : {&first_, &second_, &third})
    ASSERT_TRUE(KyrOrxChainRecordCondition(factory, 1));
  KyrOrxChain* chain = KyrOrxChain::GetCurrentKyrOrxChain();
  EXPECT_EQ(KyrOrxChainRecordFileName(chain), "") << "no directory given";
  // Mode 2 is the writing mode, so the missing directory alone explains the nonzero result here.
  KyrOrxChainRecordParams::SetMode(2);
  EXPECT_NE(KyrOrxWriteChainRecord(chain), 0);
  EXPECT_TRUE(WrittenFiles().empty());

  // Two levels, neither present after the removal, so the write has to create the parent as well.
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / "chains_record_test" / "records";
  std::filesystem::remove_all(directory.parent_path());
  KyrOrxChainRecordParams::SetRecordDirectory(directory.c_str());
  EXPECT_EQ(KyrOrxWriteChainRecord(chain), 0);
  ASSERT_EQ(WrittenFiles().size(), 1u);
  // "Run" from SetUp, then position 3, then the extension.
  EXPECT_EQ(WrittenFiles()[0], (directory / "Run3.KyrOrxChain").string());
  EXPECT_STREQ(KyrOrxLastChainRecordFileName(), WrittenFiles()[0].c_str());
  EXPECT_TRUE(std::filesystem::is_directory(directory));

  KyrOrxChainRecordParams::SetMode(1);
  EXPECT_NE(KyrOrxWriteChainRecord(chain), 0) << "only mode 2 writes";
  EXPECT_EQ(WrittenFiles().size(), 1u);
  std::filesystem::remove_all(directory.parent_path());
}

TEST_F(KyrOrxChainRecordFixture, FeatureName_JoinsTheLogNameAndTheScenario) {
  struct Case {
    const char* logName;
    const char* scenario;
    const char* expected;
  };
  // Equal names appear once, different ones are joined by an underscore, and "Arbor" stands in
  // when both are missing.
  const Case cases[] = {
      {nullptr, nullptr, "Arbor"},
      {nullptr, "Case12", "Case12"},
      {"Case12", "Case12", "Case12"},
      {"Log", "Case12", "Log_Case12"},
      {"Log", nullptr, "Log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The variable outlives a row and may come from the calling environment, so a null log name
    // has to clear it.
    if (c.logName)
      setenv("Nox_LOG_NAME", c.logName, 1);
    else
      unsetenv("Nox_LOG_NAME");
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, c.scenario);
    EXPECT_STREQ(KyrOrxChainFeatureName(), c.expected);
  }
}

// Body names are kept per body: given, replaced, removed (also by an empty name); a body never
// named, a removed name and a null body read as the empty name.
TEST_F(KyrOrxChainRecordFixture, BodyNames_AreGivenReplacedAndRemoved) {
  KyrTestBrep first(first_), second(first_);
  first.MakeClosedCube();
  second.MakeClosedCube();
  KyrBody* a = first.BodyItf();
  KyrBody* b = second.BodyItf();
  // The text starts as "stale", so an empty result proves that the getter overwrote it and did not
  // merely leave it alone.
  const auto name = [](KyrBody* body) {
    KyrUnicodeString text("stale");
    KyrBodyGetName(body, text);
    return std::string(text.CastToCharPtr());
  };
  EXPECT_EQ(name(a), "");
  KyrBodyPutName(a, "Pad.1");
  EXPECT_EQ(name(a), "Pad.1");
  EXPECT_EQ(name(b), "") << "the name is the body's own";
  KyrBodyPutName(a, "Pad.2");
  EXPECT_EQ(name(a), "Pad.2");
  // Naming b before removing a's name shows that the removal touches one body only.
  KyrBodyPutName(b, "Pocket.1");
  KyrBodyRemoveName(a);
  EXPECT_EQ(name(a), "");
  EXPECT_EQ(name(b), "Pocket.1");
  KyrBodyPutName(b, "");
  EXPECT_EQ(name(b), "");
  KyrBodyPutName(nullptr, "Nothing");
  KyrBodyRemoveName(nullptr);
  EXPECT_EQ(name(nullptr), "");
}

}  // namespace
