// Whether two bitangent bones of equal radius sharing a support belong to one step, on the
// closed unit cube: the bone A on f (y = 0) and the bone B on l (x = 0), both supported by t
// (z = 1), meet along the convex edge x = y = 0; their faces lie on fillet surfaces of a chosen
// convexity. The pair is one step when the bones are concave (the meeting edge of the other
// convexity) and the meeting edge's end off the common support touches another support.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBoneFillet.h"
#include "KyrGMLiveFilletOrderUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "recognition/KyrTestConvexFillet.h"
#include "recognition/KyrTestLetteredCube.h"

namespace {

struct PriorityRow {
  const char* name;
  int convexity;        // of the fillet surfaces of f and l
  const char* aOther;   // A's other support, besides t
  bool same;
};

void PrintTo(const PriorityRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletSamePriorityTest : public kyr_test::LetteredCubeTest,
                                        public ::testing::WithParamInterface<PriorityRow> {
 protected:
  void TearDown() override {
    LetteredCubeTest::TearDown();
    configuration_->Release();
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

TEST_P(KyrGMLiveFilletSamePriorityTest, MeetingEdgeAndItsEnds) {
  const PriorityRow& row = GetParam();
  for (char c : std::string("fl")) {
    KyrVqFace* face = solid_.faces[static_cast<size_t>(Index(c))];
    face->SetSurface(new KyrTestConvexFillet(&factory_, KyrTestBrep::PlaneOf(face), row.convexity),
                     1);
  }
  KyrBoneFillet* a = BoneOn("f", "t", row.aOther, 5.0);
  KyrBoneFillet* b = BoneOn("l", "t", "k", 5.0);
  EXPECT_EQ(KyrGMLiveFilletOrderUtilities::HaveSamePriorityForCriteriaRSCO(
                configuration_, brep_.BodyItf(), a, b, 0.01),
            row.same);
}

const PriorityRow kPriorityRows[] = {
    // The end (0, 0, 0) of the meeting edge touches b, A's other support.
    {"ConcaveBones_EndOnAnotherSupport_OneStep", -1, "b", true},
    // Around (0, 0, 0) lie b, f and l only: neither r nor k.
    {"ConcaveBones_NoEndOnAnotherSupport", -1, "r", false},
    // A's other support spreads over r and t: the end (0, 0, 1) touches it through t, but that
    // end lies on the common support and does not count.
    {"ConcaveBones_OnlyTheEndOnTheCommonSupportTouchesAnother", -1, "rt", false},
    // The meeting edge is convex like the bones.
    {"ConvexBones_EdgeOfTheirConvexity", 1, "b", false},
};
INSTANTIATE_TEST_SUITE_P(Rows, KyrGMLiveFilletSamePriorityTest,
                         ::testing::ValuesIn(kPriorityRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
