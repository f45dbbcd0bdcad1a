// The rules that give the images of canonical manifolds: a global similitude of the live
// operation moves a plane, and a cylinder only below the convexity level, from which the global
// transformation is no longer read; an offset of an antecedent plane moves the plane image; a
// torus class whose radii drift gets no torus; a class without cells is left to the fallback.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCellManifoldOrx.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrGeometricManifoldOrx.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathTransformation.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTorus.h"
#include "analysis/KyrTestSurfaceOnPlane.h"

namespace {
using namespace kyr_canonical_test;

class KyrCanonicalImageRules : public LiveCubeTest {
 protected:
  // The images of `manifold` on the cell manifold of the bottom face, made by a carrier whose
  // manager holds `transformation` and whose configuration has `name` at `level` (0: newest;
  // the empty name is the level the canonical kinds read).
  KyrListPtrKyrDeclarativeManifold ImagesUnder(KyrDeclarativeManifold* manifold,
                                               const KyrMathTransformation& transformation,
                                               const char* name = nullptr, int level = 0) {
    return ImagesOn(manifold, List({cms_[0]}), &transformation, name, level);
  }
  // The same on `images`, without global transformation when `transformation` is null.
  KyrListPtrKyrDeclarativeManifold ImagesOn(KyrDeclarativeManifold* manifold,
                                            KyrListPtrKyrCellManifold images,
                                            const KyrMathTransformation* transformation,
                                            const char* name = nullptr, int level = 0) {
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    if (name) configuration->SetOrxLevel(name, level);
    KyrCellManifoldsManager manager(&factory_, configuration, brep_.BodyItf());
    if (transformation) manager.SetGlobalTransformation(*transformation);
    KyrOrxJournalList journal(configuration);
    KyrDeclarativeManifoldCarrier carrier;
    carrier.SetCellManifoldsManager(&manager);
    carrier.SetCellManifoldJournal(&journal);
    KyrListPtrKyrDeclarativeManifold antecedents, result;
    antecedents.Append(manifold);
    dynamic_cast<KyrGeometricManifoldOrx*>(manifold->GetImpl())
        ->CreateImageManifolds(live_, antecedents, images, &carrier, result);
    carrier.SetCellManifoldsManager(nullptr);
    carrier.SetCellManifoldJournal(nullptr);
    configuration->Release();
    return result;
  }
};

TEST_F(KyrCanonicalImageRules, Plane_TranslatedWithTheWholeOperation) {
  KyrPlaneManifold* plane = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[0]});
  const KyrListPtrKyrDeclarativeManifold result =
      ImagesUnder(plane, KyrMathTransformation::Translation(KyrMathVector(1, 2, 3)));
  ASSERT_EQ(result.Size(), 1);
  KyrPlaneManifold* image = result[1] ? result[1]->GetAsPlaneManifold() : nullptr;
  ASSERT_NE(image, nullptr);
  KyrMathPoint origin;
  KyrMathVector normal;
  image->GetOriginAndNormal(origin, normal);
  EXPECT_NEAR(origin.GetZ(), 3.0, 1e-12) << "the translated plane z = 3";
  EXPECT_NEAR(normal.GetX(), 0.0, 1e-12);
  EXPECT_NEAR(normal.GetY(), 0.0, 1e-12);
  EXPECT_NEAR(normal.GetZ(), 1.0, 1e-12);
}

