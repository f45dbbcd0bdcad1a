// The images of the sphere, cylinder, cone and torus manifolds on image cells that lie on a
// surface of their kind elsewhere: the image takes the surface's own parameters. The check of a
// button against the sphere under its faces and the plane under its contexts.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "KyrButtonManifold.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCone.h"
#include "KyrBendManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "KyrCylinder.h"
#include "KyrDatumManifoldOrx.h"
#include "KyrDatumManifold.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGeometricManifoldOrx.h"
#include "KyrLine.h"
#include "KyrLiveBodyOrx.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphere.h"
#include "KyrTestEdges.h"
#include "KyrTorus.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrSphereManifold.h"
#include "live/KyrTorusManifold.h"

namespace {
using namespace kyr_canonical_test;

class KyrCanonicalSurfaceImagesTest : public LiveCubeTest {
 protected:
  // An edge on `reference` from its point at 0 to that at 1.
  KyrVqEdge* EdgeOn(KyrCurve* reference) {
    return KyrTestEdgeOn(brep_, factory_, reference);
  }
  // A cell manifold over the patch [0.2, 1.2] x [v0, v1] of `surface`.
  KyrCellManifold* PatchManifold(KyrSurface* surface, double v0, double v1) {
    KyrVqBody* body = brep_.Body();
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
    face->SetSurface(surface, 1);
    KyrLoop* loop = body->CreateLoop(1);
    face->AddDomain(loop, 1);
    const KyrSurParam corners[4] = {KyrSurParam(0.2, v0), KyrSurParam(1.2, v0),
                                    KyrSurParam(1.2, v1), KyrSurParam(0.2, v1)};
    for (int i = 0; i < 4; ++i) {
      KyrPLine* side = factory_.CreatePLine(surface, corners[i], corners[(i + 1) % 4]);
      face->AddBoundingCell(static_cast<KyrCell*>(EdgeOn(side)->GetInterface()), 1, loop, side);
    }
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    KyrListPtrKyrCell cells;
    cells.Append(CellOf(face));
    return live_->CreateCellManifold(cells);
  }
  // The images of `manifold` on `images`, with no antecedent and no agent.
  KyrListPtrKyrDeclarativeManifold ImagesOf(KyrDeclarativeManifold* manifold,
                                            KyrCellManifold* image) {
    KyrListPtrKyrDeclarativeManifold antecedents, result;
    KyrListPtrKyrCellManifold images = List({image});
    dynamic_cast<KyrGeometricManifoldOrx*>(manifold->GetImpl())
        ->CreateImageManifolds(live_, antecedents, images, nullptr, result);
    return result;
  }
};

TEST_F(KyrCanonicalSurfaceImagesTest, TheImageTakesTheParametersOfTheCarryingSurface) {
  {
    KyrCellManifold* image =
        PatchManifold(factory_.CreateSphere(KyrMathPoint(3, 0, 0), 1.5), 0.1, 0.5);
    KyrListPtrKyrDeclarativeManifold result =
        ImagesOf(Sphere(KyrMathPoint(0, 0, 0), 1.0, {cms_[0]}), image);
    ASSERT_EQ(result.Size(), 1);
    KyrSphereManifold* sphere = result[1] ? result[1]->GetAsSphereManifold() : nullptr;
    ASSERT_NE(sphere, nullptr);
    KyrMathPoint centre;
    sphere->GetCenter(centre);
    EXPECT_NEAR(centre.DistanceTo(KyrMathPoint(3, 0, 0)), 0.0, 1e-9);
    EXPECT_NEAR(sphere->GetRadius(), 1.5, 1e-9);
  }
  {
    KyrCellManifold* image = PatchManifold(
        factory_.CreateCylinder(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 1, 0), 2.0), 0.0, 1.0);
    KyrListPtrKyrDeclarativeManifold result =
        ImagesOf(Cylinder(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 1.0, {cms_[0]}), image);
    ASSERT_EQ(result.Size(), 1);
    KyrCylinderManifold* cylinder = result[1] ? result[1]->GetAsCylinderManifold() : nullptr;
    ASSERT_NE(cylinder, nullptr);
    KyrMathLine axis;
    cylinder->GetAxis(axis);
    EXPECT_NEAR(axis.DistanceTo(KyrMathPoint(1, 7, 3)), 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(axis.GetDirection().GetVector().GetY()), 1.0, 1e-9);
    EXPECT_NEAR(cylinder->GetRadius(), 2.0, 1e-9);
  }
  {
    KyrCellManifold* image = PatchManifold(
        factory_.CreateCone(KyrMathPoint(0, 0, 5), KyrMathDirection(0, 0, 1), 1.0, 0.3), 0.0, 1.0);
    KyrListPtrKyrDeclarativeManifold result =
        ImagesOf(Cone(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), 0.5, {cms_[0]}), image);
    ASSERT_EQ(result.Size(), 1);
    KyrConeManifold* cone = result[1] ? result[1]->GetAsConeManifold() : nullptr;
    ASSERT_NE(cone, nullptr);
    // The carrying cone's angle from its base plane: its half angle's complement.
    EXPECT_NEAR(cone->GetAngle(), 0.5 * std::acos(-1.0) - 0.3, 1e-9);
    KyrMathVector direction;
    cone->GetAxisDirection(direction);
    EXPECT_NEAR(direction.GetZ(), 1.0, 1e-9);
  }
  {
    KyrCellManifold* image = PatchManifold(
        factory_.CreateTorus(KyrMathPoint(0, 0, -4), KyrMathDirection(0, 0, 1), 3.0, 0.5), 0.1,
        0.9);
    KyrListPtrKyrDeclarativeManifold result =
        ImagesOf(Torus(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 2.0, 1.0, {cms_[0]}), image);
    ASSERT_EQ(result.Size(), 1);
    KyrTorusManifold* torus = result[1] ? result[1]->GetAsTorusManifold() : nullptr;
    ASSERT_NE(torus, nullptr);
    KyrMathPoint centre;
    torus->GetCenter(centre);
    EXPECT_NEAR(centre.DistanceTo(KyrMathPoint(0, 0, -4)), 0.0, 1e-9);
    EXPECT_NEAR(torus->GetMajorRadius(), 3.0, 1e-9);
    EXPECT_NEAR(torus->GetMinorRadius(), 0.5, 1e-9);
  }
}

