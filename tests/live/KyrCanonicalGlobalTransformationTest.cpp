// The images of canonical manifolds in a live operation that moves the whole body: a plane
// follows a global similitude; a cylinder follows it only below the convexity level, from which
// the global transformation is no longer read.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrGeometricManifoldOrx.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathTransformation.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"

namespace {
using namespace kyr_canonical_test;

class KyrCanonicalGlobalTransformation : public LiveCubeTest {
 protected:
  // The images of `manifold` on the cell manifold of the bottom face, made by a carrier whose
  // manager holds `transformation` and whose configuration has `name` at `level` (0: newest;
  // the empty name is the level the canonical kinds read).
  KyrListPtrKyrDeclarativeManifold ImagesUnder(KyrDeclarativeManifold* manifold,
                                               const KyrMathTransformation& transformation,
                                               const char* name = nullptr, int level = 0) {
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    if (name) configuration->SetOrxLevel(name, level);
    KyrCellManifoldsManager manager(&factory_, configuration, brep_.BodyItf());
    manager.SetGlobalTransformation(transformation);
    KyrOrxJournalList journal(configuration);
    KyrDeclarativeManifoldCarrier carrier;
    carrier.SetCellManifoldsManager(&manager);
    carrier.SetCellManifoldJournal(&journal);
    KyrListPtrKyrDeclarativeManifold antecedents, result;
    antecedents.Append(manifold);
    KyrListPtrKyrCellManifold images = List({cms_[0]});
    dynamic_cast<KyrGeometricManifoldOrx*>(manifold->GetImpl())
        ->CreateImageManifolds(live_, antecedents, images, &carrier, result);
    carrier.SetCellManifoldsManager(nullptr);
    carrier.SetCellManifoldJournal(nullptr);
    configuration->Release();
    return result;
  }
};

TEST_F(KyrCanonicalGlobalTransformation, Plane_TranslatedWithTheWholeOperation) {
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

TEST_F(KyrCanonicalGlobalTransformation, Cylinder_ScaledOnlyBelowTheConvexityLevel) {
  // A scaling by 2 about the origin.
  const KyrMathTransformation twice(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                    KyrMathVector(0, 0, 2), KyrMathVector(0, 0, 0));
  for (bool older : {true, false}) {
    SCOPED_TRACE(older ? "below the convexity level" : "newest");
    KyrCylinderManifold* cylinder =
        Cylinder(KyrMathPoint(1, 0, 0), KyrMathVector(0, 0, 1), 1.5, {cms_[0]});
    const KyrListPtrKyrDeclarativeManifold result =
        older ? ImagesUnder(cylinder, twice, "",
                            KyrOrxVersionLevel_GMTessform_MatterConvexity - 1)
              : ImagesUnder(cylinder, twice);
    KyrCylinderManifold* image =
        result.Size() == 1 && result[1] ? result[1]->GetAsCylinderManifold() : nullptr;
    // Newest: the transformation is not read; the image cells are the cylinder's own, so the
    // image keeps its axis and radius.
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->GetRadius(), older ? 3.0 : 1.5, 1e-12);
    KyrMathLine axis;
    image->GetAxis(axis);
    EXPECT_NEAR(axis.DistanceTo(older ? KyrMathPoint(2, 0, 0) : KyrMathPoint(1, 0, 0)), 0.0,
                1e-12);
  }
}

}  // namespace
