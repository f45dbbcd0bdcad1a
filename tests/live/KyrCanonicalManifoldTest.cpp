// The canonical manifolds (plane, cylinder, cone, sphere, torus) on the live body of a box: their
// factories, type codes and casts, the canonical forms of their parameters, their copies and
// moves through the clone and transformation managers, their reset, dumps and parameters.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCloneManager.h"
#include "KyrConeManifoldOrx.h"
#include "KyrCylinderManifoldOrx.h"
#include "KyrDRepOptions.h"
#include "KyrDatumManifoldOrx.h"
#include "KyrFace.h"
#include "KyrGeometricManifoldOrx.h"
#include "KyrMathConstants.h"
#include "KyrMathPlane.h"
#include "KyrMathTransformation.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrPlaneManifoldOrx.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSphereManifoldOrx.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTorusManifoldOrx.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGeometricManifold.h"

namespace {
using namespace kyr_canonical_test;

void ExpectPoint(const KyrMathPoint& p, double x, double y, double z) {
  EXPECT_NEAR(p.GetX(), x, 1e-12);
  EXPECT_NEAR(p.GetY(), y, 1e-12);
  EXPECT_NEAR(p.GetZ(), z, 1e-12);
}
void ExpectVector(const KyrMathVector& v, double x, double y, double z) {
  EXPECT_NEAR(v.GetX(), x, 1e-12);
  EXPECT_NEAR(v.GetY(), y, 1e-12);
  EXPECT_NEAR(v.GetZ(), z, 1e-12);
}

// ---- Factories, type codes and casts --------------------------------------------------------

struct KindRow {
  const char* name;
  std::function<KyrDeclarativeManifold*(LiveCubeTest&, KyrCellManifold*)> make;
  unsigned volatileType;
  int type;
  // The kind's own cast answers, the others are null.
  std::function<void*(KyrDeclarativeManifold*)> ownCast;
};
void PrintTo(const KindRow& row, std::ostream* os) { *os << row.name; }

class KyrCanonicalManifoldKindTest : public LiveCubeTest,
                                     public ::testing::WithParamInterface<KindRow> {
 public:
  KyrPlaneManifold* MakePlane(KyrCellManifold* cm) {
    return Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), {cm});
  }
  KyrCylinderManifold* MakeCylinder(KyrCellManifold* cm) {
    return Cylinder(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 1.0, {cm});
  }
  KyrConeManifold* MakeCone(KyrCellManifold* cm) {
    return Cone(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 0.5, {cm});
  }
  KyrSphereManifold* MakeSphere(KyrCellManifold* cm) {
    return Sphere(KyrMathPoint(0, 0, 0), 1.0, {cm});
  }
  KyrTorusManifold* MakeTorus(KyrCellManifold* cm) {
    return Torus(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 3.0, 1.0, {cm});
  }
};

const KindRow kKinds[] = {
    {"Plane",
     [](LiveCubeTest& t, KyrCellManifold* cm) -> KyrDeclarativeManifold* {
       return static_cast<KyrCanonicalManifoldKindTest&>(t).MakePlane(cm);
     },
     0x1612206u, 572, [](KyrDeclarativeManifold* m) -> void* { return m->GetAsPlaneManifold(); }},
    {"Cylinder",
     [](LiveCubeTest& t, KyrCellManifold* cm) -> KyrDeclarativeManifold* {
       return static_cast<KyrCanonicalManifoldKindTest&>(t).MakeCylinder(cm);
     },
     0x1612306u, 573,
     [](KyrDeclarativeManifold* m) -> void* { return m->GetAsCylinderManifold(); }},
    {"Sphere",
     [](LiveCubeTest& t, KyrCellManifold* cm) -> KyrDeclarativeManifold* {
       return static_cast<KyrCanonicalManifoldKindTest&>(t).MakeSphere(cm);
     },
     0x1612406u, 574, [](KyrDeclarativeManifold* m) -> void* { return m->GetAsSphereManifold(); }},
    {"Cone",
     [](LiveCubeTest& t, KyrCellManifold* cm) -> KyrDeclarativeManifold* {
       return static_cast<KyrCanonicalManifoldKindTest&>(t).MakeCone(cm);
     },
     0x1612506u, 575, [](KyrDeclarativeManifold* m) -> void* { return m->GetAsConeManifold(); }},
    {"Torus",
     [](LiveCubeTest& t, KyrCellManifold* cm) -> KyrDeclarativeManifold* {
       return static_cast<KyrCanonicalManifoldKindTest&>(t).MakeTorus(cm);
     },
     0x1612606u, 576, [](KyrDeclarativeManifold* m) -> void* { return m->GetAsTorusManifold(); }},
};

