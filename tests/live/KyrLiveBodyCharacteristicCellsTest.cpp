// The characteristic geometry of a circular edge of a live body, its centre (kind 2) and its
// axis (kind 1), and of a volume, which has none.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrCircle.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrLine.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqCell.h"
#include "KyrVqVolume.h"

namespace {

TEST(KyrLiveBodyCharacteristicCells, CentreAndAxisOfAQuarterCircle) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeClosedCube();
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  const KyrMathPoint centre(3, 4, 5);
  KyrCircle* circle = factory.CreateCircle(centre, KyrMathDirection(0, 0, 1), 2);
  ASSERT_NE(circle, nullptr);
  KyrVqEdge* arc = KyrTestEdgeOn(brep, factory, circle, 0, KyrPI / 2);
  auto* edge = dynamic_cast<KyrEdge*>(arc->GetInterface());
  ASSERT_NE(edge, nullptr);
  KyrSoftwareConfiguration configuration;
  ForgetOwedMembersMet();

  KyrIOrxObject* point = nullptr;
  ASSERT_EQ(live->CreateCharacteristicGeometry(&configuration, edge, 2, point), 0);
  auto* cartesian = dynamic_cast<KyrCartesianPoint*>(point ? point->GetImpl() : nullptr);
  ASSERT_NE(cartesian, nullptr);
  EXPECT_LT(cartesian->GetMathPoint().DistanceTo(centre), 1e-9);

  KyrIOrxObject* axis = nullptr;
  ASSERT_EQ(live->CreateCharacteristicGeometry(&configuration, edge, 1, axis), 0);
  auto* line = dynamic_cast<KyrLine*>(axis ? axis->GetImpl() : nullptr);
  ASSERT_NE(line, nullptr);
  EXPECT_LT(line->GetOrigin().DistanceTo(centre), 1e-9);
  EXPECT_NEAR(std::fabs(line->GetDirection().GetZ()), 1.0, 1e-9);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A volume has neither axis, centre nor pulling line; its own geometry (kind 0) is its support,
// and a volume of this model has none (its engine volume is no geometric object), so every kind
// gives nothing.
TEST(KyrLiveBodyCharacteristicCells, Volume_OnlyItsOwnGeometry) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  ASSERT_EQ(solid.volumes.size(), 1u);
  auto* volume = dynamic_cast<KyrCell*>(solid.volumes[0]->GetInterface());
  ASSERT_NE(volume, nullptr);
  KyrSoftwareConfiguration configuration;
  ForgetOwedMembersMet();
  KyrGeometry* own = KyrOrxTopologyImpl::GetImplementVqCell(volume)->GetGeometry();
  EXPECT_EQ(own, nullptr);
  for (int kind : {0, 1, 2, 3}) {
    SCOPED_TRACE(kind);
    KyrIOrxObject* result = volume;
    EXPECT_EQ(live->CreateCharacteristicGeometry(&configuration, volume, kind, result), KYR_E_FAIL);
    EXPECT_EQ(result, nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
