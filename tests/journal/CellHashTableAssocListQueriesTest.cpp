// Queries of cell association tables: the dimension filter, the cells to follow and the valid
// cells reached upward, the cells without association, adjacent cells and the dump.

#include <gtest/gtest.h>

#include <array>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestBrep.h"
#include "KyrTopImprintCellServices.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {
using Table = std::unique_ptr<CellHashTableAssocList>;

// The static_cast is unchecked, so pass just topologies whose interface is a cell: a vertex, edge,
// face or volume.
KyrCell* Itf(KyrVqTopology* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

int DimensionOf(KyrCell* cell) {
  return KyrOrxTopologyImpl::GetImplementVqCell(cell)->GetDimension();
}

// The dimension serves as the array index, so the cells must have a dimension from 0 (vertex) to 3
// (volume).
std::array<int, 4> PerDimension(const KyrListPtrKyrCell& cells) {
  std::array<int, 4> count{};
  for (KyrCell* cell : cells) ++count[DimensionOf(cell)];
  return count;
}

// Drops order and duplicates, so a test that compares sets has to check the list's size
// separately.
std::set<KyrCell*> SetOf(const KyrListPtrKyrCell& cells) {
  return std::set<KyrCell*>(cells.begin(), cells.end());
}

class CellHashTableAssocListQueriesTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  const KyrMathPoint p000{0, 0, 0}, p100{1, 0, 0}, p110{1, 1, 0}, p010{0, 1, 0};
  const KyrMathPoint p001{0, 0, 1}, p101{1, 0, 1};
};

// A key listing one cell of each dimension and the edge a second time.
class AssocFilterTest : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    // Must come before the fill: with duplicates off, the second AddAssoc of the edge would be
    // refused and the key would list four cells instead of five.
    table_.SetDuplicataAutorized(1);
    key_ = Itf(solid_.faces[0]);
    table_.AddAssoc(key_, Itf(brep_.Vertex({0, 0, 0})));
    table_.AddAssoc(key_, Itf(brep_.Edge({0, 0, 0}, {1, 0, 0})));
    table_.AddAssoc(key_, Itf(solid_.faces[1]));
    table_.AddAssoc(key_, Itf(solid_.volumes[0]));
    table_.AddAssoc(key_, Itf(brep_.Edge({0, 0, 0}, {1, 0, 0})));
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  CellHashTableAssocList table_;
  KyrCell* key_ = nullptr;
};

TEST_P(AssocFilterTest, DimensionFilter_ListKeepsDuplicatesSetDoesNot) {
  const auto [dimension, expected] = GetParam();
  KyrListPtrKyrCell list;
  table_.GetAllAssocCells(key_, list, dimension);
  EXPECT_EQ(list.Size(), expected);
  KyrAdaptiveHashTable set;
  table_.GetAllAssocCells(key_, set, dimension);
  // The list may repeat a cell and the hash table does not: for dimension 1 the list holds the
  // edge twice and the set holds it once.
  EXPECT_EQ(set.Size(), static_cast<int>(SetOf(list).size()));
  for (KyrCell* cell : list) {
    EXPECT_NE(set.Locate(cell), nullptr);
    if (dimension >= 0) {
      EXPECT_EQ(DimensionOf(cell), dimension);
    }
  }
}

// The pairs are a filter and the expected list size. -1 switches the filter off and gives all five
// entries; 1 gives two because the edge is listed twice. 4 and -2 match no cell, so a negative
// value other than -1 is not taken as "no filter".
INSTANTIATE_TEST_SUITE_P(CellHashTableAssocListQueries, AssocFilterTest,
                         ::testing::Values(std::pair{-1, 5}, std::pair{0, 1}, std::pair{1, 2},
                                           std::pair{2, 1}, std::pair{3, 1}, std::pair{4, 0},
                                           std::pair{-2, 0}),
                         [](const auto& info) {
                           // A GoogleTest name cannot contain a minus sign, so -2 becomes Minus2.
                           const int d = info.param.first;
                           return d < 0 ? "Minus" + std::to_string(-d)
                                        : "Dimension" + std::to_string(d);
                         });

