// The live body's scans answering in a hash table or a list of geometric objects: over a box
// with face and edge cell manifolds and datums on some of them, each gives the implementations
// of the objects the list form of the same scan gives, in the same order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrGeometry.h"
#include "KyrLiveBodyFixture.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
// Keeps a null as null, because the list form of the look-up from cells can hold null entries.
KyrOrxObject* ImplOf(KyrIOrxObject* object) {
  return object ? object->GetBoundImplementation() : nullptr;
}
// Lets ImplsOf also take lists whose entries are implementations already, such as the list of
// geometries.
KyrOrxObject* ImplOf(KyrOrxObject* object) { return object; }

template <class List>
std::vector<KyrOrxObject*> ImplsOf(const List& list) {
  std::vector<KyrOrxObject*> impls;
  // The lists count from 1, whereas the hash table read by EntriesOf counts from 0. Both helpers
  // keep the order, so their results can be compared directly.
  for (int i = 1; i <= list.Size(); ++i) impls.push_back(ImplOf(list[i]));
  return impls;
}
std::vector<KyrOrxObject*> EntriesOf(const KyrOrxObjectHashTable& table) {
  std::vector<KyrOrxObject*> entries;
  for (int i = 0; i < table.Size(); ++i) entries.push_back(table.Get(i));
  return entries;
}

// Links, in order: the cell manifolds of faces 0, 1 and 2 (face 2 with its datum made right
// after it), a datum over faces 0 and 1, the cell manifold of an edge of face 3, and a datum
// over it. Faces 4 and 5 have no cell manifold.
class KyrLiveBodyScansTest : public kyr_live_test::LiveBodyFixture {
 protected:
  // The order of creation decides the expected results of the scans. The datum over face 2 is made
  // before the one over faces 0 and 1, so newest first gives the edge datum, then faces 0 and 1,
  // then face 2.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeLiveBody());
    for (int i = 0; i < 3; ++i) {
      faceCms_.push_back(MakeFaceManifold(i));
      ASSERT_NE(faceCms_.back(), nullptr);
    }
    datumFace2_ = Datum({faceCms_[2]});
    datumFaces01_ = Datum({faceCms_[0], faceCms_[1]});
    KyrListPtrKyrCell edges;
    // Dimension 1 selects the edges of the face; the size check below protects the access to
    // edges[1].
    KyrOrxTopologyImpl::GetImplementVqCell(Face(3))->GetAllCells(edges, 1);
    ASSERT_GE(edges.Size(), 1);
    // A separate list with one edge keeps the other edges of face 3 out of the cell manifold.
    KyrListPtrKyrCell edge;
    edge.Append(edges[1]);
    edge_ = edges[1];
    edgeCm_ = live_->CreateCellManifold(edge);
    ASSERT_NE(edgeCm_, nullptr);
    datumEdges_ = Datum({edgeCm_});
    ForgetOwedMembersMet();
  }

  KyrDeclarativeManifold* Datum(std::initializer_list<KyrCellManifold*> manifolds) {
    return MakeDatum(manifolds);
  }

  std::vector<KyrCellManifold*> faceCms_;
  KyrCellManifold* edgeCm_ = nullptr;
  KyrCell* edge_ = nullptr;
  KyrDeclarativeManifold* datumFace2_ = nullptr;
  KyrDeclarativeManifold* datumFaces01_ = nullptr;
  KyrDeclarativeManifold* datumEdges_ = nullptr;
};

TEST_F(KyrLiveBodyScansTest, DeclarativeTable_HoldsTheListFormsImplementationsNewestFirst) {
  KyrListPtrKyrDeclarativeManifold list;
  live_->GetDeclarativeManifolds(list);
  // The overload without argument returns a new table that the caller must delete, hence the
  // unique_ptr.
  std::unique_ptr<KyrOrxObjectHashTable> table(live_->GetDeclarativeManifolds());
  ASSERT_NE(table, nullptr);
  const std::vector<KyrOrxObject*> expected = {ImplOf(datumEdges_), ImplOf(datumFaces01_),
                                               ImplOf(datumFace2_)};
  EXPECT_EQ(ImplsOf(list), expected);
  EXPECT_EQ(EntriesOf(*table), expected);
  EXPECT_EQ(table->Locate(ImplOf(faceCms_[0])), nullptr) << "cell manifolds stay out";
}

