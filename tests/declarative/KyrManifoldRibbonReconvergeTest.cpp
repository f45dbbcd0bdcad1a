// The halo of a variable fillet at a given radius: a bone fillet ribbon over a quarter of a cone
// (radius 1 + z / 4 about the z axis, z from 0 to 4), whose sections widen along the ribbon. The
// section at the radius asked is the halo when it lies at that radius from the point given; a
// ribbon that is no variable fillet, or a radius or point that no section fits, gives none.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCone.h"
#include "KyrCurve.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldRibbonNavigator.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestCellBuilder.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string TraceOf(const std::function<void()>& work) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  work();
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return text;
}

class KyrManifoldRibbonReconvergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    body_ = factory_.CreateBody(1, "");
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body_);
    ASSERT_NE(vq, nullptr);
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    KyrCone* cone = factory_.CreateCone(axis, 1.0, std::atan(0.25));
    ASSERT_NE(cone, nullptr);
    KyrTestCellBuilder cells(factory_, vq);
    const int corners[4] = {cells.Vertex(KyrMathPoint(1, 0, 0)), cells.Vertex(KyrMathPoint(0, 1, 0)),
                            cells.Vertex(KyrMathPoint(0, 2, 4)), cells.Vertex(KyrMathPoint(2, 0, 4))};
    KyrVqFace* face = cells.Face(cone, {corners[0], corners[1], corners[2], corners[3]});
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(KyrTestCloseIntoLump(vq, {face}));
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(body_, nullptr));
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell faceCells;
    faceCells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
    KyrListPtrKyrCellManifold ribbonCells;
    ribbonCells.Append(live_->CreateCellManifold(faceCells));
    KyrListPtrKyrCellManifold supports[2];
    bone_ = live_->CreateBoneFillet();
    bone_->Init(ribbonCells, supports, 1.5);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrBody* body_ = nullptr;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrBoneFillet* bone_ = nullptr;
};

// The section at height z has radius 1 + z / 4 and its centre on the axis at z.
TEST_F(KyrManifoldRibbonReconvergeTest, TheSectionAtTheRadiusFromThePoint) {
  struct Row {
    const char* what;
    double radius;
    KyrMathPoint point;
    bool found;
    double height;
  };
  const Row rows[] = {
      {"radius 1.5 about the axis at z = 2", 1.5, KyrMathPoint(0, 0, 2), true, 2.0},
      {"radius 1.25 about the axis at z = 1", 1.25, KyrMathPoint(0, 0, 1), true, 1.0},
      {"radius 1.5 seen from off its centre", 1.5, KyrMathPoint(0, 0, 3), false, 0.0},
      {"radius 3, wider than the ribbon", 3.0, KyrMathPoint(0, 0, 8), false, 0.0},
  };
  KyrManifoldRibbonNavigator navigator(live_, bone_);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    double radius = row.radius;
    KyrCurve* halo = nullptr;
    long status = 0;
    const std::string trace = TraceOf([&] {
      status = navigator.ReconvergeHaloOnRadius(&factory_, &configuration_, radius, row.point, halo);
    });
    EXPECT_EQ(radius, row.radius);
    if (!row.found) {
      EXPECT_EQ(status, KYR_E_FAIL);
      EXPECT_EQ(halo, nullptr);
      EXPECT_EQ(trace,
                "KyrManifoldRibbonNavigator::ReconvergeHaloOnRadius -> Halo reconvergence failed "
                "for this radius.\n");
      continue;
    }
    ASSERT_EQ(status, KYR_S_OK) << trace;
    ASSERT_NE(halo, nullptr);
    // The halo runs across the ribbon at that height, every point at the radius from the axis.
    for (double t : {0.0, 0.5, 1.0}) {
      const KyrMathPoint p = halo->EvalPoint(KyrCrvParam(t));
      EXPECT_NEAR(p.GetZ(), row.height, 1e-6) << t;
      EXPECT_NEAR(std::hypot(p.GetX(), p.GetY()), row.radius, 1e-6) << t;
    }
    const KyrMathPoint ends[2] = {halo->EvalPoint(KyrCrvParam(0.0)),
                                  halo->EvalPoint(KyrCrvParam(1.0))};
    EXPECT_NEAR(ends[0].DistanceTo(ends[1]), row.radius * std::sqrt(2.0), 1e-6)
        << "from one support border to the other, a quarter turn";
    factory_.Remove(halo);
  }
}

// Without a factory no section can be drawn: the call fails with its message.
TEST_F(KyrManifoldRibbonReconvergeTest, WithoutFactory_NoHalo) {
  KyrManifoldRibbonNavigator navigator(live_, bone_);
  double radius = 1.5;
  KyrCurve* halo = nullptr;
  long status = 0;
  EXPECT_EQ(TraceOf([&] {
              status = navigator.ReconvergeHaloOnRadius(nullptr, &configuration_, radius,
                                                        KyrMathPoint(0, 0, 2), halo);
            }),
            "KyrManifoldRibbonNavigator::ReconvergeHaloOnRadius -> Halo reconvergence failed for "
            "this radius.\n");
  EXPECT_EQ(status, KYR_E_FAIL);
  EXPECT_EQ(halo, nullptr);
}

}  // namespace