// Each factory makes an object of its kind, linked and counted by the live body; the object
// answers its own type codes, the geometric and declarative levels, its own cast and no other,
// owns its cell manifold and colours its cells (12, 12, 11).
TEST_P(KyrCanonicalManifoldKindTest, Factory_MakesALinkedObjectOfTheKind) {
  const KindRow& row = GetParam();
  KyrDeclarativeManifold* manifold = row.make(*this, cms_[0]);
  ASSERT_NE(manifold, nullptr);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 1);
  EXPECT_EQ(live_->GetDeclarativeManifold(1), manifold);
  KyrOrxObject* impl = manifold->GetImpl();
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->GetVolatileType(), row.volatileType);
  EXPECT_EQ(impl->GetType(), row.type);
  EXPECT_STREQ(impl->IsA(), (std::string("Kyr") + row.name + "ManifoldOrx").c_str());
  EXPECT_TRUE(manifold->IsATypeOf(0x1612005u));   // the geometric level
  EXPECT_TRUE(manifold->IsATypeOf(0x1610004u));   // the declarative level
  EXPECT_FALSE(manifold->IsATypeOf(0x1611005u));  // not a datum
  EXPECT_FALSE(manifold->IsATypeOf(0x1613005u));  // not contextual
  EXPECT_EQ(impl->GetFactory(), &factory_);
  EXPECT_NE(row.ownCast(manifold), nullptr);
  KyrGeometricManifold* geometric = manifold->GetAsGeometricManifold();
  ASSERT_NE(geometric, nullptr);
  EXPECT_EQ(static_cast<KyrDeclarativeManifold*>(geometric), manifold);
  EXPECT_EQ(geometric->CreateSupportGeometry(), nullptr);
  int casts = 0;
  for (void* cast :
       {(void*)manifold->GetAsPlaneManifold(), (void*)manifold->GetAsCylinderManifold(),
        (void*)manifold->GetAsSphereManifold(), (void*)manifold->GetAsConeManifold(),
        (void*)manifold->GetAsTorusManifold(), (void*)manifold->GetAsSubdivisionManifold(),
        (void*)manifold->GetAsDatumManifold(), (void*)manifold->GetAsContextualManifold()})
    casts += cast != nullptr;
  EXPECT_EQ(casts, 1);
  // The interface is found from the geometric and the declarative identifiers.
  void* found = nullptr;
  ASSERT_EQ(manifold->QueryInterface(KyrGeometricManifold::MetaObject()->ClassId(), &found),
            KYR_S_OK);
  EXPECT_EQ(found, static_cast<void*>(geometric));
  static_cast<KyrIOrxObject*>(found)->Release();
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), manifold);
  int r = -1, g = -1, b = -1;
  ASSERT_TRUE(solid_.faces[0]->GetColor(r, g, b));
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({12, 12, 11}));
  // Removed, it lets its cell manifold go.
  EXPECT_EQ(live_->Remove(manifold), 0);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 0);
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), nullptr);
}

// The implementation's own type test: its code and its ancestors' (down to code 1, every
// object) answer 1; the code of another kind and the topology code 0x8000002 answer 0.
TEST_P(KyrCanonicalManifoldKindTest, ImplementationTypeTest_OwnCodeOnlyAmongTheKinds) {
  const KindRow& row = GetParam();
  KyrDeclarativeManifold* manifold = row.make(*this, cms_[0]);
  ASSERT_NE(manifold, nullptr);
  KyrOrxObject* impl = manifold->GetImpl();
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->IsATypeOf(row.volatileType), 1);
  EXPECT_EQ(impl->IsATypeOf(1u), 1);
  EXPECT_EQ(impl->IsATypeOf(0x8000002u), 0);
  for (const KindRow& other : kKinds) {
    if (other.volatileType == row.volatileType) continue;
    EXPECT_EQ(impl->IsATypeOf(other.volatileType), 0) << other.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KyrCanonicalManifoldKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindRow>& info) {
                           return std::string(info.param.name);
                         });

// ---- Canonical forms ------------------------------------------------------------------------

using KyrCanonicalManifoldTest = LiveCubeTest;

