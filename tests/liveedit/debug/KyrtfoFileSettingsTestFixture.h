#pragma once

// The debug files of subscribed classes under settings of the test's own: the debug facility
// made available, a fresh directory for the files named after `stem` and the process, and the
// settings the test sets, unset after it with the facility and the files' state reset.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrOrxOutput.h"
#include "KyrtfoFile.h"

class KyrtfoFileSettingsTest : public ::testing::Test {
 protected:
  // `removeStale`: whatever empty directory or file of the name is removed before it is made.
  KyrtfoFileSettingsTest(const char* stem, bool removeStale)
      : stem_(stem), removeStale_(removeStale) {}
  void SetUp() override {
    KyrOrxDebugAvailableHooks::Force(1);
    dir_ = ::testing::TempDir() + stem_ + std::to_string(::getpid());
    if (removeStale_) std::remove(dir_.c_str());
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
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string dir_;
  std::vector<std::string> set_;

 private:
  const std::string stem_;
  const bool removeStale_;
};
