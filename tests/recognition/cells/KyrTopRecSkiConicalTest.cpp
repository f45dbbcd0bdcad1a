// A skin of four quarters of one cone is a conical skin only when the context recognises
// drafts: with the draft type 0 it never is.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrCone.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRecognitionObjects.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrVqFace.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct ConicalRow {
  const char* name;
  int draftType;  // -1: the context's own, from the configuration
  bool conical;
};
// GoogleTest finds this overload by argument lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const ConicalRow& row, std::ostream* out) { *out << row.name; }

class KyrTopRecSkiConicalTest : public KyrTestRecognitionObjects,
                                public ::testing::WithParamInterface<ConicalRow> {
 protected:
  // Clears what earlier tests recorded, so the closing NoOwedMemberMet() speaks for this row
  // alone.
  void SetUp() override { ForgetOwedMembersMet(); }
};

TEST_P(KyrTopRecSkiConicalTest, IsConicalSkin_OnlyWhenDraftsAreRecognised) {
  const ConicalRow& row = GetParam();
  KyrCone* cone =
      factory_.CreateCone(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0, kPi / 12.0);
  std::vector<KyrVqFace*> faces;
  // Quarter q spans q * pi/2 to (q + 1) * pi/2 in the first parameter: q = 3 runs from 3 pi/2 to 2
  // pi, closing the turn. The second parameter runs from 0 to 1 in all four.
  for (int q = 0; q < 4; ++q)
    faces.push_back(kyr_test::FaceOnParameterRectangle(factory_, brep_, cone, 1,
                                                       KyrSurParam(q * kPi / 2.0, 0.0),
                                                       KyrSurParam((q + 1) * kPi / 2.0, 1.0)));
  TakeEnclosed(faces);
  Recognize();
  // Checked before the skin is made, so that a false IsConicalSkin() below can't come from a face
  // that wasn't recognised as conical.
  for (int q = 0; q < 4; ++q) {
    ASSERT_TRUE(recFaces_[static_cast<size_t>(q)]->IsConical()) << q;
  }
  // The draft type is settled before CreateSkin; a negative row value keeps the context's own,
  // which must be nonzero for that row to expect true.
  if (row.draftType >= 0) {
    context_->SetDraftType(row.draftType);
    ASSERT_EQ(context_->GetDraftType(), row.draftType);
  } else {
    ASSERT_NE(context_->GetDraftType(), 0) << "the newest level recognises drafts";
  }
  KyrTopRecSki* skin = container_->CreateSkin(Faces({0, 1, 2, 3}), 0);
  ASSERT_NE(skin, nullptr);
  skin->ComputeBorders();
  // The quarters join along their straight sides, leaving the two rims as border wires.
  ASSERT_EQ(skin->GetNbWires(), 2);
  EXPECT_EQ(skin->IsConicalSkin(), row.conical);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRecSkiConicalTest,
                         ::testing::Values(ConicalRow{"ContextDraftType", -1, true},
                                           ConicalRow{"DraftTypeOne", 1, true},
                                           ConicalRow{"DraftTypeZero", 0, false}),
                         [](const ::testing::TestParamInfo<ConicalRow>& info) {
                           // The name becomes part of the test's name, so it must be unique among
                           // the rows and alphanumeric.
                           return info.param.name;
                         });

}  // namespace
