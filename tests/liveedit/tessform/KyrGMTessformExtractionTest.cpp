// Extraction of cells, faces, edges and vertices from the containers of a live cube (faces
// z = 0, z = 1, y = 0, y = 1, x = 0, x = 1): emptied or appended outputs, repeats kept or
// removed, null entries skipped or refused.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrDatumManifold.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldModificationOrx.h"
#include "KyrMathPoint.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVertexHashTable.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifold.h"

namespace {
class Extraction : public KyrTessformCubeTest {
 protected:
  void SetUp() override {
    KyrTessformCubeTest::SetUp();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell sides;
    sides.Append(F(2));
    sides.Append(F(3));
    pair_ = live_->CreateCellManifold(sides);
    KyrListPtrKyrCell bottom;
    bottom.Append(F(0));
    bottom_ = live_->CreateCellManifold(bottom);
    KyrListPtrKyrCellManifold rep;
    rep.Append(pair_);
    datum_ = live_->CreateDatumManifold();
    datum_->Init(rep);
  }

  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* pair_ = nullptr;
  KyrCellManifold* bottom_ = nullptr;
  KyrDatumManifold* datum_ = nullptr;
};

TEST_F(Extraction, CellsOfContainersAndLists) {
  // Lists of one kind of cell: emptied, each element once at its first position.
  KyrListPtrKyrFace faces;
  faces.Append(F(1));
  faces.Append(F(0));
  faces.Append(F(1));
  KyrListPtrKyrCell cells;
  cells.Append(F(5));
  KyrGMTessformUtilities::GetCells(faces, cells);
  ASSERT_EQ(cells.Size(), 2);
  EXPECT_EQ(cells[1], F(1));
  EXPECT_EQ(cells[2], F(0));
  KyrListPtrKyrEdge edges;
  edges.Append(E(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  edges.Append(edges[1]);
  KyrGMTessformUtilities::GetCells(edges, cells);
  EXPECT_EQ(cells.Size(), 1);
  KyrListPtrKyrVertex vertices;
  vertices.Append(V(KyrMathPoint(0, 0, 0)));
  KyrGMTessformUtilities::GetCells(vertices, cells);
  EXPECT_EQ(cells.Size(), 1);

  // Manifolds: the list form appends, the single form empties; the datum holds the pair.
  KyrListPtrKyrManifold manifolds;
  manifolds.Append(datum_);
  manifolds.Append(nullptr);
  KyrGMTessformUtilities::GetCells(manifolds, cells);
  EXPECT_EQ(cells.Size(), 3) << "the vertex kept, then the two sides";
  KyrGMTessformUtilities::GetCells(*static_cast<KyrManifold*>(datum_), cells);
  EXPECT_EQ(cells.Size(), 2);

  // Lists of lists: the plain form skips a null inner list, GetCellList refuses it.
  KyrListPtrKyrCell inner;
  inner.Append(F(4));
  KyrListPtrListPOfKyrCell lists;
  lists.Append(&inner);
  lists.Append(nullptr);
  KyrGMTessformUtilities::GetCells(lists, cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], F(4));
  EXPECT_THROW(KyrGMTessformUtilities::GetCellList(lists, cells), KyrError);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(Extraction, FacesOfManifoldsIntoListsAndTables) {
  // An empty cell-manifold list empties a list output and leaves a table as it is.
  KyrListPtrKyrFace list;
  list.Append(F(5));
  KyrFaceHashTable table;
  table.Insert(F(5));
  KyrGMTessformUtilities::GetFaces(KyrListPtrKyrCellManifold(), list);
  KyrGMTessformUtilities::GetFaces(KyrListPtrKyrCellManifold(), table);
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(table.Size(), 1);

  // A face twice in a cell list comes twice into a list, once into a table.
  KyrListPtrKyrCell cells;
  cells.Append(F(0));
  cells.Append(E(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  cells.Append(F(0));
  KyrGMTessformUtilities::GetFaces(cells, list);
  EXPECT_EQ(list.Size(), 2);
  KyrGMTessformUtilities::GetFaces(cells, table);
  EXPECT_EQ(table.Size(), 1) << "emptied first";

  KyrGMTessformUtilities::GetFaces(*pair_, list);
  EXPECT_EQ(list.Size(), 2);
  KyrGMTessformUtilities::GetFaces(*pair_, table);
  EXPECT_EQ(table.Size(), 2);
  KyrGMTessformUtilities::GetFaces(*static_cast<KyrDeclarativeManifold*>(datum_), table);
  EXPECT_EQ(table.Size(), 2) << "inserted: the same two sides";
  KyrListPtrKyrDeclarativeManifold declaratives;
  declaratives.Append(datum_);
  declaratives.Append(nullptr);
  declaratives.Append(datum_);
  list.Append(F(5));
  KyrGMTessformUtilities::GetFaces(declaratives, list);
  EXPECT_EQ(list.Size(), 2) << "emptied first; each cell manifold once";
  KyrFaceHashTable fromDeclaratives;
  fromDeclaratives.Insert(F(1));
  KyrGMTessformUtilities::GetFaces(declaratives, fromDeclaratives);
  EXPECT_EQ(fromDeclaratives.Size(), 3) << "not emptied";

  KyrCellManifoldHashTable manifolds;
  manifolds.Insert(bottom_);
  manifolds.Insert(pair_);
  KyrGMTessformUtilities::GetFaces(manifolds, list);
  EXPECT_EQ(list.Size(), 3);
  KyrListPtrKyrManifold mixed;
  mixed.Append(datum_);
  KyrGMTessformUtilities::GetFaces(mixed, list);
  EXPECT_EQ(list.Size(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(Extraction, EdgesVerticesAndBoundingCells) {
  KyrListPtrKyrFace faces;
  faces.Append(F(0));
  faces.Append(nullptr);
  faces.Append(F(2));
  KyrEdgeHashTable edges;
  KyrGMTessformUtilities::GetEdgesFromFaces(faces, edges);
  EXPECT_EQ(edges.Size(), 7) << "four and four, one shared; the null skipped";
  KyrFaceHashTable table;
  table.Insert(F(0));
  KyrGMTessformUtilities::GetEdgesFromFaces(table, edges);
  EXPECT_EQ(edges.Size(), 4) << "emptied first";
  KyrGMTessformUtilities::GetBoundingEdges(faces, edges);
  EXPECT_EQ(edges.Size(), 7) << "inserted";

  KyrVertexHashTable vertices;
  KyrGMTessformUtilities::GetVerticesFromEdges(edges, vertices);
  EXPECT_EQ(vertices.Size(), 6);
  EXPECT_THROW(KyrGMTessformUtilities::GetVerticesFromFaces(faces, vertices), KyrError);
  KyrListPtrKyrEdge withNull;
  withNull.Append(nullptr);
  EXPECT_THROW(KyrGMTessformUtilities::GetVerticesFromEdges(withNull, vertices), KyrError);
  KyrListPtrKyrFace top;
  top.Append(F(1));
  KyrVertexHashTable ofTop;
  KyrGMTessformUtilities::GetVerticesFromFaces(top, ofTop);
  EXPECT_EQ(ofTop.Size(), 4);

  // A face, an edge and a vertex of the top: the face's four corners, nothing new.
  KyrListPtrKyrCell cells;
  cells.Append(V(KyrMathPoint(0, 0, 1)));
  cells.Append(E(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1)));
  cells.Append(F(1));
  KyrVertexHashTable all;
  KyrGMTessformUtilities::GetAllVertices(cells, all);
  EXPECT_EQ(all.Size(), 4);

  // The vertices among cells: emptied first, each vertex once, in order of first meeting.
  KyrListPtrKyrCell repeated;
  repeated.Append(V(KyrMathPoint(0, 0, 1)));
  repeated.Append(F(1));
  repeated.Append(V(KyrMathPoint(1, 0, 1)));
  repeated.Append(V(KyrMathPoint(0, 0, 1)));
  KyrListPtrKyrVertex among;
  among.Append(V(KyrMathPoint(1, 1, 1)));
  KyrGMTessformUtilities::GetVertices(repeated, among);
  ASSERT_EQ(among.Size(), 2) << "the vertex named twice is listed once";
  EXPECT_EQ(among[1], V(KyrMathPoint(0, 0, 1)));
  EXPECT_EQ(among[2], V(KyrMathPoint(1, 0, 1)));

  KyrCellHashTable bounding;
  KyrGMTessformUtilities::GetBoundingCells(cells, bounding);
  EXPECT_EQ(bounding.Size(), 6) << "the edge's two vertices, then the top's four edges";
  KyrCellHashTable input, fromTable;
  input.Insert(F(1));
  KyrGMTessformUtilities::GetBoundingCells(input, fromTable);
  EXPECT_EQ(fromTable.Size(), 4);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cells that represent cell manifolds: the output emptied first, each cell once, only the
// cells of the dimension asked (every dimension for -1 and 65535).
TEST_F(Extraction, RepresentingCellsOfCellManifolds) {
  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(pair_);
  manifolds.Append(nullptr);
  manifolds.Append(bottom_);
  manifolds.Append(pair_);
  for (int dimension : {-1, 2, 65535}) {
    KyrListPtrKyrCell cells;
    cells.Append(F(5));
    KyrGMTessformUtilities::GetAllReps(manifolds, cells, dimension);
    ASSERT_EQ(cells.Size(), 3) << "dimension " << dimension;
    EXPECT_EQ(cells[1], F(2));
    EXPECT_EQ(cells[2], F(3));
    EXPECT_EQ(cells[3], F(0));
  }
  KyrListPtrKyrCell edges;
  edges.Append(F(5));
  KyrGMTessformUtilities::GetAllReps(manifolds, edges, 1);
  EXPECT_EQ(edges.Size(), 0) << "face manifolds hold no edge";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The cells of the manifolds that modifications name, inserted into a table.
TEST_F(Extraction, CellsOfManifoldModifications) {
  KyrListPtrKyrBody bodies;
  bodies.Append(brep_.BodyItf());
  auto* modification =
      new KyrManifoldModificationOrx(bodies, brep_.BodyItf(), nullptr, datum_, nullptr, nullptr);
  KyrListPtrKyrManifoldModification modifications;
  modifications.Append(modification);
  modifications.Append(nullptr);
  KyrCellHashTable cells;
  cells.Insert(F(0));
  KyrGMTessformUtilities::GetCells(modifications, cells);
  EXPECT_EQ(cells.Size(), 3) << "the bottom kept, the datum's two sides inserted";
  EXPECT_NE(cells.Locate(F(2)), nullptr);
  modification->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
