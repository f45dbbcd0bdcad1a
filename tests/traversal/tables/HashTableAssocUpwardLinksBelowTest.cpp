// Upward links filled by a downward scan: the links and codes each kind of object gets, the
// border cells they give on a closed cube, an open shell and a wire, and the skipped inputs.

#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "HashTableAssocUpwardLinks.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"

namespace {

class HashTableAssocUpwardLinksBelowTest : public ::testing::Test {
 protected:
  void Fill(KyrVqTopology* start, int flag = 0) {
    KyrListPtrKyrTopology list;
    list.Append(KyrTestModel::Itf(start));
    list.Append(nullptr);
    table_.AddLinksBelow(list, 31, flag);
  }
  int BorderCells(bool edges, bool vertices) const {
    KyrListPtrKyrCell cells;
    table_.CollectBorderCells(cells, edges, vertices);
    return cells.Size();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  HashTableAssocUpwardLinks table_;
};

// Every object below the body is a key with the link from above and its code: the lump located
// 3 in the body, the volume without code, the faces with their orientation 1 in the shell, an
// edge twice in loops with sides, its vertices with ends 1 and -1.
TEST_F(HashTableAssocUpwardLinksBelowTest, ClosedCube_EveryObjectLinkedFromAboveWithItsCode) {
  KyrTestBrep::Solid solid = brep_.MakeClosedCube();
  Fill(brep_.Body());
  EXPECT_EQ(table_.Size(), 1 + 1 + 1 + 1 + 6 + 6 + 12 + 8);
  EXPECT_EQ(table_.GetLinks(brep_.Body()), nullptr);

  const auto* lump = table_.GetLinks(solid.lump);
  ASSERT_NE(lump, nullptr);
  ASSERT_EQ(lump->size(), 1u);
  EXPECT_EQ((*lump)[0].upper, brep_.Body());
  EXPECT_EQ((*lump)[0].code, 3);

  const auto* volume = table_.GetLinks(solid.volumes[0]);
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ((*volume)[0].code, HashTableAssocUpwardLinks::kNoLinkCode);

  const auto* face = table_.GetLinks(solid.faces[0]);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ((*face)[0].upper, solid.shells[0]);
  EXPECT_EQ((*face)[0].code, 1);

  KyrVqLoop* loop = KyrTestBrep::Loops(solid.faces[0])[0];
  auto* edge = static_cast<KyrVqEdge*>(loop->GetCellImpl(1));
  const auto* edgeLinks = table_.GetLinks(edge);
  ASSERT_NE(edgeLinks, nullptr);
  ASSERT_EQ(edgeLinks->size(), 2u);
  for (const auto& link : *edgeLinks) {
    EXPECT_NE(link.code, 2);
    EXPECT_NE(link.other, nullptr);  // the curve on surface of the use
  }

  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  std::set<int> codes;
  for (KyrVqVertex* v : {start, end})
    for (const auto& link : *table_.GetLinks(v))
      if (link.upper == edge) codes.insert(link.code);
  EXPECT_EQ(codes, (std::set<int>{1, -1}));
  // Closed: no edge or vertex has fewer than two distinct uppers; the six faces are border
  // cells by definition.
  EXPECT_EQ(BorderCells(true, true), 6);
}

// With the flag set, every edge use is recorded with side 2.
TEST_F(HashTableAssocUpwardLinksBelowTest, FlagSet_EdgeUsesRecordedWithSideTwo) {
  brep_.MakeClosedCube();
  Fill(brep_.Body(), 1);
  for (int i = 0; i < table_.Size(); ++i) {
    auto* key = static_cast<KyrVqTopology*>(table_.Get(i));
    if (key->IsDomain() || key->GetDimension() != 1) continue;
    for (const auto& link : *table_.GetLinks(key)) EXPECT_EQ(link.code, 2);
  }
}

// The border cells that the scanned links give: the four edges round the missing face of an
// open shell; the two end vertices of a wire (its edges each lie in the one wire).
TEST_F(HashTableAssocUpwardLinksBelowTest, OpenShellAndWire_BorderCellsFromScannedLinks) {
  brep_.MakeOpenShell();
  Fill(brep_.Body());
  EXPECT_EQ(BorderCells(false, false), 5);
  EXPECT_EQ(BorderCells(true, false), 5 + 4);

  HashTableAssocUpwardLinks wireTable;
  KyrGeoFactory factory;
  KyrTestBrep wire(factory);
  wire.MakeWire();
  KyrListPtrKyrTopology list;
  list.Append(KyrTestModel::Itf(wire.Body()));
  wireTable.AddLinksBelow(list, 31, 0);
  KyrListPtrKyrCell cells;
  wireTable.CollectBorderCells(cells, false, true);
  EXPECT_EQ(cells.Size(), 2);
}

// Only loops make an edge inner and only edges a vertex: a wire running along two border edges
// of the open shell (and over one inner edge) leaves all four border edges in the list, and a
// vertex is never held by its vertex-in-volume domain. The counts are those of the cells alone:
// 5 faces, the 4 edges round the missing face x = 1, and the lone vertex of its domain.
struct BorderCellsRow {
  const char* name;
  bool withWire;
  bool withLoneVertex;
  bool edges;
  bool vertices;
  int expected;
};

void PrintTo(const BorderCellsRow& row, std::ostream* os) { *os << row.name; }

class HashTableAssocUpwardLinksBorderTest
    : public HashTableAssocUpwardLinksBelowTest,
      public ::testing::WithParamInterface<BorderCellsRow> {};

TEST_P(HashTableAssocUpwardLinksBorderTest, BorderCells_CountOnlyLoopsOfEdgesAndEdgesOfVertices) {
  const BorderCellsRow& row = GetParam();
  brep_.MakeOpenShell();
  if (row.withWire) brep_.MakeWire();
  if (row.withLoneVertex) {
    KyrVqVertexInVolume* domain = brep_.Body()->CreateVertexInVolumeInContainer();
    KyrVqVertex* lone = brep_.Vertex({5, 5, 5});
    domain->AddCellImpl(lone, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(domain->GetInterface()), 3);
  }
  Fill(brep_.Body());
  EXPECT_EQ(BorderCells(row.edges, row.vertices), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shells, HashTableAssocUpwardLinksBorderTest,
    ::testing::Values(BorderCellsRow{"ShellEdges", false, false, true, false, 5 + 4},
                      BorderCellsRow{"ShellAndWireEdges", true, false, true, false, 5 + 4},
                      BorderCellsRow{"ShellAndWireVertices", true, false, false, true, 5},
                      BorderCellsRow{"LoneVertex", false, true, false, true, 5 + 1},
                      BorderCellsRow{"WireAndLoneVertexAll", true, true, true, true, 5 + 4 + 1}),
    [](const ::testing::TestParamInfo<BorderCellsRow>& info) { return info.param.name; });

TEST_F(HashTableAssocUpwardLinksBelowTest, NullOrEmptyInput_NothingAdded) {
  table_.AddLinksBelow(nullptr, 31, 0);
  table_.AddLinksBelow(KyrListPtrKyrTopology(), 31, 0);
  EXPECT_EQ(table_.Size(), 0);
}

}  // namespace