// The characteristic geometry of faces on curved surfaces, read from the declarative manifold
// of their cell manifold (the analysis looks at the DRep only): a cylindrical face's axis
// (kind 1) is a line on the cylinder's axis with a unit direction; a spherical face has no axis,
// its centre (kind 2) is the sphere's centre; a conical face's centre is the point the analysis
// reports for the cone.
TEST_F(KyrCanonicalSurfaceImagesTest, CharacteristicGeometry_OfCurvedFaces) {
  KyrSoftwareConfiguration configuration;
  auto faceOf = [](KyrCellManifold* manifold) {
    KyrListPtrKyrCell cells;
    manifold->GetCells(cells);
    return cells.Size() == 1 ? static_cast<KyrIOrxObject*>(cells[1]) : nullptr;
  };
  KyrCellManifold* onCylinder = PatchManifold(
      factory_.CreateCylinder(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 1, 0), 2.0), 0.0, 1.0);
  KyrCellManifold* onSphere =
      PatchManifold(factory_.CreateSphere(KyrMathPoint(3, 0, 0), 1.5), 0.1, 0.5);
  KyrCellManifold* onCone = PatchManifold(
      factory_.CreateCone(KyrMathPoint(0, 0, 5), KyrMathDirection(0, 0, 1), 1.0, 0.3), 0.0, 1.0);
  ASSERT_TRUE(onCylinder && onSphere && onCone);
  ASSERT_NE(Cylinder(KyrMathPoint(1, 2, 3), KyrMathVector(0, 1, 0), 2.0, {onCylinder}), nullptr);
  ASSERT_NE(Sphere(KyrMathPoint(3, 0, 0), 1.5, {onSphere}), nullptr);
  ASSERT_NE(Cone(KyrMathPoint(0, 0, 5), KyrMathVector(0, 0, 1), 0.3, {onCone}), nullptr);
  KyrIOrxObject* cylinder = faceOf(onCylinder);
  KyrIOrxObject* sphere = faceOf(onSphere);
  KyrIOrxObject* cone = faceOf(onCone);
  ASSERT_TRUE(cylinder && sphere && cone);

  KyrIOrxObject* result = nullptr;
  ASSERT_EQ(live_->CreateCharacteristicGeometry(&configuration, cylinder, 1, result), 0);
  auto* line = result ? dynamic_cast<KyrLine*>(result->GetImpl()) : nullptr;
  ASSERT_NE(line, nullptr);
  const KyrMathVector along = line->GetDirection().GetVector();
  EXPECT_NEAR(along.GetX() * along.GetX() + along.GetY() * along.GetY() +
                  along.GetZ() * along.GetZ(),
              1.0, 1e-12);
  EXPECT_NEAR(std::fabs(along.GetY()), 1.0, 1e-9);
  const KyrMathPoint origin = line->GetOrigin();
  EXPECT_NEAR(origin.GetX(), 1.0, 1e-9);
  EXPECT_NEAR(origin.GetZ(), 3.0, 1e-9);

  result = cylinder;
  EXPECT_EQ(live_->CreateCharacteristicGeometry(&configuration, sphere, 1, result), KYR_E_FAIL);
  EXPECT_EQ(result, nullptr);
  ASSERT_EQ(live_->CreateCharacteristicGeometry(&configuration, sphere, 2, result), 0);
  auto* centre = result ? dynamic_cast<KyrPoint*>(result->GetImpl()) : nullptr;
  ASSERT_NE(centre, nullptr);
  EXPECT_NEAR(centre->GetMathPoint().DistanceTo(KyrMathPoint(3, 0, 0)), 0.0, 1e-9);

  ASSERT_EQ(live_->CreateCharacteristicGeometry(&configuration, cone, 2, result), 0);
  auto* point = result ? dynamic_cast<KyrPoint*>(result->GetImpl()) : nullptr;
  ASSERT_NE(point, nullptr);
  std::unique_ptr<KyrFaceAnalyzer> analyzer(
      KyrCreateFaceAnalyzer(&configuration, onCone, live_, 0));
  ASSERT_NE(analyzer, nullptr);
  analyzer->SetDRepFocusOnly();
  KyrMathPoint reported;
  KyrMathVector axis;
  double angle = 0.0;
  ASSERT_EQ(analyzer->IsConical(reported, axis, angle, nullptr, nullptr, nullptr, nullptr),
            KYR_S_OK);
  EXPECT_NEAR(point->GetMathPoint().DistanceTo(reported), 0.0, 1e-9);
}

