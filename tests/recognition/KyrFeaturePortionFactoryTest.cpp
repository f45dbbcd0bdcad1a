// The feature piece factory on planar cell manifolds (each under its plane manifold, as the
// canonic recognizer leaves them): coplanar ones give one plane piece with their faces, a point
// and the normal; cell manifolds on two planes give no piece and an empty value.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrFeaturePortionFactory.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrFeaturePortion.h"
#include "live/KyrLiveBody.h"
#include "live/KyrPlaneManifold.h"

namespace {
TEST(KyrFeaturePieceFactory, CoplanarFacesGiveAPlanePiece_OtherwiseNone) {
  // Clears what earlier tests recorded, so that the check at the end speaks for this test alone.
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration configuration;
  KyrTestBrep brep(factory);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const std::vector<std::vector<std::pair<double, double>>> square = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  // a covers x 0 to 1 and b x 1 to 2, both at z = 2. c is spanned by z and y from the same corner,
  // so it stands in the plane x = 0, with z cross y = (-1, 0, 0) as its normal.
  KyrVqFace* a = brep.MakeFace(KyrMathPoint(0, 0, 2), x, y, square);
  KyrVqFace* b = brep.MakeFace(KyrMathPoint(1, 0, 2), x, y, square);
  KyrVqFace* c = brep.MakeFace(KyrMathPoint(0, 0, 2), z, y, square);
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : {a, b, c}) shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr);
  auto manifold = [&](KyrVqFace* face, const KyrMathVector& normal) {
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
    KyrListPtrKyrCellManifold one;
    one.Append(live->CreateCellManifold(cells));
    // One point serves all three faces, since (0, 0, 2) lies on z = 2 and on x = 0; only the
    // normal has to differ.
    live->CreatePlaneManifold()->Init(one, KyrMathPoint(0, 0, 2), normal);
    return one[1];
  };
  KyrCellManifold* ma = manifold(a, z);
  KyrCellManifold* mb = manifold(b, z);
  KyrCellManifold* mc = manifold(c, KyrMathVector(-1, 0, 0));

  KyrListPtrKyrCellManifold coplanar;
  coplanar.Append(ma);
  coplanar.Append(mb);
  KyrFeaturePiece piece;
  ASSERT_TRUE(KyrFeaturePieceFactory::CreateFeaturePiece(coplanar, live, &configuration, piece));
  ASSERT_FALSE(piece.IsEmpty());
  KyrFeaturePieceInfoPlane* plane = piece.GetInfo()->GetAsKyrFeaturePieceInfoPlane();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(piece.GetInfo()->GetAsKyrFeaturePieceInfoCylinder(), nullptr);
  double point[3], normal[3];
  plane->GetPlaneData(point, normal);
  // Only z is checked, as the point may lie anywhere in the plane.
  EXPECT_NEAR(point[2], 2.0, 1e-9);
  // |z| equals the vector's length only if x and y vanish, so either sense and any length pass:
  // (0, 0, -2) gives 2 = 2.
  EXPECT_NEAR(std::fabs(normal[2]), std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] +
                                              normal[2] * normal[2]),
              1e-9);
  KyrListPtrKyrFace faces;
  plane->GetFaces(faces);
  EXPECT_EQ(faces.Size(), 2);

  // a and c share the edge from (0, 0, 2) to (0, 1, 2), so touching is not enough: the planes
  // decide.
  KyrListPtrKyrCellManifold apart;
  apart.Append(ma);
  apart.Append(mc);
  // The piece still holds the plane result from above, so finding it empty afterwards shows that a
  // refused call clears its output.
  EXPECT_FALSE(KyrFeaturePieceFactory::CreateFeaturePiece(apart, live, &configuration, piece));
  EXPECT_TRUE(piece.IsEmpty());
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
