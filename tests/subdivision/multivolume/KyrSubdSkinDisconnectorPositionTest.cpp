// The position of a skin read from the disconnector edges that face its scar: without scar the
// skin stays undetermined, and the reading is recorded; an empty scar slot is an engine error.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestOwedMembers.h"

using KyrSubdTest::CodeOf;

namespace {

TEST(KyrSubdSkinDisconnectorPosition, NoScarLeavesItUnknown) {
  ForgetOwedMembersMet();
  KyrSubdIntersectionSkin skin;
  ASSERT_EQ(skin.GetPropagPosiVs3DDisco(), KyrSubdPositionUnset);
  EXPECT_EQ(skin.PositionFromDisconnector(), KyrSubdPositionUnknown);
  EXPECT_EQ(skin.GetPropagPosiVs3DDisco(), KyrSubdPositionUnknown);
  EXPECT_EQ(skin.GetPosition(), KyrSubdPositionUnknown);
  EXPECT_TRUE(NoOwedMemberMet());

  skin.GetScar().Add(nullptr);
  EXPECT_EQ(CodeOf([&] { skin.PositionFromDisconnector(); }), 0x2000du);
  skin.GetScar().Reset();
}

}  // namespace
