// Naming a body for the viewer: the number without a sub-number, a colour left alone, and a name
// kept when asked.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxChainRecord.h"
#include "KyrOrxObject.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrUnicodeString.h"
#include "KyrtfoUtilDebug.h"

namespace {

// Names and colours one body by three successive calls and reads it back after each, so every call
// starts from the state the previous one left.
std::string NameOf(KyrBody* body) {
  KyrUnicodeString name;
  KyrBodyGetName(body, name);
  return name.CastToCharPtr();
}

TEST(KyrtfoUtilDebugNamingCases, NumberWithoutSubNumber_ColourLeftAlone) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrBody* body = brep.BodyItf();
  // Sub-number -1 drops the part after the dot, and red -1 skips the colour although green and
  // blue are given.
  KyrtfoUtilDebug::PutNameAndColorOnBody(body, "Body", -1, 4, 5, false, 3, -1);
  EXPECT_EQ(NameOf(body), "Body#3");
  int r = 0, g = 0, b = 0;
  EXPECT_FALSE(body->GetImpl()->GetColor(r, g, b)) << "red -1: no colour";
  // Keeping the name does not hold back the colour.
  KyrtfoUtilDebug::PutNameAndColorOnBody(body, "Other", 1, 2, 3, true, 4, 5);
  EXPECT_EQ(NameOf(body), "Body#3") << "a name kept when asked";
  ASSERT_TRUE(body->GetImpl()->GetColor(r, g, b));
  EXPECT_EQ(g, 2);
  // Without the keep flag the old name is replaced, and 4 and 5 give "#4.5".
  KyrtfoUtilDebug::PutNameAndColorOnBody(body, "Other", -1, 0, 0, false, 4, 5);
  EXPECT_EQ(NameOf(body), "Other#4.5");
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
