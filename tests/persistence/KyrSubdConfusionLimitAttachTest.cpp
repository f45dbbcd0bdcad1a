// Where a confusion-limit vertex read from a confused edge's record hangs on its intersection
// vertex: the side and corner bytes of the record, for a start and an end limit vertex, with and
// without another limit vertex already at the corner.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdLyingOnRecords.h"
#include "KyrSubdSession.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr int kNone = -1;
constexpr unsigned kRefused = 0x20006;
constexpr unsigned kWrongSide = 0x2000d;

// The stored bytes: a side or a corner p is stored as p + 1; the corner 4 (byte 5) is unknown
// and the corner 5 (byte 6) is none.
constexpr unsigned char kCornerUnknown = 5;
constexpr unsigned char kCornerNone = 6;

enum class Former { kNone, kLimit, kUnsetMarker };

struct AttachRow {
  const char* name;
  bool start;               // the limit vertex is its edge's start (else its end)
  unsigned char sideByte;   // as stored
  unsigned char cornerByte;
  Former former;            // what stands at the corner the side names before the attach
  int formerCorner;
  // Expected.
  unsigned error;  // 0 when the attach succeeds
  int corner;      // the corner that holds the limit vertex, kNone for none
  int side;        // the limit vertex's side code
};
void PrintTo(const AttachRow& row, std::ostream* os) { *os << row.name; }

const AttachRow kAttachRows[] = {
    // The corner is unknown: the side is the corner.
    {"UnknownCorner_StartLeftRightTakesCornerOne", true, 2, kCornerUnknown, Former::kNone, 0, 0,
     1, 1},
    {"UnknownCorner_EndRightRightTakesCornerThree", false, 4, kCornerUnknown, Former::kNone, 0,
     0, 3, 3},
    {"UnknownCorner_AnotherLimitLosesTheCorner", true, 2, kCornerUnknown, Former::kLimit, 1, 0,
     1, 1},
    {"UnknownCorner_OverTheUnsetMarker", true, 1, kCornerUnknown, Former::kUnsetMarker, 0, 0, 0,
     0},
    {"UnknownCorner_EndWithAStartSideIsRefused", false, 2, kCornerUnknown, Former::kNone, 0,
     kWrongSide, kNone, 0},
    {"UnknownCorner_UnsetSideFillsNoCorner", true, 5, kCornerUnknown, Former::kNone, 0, 0, kNone,
     4},
    {"UnknownCorner_NoSideFillsNoCorner", false, 6, kCornerUnknown, Former::kNone, 0, 0, kNone,
     5},
    // The corner is given: the side is set from the side byte, then the corner is filled.
    {"GivenCorner_StartLeftLeftAtCornerOne", true, 1, 2, Former::kNone, 0, 0, 1, 0},
    {"GivenCorner_EndRightLeftAtCornerThree", false, 3, 4, Former::kNone, 0, 0, 3, 2},
    {"GivenCorner_EndRightRightAtCornerTwo", false, 4, 3, Former::kNone, 0, 0, 2, 3},
    {"GivenCorner_NoCornerOnlyOwns", true, 2, kCornerNone, Former::kNone, 0, 0, kNone, 1},
    {"GivenCorner_UnsetSideIsRefused", true, 5, 1, Former::kNone, 0, kRefused, kNone, 0},
    {"GivenCorner_NoSideIsRefused", true, 6, 1, Former::kNone, 0, kRefused, kNone, 0},
    // Bytes outside their tables.
    {"SideByteZeroIsRefused", true, 0, kCornerUnknown, Former::kNone, 0, kRefused, kNone, 0},
    {"SideByteSevenIsRefused", true, 7, 1, Former::kNone, 0, kRefused, kNone, 0},
    {"CornerByteSevenIsRefused", true, 1, 7, Former::kNone, 0, kRefused, kNone, 0},
};

class KyrSubdConfusionLimitAttachTest : public ::testing::TestWithParam<AttachRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

TEST_P(KyrSubdConfusionLimitAttachTest, Attach_CornerSideAndOwnerAsTheBytesSay) {
  const AttachRow& row = GetParam();
  KyrSubdIntersectionVertex owner;
  KyrSubdConfusionLimitVertex limit;
  KyrSubdConfusionLimitVertex former;
  limit.SetOriVsEdge(row.start ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
  former.SetOriVsEdge(row.formerCorner < 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
  if (row.former == Former::kLimit) owner.SetConfusionLimit(row.formerCorner, &former);
  if (row.former == Former::kUnsetMarker)
    owner.SetConfusionLimit(row.formerCorner, KyrSubdSession::GetUnsetCLV());
  ASSERT_EQ(limit.GetSide(), KyrSubdConfusionLimitVertex::kSideUnset);

  const unsigned error = KyrTestModel::SubdCodeOf([&] {
    KyrSubdAttachConfusionLimitFromBytes(&limit, row.sideByte, row.cornerByte, &owner);
  });
  EXPECT_EQ(error, row.error);
  if (row.error == 0) {
    for (int corner = 0; corner < 4; ++corner) {
      const bool holds = owner.GetConfusionLimit(corner) == &limit;
      EXPECT_EQ(holds, corner == row.corner) << "corner " << corner;
    }
    EXPECT_EQ(limit.GetLimit(), &owner);
    EXPECT_EQ(limit.GetSide(), row.side);
  }
  if (row.former == Former::kLimit && row.error == 0) {
    // The limit vertex that held the corner gives it up and still names its owner.
    for (int corner = 0; corner < 4; ++corner)
      EXPECT_NE(owner.GetConfusionLimit(corner), &former) << "corner " << corner;
    EXPECT_EQ(former.GetLimit(), &owner);
  }
  for (int corner = 0; corner < 4; ++corner) owner.ReplaceConfusionLimit(corner, nullptr);
  limit.SetLimit(nullptr);
  former.SetLimit(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bytes, KyrSubdConfusionLimitAttachTest, ::testing::ValuesIn(kAttachRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
