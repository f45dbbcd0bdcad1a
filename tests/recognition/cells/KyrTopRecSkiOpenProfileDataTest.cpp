// The extrusion data of a skin with one end wire (the open-profile path): a trough's open strip
// reports its primitive; a box's channel, whose strip stays at state 0, reports nothing.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrMathVector.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "recognition/KyrTestTrough.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"

namespace {

struct OpenDataRow {
  const char* name;
  bool trough;  // else the box's channel x = 0, bottom, x = 4
  bool reports;
  unsigned state;
};
void PrintTo(const OpenDataRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiOpenProfileDataTest : public KyrTestRecognitionObjects,
                                        public ::testing::WithParamInterface<OpenDataRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
};

// The chain is taken through the open profile (its end faces and supports), its ends are
// classified, and its data asked: the open strip decides.
TEST_P(KyrTopRecSkiOpenProfileDataTest, OneEndWire_ReportsOnlyAnOpenStrip) {
  const OpenDataRow& row = GetParam();
  KyrListPtrOf<KyrTopRecFac> chain;
  if (row.trough) {
    TakeEnclosed(kyr_test::MakeTrough(factory_, brep_));
    Recognize();
    chain = Faces({2, 0, 1, 3});
  } else {
    UseSolid(brep_.MakeClosedBox({0, 0, 0}, {4, 3, 2}));
    chain = Faces({4, 0, 5});
  }
  KyrTopRecSki* skin = container_->CreateSkin(chain, 0);
  ASSERT_NE(skin, nullptr);
  skin->ComputeBorders();
  ASSERT_EQ(skin->GetNbWires(), 1);
  skin->SetDirection(KyrMathVector(0, 0, 1));
  bool ok = false;
  EXPECT_TRUE(skin->RecognizeOpenProfile(ok));
  EXPECT_TRUE(ok);
  skin->ClassifyEnds();
  ASSERT_TRUE(skin->IsExtrusion());
  ASSERT_EQ(skin->GetProfileState(), 0u);
  KyrTopRecSkiExtrusionData data;
  EXPECT_EQ(skin->GetExtrusionData(data), row.reports);
  EXPECT_EQ(skin->GetProfileState(), row.state);
  EXPECT_EQ(data.lateral.Size(), chain.Size());
  EXPECT_GT(data.firstEnd.Size(), 0);
  EXPECT_GT(data.firstEndSupport.Size(), 0);
  EXPECT_NEAR(data.direction[2], 1.0, 1e-12) << "the skin's direction";
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiOpenProfileDataTest,
                         ::testing::Values(OpenDataRow{"Trough", true, true, 2u},
                                           OpenDataRow{"BoxChannel", false, false, 0u}),
                         [](const ::testing::TestParamInfo<OpenDataRow>& info) {
                           return info.param.name;
                         });

}  // namespace