// The plane and the cylinder axis keep the point nearest the world origin; the plane's Init
// keeps the normal as given, its SetFromMathPlane makes it unit (a null normal gives x).
TEST_F(KyrCanonicalManifoldTest, Parameters_PlaneAndAxisOriginsAreTheFeetFromTheWorldOrigin) {
  KyrPlaneManifold* plane = Plane(KyrMathPoint(5, 5, 5), KyrMathVector(0, 0, 1));
  KyrMathPoint origin;
  KyrMathVector normal;
  plane->GetOriginAndNormal(origin, normal);
  ExpectPoint(origin, 0, 0, 5);
  ExpectVector(normal, 0, 0, 1);
  KyrMathPlane math;
  plane->GetMathPlane(math);
  EXPECT_NEAR(math.SignedDistanceTo(KyrMathPoint(7, -3, 8)), 3.0, 1e-12);

  auto* impl = dynamic_cast<KyrPlaneManifoldOrx*>(plane->GetImpl());
  impl->SetFromMathPlane(KyrMathPlane(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 3, 4)));
  impl->GetOriginAndNormal(origin, normal);
  ExpectVector(normal, 0, 0.6, 0.8);
  ExpectPoint(origin, 0, 0.6 * 3.6, 0.8 * 3.6);  // (P.n) n with P.n = 1.2 + 2.4

  // A null normal becomes the x direction (the null direction itself makes a null report).
  impl->SetFromMathPlane(KyrMathPlane(KyrMathPoint(4, 5, 6), KyrMathDirection(KyrMathVector())));
  impl->GetOriginAndNormal(origin, normal);
  ExpectVector(normal, 1, 0, 0);
  ExpectPoint(origin, 4, 0, 0);
  EXPECT_EQ(KyrGeometricManifoldOrx::MakeUnit(KyrMathVector(0, 0, 0)), KyrMathVector(1, 0, 0));
  EXPECT_EQ(KyrGeometricManifoldOrx::MakeUnit(KyrMathVector(0, 1, 0)), KyrMathVector(0, 1, 0));
  ExpectVector(KyrGeometricManifoldOrx::MakeUnit(KyrMathVector(0, 0, -2)), 0, 0, -1);

  KyrCylinderManifold* cylinder = Cylinder(KyrMathPoint(3, 4, 7), KyrMathVector(0, 0, 1), 2.0);
  KyrMathLine axis;
  cylinder->GetAxis(axis);
  ExpectPoint(axis.GetOrigin(), 3, 4, 0);
  EXPECT_EQ(cylinder->GetRadius(), 2.0);

  // Cone summits and torus and sphere centres are kept as given.
  KyrConeManifold* cone = Cone(KyrMathPoint(1, 2, 3), KyrMathVector(0, 2, 0), 0.25);
  KyrMathPoint summit;
  KyrMathVector direction;
  cone->GetSummit(summit);
  cone->GetAxisDirection(direction);
  ExpectPoint(summit, 1, 2, 3);
  ExpectVector(direction, 0, 1, 0);
  EXPECT_EQ(cone->GetAngle(), 0.25);
  KyrTorusManifold* torus = Torus(KyrMathPoint(1, 1, 1), KyrMathVector(1, 0, 0), 4.0, 0.5);
  KyrMathPoint center;
  torus->GetCenter(center);
  ExpectPoint(center, 1, 1, 1);
  EXPECT_EQ(torus->GetMajorRadius(), 4.0);
  EXPECT_EQ(torus->GetMinorRadius(), 0.5);
}

