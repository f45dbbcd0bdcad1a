// The face navigator over the faces of small bodies: faces above edges and vertices, the
// orientation and p-curve of an edge in a face, the shells of a face, neighbours along the
// boundary in walking order, counts, and the refusals of misuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrPLine.h"
#include "KyrSubdFaceNavigator.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::SubdCodeOf;

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

// The edge uses of the loops of `face`, in walking order, with their orientations.
std::vector<std::pair<KyrVqEdge*, short>> UsesOf(KyrVqFace* face) {
  std::vector<std::pair<KyrVqEdge*, short>> uses;
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
    for (int i = 1; i <= loop->GetNbCellUses(); ++i) {
      short orientation = 2;
      KyrVqCell* cell = loop->GetCellImpl(i, &orientation);
      uses.emplace_back(cell->CastToEdge(), orientation);
    }
  return uses;
}

std::vector<KyrVqCell*> AsVector(const KyrListPtrKyrVqCell& list) {
  return std::vector<KyrVqCell*>(list.begin(), list.end());
}

class KyrSubdFaceNavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A navigator over `faces`, built.
  static void Fill(KyrSubdFaceNavigator& navigator, const std::vector<KyrVqFace*>& faces) {
    for (KyrVqFace* face : faces) navigator.AddCell(Itf(face));
    navigator.Build();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Over the six faces of a closed cube: every edge has the two faces that use it, every vertex
// the three faces around it, each once; a face or a volume has no faces above it.
TEST_F(KyrSubdFaceNavigatorTest, Cube_FacesAboveEveryEdgeAndVertex) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  std::vector<KyrVqFace*> faces = cube.faces;
  KyrSubdFaceNavigator navigator(6);
  Fill(navigator, faces);

  std::set<KyrVqEdge*> edges;
  std::set<KyrVqVertex*> vertices;
  for (KyrVqFace* face : faces)
    for (auto [edge, orientation] : UsesOf(face)) {
      edges.insert(edge);
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      vertices.insert(start);
      vertices.insert(end);
    }
  ASSERT_EQ(edges.size(), 12u);
  ASSERT_EQ(vertices.size(), 8u);
  auto facesUsing = [&](auto* cell) {
    std::set<KyrVqCell*> expected;
    for (KyrVqFace* face : faces)
      for (auto [edge, orientation] : UsesOf(face)) {
        KyrVqVertex* start = nullptr;
        KyrVqVertex* end = nullptr;
        edge->GetVerticesImpl(&start, &end);
        if (static_cast<KyrVqCell*>(edge) == cell || static_cast<KyrVqCell*>(start) == cell ||
            static_cast<KyrVqCell*>(end) == cell)
          expected.insert(face);
      }
    return expected;
  };
  for (KyrVqEdge* edge : edges) {
    KyrListPtrKyrVqCell above;
    EXPECT_EQ(navigator.CollectFaces(edge, above), 1);
    EXPECT_EQ(above.Size(), 2);
    const std::vector<KyrVqCell*> list = AsVector(above);
    EXPECT_EQ(std::set<KyrVqCell*>(list.begin(), list.end()), facesUsing(edge));
  }
  for (KyrVqVertex* vertex : vertices) {
    KyrListPtrKyrVqCell above;
    EXPECT_EQ(navigator.CollectFaces(vertex, above), 1);
    EXPECT_EQ(above.Size(), 3);  // each of the three faces once
    const std::vector<KyrVqCell*> list = AsVector(above);
    EXPECT_EQ(std::set<KyrVqCell*>(list.begin(), list.end()), facesUsing(vertex));
  }
  KyrListPtrKyrVqCell none;
  EXPECT_EQ(navigator.CollectFaces(faces[0], none), 0);
  EXPECT_EQ(navigator.CollectFaces(cube.volumes[0], none), 0);
  EXPECT_EQ(navigator.CollectFaces(nullptr, none), 0);
  EXPECT_EQ(none.Size(), 0);

  // The upper cells of an edge: the edge itself, then its two faces; only the faces are kept.
  KyrVqEdge* edge = *edges.begin();
  KyrListPtrKyrVqCell upper;
  navigator.CollectUpperCells(edge, upper, 0, 65535);
  ASSERT_EQ(upper.Size(), 3);
  EXPECT_EQ(upper[1], edge);
  KyrListPtrKyrVqCell kept;
  navigator.CollectUpperCells(edge, kept, 1, 65535);
  EXPECT_EQ(kept.Size(), 2);
  KyrListPtrKyrVqCell ofDimensionOne;
  navigator.CollectUpperCells(*vertices.begin(), ofDimensionOne, 0, 1);
  EXPECT_EQ(ofDimensionOne.Size(), 3);  // the three edges at a corner

  EXPECT_TRUE(navigator.IsInside(Itf(edge)));
  // Started from the faces, the scan links nothing above them.
  EXPECT_FALSE(navigator.IsInside(Itf(faces[3])));
  EXPECT_FALSE(navigator.IsInside(Itf(cube.volumes[0])));
  EXPECT_TRUE(navigator.IsKept(faces[3]));
  EXPECT_FALSE(navigator.IsKept(edge));
}

