// Display data of cells: the records kept for one body, and what edges, vertices and faces of
// the unit cube, an open shell and a wire answer through the display services.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVisuData.h"
#include "KyrOrxVisuDataPriv.h"
#include "KyrOrxVisuDataStored.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
KyrCell* CellItf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

constexpr unsigned kCells = 0x01, kContinuity = 0x02, kOrientation = 0x04, kVolume = 0x08,
                   kForced = 0x8000;

// A heap record answers its elements by index, a copy takes no element of it; a face record
// starts with flags 2; a null body gives no record.
TEST(KyrOrxVisuDataStoredTest, ElementsCopiesAndCreation) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.Body()->SetPersistentTag(41);
  KyrOrxEdgeVisuDataStored* record = KyrOrxEdgeVisuDataStored::Create(brep.Body());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetBodyTag(), 41u);
  EXPECT_EQ(record->GetFlags(), 0u);
  int cells[5] = {0, 1, 2, 3, 4};
  void* words[5] = {&cells[0], &cells[1], &cells[2], &cells[3], &cells[4]};
  record->SetElements(5, words);
  EXPECT_EQ(record->GetNbElements(), 5);
  EXPECT_EQ(record->GetElement(4), &cells[4]);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_EQ(record->GetElement(5), nullptr);
  EXPECT_EQ(record->GetElement(-1), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  record->SetFlags(record->GetFlags() | 0x83u);
  KyrOrxEdgeVisuDataStored* copy = record->Copy();
  EXPECT_EQ(copy->GetBodyTag(), 41u);
  EXPECT_EQ(copy->GetFlags(), record->GetFlags() & ~KyrOrxCellsVisuDataStored::kHeapArray);
  EXPECT_EQ(copy->GetElement(0), nullptr);
  EXPECT_EQ(copy->GetElement(1), nullptr);
  delete record;
  delete copy;
  KyrOrxFaceVisuDataStored* face = KyrOrxFaceVisuDataStored::Create(brep.Body());
  EXPECT_EQ(face->GetFlags(), 2u);
  delete face;
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrOrxVertexVisuDataStored::Create(nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// A cube edge is sharp between its two faces, a free wire edge sharp with no face, a wire's
// inner vertex smooth between two collinear edges... here bent, so sharp; the answers follow
// the ordinary evaluation and the cells' counts.
TEST(KyrOrxVisuDataTest, EdgesAndVertices_ContinuityAndAdjacentCells) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrTestBrep wire(factory);
  wire.MakeWire();
  struct Row {
    const char* name;
    KyrVqCell* cell;
    KyrBody* body;
    bool vertex;
    int cells;
    short continuity;
  };
  const std::vector<Row> rows = {
      {"cube edge", cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), cube.BodyItf(),
       false, 2, 1},
      {"wire edge", wire.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)), wire.BodyItf(),
       false, 0, 1},
      {"cube corner", cube.Vertex(KyrMathPoint(0, 0, 0)), cube.BodyItf(), true, 3, 1},
      {"wire bend", wire.Vertex(KyrMathPoint(1, 0, 0)), wire.BodyItf(), true, 2, 1},
      {"wire end", wire.Vertex(KyrMathPoint(0, 0, 0)), wire.BodyItf(), true, 1, 1},
  };
  for (const Row& row : rows) {
    KyrOrxnullHooks::Reset();
    KyrOrxVisuData data;
    data.nbCells = 9;
    const bool computed =
        row.vertex ? KyrOrxVisuDataPriv::ComputeVertexVisuData(CellItf(row.cell), row.body,
                                                               &data, kCells | kContinuity,
                                                               nullptr)
                   : KyrOrxVisuDataPriv::ComputeEdgeVisuData(CellItf(row.cell), row.body, &data,
                                                             kCells | kContinuity, nullptr);
    EXPECT_TRUE(computed) << row.name;
    EXPECT_EQ(data.nbCells, row.cells) << row.name;
    EXPECT_EQ(data.cells, nullptr) << row.name << ": nothing stays on a cell not frozen";
    EXPECT_EQ(data.continuity, row.continuity) << row.name;
    EXPECT_EQ(data.isStatic, 0) << row.name;
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The platform's display query forwards to the cell: a cube edge answers 0 with its two faces
// and a sharp junction; a null argument answers the failure status.
TEST(KyrOrxVisuDataTest, GetVisuData_ForwardsToTheCell) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrCell* edge = CellItf(cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrOrxVisuData data;
  EXPECT_EQ(KyrOrxGetVisuData(edge, cube.BodyItf(), &data, kCells | kContinuity, 0.0087266463),
            0);
  EXPECT_EQ(data.nbCells, 2);
  EXPECT_EQ(data.continuity, 1);
  EXPECT_EQ(KyrOrxGetVisuData(nullptr, cube.BodyItf(), &data, kCells, 0.0087266463),
            static_cast<long>(0x80004005));
  EXPECT_EQ(KyrOrxGetVisuData(edge, cube.BodyItf(), nullptr, kCells, 0.0087266463),
            static_cast<long>(0x80004005));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Frozen, the record stays on the edge: the second request is answered from it (1), with the
// same answers and the cells given out; a forced request computes again and keeps both
// continuities; another body finds no record, and a request about it replaces the kept one.
TEST(KyrOrxVisuDataTest, FrozenEdge_KeepsItsRecordForOneBody) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrTestBrep other(factory);
  other.MakeClosedCube();
  cube.Body()->SetPersistentTag(7);
  other.Body()->SetPersistentTag(8);
  KyrVqEdge* edge = cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  cube.Body()->Freeze();
  ASSERT_TRUE(edge->IsFrozen());
  KyrOrxVisuData first;
  EXPECT_EQ(edge->ComputeOrxVisuData(cube.BodyItf(), &first, kCells | kContinuity, nullptr), 0);
  ASSERT_NE(edge->GetOrxVisuDataForBody(cube.Body()), nullptr);
  EXPECT_EQ(edge->GetOrxVisuDataForBody(other.Body()), nullptr);
  KyrOrxVisuData again;
  EXPECT_EQ(edge->ComputeOrxVisuData(cube.BodyItf(), &again, kCells | kContinuity, nullptr), 1);
  EXPECT_EQ(again.continuity, first.continuity);
  EXPECT_EQ(again.nbCells, 2);
  ASSERT_NE(again.cells, nullptr);
  EXPECT_NE(again.cells[0], again.cells[1]);
  KyrOrxVisuData forced;
  EXPECT_EQ(edge->ComputeOrxVisuData(cube.BodyItf(), &forced, kContinuity | kForced, nullptr), 0);
  EXPECT_EQ(forced.continuity, 1);
  const uint32_t flags = edge->GetOrxVisuDataForBody(cube.Body())->GetFlags();
  EXPECT_TRUE(flags & (1u << 3)) << "ordinary continuity still known";
  EXPECT_TRUE(flags & (1u << 6)) << "forced continuity known";
  EXPECT_EQ(edge->ComputeOrxVisuData(cube.BodyItf(), &forced, kContinuity | kForced, nullptr), 1);
  // The edge is no cell of the other body: nothing to tell about it there.
  other.Body()->Freeze();
  KyrOrxVisuData elsewhere;
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(edge->ComputeOrxVisuData(other.BodyItf(), &elsewhere, kCells, nullptr), 0);
  EXPECT_EQ(elsewhere.nbCells, 0);
  EXPECT_EQ(edge->GetOrxVisuDataForBody(cube.Body()), nullptr) << "replaced";
  EXPECT_NE(edge->GetOrxVisuDataForBody(other.Body()), nullptr);
  EXPECT_EQ(edge->ComputeOrxVisuData(nullptr, &elsewhere, kCells, nullptr),
            static_cast<long>(0x80004005L));
  EXPECT_EQ(edge->ComputeOrxVisuData(cube.BodyItf(), nullptr, kCells, nullptr),
            static_cast<long>(0x80004005L));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The debug switch "KyrVq_PHYSICAL_SHARPNESS" makes an ordinary request of an edge or a vertex a
// forced one: the record then knows the forced continuity and not the ordinary one. Without the
// platform's debugging the switch is not read.
struct PhysicalRow {
  const char* name;
  bool vertex;
  bool switchSet;
  bool debugging;
  bool forced;
};
void PrintTo(const PhysicalRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxVisuDataPhysicalTest : public ::testing::TestWithParam<PhysicalRow> {
 protected:
  void TearDown() override {
    ::unsetenv("KyrVq_PHYSICAL_SHARPNESS");
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrReadOnceHooks::ForgetAll();
  }
};

TEST_P(KyrOrxVisuDataPhysicalTest, OrdinaryRequest_ForcedUnderTheDebugSwitch) {
  const PhysicalRow& row = GetParam();
  if (row.switchSet) ::setenv("KyrVq_PHYSICAL_SHARPNESS", "1", 1);
  KyrOrxDebugAvailableHooks::Force(row.debugging ? 1 : 0);
  KyrReadOnceHooks::ForgetAll();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrVqCell* cell = row.vertex
                        ? static_cast<KyrVqCell*>(cube.Vertex(KyrMathPoint(0, 0, 0)))
                        : static_cast<KyrVqCell*>(cube.Edge(KyrMathPoint(0, 0, 0),
                                                            KyrMathPoint(1, 0, 0)));
  cube.Body()->Freeze();
  ASSERT_TRUE(cell->IsFrozen());
  KyrOrxVisuData data;
  EXPECT_EQ(cell->ComputeOrxVisuData(cube.BodyItf(), &data, kContinuity, nullptr), 0);
  EXPECT_EQ(data.continuity, 1) << "cube edges and corners are sharp";
  EXPECT_EQ(data.isStatic, 0);
  const KyrOrxVisuDataStored* record = cell->GetOrxVisuDataForBody(cube.Body());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ((record->GetFlags() & (1u << 6)) != 0, row.forced) << "forced continuity known";
  EXPECT_EQ((record->GetFlags() & (1u << 3)) != 0, !row.forced) << "ordinary continuity known";
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Switches, KyrOrxVisuDataPhysicalTest,
    ::testing::Values(PhysicalRow{"EdgeSwitchSet", false, true, true, true},
                      PhysicalRow{"EdgeSwitchSetWithoutDebugging", false, true, false, false},
                      PhysicalRow{"EdgeSwitchUnset", false, false, true, false},
                      PhysicalRow{"VertexSwitchSet", true, true, true, true},
                      PhysicalRow{"VertexSwitchUnset", true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A cube face bounds its volume, outwards; a face of an open shell bounds no volume. Deleting
// the display data of the body's faces leaves no record.
TEST(KyrOrxVisuDataTest, Faces_OrientationAndBoundedVolume) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  const KyrTestBrep::Solid solid = cube.MakeClosedCube();
  KyrTestBrep open(factory);
  KyrVqShell* shell = open.MakeOpenShell();
  ASSERT_NE(shell, nullptr);
  cube.Body()->Freeze();
  KyrOrxVisuData data;
  EXPECT_TRUE(KyrOrxVisuDataPriv::ComputeFaceVisuData(CellItf(solid.faces[0]), cube.BodyItf(),
                                                      &data, kOrientation | kVolume));
  EXPECT_EQ(data.boundsVolume, 1);
  EXPECT_EQ(data.orientation, 1);
  EXPECT_NE(solid.faces[0]->GetOrxVisuDataForBody(cube.Body()), nullptr);
  KyrOrxVisuDataPriv::DeleteAllVisuData(cube.BodyItf(), 2);
  EXPECT_EQ(solid.faces[0]->GetOrxVisuDataForBody(cube.Body()), nullptr);
  KyrOrxVisuData shellData;
  KyrVqFace* face = open.Faces().front();
  EXPECT_TRUE(KyrOrxVisuDataPriv::ComputeFaceVisuData(CellItf(face), open.BodyItf(), &shellData,
                                                      kOrientation | kVolume));
  EXPECT_EQ(shellData.boundsVolume, 0);
  EXPECT_EQ(face->GetOrxVisuDataForBody(open.Body()), nullptr) << "not frozen, not kept";
  KyrOrxnullHooks::Reset();
  EXPECT_FALSE(KyrOrxVisuDataPriv::ComputeFaceVisuData(nullptr, open.BodyItf(), &shellData,
                                                       kOrientation));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The hidden-seam answer comes from the seam query: an edge without seam attribute is none.
TEST(KyrOrxVisuDataTest, HiddenSeam_OfAnEdgeWithoutSeamAttribute_IsNone) {
  KyrGeoFactory factory;
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  KyrVqEdge* edge = cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrOrxVisuData data;
  data.hiddenSeam = 1;
  ForgetOwedMembersMet();
  edge->ComputeOrxVisuData(cube.BodyItf(), &data, 0x20, nullptr);
  EXPECT_EQ(data.hiddenSeam, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Cells with three adjacent cells on a frozen body: the edge the two cubes' shared face meets
// the bottoms along (three faces) and a corner of the cube (three edges). The kept record holds
// the three in an array of its own and gives out a pointer to it; the edge's continuity is
// sharp without asking the three faces pair by pair, since the display service does not ask for
// several cells.
TEST(KyrOrxVisuDataTest, ThreeAdjacentCells_KeptInTheRecordsOwnArraySharpEdge) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep twoCubes(factory);
  twoCubes.MakeTwoCubes();
  KyrTestBrep cube(factory);
  cube.MakeClosedCube();
  twoCubes.Body()->SetPersistentTag(5);
  cube.Body()->SetPersistentTag(6);
  twoCubes.Body()->Freeze();
  cube.Body()->Freeze();
  struct Row {
    const char* name;
    KyrVqCell* cell;
    KyrBody* body;
    KyrVqBody* vqBody;
  };
  const Row rows[] = {
      {"edge of three faces", twoCubes.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)),
       twoCubes.BodyItf(), twoCubes.Body()},
      {"cube corner", cube.Vertex(KyrMathPoint(0, 0, 0)), cube.BodyItf(), cube.Body()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    ASSERT_NE(row.cell, nullptr);
    ASSERT_TRUE(row.cell->IsFrozen());
    KyrOrxVisuData data;
    EXPECT_EQ(row.cell->ComputeOrxVisuData(row.body, &data, kCells | kContinuity, nullptr), 0);
    EXPECT_EQ(data.nbCells, 3);
    EXPECT_EQ(data.continuity, 1);
    const KyrOrxVisuDataStored* kept = row.cell->GetOrxVisuDataForBody(row.vqBody);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->GetFlags() & (1u << 29)) << "own array";
    const auto* cells = static_cast<const KyrOrxCellsVisuDataStored*>(kept);
    EXPECT_EQ(cells->GetNbElements(), 3);
    ASSERT_NE(data.cells, nullptr);
    EXPECT_EQ(static_cast<const void*>(data.cells), static_cast<const void*>(cells->GetElements()));
    EXPECT_NE(cells->GetElement(0), cells->GetElement(1));
    EXPECT_NE(cells->GetElement(1), cells->GetElement(2));
    EXPECT_NE(cells->GetElement(0), cells->GetElement(2));
    KyrOrxVisuData again;
    EXPECT_EQ(row.cell->ComputeOrxVisuData(row.body, &again, kCells | kContinuity, nullptr), 1);
    EXPECT_EQ(again.nbCells, 3);
    EXPECT_EQ(again.cells, data.cells);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The continuity of an edge between two faces needs the supports of both faces: a face that has
// lost its surface is the missing-argument error, before any evaluation, whichever face it is.
TEST(KyrOrxVisuDataTest, EdgeContinuity_FaceWithoutSurfaceIsAMissingArgument) {
  for (int stripped = 0; stripped < 2; ++stripped) {
    SCOPED_TRACE(stripped == 0 ? "bottom face stripped" : "front face stripped");
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep cube(factory);
    KyrTestBrep::Solid solid = cube.MakeClosedCube();
    cube.Body()->SetPersistentTag(7);
    KyrVqEdge* edge = cube.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    KyrVqFace* face = solid.faces[stripped == 0 ? 0 : 2];  // z = 0, y = 0
    face->SetSurface(nullptr, 1);
    ASSERT_EQ(face->GetSurface(), nullptr);
    KyrOrxVisuData data;
    EXPECT_EQ(KyrTestModel::CodeOf([&] {
                edge->ComputeOrxVisuData(cube.BodyItf(), &data, kContinuity | kForced, nullptr);
              }),
              0x2000a);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