TEST_F(KyrCanonicalImageRules, Cylinder_ScaledOnlyBelowTheConvexityLevel) {
  // A scaling by 2 about the origin.
  const KyrMathTransformation twice(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                    KyrMathVector(0, 0, 2), KyrMathVector(0, 0, 0));
  for (bool older : {true, false}) {
    SCOPED_TRACE(older ? "below the convexity level" : "newest");
    KyrCylinderManifold* cylinder =
        Cylinder(KyrMathPoint(1, 0, 0), KyrMathVector(0, 0, 1), 1.5, {cms_[0]});
    const KyrListPtrKyrDeclarativeManifold result =
        older ? ImagesUnder(cylinder, twice, "", KyrOrxVersionLevel_GMTessform_MatterConvexity - 1)
              : ImagesUnder(cylinder, twice);
    KyrCylinderManifold* image =
        result.Size() == 1 && result[1] ? result[1]->GetAsCylinderManifold() : nullptr;
    // Newest: the transformation is not read; the image cells are the cylinder's own, so the
    // image keeps its axis and radius.
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->GetRadius(), older ? 3.0 : 1.5, 1e-12);
    KyrMathLine axis;
    image->GetAxis(axis);
    EXPECT_NEAR(axis.DistanceTo(older ? KyrMathPoint(2, 0, 0) : KyrMathPoint(1, 0, 0)), 0.0, 1e-12);
  }
}

// An offset of a plane laid on the plane where the offset puts it.
class OffsetOnPlane : public KyrTestOnPlane<KyrOffsetSurface> {
 public:
  OffsetOnPlane(KyrOrxContainer* container, KyrSurface* plane, KyrSurface* reference, double value)
      : KyrTestOnPlane<KyrOffsetSurface>(container, plane), reference_(reference), value_(value) {}
  unsigned int GetVolatileType() const override { return 0x6080004; }
  KyrSurface* GetReferenceSurface() const override { return reference_; }
  double GetOffsetValue() const override { return value_; }
  KyrSurParam MapToReference(const KyrSurParam& param) const override { return param; }

 private:
  KyrSurface* reference_;
  double value_;
};

// The image face lies on an offset by d of the bottom face's plane, along that plane's own
// normal f. The image plane is moved by d along the manifold's normal when f points with it and
// by -d when f points against it: either way it is the offset plane.
TEST_F(KyrCanonicalImageRules, Plane_OffsetAlongItsFaceNormalWhicheverWayItPoints) {
  const double d = 0.25;
  KyrPlane* bottom = KyrTestBrep::PlaneOf(solid_.faces[0]);
  ASSERT_NE(bottom, nullptr);
  KyrMathPlane bottomPlane;
  bottom->GetMathPlane(bottomPlane);
  const KyrMathVector f = bottomPlane.GetNormal().GetVector();
  ASSERT_NEAR(std::fabs(f.GetZ()), 1.0, 1e-12);
  for (double way : {1.0, -1.0}) {
    SCOPED_TRACE(way * f.GetZ() > 0 ? "face normal with the plane's" : "face normal against it");
    KyrPlaneManifold* plane = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, way), {cms_[0]});
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, d * f.GetZ()), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    face->SetSurface(new OffsetOnPlane(&factory_, KyrTestBrep::PlaneOf(face), bottom, d), 1);
    const KyrListPtrKyrDeclarativeManifold result =
        ImagesOn(plane, List({Over(kyr_live_test::CellOf(face))}), nullptr);
    ASSERT_EQ(result.Size(), 1);
    KyrPlaneManifold* image = result[1] ? result[1]->GetAsPlaneManifold() : nullptr;
    ASSERT_NE(image, nullptr);
    KyrMathPoint origin;
    KyrMathVector normal;
    image->GetOriginAndNormal(origin, normal);
    EXPECT_NEAR(origin.GetZ(), d * f.GetZ(), 1e-12);
    EXPECT_NEAR(normal.GetZ(), way, 1e-12) << "the normal stays the manifold's";
  }
}