// The orientation and p-curve of each edge in each cube face, and the shells of the faces
// (reached from the body).
TEST_F(KyrSubdFaceNavigatorTest, Cube_OrientationPCurveAndShellOfEachFace) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  std::vector<KyrVqFace*> faces = cube.faces;
  KyrSubdFaceNavigator navigator(brep_.BodyItf(), 6);
  Fill(navigator, faces);
  for (KyrVqFace* face : faces) {
    for (auto [edge, orientation] : UsesOf(face)) {
      EXPECT_EQ(navigator.GetOrientationInFace(edge, face), orientation);
      EXPECT_EQ(navigator.GetPCurveOnFace(edge, face), KyrTestBrep::PLineOf(edge, face));
    }
    KyrVqShell* first = nullptr;
    KyrVqShell* second = nullptr;
    navigator.GetShells(face, first, second);
    EXPECT_EQ(first, cube.shells[0]);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(navigator.GetSingleOrientation(face), 1);  // outwards in its shell
  }
  // An edge of the bottom face does not bound the top face.
  KyrVqEdge* bottom = UsesOf(faces[0]).front().first;
  EXPECT_EQ(navigator.GetOrientationInFace(bottom, faces[1]), 2);
  EXPECT_EQ(navigator.GetPCurveOnFace(bottom, faces[1]), nullptr);
  // Filled outputs of GetShells, a vertex with three links.
  KyrVqShell* filled = cube.shells[0];
  KyrVqShell* empty = nullptr;
  EXPECT_EQ(SubdCodeOf([&] { navigator.GetShells(faces[0], filled, empty); }), 0x2000du);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  bottom->GetVerticesImpl(&start, &end);
  EXPECT_EQ(SubdCodeOf([&] { navigator.GetSingleOrientation(start); }), 0x2000du);
}

// The shared face of two cubes lies between two shells; a face in no shell has no link above.
TEST_F(KyrSubdFaceNavigatorTest, SharedFace_BetweenTwoShells) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrSubdFaceNavigator navigator(brep_.BodyItf(), 11);
  Fill(navigator, cubes.faces);
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  navigator.GetShells(cubes.faces[5], first, second);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(SubdCodeOf([&] { navigator.GetSingleOrientation(cubes.faces[5]); }), 0x2000du);

  KyrGeoFactory other;
  KyrTestBrep lone(other);
  KyrVqFace* face = lone.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdFaceNavigator single(1);
  Fill(single, {face});
  EXPECT_EQ(single.GetSingleOrientation(face), 2);
  KyrVqShell* none = nullptr;
  KyrVqShell* none2 = nullptr;
  single.GetShells(face, none, none2);
  EXPECT_EQ(none, nullptr);
}

// A seam edge used twice by one loop: the orientation of the last use found.
TEST_F(KyrSubdFaceNavigatorTest, SeamEdge_OrientationOfTheLastUse) {
  KyrVqFace* face = brep_.MakeSeamFace();
  KyrVqEdge* seam = brep_.SeamEdge();
  KyrSubdFaceNavigator navigator(1);
  Fill(navigator, {face});
  short last = 2;
  int usesOfSeam = 0;
  for (auto [edge, orientation] : UsesOf(face))
    if (edge == seam) {
      last = orientation;
      ++usesOfSeam;
    }
  ASSERT_EQ(usesOfSeam, 2);
  EXPECT_EQ(navigator.GetOrientationInFace(seam, face), last);
  KyrListPtrKyrVqCell above;
  EXPECT_EQ(navigator.CollectFaces(seam, above), 1);
  EXPECT_EQ(above.Size(), 1);
}

