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
  // The other five faces stay out of the shell, so no edge of this face bounds a second face of it
  // and the walk has nothing to cross.
  shell->AddCellImpl(cube[0], 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrListPtrKyrFace faces;
  faces.Append(FaceItf(cube[0]));
  // The starting face is not counted in the answer, which is why the size is 0 and not 1.
  EXPECT_EQ(brep.Body()->KyrFacePropagate(&faces).Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST(KyrVqBodyFacePropagationTest, EdgeBetweenTwoFacesOfTheShell_AsksTheOwedSharpness) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  // In a closed cube each edge bounds two faces of the shell, so the walk from any face meets an
  // edge it must ask about.
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  KyrListPtrKyrFace faces;
  faces.Append(FaceItf(solid.faces[0]));
  try {
    brep.Body()->KyrFacePropagate(&faces);
    // Reached only when the call returns normally; an exception of another type is not caught here
    // and fails the test through the framework.
    ADD_FAILURE() << "the propagation answered without the edge's sharpness";
  } catch (KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), KyrTopObjInternalError::kNotProvided);
    error.Flush();
  }
}
}  // namespace