// Reset: the representation is let go and the parameters take their reset values, which for the
// cone and the torus differ from a new object's direction.
TEST_F(KyrCanonicalManifoldTest, Clear_ResetsTheParametersAndLetsTheCellManifoldsGo) {
  KyrConeManifold* fresh = live_->CreateConeManifold();
  KyrMathVector direction;
  fresh->GetAxisDirection(direction);
  ExpectVector(direction, 1, 0, 0);

  KyrConeManifold* cone = Cone(KyrMathPoint(1, 2, 3), KyrMathVector(1, 1, 0), 0.3, {cms_[0]});
  cone->GetImpl()->Clear();
  cone->GetAxisDirection(direction);
  ExpectVector(direction, 0, 0, 1);
  EXPECT_EQ(cone->GetAngle(), 0.0);
  EXPECT_EQ(cms_[0]->GetDeclarativeManifold(), nullptr);

  KyrTorusManifold* torus = Torus(KyrMathPoint(1, 1, 1), KyrMathVector(1, 0, 0), 4, 1, {cms_[1]});
  torus->GetImpl()->Clear();
  torus->GetAxisDirection(direction);
  ExpectVector(direction, 0, 0, 1);
  EXPECT_EQ(torus->GetMajorRadius() + torus->GetMinorRadius(), 0.0);

  KyrCylinderManifold* cylinder =
      Cylinder(KyrMathPoint(3, 4, 7), KyrMathVector(1, 0, 0), 2, {cms_[2]});
  cylinder->GetImpl()->Clear();
  KyrMathLine axis;
  cylinder->GetAxis(axis);
  ExpectVector(axis.GetDirection().GetVector(), 0, 0, 1);
  ExpectPoint(axis.GetOrigin(), 0, 0, 0);
  EXPECT_EQ(cylinder->GetRadius(), 0.0);
  EXPECT_EQ(cms_[2]->GetDeclarativeManifold(), nullptr);

  KyrPlaneManifold* plane = Plane(KyrMathPoint(0, 0, 1), KyrMathVector(0, 0, 1), {cms_[3]});
  plane->GetImpl()->Clear();
  KyrMathPoint origin;
  plane->GetOriginAndNormal(origin, direction);
  ExpectPoint(origin, 0, 0, 0);
  ExpectVector(direction, 1, 0, 0);

  KyrSphereManifold* sphere = Sphere(KyrMathPoint(2, 2, 2), 3, {cms_[4]});
  sphere->GetImpl()->Clear();
  sphere->GetCenter(origin);
  ExpectPoint(origin, 0, 0, 0);
  EXPECT_EQ(sphere->GetRadius(), 0.0);
  KyrListPtrKyrCellManifold rep;
  sphere->GetCellManifolds(rep);
  EXPECT_EQ(rep.Size(), 0);
}

// ---- Copies and moves -----------------------------------------------------------------------

// A move in place by a similitude of ratio 2: radii double, the cone keeps its angle, directions
// stay unit, the plane keeps its canonical origin; the representation is its own image.
TEST_F(KyrCanonicalManifoldTest, Move3D_BySimilitude_ScalesRadiiAndMovesCentres) {
  KyrPlaneManifold* plane = Plane(KyrMathPoint(0, 0, 1), KyrMathVector(0, 0, 1), {cms_[1]});
  KyrCylinderManifold* cylinder = Cylinder(KyrMathPoint(1, 0, 0), KyrMathVector(0, 0, 1), 1.5);
  KyrConeManifold* cone = Cone(KyrMathPoint(1, 0, 0), KyrMathVector(0, 0, 1), 0.4);
  KyrSphereManifold* sphere = Sphere(KyrMathPoint(1, 1, 1), 2.5);
  KyrTorusManifold* torus = Torus(KyrMathPoint(0, 1, 0), KyrMathVector(0, 1, 0), 3, 1);
  // x -> 2x + (0, 0, 1)
  const KyrMathTransformation scale(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                    KyrMathVector(0, 0, 2), KyrMathVector(0, 0, 1));
  KyrTransfoManager manager(scale, nullptr, KyrTransfoManager::kMoveType, nullptr);
  for (KyrDeclarativeManifold* m :
       std::initializer_list<KyrDeclarativeManifold*>{plane, cylinder, cone, sphere, torus})
    EXPECT_EQ(manager.ComputeImage(m), static_cast<KyrIOrxObject*>(m));

  KyrMathPoint point;
  KyrMathVector vector;
  plane->GetOriginAndNormal(point, vector);
  ExpectPoint(point, 0, 0, 3);
  ExpectVector(vector, 0, 0, 1);
  KyrListPtrKyrCellManifold rep;
  plane->GetCellManifolds(rep);
  ASSERT_EQ(rep.Size(), 1);
  EXPECT_EQ(rep[1], cms_[1]);
  KyrMathLine axis;
  cylinder->GetAxis(axis);
  ExpectPoint(axis.GetOrigin(), 2, 0, 0);
  EXPECT_DOUBLE_EQ(cylinder->GetRadius(), 3.0);
  cone->GetSummit(point);
  ExpectPoint(point, 2, 0, 1);
  EXPECT_DOUBLE_EQ(cone->GetAngle(), 0.4);
  cone->GetAxisDirection(vector);
  ExpectVector(vector, 0, 0, 1);
  sphere->GetCenter(point);
  ExpectPoint(point, 2, 2, 3);
  EXPECT_DOUBLE_EQ(sphere->GetRadius(), 5.0);
  torus->GetCenter(point);
  ExpectPoint(point, 0, 2, 1);
  torus->GetAxisDirection(vector);
  ExpectVector(vector, 0, 1, 0);
  EXPECT_DOUBLE_EQ(torus->GetMajorRadius(), 6.0);
  EXPECT_DOUBLE_EQ(torus->GetMinorRadius(), 2.0);
}