// Faces have dimension 2 and edges dimension 1, and -1 filters nothing. For dimension 0 nothing
// matches, and the table form still returns a table, an empty one, rather than null.
TEST_F(KyrLiveBodyScansTest, CellManifoldTable_FiltersByDimensionAsTheListForm) {
  struct Case {
    short dimension;
    std::vector<KyrCellManifold*> expected;
  };
  const Case cases[] = {
      {-1, {edgeCm_, faceCms_[2], faceCms_[1], faceCms_[0]}},
      {2, {faceCms_[2], faceCms_[1], faceCms_[0]}},
      {1, {edgeCm_}},
      {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dimension " + std::to_string(c.dimension));
    std::vector<KyrOrxObject*> expected;
    for (KyrCellManifold* manifold : c.expected) expected.push_back(ImplOf(manifold));
    KyrListPtrKyrCellManifold list;
    live_->GetCellManifolds(list, c.dimension);
    EXPECT_EQ(ImplsOf(list), expected);
    std::unique_ptr<KyrOrxObjectHashTable> table(live_->GetCellManifolds(c.dimension));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(EntriesOf(*table), expected);
  }
}

TEST_F(KyrLiveBodyScansTest, GeometryList_IsEmptiedThenCopiesEveryCellManifold) {
  KyrListPtrKyrGeometry geometries;
  // A datum is put in first: if the scan did not empty the list, there would be 5 entries instead
  // of the 4 cell manifolds, three of faces and one of an edge.
  geometries.Append(dynamic_cast<KyrGeometry*>(ImplOf(datumFace2_)));
  live_->GetCellManifolds(geometries);
  KyrListPtrKyrCellManifold list;
  live_->GetCellManifolds(list, -1);
  ASSERT_EQ(geometries.Size(), 4);
  EXPECT_EQ(ImplsOf(geometries), ImplsOf(list));
}

// The table form adds to the caller's table and keeps each manifold once; a cell without
// declarative manifold and a null cell add nothing. The list form gives the same manifolds.
TEST_F(KyrLiveBodyScansTest, DeclarativeFromCellsTable_AddsWhatTheListFormFinds) {
  struct Case {
    const char* name;
    std::vector<KyrCell*> cells;
    std::vector<KyrDeclarativeManifold*> expected;
  };
  // In the first row faces 1 and 0 lead to the same datum, which is kept once and stands first
  // because its cells do, although the datum of face 2 is older.
  const Case cases[] = {
      {"two faces of one datum, then another", {Face(1), Face(0), Face(2)},
       {datumFaces01_, datumFace2_}},
      {"an edge", {edge_}, {datumEdges_}},
      {"faces without manifold and a null cell", {Face(4), nullptr, Face(5), Face(2)},
       {datumFace2_}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrListPtrKyrCell cells;
    for (KyrCell* cell : c.cells) cells.Append(cell);
    KyrListPtrKyrDeclarativeManifold list;
    live_->GetDeclarativeManifoldFromCells(cells, list);
    std::vector<KyrOrxObject*> fromList;
    // The list form marks cells without declarative manifold by null entries, which the table form
    // does not have, so they are dropped before the comparison.
    for (KyrOrxObject* impl : ImplsOf(list))
      if (impl) fromList.push_back(impl);
    // Declared inside the loop because the look-up adds to the table; a shared one would carry
    // entries from one case to the next.
    KyrOrxObjectHashTable table;
    live_->GetDeclarativeManifoldFromCells(cells, table);
    std::vector<KyrOrxObject*> expected;
    for (KyrDeclarativeManifold* manifold : c.expected) expected.push_back(ImplOf(manifold));
    EXPECT_EQ(EntriesOf(table), expected);
    EXPECT_EQ(fromList, expected);
  }
  KyrOrxObjectHashTable table;
  // An entry of another kind, a cell manifold, is there before the call. It must stay first, with
  // the datum of face 0 added after it.
  table.Insert(ImplOf(edgeCm_));
  KyrListPtrKyrCell cells;
  cells.Append(Face(0));
  live_->GetDeclarativeManifoldFromCells(cells, table);
  const std::vector<KyrOrxObject*> kept = {ImplOf(edgeCm_), ImplOf(datumFaces01_)};
  EXPECT_EQ(EntriesOf(table), kept) << "the caller's table is not cleared";
}

// A live body with nothing linked must still give real tables, so a caller can read the size
// without testing for null, and must delete them as usual.
TEST(KyrLiveBodyScansEmptyTest, TablesOfABodyWithoutManifolds_AreNewAndEmpty) {
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  brep.MakeClosedCube();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  // Forgetting here, after the live body is made, limits the final check to what the scans
  // themselves meet.
  ForgetOwedMembersMet();
  std::unique_ptr<KyrOrxObjectHashTable> declaratives(live->GetDeclarativeManifolds());
  std::unique_ptr<KyrOrxObjectHashTable> cells(live->GetCellManifolds(-1));
  ASSERT_NE(declaratives, nullptr);
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(declaratives->Size(), 0);
  EXPECT_EQ(cells->Size(), 0);
  KyrListPtrKyrGeometry geometries;
  live->GetCellManifolds(geometries);
  EXPECT_EQ(geometries.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
