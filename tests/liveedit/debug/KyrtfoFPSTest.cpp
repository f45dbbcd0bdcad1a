// The frame counter: the rate between two frames in its one file or in its debug file, a new
// count after a close, and the error of a counter without output. Files are written only in a
// folder of the test's own.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrTopOpInError.h"
#include "KyrtfoFPS.h"
#include "KyrtfoFile.h"

namespace {

// Runs the frame counter on a clock that the tests move by hand, so the rates are exact. SetUp
// installs Ticks at 10 ticks per millisecond and points the output at a folder of the process's
// own. A test then advances gTicks between two calls of TFOFPSIncr, where 1 selects the single
// shared file and 0 the debug file.
long long gTicks = 0;
long long Ticks() { return gTicks; }

class KyrtfoFPSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxDebugAvailableHooks::Force(1);
    dir_ = ::testing::TempDir() + "tfofps_" + std::to_string(::getpid());
    ASSERT_EQ(std::system(("mkdir -p '" + dir_ + "'").c_str()), 0);
    KyrtfoFPSHooks::SetCounter(&Ticks, 10.0);  // 10 ticks per millisecond
    KyrtfoFPSHooks::SetFolder(dir_);
    // Set again for each test, since the global keeps its value from one test to the next.
    gTicks = 10000;
  }
  void TearDown() override {
    // Both counts are closed while their clock and folder are still in place, so that no frame
    // carries over into the next test.
    TFOFPSClose(0);
    TFOFPSClose(1);
    KyrtfoFileHooks::Reset();
    for (const char* name : {"KyrTFOFile_On", "KyrTFOFile_OutputPath", "KyrTFOFile_tfoFPS"})
      ::unsetenv(name);
    KyrtfoFPSHooks::SetCounter(nullptr, 0.0);
    KyrtfoFPSHooks::SetFolder("");
    KyrOrxDebugAvailableHooks::Force(-1);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  // A file that does not exist also reads as an empty text, so an empty result does not prove that
  // the file is there.
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir_.c_str())) {
      while (dirent* e = ::readdir(d))
        if (e->d_name[0] != '.') names.push_back(e->d_name);
      ::closedir(d);
    }
    return names;
  }
  std::string dir_;
};

TEST_F(KyrtfoFPSTest, OneFile_HoldsTheLatestRate) {
  const std::string path = dir_ + "/TFOFPS_OneFPS.txt";
  TFOFPSIncr(1);
  EXPECT_EQ(Read(path), "") << "the first frame writes nothing";
  gTicks += 400;  // 40 ms
  TFOFPSIncr(1);
  // 400 ticks at 10 per millisecond are 40 ms, and 1000 / 40 gives 25 frames per second.
  EXPECT_EQ(Read(path), "25.00 FPS\n");
  gTicks += 200;  // 20 ms
  TFOFPSIncr(1);
  // The new rate replaces the old line instead of following it.
  EXPECT_EQ(Read(path), "50.00 FPS\n");
  TFOFPSClose(1);
  TFOFPSIncr(1);
  EXPECT_EQ(Read(path), "") << "a new count starts silent";
}

TEST_F(KyrtfoFPSTest, PerObject_InTheCountersDebugFile) {
  ::setenv("KyrTFOFile_On", "1", 1);
  ::setenv("KyrTFOFile_OutputPath", dir_.c_str(), 1);
  ::setenv("KyrTFOFile_tfoFPS", "1", 1);
  KyrtfoFileHooks::Reset();
  TFOFPSIncr(0);
  gTicks += 400;
  TFOFPSIncr(0);
  gTicks += 500;
  TFOFPSIncr(0);
  TFOFPSClose(0);
  const std::vector<std::string> files = Files();
  ASSERT_EQ(files.size(), 1u);
  // Three frames give two intervals, each with its own heading and number. The second is 500
  // ticks, so 50 ms and 20 frames per second.
  EXPECT_EQ(Read(dir_ + "/" + files[0]),
            "TFOFile - Data#1 - tfoFPS\n1 : 0.040s : 25.00 FPS\n"
            "TFOFile - Data#2 - tfoFPS\n2 : 0.050s : 20.00 FPS\n");
}

TEST_F(KyrtfoFPSTest, PerObject_WithoutDebugFiles_TheSecondFrameFails) {
  // The first frame has no earlier one to measure from and passes; the error comes with the
  // second, which has a rate to write and no file for it.
  TFOFPSIncr(0);
  gTicks += 400;
  EXPECT_THROW(TFOFPSIncr(0), KyrTopOpInError);
}

}  // namespace