// The table is empty, so a real face that was never added and a null pointer must both behave as
// unknown keys. Having no association is not enough to make a cell one to follow: it also has to
// be a key.
TEST_F(CellHashTableAssocListQueriesTest, NonKey_GivesEmptyResults) {
  const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  CellHashTableAssocList table;
  KyrCell* face = Itf(solid.faces[0]);
  KyrListPtrKyrCell list;
  KyrAdaptiveHashTable set;
  table.GetAllAssocCells(face, list);
  table.GetAllAssocCells(nullptr, set);
  table.RetrieveValidCells(face, list);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(set.Size(), 0);
  EXPECT_EQ(table.GetNbAssoc(face), 0);
  EXPECT_FALSE(table.IsCellToFollow(face));
  EXPECT_FALSE(table.IsCellToFollow(nullptr));
}

struct FollowRow {
  const char* name;
  bool allBelowVolumes;
  bool withVolumes;
  std::array<int, 4> cells;
};

void PrintTo(const FollowRow& row, std::ostream* os) { *os << row.name; }

class CellsToFollowTest : public ::testing::TestWithParam<FollowRow> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(CellsToFollowTest, ClosedCubeAllKept_SelectsByOptions) {
  const FollowRow& row = GetParam();
  brep_.MakeClosedCube();
  Table table(
      CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), true, true, true, true, false));
  KyrListPtrKyrCell cells;
  table->RetrieveCellsToFollow(row.allBelowVolumes, cells, false, row.withVolumes);
  EXPECT_EQ(PerDimension(cells), row.cells);
}

// The cube has 8 vertices, 12 edges, 6 faces and 1 volume. With both options off the faces alone
// come out; the first option adds the vertices and edges, the second adds the volume, and the two
// can be combined.
INSTANTIATE_TEST_SUITE_P(
    CellHashTableAssocListQueries, CellsToFollowTest,
    ::testing::Values(FollowRow{"CellsToFollow_FacesOfASolid", false, false, {0, 0, 6, 0}},
                      FollowRow{"AllBelowVolumes", true, false, {8, 12, 6, 0}},
                      FollowRow{"WithVolumes", false, true, {0, 0, 6, 1}},
                      FollowRow{"AllBelowAndVolumes", true, true, {8, 12, 6, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellHashTableAssocListQueriesTest, OpenShell_FreeEdgesAreToFollowAndAppendedInTableOrder) {
  brep_.MakeOpenShell();
  Table table(
      CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), false, true, true, false, false));
  KyrListPtrKyrCell cells;
  cells.Append(Itf(brep_.Vertex(p000)));  // kept: the output is appended to
  table->RetrieveCellsToFollow(false, cells);
  // The vertex already present, five faces and the four edges around the missing side x = 1 make
  // ten. ASSERT ends the test on another size, since the loop below relies on this content.
  ASSERT_EQ(cells.Size(), 10);
  EXPECT_EQ(PerDimension(cells), (std::array<int, 4>{1, 4, 5, 0}));
  int last = -1;
  // The list counts from 1 and the table from 0. Entry 1 is the vertex put in beforehand, so the
  // order check begins at 2. A cell that is not a key would keep position -1 and fail, and the
  // strict comparison also rules out repeats.
  for (int i = 2; i <= cells.Size(); ++i) {
    int position = -1;
    for (int k = 0; k < table->Size(); ++k)
      if (table->GetItem(k) == cells[i]) position = k;
    EXPECT_GT(position, last);
    last = position;
  }
  // This edge lies on z = 0 and on the missing side x = 1, so it bounds one face; the next one
  // lies on z = 0 and y = 0 and bounds two.
  EXPECT_TRUE(table->IsCellToFollow(Itf(brep_.Edge(p100, p110))));
  EXPECT_FALSE(table->IsCellToFollow(Itf(brep_.Edge(p000, p100))));
}

TEST_F(CellHashTableAssocListQueriesTest, ImprintOnly_ExactlyTheImprintedKeys) {
  brep_.MakeOpenShell();
  Table table(
      CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), false, true, true, false, false));
  KyrCell* inner = Itf(brep_.Edge(p000, p100));  // bounds two faces: not a cell to follow
  KyrCell* free = Itf(brep_.Edge(p100, p110));
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(inner), 0);
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(free), 0);
  // Once the imprint filter is on, the other two options must not change the result, so all four
  // combinations give the same two edges.
  for (bool allBelow : {false, true}) {
    for (bool volumes : {false, true}) {
      KyrListPtrKyrCell cells;
      table->RetrieveCellsToFollow(allBelow, cells, true, volumes);
      EXPECT_EQ(SetOf(cells), (std::set<KyrCell*>{inner, free}));
      EXPECT_EQ(cells.Size(), 2);
    }
  }
}

