// Bordered faces of a cell: faces grouped by the shell that holds them, ordered by tags, the two
// faces of a manifold edge put in matter order, and the modes that keep or drop faces held by
// several shells.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrTestForeignEdge.h"
#include "KyrTestForeignTopology.h"
#include "KyrError.h"
#include "KyrEdge.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::Itf;

KyrCell* CellItf(const KyrOrxObject* object) { return dynamic_cast<KyrCell*>(Itf(object)); }

const KyrMathPoint kOrigin(0, 0, 0);
const KyrMathPoint kX(1, 0, 0);
const KyrMathPoint kY(0, 1, 0);
const KyrMathPoint kXY(1, 1, 0);

// The edge's matter side on `face` times the face's orientation in its shell: 1 when the edge
// runs with the matter of the face as the shell sees it.
int MatterTimesOrientation(KyrVqEdge* edge, KyrCell* face, KyrBody* body) {
  KyrTopology* objects[2] = {};
  short orientations[2] = {2, 2};
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  const int count = vqFace->GetBoundedTopObjects(body, objects, orientations, 2, nullptr, nullptr);
  EXPECT_EQ(count, 1);
  return edge->GetMatterSide(face) * orientations[0];
}

// A row of the table: the cell asked on the two cubes, the mode and the group sizes expected.
struct BorderedCase {
  const char* name;
  bool vertex;
  KyrMathPoint from;
  KyrMathPoint to;
  short mode;
  std::vector<int> groups;
};
void PrintTo(const BorderedCase& row, std::ostream* os) { *os << row.name; }