// One class of two faces on tori: the first gives the reference; a second whose major radius
// is off by more than the length epsilon, above or below, leaves the class without a torus (a
// datum stands for it); off by less, the class gets the first torus.
TEST_F(KyrCanonicalImageRules, Torus_ARadiusDriftEitherWayInvalidatesTheClass) {
  const double epsilon = factory_.GetTolerance().GetEpsgForLengthTest();
  const struct {
    const char* name;
    double drift;
    bool torus;
  } rows[] = {{"Larger", 2 * epsilon, false},
              {"Smaller", -2 * epsilon, false},
              {"Within", epsilon / 2, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTorusManifold* antecedent =
        Torus(KyrMathPoint(0, 0, 5), KyrMathVector(0, 0, 1), 8.0, 2.0, {cms_[1]});
    // Two squares whose surfaces are tori about the axis z (their evaluation is not read).
    KyrListPtrKyrCell cells;
    for (double major : {3.0, 3.0 + row.drift}) {
      KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 7), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
      face->SetSurface(
          factory_.CreateTorus(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), major, 1.0), 1);
      cells.Append(kyr_live_test::CellOf(face));
    }
    auto* both = new KyrCellManifoldOrx(&factory_);
    both->SetCells(cells);
    KyrListPtrKyrCellManifold images;
    images.Append(dynamic_cast<KyrCellManifold*>(both->GetInterface()));
    const KyrListPtrKyrDeclarativeManifold result = ImagesOn(antecedent, images, nullptr);
    ASSERT_EQ(result.Size(), 1);
    ASSERT_NE(result[1], nullptr);
    KyrTorusManifold* torus = result[1]->GetAsTorusManifold();
    EXPECT_EQ(torus != nullptr, row.torus);
    EXPECT_EQ(result[1]->GetAsDatumManifold() != nullptr, !row.torus);
    if (torus) {
      EXPECT_DOUBLE_EQ(torus->GetMajorRadius(), 3.0) << "the first face's torus";
    }
  }
}

}  // namespace

namespace {
using namespace kyr_canonical_test;

// A cell manifold without cells makes a class of its own with nothing to scan: the fallback
// alone decides. A plane keeps nothing of it; a torus gives a datum; a cylinder's keep looks at
// all the image cell manifolds, so it keeps its own image there when another image cell manifold
// shares its support, and gives none when none does.
TEST_F(KyrCanonicalImageRules, ClassWithoutCells_OnlyTheFallbackDecides) {
  auto* emptyImpl = new KyrCellManifoldOrx(&factory_);
  emptyImpl->SetCells(KyrListPtrKyrCell());
  auto* empty = dynamic_cast<KyrCellManifold*>(emptyImpl->GetInterface());
  ASSERT_NE(empty, nullptr);
  enum Kind { kPlane, kCylinder, kTorus };
  const struct {
    const char* name;
    Kind kind;
    bool withOwnFace;        // the manifold's own face is an image cell manifold too
    const char* emptyImage;  // the image made on the cell manifold without cells
  } rows[] = {
      {"Plane", kPlane, false, ""},       {"PlaneBesideItsFace", kPlane, true, ""},
      {"Cylinder", kCylinder, false, ""}, {"CylinderBesideItsFace", kCylinder, true, "C"},
      {"Torus", kTorus, false, "D"},      {"TorusBesideItsFace", kTorus, true, "D"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrDeclarativeManifold* manifold =
        row.kind == kPlane ? static_cast<KyrDeclarativeManifold*>(
                                 Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cms_[0]}))
        : row.kind == kCylinder
            ? static_cast<KyrDeclarativeManifold*>(
                  Cylinder(KyrMathPoint(1, 0, 0), KyrMathVector(0, 0, 1), 1.5, {cms_[0]}))
            : static_cast<KyrDeclarativeManifold*>(
                  Torus(KyrMathPoint(0, 0, 5), KyrMathVector(0, 0, 1), 8.0, 2.0, {cms_[0]}));
    KyrListPtrKyrCellManifold images;
    images.Append(empty);
    if (row.withOwnFace) images.Append(cms_[0]);
    const KyrListPtrKyrDeclarativeManifold result = ImagesOn(manifold, images, nullptr);
    std::string onEmpty;
    for (KyrDeclarativeManifold* image : result) {
      ASSERT_NE(image, nullptr);
      KyrListPtrKyrCellManifold rep;
      image->GetCellManifolds(rep);
      if (!rep.Locate(empty)) continue;
      EXPECT_EQ(rep.Size(), 1);
      onEmpty += image->GetAsCylinderManifold() ? "C" : image->GetAsDatumManifold() ? "D" : "?";
    }
    EXPECT_EQ(onEmpty, row.emptyImage);
  }
}

}  // namespace