// The duplicate of the live body by a translation gives each kind an image of its own kind in
// the target, over the images of its cell manifolds, with translated parameters.
TEST_F(KyrCanonicalManifoldTest, Duplicate_ByTranslation_GivesMovedImagesOfEachKind) {
  live_->SetDRepOptions(new KyrDRepOptions(4, 1, 2, 0));
  Plane(KyrMathPoint(0, 0, 1), KyrMathVector(0, 0, 1), {cms_[1]});
  Cylinder(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 1.5, {cms_[2]});
  Sphere(KyrMathPoint(1, 1, 1), 2.5, {cms_[3]});
  Torus(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 3, 1, {cms_[4]});
  Cone(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 0.4, {cms_[5]});
  ForgetOwedMembersMet();
  KyrGeoFactory target;
  KyrSoftwareConfiguration configuration;
  const KyrMathTransformation shift = KyrMathTransformation::Translation(KyrMathVector(1, 2, 3));
  KyrBody* copy = nullptr;
  ASSERT_EQ(live_->Duplicate(&target, &configuration, &shift, copy, nullptr, false), 0);
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(copy));
  ASSERT_NE(live, nullptr);
  ASSERT_EQ(live->GetNbDeclarativeManifolds(), 5);
  int found = 0;
  for (int i = 1; i <= 5; ++i) {
    KyrDeclarativeManifold* image = live->GetDeclarativeManifold(i);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetImpl()->GetFactory(), &target);
    KyrListPtrKyrCellManifold rep;
    image->GetCellManifolds(rep);
    ASSERT_EQ(rep.Size(), 1);
    EXPECT_EQ(rep[1]->GetDeclarativeManifold(), image);
    EXPECT_EQ(rep[1]->GetImpl()->GetFactory(), &target);
    KyrMathPoint point;
    KyrMathVector vector;
    if (KyrPlaneManifold* plane = image->GetAsPlaneManifold()) {
      plane->GetOriginAndNormal(point, vector);
      ExpectPoint(point, 0, 0, 4);
      ++found;
    } else if (KyrCylinderManifold* cylinder = image->GetAsCylinderManifold()) {
      KyrMathLine axis;
      cylinder->GetAxis(axis);
      ExpectPoint(axis.GetOrigin(), 1, 2, 0);
      EXPECT_EQ(cylinder->GetRadius(), 1.5);
      ++found;
    } else if (KyrSphereManifold* sphere = image->GetAsSphereManifold()) {
      sphere->GetCenter(point);
      ExpectPoint(point, 2, 3, 4);
      ++found;
    } else if (KyrTorusManifold* torus = image->GetAsTorusManifold()) {
      torus->GetCenter(point);
      ExpectPoint(point, 1, 2, 3);
      EXPECT_EQ(torus->GetMinorRadius(), 1.0);
      ++found;
    } else if (KyrConeManifold* cone = image->GetAsConeManifold()) {
      cone->GetSummit(point);
      ExpectPoint(point, 1, 2, 3);
      ++found;
    }
  }
  EXPECT_EQ(found, 5);
  // The sources are untouched.
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 5);
}

// A clone manager that maps every cell manifold onto itself makes no copy: the manifold is its
// own clone. With a copying manager, the copy is another object of the kind.
TEST_F(KyrCanonicalManifoldTest, Clone_OntoItself_MakesNoCopy) {
  KyrSphereManifold* sphere = Sphere(KyrMathPoint(1, 1, 1), 2.5, {cms_[0], cms_[1]});
  KyrSoftwareConfiguration configuration;
  KyrCloneManager onItself(&factory_, 1, &configuration);
  onItself.Add(static_cast<KyrIOrxObject*>(cms_[0]), cms_[0]);
  onItself.Add(static_cast<KyrIOrxObject*>(cms_[1]), cms_[1]);
  const int before = factory_.Size();
  EXPECT_EQ(sphere->GetImpl()->Clone(onItself), static_cast<KyrIOrxObject*>(sphere));
  EXPECT_EQ(factory_.Size(), before);

  KyrGeoFactory target;
  KyrCloneManager copying(&target, 1, &configuration);
  KyrIOrxObject* copy = sphere->GetImpl()->Clone(copying);
  ASSERT_NE(copy, nullptr);
  auto* image = dynamic_cast<KyrSphereManifold*>(copy);
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image, sphere);
  EXPECT_EQ(image->GetRadius(), 2.5);
  KyrListPtrKyrCellManifold rep;
  image->GetCellManifolds(rep);
  EXPECT_EQ(rep.Size(), 2);
}

