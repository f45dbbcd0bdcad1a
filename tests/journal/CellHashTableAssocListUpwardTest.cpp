// Upward links of bodies: which cells become keys, which upper cells each one lists, and the
// cells a journal reports on.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestBrep.h"
#include "KyrTestForeignTopology.h"
#include "KyrTestModel.h"
#include "KyrTestPolyTopology.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqScanCellToUpper.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {
using Table = std::unique_ptr<CellHashTableAssocList>;

KyrCell* Itf(KyrVqTopology* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

int DimensionOf(KyrCell* cell) {
  return KyrOrxTopologyImpl::GetImplementVqCell(cell)->GetDimension();
}

// Per dimension: the number of keys and, for each key of that dimension, the number of cells it
// lists (-1 when the keys of that dimension do not all list the same number).
struct Census {
  std::array<int, 4> keys{};
  // -2 marks a dimension for which no key has been seen yet; it cannot be confused with a count or
  // with the -1 for differing counts.
  std::array<int, 4> assoc{-2, -2, -2, -2};
};

Census Count(const CellHashTableAssocList& table) {
  Census c;
  for (int i = 0; i < table.Size(); ++i) {
    KyrCell* key = table.GetItem(i);
    const int d = DimensionOf(key);
    ++c.keys[d];
    const int n = table.GetNbAssoc(key);
    // The first key of a dimension replaces -2 with its count, an equal count keeps the value and
    // a different one turns it into -1. Counts 3, 3, 2 give 3, 3, -1, and -1 then stays because no
    // later count can equal it.
    c.assoc[d] = c.assoc[d] == -2 || c.assoc[d] == n ? n : -1;
  }
  // A dimension without keys ends as 0, the same as keys with empty lists, so assoc has to be read
  // together with keys.
  for (int& a : c.assoc)
    if (a == -2) a = 0;
  return c;
}

struct KeepRow {
  const char* name;
  std::array<bool, 4> keep;  // vertex, edge, face, volume
  std::array<int, 4> keys;
  std::array<int, 4> assoc;  // cells listed by every key of the dimension
};

void PrintTo(const KeepRow& row, std::ostream* os) { *os << row.name; }

class CubeKeepTest : public ::testing::TestWithParam<KeepRow> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(CubeKeepTest, ClosedCube_KeysAndUpperCellsPerDimension) {
  const KeepRow& row = GetParam();
  brep_.MakeClosedCube();
  Table table(CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), row.keep[0], row.keep[1],
                                                         row.keep[2], row.keep[3], false));
  ASSERT_NE(table, nullptr);
  const Census c = Count(*table);
  EXPECT_EQ(c.keys, row.keys);
  EXPECT_EQ(c.assoc, row.assoc);
}

// A link goes to the next dimension up and needs both dimensions to be kept. With everything kept,
// a vertex lists 3 edges, an edge 2 faces and a face the one volume. When edges are not kept,
// vertices do not link past them to the faces, so both become keys with empty lists.
INSTANTIATE_TEST_SUITE_P(
    CellHashTableAssocListUpward, CubeKeepTest,
    ::testing::Values(
        KeepRow{"FacesOnly", {false, false, true, false}, {0, 0, 6, 0}, {0, 0, 0, 0}},
        KeepRow{"EdgesAndFaces", {false, true, true, false}, {0, 12, 6, 0}, {0, 2, 0, 0}},
        KeepRow{"VerticesAndEdges", {true, true, false, false}, {8, 12, 0, 0}, {3, 0, 0, 0}},
        KeepRow{"VerticesAndFaces_NearestUpperIsAnEdge",
                {true, false, true, false},
                {8, 0, 6, 0},
                {0, 0, 0, 0}},
        KeepRow{"FacesAndVolumes", {false, false, true, true}, {0, 0, 6, 1}, {0, 0, 1, 0}},
        KeepRow{"All", {true, true, true, true}, {8, 12, 6, 1}, {3, 2, 1, 0}},
        KeepRow{"VolumesOnly", {false, false, false, true}, {0, 0, 0, 1}, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class CellHashTableAssocListUpwardTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(CellHashTableAssocListUpwardTest, EdgesOfClosedCube_ListTheirTwoFaces) {
  const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  Table table(
      CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), false, true, true, false, false));
  KyrVqEdge* bottomFront = brep_.Edge({0, 0, 0}, {1, 0, 0});  // faces z = 0 and y = 0
  KyrListPtrKyrCell faces;
  table->GetAllAssocCells(Itf(bottomFront), faces);
  ASSERT_EQ(faces.Size(), 2);
  EXPECT_NE(faces.Locate(Itf(solid.faces[0])), 0);
  EXPECT_NE(faces.Locate(Itf(solid.faces[2])), 0);
  // An edge with a face on both sides is not one to follow. The face is, even though its own list
  // is empty because volumes are not kept.
  EXPECT_FALSE(table->IsCellToFollow(Itf(bottomFront)));
  EXPECT_TRUE(table->IsCellToFollow(Itf(solid.faces[0])));
}

TEST_F(CellHashTableAssocListUpwardTest, WireEdges_AreKeysWithEmptyLists) {
  brep_.MakeWire();
  Table table(
      CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), false, true, true, false, false));
  // Faces are kept but a wire has none. Its three edges must become keys nevertheless, so that a
  // caller can find them as cells with nothing above.
  const Census c = Count(*table);
  EXPECT_EQ(c.keys, (std::array<int, 4>{0, 3, 0, 0}));
  EXPECT_EQ(c.assoc, (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(CellHashTableAssocListUpwardTest, WireVertices_ListTheEdgesTheyBound) {
  brep_.MakeWire();
  Table table(
      CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), true, true, false, false, false));
  // The wire runs through (0,0,0), (1,0,0), (1,1,0) and (1,1,1), so its two end vertices bound one
  // edge and the two between them bound two.
  EXPECT_EQ(table->GetNbAssoc(Itf(brep_.Vertex({0, 0, 0}))), 1);
  EXPECT_EQ(table->GetNbAssoc(Itf(brep_.Vertex({1, 0, 0}))), 2);
  EXPECT_EQ(table->GetNbAssoc(Itf(brep_.Vertex({1, 1, 0}))), 2);
  EXPECT_EQ(table->GetNbAssoc(Itf(brep_.Vertex({1, 1, 1}))), 1);
}

