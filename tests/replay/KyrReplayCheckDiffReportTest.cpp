/*
 * Checks the CSV report of replay differences by appending lines and comparing the file's text.
 * Each test gets its own temporary directory, fills a Line, passes it to Append and reads the
 * whole file back, so header, order and separators are compared exactly. The report's place under
 * that directory is fixed, and the names in a Line are only column text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KyrReplayCheckDiffReport.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class KyrReplayCheckDiffReportTest : public ::testing::Test {
 protected:
  // The directory name is built from the seed and the test name, so it can recur in a later run;
  // clearing it first keeps old lines out of the header and line counts.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kyr_diffreport_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(KyrReplayCheckDiffReportTest, TwoAppends_HeaderOnceThenOneLineEach) {
  KyrReplayCheckDiffReport::Line line{"Nox", "Test1", "Scn", "kyrtopo", {"Face", "Edge"}, 3};
  ASSERT_TRUE(KyrReplayCheckDiffReport::Append(dir_.string().c_str(), line));
  // The same Line is reused with an empty scenario, which must leave its column in place, as in
  // "Test1,,kyrtopo".
  line.scenario.clear();
  line.differences = 1;
  line.types = {"Vertex"};
  ASSERT_TRUE(KyrReplayCheckDiffReport::Append(dir_.string().c_str(), line));
  const std::string path =
      (dir_ / "KyrOrxReplay.Asynchronous" / "CheckOutput_AsymetricDiff.csv").string();
  EXPECT_EQ(KyrReplayCheckDiffReport::PathUnder(dir_.string()), path);
  // A space follows each type, the last one too, hence "Face Edge , 3"; the second append adds no
  // header.
  EXPECT_EQ(ReadAll(path),
            std::string(" Framework, NoxName,  Scenario, Executable, Types, # Differences,  \n") +
                "Nox,Test1,Scn,kyrtopo,Face Edge , 3, \n" + "Nox,Test1,,kyrtopo,Vertex , 1, \n");
}

TEST_F(KyrReplayCheckDiffReportTest, NamesWithLineBreaksOrPaths_StayInOneLineOfTheFixedFile) {
  // Line feed and carriage return each become one space, while "../../evil" stays plain text in
  // its column.
  KyrReplayCheckDiffReport::Line line{"Nox\nforged,line", "../../evil", "a\rb", "x", {}, 2};
  ASSERT_TRUE(KyrReplayCheckDiffReport::Append(dir_.string().c_str(), line));
  const std::string text =
      ReadAll((dir_ / "KyrOrxReplay.Asynchronous" / "CheckOutput_AsymetricDiff.csv").string());
  // The entry must start right after the header's line end, so an equal position proves that
  // nothing stands between them.
  EXPECT_EQ(text.find("Nox forged,line,../../evil,a b,x,, 2, \n"), text.find('\n') + 1) << text;
  int lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 2);
  int entries = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // the folder and the report, nothing else
}

TEST_F(KyrReplayCheckDiffReportTest, NoDirectoryOrBlockedFolder_NothingWritten) {
  const KyrReplayCheckDiffReport::Line line{"Nox", "T", "", "x", {}, 1};
  EXPECT_FALSE(KyrReplayCheckDiffReport::Append(nullptr, line));
  EXPECT_FALSE(KyrReplayCheckDiffReport::Append("", line));
  // A regular file takes the folder's name, so the folder cannot be created; the temporary stream
  // closes it at the end of the statement.
  std::ofstream(dir_ / "KyrOrxReplay.Asynchronous") << "a file where the folder goes";
  EXPECT_FALSE(KyrReplayCheckDiffReport::Append(dir_.string().c_str(), line));
}

}  // namespace
