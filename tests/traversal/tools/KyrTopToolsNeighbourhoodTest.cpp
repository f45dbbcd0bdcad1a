// Neighbourhood queries of the topological tools: the shell of a cell, the faces an edge bounds
// and the domains a cell bounds, on the closed cube, two cubes sharing a face and an open shell.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestForeignEdge.h"
#include "KyrTestForeignTopology.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBodyTools.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::Itf;

KyrCell* CellItf(const KyrOrxObject* object) { return dynamic_cast<KyrCell*>(Itf(object)); }
KyrShell* ShellItf(const KyrOrxObject* object) { return dynamic_cast<KyrShell*>(Itf(object)); }

class KyrTopToolsNeighbourhoodTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// A row of the GetShell table on the two cubes: which cell is asked, which shell (index in the
// solid, -1 for none) and which orientation are expected, or which internal error.
struct ShellCase {
  const char* name;
  std::function<KyrOrxObject*(KyrTestBrep&, const KyrTestBrep::Solid&)> cell;
  int shellIndex;
  short orientation;
  int errorCode;
};
void PrintTo(const ShellCase& row, std::ostream* os) { *os << row.name; }

class KyrTopToolsGetShellTest : public ::testing::TestWithParam<ShellCase> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrTopToolsGetShellTest, TwoCubes_AnswersTheShellOrRaises) {
  const ShellCase& row = GetParam();
  KyrTestBrep::Solid solid = brep_.MakeTwoCubes();
  KyrCell* cell = CellItf(row.cell(brep_, solid));
  ASSERT_NE(cell, nullptr);
  short orientation = 7;
  KyrShell* shell = nullptr;
  const int code = KyrTestModel::CodeOf(
      [&] { shell = KyrTopTools::GetShell(brep_.BodyItf(), cell, &orientation); });
  EXPECT_EQ(code, row.errorCode);
  if (row.errorCode != 0) return;
  KyrShell* expected = row.shellIndex < 0 ? nullptr : ShellItf(solid.shells[row.shellIndex]);
  EXPECT_EQ(shell, expected);
  EXPECT_EQ(orientation, row.orientation);
  // Without an orientation asked, the same shell.
  EXPECT_EQ(KyrTopTools::GetShell(brep_.BodyItf(), cell), expected);
}

const KyrMathPoint kOrigin(0, 0, 0);
const KyrMathPoint kX(1, 0, 0);
const KyrMathPoint kXY(1, 1, 0);
const KyrMathPoint kFarX(2, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Cells, KyrTopToolsGetShellTest,
    ::testing::Values(ShellCase{"FirstCubeFace",
                                [](KyrTestBrep&, const KyrTestBrep::Solid& s) -> KyrOrxObject* {
                                  return s.faces[0];
                                },
                                0, 1, 0},
                      ShellCase{"SecondCubeFace",
                                [](KyrTestBrep&, const KyrTestBrep::Solid& s) -> KyrOrxObject* {
                                  return s.faces[10];
                                },
                                1, 1, 0},
                      ShellCase{"EdgeOfFirstCubeOnly",
                                [](KyrTestBrep& b, const KyrTestBrep::Solid&) -> KyrOrxObject* {
                                  return b.Edge(kOrigin, KyrMathPoint(0, 1, 0));
                                },
                                0, 2, 0},
                      ShellCase{"VertexOfSecondCubeOnly",
                                [](KyrTestBrep& b, const KyrTestBrep::Solid&) -> KyrOrxObject* {
                                  return b.Vertex(kFarX);
                                },
                                1, 2, 0},
                      ShellCase{"SharedFace",
                                [](KyrTestBrep&, const KyrTestBrep::Solid& s) -> KyrOrxObject* {
                                  return s.faces[5];
                                },
                                -1, 2, 0x20006},
                      ShellCase{"EdgeOfSharedFace",
                                [](KyrTestBrep& b, const KyrTestBrep::Solid&) -> KyrOrxObject* {
                                  return b.Edge(kX, kXY);
                                },
                                -1, 2, 0x20006},
                      ShellCase{"VertexOfSharedFace",
                                [](KyrTestBrep& b, const KyrTestBrep::Solid&) -> KyrOrxObject* {
                                  return b.Vertex(kX);
                                },
                                -1, 2, 0x20006},
                      ShellCase{"Volume",
                                [](KyrTestBrep&, const KyrTestBrep::Solid& s) -> KyrOrxObject* {
                                  return s.volumes[0];
                                },
                                -1, 2, 0x20007}),
    [](const ::testing::TestParamInfo<ShellCase>& info) { return std::string(info.param.name); });

