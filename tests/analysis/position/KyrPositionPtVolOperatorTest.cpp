// The point-against-volume operator on the closed unit cube, by its volume and by its face
// list: inside, outside, on a face; SetPoint resets the position until the next run.

#include <gtest/gtest.h>

#include <vector>

#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrLocation.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPositionPtVolOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVolume.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

class KyrPositionPtVolOperatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    for (KyrVqFace* face : cube_.faces)
      faces_.push_back(static_cast<KyrFace*>(face->GetInterface()));
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Each way of making the operator on the cube, around `point`.
  std::vector<KyrPositionPtVolOperator*> MakeAll(const KyrMathPoint& point, KyrTopData* data) {
    auto* volume = static_cast<KyrVolume*>(cube_.volumes[0]->GetInterface());
    const std::vector<short> orientations(faces_.size(), 1);
    return {KyrCreatePositionPtVolOperator(&factory_, point, volume),
            KyrCreatePositionPtVolOperator(&factory_, point, faces_.data(),
                                           static_cast<int>(faces_.size()), orientations.data()),
            KyrCreatePositionPtVolOperator(&factory_, data, point, volume),
            KyrCreatePositionPtVolOperator(&factory_, data, point, faces_.data(),
                                           static_cast<int>(faces_.size()), orientations.data())};
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  std::vector<KyrFace*> faces_;
};

TEST_F(KyrPositionPtVolOperatorTest, EveryMode_PositionsInsideOutsideAndOnFace) {
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    for (KyrPositionPtVolOperator* op : MakeAll(KyrMathPoint(0.5, 0.5, 0.5), &data)) {
      EXPECT_EQ(op->GetPosition(), 10);
      ASSERT_EQ(op->Run(), 0);
      EXPECT_EQ(op->GetPosition(), -1);
      op->SetPoint(KyrMathPoint(2.0, 0.5, 0.5));
      EXPECT_EQ(op->GetPosition(), 10);
      ASSERT_EQ(op->Run(), 0);
      EXPECT_EQ(op->GetPosition(), 1);
      op->SetPoint(KyrMathPoint(0.5, 0.5, 1.0));
      ASSERT_EQ(op->Run(), 0);
      EXPECT_EQ(op->GetPosition(), 2);
      op->Release();
    }
  }
  configuration->Release();
}

// The cube's volume also holds the shell of the box [0.25, 0.75]^3, located full (its own
// location, which is what a volume reads): from the level of the switch its faces are no
// boundary of the volume, and a point on one of them is inside; below it they count, and the
// point is on the boundary.
TEST_F(KyrPositionPtVolOperatorTest, ShellLocatedFull_IgnoredFromTheSwitchLevel) {
  const KyrTestBrep::Solid inner =
      brep_.MakeClosedBox(KyrMathPoint(0.25, 0.25, 0.25), KyrMathPoint(0.75, 0.75, 0.75));
  inner.shells[0]->SetLocation(KyrLocationFull);
  cube_.volumes[0]->AddDomain(static_cast<KyrDomain*>(inner.shells[0]->GetInterface()),
                              KyrLocationFull);
  auto* volume = static_cast<KyrVolume*>(cube_.volumes[0]->GetInterface());
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "below the switch level" : "at the switch level");
    auto* configuration = new KyrSoftwareConfiguration();
    if (older)
      configuration->SetOrxLevel("PointVol_RayThroughBoundary",
                                 KyrOrxVersionLevel_PtVol_IgnoreFullFaces - 1);
    {
      KyrTopData data(configuration);
      KyrPositionPtVolOperator* op =
          KyrCreatePositionPtVolOperator(&factory_, &data, KyrMathPoint(0.5, 0.5, 0.75), volume);
      ASSERT_EQ(op->Run(), 0);
      EXPECT_EQ(op->GetPosition(), older ? 2 : -1);
      op->Release();
    }
    configuration->Release();
  }
}

}  // namespace
