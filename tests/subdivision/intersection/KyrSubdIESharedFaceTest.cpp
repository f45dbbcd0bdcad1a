// Whether two intersection edges share a container face when one of them lies along an edge of
// a cube face: the face across that edge counts as shared only from the same-face adjacency level
// on.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

using KyrSubdIntersectionTest::OwedMembersCheck;

class KyrSubdIESharedFaceTest : public OwedMembersCheck {};

}  // namespace

// E lies in a zone of confusion on the first loop edge of the cube's first face f; along that
// edge the shell's face g lies across. F lies in g: E and F share a container face only from the
// same-face adjacency level on. F in f itself shares it at any level; F in a third face never.
TEST_F(KyrSubdIESharedFaceTest, SharesContainerFace_TheFaceAcrossTheEdgeByLevel) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdFace* f = cube.faces[0]->GetSubdFace();
  KyrSubdBoundingEdge* carrier = KyrTestBrep::Loops(cube.faces[0])[0]->GetFirstEdge();
  ASSERT_NE(carrier, nullptr);
  KyrSubdConfusedEdge zone;
  carrier->LinkIsoDimContent(&zone, 0);
  KyrSubdIntersectionEdge e;
  e.SetConfusedEdge(&zone);
  e.SetContainerDimension(0);
  struct Row {
    const char* name;
    int level;  // of "Orx_Versionning_LinlCLEFromType_CleanOldCLE"
    int other;  // F's face: 0 f itself, 1 the face across, 2 a face that does not touch the edge
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"across, at the level", KyrOrxVersionLevel_Boolean_SameFaceAdjacency, 1, KyrSubdBooleanTrue},
      {"across, below it", KyrOrxVersionLevel_Boolean_SameFaceAdjacency - 1, 1,
       KyrSubdBooleanFalse},
      {"same face, below the level", KyrOrxVersionLevel_Boolean_SameFaceAdjacency - 1, 0,
       KyrSubdBooleanTrue},
      {"another face, at the level", KyrOrxVersionLevel_Boolean_SameFaceAdjacency, 2,
       KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_SoftwareConfiguration->SetOrxLevel("Orx_Versionning_LinlCLEFromType_CleanOldCLE",
                                                      row.level);
      KyrSubdArrayFaceP across;
      ASSERT_EQ(e.RetrieveContainerFace(&across), f);
      ASSERT_EQ(across.GetCount(), 1);
      KyrSubdFace* g = across[0];
      KyrSubdFace* third = nullptr;
      for (KyrVqFace* face : cube.faces) {
        KyrSubdFace* subd = face->GetSubdFace();
        if (subd != f && subd != g) third = subd;
      }
      KyrSubdIntersectionEdge other;
      other.SetContainerAndDimension(row.other == 0 ? f : row.other == 1 ? g : third, 1);
      EXPECT_EQ(e.SharesContainerFace(&other), row.expected);
      other.ResetContainer();
    });
  }
  e.SetConfusedEdge(nullptr);
  e.ResetContainer();
  carrier->UnlinkIsoDimContent(&zone, 0);
}
