// Faces whose shells are related through their engine records: the composite shells bound to
// the shells, related when linked as neighbours; the face/face intersection skips such a pair.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The shared face x = 1 of two cubes side by side has both shells; the face x = 2 of the second
// cube and the face z = 0 of the first have one each. Rows: which composite shells are made
// (bound to the first and the second cube's shell) and whether they are linked as neighbours.
TEST(KyrSubdFaceRelatedShells, RelatedWhenTheShellsCompositesAreNeighbours) {
  struct Row {
    const char* name;
    bool composites;
    bool linked;
    bool sharedFace;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"no engine record", false, false, true, KyrSubdBooleanFalse},
      {"records not neighbours", true, false, true, KyrSubdBooleanFalse},
      {"records neighbours", true, true, true, KyrSubdBooleanTrue},
      {"neither face has both shells", true, true, false, KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
    KyrSubdFace* a = (row.sharedFace ? cubes.faces[5] : cubes.faces[0])->GetSubdFace();
    KyrSubdFace* b = cubes.faces[10]->GetSubdFace();
    KyrSubdCompositeShell first, second;
    if (row.composites) {
      first.SetShell(cubes.shells[0]);
      second.SetShell(cubes.shells[1]);
      if (row.linked) first.LinkNeighbours(&second);
    }
    EXPECT_EQ(KyrSubdFace::AreShellsRelated(a, b), row.expected);
    EXPECT_EQ(KyrSubdFace::AreShellsRelated(b, a), row.expected) << "either way round";
    EXPECT_EQ(KyrSubdFace::ShareCompositeShell(a, b), row.expected);
    EXPECT_EQ(KyrSubdFace::ShareCompositeShell(b, a), row.expected) << "either way round";
    EXPECT_TRUE(NoOwedMemberMet());
    if (row.composites) {
      first.ClearNeighbours();
      second.ClearNeighbours();
      first.UnsetShell(cubes.shells[0]);
      second.UnsetShell(cubes.shells[1]);
    }
    KyrSubdSettingsHooks::Reset();
  }
}

}  // namespace