struct SeamRow {
  const char* name;
  bool duplicates;
  int seamAssoc;
  bool seamToFollow;
};

void PrintTo(const SeamRow& row, std::ostream* os) { *os << row.name; }

class SeamDuplicatesTest : public ::testing::TestWithParam<SeamRow> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The face uses its seam edge twice. With duplicates on, both uses are listed and the edge counts
// like one between two faces; with them off, a single entry is left and the edge looks like a free
// one. The setting therefore changes which cells are followed.
TEST_P(SeamDuplicatesTest, SeamEdge_ListsItsFaceOncePerUseOnlyWithDuplicates) {
  const SeamRow& row = GetParam();
  KyrVqFace* face = brep_.MakeSeamFace();
  // The starting topology is a single face here, not a body; the face becomes a key along with its
  // edges.
  Table table(CellHashTableAssocList::CreateFromTopology(Itf(face), false, true, true, false,
                                                         row.duplicates));
  KyrCell* seam = Itf(brep_.SeamEdge());
  EXPECT_EQ(table->GetNbAssoc(seam), row.seamAssoc);
  EXPECT_EQ(table->IsCellToFollow(seam), row.seamToFollow);
  EXPECT_TRUE(table->IsInside(Itf(face)));
  EXPECT_EQ(table->GetNbAssoc(Itf(face)), 0);
}

