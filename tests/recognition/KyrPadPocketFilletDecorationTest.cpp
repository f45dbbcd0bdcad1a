// The pad-pocket creator's correction of a pad's clog list when the pad's top edge is rounded:
// a pad's side wall (the plane y = 10, the extruded face), its top (the plane z = 10) and the
// round between them (the clog as found), the round's radius 2 at x = 0 and growing along x
// or not.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDatumManifold.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPadPocketManifoldCreator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedBoxEdge.h"
#include "KyrVqFace.h"
#include "analysis/KyrTestSurfaceOnPlane.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrPlaneManifold.h"

namespace {

using kyr_test::RoundedBoxEdge;

// A round along x whose radius is 2 + growth * x: u along the spine (0 to 10), v around it
// (0 to pi / 2); a growth of 0 is a constant round, any other a variable one.
class GrowingRoundSurface : public KyrTestSurfaceStub<KyrSurface> {
 public:
  GrowingRoundSurface(KyrOrxContainer* container, double growth)
      : KyrTestSurfaceStub(container), growth_(growth), limits_(0, 0, 10, kyr_test::kRoundPi / 2) {}
  double Radius(double u) const { return 2.0 + growth_ * u; }
  KyrMathPoint EvalPoint(const KyrSurParam& p) const override {
    const double r = Radius(p.GetU());
    return KyrMathPoint(p.GetU(), 10 - r + r * std::cos(p.GetV()), 10 - r + r * std::sin(p.GetV()));
  }
  void EvalFirstDerivatives(const KyrSurParam& p, KyrMathVector& du,
                            KyrMathVector& dv) const override {
    const double r = Radius(p.GetU()), c = std::cos(p.GetV()), s = std::sin(p.GetV());
    du = KyrMathVector(1, growth_ * (c - 1), growth_ * (s - 1));
    dv = KyrMathVector(0, -r * s, r * c);
  }
  void EvalSecondDerivatives(const KyrSurParam& p, KyrMathVector& duu, KyrMathVector& duv,
                             KyrMathVector& dvv) const override {
    const double r = Radius(p.GetU()), c = std::cos(p.GetV()), s = std::sin(p.GetV());
    duu = KyrMathVector();
    duv = KyrMathVector(0, -growth_ * s, growth_ * c);
    dvv = KyrMathVector(0, -r * c, -r * s);
  }
  bool InvertPoint(const KyrMathPoint&, KyrSurParam&) const override { return false; }
  void GetLimits(KyrSurLimits& limits) const override { limits = limits_; }
  bool GetPatchLimits(int, int, KyrSurLimits& limits) const override {
    limits = limits_;
    return true;
  }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  int GetStaticMemoryBytes() const override { return sizeof(GrowingRoundSurface); }

 private:
  double growth_;
  KyrSurLimits limits_;
};

TEST(KyrPadPocketFilletDecoration, RoundedTopEdgeBecomesTheClogDecoration) {
  struct Row {
    const char* name;
    double growth;
    bool filletIsCylinder;
    bool corrected;  // the round becomes the decoration and the top the clog
  };
  const Row rows[] = {
      {"a constant round: cylindrical, the lists stay", 0.0, true, false},
      {"a variable round", 0.05, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    auto* surface = new GrowingRoundSurface(&factory, row.growth);
    const double far = 10 - surface->Radius(10);  // where the round meets the faces at x = 10
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    KyrVqFace* sideVq =
        brep.MakeFace(KyrMathPoint(0, 10, 0), z, x, {{{0, 0}, {8, 0}, {far, 10}, {0, 10}}});
    KyrVqFace* topVq =
        brep.MakeFace(KyrMathPoint(0, 0, 10), x, y, {{{0, 0}, {10, 0}, {10, far}, {0, 8}}});
    KyrVqFace* roundVq = RoundedBoxEdge::RoundFaceOn(factory, brep, surface);
    RoundedBoxEdge::ShellOf(brep, {sideVq, topVq, roundVq});
    KyrFace* side = dynamic_cast<KyrFace*>(sideVq->GetInterface());
    KyrFace* top = dynamic_cast<KyrFace*>(topVq->GetInterface());
    KyrFace* round = dynamic_cast<KyrFace*>(roundVq->GetInterface());
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    {
      KyrCellManifoldsManager manager(&factory, configuration, brep.BodyItf());
      ASSERT_NE(manager.GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
      auto* creator = new KyrPadPocketManifoldCreator;
      KyrDeclarativeManifoldAgent* held = creator;
      ASSERT_EQ(manager.GetCMManagerImpl()->AddAgent(held), 0);
      auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(brep.BodyItf()));
      ASSERT_NE(live, nullptr);
      // The walls carry their planes; the round no form of its own, so that its kind comes
      // from its face.
      for (KyrFace* face : {side, top, round}) {
        KyrListPtrKyrCell cells;
        cells.Append(face);
        KyrListPtrKyrCellManifold on;
        on.Append(live->CreateCellManifold(cells));
        ASSERT_NE(on[1], nullptr);
        if (face == side) live->CreatePlaneManifold()->Init(on, KyrMathPoint(0, 10, 0), y);
        if (face == top) live->CreatePlaneManifold()->Init(on, KyrMathPoint(0, 0, 10), z);
        if (face == round) live->CreateDatumManifold()->Init(on);
      }
      {
        KyrFaceAnalyzerImpl analyzer(configuration, live->GetCellManifoldFromCell(round), live, 1);
        ASSERT_EQ(analyzer.IsAFillet(), 0) << "the round is a fillet";
        EXPECT_EQ(analyzer.IsCylindrical() == 0, row.filletIsCylinder);
      }
      KyrListPtrKyrFace decoration, clog, extruded;
      clog.Append(round);
      extruded.Append(side);
      creator->UpdateFacesWhenDecoHasNonPlanarSupports(brep.BodyItf(), decoration, clog, extruded);
      EXPECT_TRUE(NoOwedMemberMet());
      ASSERT_EQ(clog.Size(), 1);
      if (row.corrected) {
        EXPECT_EQ(clog[1], top);
        ASSERT_EQ(decoration.Size(), 1);
        EXPECT_EQ(decoration[1], round);
      } else {
        EXPECT_EQ(clog[1], round);
        EXPECT_EQ(decoration.Size(), 0);
      }
    }
    configuration->Release();
  }
}

}  // namespace