// The button's faces must lie on its sphere (radius within the relative tolerance, same centre)
// and its contexts on one plane whose normal passes through the centre.
TEST_F(KyrCanonicalSurfaceImagesTest, ButtonCheck_TheSphereOfTheFacesAndThePlaneOfTheContexts) {
  auto* base =
      dynamic_cast<KyrPlane*>(dynamic_cast<KyrFace*>(CellOf(solid_.faces[0]))->GetSurface());
  ASSERT_NE(base, nullptr);
  const KyrMathPoint centre = base->GetOrigin() + base->GetNormal() * 3.0;
  KyrCellManifold* cap = PatchManifold(factory_.CreateSphere(centre, 1.5), 0.1, 0.5);
  const KyrMathPoint aside = centre + base->GetFirstDirection() * 0.5;
  KyrCellManifold* asideCap = PatchManifold(factory_.CreateSphere(aside, 1.5), 0.1, 0.5);
  struct Row {
    const char* name;
    KyrCellManifold* cap;
    KyrMathPoint centre;
    double radius;
    bool withContext;
    long status;
  };
  for (const Row& row :
       {Row{"matching", cap, centre, 1.5, true, KYR_S_OK},
        Row{"radius within the tolerance", cap, centre, 1.5 + 1e-12, true, KYR_S_OK},
        Row{"another radius", cap, centre, 1.501, true, KYR_E_FAIL},
        Row{"another centre", cap, aside, 1.5, true, KYR_E_FAIL},
        Row{"no context", cap, centre, 1.5, false, KYR_E_FAIL},
        Row{"centre off the normal", asideCap, aside, 1.5, true, KYR_E_FAIL}}) {
    KyrButtonManifold* button = live_->CreateButtonManifold();
    ASSERT_NE(button, nullptr);
    KyrListPtrKyrCellManifold rep = List({row.cap});
    KyrListPtrKyrCellManifold contexts;
    if (row.withContext) contexts.Append(cms_[0]);
    button->Init(rep, contexts, row.centre, row.radius, 0, 0, base->GetOrigin(), 1.0,
                 KyrMathPlane(base->GetOrigin(), KyrMathDirection(base->GetNormal())));
    EXPECT_EQ(button->CheckButton(live_, nullptr), row.status) << row.name;
    live_->Remove(static_cast<KyrDeclarativeManifold*>(button));
  }
}

}  // namespace