TEST_F(CellHashTableAssocListQueriesTest, ValidCells_ClimbFromAVertexToTheNearestFollowedCells) {
  brep_.MakeOpenShell();  // faces z = 0, z = 1, y = 0, y = 1, x = 0; x = 1 is missing
  Table table(
      CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), true, true, true, false, false));
  const std::vector<KyrVqFace*>& faces = brep_.Faces();
  KyrListPtrKyrCell valid;
  table->RetrieveValidCells(Itf(brep_.Vertex(p100)), valid);
  // Its edge to (0,0,0) bounds two faces and is climbed; its two other edges are free.
  const std::set<KyrCell*> expected = {Itf(brep_.Edge(p100, p110)), Itf(brep_.Edge(p100, p101)),
                                       Itf(faces[0]), Itf(faces[2])};
  EXPECT_EQ(valid.Size(), 4);
  EXPECT_EQ(SetOf(valid), expected);

  // A cell that is itself one to follow is its own answer: the climb stops where it starts.
  KyrListPtrKyrCell self;
  table->RetrieveValidCells(Itf(faces[0]), self);
  ASSERT_EQ(self.Size(), 1);
  EXPECT_EQ(self[1], Itf(faces[0]));

  // All three edges at the origin bound two faces and are climbed. They reach the faces z = 0, y =
  // 0 and x = 0 twice each, so six hits must shrink to three results.
  KyrListPtrKyrCell inner;
  table->RetrieveValidCells(Itf(brep_.Vertex(p000)), inner);
  const std::set<KyrCell*> allFacesAtOrigin = {Itf(faces[0]), Itf(faces[2]), Itf(faces[4])};
  EXPECT_EQ(inner.Size(), 3);  // each face once, though two edges reach it
  EXPECT_EQ(SetOf(inner), allFacesAtOrigin);
}

TEST_F(CellHashTableAssocListQueriesTest, ValidCells_VolumeGivesNothing) {
  const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  // Volumes are kept, so the volume is a key of this table and the empty result below is not due
  // to a missing key.
  Table table(
      CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), false, false, true, true, false));
  KyrListPtrKyrCell valid;
  table->RetrieveValidCells(Itf(solid.volumes[0]), valid);
  EXPECT_EQ(valid.Size(), 0);
}

struct NoAssocRow {
  const char* name;
  std::array<bool, 4> keep;
  int count;
  short lowest;
  short highest;
};

void PrintTo(const NoAssocRow& row, std::ostream* os) { *os << row.name; }

class NoAssocTest : public ::testing::TestWithParam<NoAssocRow> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(NoAssocTest, ClosedCube_KeysWithoutAssociationAndTheirDimensionRange) {
  const NoAssocRow& row = GetParam();
  brep_.MakeClosedCube();
  Table table(CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), row.keep[0], row.keep[1],
                                                         row.keep[2], row.keep[3], false));
  KyrListPtrKyrCell cells;
  // -7 is not a dimension, so an output that the call left untouched would fail the comparison.
  short lowest = -7, highest = -7;
  table->RetrieveCellsWithNoAssoc(cells, &lowest, &highest);
  EXPECT_EQ(cells.Size(), row.count);
  EXPECT_EQ(lowest, row.lowest);
  EXPECT_EQ(highest, row.highest);
  for (KyrCell* cell : cells) EXPECT_EQ(table->GetNbAssoc(cell), 0);
}

