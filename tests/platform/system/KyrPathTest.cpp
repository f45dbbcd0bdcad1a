// Paths as text: the last component cut off a path, and a folder joined with a name.

#include <gtest/gtest.h>

#include <string>

#include "KyrPath.h"

namespace {

TEST(KyrPathTest, SplitPath_CutsTheLastComponent) {
  struct Row {
    const char* path;
    bool answer;
    const char* folder;
    const char* last;
  };
  const Row rows[] = {{"/home/nox/Fw/Scenarios", true, "/home/nox/Fw", "Scenarios"},
                      {"/home/nox/Fw/Scenarios/", true, "/home/nox/Fw", "Scenarios"},
                      {"a//b", true, "a", "b"},
                      {"C:\\nox\\Fw", true, "C:\\nox", "Fw"},
                      {"/top", true, "/", "top"},
                      {"alone", true, "", "alone"},
                      {"///", false, "", ""},
                      {"", false, "", ""},
                      {nullptr, false, "", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path ? row.path : "(null)");
    std::string folder = "x", last = "y";
    EXPECT_EQ(KyrSplitPath(row.path, folder, last), row.answer);
    EXPECT_EQ(folder, row.folder);
    EXPECT_EQ(last, row.last);
  }
}

TEST(KyrPathTest, MakePath_JoinsWithOneSeparator) {
  EXPECT_EQ(KyrMakePath("/home/nox", "Log"), "/home/nox/Log");
  EXPECT_EQ(KyrMakePath("/home/nox/", "Log"), "/home/nox/Log");
  EXPECT_EQ(KyrMakePath("", "Log"), "Log");
  EXPECT_EQ(KyrMakePath(nullptr, "Log"), "Log");
  EXPECT_EQ(KyrMakePath("/home", ""), "/home");
  EXPECT_EQ(KyrMakePath(KyrMakePath("/home/nox", "Log").c_str(), "user"), "/home/nox/Log/user");
}

}  // namespace