namespace {

// A bent sheet's bend over two coaxial cylinders of radii 3 and 5: the cylinder data gives the
// axis and radius of the first face of each side, in side order, so swapping the side codes
// swaps the radii. Without walls the bend data still fails (a cell manifold lies in one group
// of the layer only, so each row has patches of its own).
TEST_F(KyrCanonicalSurfaceImagesTest, BendCylinderData_TheRadiiOfTheTwoSides) {
  KyrSoftwareConfiguration configuration;
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldWallAndBendLayer();
  struct Row {
    const char* what;
    short innerCode;
    double radii[2];
  };
  const Row rows[] = {{"inner on side 0", 0, {3.0, 5.0}}, {"inner on side 1", 1, {5.0, 3.0}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrCellManifold* inner = PatchManifold(
        factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 3.0), 0.0, 1.0);
    KyrCellManifold* outer = PatchManifold(
        factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 5.0), 0.0, 1.0);
    ASSERT_TRUE(inner && outer);
    KyrListPtrKyrCellManifold leaves = List({inner, outer});
    KyrListValShort codes;
    codes.Append(row.innerCode);
    codes.Append(static_cast<short>(1 - row.innerCode));
    KyrListPtrKyrCellManifold contexts;
    KyrListValShort contextCodes;
    KyrCellManifoldGroup* bend =
        live_->CreateCellManifoldGroup(leaves, &codes, contexts, &contextCodes, layer);
    ASSERT_NE(bend, nullptr);
    bend->SetManifoldAttribute(new KyrBendManifoldAttribute);
    bend->GetManifoldAttribute()->Release();
    KyrMathLine lines[2];
    double radii[2] = {0, 0};
    ASSERT_EQ(KyrBendManifoldAttribute::GetCylinderData(bend, &configuration, lines, radii), 0);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(radii[i], row.radii[i], 1e-9);
      const KyrMathVector along = lines[i].GetDirection().GetVector();
      EXPECT_NEAR(std::fabs(along.GetZ()), 1.0, 1e-9);
      EXPECT_NEAR(lines[i].GetOrigin().GetX(), 0.0, 1e-9);
      EXPECT_NEAR(lines[i].GetOrigin().GetY(), 0.0, 1e-9);
    }
    double thickness = 0, innerRadius = 0, outerRadius = 0, angle = 0;
    EXPECT_NE(KyrBendManifoldAttribute::GetBendData(bend, &configuration, live_, thickness,
                                                    innerRadius, outerRadius, angle),
              0);
  }
}

// A curved support is shared when the other face lies on the same geometry, whether the surface
// object is the same or a distinct one made alike; a surface of the same kind and another size is
// not shared. Each row makes its kind at two sizes.
struct CurvedSupportRow {
  const char* name;
  KyrSurface* (*make)(KyrGeoFactory& factory, double size);
};

void PrintTo(const CurvedSupportRow& row, std::ostream* os) { *os << row.name; }

class KyrCurvedSupportTest : public KyrCanonicalSurfaceImagesTest,
                             public ::testing::WithParamInterface<CurvedSupportRow> {};

TEST_P(KyrCurvedSupportTest, SharesSupportWith_ASurfaceMadeAlike) {
  const CurvedSupportRow& row = GetParam();
  KyrSurface* reference = row.make(factory_, 1.0);
  KyrSurface* alike = row.make(factory_, 1.0);
  KyrSurface* larger = row.make(factory_, 1.5);
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(alike, nullptr);
  ASSERT_NE(larger, nullptr);
  ASSERT_NE(reference, alike);
  KyrDatumManifold* datum = live_->CreateDatumManifold();
  ASSERT_NE(datum, nullptr);
  auto* source = dynamic_cast<KyrDatumManifoldOrx*>(datum->GetImpl());
  ASSERT_NE(source, nullptr);
  KyrListPtrKyrCellManifold own = List({PatchManifold(reference, 0.1, 0.4)});
  source->Init(own);
  EXPECT_TRUE(source->SharesSupportWith(List({PatchManifold(reference, 0.5, 0.8)})));
  EXPECT_TRUE(source->SharesSupportWith(List({PatchManifold(alike, 0.5, 0.8)})));
  EXPECT_FALSE(source->SharesSupportWith(List({PatchManifold(larger, 0.5, 0.8)})));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrCurvedSupportTest,
    ::testing::Values(
        CurvedSupportRow{"Cylinder",
                         [](KyrGeoFactory& f, double size) -> KyrSurface* {
                           return f.CreateCylinder(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 1, 0),
                                                   2.0 * size);
                         }},
        CurvedSupportRow{"Sphere",
                         [](KyrGeoFactory& f, double size) -> KyrSurface* {
                           return f.CreateSphere(KyrMathPoint(3, 0, 0), 1.5 * size);
                         }},
        CurvedSupportRow{"Cone",
                         [](KyrGeoFactory& f, double size) -> KyrSurface* {
                           return f.CreateCone(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                               2.0 * size, 0.3);
                         }},
        CurvedSupportRow{"Torus",
                         [](KyrGeoFactory& f, double size) -> KyrSurface* {
                           return f.CreateTorus(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                                5.0 * size, 1.0);
                         }}),
    [](const ::testing::TestParamInfo<CurvedSupportRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace
