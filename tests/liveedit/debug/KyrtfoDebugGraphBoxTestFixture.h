#pragma once

// A closed unit box for the tests of the debug graph: the "DebugGraph" switch turned on into a
// directory of the test's own, the graph file it names and the tag of the box's body, with the
// standard outputs redirected to strings during the test; owed members are forgotten before it.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"

namespace kyr_test_debug_graph {

// The whole text of the file at `path`.
inline std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kyr_test_debug_graph

class KyrtfoDebugGraphBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    KyrOrxOutput::RedirectStandardToStrings(true);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  std::string On() {
    setting_ = std::make_unique<KyrTestModelDump::ScopedSetting>(
        KyrTestModelDump::SettingFor(directory_.Path(), {"DebugGraph"}).c_str());
    file_ = directory_.Path().string() + "/DebugGraph.dot";
    return file_;
  }
  std::string Tag() { return std::to_string(box_.BodyItf()->GetImpl()->GetTag()); }

  KyrGeoFactory factory_;
  KyrTestBrep box_{factory_};
  KyrTestModelDump::ScopedDirectory directory_;
  std::unique_ptr<KyrTestModelDump::ScopedSetting> setting_;
  std::string file_;
};