// Three squares of the plane z = 0: A = [0,1]^2, C = [1,2] x [0,1] beside it along the edge
// x = 1, and B = [1,2]^2 touching A only at the corner (1, 1). A's neighbours: C against the
// shared edge, B against the corner; C is not listed again against the corner or the ends of
// the shared edge.
TEST_F(KyrSubdFaceNavigatorTest, Neighbours_AlongEdgesThenAtVerticesOnly) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrVqFace* a = brep_.MakeFace(origin, x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrPlane* plane = KyrTestBrep::PlaneOf(a);
  KyrVqFace* c = brep_.MakeFaceOnPlane(plane, origin, x, y, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
  KyrVqFace* b = brep_.MakeFaceOnPlane(plane, origin, x, y, {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}});
  KyrSubdFaceNavigator navigator(3);
  Fill(navigator, {a, b, c});

  KyrListPtrKyrListPtrKyrVqCell neighbours;
  KyrListPtrKyrListPtrKyrVqCell boundaries;
  ASSERT_EQ(navigator.GetNeighbours(a, neighbours, boundaries, 1), 1);
  ASSERT_EQ(neighbours.Size(), 1);
  ASSERT_EQ(boundaries.Size(), 1);
  const std::vector<KyrVqCell*> others = AsVector(*neighbours[1]);
  const std::vector<KyrVqCell*> elements = AsVector(*boundaries[1]);
  KyrVqEdge* shared = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(1, 1, 0));
  const std::vector<KyrVqCell*> expectedOthers{c, b};
  const std::vector<KyrVqCell*> expectedElements{shared, corner};
  EXPECT_EQ(others, expectedOthers);
  EXPECT_EQ(elements, expectedElements);
  for (KyrListPtrKyrVqCell* list : neighbours) delete list;
  for (KyrListPtrKyrVqCell* list : boundaries) delete list;

  // Without A's neighbours kept, A has none; a face that is not kept answers 0.
  navigator.AddExcludedCell(b);
  navigator.AddExcludedCell(c);
  KyrListPtrKyrListPtrKyrVqCell n2, b2;
  EXPECT_EQ(navigator.GetNeighbours(a, n2, b2, 1), 1);
  EXPECT_EQ(n2.Size(), 0);
  EXPECT_EQ(navigator.GetNeighbours(b, n2, b2, 1), 0);
  EXPECT_EQ(n2.Size(), 0);
  EXPECT_FALSE(navigator.IsKept(b));
}

// The neighbours of an edge, walked from its start vertex: the faces above the edge against the
// edge itself, and faces touching only an end against that end.
TEST_F(KyrSubdFaceNavigatorTest, Neighbours_OfAnEdgeInWalkingOrder) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrVqFace* a = brep_.MakeFace(origin, x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* b = brep_.MakeFaceOnPlane(KyrTestBrep::PlaneOf(a), origin, x, y,
                                       {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}});
  KyrSubdFaceNavigator navigator(2);
  Fill(navigator, {a, b});
  KyrVqEdge* right = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrListPtrKyrListPtrKyrVqCell neighbours, boundaries;
  ASSERT_EQ(navigator.GetNeighbours(right, neighbours, boundaries, 0), 1);
  ASSERT_EQ(neighbours.Size(), 1);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  right->GetVerticesImpl(&start, &end);
  // Above the edge: face A. Above the corner (1, 1) besides A and the edge: the edge of A that
  // also ends there, and face B with its two edges there.
  const std::vector<KyrVqCell*> elements = AsVector(*boundaries[1]);
  const std::vector<KyrVqCell*> others = AsVector(*neighbours[1]);
  ASSERT_FALSE(elements.empty());
  EXPECT_EQ(std::count(others.begin(), others.end(), a), 1);
  EXPECT_EQ(std::count(others.begin(), others.end(), b), 1);
  const auto atA = std::find(others.begin(), others.end(), static_cast<KyrVqCell*>(a));
  EXPECT_EQ(elements[atA - others.begin()], right);
  const auto atB = std::find(others.begin(), others.end(), static_cast<KyrVqCell*>(b));
  EXPECT_EQ(elements[atB - others.begin()], brep_.Vertex(KyrMathPoint(1, 1, 0)));
  // Walking order: elements of the start vertex before the edge before those of the end.
  EXPECT_TRUE(std::is_sorted(elements.begin(), elements.end(), [&](KyrVqCell* p, KyrVqCell* q) {
    auto rank = [&](KyrVqCell* e) { return e == start ? 0 : e == right ? 1 : 2; };
    return rank(p) < rank(q);
  }));
  for (KyrListPtrKyrVqCell* list : neighbours) delete list;
  for (KyrListPtrKyrVqCell* list : boundaries) delete list;
}