// A row of the table of a face's shell asked without its orientation: the face of the two
// cubes, the shell expected (index, -1 for none) or the internal error, and whether the body's
// upward links are dropped before the query.
struct FaceShellCase {
  const char* name;
  int faceIndex;
  int shellIndex;
  int errorCode;
  bool withoutCache;
};
void PrintTo(const FaceShellCase& row, std::ostream* os) { *os << row.name; }

class KyrTopToolsFaceShellTest : public ::testing::TestWithParam<FaceShellCase> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The same answer on both roads (the face's own links, the search from the body down); the
// search leaves a body without upward links as it was: no query of a face's shell activates it.
TEST_P(KyrTopToolsFaceShellTest, TwoCubes_TheShellWithoutActivatingTheBody) {
  const FaceShellCase& row = GetParam();
  KyrTestBrep::Solid solid = brep_.MakeTwoCubes();
  KyrTopBodyTools::ForceActivate(brep_.BodyItf());
  if (row.withoutCache) KyrTopBodyTools::Inactivate(brep_.BodyItf());
  ASSERT_EQ(brep_.Body()->GetUpwardLinksBody(), row.withoutCache ? nullptr : brep_.Body());
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrShell* shell = nullptr;
  const int code = KyrTestModel::CodeOf(
      [&] { shell = KyrTopTools::GetShell(brep_.BodyItf(), CellItf(solid.faces[row.faceIndex])); });
  EXPECT_EQ(code, row.errorCode);
  if (row.errorCode == 0) {
    EXPECT_EQ(shell, row.shellIndex < 0 ? nullptr : ShellItf(solid.shells[row.shellIndex]));
  }
  EXPECT_EQ(brep_.Body()->GetUpwardLinksBody(), row.withoutCache ? nullptr : brep_.Body());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrTopToolsFaceShellTest,
    ::testing::Values(FaceShellCase{"FirstCubeFaceCached", 0, 0, 0, false},
                      FaceShellCase{"FirstCubeFaceUncached", 0, 0, 0, true},
                      FaceShellCase{"SecondCubeFaceCached", 10, 1, 0, false},
                      FaceShellCase{"SecondCubeFaceUncached", 10, 1, 0, true},
                      FaceShellCase{"SharedFaceCached", 5, -1, 0x20006, false},
                      FaceShellCase{"SharedFaceUncached", 5, -1, 0x20006, true}),
    [](const ::testing::TestParamInfo<FaceShellCase>& info) {
      return std::string(info.param.name);
    });

// A body made of the four sides of the cube shares them with the cube. Whichever body holds the
// sides' upward links, each body answers its own shell for a side, and the part answers no shell
// for the bottom face, which the cube's links name: a face read through another body's links
// must not give that body's shell.
TEST_F(KyrTopToolsNeighbourhoodTest, GetShell_FaceSharedByTwoBodies_EachBodyItsOwnShell) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrListPtrKyrCell cells;
  for (int f = 2; f < 6; ++f) cells.Append(CellItf(cube.faces[f]));
  KyrBody* part = factory_.CreateBody(1, "");
  KyrRawCollint orientations;
  KyrListPtrKyrDomain domains;
  auto* configuration = new KyrSoftwareConfiguration();
  const KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(part, cells, orientations, &domains, data);
  ASSERT_NE(tool, nullptr);
  tool->Run();
  tool->Release();
  ASSERT_EQ(domains.Size(), 1);
  KyrShell* partShell = dynamic_cast<KyrShell*>(domains[1]);
  ASSERT_NE(partShell, nullptr);
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrBody* cubeBody = brep_.BodyItf();
  KyrShell* cubeShell = ShellItf(cube.shells[0]);
  for (KyrBody* activeFirst : {cubeBody, part, cubeBody}) {
    KyrTopBodyTools::ForceActivate(activeFirst);
    EXPECT_EQ(KyrTopTools::GetShell(part, CellItf(cube.faces[0])), nullptr);
    EXPECT_EQ(KyrTopTools::GetShell(part, CellItf(cube.faces[3])), partShell);
    EXPECT_EQ(KyrTopTools::GetShell(cubeBody, CellItf(cube.faces[3])), cubeShell);
    EXPECT_EQ(KyrTopTools::GetShell(cubeBody, CellItf(cube.faces[0])), cubeShell);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two cubes of two bodies share nothing and keep their upward links side by side: a face of one
// has no shell in the other, however the face's own links read.
TEST_F(KyrTopToolsNeighbourhoodTest, GetShell_FaceOfAnotherActiveBody_NoShell) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid otherCube = other.MakeClosedCube();
  KyrTopBodyTools::ForceActivate(brep_.BodyItf());
  KyrTopBodyTools::ForceActivate(other.BodyItf());
  ASSERT_EQ(brep_.Body()->GetUpwardLinksBody(), brep_.Body());
  ASSERT_EQ(other.Body()->GetUpwardLinksBody(), other.Body());
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(KyrTopTools::GetShell(other.BodyItf(), CellItf(cube.faces[f])), nullptr) << f;
    EXPECT_EQ(KyrTopTools::GetShell(brep_.BodyItf(), CellItf(otherCube.faces[f])), nullptr) << f;
    EXPECT_EQ(KyrTopTools::GetShell(brep_.BodyItf(), CellItf(cube.faces[f])),
              ShellItf(cube.shells[0]))
        << f;
  }
  EXPECT_EQ(brep_.Body()->GetUpwardLinksBody(), brep_.Body());
  EXPECT_EQ(other.Body()->GetUpwardLinksBody(), other.Body());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A cell of another library that bounds nothing and lies below nothing of the cube is asked
// through its own walks: no shell, no face, no domain, and no owed road met.
TEST_F(KyrTopToolsNeighbourhoodTest, CellOfAnotherLibrary_AnswersThroughItsOwnWalks) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  auto* foreign = new KyrTestForeignTopology(&factory_, 0x1234u, 1, true);
  KyrTestForeignEdge edge(foreign, CellItf(cube.faces[0]));
  KyrFace* bottom = dynamic_cast<KyrFace*>(Itf(cube.faces[0]));
  KyrFace* faces[2] = {bottom, bottom};
  KyrDomain* domains[2] = {};
  short orientations[2] = {7, 7};
  ForgetOwedMembersMet();
  short orientation = 7;
  EXPECT_EQ(KyrTopTools::GetShell(brep_.BodyItf(), &edge, &orientation), nullptr);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(KyrTopTools::GetBnddFacesOnShell(&edge, nullptr, brep_.BodyItf(), faces, 2), 0);
  EXPECT_EQ(faces[0], nullptr);
  EXPECT_EQ(faces[1], nullptr);
  EXPECT_EQ(KyrTopTools::GetBoundedDomains(&edge, brep_.BodyItf(), domains, orientations, 2), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrTopToolsNeighbourhoodTest, GetBoundedDomains_SharedFace_BothShellsWithTheirSides) {
  KyrTestBrep::Solid solid = brep_.MakeTwoCubes();
  KyrDomain* domains[2] = {};
  short orientations[2] = {};
  ASSERT_EQ(KyrTopTools::GetBoundedDomains(CellItf(solid.faces[5]), brep_.BodyItf(), domains,
                                           orientations, 2),
            2);
  std::vector<std::pair<KyrDomain*, short>> found = {{domains[0], orientations[0]},
                                                     {domains[1], orientations[1]}};
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  EXPECT_EQ(found[0].first, static_cast<KyrDomain*>(ShellItf(solid.shells[0])));
  EXPECT_EQ(found[0].second, 1);
  EXPECT_EQ(found[1].first, static_cast<KyrDomain*>(ShellItf(solid.shells[1])));
  EXPECT_EQ(found[1].second, -1);
}

TEST_F(KyrTopToolsNeighbourhoodTest, GetShell_OpenShellCells_AnswerTheShell) {
  KyrVqShell* shell = brep_.MakeOpenShell();
  short orientation = 7;
  EXPECT_EQ(KyrTopTools::GetShell(brep_.BodyItf(), CellItf(brep_.Faces()[0]), &orientation),
            ShellItf(shell));
  EXPECT_EQ(orientation, 1);
  // An edge around the missing face is used by one face only.
  EXPECT_EQ(KyrTopTools::GetShell(brep_.BodyItf(), CellItf(brep_.Edge(kX, kXY)), &orientation),
            ShellItf(shell));
  EXPECT_EQ(orientation, 2);
}

TEST_F(KyrTopToolsNeighbourhoodTest, GetShell_NullArguments_AnswerNullWithOrientationTwo) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  short orientation = 7;
  EXPECT_EQ(KyrTopTools::GetShell(nullptr, CellItf(cube.faces[0]), &orientation), nullptr);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  orientation = 7;
  EXPECT_EQ(KyrTopTools::GetShell(brep_.BodyItf(), nullptr, &orientation), nullptr);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A row of the bounded-faces table: the edge, the shell (index, -1 for the whole body), the
// room given and the count expected.
struct BnddFacesCase {
  const char* name;
  KyrMathPoint from;
  KyrMathPoint to;
  int shellIndex;
  int size;
  int expected;
};
void PrintTo(const BnddFacesCase& row, std::ostream* os) { *os << row.name; }

// A value no query writes, to see which entries were left alone.
KyrFace* Sentinel() {
  static int marker = 0;
  return reinterpret_cast<KyrFace*>(&marker);
}

class KyrTopToolsBnddFacesTest : public ::testing::TestWithParam<BnddFacesCase> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrTopToolsBnddFacesTest, TwoCubes_CountsEveryFaceAndStoresWhatFits) {
  const BnddFacesCase& row = GetParam();
  KyrTestBrep::Solid solid = brep_.MakeTwoCubes();
  KyrEdge* edge = dynamic_cast<KyrEdge*>(Itf(brep_.Edge(row.from, row.to)));
  ASSERT_NE(edge, nullptr);
  KyrVqShell* vqShell = row.shellIndex < 0 ? nullptr : solid.shells[row.shellIndex];
  std::vector<KyrFace*> faces(row.size + 1, Sentinel());
  const int count = KyrTopTools::GetBnddFacesOnShell(edge, vqShell ? ShellItf(vqShell) : nullptr,
                                                     brep_.BodyItf(), faces.data(), row.size);
  EXPECT_EQ(count, row.expected);
  const int stored = std::min(count, row.size);
  for (int i = 0; i < row.size; ++i) {
    if (i >= stored) {
      EXPECT_EQ(faces[i], nullptr) << "entry " << i;
      continue;
    }
    ASSERT_NE(faces[i], nullptr) << "entry " << i;
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(faces[i]);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(brep_.Edge(row.from, row.to)->FastIsBoundaryOfTopObject(face), 1);
    if (vqShell) {
      EXPECT_TRUE(vqShell->Owns(faces[i]));
    }
    for (int k = 0; k < i; ++k) EXPECT_NE(faces[k], faces[i]);
  }
  // The entry past the room given is never written.
  EXPECT_EQ(faces[row.size], Sentinel());
}

