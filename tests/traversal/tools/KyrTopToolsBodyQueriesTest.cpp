// Body queries of the topological tools: border edges of face sets, closed shells, the edges of
// a face, face and cell list conversions, infinite domains and the kind tests.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLump.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::Itf;

// The cast is dynamic, so an object whose interface is no KyrCell comes back as null instead of a
// bad pointer.
KyrCell* CellItf(const KyrOrxObject* object) { return dynamic_cast<KyrCell*>(Itf(object)); }

// A row of the border-edges table: the faces given and the edges expected (as corner pairs),
// in the order first met is not fixed by the fixture, so the rows compare sets.
struct BorderCase {
  // Also the suffix of the generated test name, so it must be unique among the rows and hold only
  // letters, digits and underscores.
  const char* name;
  // Builds the model in the fixture's brep, so it has to run before `edges`, which asks the same
  // brep for edges by their corners.
  std::function<std::vector<KyrVqFace*>(KyrTestBrep&)> faces;
  std::function<std::vector<KyrVqEdge*>(KyrTestBrep&)> edges;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const BorderCase& row, std::ostream* os) { *os << row.name; }

class KyrTopToolsBorderEdgesTest : public ::testing::TestWithParam<BorderCase> {
 protected:
  // Declared before brep_, whose initializer takes it: members are built in this order and
  // destroyed in reverse, so the factory outlives the brep.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The corners run around the unit square at height z, and the last edge closes the loop from p3
// back to p0. The results match the edges of a model only if that model was built in `b`
// beforehand.
std::vector<KyrVqEdge*> SquareEdges(KyrTestBrep& b, double z) {
  const KyrMathPoint p0(0, 0, z), p1(1, 0, z), p2(1, 1, z), p3(0, 1, z);
  return {b.Edge(p0, p1), b.Edge(p1, p2), b.Edge(p2, p3), b.Edge(p3, p0)};
}

// An edge met by two of the given faces is inner, one met once is border. The sizes are compared
// first and then each expected edge is looked up, which together make the two sets equal without
// fixing an order.
TEST_P(KyrTopToolsBorderEdgesTest, Faces_OddEdgesWithTheFaceThatMetThem) {
  const BorderCase& row = GetParam();
  std::vector<KyrVqFace*> vqFaces = row.faces(brep_);
  KyrListPtrKyrCell faces;
  for (KyrVqFace* face : vqFaces) faces.Append(CellItf(face));
  KyrListPtrKyrCell edges;
  KyrListPtrKyrCell borderFaces;
  // A leftover entry would make the size one too large: 5 instead of 4 for a single cube face.
  edges.Append(nullptr);  // emptied first
  KyrTopTools::GetBorderEdges(faces, edges, borderFaces);
  std::vector<KyrVqEdge*> expected = row.edges(brep_);
  ASSERT_EQ(edges.Size(), static_cast<int>(expected.size()));
  // The two lists run in parallel: the face at a position is the one that met the edge at that
  // same position.
  ASSERT_EQ(borderFaces.Size(), edges.Size());
  for (KyrVqEdge* edge : expected) {
    // Locate counts from 1 and gives 0 for an absent entry, so the position must be positive
    // before it indexes borderFaces.
    const int pos = edges.Locate(CellItf(edge));
    ASSERT_GT(pos, 0) << "missing edge";
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(borderFaces[pos]);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(edge->FastIsBoundaryOfTopObject(face), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FaceSets, KyrTopToolsBorderEdgesTest,
    ::testing::Values(BorderCase{"ClosedCube",
                                 [](KyrTestBrep& b) {
                                   // In the closed cube two faces share each edge, so nothing is
                                   // left over as border.
                                   auto f = b.MakeClosedCube().faces;
                                   return std::vector<KyrVqFace*>(f.begin(), f.end());
                                 },
                                 [](KyrTestBrep&) { return std::vector<KyrVqEdge*>{}; }},
                      BorderCase{"OneCubeFace",
                                 [](KyrTestBrep& b) {
                                   return std::vector<KyrVqFace*>{b.MakeClosedCube().faces[0]};
                                 },
                                 [](KyrTestBrep& b) { return SquareEdges(b, 0); }},
                      BorderCase{"OneCubeFaceGivenTwice",
                                 [](KyrTestBrep& b) {
                                   // If the repeated face were counted as a second use, its four
                                   // edges would cancel out and the result would be empty. The
                                   // expected four edges show that a repeat changes nothing.
                                   KyrVqFace* face = b.MakeClosedCube().faces[0];
                                   return std::vector<KyrVqFace*>{face, face};
                                 },
                                 [](KyrTestBrep& b) { return SquareEdges(b, 0); }},
                      BorderCase{"OpenShell",
                                 [](KyrTestBrep& b) {
                                   b.MakeOpenShell();
                                   return b.Faces();
                                 },
                                 [](KyrTestBrep& b) {
                                   // The open shell lacks the face at x = 1, so its border is the
                                   // rim of that opening: four edges, each met by one face only.
                                   const KyrMathPoint a(1, 0, 0), c(1, 1, 0), d(1, 1, 1),
                                       e(1, 0, 1);
                                   return std::vector<KyrVqEdge*>{b.Edge(a, c), b.Edge(c, d),
                                                                  b.Edge(d, e), b.Edge(e, a)};
                                 }},
                      BorderCase{
                          "SeamFace",
                          [](KyrTestBrep& b) { return std::vector<KyrVqFace*>{b.MakeSeamFace()}; },
                          [](KyrTestBrep& b) { return SquareEdges(b, 0); }},
                      BorderCase{"NoFace", [](KyrTestBrep&) { return std::vector<KyrVqFace*>{}; },
                                 [](KyrTestBrep&) { return std::vector<KyrVqEdge*>{}; }}),
    [](const ::testing::TestParamInfo<BorderCase>& info) { return std::string(info.param.name); });

class KyrTopToolsBodyQueriesTest : public ::testing::Test {
 protected:
  // The report count is shared state that outlives a test, so it is cleared here for the exact
  // counts checked below.
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrTopToolsBodyQueriesTest, IsShellAVolume_ClosedOpenAndNull) {
  KyrTestBrep::Solid twoCubes = brep_.MakeTwoCubes();
  // Declared before `other`, so it is destroyed after it; both must live until the rows have been
  // checked, since one row points to the open shell.
  KyrGeoFactory otherFactory;
  KyrTestBrep other(otherFactory);
  KyrVqShell* open = other.MakeOpenShell();
  struct Row {
    const char* name;
    KyrShell* shell;
    bool expected;
  } rows[] = {
      {"FirstCube", dynamic_cast<KyrShell*>(Itf(twoCubes.shells[0])), true},
      {"SecondCube", dynamic_cast<KyrShell*>(Itf(twoCubes.shells[1])), true},
      {"OpenShell", dynamic_cast<KyrShell*>(Itf(open)), false},
  };
  for (const Row& row : rows) {
    // A null shell answers true, as checked after the loop, so a failed cast would satisfy the
    // rows expecting true without testing any shell.
    ASSERT_NE(row.shell, nullptr) << row.name;
    EXPECT_EQ(KyrTopTools::IsShellAVolume(brep_.BodyItf(), row.shell), row.expected) << row.name;
  }
  // An open shell is an ordinary false answer, not a null report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // A null shell is reported, yet the answer is true, unlike the null arguments of GetInfinite and
  // the kind tests, which answer false.
  EXPECT_TRUE(KyrTopTools::IsShellAVolume(brep_.BodyItf(), nullptr));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrTopToolsBodyQueriesTest, GetAllEdges_SeamFace_SeamComesTwiceAndListIsAppended) {
  KyrFace* face = dynamic_cast<KyrFace*>(Itf(brep_.MakeSeamFace()));
  KyrListPtrKyrCell edges;
  edges.Append(nullptr);
  KyrTopTools::GetAllEdges(face, edges);
  // One null entry from before, four edges of the square and the seam counted twice: 1 + 4 + 2 =
  // 7.
  ASSERT_EQ(edges.Size(), 7);
  EXPECT_EQ(edges[1], nullptr);
  KyrCell* seam = CellItf(brep_.SeamEdge());
  int seamUses = 0;
  // The comparison adds 1 for a use of the seam and 0 otherwise.
  for (KyrCell* edge : edges) seamUses += edge == seam;
  EXPECT_EQ(seamUses, 2);
  // A null face adds one report and leaves the list as it was, still 7 long.
  KyrTopTools::GetAllEdges(nullptr, edges);
  EXPECT_EQ(edges.Size(), 7);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Three cube edges meet at the origin, but the vertical one does not bound the bottom face, so two
// are expected. A vertex at z = 1 touches no edge of that face and gives an empty list.
TEST_F(KyrTopToolsBodyQueriesTest, GetBnddEdgesOnFace_CornerVertex_TheTwoEdgesEndingThere) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrFace* bottom = dynamic_cast<KyrFace*>(Itf(cube.faces[0]));
  const KyrMathPoint origin(0, 0, 0);
  struct Row {
    KyrMathPoint vertex;
    std::vector<KyrVqEdge*> expected;
  } rows[] = {
      {origin,
       {brep_.Edge(origin, KyrMathPoint(1, 0, 0)), brep_.Edge(origin, KyrMathPoint(0, 1, 0))}},
      {KyrMathPoint(1, 1, 0),
       {brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 0, 0)),
        brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0))}},
      // A vertex of the cube off the face.
      {KyrMathPoint(1, 1, 1), {}},
  };
  for (const Row& row : rows) {
    // A new list for each row, so the sizes do not depend on whether the call empties its output.
    KyrListPtrKyrCell edges;
    KyrTopTools::GetBnddEdgesOnFace(CellItf(brep_.Vertex(row.vertex)), bottom, edges);
    EXPECT_EQ(edges.Size(), static_cast<int>(row.expected.size()));
    for (KyrVqEdge* edge : row.expected) EXPECT_GT(edges.Locate(CellItf(edge)), 0);
  }
}

