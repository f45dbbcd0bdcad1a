// The fillet type of a fillet ribbon piece: 2 for a piece on one spherical face, 6 otherwise.

#include <gtest/gtest.h>

#include "KyrFace.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSphere.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "KyrVqFace.h"

namespace {

TEST(KyrGMLiveFilletRibbonPieceTypeTest, OneSphericalFaceIsType2TwoFacesKeep6) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  // The sphere has radius 2 around the origin, and the round face is cut out of it as the
  // parameter rectangle from (0, -0.5) to (1, 0.5).
  KyrSurface* sphere = factory.CreateSphere(KyrMathPoint(0, 0, 0), 2.0);
  KyrFace* round = static_cast<KyrFace*>(
      kyr_test::FaceOnParameterRectangle(factory, brep, sphere, 1, KyrSurParam(0.0, -0.5),
                                         KyrSurParam(1.0, 0.5))
          ->GetInterface());
  // This unit square starts at (5, 0, 0), beyond the sphere's reach of 2, so the two faces share
  // no edge; the mixed row depends on the faces listed, not on their being neighbours.
  KyrFace* flat = static_cast<KyrFace*>(brep.MakeFace(KyrMathPoint(5, 0, 0), KyrMathVector(1, 0, 0),
                                                      KyrMathVector(0, 1, 0),
                                                      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
                                            ->GetInterface());
  KyrGMLiveFilletRadiusData radii(KyrIsoParameterU);
  radii.SetConstantRadius(2.0);
  KyrListPtrKyrFace none;
  struct Row {
    const char* name;
    std::vector<KyrFace*> faces;
    int type;
  } const rows[] = {{"one spherical face", {round}, 2},
                    {"a spherical face and a plane", {round, flat}, 6},
                    {"one planar face", {flat}, 6}};
  // Every row passes the same constant radius 2 and the same empty lists, so the type can differ
  // only through the faces: the round face alone gives 2, and adding the plane to it gives 6.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrFace faces;
    for (KyrFace* face : row.faces) faces.Append(face);
    KyrGMLiveFilletRibbonPiece piece(faces, none, none, radii, nullptr);
    EXPECT_EQ(piece.GetFilletType(), row.type);
  }
}

}  // namespace