INSTANTIATE_TEST_SUITE_P(
    Edges, KyrTopToolsBnddFacesTest,
    ::testing::Values(
        BnddFacesCase{"ManifoldEdgeInBody", kOrigin, KyrMathPoint(0, 1, 0), -1, 4, 2},
        BnddFacesCase{"ManifoldEdgeRoomForOne", kOrigin, KyrMathPoint(0, 1, 0), -1, 1, 2},
        BnddFacesCase{"ManifoldEdgeNoRoom", kOrigin, KyrMathPoint(0, 1, 0), -1, 0, 2},
        BnddFacesCase{"SharedFaceEdgeInBody", kX, kXY, -1, 4, 3},
        BnddFacesCase{"SharedFaceEdgeInFirstShell", kX, kXY, 0, 4, 2},
        BnddFacesCase{"SharedFaceEdgeInSecondShell", kX, kXY, 1, 4, 2},
        BnddFacesCase{"FirstCubeEdgeInSecondShell", kOrigin, KyrMathPoint(0, 1, 0), 1, 2, 0}),
    [](const ::testing::TestParamInfo<BnddFacesCase>& info) {
      return std::string(info.param.name);
    });

// The seam edge of a closed face is used twice by the face's loop: the face counts once.
TEST_F(KyrTopToolsNeighbourhoodTest, GetBnddFacesOnShell_SeamEdgeCountsItsFaceOnce) {
  KyrVqFace* face = brep_.MakeSeamFace();
  KyrEdge* seam = dynamic_cast<KyrEdge*>(Itf(brep_.SeamEdge()));
  ASSERT_NE(seam, nullptr);
  KyrFace* faces[2] = {};
  EXPECT_EQ(KyrTopTools::GetBnddFacesOnShell(seam, nullptr, brep_.BodyItf(), faces, 2), 1);
  EXPECT_EQ(faces[0], Itf(face));
  EXPECT_EQ(faces[1], nullptr);
}