TEST_F(KyrTopToolsBodyQueriesTest, GetCellsAndGetFaces_KeepOrderAndOnlyFaces) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  // Taken out of index order, face 2 before face 0, so a result sorted by the cube's own numbering
  // would fail.
  KyrFace* f1 = dynamic_cast<KyrFace*>(Itf(cube.faces[2]));
  KyrFace* f2 = dynamic_cast<KyrFace*>(Itf(cube.faces[0]));
  KyrListPtrKyrCell mixed;
  mixed.Append(CellItf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))));
  mixed.Append(f1);
  mixed.Append(CellItf(cube.volumes[0]));
  mixed.Append(f2);
  KyrListPtrKyrFace faces;
  faces.Append(nullptr);
  KyrTopTools::GetFaces(mixed, faces);
  // Of the four cells the edge and the volume are dropped, and the null put in beforehand is gone
  // too: this list is emptied, whereas GetAllEdges appends to its own.
  ASSERT_EQ(faces.Size(), 2);
  EXPECT_EQ(faces[1], f1);
  EXPECT_EQ(faces[2], f2);
  KyrListPtrKyrCell cells;
  cells.Append(nullptr);
  KyrTopTools::GetCells(faces, cells);
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(cells[1], static_cast<KyrCell*>(f1));
  EXPECT_EQ(cells[2], static_cast<KyrCell*>(f2));
}