// ---- Dumps, parameters, streams -------------------------------------------------------------

TEST_F(KyrCanonicalManifoldTest, Dump_WritesTheParametersAroundTheDeclarativeLine) {
  KyrPlaneManifold* plane = Plane(KyrMathPoint(0, 0, 2), KyrMathVector(0, 0, 1));
  KyrCylinderManifold* cylinder = Cylinder(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 1.5);
  KyrConeManifold* cone = Cone(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), KyrPI / 4);
  KyrSphereManifold* sphere = Sphere(KyrMathPoint(1, 2, 3), 4);
  KyrTorusManifold* torus = Torus(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 3, 1);
  auto base = [](KyrDeclarativeManifold* m) {
    return " " + std::string(m->GetImpl()->IsA()) + "_" + std::to_string(m->GetImpl()->GetTag()) +
           " Rep={}\n";
  };
  auto dump = [](KyrDeclarativeManifold* m) {
    KyrOrxOutput out;
    m->GetImpl()->Dump(out);
    return out.GetText();
  };
  EXPECT_EQ(dump(plane), " Origin:(0, 0, 2) Normal:(0, 0, 1)" + base(plane));
  EXPECT_EQ(dump(cylinder),
            " Axis Origin: (0, 0, 0) Axis Direction: (0, 0, 1) Radius: 1.5" + base(cylinder));
  EXPECT_EQ(dump(cone), base(cone) +
                            "       Summit: (0, 0, 0)\n       Axis Direction: (0, 0, 1)\n"
                            "       Angle 45 deg\n");
  EXPECT_EQ(dump(sphere), base(sphere) + "       Center: (1, 2, 3)\n       Radius: 4\n");
  EXPECT_EQ(dump(torus), base(torus) +
                             "       Center: (0, 0, 0)\n       Axis Direction: (0, 0, 1)\n"
                             "       Major Radius 3\n       Minor Radius 1\n");
}

// The cone has no parameters (failure, nothing appended); the plane is written from stream level
// 1131 on, the cone and the torus from 1124 on.
TEST_F(KyrCanonicalManifoldTest, ParametersAndStreamLevels_FollowTheKind) {
  KyrConeManifold* cone = Cone(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 0.5);
  KyrListPtrKyrManifoldParameter parameters;
  EXPECT_EQ(cone->GetManifoldParameters(nullptr, parameters), KYR_E_FAIL);
  EXPECT_EQ(parameters.Size(), 0);
  struct Row {
    KyrOrxObject* object;
    int level;
    bool streamable;
  };
  KyrOrxObject* plane = Plane(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1))->GetImpl();
  KyrOrxObject* torus = Torus(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 2, 1)->GetImpl();
  const Row rows[] = {{plane, kKyrOrxStreamLevelCanonicalManifolds - 1, false},
                      {plane, kKyrOrxStreamLevelCanonicalManifolds, true},
                      {cone->GetImpl(), kKyrOrxStreamLevelLiveBody - 1, false},
                      {cone->GetImpl(), kKyrOrxStreamLevelLiveBody, true},
                      {torus, kKyrOrxStreamLevelLiveBody - 1, false},
                      {torus, kKyrOrxStreamLevelLiveBody, true}};
  for (const Row& row : rows) {
    unsigned char flag = 7;
    EXPECT_EQ(row.object->_IsStreamable(row.level, flag), row.streamable)
        << row.object->IsA() << " " << row.level;
    EXPECT_EQ(flag, row.streamable ? 1 : 0);
  }
}
}  // namespace

