#pragma once

// A box's live body with one cell manifold per face, and the makers of the geometric manifold
// kinds on it, shared by the tests of the canonical and subdivision manifolds.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathAxis.h"
#include "KyrMathLine.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrSphereManifold.h"
#include "live/KyrTorusManifold.h"

namespace kyr_canonical_test {

inline KyrCell* CellOf(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }

inline KyrListPtrKyrCellManifold List(std::initializer_list<KyrCellManifold*> manifolds) {
  KyrListPtrKyrCellManifold list;
  for (KyrCellManifold* manifold : manifolds) list.Append(manifold);
  return list;
}

/// An axis system at `origin` whose third direction is `direction`.
inline KyrMathAxis AxisAlong(const KyrMathPoint& origin, const KyrMathVector& direction) {
  KyrMathVector third = direction;
  third.Normalize();
  const KyrMathVector helper =
      std::abs(third.GetX()) < 0.9 ? KyrMathVector(1, 0, 0) : KyrMathVector(0, 1, 0);
  const KyrMathVector first = helper.Cross(third);
  KyrMathAxis axis;
  axis.Set(origin, first, third.Cross(first), third);
  return axis;
}

/// The closed unit cube (or the solid of MakeSolid) with a live body and a cell manifold on each
/// face (cms_[i] on face i).
class LiveCubeTest : public ::testing::Test {
 protected:
  virtual KyrTestBrep::Solid MakeSolid() { return brep_.MakeClosedCube(); }
  void SetUp() override {
    solid_ = MakeSolid();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (KyrVqFace* face : solid_.faces) {
      KyrListPtrKyrCell cells;
      cells.Append(CellOf(face));
      cms_.push_back(live_->CreateCellManifold(cells));
      ASSERT_NE(cms_.back(), nullptr);
    }
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrPlaneManifold* Plane(const KyrMathPoint& origin, const KyrMathVector& normal,
                          std::initializer_list<KyrCellManifold*> rep = {}) {
    KyrPlaneManifold* plane = live_->CreatePlaneManifold();
    EXPECT_NE(plane, nullptr);
    KyrListPtrKyrCellManifold list = List(rep);
    if (plane) plane->Init(list, origin, normal);
    return plane;
  }
  KyrCylinderManifold* Cylinder(const KyrMathPoint& origin, const KyrMathVector& direction,
                                double radius, std::initializer_list<KyrCellManifold*> rep = {}) {
    KyrCylinderManifold* cylinder = live_->CreateCylinderManifold();
    EXPECT_NE(cylinder, nullptr);
    KyrListPtrKyrCellManifold list = List(rep);
    if (cylinder) cylinder->Init(list, KyrMathLine(origin, KyrMathDirection(direction)), radius);
    return cylinder;
  }
  KyrConeManifold* Cone(const KyrMathPoint& summit, const KyrMathVector& direction, double angle,
                        std::initializer_list<KyrCellManifold*> rep = {}) {
    KyrConeManifold* cone = live_->CreateConeManifold();
    EXPECT_NE(cone, nullptr);
    KyrListPtrKyrCellManifold list = List(rep);
    if (cone) cone->Init(list, AxisAlong(summit, direction), angle);
    return cone;
  }
  KyrSphereManifold* Sphere(const KyrMathPoint& center, double radius,
                            std::initializer_list<KyrCellManifold*> rep = {}) {
    KyrSphereManifold* sphere = live_->CreateSphereManifold();
    EXPECT_NE(sphere, nullptr);
    KyrListPtrKyrCellManifold list = List(rep);
    if (sphere) sphere->Init(list, center, radius);
    return sphere;
  }
  KyrTorusManifold* Torus(const KyrMathPoint& center, const KyrMathVector& direction,
                          double majorRadius, double minorRadius,
                          std::initializer_list<KyrCellManifold*> rep = {}) {
    KyrTorusManifold* torus = live_->CreateTorusManifold();
    EXPECT_NE(torus, nullptr);
    KyrListPtrKyrCellManifold list = List(rep);
    if (torus) torus->Init(list, AxisAlong(center, direction), majorRadius, minorRadius);
    return torus;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
};

}  // namespace kyr_canonical_test