// A body made of the four sides of the cube shares their edges with the cube: in that body a
// bottom edge bounds its side face only, in the cube (or its shell) the bottom face as well,
// whichever was asked before.
TEST_F(KyrTopToolsNeighbourhoodTest, GetBnddFacesOnShell_FacesOfAnotherBodyAreNotCounted) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrListPtrKyrCell cells;
  for (int f = 2; f < 6; ++f) cells.Append(CellItf(cube.faces[f]));
  KyrBody* part = factory_.CreateBody(1, "");
  KyrRawCollint orientations;
  KyrListPtrKyrDomain domains;
  auto* configuration = new KyrSoftwareConfiguration();
  const KyrTopData data(configuration, nullptr);
  configuration->Release();
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(part, cells, orientations, &domains, data);
  ASSERT_NE(tool, nullptr);
  tool->Run();
  tool->Release();
  KyrEdge* edge = dynamic_cast<KyrEdge*>(Itf(brep_.Edge(kOrigin, kX)));
  KyrFace* faces[2] = {};
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(KyrTopTools::GetBnddFacesOnShell(edge, nullptr, part, faces, 2), 1);
    EXPECT_EQ(faces[0], Itf(cube.faces[2]));
    EXPECT_EQ(KyrTopTools::GetBnddFacesOnShell(edge, ShellItf(cube.shells[0]), brep_.BodyItf(),
                                               faces, 2),
              2);
  }
  EXPECT_EQ(KyrTopTools::GetBnddFacesOnShell(edge, nullptr, brep_.BodyItf(), faces, 2), 2);
  EXPECT_EQ(KyrTopTools::GetBnddFacesOnShell(edge, nullptr, part, faces, 2), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrTopToolsNeighbourhoodTest, GetBnddFacesOnShell_NullEdgeOrBody_AnswersZeroReported) {
  brep_.MakeClosedCube();
  KyrEdge* edge = dynamic_cast<KyrEdge*>(Itf(brep_.Edge(kOrigin, kX)));
  KyrFace* faces[2] = {};
  EXPECT_EQ(KyrTopTools::GetBnddFacesOnShell(nullptr, nullptr, brep_.BodyItf(), faces, 2), 0);
  EXPECT_EQ(KyrTopTools::GetBnddFacesOnShell(edge, nullptr, nullptr, faces, 2), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST_F(KyrTopToolsNeighbourhoodTest, GetBoundedDomains_CubeEdge_TwoLoopsOfOppositeSides) {
  brep_.MakeClosedCube();
  KyrCell* edge = CellItf(brep_.Edge(kOrigin, kX));
  KyrDomain* domains[3] = {};
  short orientations[3] = {7, 7, 7};
  ASSERT_EQ(KyrTopTools::GetBoundedDomains(edge, brep_.BodyItf(), domains, orientations, 3), 2);
  EXPECT_NE(domains[0], nullptr);
  EXPECT_NE(domains[1], nullptr);
  EXPECT_NE(domains[0], domains[1]);
  EXPECT_EQ(orientations[0] * orientations[1], -1);
  EXPECT_EQ(orientations[2], 7);
  // Room for one: the count stays 2, one entry is written.
  KyrDomain* one[1] = {};
  short oneOrientation[1] = {7};
  EXPECT_EQ(KyrTopTools::GetBoundedDomains(edge, brep_.BodyItf(), one, oneOrientation, 1), 2);
  EXPECT_EQ(one[0], domains[0]);
  EXPECT_EQ(oneOrientation[0], orientations[0]);
  EXPECT_EQ(KyrTopTools::GetBoundedDomains(nullptr, brep_.BodyItf(), one, oneOrientation, 1), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
