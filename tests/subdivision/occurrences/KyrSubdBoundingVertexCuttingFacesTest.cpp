// What an intersection vertex standing at a bounding vertex asks of it: the faces of the shell
// around the vertex with the vertex's parameter on each, and the release of the twin data there.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqLoop.h"

namespace {

// At a corner of the closed cube the shell's three faces meet; the parameter given with each
// face lies on that face's surface at the corner.
TEST(KyrSubdBoundingVertexCuttingFaces, CubeCornerGivesItsThreeFacesWithTheCornerParameters) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0])[0];
  KyrSubdBoundingVertex* corner = loop->GetFirstEdge()->GetStart();
  ASSERT_NE(corner, nullptr);
  KyrMathPoint at;
  ASSERT_EQ(corner->GetMathPoint(at), nullptr);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = cube.shells[0];
    KyrSubdArrayFaceP faces;
    KyrListPtrKyrSurParam params;
    corner->RetrieveCuttingFaces(cube.shells[0], &faces, &params);
    ASSERT_EQ(faces.GetCount(), 3);
    ASSERT_EQ(params.Size(), 3);
    for (int i = 0; i < faces.GetCount(); ++i) {
      for (int k = 0; k < i; ++k) EXPECT_NE(faces[i], faces[k]);
      const KyrMathPoint onFace = faces[i]->RetrieveSurface()->EvalPoint(*params[i + 1]);
      EXPECT_NEAR(onFace.DistanceTo(at), 0.0, 1e-9) << i;
      delete params[i + 1];
    }
    EXPECT_EQ(KyrTestModel::SubdCodeOf(
                  [&] { corner->RetrieveCuttingFaces(nullptr, &faces, &params); }),
              0x2000du);
    parameters->_CurrentShell = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  SetFactory(nullptr);
}

// The twin data of the vertex and of its twin go; a vertex without twin data changes nothing.
TEST(KyrSubdBoundingVertexCuttingFaces, CleanContainerTwinsReleasesBothTwinData) {
  ForgetOwedMembersMet();
  KyrSubdBoundingVertex a(1), b(1), lone;
  a.GetTwinData()->LinkTwin(&b);
  ASSERT_EQ(b.GetTwinData()->GetTwin(), &a);
  a.CleanContainerTwins();
  EXPECT_EQ(a.GetTwinData(), nullptr);
  EXPECT_EQ(b.GetTwinData(), nullptr);
  lone.CleanContainerTwins();
  EXPECT_EQ(lone.GetTwinData(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
