// The draft data of a tapered wall cut by a boolean: a box less a truncated cone standing
// upright through it. The wall is drafted by the cone's half angle, its generatrix's angle from
// the axis, about the axis; the conical draft data and the remove-draft data both read that
// angle off the wall's face.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrDraftSwitches.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMakeCone.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct TaperRow {
  const char* name;
  double halfAngle;  // degrees
  bool widening;     // the cone widens upwards (else it narrows)
};
void PrintTo(const TaperRow& row, std::ostream* os) { *os << row.name; }

class KyrTaperedWallDraftDataTest : public ::testing::TestWithParam<TaperRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    KyrDraftSwitchesHooks::SetDRepDraftMode(0);
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_P(KyrTaperedWallDraftDataTest, TheWallIsDraftedByTheHalfAngle) {
  const TaperRow& row = GetParam();
  const double slope = std::tan(row.halfAngle * kPi / 180);
  // From z = -1 to z = 11, of radius 2 at mid-height.
  const double low = 2 - 6 * slope, high = 2 + 6 * slope;
  KyrBody* box = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
  KyrBody* cone = KyrMakeCone(factory_, KyrMathPoint(5, 5, -1), row.widening ? low : high,
                              row.widening ? high : low, 12);
  ASSERT_TRUE(box && cone);
  box->Freeze();
  cone->Freeze();
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  KyrBody* part = toolbox.Diff(box, cone, nullptr);
  ASSERT_NE(part, nullptr);
  part->Freeze();

  KyrListPtrKyrCell cells;
  part->GetAllCells(cells, 2);
  KyrFace* wall = nullptr;
  for (KyrCell* cell : cells) {
    auto* face = dynamic_cast<KyrFace*>(cell);
    if (face && face->GetSurface() && face->GetSurface()->IsATypeOf(0x6053005u)) wall = face;
  }
  ASSERT_NE(wall, nullptr) << "no conical wall";

  KyrGMLiveDraftUtilities utilities(configuration_);
  KyrMathDirection direction;
  double angle = -1;
  ASSERT_TRUE(utilities.GetConicalDraftData(part, wall, 1, direction, angle));
  EXPECT_NEAR(angle, row.halfAngle * kPi / 180, 1e-9);
  EXPECT_NEAR(std::fabs(direction.GetZ()), 1.0, 1e-12);

  KyrDraftSwitchesHooks::SetDRepDraftMode(2);
  angle = -1;
  ASSERT_TRUE(utilities.ComputeRemoveDraftData(part, wall, direction, angle));
  EXPECT_NEAR(angle, row.halfAngle * kPi / 180, 1e-9);
  EXPECT_NEAR(std::fabs(direction.GetZ()), 1.0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Tapers, KyrTaperedWallDraftDataTest,
                         ::testing::Values(TaperRow{"FiveDegreesWidening", 5, true},
                                           TaperRow{"FiveDegreesNarrowing", 5, false},
                                           TaperRow{"TenDegreesWidening", 10, true},
                                           TaperRow{"FifteenDegreesNarrowing", 15, false}),
                         [](const ::testing::TestParamInfo<TaperRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