// Counts over the cube's faces, the cached count, and the vertices of the neighbour walks.
TEST_F(KyrSubdFaceNavigatorTest, Cube_CountsAndNeighbourVertices) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFaceNavigator navigator(6);
  Fill(navigator, cube.faces);
  EXPECT_EQ(navigator.CountCells(1), 6);
  EXPECT_EQ(navigator.CountCells(2), 6 + 24);
  EXPECT_EQ(navigator.CountCells(3), 6 + 48);
  EXPECT_EQ(navigator.GetNbFacesAndEdges(), 30);
  for (int mode : {0, 4})
    EXPECT_EQ(SubdCodeOf([&] { navigator.CountCells(mode); }), 0x2000du) << mode;

  KyrAdaptiveHashTable vertices;
  navigator.CollectNeighbourVertices(vertices);
  EXPECT_EQ(vertices.Size(), 8);

  // Each cube face has its four sides' faces as neighbours against its four edges.
  KyrListPtrKyrListPtrKyrVqCell neighbours, boundaries;
  ASSERT_EQ(navigator.GetNeighbours(cube.faces[0], neighbours, boundaries, 1), 1);
  ASSERT_EQ(neighbours.Size(), 1);
  EXPECT_EQ(neighbours[1]->Size(), 4);
  std::vector<KyrVqCell*> expected;
  for (auto [edge, orientation] : UsesOf(cube.faces[0])) expected.push_back(edge);
  EXPECT_EQ(AsVector(*boundaries[1]), expected);
  for (KyrListPtrKyrVqCell* list : neighbours) delete list;
  for (KyrListPtrKyrVqCell* list : boundaries) delete list;
}

// A navigator over a whole body: only the faces of the cells table are descended.
TEST_F(KyrSubdFaceNavigatorTest, Root_OnlyTheFacesOfTheTable) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFaceNavigator navigator(brep_.BodyItf(), 2);
  navigator.AddCell(Itf(cube.faces[0]));
  navigator.AddCell(Itf(cube.faces[2]));
  navigator.Build();
  EXPECT_EQ(navigator.CountCells(1), 2);
  // An edge of the top face that bounds neither face 0 nor face 2.
  KyrVqEdge* top = nullptr;
  for (auto [edge, o] : UsesOf(cube.faces[1])) {
    bool onFaceTwo = false;
    for (auto [other, p] : UsesOf(cube.faces[2])) onFaceTwo = onFaceTwo || other == edge;
    if (!onFaceTwo) top = edge;
  }
  ASSERT_NE(top, nullptr);
  KyrListPtrKyrVqCell above;
  EXPECT_EQ(navigator.CollectFaces(top, above), 0);
  EXPECT_EQ(above.Size(), 0);
  KyrVqEdge* shared = nullptr;
  for (auto [edge, o] : UsesOf(cube.faces[0]))
    for (auto [other, p] : UsesOf(cube.faces[2]))
      if (edge == other) shared = edge;
  ASSERT_NE(shared, nullptr);
  KyrListPtrKyrVqCell both;
  EXPECT_EQ(navigator.CollectFaces(shared, both), 1);
  EXPECT_EQ(both.Size(), 2);
  EXPECT_TRUE(navigator.IsInside(Itf(cube.faces[0])));
  EXPECT_FALSE(navigator.IsInside(Itf(cube.faces[1])));
}

// The cells given as the keys of a table, and the dump of the links: nothing before Build, one
// line per object linked after it.
TEST_F(KyrSubdFaceNavigatorTest, TableOfCells_AndTheDumpOfTheLinks) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrOrxHashTableWithAssoc table;
  for (KyrVqFace* face : cube.faces) table.Insert(Itf(face), nullptr);
  KyrSubdFaceNavigator navigator(brep_.BodyItf(), 6);
  navigator.AddCells(table);
  KyrOrxOutput before;
  navigator.DumpUpwardLinks(before);
  EXPECT_EQ(before.GetText(), "");
  navigator.Build();
  EXPECT_EQ(navigator.CountCells(1), 6);
  KyrOrxOutput after;
  navigator.DumpUpwardLinks(after);
  const std::string text = after.GetText();
  // Six faces, six loops, twelve edges and eight vertices are linked upward.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6 + 6 + 12 + 8) << text;
  EXPECT_NE(text.find("---> "), std::string::npos);
}

