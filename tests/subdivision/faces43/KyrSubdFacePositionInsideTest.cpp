// A point inside one face positioned against another: faces sharing one plane object, faces on
// other planes (the point found again in space), and the refusal of a missing face.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqFace.h"

namespace {

using Loop = std::vector<std::pair<double, double>>;

// The corners run counter-clockwise in (u, v), so Square(0, 0, 3, 3) gives (0, 0), (3, 0), (3, 3),
// (0, 3), the direction used here for outer loops.
Loop Square(double u0, double v0, double u1, double v1) {
  return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
}
// The same corners as Square taken clockwise: Hole(1, 1, 2, 2) gives (1, 1), (1, 2), (2, 2), (2,
// 1). The reversed direction is what makes the loop bound a hole when it follows an outer Square.
Loop Hole(double u0, double v0, double u1, double v1) {
  return {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
}

// Holds one factory and one brep per test. The factory is the current one from SetUp to TearDown,
// and TearDown also fails a test that met an owed member, which is why SetUp forgets earlier ones
// first.
class KyrSubdFacePositionInsideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    SetFactory(nullptr);
  }
  // Faces made with the same `plane` pointer share that plane object, whereas brep_.MakeFace is
  // given only a point and axes. `z` has to agree with the height of `plane`.
  KyrSubdFace* OnPlane(KyrPlane* plane, double z, const std::vector<Loop>& loops) {
    return brep_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, z), kU, kV, loops)->GetSubdFace();
  }
  // Takes the point from `inside` and positions it against `against`, the receiver of the call.
  // The result starts as unset, so a run that never reaches the assignment cannot match an
  // expected In or Out. An error raised by the call reaches the caller, as the refusal test needs.
  KyrSubdPosition Position(KyrSubdFace* against, KyrSubdFace* inside) {
    KyrSubdPosition position = KyrSubdPositionUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      position = against->PositionPointInsideFace(inside);
    });
    return position;
  }

  // With these unit axes and an origin on the z axis, a face's (u, v) are its (x, y) in space.
  const KyrMathVector kU{1, 0, 0};
  const KyrMathVector kV{0, 1, 0};
  KyrGeoFactory factory_;
  // Declared after factory_ because it is built from it; members are destroyed in reverse order,
  // so the brep goes first.
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrSubdFacePositionInsideTest, PointInsideOneFaceAgainstAnother) {
  KyrPlane* ground = factory_.CreatePlane(KyrMathPoint(0, 0, 0), kU, kV);
  // Material lies only between the two squares, so the point taken inside the ring must avoid its
  // hole for the ring to be In against itself.
  KyrSubdFace* ring = OnPlane(ground, 0, {Square(0, 0, 3, 3), Hole(1, 1, 2, 2)});
  KyrSubdFace* plug = OnPlane(ground, 0, {Square(1, 1, 2, 2)});
  KyrSubdFace* whole = OnPlane(ground, 0, {Square(0, 0, 3, 3)});
  KyrSubdFace* apart = OnPlane(ground, 0, {Square(5, 0, 6, 1)});
  // The same square again, on a plane object of its own, and squares off the ground plane.
  KyrSubdFace* twin =
      brep_.MakeFace(KyrMathPoint(0, 0, 0), kU, kV, {Square(1, 1, 2, 2)})->GetSubdFace();
  // Same (u, v) square as the plug but one unit higher: parameters alone would give In, while the
  // point in space is off the ground plane.
  KyrSubdFace* above =
      brep_.MakeFace(KyrMathPoint(0, 0, 1), kU, kV, {Square(1, 1, 2, 2)})->GetSubdFace();
  // Its v axis is z, so it covers x and z from 0 to 3 at y = 0, and a point strictly inside it has
  // z above 0.
  KyrSubdFace* upright = brep_.MakeFace(KyrMathPoint(0, 0, 0), kU, KyrMathVector(0, 0, 1),
                                        {Square(0, 0, 3, 3)})
                             ->GetSubdFace();
  struct Case {
    const char* what;
    KyrSubdFace* against;
    KyrSubdFace* inside;
    KyrSubdPosition expected;
  };
  const Case cases[] = {
      {"a face against itself", whole, whole, KyrSubdPositionIn},
      {"a ring against itself", ring, ring, KyrSubdPositionIn},
      {"the plug against the ring: in its hole", ring, plug, KyrSubdPositionOut},
      {"the plug against the whole square", whole, plug, KyrSubdPositionIn},
      {"a square elsewhere on the plane", whole, apart, KyrSubdPositionOut},
      {"the plug's twin on another plane object", whole, twin, KyrSubdPositionIn},
      {"the plug's twin against the ring", ring, twin, KyrSubdPositionOut},
      {"a square above the plane", whole, above, KyrSubdPositionOut},
      {"an upright square cutting the plane's face", whole, upright, KyrSubdPositionOut},
  };
  for (const Case& c : cases) EXPECT_EQ(Position(c.against, c.inside), c.expected) << c.what;
}

TEST_F(KyrSubdFacePositionInsideTest, MissingOrCollectedFace_IsTheInternalError) {
  KyrSubdFace* whole =
      brep_.MakeFace(KyrMathPoint(0, 0, 0), kU, kV, {Square(0, 0, 1, 1)})->GetSubdFace();
  KyrSubdFace* other =
      brep_.MakeFace(KyrMathPoint(0, 0, 0), kU, kV, {Square(0, 0, 1, 1)})->GetSubdFace();
  // Position runs inside the lambda so that CodeOf can turn the raised error into its code.
  EXPECT_EQ(KyrSubdTest::CodeOf([&] { Position(whole, nullptr); }), 0x2000du);
  // Both faces cover the same unit square and `other` is a real face, so the collector mark is
  // what this refusal depends on.
  other->SetCollectorMark(1);
  EXPECT_EQ(KyrSubdTest::CodeOf([&] { Position(whole, other); }), 0x2000du);
  other->SetCollectorMark(0);
}

}  // namespace
