// Free borders of a domain or of a list of cells: open and closed shells, an open wire, and an
// edge bounding three faces (odd count on the domain, not a border on the list).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BoundingOfDomain.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::Itf;

// The dynamic_cast gives null when the interface of the object is not a cell, so a wrong kind of
// object shows up as a null in the expectations and not as a mistyped pointer.
KyrCell* CellItf(const KyrOrxObject* object) { return dynamic_cast<KyrCell*>(Itf(object)); }
KyrDomain* DomainItf(const KyrOrxObject* object) { return dynamic_cast<KyrDomain*>(Itf(object)); }

// Copies the list, whose indices run from 1 to Size(), and sorts it by address, so that two sets
// of borders compare equal whatever order the search found them in. Duplicates are kept: a border
// listed twice makes the comparison fail.
std::vector<KyrCell*> ToVector(const KyrListPtrKyrCell& list) {
  std::vector<KyrCell*> out;
  for (int i = 1; i <= list.Size(); ++i) out.push_back(list[i]);
  std::sort(out.begin(), out.end());
  return out;
}

class BoundingOfDomainTest : public ::testing::Test {
 protected:
  // The hook count is shared by all tests of the process, so it starts from zero here for the
  // tests that check it.
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  // The 2D corners are taken along the two vectors from the origin: (1, 1) becomes the point (1,
  // 1, 0).
  KyrVqFace* Square() {
    return brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  }
  // A shell in the body holding `faces`, each with orientation 1.
  KyrVqShell* ShellOf(const std::vector<KyrVqFace*>& faces) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(DomainItf(shell), 3);
    return shell;
  }
  // Three unit squares on the edge (0,0,0)-(1,0,0): in the planes z = 0 and y = 0 and a slanted
  // one between them.
  std::vector<KyrVqFace*> ThreeFacesOnOneEdge() {
    // Makes (0, h, h) a unit vector, since 0.5 + 0.5 = 1, so the slanted face is a unit square
    // like the other two.
    const double h = std::sqrt(0.5);
    const std::vector<std::vector<std::pair<double, double>>> unit = {
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    // The three faces have the same origin and first vector, so their side from (0, 0) to (1, 0)
    // falls on the same edge; only the second vector differs, which keeps their other sides apart.
    return {brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                           unit),
            brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 0, 1),
                           unit),
            brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, h, h),
                           unit)};
  }

  KyrGeoFactory factory_;
  // Must stay declared after factory_: members are built in the order of declaration and destroyed
  // in reverse, and this one is built on the factory.
  KyrTestBrep brep_{factory_};
};

TEST_F(BoundingOfDomainTest, SquareFaceShell_HasItsFourEdgesAsFreeBorders) {
  KyrVqFace* face = Square();
  KyrVqShell* shell = ShellOf({face});
  BoundingOfDomain search(DomainItf(shell));
  search.Run();
  EXPECT_EQ(search.GetNumberOfCells(), 4);
  KyrListPtrKyrCell found;
  search.GetCells(found);
  std::vector<KyrCell*> expected = {
      CellItf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))),
      CellItf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))),
      CellItf(brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0))),
      CellItf(brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(0, 0, 0)))};
  // Sorted like the result of ToVector, as the comparison goes element by element.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ToVector(found), expected);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(BoundingOfDomainTest, ClosedCubeShell_HasNoFreeBorder) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  BoundingOfDomain search(DomainItf(cube.shells[0]));
  search.Run();
  // Each of the twelve edges of the cube bounds two faces, so none is left free.
  EXPECT_EQ(search.GetNumberOfCells(), 0);
  KyrListPtrKyrCell found;
  search.GetCells(found);
  EXPECT_EQ(found.Size(), 0);
}

TEST_F(BoundingOfDomainTest, OpenShellAndOpenWire_GiveTheirBorders) {
  KyrVqShell* open = brep_.MakeOpenShell();
  BoundingOfDomain shellSearch(DomainItf(open));
  shellSearch.Run();
  EXPECT_EQ(shellSearch.GetNumberOfCells(), 4);

  KyrVqWire* wire = brep_.MakeWire();
  BoundingOfDomain wireSearch(DomainItf(wire));
  wireSearch.Run();
  EXPECT_EQ(wireSearch.GetNumberOfCells(), 2);
  KyrListPtrKyrCell ends;
  wireSearch.GetCells(ends);
  // The two ends of the open wire; its inner vertices are each shared by two edges and must not
  // appear.
  std::vector<KyrCell*> expected = {CellItf(brep_.Vertex(KyrMathPoint(0, 0, 0))),
                                    CellItf(brep_.Vertex(KyrMathPoint(1, 1, 1)))};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ToVector(ends), expected);
}

