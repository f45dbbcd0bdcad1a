// The radii a bone fillet measures on its faces: the chord length of a chord-length fillet
// whose radius grows, and the radius of the first face recognised as a fillet. The faces lie on
// fillet surfaces laid on planes (the platform makes no fillet surface of its own).

#include <gtest/gtest.h>

#include <vector>

#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrFilletSurface.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "analysis/KyrTestSurfaceOnPlane.h"

namespace {
using namespace kyr_canonical_test;

// A constant fillet of a given radius, laid on a plane.
class FilletOnPlane : public KyrTestOnPlane<KyrFilletSurface> {
 public:
  FilletOnPlane(KyrOrxContainer* container, KyrSurface* plane, double radius)
      : KyrTestOnPlane<KyrFilletSurface>(container, plane), radius_(radius) {}
  unsigned int GetVolatileType() const override { return 0x6060004; }
  int GetFilletType() const override { return 0; }
  bool IsConstantRadius() const override { return true; }
  double GetRadius() const override { return radius_; }
  int GetConvexity() const override { return 1; }

 private:
  double radius_;
};

class KyrBoneFilletMeasuredRadius : public LiveCubeTest {
 protected:
  // A cell manifold over a unit square at height `z` whose surface is a fillet of `radius` laid
  // on the square's plane (a plain plane when `radius` is 0).
  KyrCellManifold* Square(double z, double radius) {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, z), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    if (radius > 0) {
      KyrPlane* plane = KyrTestBrep::PlaneOf(face);
      face->SetSurface(new FilletOnPlane(&factory_, plane, radius), 1);
    }
    return Over(kyr_live_test::CellOf(face));
  }
};

TEST_F(KyrBoneFilletMeasuredRadius, ChordLength_FromTheCommonMeasuredRadius) {
  const double r = factory_.GetTolerance().GetResolution();
  const struct {
    const char* name;
    std::vector<double> radii;  // of the fillet's faces; 0: a plain plane
    long status;
    double chord;
  } rows[] = {
      // (4 + 1) * 2 / 4.
      {"EqualRadii", {4.0, 4.0}, 0, 2.5},
      {"RadiiApartByMoreThanTheResolution", {4.0, 4.1}, static_cast<long>(0x80004005), -1},
      {"RadiiApartByLessThanTheResolution",
       {4.0, 4.0 + r / 2},
       0,
       (4.0 + r / 4 + 1) * 2 / (4.0 + r / 4)},
      // A plane is no fillet, and its answer (no error) counts as a radius of 0.
      {"APlaneAmongThemCountsAsZero", {4.0, 0.0}, static_cast<long>(0x80004005), -1},
      {"NoFilletFace", {0.0}, static_cast<long>(0x80004005), -1},
  };
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold cells;
    double z = 10;
    for (double radius : row.radii) cells.Append(Square(z++, radius));
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold contexts[2];
    bone->Init(cells, contexts, 2.0);
    auto* impl = dynamic_cast<KyrBoneFilletOrx*>(bone->GetImpl());
    ASSERT_NE(impl, nullptr);
    impl->SetRadiusType(static_cast<KyrFilletRadiusType>(1));
    double value = -1;
    EXPECT_EQ(impl->ConvertChordLength(configuration, 1.0, &value), row.status);
    EXPECT_NEAR(value, row.chord, 1e-12);
  }
  configuration->Release();
}

TEST_F(KyrBoneFilletMeasuredRadius, MeasureFilletRadius_OfTheFirstFilletFace) {
  const struct {
    const char* name;
    std::vector<double> radii;
    long status;
    double radius;
  } rows[] = {
      {"FirstFace", {3.0, 5.0}, 0, 3.0},
      // The search goes on only while the answers are errors: a plane's "no" ends it.
      {"APlaneFirstEndsTheSearch", {0.0, 5.0}, static_cast<long>(0x80004005), -1},
      {"NoFilletFace", {0.0, 0.0}, static_cast<long>(0x80004005), -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrCellManifold cells;
    double z = 20;
    for (double radius : row.radii) cells.Append(Square(z++, radius));
    double radius = -1;
    EXPECT_EQ(KyrBoneFilletOrx::MeasureFilletRadius(cells, &radius, nullptr, true), row.status);
    EXPECT_DOUBLE_EQ(radius, row.radius);
  }
}

}  // namespace
