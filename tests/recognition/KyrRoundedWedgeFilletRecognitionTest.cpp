// Fillet recognition on real rounded bodies whose round joins two planes at any angle: a prism
// whose edge between the side x = a and a slanted side is rounded by a rolling-ball fillet. The
// body has the exact volume of its section; of its seven faces the round alone becomes a fillet
// ribbon piece, of the fillet's radius, resting on the two faces on its supports, at sharp, right
// and blunt angles.

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLiveBodyOrx.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRollingBallFillet.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSolidMeasures.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedWedge.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

namespace {

struct WedgeRow {
  const char* name;
  double a, b, c;
  double degrees;  // the inner angle of the rounded edge
  double r;
};
void PrintTo(const WedgeRow& row, std::ostream* os) { *os << row.name; }

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

class KyrRoundedWedgeFilletRecognitionTest : public ::testing::TestWithParam<WedgeRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const WedgeRow& row = GetParam();
    wedge_ = KyrMakeTestRoundedWedge(factory_, row.a, row.b, row.c,
                                     row.degrees * std::numbers::pi / 180, row.r);
    ASSERT_NE(wedge_.body, nullptr);
    live_ = KyrLiveBodyOrx::CreateLiveBody(wedge_.body, nullptr);
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell cells;
    KyrOrxTopologyImpl::GetImplementVqBody(wedge_.body)->GetAllCells(cells, 2);
    for (KyrCell* cell : cells) faces_.Append(static_cast<KyrFace*>(cell));
  }
  void TearDown() override { configuration_->Release(); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestRoundedWedge wedge_;
  KyrLiveBody* live_ = nullptr;
  KyrListPtrKyrFace faces_;
  KyrTolerance tolerance_;
  KyrDRepSeedsContainer seeds_;
  KyrListPtrKyrFace excluded_;
};

TEST_P(KyrRoundedWedgeFilletRecognitionTest, Built_HasTheVolumeOfItsSection) {
  const KyrSolidMeasures m = KyrMeasureSolid(wedge_.body);
  EXPECT_EQ(m.faces, 7);
  EXPECT_EQ(m.edges, 15);
  EXPECT_EQ(m.vertices, 10);
  EXPECT_EQ(m.openShells, 0);
  const double volume = GetParam().c * wedge_.section;
  EXPECT_NEAR(m.volume, volume, 1e-9 * volume);
}

TEST_P(KyrRoundedWedgeFilletRecognitionTest, AllFaces_TheRoundIsOneRibbonOnItsSupports) {
  ASSERT_EQ(faces_.Size(), 7);
  KyrFilletSurfaceTypeRecognizer recognizer(configuration_, wedge_.body, faces_, &tolerance_,
                                            nullptr, &seeds_, &excluded_);
  EXPECT_EQ(recognizer.Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(excluded_.Size(), 0);
  ASSERT_EQ(seeds_.GetNumberOfRecogPrimitives(), 1);
  KyrListPtrKyrDRepSeed seeds;
  seeds_.GetRecogPrimitives(seeds);
  KyrGMLiveFilletRibbonPiece* piece = seeds[1]->GetAsFilletRibbonPiece();
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->IsConstant());
  EXPECT_FALSE(piece->IsTriTangent());
  EXPECT_DOUBLE_EQ(piece->GetConstantRadius(), GetParam().r);
  KyrListPtrKyrFace supports[2];
  piece->GetSupportFaces(supports[0], supports[1]);
  ASSERT_EQ(supports[0].Size(), 1);
  ASSERT_EQ(supports[1].Size(), 1);
  EXPECT_EQ(supports[0][1], Itf(wedge_.sideX));
  EXPECT_EQ(supports[1][1], Itf(wedge_.slanted));
}

INSTANTIATE_TEST_SUITE_P(
    Angles, KyrRoundedWedgeFilletRecognitionTest,
    ::testing::ValuesIn({WedgeRow{"SharpAtSixtyDegrees", 4, 8, 3, 60, 0.75},
                         WedgeRow{"RightAngle", 6, 5, 2, 90, 1.5},
                         WedgeRow{"BluntAtHundredTwentyDegrees", 5, 4, 6, 120, 2},
                         WedgeRow{"NearlyFlatAtHundredFiftyDegrees", 8, 3, 1, 150, 1},
                         WedgeRow{"SharpAtFortyFiveDegrees", 3, 6, 10, 45, 0.5}}),
    [](const ::testing::TestParamInfo<WedgeRow>& info) { return std::string(info.param.name); });

}  // namespace