class KyrTopToolsBorderedFacesTest : public ::testing::TestWithParam<BorderedCase> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrTopToolsBorderedFacesTest, TwoCubes_GroupsByShellInTagOrder) {
  const BorderedCase& row = GetParam();
  KyrTestBrep::Solid solid = brep_.MakeTwoCubes();
  KyrCell* cell =
      row.vertex ? CellItf(brep_.Vertex(row.from)) : CellItf(brep_.Edge(row.from, row.to));
  KyrListPtrKyrCell faces;
  KyrRawCollKyrLONG32 counts;
  ASSERT_EQ(KyrTopTools::GetBorderedFaces(brep_.BodyItf(), cell, faces, counts, row.mode), 0);
  ASSERT_EQ(counts.Size(), static_cast<int>(row.groups.size()));
  int total = 0;
  for (int g = 1; g <= counts.Size(); ++g) {
    EXPECT_EQ(counts[g], row.groups[g - 1]) << "group " << g;
    total += counts[g];
  }
  ASSERT_EQ(faces.Size(), total);
  // Every face of a group lies in one shell, groups in increasing tag of that shell.
  int pos = 1;
  unsigned lastShellTag = 0;
  for (int g = 1; g <= counts.Size(); ++g) {
    KyrVqShell* groupShell = nullptr;
    for (const KyrVqShell* shell : solid.shells) {
      bool all = true;
      for (int k = 0; k < counts[g]; ++k)
        all = all && const_cast<KyrVqShell*>(shell)->Owns(faces[pos + k]);
      if (all) groupShell = const_cast<KyrVqShell*>(shell);
    }
    ASSERT_NE(groupShell, nullptr) << "group " << g;
    const unsigned tag = static_cast<unsigned>(groupShell->GetPersistentTag());
    if (g > 1) {
      EXPECT_GE(tag, lastShellTag);
    }
    lastShellTag = tag;
    pos += counts[g];
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KyrTopToolsBorderedFacesTest,
    ::testing::Values(BorderedCase{"ManifoldEdgeMode0", false, kOrigin, kY, 0, {2}},
                      BorderedCase{"ManifoldEdgeMode1", false, kOrigin, kY, 1, {2}},
                      BorderedCase{"CornerVertexMode1", true, kOrigin, kOrigin, 1, {3}},
                      // The shared face lies in two shells: dropped, one face left in each shell.
                      BorderedCase{"SharedFaceEdgeMode1", false, kX, kXY, 1, {1, 1}},
                      BorderedCase{"SharedFaceEdgeMode2", false, kX, kXY, 2, {1, 1}},
                      // Mode 3 keeps the shared face in each shell that holds it.
                      BorderedCase{"SharedFaceEdgeMode3", false, kX, kXY, 3, {2, 2}},
                      // Mode 4 appends the internal shared face as a group of its own.
                      BorderedCase{"SharedFaceEdgeMode4", false, kX, kXY, 4, {1, 1, 1}}),
    [](const ::testing::TestParamInfo<BorderedCase>& info) {
      return std::string(info.param.name);
    });

class KyrTopToolsBorderedFacesOrderTest
    : public ::testing::TestWithParam<std::pair<KyrMathPoint, KyrMathPoint>> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrTopToolsBorderedFacesOrderTest, CubeEdge_MatterOrderFromModeOneAndTheEdgeItself) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(GetParam().first, GetParam().second);
  // Tags given in both directions, so that each face of the pair comes first by tags once.
  for (const bool ascending : {true, false}) {
    for (int i = 0; i < 6; ++i) cube.faces[i]->SetPersistentTag(ascending ? 10 + i : 20 - i);
    SCOPED_TRACE(ascending ? "ascending tags" : "descending tags");
    KyrListPtrKyrCell ordered;
    KyrListPtrKyrCell plain;
    KyrRawCollKyrLONG32 counts;
    ASSERT_EQ(KyrTopTools::GetBorderedFaces(brep_.BodyItf(), CellItf(edge), ordered, counts, 1), 0);
    ASSERT_EQ(ordered.Size(), 2);
    EXPECT_EQ(MatterTimesOrientation(edge, ordered[1], brep_.BodyItf()), 1);
    EXPECT_EQ(MatterTimesOrientation(edge, ordered[2], brep_.BodyItf()), -1);
    // The edge's own query is the mode-one answer.
    KyrListPtrKyrCell own;
    KyrRawCollKyrLONG32 sides;
    ASSERT_EQ(edge->GetBorderedFaces(brep_.BodyItf(), own, sides), 0);
    ASSERT_EQ(own.Size(), 2);
    EXPECT_EQ(own[1], ordered[1]);
    EXPECT_EQ(own[2], ordered[2]);
    // Mode 0 keeps the tag order.
    ASSERT_EQ(KyrTopTools::GetBorderedFaces(brep_.BodyItf(), CellItf(edge), plain, counts, 0), 0);
    ASSERT_EQ(plain.Size(), 2);
    KyrVqFace* first = KyrOrxTopologyImpl::GetImplementVqFace(plain[1]);
    KyrVqFace* second = KyrOrxTopologyImpl::GetImplementVqFace(plain[2]);
    EXPECT_LT(first->GetPersistentTag(), second->GetPersistentTag());
  }
}

std::string EdgeName(const ::testing::TestParamInfo<std::pair<KyrMathPoint, KyrMathPoint>>& info) {
  static const char* const kNames[] = {"BottomAlongX", "BottomAlongY", "BottomFarY",
                                       "BottomFarX",   "SideAtOrigin", "SideFarCorner"};
  return kNames[info.index];
}

// Edges of the bottom and sides of the cube.
INSTANTIATE_TEST_SUITE_P(Edges, KyrTopToolsBorderedFacesOrderTest,
                         ::testing::Values(std::make_pair(kOrigin, kX), std::make_pair(kOrigin, kY),
                                           std::make_pair(kX, kXY), std::make_pair(kY, kXY),
                                           std::make_pair(kOrigin, KyrMathPoint(0, 0, 1)),
                                           std::make_pair(KyrMathPoint(1, 1, 1),
                                                          KyrMathPoint(1, 1, 0))),
                         EdgeName);

