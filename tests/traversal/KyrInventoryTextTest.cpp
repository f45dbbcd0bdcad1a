// Debug text of engine truth values, location codes, orientation signs and bodies.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoVqMODEL_DebugText.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"

namespace {

TEST(KyrInventoryText, TruthValuesLocationsAndSigns) {
  struct Row {
    int value;
    const char* boolean;
    const char* location;
    char sign;
  };
  const Row rows[] = {
      {-1, "False", "Inner ", '-'}, {0, "???", "Neutral", '?'},  {1, "True", "Outer ", '+'},
      {2, "Unset", "Full ", '?'},   {3, "???", "In-3D ", '?'},   {4, "???", "In-2D ", '?'},
      {5, "???", "??? ", '?'},      {10, "???", "Unknown", '?'},
  };
  for (const Row& row : rows) {
    char boolean[6] = "xxxxx";
    char location[8] = "xxxxxxx";
    char sign[2] = {'x', 'y'};
    KyrVqInventoryBooleanText(static_cast<KyrSubdBoolean>(row.value), boolean);
    KyrVqInventoryLocationText(static_cast<short>(row.value), location);
    KyrVqInventoryOrientationChar(static_cast<short>(row.value), sign);
    EXPECT_STREQ(boolean, row.boolean) << row.value;
    EXPECT_STREQ(location, row.location) << row.value;
    EXPECT_EQ(sign[0], row.sign) << row.value;
    EXPECT_EQ(sign[1], 'y') << "one character only";
  }
}

// The body's text is its inventory between two separators: the body and its domain, then its
// cells by dimension, each line reaching the output through the dump service's client, which is
// removed afterwards.
TEST(KyrInventoryText, Body_InventoryBetweenSeparatorsThenTheClientRemoved) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqBody* body = brep.Body();
  KyrOrxOutput out;
  ForgetOwedMembersMet();
  out << *body;
  EXPECT_TRUE(NoOwedMemberMet());
  const std::string separator = "+" + std::string(74, '-') + "\n";
  const std::string text = out.GetText();
  ASSERT_GE(text.size(), 2 * separator.size());
  EXPECT_EQ(text.substr(0, separator.size()), separator);
  EXPECT_EQ(text.substr(text.size() - separator.size()), separator);
  const std::string bodyLine =
      std::string(body->IsA()) + " " + std::to_string(body->GetTag()) + " : 1 domain(s)\n";
  EXPECT_EQ(text.substr(separator.size(), bodyLine.size()), bodyLine);
  for (const char* count : {"  8 vertices\n", "  12 edges\n", "  6 faces\n", "  1 volumes\n"})
    EXPECT_NE(text.find(count), std::string::npos) << count;
  EXPECT_EQ(KetchupServer::client, nullptr);
  EXPECT_EQ(KetchupServer::action, 1);
  KetchupServer::action = 0;
}

// A nested inventory is indented two blanks per level after its prefix text.
TEST(KyrInventoryText, Body_LevelAndPrefixLeadEveryLine) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  std::vector<std::string> lines;
  struct Collect : KetchupServer::Client {
    std::vector<std::string>* lines = nullptr;
    void Write() override { lines->push_back(KetchupServer::LineOfDump); }
  } collect;
  collect.lines = &lines;
  KetchupServer::client = &collect;
  brep.Body()->Inventory(2, "> ");
  KetchupServer::client = nullptr;
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("    > ", 0), 0u) << line;
}

}  // namespace