// A wire around a triangle has no free end.
TEST_F(BoundingOfDomainTest, ClosedWire_HasNoFreeBorder) {
  KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
  const KyrMathPoint corners[3] = {KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                                   KyrMathPoint(1, 1, 0)};
  // The modulo closes the triangle: for i = 2 the edge runs from corners[2] back to corners[0], so
  // each corner is met by two edges.
  for (int i = 0; i < 3; ++i) wire->AddCellImpl(brep_.Edge(corners[i], corners[(i + 1) % 3]), 1);
  brep_.Body()->AddDomain(DomainItf(wire), 3);
  BoundingOfDomain search(DomainItf(wire));
  search.Run();
  EXPECT_EQ(search.GetNumberOfCells(), 0);
  KyrListPtrKyrCell none;
  search.GetCells(none);
  EXPECT_EQ(none.Size(), 0);
}

// No counter outlives a run: a second run over the same cells, by the same object or by
// another, finds the same borders.
TEST_F(BoundingOfDomainTest, SecondRun_FindsTheSameBorders) {
  KyrVqShell* open = brep_.MakeOpenShell();
  KyrVqWire* wire = brep_.MakeWire();
  struct Row {
    const char* name;
    KyrDomain* domain;
    int borders;
  } rows[] = {{"OpenShell", DomainItf(open), 4}, {"OpenWire", DomainItf(wire), 2}};
  for (const Row& row : rows) {
    BoundingOfDomain first(row.domain);
    first.Run();
    EXPECT_EQ(first.GetNumberOfCells(), row.borders) << row.name;
    // Running the same object again must replace its result, not add to it: the open shell stays
    // at 4 and does not go to 8.
    first.Run();
    EXPECT_EQ(first.GetNumberOfCells(), row.borders) << row.name << " again";
    BoundingOfDomain second(row.domain);
    second.Run();
    EXPECT_EQ(second.GetNumberOfCells(), row.borders) << row.name << " other object";
  }
}

TEST_F(BoundingOfDomainTest, EdgeOfThreeFaces_IsABorderOfTheDomainNotOfTheList) {
  std::vector<KyrVqFace*> faces = ThreeFacesOnOneEdge();
  KyrVqShell* shell = ShellOf(faces);
  KyrCell* shared = CellItf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));

  BoundingOfDomain onDomain(DomainItf(shell));
  onDomain.Run();
  KyrListPtrKyrCell domainBorders;
  onDomain.GetCells(domainBorders);
  // The three squares use twelve sides in all. Three of these uses are the shared edge, and the
  // nine other edges are used once each; with the shared edge, met an odd number of times, that
  // makes 9 + 1 = 10.
  EXPECT_EQ(onDomain.GetNumberOfCells(), 10);
  EXPECT_EQ(domainBorders.Size(), 10);
  // Locate answers a position counted from 1, and 0 when the cell is absent.
  EXPECT_GT(domainBorders.Locate(shared), 0);

  KyrListPtrKyrCell list;
  for (KyrVqFace* face : faces) list.Append(CellItf(face));
  // No domain is needed here, as the cells to search come from the list given to Run.
  BoundingOfDomain onList(nullptr);
  onList.Run(list);
  KyrListPtrKyrCell listBorders;
  onList.GetCells(listBorders);
  // Only the nine edges used by a single face remain; the shared edge, used by three, is left out.
  EXPECT_EQ(onList.GetNumberOfCells(), 9);
  EXPECT_EQ(listBorders.Size(), 9);
  EXPECT_EQ(listBorders.Locate(shared), 0);

}

TEST_F(BoundingOfDomainTest, NullDomainOrEmptyList_DoNothing) {
  BoundingOfDomain search(nullptr);
  search.Run();
  // The run without a domain or a list raises the hook count once. The check at the end expects
  // the same 1, so neither list run below may raise it again.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrListPtrKyrCell empty;
  search.Run(empty);
  KyrListPtrKyrCell nullFirst;
  // This list is not empty, its size is 1, but its first cell is null; it must be passed over as
  // quietly as the empty one.
  nullFirst.Append(nullptr);
  search.Run(nullFirst);
  EXPECT_EQ(search.GetNumberOfCells(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