// Misuse: queries before Build, a second Build, a null cell.
TEST_F(KyrSubdFaceNavigatorTest, Misuse_IsTheInternalError) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFaceNavigator navigator(6);
  navigator.AddCell(Itf(cube.faces[0]));
  KyrListPtrKyrVqCell list;
  KyrVqEdge* edge = UsesOf(cube.faces[0]).front().first;
  EXPECT_EQ(SubdCodeOf([&] { navigator.CollectFaces(edge, list); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { navigator.GetOrientationInFace(edge, cube.faces[0]); }), 0x2000du);
  EXPECT_FALSE(navigator.IsInside(Itf(edge)));
  EXPECT_EQ(SubdCodeOf([&] { navigator.AddCell(nullptr); }), 0x2000du);
  navigator.Build();
  EXPECT_EQ(SubdCodeOf([&] { navigator.Build(); }), 0x2000du);
}

// A fan of n triangles in the plane z = 0 around the apex at the origin, each pair of
// neighbours sharing the radial edge between them (the last closes the fan on the first): from
// the apex the walk meets the apex, its n edges, their n loops and n faces, so that the larger
// fans walk past the size at which the navigator stops searching its queue and hashes.
struct FanCase {
  const char* name;
  int triangles;
};

void PrintTo(const FanCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdFaceNavigatorFanTest : public ::testing::TestWithParam<FanCase> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrSubdFaceNavigatorFanTest, Apex_EveryFaceAndEdgeOnce) {
  const int n = GetParam().triangles;
  std::vector<std::pair<double, double>> rim;
  for (int k = 0; k < n; ++k) {
    const double angle = 2 * 3.14159265358979323846 * k / n;
    rim.emplace_back(std::cos(angle), std::sin(angle));
  }
  std::vector<KyrVqFace*> faces;
  for (int k = 0; k < n; ++k)
    faces.push_back(brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, rim[k], rim[(k + 1) % n]}}));
  KyrSubdFaceNavigator navigator(n);
  for (KyrVqFace* face : faces) navigator.AddCell(Itf(face));
  navigator.Build();
  KyrVqVertex* apex = brep_.Vertex(KyrMathPoint(0, 0, 0));
  std::set<KyrVqCell*> radial;
  for (int k = 0; k < n; ++k)
    radial.insert(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(rim[k].first, rim[k].second, 0)));
  ASSERT_EQ(radial.size(), static_cast<size_t>(n));

  KyrListPtrKyrVqCell above;
  EXPECT_EQ(navigator.CollectFaces(apex, above), 1);
  const std::vector<KyrVqCell*> reached = AsVector(above);
  EXPECT_EQ(reached.size(), static_cast<size_t>(n));
  EXPECT_EQ(std::set<KyrVqCell*>(reached.begin(), reached.end()),
            std::set<KyrVqCell*>(faces.begin(), faces.end()));

  KyrListPtrKyrVqCell upper;
  navigator.CollectUpperCells(apex, upper, 0, 65535);
  const std::vector<KyrVqCell*> cells = AsVector(upper);
  ASSERT_EQ(cells.size(), static_cast<size_t>(2 * n + 1));
  EXPECT_EQ(cells[0], apex);
  // Breadth first: the edges, all of them before any face.
  EXPECT_EQ(std::set<KyrVqCell*>(cells.begin() + 1, cells.begin() + 1 + n), radial);
  EXPECT_EQ(std::set<KyrVqCell*>(cells.begin() + 1 + n, cells.end()),
            std::set<KyrVqCell*>(faces.begin(), faces.end()));

  KyrListPtrKyrVqCell edges;
  navigator.CollectUpperCells(apex, edges, 0, 1);
  const std::vector<KyrVqCell*> ofDimensionOne = AsVector(edges);
  EXPECT_EQ(ofDimensionOne.size(), static_cast<size_t>(n));
  EXPECT_EQ(std::set<KyrVqCell*>(ofDimensionOne.begin(), ofDimensionOne.end()), radial);
}

const FanCase kFanCases[] = {{"Three", 3},   {"Ten", 10},   {"Eleven", 11},
                             {"Twenty", 20}, {"Forty", 40}, {"TwoHundred", 200}};

INSTANTIATE_TEST_SUITE_P(Fans, KyrSubdFaceNavigatorFanTest, ::testing::ValuesIn(kFanCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
