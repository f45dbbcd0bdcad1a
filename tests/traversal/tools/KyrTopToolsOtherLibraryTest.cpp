// Neighbourhood queries of the topological tools asked about bodies and cells of another
// library: the answers come from the public walks of the objects (the shells a body lists, the
// uses a shell walks, the cells a cell bounds), and a cell held by two shells answers null where
// a body of this library raises.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTestBrep.h"
#include "KyrTestForeignEdge.h"
#include "KyrTestForeignTopology.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPolyBody.h"
#include "KyrTopTools.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

using Foreign = KyrTestForeignTopology;
using KyrTestModel::Itf;

KyrCell* CellItf(const KyrOrxObject* object) { return dynamic_cast<KyrCell*>(Itf(object)); }
KyrFace* FaceItf(const KyrOrxObject* object) { return dynamic_cast<KyrFace*>(Itf(object)); }
KyrShell* ShellItf(const KyrOrxObject* object) { return dynamic_cast<KyrShell*>(Itf(object)); }

class KyrTopToolsOtherLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  Foreign* Make(unsigned code) {
    return new Foreign(&factory_, code, ++tag_, code != KyrOrxTopologyImpl::kShellCode);
  }
  KyrShell* Shell(Foreign* shell) const { return dynamic_cast<KyrShell*>(shell->Domain()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  int tag_ = 100;
};

// A body of another library with two shells: A uses f1 (reversed), f2 and f4 twice, B uses f2
// and f3. Below f1 lies the edge e1 and its vertex v1; below f3 the edge e3; f2 shares the edge
// e2 between both shells; f5 lies in no shell.
TEST_F(KyrTopToolsOtherLibraryTest, GetShell_BodyOfAnotherLibrary_AsksEveryShellOfTheBody) {
  auto* poly = new KyrTestPolyBody(&factory_);
  Foreign* a = Make(KyrOrxTopologyImpl::kShellCode);
  Foreign* b = Make(KyrOrxTopologyImpl::kShellCode);
  Foreign* f[6] = {};
  Foreign* e[4] = {};
  for (int i = 1; i <= 5; ++i) f[i] = Make(KyrOrxTopologyImpl::kFaceCode);
  for (int i = 1; i <= 3; ++i) e[i] = Make(KyrOrxTopologyImpl::kEdgeCode);
  Foreign* v1 = Make(KyrOrxTopologyImpl::kVertexCode);
  Foreign* volume = Make(KyrOrxTopologyImpl::kVolumeCode);
  a->boundary = {f[1]->Cell(), f[2]->Cell(), f[4]->Cell(), f[4]->Cell()};
  a->boundarySides = {-1, 1, 1, -1};
  b->boundary = {f[2]->Cell(), f[3]->Cell()};
  b->boundarySides = {1, 1};
  f[1]->boundary = {e[1]->Cell()};
  f[2]->boundary = {e[2]->Cell()};
  f[3]->boundary = {e[3]->Cell()};
  e[1]->boundary = {v1->Cell()};
  poly->shells.Append(Shell(a));
  poly->shells.Append(Shell(b));

  struct Row {
    const char* what;
    KyrCell* cell;
    KyrShell* shell;
    short orientation;
  };
  const Row rows[] = {
      {"a face used once, reversed", f[1]->Cell(), Shell(a), -1},
      {"a face of the second shell", f[3]->Cell(), Shell(b), 1},
      {"a face used twice by one shell", f[4]->Cell(), Shell(a), 2},
      {"a face of both shells", f[2]->Cell(), nullptr, 2},
      {"a face of no shell", f[5]->Cell(), nullptr, 2},
      {"an edge below a face of the first shell", e[1]->Cell(), Shell(a), 2},
      {"a vertex two levels below", v1->Cell(), Shell(a), 2},
      {"an edge below the second shell", e[3]->Cell(), Shell(b), 2},
      {"an edge below a face of both shells", e[2]->Cell(), nullptr, 2},
      {"a volume", volume->Cell(), nullptr, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    short orientation = 7;
    EXPECT_EQ(KyrTopTools::GetShell(poly->Body(), row.cell, &orientation), row.shell);
    EXPECT_EQ(orientation, row.orientation);
    EXPECT_EQ(KyrTopTools::GetShell(poly->Body(), row.cell), row.shell);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Cells of the two libraries mixed: a shell of another library that uses the cube's bottom face
// holds that face and the face's edges and vertices; the cube's own shell holds no cell of
// another library, and says so without a null report.
TEST_F(KyrTopToolsOtherLibraryTest, GetShell_CellsOfBothLibraries_EachShellAskedItsOwnWay) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  auto* poly = new KyrTestPolyBody(&factory_);
  Foreign* shell = Make(KyrOrxTopologyImpl::kShellCode);
  shell->boundary = {CellItf(cube.faces[0])};
  shell->boundarySides = {-1};
  poly->shells.Append(Shell(shell));
  Foreign* face = Make(KyrOrxTopologyImpl::kFaceCode);
  Foreign* vertex = Make(KyrOrxTopologyImpl::kVertexCode);
  KyrVqEdge* bottomEdge = brep_.Edge({0, 0, 0}, {1, 0, 0});
  KyrVqEdge* topEdge = brep_.Edge({0, 0, 1}, {1, 0, 1});
  struct Row {
    const char* what;
    KyrBody* body;
    KyrCell* cell;
    KyrShell* shell;
    short orientation;
  };
  const Row rows[] = {
      {"the cube's face in the other shell", poly->Body(), CellItf(cube.faces[0]), Shell(shell), -1},
      {"an edge of that face", poly->Body(), CellItf(bottomEdge), Shell(shell), 2},
      {"an edge of the cube off that face", poly->Body(), CellItf(topEdge), nullptr, 2},
      {"a face of another library in the cube", brep_.BodyItf(), face->Cell(), nullptr, 2},
      {"a vertex of another library in the cube", brep_.BodyItf(), vertex->Cell(), nullptr, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    short orientation = 7;
    EXPECT_EQ(KyrTopTools::GetShell(row.body, row.cell, &orientation), row.shell);
    EXPECT_EQ(orientation, row.orientation);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An edge of another library in the cube, scripted to bound the bottom and the front face: the
// faces are counted in full, stored only when they all fit, and filtered by the shell given.
TEST_F(KyrTopToolsOtherLibraryTest, GetBnddFacesOnShell_EdgeOfAnotherLibrary_CountsItsFaces) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  Foreign* impl = Make(KyrOrxTopologyImpl::kEdgeCode);
  impl->bounded = {{CellItf(cube.faces[0]), nullptr}, {CellItf(cube.faces[2]), nullptr}};
  KyrTestForeignEdge edge(impl, CellItf(cube.faces[0]));
  // A shell of another library that uses the front face only.
  Foreign* front = Make(KyrOrxTopologyImpl::kShellCode);
  front->boundary = {CellItf(cube.faces[2])};
  KyrFace* const bottom = FaceItf(cube.faces[0]);
  KyrFace* const frontFace = FaceItf(cube.faces[2]);
  KyrFace* const sentinel = FaceItf(cube.faces[5]);

  struct Row {
    const char* what;
    KyrShell* shell;
    int size;
    int count;
    std::vector<KyrFace*> stored;
  };
  const Row rows[] = {
      {"room for one: both counted, none stored", nullptr, 1, 2, {nullptr}},
      {"room for two", nullptr, 2, 2, {bottom, frontFace}},
      {"room for three: the rest cleared", nullptr, 3, 2, {bottom, frontFace, nullptr}},
      {"in the cube's shell", ShellItf(cube.shells[0]), 2, 2, {bottom, frontFace}},
      {"in a shell of the front face alone", Shell(front), 2, 1, {frontFace, nullptr}},
      {"no room at all", nullptr, 0, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<KyrFace*> faces(4, sentinel);
    EXPECT_EQ(KyrTopTools::GetBnddFacesOnShell(&edge, row.shell, brep_.BodyItf(), faces.data(),
                                               row.size),
              row.count);
    for (int i = 0; i < row.size; ++i) EXPECT_EQ(faces[i], row.stored[i]) << i;
    for (int i = row.size; i < 4; ++i) EXPECT_EQ(faces[i], sentinel) << i;
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A face of another library bounding two volumes: each domain comes with its entry's
// orientation, mapped to 1, -1 or 2; no room for all, or no orientations asked, answer 0.
TEST_F(KyrTopToolsOtherLibraryTest, GetBoundedDomains_CellOfAnotherLibrary_TheDomainsOfItsEntries) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  Foreign* face = Make(KyrOrxTopologyImpl::kFaceCode);
  Foreign* v1 = Make(KyrOrxTopologyImpl::kVolumeCode);
  Foreign* v2 = Make(KyrOrxTopologyImpl::kVolumeCode);
  Foreign* v3 = Make(KyrOrxTopologyImpl::kVolumeCode);
  Foreign* s1 = Make(KyrOrxTopologyImpl::kShellCode);
  Foreign* s2 = Make(KyrOrxTopologyImpl::kShellCode);
  face->bounded = {{v1->Cell(), s1->Domain()}, {v2->Cell(), nullptr}, {v3->Cell(), s2->Domain()}};

  struct Row {
    const char* what;
    std::vector<short> sides;
    int size;
    bool orientations;
    int count;
    std::vector<short> expected;
  };
  const Row rows[] = {
      {"one side each way", {1, 1, -1}, 3, true, 2, {1, -1}},
      {"sides neither way read as unknown", {0, 1, 5}, 4, true, 2, {2, 2}},
      {"more entries than room", {1, 1, -1}, 2, true, 0, {}},
      {"no orientations asked", {1, 1, -1}, 3, false, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    face->boundedSides = row.sides;
    KyrDomain* domains[4] = {};
    short orientations[4] = {7, 7, 7, 7};
    EXPECT_EQ(KyrTopTools::GetBoundedDomains(face->Cell(), brep_.BodyItf(), domains,
                                             row.orientations ? orientations : nullptr, row.size),
              row.count);
    if (row.count == 2) {
      EXPECT_EQ(domains[0], s1->Domain());
      EXPECT_EQ(domains[1], s2->Domain());
      EXPECT_EQ(orientations[0], row.expected[0]);
      EXPECT_EQ(orientations[1], row.expected[1]);
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // No room at all is a null report.
  KyrDomain* domains[1] = {};
  short orientations[1] = {};
  EXPECT_EQ(KyrTopTools::GetBoundedDomains(face->Cell(), brep_.BodyItf(), domains, orientations, 0),
            0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