namespace {
using namespace kyr_canonical_test;
using KyrCanonicalImageTest = LiveCubeTest;

// The image creation empties its result and, without image cell manifolds, has no class to
// treat; with some, the classes of equivalent cell manifolds are made and their rules come next
// (the plane first asks the live input data for a transformation, having no global one without
// agent).
TEST_F(KyrCanonicalImageTest, CreateImageManifolds_StopsAtTheClassesOfEquivalentImages) {
  KyrSphereManifold* sphere = Sphere(KyrMathPoint(0, 0, 0), 1.0, {cms_[0]});
  KyrPlaneManifold* plane = Plane(KyrMathPoint(0, 0, 1), KyrMathVector(0, 0, 1), {cms_[1]});
  KyrListPtrKyrDeclarativeManifold antecedents, result;
  result.Append(plane);
  KyrListPtrKyrCellManifold none, images = List({cms_[2]});
  auto* sphereImpl = dynamic_cast<KyrGeometricManifoldOrx*>(sphere->GetImpl());
  auto* planeImpl = dynamic_cast<KyrGeometricManifoldOrx*>(plane->GetImpl());
  sphereImpl->CreateImageManifolds(live_, antecedents, none, nullptr, result);
  EXPECT_EQ(result.Size(), 0);
  // Image cells on a plane: no sphere carries them and the support is not shared: a datum.
  EXPECT_EQ(OwedMemberMetBy([&] {
              sphereImpl->CreateImageManifolds(live_, antecedents, images, nullptr, result);
            }),
            "");
  ASSERT_EQ(result.Size(), 1);
  ASSERT_NE(result[1], nullptr);
  EXPECT_NE(result[1]->GetAsDatumManifold(), nullptr);
  // The plane's rules: the image cells lie on another plane, which gives the image.
  EXPECT_EQ(OwedMemberMetBy([&] {
              planeImpl->CreateImageManifolds(live_, antecedents, images, nullptr, result);
            }),
            "");
  ASSERT_EQ(result.Size(), 1);
  KyrPlaneManifold* image = result[1] ? result[1]->GetAsPlaneManifold() : nullptr;
  ASSERT_NE(image, nullptr);
  KyrListPtrKyrCellManifold rep;
  image->GetCellManifolds(rep);
  ASSERT_EQ(rep.Size(), 1);
  EXPECT_EQ(rep[1], cms_[2]);
  KyrMathPoint origin;
  KyrMathVector normal;
  image->GetOriginAndNormal(origin, normal);
  KyrFace* side = dynamic_cast<KyrFace*>(CellOf(solid_.faces[2]));
  KyrSurParam middle;
  side->EstimateCenterParam(middle);
  KyrMathVector faceNormal;
  side->GetSurface()->EvalNormal(middle, faceNormal);
  EXPECT_NEAR(std::fabs(normal.Dot(faceNormal)), 1.0, 1e-9);
  EXPECT_NEAR(faceNormal.Dot(side->GetSurface()->EvalPoint(middle) - origin), 0.0, 1e-9);
}

// Classes of image cells on different planes each get the plane of their own faces; image cells
// on this plane's own support keep it.
TEST_F(KyrCanonicalImageTest, PlaneImages_OnePerClassFromTheCarryingPlanes) {
  KyrPlaneManifold* plane = Plane(KyrMathPoint(0, 0, 1), KyrMathVector(0, 0, 1), {cms_[1]});
  auto* planeImpl = dynamic_cast<KyrGeometricManifoldOrx*>(plane->GetImpl());
  KyrListPtrKyrDeclarativeManifold antecedents, result;
  KyrListPtrKyrCellManifold two = List({cms_[2], cms_[3]});
  planeImpl->CreateImageManifolds(live_, antecedents, two, nullptr, result);
  ASSERT_EQ(result.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    ASSERT_NE(result[i], nullptr);
    KyrListPtrKyrCellManifold rep;
    result[i]->GetCellManifolds(rep);
    ASSERT_EQ(rep.Size(), 1) << i;
  }
  KyrListPtrKyrCellManifold own = List({cms_[1]});
  planeImpl->CreateImageManifolds(live_, antecedents, own, nullptr, result);
  ASSERT_EQ(result.Size(), 1);
  ASSERT_NE(result[1], nullptr);
  EXPECT_NE(result[1]->GetAsPlaneManifold(), nullptr);
}

// One class of image cells on two planes that do not coincide, none of them this plane's own
// support and no antecedent to be offset from: the scan is invalid and no plane image is made.
TEST_F(KyrCanonicalImageTest, PlaneImages_OneClassOnTwoPlanes_NoImageWithoutOffset) {
  KyrPlaneManifold* plane = Plane(KyrMathPoint(0, 0, 1), KyrMathVector(0, 0, 1), {cms_[1]});
  auto* planeImpl = dynamic_cast<KyrGeometricManifoldOrx*>(plane->GetImpl());
  ASSERT_EQ(live_->Remove(cms_[2]), 0);
  ASSERT_EQ(live_->Remove(cms_[3]), 0);
  KyrListPtrKyrCell cells;
  cells.Append(CellOf(solid_.faces[2]));
  cells.Append(CellOf(solid_.faces[3]));
  KyrCellManifold* pair = live_->CreateCellManifold(cells);
  ASSERT_NE(pair, nullptr);
  KyrListPtrKyrDeclarativeManifold antecedents, result;
  result.Append(plane);
  const int before = live_->GetNbDeclarativeManifolds();
  KyrListPtrKyrCellManifold images = List({pair});
  planeImpl->CreateImageManifolds(live_, antecedents, images, nullptr, result);
  EXPECT_EQ(result.Size(), 0);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), before);
  EXPECT_EQ(pair->GetDeclarativeManifold(), nullptr);
}
}  // namespace