TEST(KyrTopToolsBorderedFacesNullTest, NullBodyOrCell_FailsReportedAndEmptiesOutputs) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrOrxnullHooks::Reset();
  KyrListPtrKyrCell faces;
  faces.Append(nullptr);
  KyrRawCollKyrLONG32 counts;
  counts.Append(5);
  EXPECT_EQ(
      KyrTopTools::GetBorderedFaces(nullptr, CellItf(brep.Edge(kOrigin, kX)), faces, counts, 1),
      static_cast<long>(0x80004005L));
  EXPECT_EQ(faces.Size(), 0);
  EXPECT_EQ(counts.Size(), 0);
  EXPECT_EQ(KyrTopTools::GetBorderedFaces(brep.BodyItf(), nullptr, faces, counts, 1),
            static_cast<long>(0x80004005L));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

// A cell of another library: an edge answers with its own query (outputs emptied first); any
// other cell is a reported failure. A model edge of another body goes through the ownership
// test, which refuses it as a cell not in the body.
TEST(KyrTopToolsBorderedFacesNullTest, ForeignEdgeAnswersItselfAndAnEdgeOfAnotherBodyIsRefused) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  auto* foreign = new KyrTestForeignTopology(&factory, 0x1234u, 1, true);
  KyrTestForeignEdge edge(foreign, CellItf(cube.faces[0]));
  KyrListPtrKyrCell faces;
  faces.Append(nullptr);
  KyrRawCollKyrLONG32 counts;
  counts.Append(5);
  EXPECT_EQ(KyrTopTools::GetBorderedFaces(brep.BodyItf(), &edge, faces, counts, 1), 7);
  EXPECT_EQ(edge.askedFor, brep.BodyItf());
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces[1], CellItf(cube.faces[0]));
  ASSERT_EQ(counts.Size(), 1);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(KyrTopTools::GetBorderedFaces(brep.BodyItf(), foreign->Cell(), faces, counts, 1),
            static_cast<long>(0x80004005L));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  KyrTestBrep other(factory);
  other.MakeClosedCube();
  KyrCell* stranger = CellItf(other.Edge(kOrigin, kX));
  std::string refusal;
  try {
    KyrTopTools::GetBorderedFaces(brep.BodyItf(), stranger, faces, counts, 1);
  } catch (KyrError& error) {
    refusal = error.GetMessageId();
    error.Flush();
  }
  EXPECT_EQ(refusal, "TopObIntCellNotInBody_ERR_4600");
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face or a volume borders no face: the answer is success with both outputs emptied, whatever
// the mode.
TEST(KyrTopToolsBorderedFacesNullTest, FaceOrVolume_BordersNoFace) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  ForgetOwedMembersMet();
  for (KyrCell* cell : {CellItf(cube.faces[0]), CellItf(cube.volumes[0])}) {
    for (short mode : {0, 1, 4}) {
      KyrListPtrKyrCell faces;
      faces.Append(cell);
      KyrRawCollKyrLONG32 counts;
      counts.Append(5);
      EXPECT_EQ(KyrTopTools::GetBorderedFaces(brep.BodyItf(), cell, faces, counts, mode), 0);
      EXPECT_EQ(faces.Size(), 0);
      EXPECT_EQ(counts.Size(), 0);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A vertex lying inside a face (held by the face's vertex-in-face domain) borders that face as
// a corner vertex of its outer loop does, and so does an edge of that loop: one group of one
// face, whatever the mode.
struct LoneFaceCase {
  const char* name;
  enum Cell { kInnerVertex, kCornerVertex, kEdge } cell;
  short mode;
};
void PrintTo(const LoneFaceCase& row, std::ostream* os) { *os << row.name; }

class KyrTopToolsBorderedFacesInFaceTest : public ::testing::TestWithParam<LoneFaceCase> {};

TEST_P(KyrTopToolsBorderedFacesInFaceTest, SquareInItsShell_TheFaceAsOneGroup) {
  const LoneFaceCase& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::FaceWithVertex made = brep.MakeVertexInFace();
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(made.face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrCell* cell = row.cell == LoneFaceCase::kInnerVertex    ? CellItf(made.vertex)
                  : row.cell == LoneFaceCase::kCornerVertex ? CellItf(brep.Vertex(kOrigin))
                                                            : CellItf(brep.Edge(kOrigin, kX));
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrListPtrKyrCell faces;
  KyrRawCollKyrLONG32 counts;
  EXPECT_EQ(KyrTopTools::GetBorderedFaces(brep.BodyItf(), cell, faces, counts, row.mode), 0);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces[1], CellItf(made.face));
  ASSERT_EQ(counts.Size(), 1);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Cells, KyrTopToolsBorderedFacesInFaceTest,
    ::testing::Values(LoneFaceCase{"InnerVertexMode0", LoneFaceCase::kInnerVertex, 0},
                      LoneFaceCase{"InnerVertexMode2", LoneFaceCase::kInnerVertex, 2},
                      LoneFaceCase{"InnerVertexMode4", LoneFaceCase::kInnerVertex, 4},
                      LoneFaceCase{"CornerVertexMode0", LoneFaceCase::kCornerVertex, 0},
                      LoneFaceCase{"EdgeMode1", LoneFaceCase::kEdge, 1}),
    [](const ::testing::TestParamInfo<LoneFaceCase>& info) { return info.param.name; });

}  // namespace

namespace {

TEST(KyrTopToolsFindBorderedFacesTest, CubeEdges_FacesOnceEachAndNothingWithoutBodyOrFactory) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrListPtrKyrCell edges;
  edges.Append(CellItf(brep.Edge(kOrigin, kX)));
  edges.Append(nullptr);
  edges.Append(CellItf(brep.Edge(kOrigin, kY)));
  struct Row {
    const char* name;
    KyrGeoFactory* factory;
    KyrBody* body;
    int expected;
  } rows[] = {
      {"BodyAndFactory", &factory, brep.BodyItf(), 3},
      {"NoBody", &factory, nullptr, 0},
      {"NoFactory", nullptr, brep.BodyItf(), 0},
  };
  for (const Row& row : rows) {
    KyrListPtrKyrCell faces;
    KyrTopTools::FindBorderedFaces(row.factory, nullptr, row.body, edges, faces);
    EXPECT_EQ(faces.Size(), row.expected) << row.name;
    if (row.expected == 0) continue;
    // The bottom face is met by both edges and kept once; y = 0 and x = 0 by one each.
    for (int index : {0, 2, 4}) {
      EXPECT_GT(faces.Locate(CellItf(cube.faces[index])), 0) << row.name << " face " << index;
    }
  }
}

// With a body list, each face found is shown in a new body of the factory: one shell in 3D
// holding that face alone.
TEST(KyrTopToolsFindBorderedFacesTest, WithBodyList_EachFaceInABodyOfItsOwn) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  ForgetOwedMembersMet();
  KyrListPtrKyrCell edges;
  edges.Append(CellItf(brep.Edge(kOrigin, kX)));
  KyrListPtrKyrCell faces;
  KyrListPtrKyrBody bodies;
  KyrTopTools::FindBorderedFaces(&factory, nullptr, brep.BodyItf(), edges, faces, &bodies);
  ASSERT_EQ(faces.Size(), 2);
  ASSERT_EQ(bodies.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    KyrBody* shown = bodies[i];
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, brep.BodyItf());
    EXPECT_EQ(shown->GetBoundImplementation()->GetContainer(), &factory);
    ASSERT_EQ(shown->GetNbDomains(), 1);
    short location = 0;
    KyrDomain* shell = shown->GetDomain(1, &location);
    EXPECT_EQ(location, 3);
    KyrVqDomain* vqShell = KyrOrxTopologyImpl::GetImplementVqDomain(shell);
    ASSERT_NE(vqShell, nullptr);
    EXPECT_NE(vqShell->CastToShell(), nullptr);
    ASSERT_EQ(vqShell->GetNbCellUses(), 1);
    short orientation = 0;
    EXPECT_EQ(vqShell->GetCell(1, &orientation), faces[i]);
    EXPECT_EQ(orientation, 1);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
