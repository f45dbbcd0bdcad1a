#pragma once

// A box's live body with one cell manifold per face, and the makers of the geometric manifold
// kinds on it, shared by the tests of the canonical and subdivision manifolds.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "KyrCell.h"
#include "KyrLiveBodyFixture.h"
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

using kyr_live_test::CellOf;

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
class LiveCubeTest : public kyr_live_test::LiveBodyFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeLiveBody());
    for (std::size_t i = 0; i < solid_.faces.size(); ++i) {
      cms_.push_back(MakeFaceManifold(static_cast<int>(i)));
      ASSERT_NE(cms_.back(), nullptr);
    }
    ForgetOwedMembersMet();
  }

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

  std::vector<KyrCellManifold*> cms_;
};

}  // namespace kyr_canonical_test
