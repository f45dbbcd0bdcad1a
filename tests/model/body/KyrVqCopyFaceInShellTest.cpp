// A face that a mirror moves in place while shells hold it turns over in those shells too.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

namespace {

// The face's orientation in `shell` (2 when the shell does not hold it).
short OrientationIn(KyrVqShell* shell, KyrVqFace* face) {
  for (int i = 1; i <= shell->GetNbCellUses(); ++i) {
    short orientation = 2;
    if (shell->GetCellImpl(i, &orientation) == face) return orientation;
  }
  return 2;
}

TEST(KyrVqCopyFaceInShellTest, Move3DByAMirror_TurnsTheFaceOverInItsShell) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  auto cube = brep.MakeUnitCube();
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : cube) shell->AddCellImpl(face, 1);
  KyrVqFace* bottom = cube[0];
  ASSERT_EQ(OrientationIn(shell, bottom), 1);
  ASSERT_GT(bottom->GetNumberOfUpwardLinks(0), 0);

  const KyrMathTransformation mirror(KyrMathVector(1, 0, 0), KyrMathVector(0, -1, 0),
                                     KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 0));
  KyrTransfoManager manager(mirror, nullptr, KyrTransfoManager::kMoveType, nullptr);
  manager.Add(bottom->GetInterface());
  manager.Run();

  // The face turned over against its surface, and the shell records it the other way round, so
  // that the shell still sees the face's matter on the same side.
  EXPECT_EQ(bottom->GetGeometryOrientation(), -1);
  short recorded = 0;
  ASSERT_GE(shell->GetOrientedFaces().Locate(bottom, recorded), 0);
  EXPECT_EQ(recorded, -1);
  EXPECT_EQ(OrientationIn(shell, bottom), 1);
  EXPECT_EQ(OrientationIn(shell, cube[1]), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