INSTANTIATE_TEST_SUITE_P(CellHashTableAssocListUpward, SeamDuplicatesTest,
                         ::testing::Values(SeamRow{"DuplicatesOn", true, 2, false},
                                           SeamRow{"DuplicatesOff", false, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellHashTableAssocListUpwardTest, TopologyList_SkipsNullsAndMergesLinks) {
  const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  KyrListPtrKyrTopology list;
  list.Append(nullptr);
  list.Append(Itf(solid.faces[0]));
  list.Append(Itf(solid.faces[2]));
  Table table(CellHashTableAssocList::CreateFromTopology(list, false, true, true, false, false));
  const Census c = Count(*table);
  // The two faces have four edges each and share the one from (0,0,0) to (1,0,0), so there are 4 +
  // 4 - 1 = 7 edge keys. The shared edge gathers one link from each face.
  EXPECT_EQ(c.keys, (std::array<int, 4>{0, 7, 2, 0}));
  EXPECT_EQ(table->GetNbAssoc(Itf(brep_.Edge({0, 0, 0}, {1, 0, 0}))), 2);
}

TEST_F(CellHashTableAssocListUpwardTest, FromBody_GivesTheBodysUpwardLinks) {
  brep_.MakeClosedCube();
  // This function takes the four keep flags but no duplicates argument; the last check shows that
  // the table it makes has duplicates off.
  Table table(CreateCellHashTableAssocListFromBody(brep_.BodyItf(), true, true, false, false));
  const Census c = Count(*table);
  EXPECT_EQ(c.keys, (std::array<int, 4>{8, 12, 0, 0}));
  EXPECT_EQ(c.assoc, (std::array<int, 4>{3, 0, 0, 0}));
  EXPECT_EQ(table->GetDuplicataAutorized(), 0);
}

TEST_F(CellHashTableAssocListUpwardTest, AddUpwardLinks_LinksTheBoundingCellsOfAKeptCell) {
  const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  CellHashTableAssocList table;
  // Fills an existing table from one cell downwards: the face and its four edges become keys. Each
  // edge lists this face alone, although it bounds two in the cube, because the other faces are
  // not visited.
  table.AddUpwardLinksToHashTable(Itf(solid.faces[0]), false, true, true, false);
  EXPECT_EQ(table.Size(), 5);  // the face and its four edges
  for (int i = 0; i < table.Size(); ++i) {
    KyrCell* key = table.GetItem(i);
    EXPECT_EQ(table.GetNbAssoc(key), DimensionOf(key) == 1 ? 1 : 0);
  }
  // When the given cell's own dimension is not kept, nothing is added, not even its edges and
  // vertices, whose dimensions are kept here.
  CellHashTableAssocList none;
  none.AddUpwardLinksToHashTable(Itf(solid.faces[0]), true, true, false, false);
  EXPECT_EQ(none.Size(), 0);  // a face is not kept
}

TEST_F(CellHashTableAssocListUpwardTest, ScannerPath_UsesAllEightEntriesDownToAVertex) {
  const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  KyrVqFace* face = solid.faces[0];
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  KyrVqEdge* edge = brep_.Edge({0, 0, 0}, {1, 0, 0});
  KyrVqVertex* vertex = brep_.Vertex({0, 0, 0});
  // One topology of each kind from body to vertex, eight in all, which is as many as the scanner's
  // path can hold.
  const std::vector<KyrVqTopology*> chain = {
      brep_.Body(), solid.lump, solid.volumes[0], solid.shells[0], face, loop, edge, vertex};
  CellHashTableAssocList table;
  KyrVqScanCellToUpper scanner(&table, true, true, false, false);
  EXPECT_STREQ(scanner.IsA(), "KyrVqScanCellToUpper");
  // The links are given from the top down, and the child of one call is the parent of the next, so
  // the path grows by one entry each time.
  for (size_t i = 1; i < chain.size(); ++i)
    EXPECT_EQ(scanner.boundary(chain[i - 1], chain[i], KyrVqLinkType::Default()), 0);
  // The depth is the index of the last entry, not a count, so eight entries give 7.
  ASSERT_EQ(scanner.GetPathDepth(), 7);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(scanner.GetPathEntry(i), chain[i]) << i;
  KyrListPtrKyrCell upper;
  table.GetAllAssocCells(Itf(vertex), upper);
  ASSERT_EQ(upper.Size(), 1);
  EXPECT_EQ(upper[1], Itf(edge));
  EXPECT_EQ(table.GetNbAssoc(Itf(edge)), 0);  // faces are not kept

  // A link from a topology on the path rewinds the path to it.
  KyrVqEdge* other = brep_.Edge({0, 0, 0}, {0, 1, 0});
  // loop is entry 5, so other becomes entry 6 in place of edge, and the vertex that was entry 7
  // drops off the path.
  scanner.boundary(loop, other, KyrVqLinkType::Default());
  EXPECT_EQ(scanner.GetPathDepth(), 6);
  EXPECT_EQ(scanner.GetPathEntry(6), other);
  // A parent off the path starts a new root.
  scanner.boundary(edge, vertex, KyrVqLinkType::Default());
  // The previous call replaced edge on the path, so it is no longer found there: it becomes entry
  // 0 and vertex becomes entry 1.
  EXPECT_EQ(scanner.GetPathDepth(), 1);
  EXPECT_EQ(scanner.GetPathEntry(0), edge);
  EXPECT_EQ(table.GetNbAssoc(Itf(vertex)), 1);  // duplicates are off
}

TEST_F(CellHashTableAssocListUpwardTest, ScannerLinkFlags_FromLowestUpToHighestKept) {
  CellHashTableAssocList table;
  // With vertices and faces kept, a dimension is linked from the lowest kept one up to, but not
  // including, the highest: 0 and 1 are linked and 2 is not. 1 counts even though edges are not
  // kept.
  KyrVqScanCellToUpper vertexFace(&table, true, false, true, false);
  EXPECT_EQ(vertexFace.GetLowestDimension(), 0);
  EXPECT_EQ(vertexFace.GetHighestDimension(), 2);
  EXPECT_TRUE(vertexFace.IsLinked(0));
  EXPECT_TRUE(vertexFace.IsLinked(1));
  EXPECT_FALSE(vertexFace.IsLinked(2));
  EXPECT_FALSE(vertexFace.IsLinked(4));
  // With a single dimension kept, lowest and highest coincide, so no dimension is left to link.
  KyrVqScanCellToUpper single(&table, false, false, false, true);
  EXPECT_FALSE(single.IsLinked(3));
  // No link has been given yet, and an empty path has depth -1.
  EXPECT_EQ(single.GetPathDepth(), -1);
}

TEST_F(CellHashTableAssocListUpwardTest, ImpossibleSituations_RaiseTheEngineInternalError) {
  const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  CellHashTableAssocList table;
  // Its interface can be passed as a KyrTopology, but it is neither a body, a cell nor a domain,
  // so CreateFromTopology has no way to collect cells from it.
  auto* poly = new KyrGMPolyTopology(&factory_);
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  // The table shared by the cases must stay empty, because the last case relies on item 0 being
  // out of range.
  const std::vector<Case> cases = {
      {"NoKeptDimension",
       [&] {
         Table t(CellHashTableAssocList::CreateFromTopology(brep_.BodyItf(), false, false, false,
                                                            false, false));
       }},
      {"ScannerWithoutKeptDimension",
       [&] { KyrVqScanCellToUpper s(&table, false, false, false, false); }},
      {"NullCellGivenUpwardLinks",
       [&] { table.AddUpwardLinksToHashTable(nullptr, true, true, true, true); }},
      {"TopologyNeitherBodyCellNorDomain",
       [&] {
         Table t(CellHashTableAssocList::CreateFromTopology(
             static_cast<KyrTopology*>(poly->GetInterface()), false, true, true, false, false));
       }},
      {"GetItemOutOfRange", [&] { table.GetItem(0); }},
  };
  for (const Case& c : cases) EXPECT_EQ(KyrTestModel::SubdCodeOf(c.run), 0x2000du) << c.name;
}

// A face of another library over two edges and three vertices: its cells come from its
// implementation's topologies below, each linked through its own boundary walk; a domain of
// another library gives the cells below it.
TEST_F(CellHashTableAssocListUpwardTest, TopologyOfAnotherLibrary_LinksItsCellsByTheirBoundaries) {
  // make counts tag up, so each topology gets a tag of its own. presentsCell is false for the loop
  // alone, which the rows pass through Domain() instead of Cell().
  int tag = 0;
  auto make = [&](unsigned code, bool presentsCell = true) {
    return new KyrTestForeignTopology(&factory_, code, ++tag, presentsCell);
  };
  KyrTestForeignTopology* face = make(KyrOrxTopologyImpl::kFaceCode);
  KyrTestForeignTopology* e1 = make(KyrOrxTopologyImpl::kEdgeCode);
  KyrTestForeignTopology* e2 = make(KyrOrxTopologyImpl::kEdgeCode);
  KyrTestForeignTopology* v[3] = {make(KyrOrxTopologyImpl::kVertexCode),
                                  make(KyrOrxTopologyImpl::kVertexCode),
                                  make(KyrOrxTopologyImpl::kVertexCode)};
  KyrTestForeignTopology* loop = make(KyrOrxTopologyImpl::kLoopCode, false);
  // boundary holds the cells that directly bound a topology, while below holds everything under
  // it. v[1] bounds both edges, so it must end up listing both.
  face->boundary = {e1->Cell(), e2->Cell()};
  e1->boundary = {v[0]->Cell(), v[1]->Cell()};
  e2->boundary = {v[1]->Cell(), v[2]->Cell()};
  face->below = {loop, e1, e2, v[0], v[1], v[2]};
  loop->below = {e1, e2, v[0], v[1], v[2]};

  using Links = std::vector<std::pair<KyrCell*, std::vector<KyrCell*>>>;
  struct Row {
    const char* name;
    KyrTopology* topology;
    std::array<bool, 4> keep;
    Links links;  // every key in table order, with its associated cells in order
  };
  KyrCell* f = face->Cell();
  KyrCell* a = e1->Cell();
  KyrCell* b = e2->Cell();
  KyrCell* p = v[0]->Cell();
  KyrCell* q = v[1]->Cell();
  KyrCell* r = v[2]->Cell();
  // The key order shows how the walk goes. From the loop, edge a becomes a key together with its
  // ends p and q, then b is added; q is already a key and just gains b in its list, and r comes
  // last. From the face with every dimension kept, f comes first, then both edges, then the
  // vertices.
  const Row rows[] = {
      {"face, every dimension",
       f,
       {true, true, true, true},
       {{f, {}}, {a, {f}}, {b, {f}}, {p, {a}}, {q, {a, b}}, {r, {b}}}},
      // The face lacks edges of its own dimension: only faces are collected, and the face's
      // boundary still gives its edges.
      {"face, edges and faces", f, {false, true, true, false}, {{f, {}}, {a, {f}}, {b, {f}}}},
      {"face, vertices only", f, {true, false, false, false}, {{p, {}}, {q, {}}, {r, {}}}},
      {"loop, vertices and edges",
       static_cast<KyrTopology*>(loop->Domain()),
       {true, true, false, false},
       {{a, {}}, {p, {a}}, {q, {a, b}}, {b, {}}, {r, {b}}}},
  };
  for (const Row& row : rows) {
    Table table(CellHashTableAssocList::CreateFromTopology(row.topology, row.keep[0], row.keep[1],
                                                           row.keep[2], row.keep[3], false));
    // Copies the table into vectors, so that one comparison checks the keys, their order and the
    // order within each list.
    Links links;
    for (int i = 0; i < table->Size(); ++i) {
      KyrListPtrKyrCell assoc;
      table->GetAllAssocCells(table->GetItem(i), assoc);
      links.push_back({table->GetItem(i), std::vector<KyrCell*>(assoc.begin(), assoc.end())});
    }
    EXPECT_EQ(links, row.links) << row.name;
  }
}

TEST_F(CellHashTableAssocListUpwardTest, ScannerPathDeeperThanEight_RaisesInsteadOfOverflowing) {
  const KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  CellHashTableAssocList table;
  KyrVqScanCellToUpper scanner(&table, true, true, true, true);
  // The chain only has to be long, not to be a real topology: the six faces are appended one after
  // another, so that faces stand in as children of faces.
  std::vector<KyrVqTopology*> chain = {brep_.Body(), solid.lump, solid.volumes[0], solid.shells[0],
                                       solid.faces[0]};
  for (KyrVqFace* f : solid.faces) chain.push_back(f);
  size_t i = 1;
  for (; i < 8; ++i) scanner.boundary(chain[i - 1], chain[i], KyrVqLinkType::Default());
  // The seven links above filled entries 0 to 7. chain[8] would need a ninth entry, so the scanner
  // has to raise instead of storing it.
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { scanner.boundary(chain[7], chain[8], KyrVqLinkType::Default()); }),
            0x2000du);
}

