// The side with which a face enters a shell: the product of the orientations of the face, of its
// container, of the side asked and of the shell against its federator; and the refusals of
// orientations that are not known.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqRetrieveSubdFlag.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::CodeOf;
using KyrTestModel::Make;

// One combination of orientations and the flag it must give. The side, the face and the shell each
// count as 1 or -1, and a product of -1 turns the base flag over.
struct FlagRow {
  const char* name;
  KyrSubdBoolean base;
  short side;
  short faceOrientation;
  // Only -1 reverses in these rows. FaceReversed passes 2, which acts like 1: the result is False
  // because of the face alone.
  int oriVsFederator;
  bool withVolume;
  KyrSubdBoolean expected;
};
void PrintTo(const FlagRow& row, std::ostream* os) { *os << row.name; }

class KyrVqRetrieveSubdFlagTest : public ::testing::TestWithParam<FlagRow> {
 protected:
  // The count of reported nulls is shared between tests, so it is cleared before the case checks
  // that it is 0.
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
};

TEST_P(KyrVqRetrieveSubdFlagTest, Side_IsTheProductOfTheOrientations) {
  const FlagRow& row = GetParam();
  KyrVqShell* shell = Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  auto* face = static_cast<KyrVqFace*>(Make(factory_, &KyrVqFace::CreationOrx));
  face->SetGeometryOrientation(row.faceOrientation);
  shell->SetOriVsFederator(row.oriVsFederator);
  KyrVqCell* volume =
      row.withVolume ? static_cast<KyrVqCell*>(Make(factory_, &KyrVqVolume::CreationOrx)) : nullptr;
  EXPECT_EQ(KyrVqRetrieveSubdFlag(row.base, row.side, shell, face, volume), row.expected);
  // A null volume is a valid argument: the rows without a volume pass one and nothing may be
  // reported.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// FaceReversedSideMinus gives -1 * -1 * 1 = 1, so True stays True; ShellReversed gives 1 * 1 * -1
// = -1, so True becomes False. In InAVolume the -1 comes from the side, and the new volume adds no
// reversal. An Unset base stays Unset even though the product in its row is -1.
INSTANTIATE_TEST_SUITE_P(
    Orientations, KyrVqRetrieveSubdFlagTest,
    ::testing::Values(
        FlagRow{"Plain", KyrSubdBooleanTrue, 1, 1, 1, false, KyrSubdBooleanTrue},
        FlagRow{"FaceReversed", KyrSubdBooleanTrue, 1, -1, 2, false, KyrSubdBooleanFalse},
        FlagRow{"FaceReversedSideMinus", KyrSubdBooleanTrue, -1, -1, 1, false, KyrSubdBooleanTrue},
        FlagRow{"ShellReversed", KyrSubdBooleanTrue, 1, 1, -1, false, KyrSubdBooleanFalse},
        FlagRow{"InAVolume", KyrSubdBooleanTrue, -1, 1, 1, true, KyrSubdBooleanFalse},
        FlagRow{"BaseMinus", KyrSubdBooleanFalse, 1, 1, 1, false, KyrSubdBooleanFalse},
        FlagRow{"BaseTwoGivesTwo", KyrSubdBooleanUnset, -1, -1, -1, true, KyrSubdBooleanUnset}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrVqRetrieveSubdFlagErrors, UnknownOrientationsAndNulls) {
  KyrOrxnullHooks::Reset();
  // The value 2 is refused here, although the shell's orientation against its federator may be 2
  // in the table above.
  for (short orientation : {0, 2, 3}) {
    try {
      KyrVqIsOrientationKnown(orientation);
      ADD_FAILURE() << orientation;
    } catch (const KyrTopObjInternalError& e) {
      EXPECT_EQ(e.GetCode(), 0x2000b);
      ASSERT_EQ(e.GetParameters().size(), 1u);
      EXPECT_EQ(e.GetParameters()[0], "IsOrientationKnown");
    }
  }
  EXPECT_EQ(CodeOf([] { KyrVqIsOrientationKnown(1); }), 0);
  EXPECT_EQ(CodeOf([] { KyrVqIsOrientationKnown(-1); }), 0);
  KyrGeoFactory factory;
  auto* face = static_cast<KyrVqFace*>(Make(factory, &KyrVqFace::CreationOrx));
  // A null shell does not throw: the answer is Unset and one null is reported. The volume is null
  // too, yet the count stays at 1.
  EXPECT_EQ(KyrVqRetrieveSubdFlag(KyrSubdBooleanTrue, 1, nullptr, face, nullptr),
            KyrSubdBooleanUnset);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
