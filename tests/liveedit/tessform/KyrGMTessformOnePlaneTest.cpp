// A body lies on one plane only when all its faces share one plane object: two coplanar faces on
// two plane objects, geometrically confused, are not on one plane.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "KyrDomain.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// Puts `faces` in one open shell of the body of `brep`.
void Shell(KyrTestBrep& brep, std::initializer_list<KyrVqFace*> faces) {
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
}

TEST(KyrGMTessformOnePlaneTest, ConfusedPlaneObjects_AreNotOnePlane) {
  ForgetOwedMembersMet();
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  {
    KyrGeoFactory factory;
    KyrTestBrep two(factory);
    Shell(two, {two.MakeFace(KyrMathPoint(0, 0, 0), u, v, square),
                two.MakeFace(KyrMathPoint(1, 0, 0), u, v, square)});
    EXPECT_FALSE(KyrGMTessformUtilities::OnlyOnOnePlaneBody(two.BodyItf()));
  }
  {
    KyrGeoFactory factory;
    KyrTestBrep shared(factory);
    KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    Shell(shared, {shared.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), u, v, square),
                   shared.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), u, v,
                                          {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}})});
    EXPECT_TRUE(KyrGMTessformUtilities::OnlyOnOnePlaneBody(shared.BodyItf()));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
