// Smooth face propagation along a shell: the walk crosses only edges that bound two faces of
// the shell, and asks the edge's sharpness there (which is still owed).

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {
KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

TEST(KyrVqBodyFacePropagationTest, FaceAloneInItsShell_ReachesNothing) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const auto cube = brep.MakeUnitCube();
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(cube[0], 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrListPtrKyrFace faces;
  faces.Append(FaceItf(cube[0]));
  EXPECT_EQ(brep.Body()->KyrFacePropagate(&faces).Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Every edge of the closed cube is sharp between its two faces of the shell: nothing is reached
// from a face.
TEST(KyrVqBodyFacePropagationTest, SharpEdgesOfTheCube_StopThePropagation) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  ForgetOwedMembersMet();
  for (KyrVqFace* face : solid.faces) {
    KyrListPtrKyrFace faces;
    faces.Append(FaceItf(face));
    EXPECT_EQ(brep.Body()->KyrFacePropagate(&faces).Size(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