// Links do not skip a dimension: with vertices and faces kept but no edges, the 8 vertices list
// nothing and join the 6 faces, giving 14 cells from dimension 0 to 2. With everything kept, the
// volume alone has nothing above it.
INSTANTIATE_TEST_SUITE_P(
    CellHashTableAssocListQueries, NoAssocTest,
    ::testing::Values(NoAssocRow{"EdgesAndFaces_FacesOnly", {false, true, true, false}, 6, 2, 2},
                      NoAssocRow{"VerticesAndFaces_Both", {true, false, true, false}, 14, 0, 2},
                      NoAssocRow{"All_TheVolumeOnly", {true, true, true, true}, 1, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellHashTableAssocListQueriesTest, NoAssoc_EmptyTableLeavesTheStartingRange) {
  CellHashTableAssocList table;
  KyrListPtrKyrCell cells;
  short lowest = -7, highest = -7;
  // The range is written even when no cell is found. It starts at 4 and -1, just outside 0 to 3 on
  // either side, so a lowest value above the highest means that there was no cell.
  table.RetrieveCellsWithNoAssoc(cells, &lowest, &highest);
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(lowest, 4);
  EXPECT_EQ(highest, -1);
  table.RetrieveCellsWithNoAssoc(cells);  // the range outputs are optional
}

TEST_F(CellHashTableAssocListQueriesTest, Adjacent_CellsSharingABoundingCell) {
  const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  Table faces(
      CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), false, true, true, false, false));
  KyrAdaptiveHashTable adjacent;
  // Neighbours are found through the shared edges, so the table has to keep edges as well as
  // faces. The four edges of faces[0] lead to one side face each.
  faces->GetAdjacentCellsOfSameDimension(Itf(solid.faces[0]), adjacent);
  EXPECT_EQ(adjacent.Size(), 4);  // every face but itself and the opposite one
  EXPECT_EQ(adjacent.Locate(Itf(solid.faces[0])), nullptr);
  EXPECT_EQ(adjacent.Locate(Itf(solid.faces[1])), nullptr);

  // The shared cells are now vertices. Three edges meet at each end of the tested edge; leaving
  // out the edge itself gives 2 + 2 = 4.
  Table edges(
      CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), true, true, false, false, false));
  KyrAdaptiveHashTable adjacentEdges;
  edges->GetAdjacentCellsOfSameDimension(Itf(brep_.Edge(p000, p100)), adjacentEdges);
  EXPECT_EQ(adjacentEdges.Size(), 4);
  KyrAdaptiveHashTable none;
  // A vertex has no bounding cell to share, so it has no neighbours; a null cell adds nothing
  // either.
  edges->GetAdjacentCellsOfSameDimension(Itf(brep_.Vertex(p000)), none);
  edges->GetAdjacentCellsOfSameDimension(nullptr, none);
  EXPECT_EQ(none.Size(), 0);
}

TEST_F(CellHashTableAssocListQueriesTest, Forwarders_RemoveAndCopy) {
  const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  KyrCell* face = Itf(solid.faces[0]);
  KyrCell* volume = Itf(solid.volumes[0]);
  CellHashTableAssocList table(3);
  EXPECT_EQ(table.AddAssoc(face, volume), 1);
  EXPECT_EQ(table.AddAssoc(face, volume), 0);  // duplicates are off by default
  // The copy is taken before the removal and must keep its key and its list when the original
  // loses them. The assignment at the end then brings the key back.
  CellHashTableAssocList copy(table);
  EXPECT_EQ(table.Remove(face), 1);
  EXPECT_EQ(table.Remove(face), 0);
  EXPECT_EQ(table.IsInside(face), 0);
  EXPECT_EQ(copy.IsInside(face), 1);
  EXPECT_EQ(copy.GetNbAssoc(face), 1);
  table = copy;
  EXPECT_EQ(table.GetItem(0), face);
}

TEST_F(CellHashTableAssocListQueriesTest, Dump_KeysWithTheirTaggedCells) {
  const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(p000, p100);
  KyrVqVertex* vertex = brep_.Vertex(p000);
  CellHashTableAssocList table;
  table.AddAssoc(Itf(vertex), Itf(edge));
  table.AddAssoc(Itf(edge), Itf(solid.faces[0]));
  table.AddAssoc(Itf(edge), Itf(solid.faces[2]));
  // A null associated cell still adds the key, with an empty list, which the dump prints as an
  // arrow with nothing after it.
  table.AddAssoc(Itf(solid.volumes[0]), nullptr);
  KyrOrxOutput out;
  table.Dump(out);
  auto tag = [](KyrVqTopology* t) { return std::to_string(t->GetPersistentTag()); };
  // The dump contains the table's address, so the expected text has to be built at run time. For a
  // 64-bit address, 0x, 16 digits and the terminator take 19 characters of the 32.
  char address[32];
  std::snprintf(address, sizeof address, "0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(&table));
  // Keys come out in the order they were added. A space follows each listed cell, the last one
  // too, hence the space before the line breaks.
  const std::string expected = std::string("Dump of CellHashTableAssocList ") + address + "\n" +
                               "Vertex_" + tag(vertex) + " -> Edge_" + tag(edge) + " \n" + "Edge_" +
                               tag(edge) + " -> Face_" + tag(solid.faces[0]) + " Face_" +
                               tag(solid.faces[2]) + " \n" + "Volume_" + tag(solid.volumes[0]) +
                               " -> \n" + "----------------------- \n\n";
  EXPECT_EQ(out.GetText(), expected);
}
}  // namespace
