#pragma once

// A box's live body with one cell manifold per face, and the makers of the geometric manifold
// kinds on it, shared by the tests of the canonical and subdivision manifolds.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "KyrBoneFillet.h"
#include "KyrCell.h"
#include "KyrCellManifoldOrx.h"
#include "KyrLiveBodyFixture.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathAxis.h"
#include "KyrMathLine.h"
#include "KyrRawColl.h"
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

/// The entries of `list`, in order.
inline std::vector<KyrCellManifold*> Values(const KyrListPtrKyrCellManifold& list) {
  std::vector<KyrCellManifold*> values;
  for (int i = 1; i <= list.Size(); ++i) values.push_back(list[i]);
  return values;
}

/// The entries of `list`, in order.
inline std::vector<int> Values(const KyrRawCollint& list) {
  std::vector<int> values;
  for (int i = 1; i <= list.Size(); ++i) values.push_back(list[i]);
  return values;
}

/// A list of context sides.
inline KyrRawCollint Sides(std::initializer_list<int> values) {
  KyrRawCollint sides;
  for (int v : values) sides.Append(v);
  return sides;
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
  /// A bone fillet of `radius` over `cells` with the contexts `side0` and `side1`.
  KyrBoneFillet* Bone(double radius, std::initializer_list<KyrCellManifold*> cells,
                      std::initializer_list<KyrCellManifold*> side0,
                      std::initializer_list<KyrCellManifold*> side1) {
    KyrBoneFillet* bone = live_->CreateBoneFillet();
    EXPECT_NE(bone, nullptr);
    KyrListPtrKyrCellManifold rep = List(cells), contexts[2] = {List(side0), List(side1)};
    if (bone) bone->Init(rep, contexts, radius);
    return bone;
  }
  /// A second cell manifold over `cell`, outside the live body (which holds one per cell): the
  /// image side of an operation.
  KyrCellManifold* Over(KyrCell* cell) {
    auto* manifold = new KyrCellManifoldOrx(&factory_);
    KyrListPtrKyrCell cells;
    cells.Append(cell);
    manifold->SetCells(cells);
    return dynamic_cast<KyrCellManifold*>(manifold->GetInterface());
  }
  /// A second cell manifold over the cell of face `i` (Over).
  KyrCellManifold* Again(int i) { return Over(Face(i)); }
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
