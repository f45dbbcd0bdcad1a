// The positions a skin records for the two sides of a shared face: made on the first record,
// kept by a second record that agrees, refused for one that does not.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdVolume.h"
#include "KyrTestOwedMembers.h"

using KyrSubdTest::CodeOf;

namespace {

struct PairRow {
  const char* name;
  KyrSubdPosition first, second;  // the second record's positions
  unsigned error;
};
void PrintTo(const PairRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdSkinPositionPair : public ::testing::TestWithParam<PairRow> {};

TEST_P(KyrSubdSkinPositionPair, SecondRecordMustAgreeWithTheFirst) {
  const PairRow& row = GetParam();
  ForgetOwedMembersMet();
  KyrSubdIntersectionSkin skin;
  KyrSubdVolume v1, v2;
  EXPECT_EQ(skin.GetSharedFaceData(), nullptr);
  skin.SetPositionPair(KyrSubdPositionIn, KyrSubdPositionOut, &v1, &v2);
  KyrSubdSkinSharedFaceData* data = skin.GetSharedFaceData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(CodeOf([&] { skin.SetPositionPair(row.first, row.second, &v2, &v1); }), row.error);
  // The record stays the first one whatever the second asked.
  EXPECT_EQ(skin.GetSharedFaceData(), data);
  EXPECT_EQ(data->positions[0], KyrSubdPositionIn);
  EXPECT_EQ(data->positions[1], KyrSubdPositionOut);
  EXPECT_EQ(data->volumes[0], &v1);
  EXPECT_EQ(data->volumes[1], &v2);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdSkinPositionPair,
    ::testing::Values(PairRow{"Same", KyrSubdPositionIn, KyrSubdPositionOut, 0u},
                      PairRow{"Swapped", KyrSubdPositionOut, KyrSubdPositionIn, 0x2000du},
                      PairRow{"OtherSecond", KyrSubdPositionIn, KyrSubdPositionIn, 0x2000du}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
