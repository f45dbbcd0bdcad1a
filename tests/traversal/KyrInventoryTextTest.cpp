// Debug text of engine truth values, location codes, orientation signs and bodies.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoVqMODEL_DebugText.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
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

// The body's text opens with the separator; the inventory is not provided yet, and its error
// leaves no client installed.
TEST(KyrInventoryText, Body_SeparatorThenInventoryWithTheClientRemovedOnError) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqBody* body = brep.Body();
  KyrOrxOutput out;
  EXPECT_EQ(KyrTestModel::CodeOf([&] { out << *body; }), 0x20001);
  EXPECT_EQ(out.GetText(), "+" + std::string(74, '-') + "\n");
  EXPECT_EQ(KetchupServer::client, nullptr);
  EXPECT_EQ(KetchupServer::action, 1);
  KetchupServer::action = 0;
}

}  // namespace
