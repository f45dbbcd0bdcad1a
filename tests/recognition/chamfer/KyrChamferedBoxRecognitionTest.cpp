// Logical chamfer recognition on a real chamfered body: a box whose edge is cut by a band on a
// chamfer surface between its two faces. Of its seven faces the band alone becomes a logical
// chamfer piece, of the surface's chamfer type and values (angles in degrees), resting on the two
// faces on its supports, in every proportion of the box and for each chamfer code.

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>

#include "KyrAnalyticChamfer.h"
#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLogicalChamferRecognizer.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestChamferedBox.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct ChamferedBoxRow {
  const char* name;
  double a, b, c;
  int code;
  double first, second;
  // The piece's type and values as the live chamfers read them.
  short type;
  double pieceFirst, pieceSecond;
};
void PrintTo(const ChamferedBoxRow& row, std::ostream* os) { *os << row.name; }

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

class KyrChamferedBoxRecognitionTest : public ::testing::TestWithParam<ChamferedBoxRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const ChamferedBoxRow& row = GetParam();
    box_ = KyrMakeTestChamferedBox(factory_, row.a, row.b, row.c, row.code, row.first, row.second);
    ASSERT_NE(box_.body, nullptr);
    live_ = KyrLiveBodyOrx::CreateLiveBody(box_.body, nullptr);
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell cells;
    KyrOrxTopologyImpl::GetImplementVqBody(box_.body)->GetAllCells(cells, 2);
    for (KyrCell* cell : cells) faces_.Append(static_cast<KyrFace*>(cell));
  }
  void TearDown() override { configuration_->Release(); }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestChamferedBox box_;
  KyrLiveBody* live_ = nullptr;
  KyrListPtrKyrFace faces_;
  KyrTolerance tolerance_;
  KyrDRepSeedsContainer seeds_;
  KyrListPtrKyrFace rejected_;
};

TEST_P(KyrChamferedBoxRecognitionTest, AllFaces_TheBandIsOneLogicalPieceOnItsSupports) {
  const ChamferedBoxRow& row = GetParam();
  ASSERT_EQ(faces_.Size(), 7);
  KyrLogicalChamferRecognizer recognizer(configuration_, box_.body, faces_, tolerance_, nullptr,
                                         nullptr, nullptr, nullptr, &seeds_, &rejected_);
  EXPECT_EQ(recognizer.Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(rejected_.Size(), 0);
  ASSERT_EQ(seeds_.GetNumberOfRecogPrimitives(), 1);
  KyrListPtrKyrDRepSeed seeds;
  seeds_.GetRecogPrimitives(seeds);
  KyrGMLiveChamferRibbonPiece* piece = seeds[1]->GetAsChamferRibbonPiece();
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->IsLogical());
  short type = -1;
  double first = 0, second = 0;
  piece->GetParameters(type, first, second);
  EXPECT_EQ(type, row.type);
  EXPECT_NEAR(first, row.pieceFirst, 1e-9);
  EXPECT_NEAR(second, row.pieceSecond, 1e-9);
  KyrListPtrKyrFace s1, s2;
  piece->GetSupports(s1, s2);
  ASSERT_EQ(s1.Size(), 1);
  EXPECT_EQ(s1[1], Itf(box_.sideX));
  ASSERT_EQ(s2.Size(), 1);
  EXPECT_EQ(s2[1], Itf(box_.sideY));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrChamferedBoxRecognitionTest,
    ::testing::Values(ChamferedBoxRow{"CubeTwoDistances", 4, 4, 4, 3, 0.5, 0.75, 0, 0.5, 0.75},
                      ChamferedBoxRow{"FlatSlabTwoDistances", 10, 6, 1, 3, 1.5, 0.25, 0, 1.5, 0.25},
                      ChamferedBoxRow{"TallBarDistanceAndAngle", 2, 3, 12, 4, 0.4, kPi / 6, 2, 0.4,
                                      30.0},
                      ChamferedBoxRow{"CubeWidthAndAngle", 5, 5, 5, 7, 1.0, kPi / 4, 6, 1.0, 45.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