// A domain without faces must be handled apart: "all its faces are infinite" holds trivially for
// an empty set, yet the expected answer is false.
TEST_F(KyrTopToolsBodyQueriesTest, GetInfinite_EmptyDomainAndNonDomains_AreFalse) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrShell* empty = brep_.BodyItf()->CreateShell(3);
  struct Row {
    const char* name;
    KyrTopology* object;
  } rows[] = {
      {"Null", nullptr},
      {"Body", brep_.BodyItf()},
      {"Face", Itf(cube.faces[0])},
      {"EmptyShell", empty},
      {"EmptyLump", brep_.BodyItf()->CreateLump()},
  };
  for (const Row& row : rows) EXPECT_FALSE(KyrTopTools::GetInfinite(row.object)) << row.name;
}

// A domain is infinite when all its faces are, and a face flagged infinite is, whatever its
// finite box; a lump is judged by the faces of its volumes' shells.
TEST_F(KyrTopToolsBodyQueriesTest, GetInfinite_AllFacesFlaggedMakeTheDomainInfinite) {
  const struct Row {
    const char* name;
    bool lump;  // the closed cube's lump rather than the open shell
    // Must not exceed the number of faces built, since it bounds an index into Faces(): 5 for the
    // open shell, 6 for the cube.
    int flagged;  // how many faces, from the first, are flagged infinite
    bool expected;
  } rows[] = {
      {"OpenShellNoneFlagged", false, 0, false},
      {"OpenShellOneFlagged", false, 1, false},
      {"OpenShellAllFlagged", false, 5, true},
      {"LumpAllButOneFlagged", true, 5, false},
      {"LumpAllFlagged", true, 6, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Built anew for each row, so faces flagged by one row cannot affect the next.
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    // Held by the common base because a row yields either a lump or a shell; Itf then gives the
    // topology to query.
    KyrOrxObject* domain = nullptr;
    if (row.lump)
      domain = brep.MakeClosedCube().lump;
    else
      domain = brep.MakeOpenShell();
    for (int i = 0; i < row.flagged; ++i) brep.Faces()[i]->SetInfinite(1);
    EXPECT_EQ(KyrTopTools::GetInfinite(Itf(domain)), row.expected);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The two kinds exclude each other for this body, and a null topology is of neither kind.
TEST_F(KyrTopToolsBodyQueriesTest, KindTests_BodyIsExactNotPolyhedral) {
  brep_.MakeClosedCube();
  EXPECT_TRUE(KyrTopTools::IsAOrxExactTopology(brep_.BodyItf()));
  EXPECT_FALSE(KyrTopTools::IsAOrxPolyhedralTopology(brep_.BodyItf()));
  EXPECT_FALSE(KyrTopTools::IsAOrxExactTopology(nullptr));
  EXPECT_FALSE(KyrTopTools::IsAOrxPolyhedralTopology(nullptr));
}

TEST_F(KyrTopToolsBodyQueriesTest, IsSharingTopology_NullTopology_FalseReported) {
  EXPECT_EQ(KyrTopTools::IsSharingTopology(nullptr, brep_.BodyItf()), 0);
  // SetUp cleared the count, so the single report comes from the null topology in this call.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

}  // namespace