namespace {
using namespace kyr_canonical_test;
using KyrPlaneOffsetSignTest = LiveCubeTest;

// The side of an offset: the surface normal of the matched cell manifold's face (else of the
// plane's first one) against the plane's normal; +1 for a plane without cell manifold. The
// cube's faces lie on surfaces whose normals point out of the cube: -z for face 0 (z = 0), +z
// for face 1 (z = 1).
TEST_F(KyrPlaneOffsetSignTest, GetOffsetSign_ReadsTheMatchedFaceAgainstTheNormal) {
  auto sign = [](KyrPlaneManifold* plane, std::initializer_list<KyrCellManifold*> matched) {
    return dynamic_cast<KyrPlaneManifoldOrx*>(plane->GetImpl())->GetOffsetSign(List(matched));
  };
  const KyrMathVector up(0, 0, 1);
  EXPECT_EQ(sign(Plane(KyrMathPoint(0, 0, 1), up), {}), 1);
  KyrPlaneManifold* both = Plane(KyrMathPoint(0, 0, 1), up, {cms_[0], cms_[1]});
  EXPECT_EQ(sign(both, {}), -1);
  EXPECT_EQ(sign(both, {cms_[5], cms_[1]}), 1);
  EXPECT_EQ(sign(both, {cms_[0]}), -1);
  EXPECT_EQ(sign(Plane(KyrMathPoint(0, 0, 1), KyrMathVector(0, 0, -1), {cms_[0]}), {}), 1);
}
// The curved kinds over image cells on planes: with the support shared the manifold keeps its
// own kind and values; otherwise a sphere or a torus gives a datum, a cylinder or a cone nothing.
TEST_F(KyrCanonicalImageTest, CurvedKinds_OverImageCellsOnPlanes) {
  struct Row {
    const char* kind;
    KyrGeometricManifoldOrx* manifold;
    bool datumWhenNotShared;
  };
  const Row rows[] = {
      {"sphere",
       dynamic_cast<KyrGeometricManifoldOrx*>(
           Sphere(KyrMathPoint(0, 0, 0), 1.0, {cms_[0]})->GetImpl()),
       true},
      {"cylinder",
       dynamic_cast<KyrGeometricManifoldOrx*>(
           Cylinder(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 1.0, {cms_[1]})->GetImpl()),
       false},
      {"cone",
       dynamic_cast<KyrGeometricManifoldOrx*>(
           Cone(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 0.5, {cms_[2]})->GetImpl()),
       false},
      {"torus",
       dynamic_cast<KyrGeometricManifoldOrx*>(
           Torus(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), 2.0, 0.5, {cms_[3]})->GetImpl()),
       true},
  };
  KyrListPtrKyrDeclarativeManifold antecedents, result;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    ASSERT_NE(row.manifold, nullptr);
    KyrListPtrKyrCellManifold own;
    row.manifold->GetCellManifolds(own);
    // The manifold's own cell manifold: the support is shared, the image is of its kind.
    EXPECT_EQ(OwedMemberMetBy([&] {
                row.manifold->CreateImageManifolds(live_, antecedents, own, nullptr, result);
              }),
              "");
    ASSERT_EQ(result.Size(), 1);
    ASSERT_NE(result[1], nullptr);
    EXPECT_EQ(result[1]->GetAsDatumManifold(), nullptr);
    EXPECT_NE(result[1]->GetAsGeometricManifold(), nullptr);
    // Another face: not shared.
    KyrListPtrKyrCellManifold other = List({cms_[5]});
    row.manifold->CreateImageManifolds(live_, antecedents, other, nullptr, result);
    if (row.datumWhenNotShared) {
      ASSERT_EQ(result.Size(), 1);
      ASSERT_NE(result[1], nullptr);
      EXPECT_NE(result[1]->GetAsDatumManifold(), nullptr);
    } else {
      EXPECT_EQ(result.Size(), 0);
    }
  }
}

}  // namespace