struct ReportingRow {
  const char* name;
  int model;  // 0 closed cube, 1 open shell, 2 wire
  std::array<int, 4> cells;
};

void PrintTo(const ReportingRow& row, std::ostream* os) { *os << row.name; }

class ReportingTest : public ::testing::TestWithParam<ReportingRow> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(ReportingTest, CellsForReporting_PerKindOfBody) {
  const ReportingRow& row = GetParam();
  if (row.model == 0) brep_.MakeClosedCube();
  if (row.model == 1) brep_.MakeOpenShell();
  if (row.model == 2) brep_.MakeWire();
  KyrListPtrKyrCell cells;
  cells.Append(nullptr);  // emptied first
  CellHashTableAssocList::GetCellsForReporting(brep_.BodyItf(), cells);
  std::array<int, 4> perDimension{};
  for (KyrCell* cell : cells) ++perDimension[DimensionOf(cell)];
  EXPECT_EQ(perDimension, row.cells);
}

// The cells reported depend on the kind of body. A solid gives its 6 faces but not its volume, an
// open skin its 5 faces and the 4 edges around the missing side, and a wire its 3 edges and the 2
// vertices that bound a single edge.
INSTANTIATE_TEST_SUITE_P(
    CellHashTableAssocListUpward, ReportingTest,
    ::testing::Values(ReportingRow{"Solid_AllFaces", 0, {0, 0, 6, 0}},
                      ReportingRow{"OpenSkin_FacesAndFreeEdges", 1, {0, 4, 5, 0}},
                      ReportingRow{"Wire_EdgesAndEndVertices", 2, {2, 3, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellHashTableAssocListUpwardTest, CellsForReporting_NothingWithoutBodyOrDomains) {
  KyrListPtrKyrCell cells;
  cells.Append(nullptr);
  CellHashTableAssocList::GetCellsForReporting(nullptr, cells);
  EXPECT_EQ(cells.Size(), 0);
  // The first call has emptied the list, so a null goes in again to show that the second call
  // clears it too. This time there is a body, but nothing has been built in it.
  cells.Append(nullptr);
  CellHashTableAssocList::GetCellsForReporting(brep_.BodyItf(), cells);
  EXPECT_EQ(cells.Size(), 0);
}
}  // namespace
